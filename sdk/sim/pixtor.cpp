// libPixtor: the display library on SDL2. An application owns windows and runs its
// event loop in PXAppExec on the caller's thread; frames handed to a window are
// converted to 8-bit grey at once, so the library never reads the caller's pixels
// after PXWindowSetNextFrame returns, and drawn by the window's loop.
//
// A process has one video subsystem, while every application may loop on a thread
// of its own: every SDL call is made under one lock, the windows draw with SDL's
// software renderer (no GL context tied to a thread), and whichever loop pumps the
// window system's events hands each one to the window it is for.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Pixtor.h"
#include "sim_display.h"
#include "sim_face.h"

using namespace vxsim;

namespace {

constexpr PXHandle APP_BASE = 0x7A0000000000ull;
constexpr PXHandle WINDOW_BASE = 0x7B0000000000ull;
constexpr uint64_t MAX_SIDE = 65536;
constexpr uint64_t MAX_PIXELS = uint64_t(1) << 28;
constexpr int FIRST_WIDTH = 640, FIRST_HEIGHT = 480;
// How often a loop looks at the window system when nothing wakes it earlier.
constexpr auto LOOP_PERIOD = std::chrono::milliseconds(10);
// How long process exit waits for the loops to leave; one stuck in a caller's feature
// callback must not hang the exit for ever.
constexpr auto EXIT_GRACE = std::chrono::seconds(2);

struct App {
    PXHandle handle = 0;
    // Under Library::m.
    bool exit_requested = false;  // kept until PXAppExec sees it, also when sent before the loop runs
    bool executing = false;
    uint64_t wakeups = 0;
    std::condition_variable wake;
};

struct Window {
    PXHandle handle = 0;
    std::shared_ptr<App> app;
    void *user = nullptr;
    std::atomic<PXFeatureCallback> user_close{nullptr};
    std::atomic<PXFeatureCallback> stretch{nullptr};
    std::atomic<bool> fit{false}, title_info{false};
    std::atomic<bool> closed{false}, close_asked{false}, redraw{false};

    // Under the SDL lock; sdl_id also under Library::m, for the event router.
    SDL_Window *sdl = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *texture = nullptr;
    Uint32 sdl_id = 0;

    // The hand-over: callers convert into `incoming`, the loop swaps it with `drawn`.
    std::mutex frame_m;
    std::vector<uint8_t> incoming;
    uint32_t incoming_width = 0, incoming_height = 0;
    bool fresh = false;
    std::vector<uint8_t> lut;  // display value of each sample value, for lut_bits
    uint32_t lut_bits = 0;

