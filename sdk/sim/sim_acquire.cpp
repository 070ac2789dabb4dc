// The acquisition engine: one producer thread per running buffer set plays the camera,
// drawing the test image into buffers at the board's frame rate; waits block on the
// set's condition variable. Per-frame work is O(1) in the number of buffers and
// allocates nothing.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

#include "sim_state.h"

namespace vxsim {
namespace {

using Clock = std::chrono::steady_clock;
using impl::Mode;

// Command numbers as control() receives them; anything above CMD_ABORT is answered with the mode's
// bad_command code.
constexpr uint32_t CMD_START = 0, CMD_STOP = 1, CMD_PAUSE = 2, CMD_RESUME = 3, CMD_ABORT = 4;
constexpr uint32_t OPT_ASYNC = 0x200;  // without it a command returns once it has taken effect
// Only these two error modes pass setup() for a circular set; the producer tests only for
// ERROR_STOP, so with ERROR_IGNORE it takes the next buffer even when a frame there is still
// queued, dropping that frame from the queue.
constexpr uint32_t ERROR_STOP = 0, ERROR_IGNORE = 3;
// Trigger modes that need no per-frame trigger: free run and continuous produce at the frame rate,
// and start/stop produces while the gate toggled by trigger_force is open.
constexpr uint32_t TRIG_FREE_RUN = 1, TRIG_CONTINUOUS = 5, TRIG_START_STOP = 21;

// A paused set still owns its producer thread, so it counts as running: start refuses it and stop
// accepts it.
bool running(const BufferSet &s) { return s.run == Run::Running || s.run == Run::Paused; }

// Any mode outside the three gated ones takes one trigger per frame; trigger_mode_set also accepts
// 2 and 3, and both land here.
bool per_trigger(uint32_t trigger_mode) {
    return trigger_mode != TRIG_FREE_RUN && trigger_mode != TRIG_CONTINUOUS &&
           trigger_mode != TRIG_START_STOP;
}

// The answers that differ between circular and sequence control.
struct ControlCodes {
    VXStatus bad_command, running, not_running, not_paused, not_set_up;
};
// Sequence control answers every state error with the same SEQ_INVALID.
const ControlCodes CIRCULAR{CIR_BAD_COMMAND, CIR_RUNNING, CIR_NOT_RUNNING, CIR_NOT_PAUSED, CIR_NOT_SET_UP};
const ControlCodes SEQUENCE{SEQ_BAD_COMMAND, SEQ_INVALID, SEQ_INVALID, SEQ_INVALID, SEQ_INVALID};

// Fills two timestamps: the wall clock broken into local calendar fields, and the steady clock
// split into h/m/s/us. Day of year and month become 1-based and the year is the full year.
void stamp(FrameInfo &f) {
    using namespace std::chrono;
    const auto wall = system_clock::now();
    const time_t t = system_clock::to_time_t(wall);
    struct tm tm {};
    localtime_r(&t, &tm);
    f.time.msec = static_cast<uint32_t>(duration_cast<milliseconds>(wall.time_since_epoch()).count() % 1000);
    f.time.sec = tm.tm_sec;
    f.time.min = tm.tm_min;
    f.time.hour = tm.tm_hour;
    f.time.day = tm.tm_mday;
    f.time.yday = tm.tm_yday + 1;
    f.time.mon = tm.tm_mon + 1;
    f.time.year = tm.tm_year + 1900;
    // The high-resolution part counts from the steady clock's epoch and its hour is not wrapped;
    // e.g. ns = 3,723,500,000,000 gives s = 3723, usec 500000, sec 3, min 2, hour 1.
    const uint64_t ns = duration_cast<nanoseconds>(Clock::now().time_since_epoch()).count();
    const uint64_t s = ns / 1000000000u;
    f.hires.usec = static_cast<uint32_t>(ns / 1000 % 1000000);
    f.hires.sec = static_cast<uint32_t>(s % 60);
    f.hires.min = static_cast<uint32_t>(s / 60 % 60);
    f.hires.hour = static_cast<uint32_t>(s / 3600);
    f.hires.highResCount = ns;
    f.hires.TicksPerSecond = 1000000000u;
    f.hires.totalSec = static_cast<double>(ns) / 1e9;
}

// Runs on the thread that start() launches; keep holds the set alive for the whole run. The sim
// mutex is held except while drawing a frame and while notifying waiters.
void produce(std::shared_ptr<BufferSet> keep) {
    BufferSet &s = *keep;
    Sim &sm = sim();
    Lock lock(sm.m);
    // fps 30 gives a period of about 33.3 ms; fps 0 or below gives zero, so frames come as fast as
    // the loop turns.
    const auto period = s.fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / s.fps))
                                  : Clock::duration::zero();
    const uint32_t buffers = static_cast<uint32_t>(s.frames.size());
    auto next = Clock::now() + period;  // the first frame is read out one period after the start
    for (;;) {
        // Stop and abort are checked before anything else on each pass, so a pending request ends
        // the run before another frame is drawn.
        if (s.abort_req || s.stop_req) break;
        if (s.resume_req) {  // the resuming caller waits for the camera to run again
            s.resume_req = false;
            // control() waits, on the same condition variable, for resume_req to go false.
            s.waiter_cv.notify_all();
        }
        // The pause takes effect here rather than in control(), so a synchronous pause returns
        // only once the producer has really stopped making frames.
        if (s.pause_req) {
            s.pause_req = false;
            s.run = Run::Paused;
            s.waiter_cv.notify_all();
        }
        // Sleeps until a resume, stop or abort notifies it; the schedule restarts from now, so a
        // resume brings no burst of catch-up frames.
        if (s.run == Run::Paused) {
            s.producer_cv.wait(lock);
            next = Clock::now() + period;
            continue;
        }
        // Read anew on every pass because trigger_mode_set may change the mode mid-run and
        // notifies producer_cv when it does.
        const uint32_t trigger_mode = sm.boards[s.board].trigger_mode;
        // Sleeps until trigger_force adds a trigger or opens the gate.
        if ((per_trigger(trigger_mode) && s.triggers == 0) || (trigger_mode == TRIG_START_STOP && !s.gate)) {
            s.producer_cv.wait(lock);
            continue;
        }
        const auto now = Clock::now();
        if (now < next) {
            // Any notify can wake this early; the continue repeats every request check before the
            // frame is made.
            s.producer_cv.wait_until(lock, next);
            continue;
        }
        // A late frame reschedules from now instead of bursting: with period 10 and next 100, a
        // frame made at 135 sets next to 135, so at most one extra frame follows at once and the
        // one after that is due at 145.
        next = std::max(next + period, now);
        // The trigger is used up before the buffer check, so a triggered frame that finds no free
        // buffer loses its trigger.
        if (per_trigger(trigger_mode)) --s.triggers;
        const uint32_t i = s.next_buffer;
        if (s.mode == Mode::Circular) {
            if (s.status[i] != Buf::Available && s.error_mode == ERROR_STOP) {
                // A frame with nowhere to go. Free-running at full speed the camera would
                // only spin, so it waits for a buffer to come back, counting the stall once;
                // a triggered frame is lost with its trigger, so each one counts.
                const bool stall = period.count() == 0 && !per_trigger(trigger_mode);
                // A stalled free-run frame counts as missed only on the first pass of the stall.
                if (!stall || !s.stalled) ++s.missed;
                s.stalled = stall;
                // Woken by circ_release, which notifies only while stalled is set.
                if (s.stalled) s.producer_cv.wait(lock);
                // The continue repeats the stop and abort checks, so a stalled producer can still
                // be ended.
                continue;
            }
            // Under ERROR_IGNORE, a frame still queued in this buffer is dropped so the queue
            // never names a buffer that is being refilled.
            if (s.status[i] == Buf::Queued) s.queue.remove(i);
        }
        s.stalled = false;
        s.status[i] = Buf::Filling;
        // The new count is committed only after the draw succeeds, so an abort mid-draw leaves
        // frame_count unchanged.
        const uint32_t n = s.frame_count + 1;
        FrameInfo f;
        // Unlocked so waits and control calls proceed during the draw; retire joins this thread
        // before any teardown returns, so the frame memory stays in place meanwhile.
        lock.unlock();
        s.pattern.draw(static_cast<uint8_t *>(s.frame(i)), n);
        stamp(f);
        lock.lock();
        // An abort that arrived during the draw discards the frame: the buffer is freed and
        // nothing is counted.
        if (s.abort_req) {
            s.status[i] = Buf::Available;
            break;
        }
        // Looked up again after relocking rather than held across the unlocked draw.
        Board &board = sm.boards[s.board];
        f.count = n;
        f.lines = s.roi.height;
        f.xoff = s.roi.x;
        f.yoff = s.roi.y;
        // The CoaXPress stream tag is a per-board counter that advances only on cxp boards; other
        // boards report 0.
        f.tag = s.cxp ? board.stream_tag++ : 0;
        s.info[i] = f;
        s.frame_count = n;
        ++s.captured;
        // Circular mode queues the buffer for circ_wait and wraps; with 4 buffers the order is 0,
        // 1, 2, 3, 0, and so on.
        if (s.mode == Mode::Circular) {
            s.status[i] = Buf::Queued;
            s.queue.push_back(i);
            s.next_buffer = (i + 1) % buffers;
        } else {
            s.status[i] = Buf::Available;
            ++s.seq_done;
            s.next_buffer = i + 1;
            if (s.next_buffer == buffers) s.run = Run::Finished;
        }
        // Leaves before the notify; the notify after the loop wakes waiters with the final state
        // set.
        if (s.run == Run::Finished) break;
        // Notified after unlocking, so that the waiter does not wake into a held lock.
        lock.unlock();
        s.waiter_cv.notify_all();
        lock.lock();
    }
    // A pending abort wins; a run that neither finished nor was aborted counts as stopped.
    if (s.abort_req) s.run = Run::Aborted;
    else if (s.run != Run::Finished) s.run = Run::Stopped;
    // Clears every request so that a synchronous control() call still waiting sees its request as
    // handled.
    s.abort_req = s.stop_req = s.pause_req = s.resume_req = s.stalled = false;
    Board &board = sm.boards[s.board];
    // Cleared only if the board still points at this set.
    if (board.active == keep) board.active.reset();
    s.waiter_cv.notify_all();
}

