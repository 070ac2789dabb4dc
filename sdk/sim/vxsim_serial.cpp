// vxsim's handle on the Camera Link serial ports: the other end of the wire.
#include <pybind11/stl.h>

#include "sim_serial.h"
#include "vxsim_parts.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// Every missing port raises IndexError with this one message. [[noreturn]] lets callers use the
// state after their check without a return.
[[noreturn]] void no_port(uint32_t index) { throw py::index_error("no serial port " + std::to_string(index)); }

// The vxsim::serial_* setters answer false for a port index that does not exist.
void require(bool found, uint32_t index) {
    if (!found) no_port(index);
}

py::dict port_state(uint32_t index) {
    const auto state = vxsim::serial_port(index);
    // no_port throws, so state is dereferenced below only when the port was found.
    if (!state) no_port(index);
    return py::dict("open"_a = state->open, "baud_rate"_a = state->baud_rate,
                    "supported_baud_rates"_a = state->supported_baud_rates, "exposure"_a = state->exposure,
                    "pending"_a = state->pending);
}

py::bytes written(uint32_t index) {
    // The take empties what was collected, so each call returns only the bytes written since the
    // previous one.
    const auto bytes = vxsim::serial_take_written(index);
    if (!bytes) no_port(index);
    return py::bytes(*bytes);
}

void configure(uint32_t index, std::optional<uint32_t> supported_baud_rates, std::optional<py::bytes> manufacturer,
               std::optional<py::bytes> port_id, std::optional<uint32_t> version,
               std::optional<uint32_t> read_excess) {
    // Each argument left None stays nullopt in settings; manufacturer and port_id are copied from
    // bytes to std::string only when given.
    vxsim::SerialSettings settings;
    settings.supported_baud_rates = supported_baud_rates;
    if (manufacturer) settings.manufacturer = std::string(*manufacturer);
    if (port_id) settings.port_id = std::string(*port_id);
    settings.version = version;
    settings.read_excess = read_excess;
    require(vxsim::serial_configure(index, settings), index);
}

}  // namespace

void RegisterSerial(py::module_ &m) {
    m.def("serial_port", &port_state, "index"_a,
          "State of serial port `index` (= board number): open, baud_rate, supported_baud_rates, the camera's "
          "exposure in microseconds, and pending (bytes arrived and not yet read).");
    m.def(
        "serial_feed",
        [](uint32_t index, const py::bytes &data, uint32_t delay_ms) {
            // With delay_ms 0 the bytes enter the input at once; otherwise they arrive after that
            // many milliseconds.
            require(vxsim::serial_feed(index, std::string(data), delay_ms), index);
        },
        "index"_a, "data"_a, "delay_ms"_a = 0,
        "Bytes from the camera into the port's input, at once or after delay_ms.");
    m.def("serial_written", &written, "index"_a, "What was written to the port since the last call.");
    m.def(
        "serial_script",
        [](uint32_t index, const py::bytes &command, std::optional<py::bytes> answer) {
            std::optional<std::string> text;
            // None and b'' differ here. None passes nullopt, which gives the camera back its own
            // answer, while b'' is an empty answer, meaning silence.
            if (answer) text = std::string(*answer);
            require(vxsim::serial_script(index, std::string(command), text), index);
        },
        "index"_a, "command"_a, "answer"_a,
        "The camera answers the line `command` (without its b'\\r') with `answer`, sent as given "
        "(b'' for silence); None gives it back its own answer.");
    m.def("serial_configure", &configure, "index"_a, py::kw_only(), "supported_baud_rates"_a = py::none(),
          "manufacturer"_a = py::none(), "port_id"_a = py::none(), "version"_a = py::none(),
          "read_excess"_a = py::none(),
          "Change what the port reports: its supported baud-rate bits, the manufacturer, port id "
          "and version of clGetPortInfo, and how many bytes more than they copied its reads report.");
}