    // The loop's own.
    std::vector<uint8_t> drawn;
    uint32_t drawn_width = 0, drawn_height = 0;
};

struct Library {
    std::mutex sdl;  // every SDL call; taken before `m` where both are held
    std::mutex m;    // the registry and the applications' flags
    std::map<PXHandle, std::shared_ptr<App>> apps;
    std::map<PXHandle, std::shared_ptr<Window>> windows;
    uint64_t serial = 0;
    bool exiting = false;                // under m: the process is exiting, no loop runs on
    std::condition_variable loop_ended;  // under m
};

void stop_loops();

// Never destroyed: a display thread may still be in the library while the process exits.
Library &lib() {
    static Library *l = [] {
        auto *p = new Library;
        std::atexit(stop_loops);
        return p;
    }();
    return *l;
}

using Guard = std::lock_guard<std::mutex>;

std::shared_ptr<App> find_app(PXHandle handle) {
    Guard g(lib().m);
    auto it = lib().apps.find(handle);
    return it == lib().apps.end() ? nullptr : it->second;
}

std::shared_ptr<Window> find_window(PXHandle handle) {
    Guard g(lib().m);
    auto it = lib().windows.find(handle);
    return it == lib().windows.end() ? nullptr : it->second;
}

// Under Library::m.
void wake(App &app) {
    ++app.wakeups;
    app.wake.notify_all();
}

// At process exit the loops leave SDL before the libraries SDL loaded are unloaded
// under them; the threads that ran them return from PXAppExec and go on.
void stop_loops() {
    Library &l = lib();
    std::unique_lock<std::mutex> g(l.m);
    l.exiting = true;
    for (auto &item : l.apps) wake(*item.second);
    l.loop_ended.wait_for(g, EXIT_GRACE, [&] {
        return std::none_of(l.apps.begin(), l.apps.end(), [](const auto &item) { return item.second->executing; });
    });
}

// ---------------------------------------------------------------- frames

struct Layout {
    uint32_t bits = 0;
    bool packed = false;
    uint64_t line_bytes = 0;
};

VXStatus layout_of(const DisplayFrame &frame, Layout &layout) {
    if (frame.width == 0 || frame.height == 0 || frame.width > MAX_SIDE || frame.height > MAX_SIDE ||
        frame.width * frame.height > MAX_PIXELS)
        return PX_BAD_GEOMETRY;
    const uint32_t code = frame.format & PX_FORMAT_CODE_MASK;
    const uint32_t known = PX_FORMAT_CODE_MASK | PX_FORMAT_PACKED_ZETA | PX_FORMAT_PACKED;
    if ((frame.format & ~known) != 0 || code < 1 || code > 16) return PX_BAD_FORMAT;
    layout.bits = code;
    layout.packed = (frame.format & (PX_FORMAT_PACKED_ZETA | PX_FORMAT_PACKED)) != 0;
    layout.line_bytes = layout.packed ? (frame.width * code + 7) / 8 : frame.width * (code <= 8 ? 1 : 2);
    return OK;
}

// Deeper samples lose their low bits; shallower ones are stretched to the full range.
void build_lut(Window &w, uint32_t bits) {
    if (w.lut_bits == bits) return;
    const uint32_t mask = (1u << bits) - 1;
    w.lut.resize(size_t(mask) + 1);
    for (uint32_t v = 0; v <= mask; ++v) w.lut[v] = uint8_t(bits >= 8 ? v >> (bits - 8) : v * 255 / mask);
    w.lut_bits = bits;
}

// Reads exactly `layout.line_bytes` bytes per line: never past what the caller described.
void convert(const DisplayFrame &frame, const Layout &layout, Window &w) {
    const size_t width = frame.width, height = frame.height;
    const uint32_t bits = layout.bits, mask = (1u << bits) - 1;
    build_lut(w, bits);
    w.incoming.resize(width * height);
    const auto *data = static_cast<const uint8_t *>(frame.data);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t *line = data + y * layout.line_bytes;
        uint8_t *out = w.incoming.data() + y * width;
        if (layout.packed && bits % 8 != 0) {
            uint64_t at = 0;  // bit position in the line
            for (size_t x = 0; x < width; ++x, at += bits) {
                const size_t first = at >> 3;
                const unsigned shift = at & 7, bytes = (shift + bits + 7) / 8;
                uint32_t v = 0;
                for (unsigned k = 0; k < bytes; ++k) v |= uint32_t(line[first + k]) << (8 * k);
                out[x] = w.lut[(v >> shift) & mask];
            }
        } else if (bits <= 8) {
            for (size_t x = 0; x < width; ++x) out[x] = w.lut[line[x] & mask];
        } else {
            for (size_t x = 0; x < width; ++x) out[x] = w.lut[(line[2 * x] | line[2 * x + 1] << 8) & mask];
        }
    }
    w.incoming_width = uint32_t(width);
    w.incoming_height = uint32_t(height);
    w.fresh = true;
}

// ---------------------------------------------------------------- SDL side (under the SDL lock)

void destroy_native(Window &w) {
    if (w.texture) SDL_DestroyTexture(w.texture);
    if (w.renderer) SDL_DestroyRenderer(w.renderer);
    if (w.sdl) SDL_DestroyWindow(w.sdl);
    w.texture = nullptr;
    w.renderer = nullptr;
    w.sdl = nullptr;
}

// The window takes the frame's size, shrunk to the screen if it does not fit.
void fit_to_frame(Window &w) {
    double scale = 1.0;
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(w.sdl);
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0, double(usable.w) / w.drawn_width, double(usable.h) / w.drawn_height});
    SDL_SetWindowSize(w.sdl, std::max(1, int(w.drawn_width * scale)), std::max(1, int(w.drawn_height * scale)));
}

void new_geometry(Window &w) {
    if (w.texture) SDL_DestroyTexture(w.texture);
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  int(w.drawn_width), int(w.drawn_height));
    if (w.fit) fit_to_frame(w);
    if (w.title_info) {
        char title[64];
        std::snprintf(title, sizeof title, "Pixtor - %u x %u", w.drawn_width, w.drawn_height);
        SDL_SetWindowTitle(w.sdl, title);
    }
}