// Frees every buffer and restarts from buffer 0; frame info is left alone, so seq_buffer_info
// still answers after setup or cleanup.
void reset_buffers(BufferSet &s) {
    std::fill(s.status.begin(), s.status.end(), Buf::Available);
    s.queue.clear();
    s.next_buffer = 0;
    s.seq_done = s.seq_reported = 0;
}

// Called with the sim mutex held through lock; retire may unlock it while joining the last run's
// producer.
VXStatus start(Lock &lock, const std::shared_ptr<BufferSet> &keep, const ControlCodes &codes) {
    BufferSet &s = *keep;
    if (running(s)) return codes.running;
    Board *board = &sim().boards[s.board];
    // A board runs one set at a time.
    if (board->active && board->active != keep) return SIM_BOARD_BUSY;
    retire(lock, s);  // the previous run's producer has ended; join it
    if (!s.alive) return SIM_BAD_SET;
    // retire unlocked the mutex, so the set may have been removed or restarted meanwhile; both are
    // checked again.
    if (running(s)) return codes.running;
    // The board pointer is fetched again because the boards vector may have been replaced while
    // the mutex was released.
    board = &sim().boards[s.board];
    reset_buffers(s);
    // Clears the last run's frame info so seq_buffer_info reports nothing stale.
    std::fill(s.info.begin(), s.info.end(), FrameInfo{});
    s.captured = s.missed = s.frame_count = 0;
    s.triggers = 0;
    s.gate = false;
    s.stop_req = s.pause_req = s.resume_req = s.abort_req = s.stalled = false;
    // Frame rate and interface are fixed for the run; board changes made later affect only the
    // next start.
    s.fps = board->cfg.fps;
    s.cxp = board->cfg.interface == "cxp";
    s.run = Run::Running;
    board->active = keep;
    // last lets control_status and capture_status answer for a board when no set is named.
    board->last = keep;
    // The thread gets its own shared_ptr, so the set outlives a cleanup or close that drops the
    // others.
    s.producer = std::thread(produce, keep);
    return OK;
}

