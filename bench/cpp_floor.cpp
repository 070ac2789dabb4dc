// The floor for frame delivery: a C++ loop over the SDK itself, doing what the
// Python loop does (wait, read one pixel, give the buffer back).
//
//   cpp_floor <board> <buffers> <seconds>
// prints "<frames> <seconds>".
#include <Qad.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    uint32_t board = argc > 1 ? std::atoi(argv[1]) : 0;
    uint32_t buffers = argc > 2 ? std::atoi(argv[2]) : 4;
    double seconds = argc > 3 ? std::atof(argv[3]) : 2.0;

    VXHandle h = 0;
    QaBufferArray rec{};
    if (QaBrdOpen(QA_ANY_BOARD_TYPE, board, &h) != 0 || QaBufferAllocCam(h, &rec, buffers) != 0 ||
        QaCircAqSetup(h, &rec, 0, 0) != 0 || QaCirControl(h, &rec, 0, 0x100) != 0) {
        std::fprintf(stderr, "setup failed\n");
        return 1;
    }
    QaCirWaitRecord record{};
    volatile uint32_t sink = 0;
    uint64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    auto until = start + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (QaCirWaitDoneFrame(h, &rec, 1000, &record) != 0) {
            std::fprintf(stderr, "wait failed\n");
            return 1;
        }
        sink = sink + static_cast<const uint8_t *>(rec.FrameBuffers[record.BufferNumber])[1];
        QaCirStatusSet(h, &rec, record, QA_BUFFER_AVAILABLE);
        ++frames;
    }
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    QaCirControl(h, &rec, 4, 0x100);
    QaCircCleanUp(h, &rec);
    QaBufferFree(h, &rec);
    QaBrdClose(h);
    std::printf("%llu %f\n", static_cast<unsigned long long>(frames), elapsed);
    return 0;
}