void upload(Window &w) {
    int texture_width = 0, texture_height = 0;
    if (w.texture) SDL_QueryTexture(w.texture, nullptr, nullptr, &texture_width, &texture_height);
    if (!w.texture || uint32_t(texture_width) != w.drawn_width || uint32_t(texture_height) != w.drawn_height)
        new_geometry(w);
    void *pixels = nullptr;
    int pitch = 0;
    if (!w.texture || SDL_LockTexture(w.texture, nullptr, &pixels, &pitch) != 0) return;
    for (uint32_t y = 0; y < w.drawn_height; ++y) {
        auto *row = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(pixels) + size_t(y) * pitch);
        const uint8_t *grey = w.drawn.data() + size_t(y) * w.drawn_width;
        for (uint32_t x = 0; x < w.drawn_width; ++x) row[x] = 0xFF000000u | grey[x] * 0x010101u;
    }
    SDL_UnlockTexture(w.texture);
}

// The whole window, or the largest rectangle of the frame's aspect centred in it.
SDL_Rect target_rect(const Window &w, bool stretch) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(w.renderer, &out_w, &out_h);
    if (stretch || w.drawn_width == 0 || w.drawn_height == 0) return SDL_Rect{0, 0, out_w, out_h};
    const double scale = std::min(double(out_w) / w.drawn_width, double(out_h) / w.drawn_height);
    const int width = int(w.drawn_width * scale), height = int(w.drawn_height * scale);
    return SDL_Rect{(out_w - width) / 2, (out_h - height) / 2, width, height};
}

void present(Window &w, bool new_frame, bool stretch) {
    if (new_frame) upload(w);
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    if (w.texture) {
        const SDL_Rect target = target_rect(w, stretch);
        SDL_RenderCopy(w.renderer, w.texture, nullptr, &target);
    }
    SDL_RenderPresent(w.renderer);
}

void route(const SDL_WindowEvent &event) {
    Guard g(lib().m);
    for (auto &item : lib().windows) {
        Window &w = *item.second;
        if (w.sdl_id != event.windowID) continue;
        switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: w.close_asked = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: w.redraw = true; break;
        default: return;
        }
        wake(*w.app);
        return;
    }
}

void pump_events() {
    Guard s(lib().sdl);
    SDL_PumpEvents();
    SDL_Event events[32];
    int n;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int k = 0; k < n; ++k)
            if (events[k].type == SDL_WINDOWEVENT) route(events[k].window);
    }
}

// A close asked through vxsim travels the way the window system's own would.
void post_user_close(Window &w) {
    Guard s(lib().sdl);
    if (!w.sdl) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = w.sdl_id;
    SDL_PushEvent(&event);
}

void close_by_user(Window &w) {
    {
        Guard s(lib().sdl);
        if (w.sdl) SDL_HideWindow(w.sdl);
    }
    w.closed = true;
    edit_window_record(w.handle, [](WindowRecord &r) {
        r.closed_by_user = true;
        r.shown = false;
    });
}

// One turn of the loop for one window: the user's close, then a new frame or a redraw.
// The feature callbacks run without any lock held: they may call the library.
void serve(Window &w) {
    if (take_user_close(w.handle)) post_user_close(w);
    if (w.close_asked.exchange(false)) {
        const PXFeatureCallback may_close = w.user_close;
        if (!may_close || may_close(w.user)) close_by_user(w);
    }
    if (w.closed) return;
    bool new_frame = false;
    {
        Guard f(w.frame_m);
        if (w.fresh) {
            w.drawn.swap(w.incoming);
            w.drawn_width = w.incoming_width;
            w.drawn_height = w.incoming_height;
            w.fresh = false;
            new_frame = true;
        }
    }
    const bool redraw = w.redraw.exchange(false);
    if (!new_frame && !redraw) return;
    const PXFeatureCallback stretch = w.stretch;
    const bool stretched = stretch && stretch(w.user);
    int window_width = 0, window_height = 0;
    {
        Guard s(lib().sdl);
        if (!w.sdl) return;
        present(w, new_frame, stretched);
        SDL_GetWindowSize(w.sdl, &window_width, &window_height);
    }
    if (new_frame)
        record_rendered(w.handle, w.drawn.data(), w.drawn_width, w.drawn_height, window_width, window_height);
}

std::vector<std::shared_ptr<Window>> windows_of(const App &app) {
    Guard g(lib().m);
    std::vector<std::shared_ptr<Window>> mine;
    for (auto &item : lib().windows)
        if (item.second->app.get() == &app) mine.push_back(item.second);
    return mine;
}

// ---------------------------------------------------------------- the calls' work

