// libVXGTLUtil: GenTL devices and the camera's feature nodes, over the simulator core.
#include "sim_face.h"
#include "sim_genicam.h"

using namespace vxsim;

namespace {

// The size a read or name call was handed: the capacity of its buffer, or what a
// size query starts from.
uint64_t size_in(const uint64_t *size) { return size ? *size : 0; }

}  // namespace

// Each wrapper hands its GenTL work to a genicam:: function through guarded, listing the inputs a
// test can see in the call log.
VX_API VXStatus VXGTLDevOpen(VXHandle hBoard, VXGTLDeviceHandle *hDevice) {
    return guarded("VXGTLDevOpen", {U(hBoard)}, [&] { return genicam::device_open(hBoard, hDevice); });
}

VX_API VXStatus VXGTLDevClose(VXGTLDeviceHandle hDevice) {
    return guarded("VXGTLDevClose", {U(hDevice)}, [&] { return genicam::device_close(hDevice); });
}

VX_API VXStatus VXGTLDevNodeEnum(VXGTLDeviceHandle hDevice, uint64_t *count) {
    return guarded("VXGTLDevNodeEnum", {U(hDevice)}, [&] { return genicam::node_count(hDevice, count); });
}

VX_API VXStatus VXGTLDevNodeName(VXGTLDeviceHandle hDevice, uint64_t index, char *name, uint64_t *size) {
    // size is both an input and an output. size_in records the capacity the caller handed in,
    // before node_name may overwrite it, and a null size is recorded as 0 instead of being
    // dereferenced.
    return guarded("VXGTLDevNodeName", {U(hDevice), U(index), P(name), U(size_in(size))},
                   [&] { return genicam::node_name(hDevice, index, name, size); });
}

VX_API int32_t VXGTLDevNodeExists(VXGTLDeviceHandle hDevice, const char *name) {
    // guarded works on uint32_t here, so node_exists's answer is cast to it and back to int32_t;
    // its 32 bits pass through unchanged.
    return static_cast<int32_t>(guarded("VXGTLDevNodeExists", {U(hDevice), S(name)}, [&] {
        return static_cast<uint32_t>(genicam::node_exists(hDevice, name));
    }));
}

VX_API VXStatus VXGTLNodeOpen(VXGTLDeviceHandle hDevice, const char *name, VXGTLNodeHandle *hNode) {
    return guarded("VXGTLNodeOpen", {U(hDevice), S(name)}, [&] { return genicam::node_open(hDevice, name, hNode); });
}

VX_API VXStatus VXGTLNodeRead(VXGTLNodeHandle hNode, uint32_t info, void *buffer, uint64_t *size) {
    // As in VXGTLDevNodeName, the size recorded is the one handed in, not the one node_read writes
    // back.
    return guarded("VXGTLNodeRead", {U(hNode), U(info), P(buffer), U(size_in(size))},
                   [&] { return genicam::node_read(hNode, info, buffer, size); });
}

VX_API VXStatus VXGTLNodeWrite(VXGTLNodeHandle hNode, uint32_t info, const void *data, uint64_t size) {
    // Unlike a read, a write records its bytes through B(data, size), with size as their input
    // length.
    return guarded("VXGTLNodeWrite", {U(hNode), U(info), B(data, size), U(size)},
                   [&] { return genicam::node_write(hNode, info, data, size); });
}
