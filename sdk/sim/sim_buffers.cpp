// Buffer sets: frames the library allocates (page-aligned anonymous memory) or frames
// the caller assigns. A set is named by QaBufferArray::SetId, so byte copies of a
// caller's record name the same set.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "sim_state.h"

namespace vxsim {
namespace {

constexpr uint64_t SET_BASE = 0x5E7000000000ull;

size_t page_size() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// A board can lock only so much of the host's memory; asking for more fails cleanly
// instead of waking the out-of-memory killer.
size_t memory_limit() {
    static const size_t limit = static_cast<size_t>(sysconf(_SC_PHYS_PAGES)) / 4 * 3 * page_size();
    return limit;
}

// Frame memory is never unmapped: numpy views of a freed set are not kept alive by
// anything, so unmapping would turn a stale view into a crash. Fresh zero pages are
// mapped over the range instead: the memory goes back to the system and stale views
// read zeros. Only the address range stays reserved.
void release_memory(BufferSet &set) {
    if (!set.region) return;
    mmap(set.region, set.region_size, PROT_READ | PROT_WRITE,
         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0);
    set.region = nullptr;
}

// Frees the set the record names, if it is a live set of this board: a new allocation
// on a record replaces what it held.
void forget_named_set(Lock &lock, const QaBufferArray *rec, uint32_t board) {
    std::shared_ptr<BufferSet> old = set_of(rec, board);
    if (!old) return;
    sim().sets.erase(old->id);
    discard(lock, {old});
}

void install_set(VXHandle handle, uint32_t board, QaBufferArray *rec, std::vector<void *> frames,
                 void **listed, uint32_t frame_size, void *region, size_t region_size) {
    auto set = std::make_shared<BufferSet>();
    set->id = SET_BASE + ++sim().set_serial;
    set->owner = handle;
    set->board = board;
    set->frames = std::move(frames);
    set->listed = listed ? listed : set->frames.data();
    set->frame_size = frame_size;
    set->region = region;
    set->region_size = region_size;
    set->status.assign(set->frames.size(), Buf::Available);
    set->info.assign(set->frames.size(), FrameInfo{});
    set->queue.reserve(set->frames.size());
    sim().sets[set->id] = set;
    rec->SetId = set->id;
    rec->FrameBuffers = set->listed;
    rec->NumBuffers = static_cast<uint32_t>(set->frames.size());
    rec->FrameSize = frame_size;
    rec->LastSeqBuffer = 0;
}

}  // namespace

void discard(Lock &lock, const std::vector<std::shared_ptr<BufferSet>> &sets) {
    for (const auto &set : sets) {
        set->alive = false;
        ++set->epoch;
        set->waiter_cv.notify_all();
    }
    for (const auto &set : sets) {
        retire(lock, *set);
        release_memory(*set);
    }
}

namespace impl {

VXStatus buffer_alloc(VXHandle handle, QaBufferArray *rec, uint32_t count) {
    Lock lock(sim().m);
    Target t = target(handle, rec);
    if (!t.board) return t.code;
    if (!rec) return SIM_NULL_ARGUMENT;
    if (count < 2) return TOO_FEW_BUFFERS;
    forget_named_set(lock, rec, t.index);
    t = target(handle, rec);  // the lock was dropped while the old set stopped
    if (!t.board) return t.code;
    const uint32_t frame_size = t.board->cfg.frame_size();
    const size_t page = page_size();
    const size_t stride = (size_t(frame_size) + page - 1) / page * page;
    if (stride != 0 && count > memory_limit() / stride) return NO_MEMORY;
    // Populated at once, like a driver's locked DMA memory: the first pass of an
    // acquisition then costs what every later pass costs.
    void *region = mmap(nullptr, stride * count, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE,
                        -1, 0);
    if (region == MAP_FAILED) return NO_MEMORY;
    std::vector<void *> frames(count);
    for (uint32_t i = 0; i < count; ++i) frames[i] = static_cast<uint8_t *>(region) + i * stride;
    install_set(handle, t.index, rec, std::move(frames), nullptr, frame_size, region, stride * count);
    return OK;
}

VXStatus buffer_assign(VXHandle handle, QaBufferArray *rec, void **frames, uint32_t count) {
    Lock lock(sim().m);
    Target t = target(handle, rec);
    if (!t.board) return t.code;
    if (!rec) return SIM_NULL_ARGUMENT;
    if (!frames || count == 0) return NO_FRAMES;
    for (uint32_t i = 0; i < count; ++i)
        if (!frames[i]) return NO_FRAMES;
    const uint32_t bytes = t.board->cfg.bytes;
    if (bytes != 1 && bytes != 2 && bytes != 3 && bytes != 4 && bytes != 6) return BAD_PIXEL_SIZE;
    // The caller's array is read again for every frame, as long as the set lives.
    std::vector<void *> checked(frames, frames + count);
    forget_named_set(lock, rec, t.index);
    t = target(handle, rec);
    if (!t.board) return t.code;
    install_set(handle, t.index, rec, std::move(checked), frames, t.board->cfg.frame_size(), nullptr, 0);
    return OK;
}

VXStatus buffer_array(VXHandle handle, QaBufferArray *rec, void ***frames) {
    Lock lock(sim().m);
    Target t = target(handle, rec);
    if (t.code) return t.code;
    if (!frames) return SIM_NULL_ARGUMENT;
    *frames = t.set->listed;
    return OK;
}

VXStatus buffer_clear(VXHandle handle, QaBufferArray *rec) {
    Lock lock(sim().m);
    Target t = target(handle, rec);
    if (t.code) return t.code;
    for (size_t i = 0; i < t.set->frames.size(); ++i) std::memset(t.set->frame(i), 0, t.set->frame_size);
    return OK;
}

VXStatus buffer_free(VXHandle handle, QaBufferArray *rec) {
    Lock lock(sim().m);
    Target t = target(handle, rec);
    if (t.code) return t.code;
    sim().sets.erase(t.set->id);
    discard(lock, {t.set});
    rec->SetId = 0;
    rec->FrameBuffers = nullptr;
    rec->NumBuffers = 0;
    rec->FrameSize = 0;
    return OK;
}

}  // namespace impl
}  // namespace vxsim