VXStatus app_create(PXHandle *app) {
    if (!app) return PX_NULL_ARGUMENT;
    {
        Guard s(lib().sdl);
        // Ctrl-C belongs to the host program, and a live view should not keep the screen saver away.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // A plain software framebuffer: otherwise SDL may present through a GL library
        // that it unloads with the last window, under a loop thread that still exits
        // through that library's thread-exit hook.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "Pixtor: no display: %s\n", SDL_GetError());
            return PX_NO_DISPLAY;
        }
    }
    auto a = std::make_shared<App>();
    Guard g(lib().m);
    a->handle = APP_BASE + ++lib().serial;
    lib().apps[a->handle] = a;
    *app = a->handle;
    return OK;
}

VXStatus app_exec(PXHandle handle) {
    const auto app = find_app(handle);
    if (!app) return PX_BAD_HANDLE;
    {
        Guard g(lib().m);
        if (app->executing) return PX_BUSY;
        app->executing = true;
    }
    for (;;) {
        uint64_t seen;
        {
            Guard g(lib().m);
            if (app->exit_requested || lib().exiting) break;
            seen = app->wakeups;
        }
        pump_events();
        const auto mine = windows_of(*app);
        bool any_open = false;
        for (const auto &w : mine) {
            serve(*w);
            any_open |= !w->closed;
        }
        if (!mine.empty() && !any_open) break;  // the user closed the last window: the application ends
        std::unique_lock<std::mutex> g(lib().m);
        app->wake.wait_for(g, LOOP_PERIOD, [&] { return app->exit_requested || app->wakeups != seen; });
    }
    Guard g(lib().m);
    app->executing = false;
    app->exit_requested = false;
    lib().loop_ended.notify_all();
    return OK;
}

VXStatus app_exit(PXHandle handle) {
    Guard g(lib().m);
    auto it = lib().apps.find(handle);
    if (it == lib().apps.end()) return PX_BAD_HANDLE;
    it->second->exit_requested = true;
    wake(*it->second);
    return OK;
}

void forget_window(Window &w) {
    {
        Guard s(lib().sdl);
        destroy_native(w);
    }
    edit_window_record(w.handle, [](WindowRecord &r) {
        r.alive = false;
        r.shown = false;
    });
}

VXStatus app_destroy(PXHandle handle) {
    std::vector<std::shared_ptr<Window>> gone;
    {
        Guard g(lib().m);
        auto it = lib().apps.find(handle);
        if (it == lib().apps.end()) return PX_BAD_HANDLE;
        if (it->second->executing) return PX_BUSY;
        for (auto w = lib().windows.begin(); w != lib().windows.end();) {
            if (w->second->app == it->second) {
                gone.push_back(w->second);
                w = lib().windows.erase(w);
            } else {
                ++w;
            }
        }
        lib().apps.erase(it);
    }
    for (const auto &w : gone) forget_window(*w);
    Guard s(lib().sdl);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return OK;
}

VXStatus window_create(PXHandle app_handle, PXHandle *window, void *user) {
    if (!window) return PX_NULL_ARGUMENT;
    const auto app = find_app(app_handle);
    if (!app) return PX_BAD_HANDLE;
    auto w = std::make_shared<Window>();
    w->app = app;
    w->user = user;
    Guard s(lib().sdl);
    w->sdl = SDL_CreateWindow("Pixtor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, FIRST_WIDTH, FIRST_HEIGHT,
                              SDL_WINDOW_HIDDEN);
    if (w->sdl) w->renderer = SDL_CreateRenderer(w->sdl, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer) {
        std::fprintf(stderr, "Pixtor: no window: %s\n", SDL_GetError());
        destroy_native(*w);
        return PX_WINDOW_FAILED;
    }
    {
        Guard g(lib().m);
        w->sdl_id = SDL_GetWindowID(w->sdl);
        w->handle = WINDOW_BASE + ++lib().serial;
        lib().windows[w->handle] = w;
    }
    *window = w->handle;
    edit_window_record(w->handle, [&](WindowRecord &r) {
        r.app = app_handle;
        r.window_width = FIRST_WIDTH;
        r.window_height = FIRST_HEIGHT;
    });
    return OK;
}

VXStatus window_destroy(PXHandle handle) {
    std::shared_ptr<Window> w;
    {
        Guard g(lib().m);
        auto it = lib().windows.find(handle);
        if (it == lib().windows.end()) return PX_BAD_HANDLE;
        w = it->second;
        lib().windows.erase(it);
    }
    forget_window(*w);
    return OK;
}