// Waits on cv until verdict() gives an answer or the timeout (ms) passes.
template <class Verdict>
VXStatus wait_for(Lock &lock, std::condition_variable &cv, uint32_t timeout, VXStatus timeout_code, Verdict verdict) {
    // The deadline is fixed once, so spurious wakeups never stretch the timeout; it is unused
    // under QA_WAIT_FOREVER.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout);
    std::optional<BlockedWait> asleep;  // ends on return, after verdict() wrote the caller's outputs
    for (;;) {
        if (std::optional<VXStatus> v = verdict()) return *v;
        // Only waits that actually sleep are counted; one answered at once never touches the
        // count.
        if (!asleep) asleep.emplace();
        if (timeout == QA_WAIT_FOREVER) {
            cv.wait(lock);
        } else if (cv.wait_until(lock, deadline) == std::cv_status::timeout) {
            // Checked once more at the deadline so a frame that arrived just then is still
            // delivered.
            std::optional<VXStatus> v = verdict();
            return v ? *v : timeout_code;
        }
    }
}

// Looks up the set for a call that works on one acquisition mode.
Target acquisition(VXHandle handle, const QaBufferArray *rec, Mode mode) {
    Target t = target(handle, rec);
    // A set in Mode::None (not set up, or cleaned up) passes, so control can answer not_set_up.
    if (t.code == OK && t.set->mode != Mode::None && t.set->mode != mode) t.code = SIM_WRONG_MODE;
    return t;
}

