// Concurrency stress for the simulated SDK, built under ThreadSanitizer in CI.
//
// It calls the SDK from plain threads the way the module's threads do: a wait
// released from the interpreter lock while another thread tears the acquisition down,
// a serial read while the port closes, a display loop while frames arrive, the window
// goes away and the process exits. Each case also checks what a caller relies on:
// once a teardown returns, the camera writes no more, so the caller may free its
// frames or set up again at once.
//
// Usage: vxsim_stress [case ...]   (no case: all of them)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CLAllSerial.h"
#include "Pixtor.h"
#include "Qad.h"
#include "sim_codes.h"
#include "sim_core.h"
#include "sim_display.h"

extern char **environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr uint32_t CMD_START = 0, CMD_STOP = 1, CMD_ABORT = 4;
constexpr uint32_t ERROR_STOP = 0;
constexpr uint32_t CAMERA_BOARD = 1;  // 640 x 480, 8 bits
constexpr uint32_t SERIAL_INDEX = 1;
constexpr auto WAIT_LIMIT = 10s;      // far beyond any answer; reaching it is a failure

std::atomic<int> failures{0};

void expect(bool ok, const char *what, long long value = 0) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "    FAIL: %s (%lld)\n", what, value);
}

// Runs the parts on threads of their own, released together so that they race.
void race(const std::vector<std::function<void()>> &parts) {
    std::atomic<size_t> ready{0};
    std::vector<std::thread> threads;
    for (const auto &part : parts)
        threads.emplace_back([&, part] {
            ++ready;
            while (ready.load() < parts.size()) std::this_thread::yield();
            part();
        });
    for (auto &t : threads) t.join();
}

// Lets the camera get into its frame writes before a teardown arrives.
void jitter() {
    thread_local std::minstd_rand rng(std::random_device{}());
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 2000));
}

// ---------------------------------------------------------------- acquisition

enum class Mode { Circular, Sequence };

// A board acquiring into frames the caller owns: freeing them is only safe once the
// camera thread has ended, which is what the teardowns promise.
struct Acquisition {
    Mode mode;
    VXHandle board = 0;
    QaBufferArray rec{};
    std::vector<std::unique_ptr<uint8_t[]>> memory;
    std::vector<void *> frames;  // read by the library until the set is freed, like the frames
    std::atomic<bool> memory_released{false};

    Acquisition(Mode m, uint32_t buffers) : mode(m) {
        expect(QaBrdOpen(QA_ANY_BOARD_TYPE, CAMERA_BOARD, &board) == 0, "open");
        uint32_t frame_size = 0;
        QaBrdInquire(board, QA_INQ_FRAMESIZE, &frame_size);
        for (uint32_t i = 0; i < buffers; ++i) {
            memory.emplace_back(new uint8_t[frame_size]);
            frames.push_back(memory.back().get());
        }
        expect(QaBufferAssign(board, &rec, frames.data(), buffers) == 0, "assign");
        expect(setup() == 0, "setup");
        expect(control(CMD_START) == 0, "start");
    }
    ~Acquisition() {
        QaBufferFree(board, &rec);
        QaBrdClose(board);
    }

    VXStatus setup() {
        return mode == Mode::Circular ? QaCircAqSetup(board, &rec, ERROR_STOP, 0) : QaSeqAqSetup(board, &rec, 0);
    }
    VXStatus control(uint32_t command) {
        return mode == Mode::Circular ? QaCirControl(board, &rec, command, 0) : QaSeqControl(board, &rec, command, 0);
    }
    VXStatus cleanup() { return mode == Mode::Circular ? QaCircCleanUp(board, &rec) : QaSeqCleanUp(board, &rec); }
    void release_memory() {
        if (!memory_released.exchange(true)) memory.clear();
    }

    // Takes frames until the acquisition ends; every way it ends has its own answer.
    void wait_until_ended() {
        const auto deadline = Clock::now() + WAIT_LIMIT;
        for (;;) {
            VXStatus code;
            if (mode == Mode::Circular) {
                QaCirWaitRecord record{};
                code = QaCirWaitDoneFrame(board, &rec, 5000, &record);
                if (code == 0) QaCirStatusSet(board, &rec, record, QA_BUFFER_AVAILABLE);
            } else {
                code = QaSeqWaitDoneFrame(board, &rec, 5000);
            }
            if (code == 0 && Clock::now() < deadline) continue;
            const bool timed_out = code == vxsim::CIR_TIMEOUT || code == vxsim::SEQ_FRAME_TIMEOUT || code == 0;
            expect(!timed_out, "a wait outlived the acquisition", code);
            return;
        }
    }
};

// One way to end an acquisition, and what its caller may do right after it returned.
struct Teardown {
    const char *name;
    std::function<void(Acquisition &)> run;
};