VXStatus set_feature(PXHandle handle, uint32_t feature, PXFeatureCallback callback) {
    const auto w = find_window(handle);
    if (!w) return PX_BAD_HANDLE;
    switch (feature) {
    case PX_FEATURE_USER_CLOSE: w->user_close = callback; return OK;
    case PX_FEATURE_STRETCH: w->stretch = callback; return OK;
    default: return PX_BAD_ID;
    }
}

VXStatus send_signal(PXHandle handle, uint32_t signal) {
    const auto w = find_window(handle);
    if (!w) return PX_BAD_HANDLE;
    if (signal != PX_SIGNAL_SHOW) return PX_BAD_ID;
    {
        Guard s(lib().sdl);
        if (!w->sdl || w->closed) return PX_WINDOW_CLOSED;
        SDL_ShowWindow(w->sdl);
    }
    w->redraw = true;
    edit_window_record(handle, [](WindowRecord &r) { r.shown = true; });
    return OK;
}

VXStatus set_prop(PXHandle handle, uint32_t property, bool value) {
    const auto w = find_window(handle);
    if (!w) return PX_BAD_HANDLE;
    switch (property) {
    case PX_PROP_RESIZABLE: {
        Guard s(lib().sdl);
        if (w->sdl) SDL_SetWindowResizable(w->sdl, value ? SDL_TRUE : SDL_FALSE);
        return OK;
    }
    case PX_PROP_FIT_TO_FRAME: w->fit = value; return OK;
    case PX_PROP_TITLE_INFO: w->title_info = value; return OK;
    default: return PX_BAD_ID;
    }
}

VXStatus set_next_frame(PXHandle handle, const DisplayFrame *frame) {
    if (!frame || !frame->data) return PX_NULL_ARGUMENT;
    const auto w = find_window(handle);
    if (!w) return PX_BAD_HANDLE;
    if (w->closed) return PX_WINDOW_CLOSED;
    Layout layout;
    if (const VXStatus status = layout_of(*frame, layout)) return status;
    {
        Guard f(w->frame_m);
        convert(*frame, layout, *w);
    }
    {
        Guard g(lib().m);
        wake(*w->app);
    }
    edit_window_record(handle, [](WindowRecord &r) { ++r.accepted; });
    return OK;
}

int status(uint32_t code) { return static_cast<int>(code); }

}  // namespace

VX_API int PXAppCreate(int argc, char **argv, PXHandle *app) {
    return status(guarded("PXAppCreate", {I(argc), S(argv ? argv[0] : nullptr)}, [&] { return app_create(app); }));
}

VX_API int PXAppExec(PXHandle app, int flags) {
    return status(guarded("PXAppExec", {U(app), I(flags)}, [&] { return app_exec(app); }));
}

VX_API int PXAppExit(PXHandle app, int returnCode) {
    return status(guarded("PXAppExit", {U(app), I(returnCode)}, [&] { return app_exit(app); }));
}

VX_API int PXAppDestroy(PXHandle app) {
    return status(guarded("PXAppDestroy", {U(app)}, [&] { return app_destroy(app); }));
}

VX_API int PXWindowCreate(PXHandle app, PXHandle *window, void *user) {
    return status(guarded("PXWindowCreate", {U(app), P(user)}, [&] { return window_create(app, window, user); }));
}

VX_API int PXWindowDestroy(PXHandle window) {
    return status(guarded("PXWindowDestroy", {U(window)}, [&] { return window_destroy(window); }));
}

VX_API int PXWindowIsGood(PXHandle window) {
    return status(guarded("PXWindowIsGood", {U(window)}, [&]() -> uint32_t {
        const auto w = find_window(window);
        return w && !w->closed ? 1 : 0;
    }));
}

VX_API int PXSetFeatureBV(PXHandle window, uint32_t feature, PXFeatureCallback callback) {
    return status(guarded("PXSetFeatureBV", {U(window), U(feature), U(reinterpret_cast<uintptr_t>(callback))},
                          [&] { return set_feature(window, feature, callback); }));
}

VX_API int PXSendSignal(PXHandle window, uint32_t signal) {
    return status(guarded("PXSendSignal", {U(window), U(signal)}, [&] { return send_signal(window, signal); }));
}

VX_API int PXSetPropBool(PXHandle window, uint32_t property, bool value) {
    return status(guarded("PXSetPropBool", {U(window), U(property), U(value)},
                          [&] { return set_prop(window, property, value); }));
}

VX_API int PXWindowSetNextFrame(PXHandle window, const DisplayFrame *frame) {
    return status(guarded("PXWindowSetNextFrame", {U(window), B(frame, sizeof(DisplayFrame))},
                          [&] { return set_next_frame(window, frame); }));
}
