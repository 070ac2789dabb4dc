// vxsim: the tests' and examples' handle on the simulated SDK in this process: its
// boards, the scripted board dialog, fault injection and the call log.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "sim_codes.h"
#include "sim_core.h"
#include "vxsim_parts.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

std::vector<vxsim::KeyText> key_text(const py::dict &keys) {
    std::vector<vxsim::KeyText> text;
    // Keys and values both go through Python str(), so set_board(0, fps=0) gives the pair ('fps',
    // '0'), and apply_board_keys parses that text.
    for (auto item : keys) text.emplace_back(py::str(item.first), py::str(item.second));
    return text;
}

vxsim::BoardConfig with_keys(vxsim::BoardConfig board, const py::dict &keys) {
    auto problems = vxsim::apply_board_keys(board, key_text(keys));
    // Each problem is a pair whose second part is the message; only the first problem is raised,
    // as ValueError.
    if (!problems.empty()) throw py::value_error(problems.front().second);
    return board;
}

py::dict board_dict(const vxsim::BoardConfig &board) {
    py::dict d;
    for (const auto &item : vxsim::board_items(board))
        std::visit([&](const auto &v) { d[py::str(item.first)] = py::cast(v); }, item.second);
    return d;
}

py::object log_value(const vxsim::LogValue &value) {
    struct ToPython {
        py::object operator()(std::monostate) const { return py::none(); }
        // Logged strings and buffers come back as bytes, not str, so tests compare them with
        // b'...'.
        py::object operator()(const std::string &s) const { return py::bytes(s); }
        py::object operator()(double v) const { return py::float_(v); }
        // Unsigned and signed integers both become Python int, so the log does not tell them
        // apart.
        py::object operator()(uint64_t v) const { return py::int_(v); }
        py::object operator()(int64_t v) const { return py::int_(v); }
    };
    return std::visit(ToPython{}, value);
}

py::list boards() {
    py::list out;
    for (const auto &b : vxsim::boards()) out.append(board_dict(b));
    return out;
}

void configure_boards(const std::vector<py::dict> &configs) {
    std::vector<vxsim::BoardConfig> boards;
    // Every dict is parsed before anything is installed, so a bad key in any of them raises while
    // the boards in force stay as they were.
    for (const py::dict &keys : configs) boards.push_back(with_keys(vxsim::BoardConfig{}, keys));
    // The GIL is let go before configure_boards joins acquisition threads; holding it through the
    // join could deadlock with a joined thread that needs it.
    py::gil_scoped_release unlocked;  // stopping acquisitions joins their threads
    vxsim::configure_boards(std::move(boards));
}

void set_board(size_t index, const py::kwargs &keys) {
    // The index is checked first, so a missing board raises IndexError, while a bad key raises
    // ValueError from the text set_board returns.
    if (index >= vxsim::boards().size()) throw py::index_error("no board " + std::to_string(index));
    const std::string problem = vxsim::set_board(index, key_text(keys));
    if (!problem.empty()) throw py::value_error(problem);
}

void set_dialog(uint32_t result, std::optional<uint32_t> board_type, uint32_t board_number, uint32_t initialize,
                uint32_t serial_index) {
    // board_type stays optional: None is handed on as nullopt, which the docstring below reads as
    // the chosen board's type code.
    vxsim::set_dialog(vxsim::DialogScript{result, board_type, board_number, initialize, serial_index});
}

void fail(const std::string &name, uint32_t code, std::optional<uint32_t> times, bool write_outputs) {
    // times None becomes 0, the same as an explicit 0, and means the fault stays armed until
    // cleared. The Python default is 1.
    vxsim::fail(name, code, times.value_or(0), write_outputs);
}

py::list calls(const std::optional<std::string> &name) {
    py::list out;
    for (const auto &call : vxsim::calls(name)) {
        py::tuple args(call.args.size());
        // Each argument is converted by log_value, so a logged VXRegPoke comes back as
        // ('VXRegPoke', (hBoard, regId, value)).
        for (size_t i = 0; i < call.args.size(); ++i) args[i] = log_value(call.args[i]);
        out.append(py::make_tuple(call.name, args));
    }
    return out;
}

py::dict codes() {
    py::dict d;
// Each row of VXSIM_CODE_TABLE expands to one entry that maps the row's name to its value.
#define VXSIM_CODE_ITEM(name, value, text) d[#name] = value;
    VXSIM_CODE_TABLE(VXSIM_CODE_ITEM)
#undef VXSIM_CODE_ITEM
    return d;
}

}  // namespace

PYBIND11_MODULE(vxsim, m) {
    m.doc() = "Control of the simulated frame-grabber SDK loaded in this process.";
    // The guard releases the GIL only for the calls it is passed to. Here only reset takes it, so
    // reset stops acquisitions without holding the GIL.
    const auto unlocked = py::call_guard<py::gil_scoped_release>();

    m.def("reset", &vxsim::reset, unlocked,
          "Stop every acquisition, close every handle, free every buffer set, reload the boards "
          "(VXSIM_CONFIG or the default set), clear faults and empty the call log (whether it records stays as it is).");
    m.def("boards", &boards, "The boards' settings in force, as dicts keyed like the config file.");
    m.def("configure_boards", &configure_boards, "boards"_a,
          "Close everything and install these boards (dicts keyed like the config file; missing keys default).");
    m.def("set_board", &set_board, "index"_a,
          "Change settings of one board in place, and the camera configuration its opens load, "
          "e.g. set_board(0, fps=0, width=640).");
    m.def("set_dialog", &set_dialog, "result"_a = 0, "board_type"_a = py::none(), "board_number"_a = 0,
          "initialize"_a = 1, "serial_index"_a = 0,
          "Script the board dialog's answer; board_type None means the chosen board's type code.");
    m.def("fail", &fail, "name"_a, "code"_a, "times"_a = 1, "write_outputs"_a = false,
          "Make the next `times` calls of SDK function `name` answer `code` (times 0 or None: until cleared). "
          "With write_outputs the call does its work first.");
    m.def("clear_failures", &vxsim::clear_failures, "Disarm every fault.");
    m.def("calls", &calls, "name"_a = py::none(), "Logged SDK calls, oldest first, as (name, args) tuples.");
    m.def("clear_calls", &vxsim::clear_calls, "Empty the call log.");
    m.def("set_logging", &vxsim::set_logging, "on"_a,
          "Switch the call log on or off; it is off in a new process.");
    m.def("open_handles", &vxsim::open_handles, "Open handles as (handle, board number) pairs.");
    m.def("blocked_waits", &vxsim::blocked_waits,
          "How many calls sleep inside a wait now (frame waits, serial reads). One counted here has "
          "found its buffer set or port already: what happens next reaches it asleep. It counts until it "
          "returns, so a fall means its answer is written.");
    // codes must be set before the Register calls, because RegisterGenICam and RegisterDisplay
    // read m.attr("codes") and add their own entries to it.
    m.attr("codes") = codes();
    RegisterDiskIO(m);
    RegisterSerial(m);
    RegisterGenICam(m);
    RegisterDisplay(m);
}