// What a wait answers when no frame is there for it and none will come.
struct WaitCodes {
    VXStatus timeout, cleanup, aborted, stopped;
};

// Blocks until ready(set) answers, the acquisition ends, or the timeout (ms) passes.
template <class Ready>
VXStatus wait_on(VXHandle handle, QaBufferArray *rec, Mode mode, uint32_t timeout, const WaitCodes &codes,
                 Ready ready) {
    Lock lock(sim().m);
    Target t = acquisition(handle, rec, mode);
    if (t.code) return t.code;
    BufferSet &s = *t.set;
    // Remembered because cleanup() advances the epoch; a waiter then answers cleanup even if the
    // set is set up again before it wakes.
    const uint64_t epoch = s.epoch;
    return wait_for(lock, s.waiter_cv, timeout, codes.timeout, [&]() -> std::optional<VXStatus> {
        // ready() is asked before the aborted and stopped checks, so frames already captured are
        // still delivered after the run ends.
        if (!s.alive || s.epoch != epoch || s.cleaned) return codes.cleanup;
        if (std::optional<VXStatus> answer = ready(s)) return answer;
        if (s.run == Run::Aborted) return codes.aborted;
        if (!running(s)) return codes.stopped;
        return std::nullopt;
    });
}

template <class T>
void put(T *out, T value) {
    if (out) *out = value;
}

// Atomic because blocked_waits() reads it without the sim mutex.
std::atomic<int> blocked_count{0};

}  // namespace

BlockedWait::BlockedWait() { ++blocked_count; }
BlockedWait::~BlockedWait() { --blocked_count; }
int blocked_waits() { return blocked_count; }

// Builds one row-sized ramp of count pixels whose values rise by one and wrap at mask, so each row
// of a frame is a single memcpy from some starting entry k.
void Pattern::build(const BoardConfig &board, const impl::Roi &roi) {
    width = roi.width;
    height = roi.height;
    xoff = roi.x;
    yoff = roi.y;
    pixel_bytes = board.bytes;
    uint32_t channel_bytes = 1, channel_bits = 8;
    // A 1-byte pixel has an 8-bit channel, a 2-byte pixel one channel of up to 16 bits, and a
    // 6-byte pixel three 16-bit channels sharing the bit depth; any other size keeps 1-byte, 8-bit
    // channels.
    if (board.bytes == 1) channel_bits = std::min(board.bits, 8u);
    if (board.bytes == 2) channel_bytes = 2, channel_bits = std::min(board.bits, 16u);
    if (board.bytes == 6) channel_bytes = 2, channel_bits = std::min(std::max(board.bits / 3, 1u), 16u);
    mask = (1u << channel_bits) - 1;
    // A row may start at any k up to mask and runs width pixels, so mask + 1 + width entries cover
    // every start; 8 bits and width 640 give 896.
    const size_t count = size_t(mask) + 1 + width;
    ramp.assign(count * pixel_bytes, 0);
    for (size_t k = 0; k < count; ++k) {
        const uint32_t v = static_cast<uint32_t>(k) & mask;
        // Each channel stores the value low byte first and every channel repeats it: 0x1234 in a
        // 6-byte pixel gives 34 12 34 12 34 12, and a 3-byte pixel with 8-bit channels gives the
        // same byte three times.
        for (uint32_t b = 0; b < pixel_bytes; ++b) ramp[k * pixel_bytes + b] = uint8_t(v >> (8 * (b % channel_bytes)));
    }
}

