// vxsim's view of the Pixtor windows: what they showed, and the user's close button.
#include <pybind11/numpy.h>

#include <algorithm>

#include "sim_display.h"
#include "vxsim_parts.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// window_size is the window's own size and frame_size is the size of its last rendered image, each
// as a (width, height) tuple.
py::dict record_dict(const vxsim::WindowRecord &r) {
    return py::dict("window"_a = r.window, "app"_a = r.app, "alive"_a = r.alive, "shown"_a = r.shown,
                    "closed_by_user"_a = r.closed_by_user, "accepted"_a = r.accepted, "rendered"_a = r.rendered,
                    "window_size"_a = py::make_tuple(r.window_width, r.window_height),
                    "frame_size"_a = py::make_tuple(r.width, r.height));
}

py::list displays() {
    py::list out;
    // Records keep the order window_records gives them, which the docstring below presents as
    // oldest first.
    for (const auto &r : vxsim::window_records()) out.append(record_dict(r));
    return out;
}

py::object image(PXHandle window) {
    const auto shown = vxsim::rendered_image(window);
    // A window with no record raises IndexError, while a known window that has rendered nothing
    // yet gives None.
    if (!shown) throw py::index_error("no record of window " + std::to_string(window));
    if (shown->pixels.empty()) return py::none();
    // The array is shaped (height, width), rows first, and pixels is copied into it in order. For
    // a 4-wide, 2-high image, pixels 0-3 become row 0 and pixels 4-7 become row 1.
    py::array_t<uint8_t> out({py::ssize_t(shown->height), py::ssize_t(shown->width)});
    std::copy(shown->pixels.begin(), shown->pixels.end(), out.mutable_data());
    return std::move(out);
}

}  // namespace

void RegisterDisplay(py::module_ &m) {
    m.def("displays", &displays,
          "The Pixtor windows of this process (the most recent few), oldest first, as dicts: window and app "
          "handles, alive, shown, closed_by_user, frames accepted and rendered, window_size and the frame_size "
          "of the last rendered image.");
    m.def("display_image", &image, "window"_a,
          "The last image the window rendered, as a uint8 array (height, width) of display values; None before "
          "the first.");
    m.def(
        "display_close",
        [](PXHandle window) {
            // request_user_close answers false for a window it cannot close, and that becomes
            // IndexError.
            if (!vxsim::request_user_close(window)) throw py::index_error("no live window " + std::to_string(window));
        },
        "window"_a, "Click the window's close button, as its user would.");

    // m.attr("codes") must already exist, and PYBIND11_MODULE sets it before calling
    // RegisterDisplay. The dict is the module's own object, so the entries added here show in
    // vxsim.codes.
    py::dict codes = m.attr("codes");
#define VXSIM_DISPLAY_CODE_ITEM(name, value, text) codes[#name] = value;
    VXSIM_DISPLAY_CODE_TABLE(VXSIM_DISPLAY_CODE_ITEM)
#undef VXSIM_DISPLAY_CODE_ITEM
}
