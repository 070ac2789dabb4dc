// The simulator's state, shared by the core's sources. Everything here is guarded by
// Sim::m; waits release it through the buffer sets' condition variables.
#ifndef VXSIM_STATE_H
#define VXSIM_STATE_H

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "sim_codes.h"
#include "sim_core.h"

namespace vxsim {

struct BufferSet;

struct Timing {
    double exposure = 1.0;  // ms
    double period = 10.0;   // ms
    uint32_t mode = 0;
    int32_t assert_high = 1;
    uint32_t output = 1;
};

struct Board {
    BoardConfig configured;  // the camera configuration an open loads: the config file's, the defaults' or vxsim's
    BoardConfig cfg;         // the settings in force
    uint32_t opens = 0;
    uint32_t trigger_mode = 1;
    uint32_t trigger_polarity = 30;
    Timing timing;
    std::vector<uint32_t> regs;
    std::map<uint32_t, uint8_t> cxp;     // the camera's register space, byte by byte, big endian
    uint16_t stream_tag = 0;             // CoaXPress stream packets count on, across acquisitions
    std::shared_ptr<BufferSet> active;   // the set acquiring now, if any
    std::shared_ptr<BufferSet> last;     // the last set started, for status asked without a set
};

enum class Run { Idle, Running, Paused, Stopped, Aborted, Finished };
enum class Buf : uint8_t { Available, Filling, Queued, Held };

struct FrameInfo {
    uint32_t count = 0;
    VXTimeStruct time{};
    VXTime hires{};
    uint32_t lines = 0, tag = 0, xoff = 0, yoff = 0;
};

// The test image: pixel (x, y) of frame n is (x + y + n) masked to the channel depth,
// written a row at a time from a precomputed ramp.
struct Pattern {
    uint32_t width = 0, height = 0, xoff = 0, yoff = 0;
    uint32_t pixel_bytes = 1;
    uint32_t mask = 0xFF;
    std::vector<uint8_t> ramp;  // pixel k of the ramp is k & mask, for k < mask + 1 + width

    void build(const BoardConfig &board, const impl::Roi &roi);
    size_t bytes() const { return size_t(width) * height * pixel_bytes; }
    void draw(uint8_t *frame, uint32_t n) const;
};

// Buffer numbers waiting for the user, oldest first. It never holds more than the
// set's buffers, so it lives in one allocation made with the set.
struct FrameQueue {
    std::vector<uint32_t> ring;
    size_t head = 0, count = 0;

    void reserve(size_t buffers) { ring.assign(buffers, 0), head = count = 0; }
    void clear() { head = count = 0; }
    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    uint32_t front() const { return ring[head]; }
    void pop_front() { head = (head + 1) % ring.size(), --count; }
    void push_back(uint32_t buffer) { ring[(head + count++) % ring.size()] = buffer; }
    // Takes a buffer out, keeping the others in order; cheap for the oldest.
    void remove(uint32_t buffer) {
        if (!empty() && front() == buffer) return pop_front();
        size_t k = 0;
        while (k < count && ring[(head + k) % ring.size()] != buffer) ++k;
        for (; k + 1 < count; ++k) ring[(head + k) % ring.size()] = ring[(head + k + 1) % ring.size()];
        if (k < count) --count;
    }
};

struct BufferSet {
    uint64_t id = 0;
    VXHandle owner = 0;
    uint32_t board = 0;
    std::vector<void *> frames;
    // The frame pointer array the library reads frame addresses from: its own
    // `frames` for allocated sets, the caller's array for assigned ones, which the
    // caller must keep until the set is freed.
    void **listed = nullptr;
    void *frame(size_t i) const { return listed[i]; }
    uint32_t frame_size = 0;
    void *region = nullptr;  // library-owned memory; null for assigned buffers
    size_t region_size = 0;
    bool alive = true;
    uint64_t epoch = 0;  // bumped by clean-up and free, so that waiters notice

    // acquisition
    impl::Mode mode = impl::Mode::None;
    uint32_t error_mode = 0;
    impl::Roi roi;  // the region captured (the whole frame without a ROI)
    Pattern pattern;
    double fps = 0;
    bool cxp = false;
    Run run = Run::Idle;
    bool cleaned = false;
    bool stop_req = false, pause_req = false, resume_req = false, abort_req = false;
    bool stalled = false;  // free-running at full speed, waiting for a buffer to come back
    uint32_t triggers = 0;
    bool gate = false;     // start/stop trigger mode: capturing between two triggers
    uint32_t captured = 0, missed = 0, frame_count = 0;
    std::vector<Buf> status;
    FrameQueue queue;
    uint32_t next_buffer = 0;
    std::vector<FrameInfo> info;
    uint32_t seq_done = 0, seq_reported = 0;
    std::condition_variable producer_cv;  // wakes the producer: commands, triggers, returned buffers
    std::condition_variable waiter_cv;    // wakes waiters: frames, state changes
    std::thread producer;
    bool joining = false;                 // a teardown is joining the producer, lock dropped
    std::condition_variable ended_cv;     // wakes other teardowns once it has ended
};

struct Sim {
    std::mutex m;
    std::vector<Board> boards;
    std::unordered_map<VXHandle, uint32_t> handles;  // handle -> board number
    std::unordered_map<uint64_t, std::shared_ptr<BufferSet>> sets;
    uint64_t handle_serial = 0;
    uint64_t set_serial = 0;
    DialogScript dialog;
};

using Lock = std::unique_lock<std::mutex>;

// Counts its call in blocked_waits() while it lives. Made under the lock just before the
// call's first sleep, which releases it, so whoever sees the count and takes that lock meets
// the caller asleep in it. Ended under that lock once the call has written what it answers,
// so whoever sees the count fall finds the caller's record, buffer or count written.
struct BlockedWait {
    BlockedWait();
    ~BlockedWait();
    BlockedWait(const BlockedWait &) = delete;
    BlockedWait &operator=(const BlockedWait &) = delete;
};

Sim &sim();
Board *board_of(VXHandle handle);  // null for an unknown handle
std::shared_ptr<BufferSet> set_of(const QaBufferArray *rec, uint32_t board);  // null if none live
// The set a buffer record names, for the call log: read under the lock, as set_of reads it.
uint64_t logged_set_id(const QaBufferArray *rec);

// The board and buffer set a call names. code: SIM_BAD_HANDLE (nothing found) or
// SIM_BAD_SET (board found, set not).
struct Target {
    Board *board = nullptr;
    uint32_t index = 0;
    std::shared_ptr<BufferSet> set;
    VXStatus code = OK;
};
Target target(VXHandle handle, const QaBufferArray *rec);
// Stops the set's producer at once and returns once it has ended, also when another
// caller is joining it; drops the lock meanwhile.
void retire(Lock &lock, BufferSet &set);
// Forgets the sets (already taken out of Sim::sets): stops them and returns their memory.
void discard(Lock &lock, const std::vector<std::shared_ptr<BufferSet>> &sets);
// Loads boards from VXSIM_CONFIG, or the default set.
std::vector<BoardConfig> load_boards();
// Applies a camera file to `board`; false if it cannot be read (from its name, or
// relative to VXSIM_CAMERA_PATH).
bool load_camera_file(const char *name, BoardConfig &board);
Board make_board(const BoardConfig &cfg);
void refresh_camera_registers(Board &board);

}  // namespace vxsim

#endif
