// The floor for frame delivery: a C++ loop over the SDK itself, doing what the
// Python loop does (wait, read one pixel, give the buffer back). With "camera" it
// measures the camera instead: nobody takes frames, the camera overwrites its
// buffers (ErIgnore) as fast as it draws them, and its capture count says how fast
// that is.
//
//   cpp_floor <board> <buffers> <seconds> [camera]
// prints "<frames> <seconds>".
#include <Qad.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr uint32_t kErStop = 0, kErIgnore = 3;
constexpr uint32_t kStart = 0, kAbort = 4, kWait = 0x100;
// Frames taken between two looks at the clock, as in the Python loop.
constexpr uint32_t kBatch = 256;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

uint64_t TakeFrames(VXHandle h, QaBufferArray &rec, double seconds) {
    QaCirWaitRecord record{};
    volatile uint32_t sink = 0;
    uint64_t frames = 0;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        for (uint32_t k = 0; k < kBatch; ++k) {
            if (QaCirWaitDoneFrame(h, &rec, 1000, &record) != 0) {
                std::fprintf(stderr, "wait failed\n");
                std::exit(1);
            }
            sink = sink + static_cast<const uint8_t *>(rec.FrameBuffers[record.BufferNumber])[1];
            QaCirStatusSet(h, &rec, record, QA_BUFFER_AVAILABLE);
        }
        frames += kBatch;
    }
    return frames;
}

uint64_t CameraFrames(VXHandle h, QaBufferArray &rec, double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    uint32_t captured = 0, missed = 0;
    QaCaptureStatusGet(h, &rec, &captured, &missed);
    return captured;
}

}  // namespace

int main(int argc, char **argv) {
    uint32_t board = argc > 1 ? std::atoi(argv[1]) : 0;
    uint32_t buffers = argc > 2 ? std::atoi(argv[2]) : 4;
    double seconds = argc > 3 ? std::atof(argv[3]) : 2.0;
    bool camera = argc > 4 && std::strcmp(argv[4], "camera") == 0;

    VXHandle h = 0;
    QaBufferArray rec{};
    if (QaBrdOpen(QA_ANY_BOARD_TYPE, board, &h) != 0 || QaBufferAllocCam(h, &rec, buffers) != 0 ||
        QaCircAqSetup(h, &rec, camera ? kErIgnore : kErStop, 0) != 0) {
        std::fprintf(stderr, "setup failed\n");
        return 1;
    }
    if (QaCirControl(h, &rec, kStart, kWait) != 0) {
        std::fprintf(stderr, "start failed\n");
        return 1;
    }
    const auto start = Clock::now();
    const uint64_t frames = camera ? CameraFrames(h, rec, seconds) : TakeFrames(h, rec, seconds);
    const double elapsed = Since(start);
    QaCirControl(h, &rec, kAbort, kWait);
    QaCircCleanUp(h, &rec);
    QaBufferFree(h, &rec);
    QaBrdClose(h);
    std::printf("%llu %f\n", static_cast<unsigned long long>(frames), elapsed);
    return 0;
}
