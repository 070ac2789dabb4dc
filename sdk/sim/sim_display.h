// What the Pixtor windows of this process showed, kept in the simulator core so that
// vxsim can read it back: the library (pixtor.cpp) records each window's state, the
// frames it accepted and the last image it rendered. Also the library's status codes.
#ifndef VXSIM_DISPLAY_H
#define VXSIM_DISPLAY_H

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Pixtor.h"
#include "sim_core.h"

#define VXSIM_DISPLAY_CODE_TABLE(X)                                                  \
    X(PX_BAD_HANDLE, 0x7001u, "Unknown or destroyed Pixtor handle")                  \
    X(PX_NULL_ARGUMENT, 0x7002u, "Required pointer argument is NULL")                \
    X(PX_NO_DISPLAY, 0x7003u, "No display could be opened")                          \
    X(PX_WINDOW_FAILED, 0x7004u, "The window could not be created")                  \
    X(PX_BAD_ID, 0x7005u, "Unknown feature, signal or property id")                  \
    X(PX_BAD_FORMAT, 0x7006u, "Pixel format not shown by this library")              \
    X(PX_BAD_GEOMETRY, 0x7007u, "Frame width or height out of range")                \
    X(PX_BUSY, 0x7008u, "The application's event loop is running")                  \
    X(PX_WINDOW_CLOSED, 0x7009u, "The window was closed by the user")

namespace vxsim {

enum DisplayCode : uint32_t {
#define VXSIM_DISPLAY_CODE_ENUM(name, value, text) name = value,
    VXSIM_DISPLAY_CODE_TABLE(VXSIM_DISPLAY_CODE_ENUM)
#undef VXSIM_DISPLAY_CODE_ENUM
};

struct WindowRecord {
    PXHandle window = 0;
    PXHandle app = 0;
    bool alive = true;             // not destroyed yet
    bool shown = false;            // on screen
    bool closed_by_user = false;
    uint64_t accepted = 0;         // frames handed over
    uint64_t rendered = 0;         // frames drawn and presented
    int window_width = 0, window_height = 0;
    uint32_t width = 0, height = 0;  // of the last rendered image
};

struct RenderedImage {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;  // 8 bits a pixel, lines in order
};

// Records are kept for the most recent windows only, oldest first.
VXSIM_API void edit_window_record(PXHandle window, const std::function<void(WindowRecord &)> &edit);
// Keeps a copy of the image a window has just presented and counts it.
VXSIM_API void record_rendered(PXHandle window, const uint8_t *pixels, uint32_t width, uint32_t height,
                               int window_width, int window_height);
VXSIM_API std::vector<WindowRecord> window_records();
VXSIM_API std::optional<RenderedImage> rendered_image(PXHandle window);

// The back door for "the user clicked the close button": the window's event loop
// takes the request and delivers it as the window system would.
VXSIM_API bool request_user_close(PXHandle window);
VXSIM_API bool take_user_close(PXHandle window);

}  // namespace vxsim

#endif
