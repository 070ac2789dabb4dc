// The access states and type codes the node library reports for every feature node.
// Each enumeration sits in a namespace of its own: both have a member Unknown.
#pragma once

#include <cstdint>

namespace gtl_access {
enum VXGTLAccessEnum : int32_t { Unknown = 0, NI = 1, NA = 2, RO = 3, WO = 4, RW = 5 };
}  // namespace gtl_access

namespace gtl_type {
enum VXGTLNodeTypeEnum : int32_t {
    Unknown = 0,
    Value = 1,
    Base = 2,
    Integer = 3,
    Boolean = 4,
    Command = 5,
    Float = 6,
    String = 7,
    Register = 8,
    Category = 9,
    Enumeration = 10,
    EnumEntry = 11,
    Port = 12,
};
}  // namespace gtl_type

using gtl_access::VXGTLAccessEnum;
using gtl_type::VXGTLNodeTypeEnum;
