// The Camera Link serial ports of the simulator: one per board, serial index = board
// number, each with a camera behind it that answers short ASCII commands ending in
// '\r': "id?" (its model name), "exp?" and "exp=<microseconds>" (its exposure time);
// anything else gets "ERR". Answers take the time their bytes need at the port's
// baud rate. Boards of interface "other" have no serial port.
#ifndef VXSIM_SERIAL_H
#define VXSIM_SERIAL_H

#include <cstdint>
#include <optional>
#include <string>

#include "CLAllSerial.h"
#include "sim_core.h"

namespace vxsim {

namespace impl {

// The work of the CLAllSerial calls; codes as in CLAllSerial.h.
VXSIM_API int32_t serial_init(uint32_t index, hSerRef *ref);
VXSIM_API void serial_close(hSerRef ref);
VXSIM_API int32_t serial_write(hSerRef ref, const char *data, uint32_t *count);
// any: deliver as soon as one byte is there (clSerialReadEx), else wait for all.
VXSIM_API int32_t serial_read(hSerRef ref, char *buffer, uint32_t *count, uint32_t timeout_ms, bool any);
VXSIM_API int32_t serial_set_baud_rate(hSerRef ref, uint32_t rate);
VXSIM_API int32_t serial_flush(hSerRef ref);
VXSIM_API int32_t serial_bytes_available(hSerRef ref, uint32_t *count);
VXSIM_API int32_t serial_supported_baud_rates(hSerRef ref, uint32_t *rates);
VXSIM_API int32_t serial_port_info(uint32_t index, char *name, uint32_t *name_size, char *id, uint32_t *id_size,
                                   uint32_t *version);

}  // namespace impl

// ---------------------------------------------------------------- control (vxsim)
// Each returns false (or nothing) when the index names no serial port.

struct SerialPortState {
    bool open = false;
    uint32_t baud_rate = 0;
    uint32_t supported_baud_rates = 0;
    uint32_t exposure = 0;  // the camera's, in microseconds
    uint32_t pending = 0;   // bytes arrived and not yet read
};
VXSIM_API std::optional<SerialPortState> serial_port(uint32_t index);

// Bytes from the camera into the port's input, at once or after delay_ms.
VXSIM_API bool serial_feed(uint32_t index, const std::string &data, uint32_t delay_ms);
// What was written to the port since the last call; taken out.
VXSIM_API std::optional<std::string> serial_take_written(uint32_t index);
// The camera answers the line `command` with `answer` as given (empty: silence);
// no answer: back to its own.
VXSIM_API bool serial_script(uint32_t index, const std::string &command, const std::optional<std::string> &answer);

struct SerialSettings {
    std::optional<uint32_t> supported_baud_rates;
    std::optional<std::string> manufacturer;
    std::optional<std::string> port_id;
    std::optional<uint32_t> version;
    std::optional<uint32_t> read_excess;  // bytes a read reports beyond those it copied
};
VXSIM_API bool serial_configure(uint32_t index, const SerialSettings &settings);

// Closes every port (a read waiting on one returns) and forgets all settings.
VXSIM_API void serial_reset();

}  // namespace vxsim

#endif
