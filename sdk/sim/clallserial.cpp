// libCLAllSerial: the Camera Link serial interface over the simulator's ports. Codes are
// signed here; a fault armed through vxsim answers its code's 32 bits reinterpreted.
#include "sim_face.h"
#include "sim_serial.h"

using namespace vxsim;

namespace {

// Data the call reads, logged only as far as the count says it goes.
Arg sized(const void *data, const uint32_t *count) { return B(data, data && count ? *count : 0); }
// Logs the value the count points at, or a null string when the pointer itself is null, so a
// missing count is logged without being read.
Arg in_count(const uint32_t *count) { return count ? U(*count) : S(nullptr); }

// Bridges the signed Camera Link codes through guarded, which works in unsigned statuses: the
// body's result is cast to 32 unsigned bits and guarded's answer is cast back. For example, -1
// goes in as 0xFFFFFFFF and comes out as -1 again.
template <class Body>
int32_t serial_call(const char *name, std::initializer_list<Arg> args, Body body) {
    return static_cast<int32_t>(guarded(name, args, [&] { return static_cast<uint32_t>(body()); }));
}

}  // namespace

// Only the index is logged, because serialRef is written by the call.
VX_API int32_t clSerialInit(uint32_t serialIndex, hSerRef *serialRef) {
    return serial_call("clSerialInit", {U(serialIndex)}, [&] { return impl::serial_init(serialIndex, serialRef); });
}

// The body returns CL_ERR_NO_ERR only so that guarded has a status to work with. Whatever guarded
// answers is dropped, since this call returns nothing.
VX_API void clSerialClose(hSerRef serialRef) {
    serial_call("clSerialClose", {P(serialRef)}, [&] {
        impl::serial_close(serialRef);
        return CL_ERR_NO_ERR;
    });
}

// The bytes to send are logged up to *count as it stands before the write, and a null data pointer
// logs as empty.
VX_API int32_t clSerialWrite(hSerRef serialRef, const char *data, uint32_t *count, uint32_t timeoutMs) {
    return serial_call("clSerialWrite", {P(serialRef), sized(data, count), in_count(count), U(timeoutMs)},
                       [&] { return impl::serial_write(serialRef, data, count); });
}

// The buffer is not logged because the read fills it. This differs from clSerialReadEx only in the
// final false passed to serial_read.
VX_API int32_t clSerialRead(hSerRef serialRef, char *buffer, uint32_t *count, uint32_t timeoutMs) {
    return serial_call("clSerialRead", {P(serialRef), in_count(count), U(timeoutMs)},
                       [&] { return impl::serial_read(serialRef, buffer, count, timeoutMs, false); });
}

VX_API int32_t clSerialReadEx(hSerRef serialRef, char *buffer, uint32_t *count, uint32_t timeoutMs) {
    return serial_call("clSerialReadEx", {P(serialRef), in_count(count), U(timeoutMs)},
                       [&] { return impl::serial_read(serialRef, buffer, count, timeoutMs, true); });
}

VX_API int32_t clSetBaudRate(hSerRef serialRef, uint32_t baudRate) {
    return serial_call("clSetBaudRate", {P(serialRef), U(baudRate)},
                       [&] { return impl::serial_set_baud_rate(serialRef, baudRate); });
}

VX_API int32_t clFlushPort(hSerRef serialRef) {
    return serial_call("clFlushPort", {P(serialRef)}, [&] { return impl::serial_flush(serialRef); });
}

// The count is left out of the log because the call writes it.
VX_API int32_t clGetNumBytesAvail(hSerRef serialRef, uint32_t *count) {
    return serial_call("clGetNumBytesAvail", {P(serialRef)},
                       [&] { return impl::serial_bytes_available(serialRef, count); });
}

// Only the handle is logged; baudRates is filled by serial_supported_baud_rates.
VX_API int32_t clGetSupportedBaudRates(hSerRef serialRef, uint32_t *baudRates) {
    return serial_call("clGetSupportedBaudRates", {P(serialRef)},
                       [&] { return impl::serial_supported_baud_rates(serialRef, baudRates); });
}

// Both size counts are logged as the caller passed them in, while the name, ID and version are
// outputs.
VX_API int32_t clGetPortInfo(uint32_t serialIndex, char *manufacturerName, uint32_t *nameBytes, char *portID,
                             uint32_t *idBytes, uint32_t *version) {
    return serial_call("clGetPortInfo", {U(serialIndex), in_count(nameBytes), in_count(idBytes)}, [&] {
        return impl::serial_port_info(serialIndex, manufacturerName, nameBytes, portID, idBytes, version);
    });
}
