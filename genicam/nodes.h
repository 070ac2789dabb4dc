// Camera feature nodes: the node base with the attributes read when a node is made, and
// the typed nodes that read and write a feature's value through the node library.
#pragma once

#include "genicam/device.h"
#include "genicam/enums.h"

#include <cstdint>
#include <string>
#include <vector>

struct NodeAttributes {
    std::string Name;
    std::string DisplayName;
    std::string ToolTip;
    std::string Description;
    uint32_t Type = 0;    // a VXGTLNodeType value
    uint32_t Access = 0;  // a VXGTLAccess value
};

// One feature node: its attributes, the node library's handle, and a copy of the
// device it came from. An empty node (default constructed) has type and access
// Unknown and handle 0, which the library refuses. Copies go through copyFrom so that
// a typed node can refuse a node of another kind; the destructor releases nothing of
// the library's (node handles are never released).
class BaseNode {
public:
    BaseNode() = default;
    // Reads the node's attributes once; a failed read raises the library's text,
    // looked up for `hBoard`.
    BaseNode(VXHandle hBoard, const VXGTLDevice &source, VXGTLNodeHandle handle);
    BaseNode(const BaseNode &other) = default;
    BaseNode &operator=(const BaseNode &) = delete;

    virtual void assignFrom(const BaseNode &other) { copyFrom(other); }
    virtual void copyFrom(const BaseNode &other) { CopyBase(other); }
    BaseNode &assign(const BaseNode &other) {
        copyFrom(other);
        return *this;
    }

    bool Valid() const { return valid != 0; }
    bool isNull() const { return valid == 0; }
    std::string Name() const { return attributes.Name; }
    std::string DisplayName() const { return attributes.DisplayName; }
    std::string ToolTip() const { return attributes.ToolTip; }
    std::string Description() const { return attributes.Description; }
    VXGTLNodeTypeEnum NodeType() const { return static_cast<VXGTLNodeTypeEnum>(attributes.Type); }
    VXGTLAccessEnum NodeAccess() const { return static_cast<VXGTLAccessEnum>(attributes.Access); }

    NodeAttributes attributes;
    VXGTLDevice device;
    VXGTLNodeHandle hNode = 0;
    int32_t valid = 0;  // no node of the module is ever marked valid

protected:
    // BaseNode's own copy, whatever the class: every field, the four texts only
    // from another node.
    void CopyBase(const BaseNode &other);
};

// Nodes are the same node when their handles are.
int32_t operator==(const BaseNode &a, const BaseNode &b);
int32_t operator!=(const BaseNode &a, const BaseNode &b);

// ---------------------------------------------------------------- typed nodes
//
// Value accessors never raise: the library's result is not looked at, and a read the
// library refuses returns zero or an empty text. Only members that open further nodes
// raise, with the library's text.

struct ValueNodeBase : virtual BaseNode {
    std::string StrValue() const;
    void setStrValue(const std::string &value);
};

struct IntegerNodeBase : ValueNodeBase {
    int64_t IntValue() const;
    void setIntValue(int64_t value);
    int64_t Maximum() const;
    int64_t Minimum() const;
    int64_t Increment() const;
};

struct BooleanNodeBase : ValueNodeBase {
    int32_t BooleanValue() const;
    void setBooleanValue(int32_t value);
};

struct CommandNodeBase : ValueNodeBase {
    void Execute();
};

struct FloatNodeBase : ValueNodeBase {
    double FloatValue() const;
    void setFloatValue(double value);
    double Maximum() const;
    double Minimum() const;
    double Increment() const;
};

struct StringNodeBase : ValueNodeBase {
    std::string StrValue() const;
    int64_t MaxLength() const;
};

struct CategoryNodeBase : ValueNodeBase {
    std::vector<BaseNode> getFeatures() const;
    int64_t getFeatureCount() const;
    std::vector<std::string> getFeatureNames() const;
};

struct EnumEntryNodeBase : ValueNodeBase {
    int64_t Value() const;
    std::string Symbolic() const;
};

template <typename Base, int32_t Code>
struct NodeImpT;
using EnumEntryNode = NodeImpT<EnumEntryNodeBase, gtl_type::EnumEntry>;

struct EnumerationNodeBase : ValueNodeBase {
    int64_t EntryValue() const;
    void setEntryValue(int64_t value);
    std::string EntryName() const;
    void setEntryName(const std::string &value);
    std::string EntrySymbolic() const;
    void setEntrySymbolic(const std::string &value);
    int64_t EntryCount() const;
    std::vector<int64_t> EntryValues() const;
    std::vector<std::string> EntryNames() const;
    std::vector<std::string> EntrySymbolics() const;
    EnumEntryNode Entry() const;
    std::vector<EnumEntryNode> Entries() const;
};

// A node viewed as one kind of feature. Made from a node of another kind, or assigned
// one, it becomes an empty node: silently, as the kinds are only known at run time.
template <typename Base, int32_t Code>
struct NodeImpT : Base, virtual BaseNode {
    NodeImpT() = default;
    NodeImpT(const NodeImpT &other) : BaseNode(other), Base() {}
    explicit NodeImpT(const BaseNode &source) : BaseNode(Accepted(source) ? BaseNode(source) : BaseNode()) {}
    NodeImpT &operator=(const NodeImpT &) = delete;

    void copyFrom(const BaseNode &other) override { CopyBase(Accepted(other) ? BaseNode(other) : BaseNode()); }
    NodeImpT &assign(const BaseNode &other) {
        copyFrom(other);
        return *this;
    }

    static bool Accepted(const BaseNode &node) {
        const uint32_t type = node.attributes.Type;
        if (Code == gtl_type::Value) {
            return type != gtl_type::Unknown && type != gtl_type::Base;
        }
        return type == static_cast<uint32_t>(Code);
    }
};

using ValueNode = NodeImpT<ValueNodeBase, gtl_type::Value>;
using IntegerNode = NodeImpT<IntegerNodeBase, gtl_type::Integer>;
using BooleanNode = NodeImpT<BooleanNodeBase, gtl_type::Boolean>;
using CommandNode = NodeImpT<CommandNodeBase, gtl_type::Command>;
using FloatNode = NodeImpT<FloatNodeBase, gtl_type::Float>;
using StringNode = NodeImpT<StringNodeBase, gtl_type::String>;
using CategoryNode = NodeImpT<CategoryNodeBase, gtl_type::Category>;
using EnumerationNode = NodeImpT<EnumerationNodeBase, gtl_type::Enumeration>;