bool camera_stopped(Acquisition &a) {
    int32_t start = 0, stop = 0, abort = 0, pause = 0, cleanup = 0;
    const VXStatus code = QaControlStatusGet(a.board, &a.rec, &start, &stop, &abort, &pause, &cleanup);
    return code != 0 || start == 0;
}

const std::vector<Teardown> &teardowns() {
    static const std::vector<Teardown> all = {
        {"abort",
         [](Acquisition &a) {
             if (a.control(CMD_ABORT) == 0) expect(camera_stopped(a), "abort returned while acquiring");
         }},
        {"stop",
         [](Acquisition &a) {
             if (a.control(CMD_STOP) == 0) expect(camera_stopped(a), "stop returned while acquiring");
         }},
        {"cleanup",
         [](Acquisition &a) {
             if (a.cleanup() != 0) return;
             const VXStatus again = a.setup();
             expect(again == 0, "setup right after a cleanup", again);
         }},
        {"free",
         [](Acquisition &a) {
             if (QaBufferFree(a.board, &a.rec) == 0) a.release_memory();
         }},
        {"close",
         [](Acquisition &a) {
             if (QaBrdClose(a.board) == 0) a.release_memory();
         }},
    };
    return all;
}

// A frame wait runs while an abort and another teardown arrive from two more threads.
void acquisition_case(Mode mode, int rounds) {
    const uint32_t buffers = mode == Mode::Circular ? 4 : 64;
    const Teardown &abort = teardowns().front();
    for (const Teardown &other : teardowns()) {
        std::printf("  %s against abort\n", other.name);
        for (int round = 0; round < rounds; ++round) {
            Acquisition a(mode, buffers);
            std::thread waiter([&] { a.wait_until_ended(); });
            jitter();
            race({[&] { abort.run(a); }, [&] { other.run(a); }});
            // Whatever is left of the set ends here; the waiter must then be out.
            a.cleanup();
            waiter.join();
        }
    }
}

void circular_waits() { acquisition_case(Mode::Circular, 80); }
void sequence_waits() { acquisition_case(Mode::Sequence, 40); }

// ---------------------------------------------------------------- serial

void serial_read_against_close() {
    for (int round = 0; round < 60; ++round) {
        hSerRef ref = nullptr;
        const int32_t opened = clSerialInit(SERIAL_INDEX, &ref);
        expect(opened == CL_ERR_NO_ERR, "serial open", opened);
        if (opened != CL_ERR_NO_ERR) return;
        int32_t read = 0;
        Clock::duration took{};
        race({[&] {
                  // More than the camera says in all rounds together (a closed port keeps
                  // what arrived): the read waits until the close ends it.
                  char buffer[4096];
                  uint32_t count = sizeof buffer;
                  const auto began = Clock::now();
                  read = clSerialRead(ref, buffer, &count, 5000);
                  took = Clock::now() - began;
              },
              [&] {
                  for (int k = 0; k < 3; ++k) {
                      char line[] = "id?\r";
                      uint32_t count = 4;
                      const int32_t wrote = clSerialWrite(ref, line, &count, 100);
                      expect(wrote == CL_ERR_NO_ERR || wrote == CL_ERR_INVALID_REFERENCE, "serial write", wrote);
                  }
              },
              [&] {
                  jitter();
                  clSerialClose(ref);
              }});
        expect(read == VXCL_WARN_SIG_CANCEL || read == CL_ERR_INVALID_REFERENCE, "read against close", read);
        expect(took < 3s, "a read outlived its port");
    }
}

// ---------------------------------------------------------------- display

constexpr uint32_t FRAME_W = 320, FRAME_H = 240;

struct Frame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(FRAME_W * FRAME_H);
    DisplayFrame desc{};
    explicit Frame(uint8_t shade) {
        std::fill(pixels.begin(), pixels.end(), shade);
        desc.data = pixels.data();
        desc.width = FRAME_W;
        desc.height = FRAME_H;
        desc.format = 8;
    }
};

uint64_t rendered(PXHandle window) {
    for (const vxsim::WindowRecord &r : vxsim::window_records())
        if (r.window == window) return r.rendered;
    return 0;
}

bool wait_rendered(PXHandle window, uint64_t frames) {
    const auto deadline = Clock::now() + WAIT_LIMIT;
    while (rendered(window) < frames)
        if (Clock::now() > deadline) return false;
        else std::this_thread::sleep_for(1ms);
    return true;
}

// An application with one shown window; its loop runs on a thread of its own.
struct Display {
    PXHandle app = 0, window = 0;
    std::thread loop;
    std::atomic<bool> loop_returned{false};