void Pattern::draw(uint8_t *frame, uint32_t n) const {
    const size_t row = size_t(width) * pixel_bytes;
    for (uint32_t y = 0; y < height; ++y) {
        // The start shifts by one per row and per frame, so the pattern moves diagonally from
        // frame to frame; with mask 255, no offsets, y 10 and n 3 the row starts at value 13.
        const uint32_t k = (xoff + yoff + y + n) & mask;
        std::memcpy(frame + y * row, ramp.data() + size_t(k) * pixel_bytes, row);
    }
    // The frame number is written low byte first over the first pixels, cut to the frame size for
    // very small frames.
    const uint8_t number[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    std::memcpy(frame, number, std::min<size_t>(4, bytes()));  // so a test can tell frames apart
}

void retire(Lock &lock, BufferSet &set) {
    // The first caller joins; any other teardown meanwhile waits for it, since its
    // caller may free the frames the moment it returns.
    for (;;) {
        if (set.joining) {
            set.ended_cv.wait(lock);
            continue;
        }
        // Nothing to join: no producer was started, or it has already been joined.
        if (!set.producer.joinable()) return;
        // A producer that has already finished or stopped exits on its own; a running one is asked
        // to abort.
        if (running(set)) set.abort_req = true;
        set.producer_cv.notify_all();
        std::thread producer = std::move(set.producer);
        // Set before unlocking so that concurrent callers wait on ended_cv instead of joining
        // twice.
        set.joining = true;
        // The producer needs the mutex to finish its last pass, so holding it across the join
        // would deadlock.
        lock.unlock();
        producer.join();
        lock.lock();
        set.joining = false;
        set.ended_cv.notify_all();
    }
}

namespace impl {

// Validates the region and error mode and prepares the set and its test pattern; it does not start
// acquisition.
VXStatus setup(VXHandle handle, QaBufferArray *rec, Mode mode, const Roi &roi, uint32_t error_mode) {
    Lock lock(sim().m);
    Target t = target(handle, rec);
    if (t.code) return t.code;
    BufferSet &s = *t.set;
    const BoardConfig &c = t.board->cfg;
    if (mode == Mode::Circular && error_mode != ERROR_STOP && error_mode != ERROR_IGNORE) return SIM_BAD_ERROR_MODE;
    if (running(s)) return SIM_SET_BUSY;
    // Sums are widened to 64 bits so that a huge x plus width cannot wrap past the sensor check.
    if (roi.set && (roi.width == 0 || roi.height == 0 || uint64_t(roi.x) + roi.width > c.width ||
                    uint64_t(roi.y) + roi.height > c.height))
        return SIM_BAD_ROI;
    // Without a region the whole sensor is used.
    const Roi region = roi.set ? roi : Roi{false, 0, 0, c.width, c.height};
    // The region must fit one buffer; 640 x 480 at 2 bytes needs 614400 bytes.
    if (uint64_t(region.width) * region.height * c.bytes > s.frame_size) return SIM_FRAME_TOO_BIG;
    s.mode = mode;
    s.error_mode = error_mode;
    s.roi = region;
    s.pattern.build(c, region);
    s.run = Run::Idle;
    // Cleared so that waits on the new setup do not answer cleanup.
    s.cleaned = false;
    reset_buffers(s);
    return OK;
}

VXStatus control(VXHandle handle, QaBufferArray *rec, Mode mode, uint32_t command, uint32_t options) {
    const ControlCodes &codes = mode == Mode::Circular ? CIRCULAR : SEQUENCE;
    Lock lock(sim().m);
    Target t = acquisition(handle, rec, mode);
    if (t.code) return t.code;
    BufferSet &s = *t.set;
    // The command is checked after the lookup, so handle and set errors take precedence.
    if (command > CMD_ABORT) return codes.bad_command;
    if (s.mode == Mode::None) return codes.not_set_up;
    switch (command) {
    case CMD_START: return start(lock, t.set, codes);
    case CMD_STOP:
        if (!running(s)) return codes.not_running;
        s.stop_req = true;
        break;
    case CMD_PAUSE:
        // Pausing an already paused set succeeds without doing anything.
        if (s.run == Run::Paused) return OK;
        if (!running(s)) return codes.not_running;
        s.pause_req = true;
        break;
    case CMD_RESUME:
        if (s.run == Run::Running && s.pause_req) s.pause_req = false;  // the pause had not yet taken effect
        else if (s.run == Run::Paused) s.run = Run::Running, s.resume_req = true;
        else return codes.not_paused;
        break;
    case CMD_ABORT:
        // Abort returns only after the producer has ended, whatever the options.
        retire(lock, s);
        return OK;
    }
    s.producer_cv.notify_all();
    if (!(options & OPT_ASYNC))  // the producer clears the request once it has acted on it
        s.waiter_cv.wait(lock, [&] { return !s.stop_req && !s.pause_req && !s.resume_req; });
    return OK;
}

// Ends any run, wakes every waiter with a cleanup answer and returns the set to Mode::None, so
// control then answers not_set_up.
VXStatus cleanup(VXHandle handle, QaBufferArray *rec, Mode mode) {
    Lock lock(sim().m);
    Target t = acquisition(handle, rec, mode);
    if (t.code) return t.code;
    BufferSet &s = *t.set;
    s.cleaned = true;  // before the producer stops, so that waiters answer "cleaned up"
    ++s.epoch;
    s.waiter_cv.notify_all();
    retire(lock, s);
    s.mode = Mode::None;
    reset_buffers(s);
    return OK;
}

VXStatus circ_wait(VXHandle handle, QaBufferArray *rec, uint32_t timeout, QaCirWaitRecord *record) {
    const WaitCodes codes{CIR_TIMEOUT, CIR_CLEANUP, CIR_ABORTED, CIR_STOPPED};
    // Hands out the oldest queued frame; its buffer stays Held, out of the producer's reach, until
    // circ_release.
    return wait_on(handle, rec, Mode::Circular, timeout, codes, [&](BufferSet &s) -> std::optional<VXStatus> {
        // Checked inside the verdict, after the handle and set lookups have succeeded.
        if (!record) return SIM_NULL_ARGUMENT;
        if (s.queue.empty()) return std::nullopt;
        const uint32_t i = s.queue.front();
        s.queue.pop_front();
        s.status[i] = Buf::Held;
        const FrameInfo &f = s.info[i];
        // Zeroed so fields this record does not set read as 0.
        std::memset(record, 0, sizeof *record);
        record->FrameCount = f.count;
        record->TimeStamp = f.time;
        record->HiResTimeStamp = f.hires;
        record->BufferNumber = i;
        record->NumLinesAcquired = f.lines;
        // The frames still queued after this one was taken.
        record->NumItemsOnQueue = static_cast<uint32_t>(s.queue.size());
        record->CXPSrcTag = f.tag;
        record->CXPXOffset = f.xoff;
        record->CXPYOffset = f.yoff;
        record->SetId = s.id;
        record->FrameAddress = s.frame(i);
        return OK;
    });
}

// Returns a Held buffer to the producer; only QA_BUFFER_AVAILABLE is accepted as the new status.
VXStatus circ_release(VXHandle handle, QaBufferArray *rec, const QaCirWaitRecord &record, uint32_t status) {
    Lock lock(sim().m);
    Target t = acquisition(handle, rec, Mode::Circular);
    if (t.code) return t.code;
    BufferSet &s = *t.set;
    if (status != QA_BUFFER_AVAILABLE) return SIM_BAD_STATUS;
    if (record.BufferNumber >= s.frames.size()) return SIM_BAD_BUFFER;
    if (s.status[record.BufferNumber] != Buf::Held) return OK;  // a queued frame stays for its wait
    s.status[record.BufferNumber] = Buf::Available;
    // The producer is woken only when it is stalled on a full ring, after unlocking so it does not
    // wake into a held lock.
    if (s.stalled) {
        lock.unlock();
        s.producer_cv.notify_all();
    }
    return OK;
}

VXStatus seq_wait_frame(VXHandle handle, QaBufferArray *rec, uint32_t timeout) {
    const WaitCodes codes{SEQ_FRAME_TIMEOUT, SEQ_FRAME_CLEANUP, SEQ_FRAME_ABORTED, SEQ_FRAME_STOPPED};
    return wait_on(handle, rec, Mode::Sequence, timeout, codes, [&](BufferSet &s) -> std::optional<VXStatus> {
        if (s.seq_reported == s.seq_done) return std::nullopt;  // frames are reported in order, each once
        // rec is known non-null here since the set lookup needs it; with seq_done 3 and
        // seq_reported 1 this reports buffer 1 and moves on to 2.
        rec->LastSeqBuffer = s.seq_reported++;
        return OK;
    });
}

// Finished is reached only when a sequence fills its last buffer; a stop or abort before that
// answers stopped or aborted.
VXStatus seq_wait_done(VXHandle handle, QaBufferArray *rec, uint32_t timeout) {
    const WaitCodes codes{SEQ_DONE_TIMEOUT, SEQ_DONE_CLEANUP, SEQ_DONE_ABORTED, SEQ_DONE_STOPPED};
    return wait_on(handle, rec, Mode::Sequence, timeout, codes, [](BufferSet &s) -> std::optional<VXStatus> {
        if (s.run == Run::Finished) return OK;
        return std::nullopt;
    });
}

// Uses target rather than acquisition, so it answers for a set in any mode.
VXStatus seq_buffer_info(VXHandle handle, QaBufferArray *rec, uint32_t index, QaSeqBufferInfo *info) {
    Lock lock(sim().m);
    Target t = target(handle, rec);
    if (t.code) return t.code;
    if (!info) return SIM_NULL_ARGUMENT;
    if (index >= t.set->info.size()) return SIM_BAD_BUFFER;
    const FrameInfo &f = t.set->info[index];
    std::memset(info, 0, sizeof *info);
    info->FrameCount = f.count;
    info->TimeStamp = f.time;
    info->HiResTimeStamp = f.hires;
    info->NumLinesAcquired = f.lines;
    info->CXPSrcTag = f.tag;
    info->CXPXOffset = f.xoff;
    info->CXPYOffset = f.yoff;
    return OK;
}

VXStatus seq_buffer_info_clear(VXHandle handle, QaBufferArray *rec) {
    Lock lock(sim().m);
    Target t = target(handle, rec);
    if (t.code) return t.code;
    std::fill(t.set->info.begin(), t.set->info.end(), FrameInfo{});
    return OK;
}

VXStatus control_status(VXHandle handle, QaBufferArray *rec, int32_t *start, int32_t *stop, int32_t *abort,
                        int32_t *pause, int32_t *cleanup) {
    Lock lock(sim().m);
    Target t = target(handle, rec);
    // Only a bad handle fails; a missing set leaves the board filled in and falls back to its last
    // run.
    if (!t.board) return t.code;
    const BufferSet *s = t.set ? t.set.get() : t.board->last.get();  // no set named: the board's last run
    put(start, int32_t(s && running(*s)));
    // stop is the complement of start, so a board that never ran reports stop 1 and start 0.
    put(stop, int32_t(!s || !running(*s)));
    put(abort, int32_t(s && s->run == Run::Aborted));
    put(pause, int32_t(s && s->run == Run::Paused));
    put(cleanup, int32_t(s && s->cleaned));
    return OK;
}

VXStatus capture_status(VXHandle handle, QaBufferArray *rec, uint32_t *captured, uint32_t *missed) {
    Lock lock(sim().m);
    Target t = target(handle, rec);
    if (!t.board) return t.code;
    const BufferSet *s = t.set ? t.set.get() : t.board->last.get();
    put(captured, s ? s->captured : 0u);
    put(missed, s ? s->missed : 0u);
    return OK;
}

VXStatus trigger_force(VXHandle handle, uint32_t which) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    if (!b) return SIM_BAD_HANDLE;
    // Free-run and continuous modes refuse software triggers; all other modes accept them.
    if (b->trigger_mode == TRIG_FREE_RUN || b->trigger_mode == TRIG_CONTINUOUS) return TRIGGER_NOT_ALLOWED;
    if (which != QA_TRIG_FORCE_SOFTWARE) return BAD_TRIGGER_SOURCE;
    BufferSet *s = b->active.get();
    if (s && s->run == Run::Running) {  // otherwise the trigger is lost, as on the wire
        // In start/stop mode each forced trigger toggles the gate; in the other modes it adds one
        // frame's trigger.
        if (b->trigger_mode == TRIG_START_STOP) s->gate = !s->gate;
        else ++s->triggers;
        s->producer_cv.notify_all();
    }
    return OK;
}

}  // namespace impl
}  // namespace vxsim
