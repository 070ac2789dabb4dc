// The GenICam side of the simulated cameras: GenTL devices opened on boards, the
// feature nodes of each board's camera, and the control the vxsim module has over them.
// The faces (vxgtlutil.cpp) and vxsim call in here; everything runs under Sim::m.
#ifndef VXSIM_GENICAM_H
#define VXSIM_GENICAM_H

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "VXGTLUtil.h"
#include "sim_core.h"

// The node library's own status codes, with the text VXErrorGetMes gives for each.
// Failures that every library shares use the common codes instead: SIM_BAD_HANDLE for a
// board handle that is not open, SIM_NULL_ARGUMENT, SIM_TOO_SMALL for a buffer that
// cannot take the data.
#define VXSIM_GENICAM_CODE_TABLE(X)                                                    \
    X(GTL_BAD_DEVICE, 0x3001u, "Unknown GenTL device handle")                          \
    X(GTL_DEVICE_CLOSED, 0x3002u, "GenTL device is closed")                            \
    X(GTL_BOARD_CLOSED, 0x3003u, "The board of the GenTL device has been closed")      \
    X(GTL_NO_SUCH_NODE, 0x3004u, "The camera has no feature node of that name")        \
    X(GTL_BAD_NODE, 0x3005u, "Unknown feature node handle")                            \
    X(GTL_NOT_READABLE, 0x3006u, "Feature node is not readable")                       \
    X(GTL_NOT_WRITABLE, 0x3007u, "Feature node is not writable")                       \
    X(GTL_BAD_INFO, 0x3008u, "Information code not available for this feature node")   \
    X(GTL_BAD_SIZE, 0x3009u, "Data size does not match the feature node's value")      \
    X(GTL_OUT_OF_RANGE, 0x300Au, "Value outside the feature node's range or increment") \
    X(GTL_BAD_VALUE, 0x300Bu, "Not a valid value for this feature node")               \
    X(GTL_BAD_INDEX, 0x300Cu, "Feature node index out of range")

namespace vxsim {

enum GenICamCode : uint32_t {
#define VXSIM_GENICAM_CODE_ENUM(name, value, text) name = value,
    VXSIM_GENICAM_CODE_TABLE(VXSIM_GENICAM_CODE_ENUM)
#undef VXSIM_GENICAM_CODE_ENUM
};

namespace genicam {

// The library's work, one function per call.
VXSIM_API VXStatus device_open(VXHandle board, VXGTLDeviceHandle *device);
VXSIM_API VXStatus device_close(VXGTLDeviceHandle device);
VXSIM_API VXStatus node_count(VXGTLDeviceHandle device, uint64_t *count);
VXSIM_API VXStatus node_name(VXGTLDeviceHandle device, uint64_t index, char *name, uint64_t *size);
VXSIM_API int32_t node_exists(VXGTLDeviceHandle device, const char *name);
VXSIM_API VXStatus node_open(VXGTLDeviceHandle device, const char *name, VXGTLNodeHandle *node);
VXSIM_API VXStatus node_read(VXGTLNodeHandle node, uint32_t info, void *buffer, uint64_t *size);
VXSIM_API VXStatus node_write(VXGTLNodeHandle node, uint32_t info, const void *data, uint64_t size);

// ---------------------------------------------------------------- control (vxsim)

// Cameras back to their defaults; every device and node handle given out so far
// answers GTL_BAD_DEVICE / GTL_BAD_NODE from now on.
VXSIM_API void reset();

using FeatureValue = std::variant<std::monostate, int64_t, double, std::string>;
struct FeatureState {
    int32_t type = 0;
    int32_t access = 0;
    FeatureValue value;  // commands: how often they ran
};
// What a test may change on a feature of the camera on `board`; a name the camera lacks
// adds a feature of that type (type required). The value bypasses access and range, as
// the camera itself would set it. Returns an explanation when it cannot be done.
struct FeatureUpdate {
    std::optional<int32_t> type, access;
    FeatureValue value;
};
VXSIM_API std::string set_feature(uint32_t board, const std::string &name, const FeatureUpdate &update);
VXSIM_API std::optional<FeatureState> feature(uint32_t board, const std::string &name);
// From now on reads of `info` on that feature answer `status` if it is not OK, else exactly
// these bytes; with neither, they answer normally again.
VXSIM_API std::string set_answer(uint32_t board, const std::string &name, uint32_t info,
                                 const std::optional<std::string> &bytes, VXStatus status);

}  // namespace genicam
}  // namespace vxsim

#endif
