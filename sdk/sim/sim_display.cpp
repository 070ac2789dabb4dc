// Display windows of the Pixtor library, as vxsim sees them.
#include "sim_display.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace vxsim {
namespace {

// Enough for any test, small enough that a program opening window after window
// does not collect their last frames.
constexpr size_t KEPT_RECORDS = 8;

// A window's state paired with its last presented image; window_records copies only the state, so
// listing windows never copies pixels.
struct Kept {
    WindowRecord state;
    RenderedImage image;
};

// One mutex guards both the kept windows and the pending close requests, and every public function
// below holds it for its whole body.
struct Records {
    std::mutex m;
    std::deque<Kept> windows;
    std::vector<PXHandle> close_requests;
};

// Never destroyed: display threads may still record while the process exits.
Records &records() {
    static Records *r = new Records;
    return *r;
}

Kept *find(Records &r, PXHandle window) {
    auto it = std::find_if(r.windows.begin(), r.windows.end(),
                           [window](const Kept &k) { return k.state.window == window; });
    return it == r.windows.end() ? nullptr : &*it;
}

// A window not yet kept gets a fresh record, which starts alive with zero counts; when
// KEPT_RECORDS are already kept the oldest one is dropped first, so opening a ninth window forgets
// the first.
Kept &find_or_add(Records &r, PXHandle window) {
    if (Kept *k = find(r, window)) return *k;
    if (r.windows.size() == KEPT_RECORDS) r.windows.pop_front();
    r.windows.emplace_back();
    r.windows.back().state.window = window;
    return r.windows.back();
}

}  // namespace

void edit_window_record(PXHandle window, const std::function<void(WindowRecord &)> &edit) {
    Records &r = records();
    std::lock_guard<std::mutex> g(r.m);
    edit(find_or_add(r, window).state);
}

void record_rendered(PXHandle window, const uint8_t *pixels, uint32_t width, uint32_t height, int window_width,
                     int window_height) {
    Records &r = records();
    std::lock_guard<std::mutex> g(r.m);
    Kept &k = find_or_add(r, window);
    k.image.width = k.state.width = width;
    k.image.height = k.state.height = height;
    // One byte a pixel, width times height bytes; the product is taken in size_t so that large
    // frames do not wrap 32 bits.
    k.image.pixels.assign(pixels, pixels + size_t(width) * height);
    k.state.window_width = window_width;
    k.state.window_height = window_height;
    ++k.state.rendered;
}

std::vector<WindowRecord> window_records() {
    Records &r = records();
    std::lock_guard<std::mutex> g(r.m);
    std::vector<WindowRecord> out;
    for (const Kept &k : r.windows) out.push_back(k.state);
    return out;
}

std::optional<RenderedImage> rendered_image(PXHandle window) {
    Records &r = records();
    std::lock_guard<std::mutex> g(r.m);
    const Kept *k = find(r, window);
    if (!k) return std::nullopt;
    return k->image;
}

bool request_user_close(PXHandle window) {
    Records &r = records();
    std::lock_guard<std::mutex> g(r.m);
    const Kept *k = find(r, window);
    // Only a window that is still kept and alive can be asked to close; asking twice queues two
    // requests, and take_user_close removes one at a time.
    if (!k || !k->state.alive) return false;
    r.close_requests.push_back(window);
    return true;
}

bool take_user_close(PXHandle window) {
    Records &r = records();
    std::lock_guard<std::mutex> g(r.m);
    auto it = std::find(r.close_requests.begin(), r.close_requests.end(), window);
    if (it == r.close_requests.end()) return false;
    r.close_requests.erase(it);
    return true;
}

}  // namespace vxsim