    Display() {
        expect(PXAppCreate(0, nullptr, &app) == 0, "app create");
        expect(PXWindowCreate(app, &window, nullptr) == 0, "window create");
        expect(PXSendSignal(window, PX_SIGNAL_SHOW) == 0, "show");
        loop = std::thread([this] {
            const int code = PXAppExec(app, 0);
            expect(code == 0, "event loop", code);
            loop_returned = true;
        });
    }
};

void display_against_destroy() {
    for (int round = 0; round < 6; ++round) {
        Display d;
        const Frame dark(40), light(200);
        expect(PXWindowSetNextFrame(d.window, &dark.desc) == 0, "first frame");
        expect(wait_rendered(d.window, 1), "first frame drawn");
        std::atomic<bool> gone{false};
        race({[&] {
                  // Frames keep coming until the window is gone.
                  for (uint64_t n = 0; !gone; ++n) {
                      const int code = PXWindowSetNextFrame(d.window, n % 2 ? &dark.desc : &light.desc);
                      expect(code == 0 || code == vxsim::PX_BAD_HANDLE, "hand-over", code);
                      if (code) break;
                  }
              },
              [&] {
                  wait_rendered(d.window, 3);
                  expect(PXWindowDestroy(d.window) == 0, "window destroy");
                  gone = true;
              }});
        expect(PXAppExit(d.app, 0) == 0, "app exit");
        d.loop.join();  // the loop's thread ends after its window went away
        expect(PXAppDestroy(d.app) == 0, "app destroy");
    }
}

Display *exiting_display = nullptr;

// Registered before the library's own exit handler, so it runs after it: by then
// the loop must have left the library.
void check_loop_stopped_at_exit() {
    const auto deadline = Clock::now() + WAIT_LIMIT;
    while (!exiting_display->loop_returned)
        if (Clock::now() > deadline) _exit(3);
        else std::this_thread::sleep_for(1ms);
}

// In a child process: exits while a display loop still draws the frames that keep
// arriving. Nothing here is destroyed at exit: the threads go on meanwhile.
int display_exit_child() {
    std::atexit(check_loop_stopped_at_exit);
    exiting_display = new Display;
    const auto *frames = new Frame[2]{Frame(60), Frame(180)};
    std::thread([d = exiting_display, frames] {
        for (uint64_t n = 0; PXWindowSetNextFrame(d->window, &frames[n % 2].desc) == 0; ++n)
            std::this_thread::sleep_for(1ms);
    }).detach();
    if (!wait_rendered(exiting_display->window, 3)) return 2;
    exiting_display->loop.detach();
    return failures ? 1 : 0;
}

void display_at_exit() {
    for (int round = 0; round < 4; ++round) {
        char self[] = "/proc/self/exe";
        char mode[] = "display-exit-child";
        char *argv[] = {self, mode, nullptr};
        pid_t child = 0;
        expect(posix_spawn(&child, self, nullptr, nullptr, argv, environ) == 0, "spawn");
        int status = 0;
        waitpid(child, &status, 0);
        expect(WIFEXITED(status) && WEXITSTATUS(status) == 0, "exit with a running display loop", status);
    }
}

// ---------------------------------------------------------------- cases

struct Case {
    const char *name;
    void (*run)();
};

const Case CASES[] = {
    {"circular-waits", circular_waits},
    {"sequence-waits", sequence_waits},
    {"serial-read-close", serial_read_against_close},
    {"display-destroy", display_against_destroy},
    {"display-exit", display_at_exit},
};

void prepare_simulator() {
    // A camera at full speed, so that teardowns meet it inside a frame write.
    const std::string refused = vxsim::set_board(CAMERA_BOARD, {{"fps", "0"}});
    if (!refused.empty()) {
        std::fprintf(stderr, "stress: the simulator refused fps 0: %s\n", refused.c_str());
        std::exit(2);
    }
    vxsim::set_logging(true);  // the call log reads the callers' records too
}

}  // namespace

int main(int argc, char **argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    prepare_simulator();
    if (argc == 2 && std::strcmp(argv[1], "display-exit-child") == 0) return display_exit_child();

    int passed = 0, failed = 0;
    for (const Case &c : CASES) {
        bool wanted = argc == 1;
        for (int k = 1; k < argc; ++k) wanted |= std::strcmp(argv[k], c.name) == 0;
        if (!wanted) continue;
        std::printf("%s\n", c.name);
        std::fflush(stdout);
        const int before = failures;
        const auto began = Clock::now();
        c.run();
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        const bool ok = failures == before;
        std::printf("%s %s (%.1f s)\n", ok ? "ok" : "FAILED", c.name, seconds);
        std::fflush(stdout);
        (ok ? passed : failed)++;
    }
    std::printf("stress: %d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
