#include "display/disp.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr uint32_t kFeatureA = 20004200;
constexpr uint32_t kFeatureB = 20004203;
constexpr uint32_t kSignalShow = 10001200;
constexpr uint32_t kProperties[] = {10002400, 10002004, 10002200};

// Zeta boards deliver 30-bit colour in a layout of their own, with its own format word.
constexpr uint32_t kColour30 = 30;
constexpr uint32_t kZetaColour30 = 94;
constexpr uint32_t kPackedZeta = 0x4000;
constexpr uint32_t kPacked = 0x8000;

using Hold = std::lock_guard<std::mutex>;

// The display thread has nobody to raise to: Python returned from Open long ago.
void Report(const char *failure) { std::fprintf(stderr, "VXModule.Display: %s\n", failure); }

}  // namespace

Disp::Disp() : shared(std::make_shared<Shared>()) { shared->frame.owner = this; }

Disp::Disp(const BufferedAcquisition &bufAq) : Disp() {
    if (!bufAq.IsBoardOpen()) {
        throw PlainException("Board not open.");
    }
    DisplayFrame &frame = shared->frame;
    frame.hBoard = bufAq.hBoard;
    frame.width = bufAq.GetBoardInfo(XSize);
    frame.height = bufAq.GetBoardInfo(YSize);
    frame.format = bufAq.GetBoardInfo(BitsPerPix);
    const uint32_t packed = bufAq.GetBoardInfo(PackedPixels);
    bitsPerPixel = frame.format;
    packedPixels = packed != 0;
    const bool zeta = bufAq.isZeta();
    if (zeta && frame.format == kColour30) {
        frame.format = kZetaColour30;
    }
    if (packedPixels) {
        frame.format |= zeta ? kPackedZeta : kPacked;
    }
}

Disp::~Disp() {
    if (!displayThread.joinable()) {
        return;
    }
    // Nobody can reach this window any more: close it. If the library refuses,
    // the thread keeps what it shares with us and ends on its own.
    try {
        RequestExit();
        displayThread.join();
    } catch (...) {
        if (displayThread.joinable()) {
            displayThread.detach();
        }
    }
}

void Disp::Open() {
    if (displayThread.joinable()) {
        {
            Hold hold(shared->stateMutex);
            if (!shared->ended) {
                return;  // its window is up, or on its way
            }
        }
        displayThread.join();  // the last window was closed by its user: start afresh
    }
    {
        Hold hold(shared->stateMutex);
        shared->closeRequested = false;
        shared->ended = false;
    }
    displayThread = std::thread(&Disp::DisplayThread, shared);
}

void Disp::DisplayThread(std::shared_ptr<Shared> shared) {
    try {
        RunDisplay(*shared);
    } catch (const std::exception &failure) {
        Report(failure.what());
    } catch (...) {
        Report("Unknown failure on the display thread.");
    }
    Hold hold(shared->stateMutex);
    shared->appCreated = false;
    shared->ended = true;
}

void Disp::RunDisplay(Shared &shared) {
    char *noArguments[] = {nullptr};
    PXHandle app = 0;
    if (PXAppCreate(0, noArguments, &app) != 0) {
        Report("Failure to create the Pixtor application.");
        return;
    }
    bool closing;
    {
        Hold hold(shared.stateMutex);
        shared.hApp = app;
        shared.appCreated = true;
        closing = shared.closeRequested;
    }
    PXHandle window = 0;
    // The callbacks get what the thread shares, which lives as long as the thread.
    if (PXWindowCreate(app, &window, &shared) != 0) {
        DestroyApplication(shared);
        Report("Failure to create the Pixtor window.");
        return;
    }
    shared.hWindow = window;
    PXSetFeatureBV(window, kFeatureA, DisplayFeatureCallbackA);
    PXSetFeatureBV(window, kFeatureB, DisplayFeatureCallbackB);
    PXSendSignal(window, kSignalShow);
    for (uint32_t property : kProperties) {
        PXSetPropBool(window, property, true);
    }
    // A Close that came before the application existed sent no exit request.
    if (!closing) {
        PXAppExec(app, 0);
    }
    // An application whose window would not go is left alone: it may still serve that window.
    if (PXWindowDestroy(window) != 0) {
        Report("Failed to close Pixtor window.");
        return;
    }
    if (DestroyApplication(shared) != 0) {
        Report("Failed to exit Pixtor display application.");
    }
}

// Clears appCreated before the application goes, so that Close never sends its
// exit request to an application that no longer exists.
int Disp::DestroyApplication(Shared &shared) {
    PXHandle app;
    {
        Hold hold(shared.stateMutex);
        shared.appCreated = false;
        app = shared.hApp;
    }
    return PXAppDestroy(app);
}

bool Disp::DisplayFeatureCallbackA(void *user) {
    return static_cast<Shared *>(user)->frame.featureFlagA == 0;
}

bool Disp::DisplayFeatureCallbackB(void *user) {
    const DisplayFrame &frame = static_cast<Shared *>(user)->frame;
    return frame.featureFlagA == 0 && frame.featureFlagB != 0;
}

uint8_t Disp::isOpen() const { return static_cast<uint8_t>(PXWindowIsGood(shared->hWindow.load()) & 0xFF); }

// Held while the thread may still run, so that the thread sees either the request
// or an application to send it to.
void Disp::RequestExit() {
    Hold hold(shared->stateMutex);
    shared->closeRequested = true;
    if (shared->appCreated && PXAppExit(shared->hApp, 0) != 0) {
        throw std::runtime_error("Failed to exit Pixtor display application.");
    }
}

void Disp::Close() {
    RequestExit();
    if (displayThread.joinable()) {
        // The display thread never takes the interpreter lock, so waiting with it held is safe.
        displayThread.join();
    }
}

// Whole lines of the board's width, from the frame's first byte on: packed pixels
// bit after bit, others in whole bytes each.
uint64_t Disp::FrameBytes() const {
    const uint32_t bits = bitsPerPixel;
    if (bits == 0 || bits > 64) {
        throw std::invalid_argument("Frames of " + std::to_string(bits) + " bits per pixel cannot be displayed.");
    }
    const uint64_t width = shared->frame.width;
    const uint64_t line = packedPixels ? (width * bits + 7) / 8 : width * ((bits + 7) / 8);
    uint64_t bytes;
    return __builtin_mul_overflow(line, shared->frame.height, &bytes) ? UINT64_MAX : bytes;
}

// The library reads the frame's bytes from the array's first byte on, without
// knowing the array: an array that holds fewer, or that lies scattered in memory,
// would have it read past the array's memory. Shape and element type do not matter.
void Disp::RequireFit(const py::array &buf) const {
    if (shared->frame.width == 0 || shared->frame.height == 0) {
        throw std::invalid_argument("The display has no frame geometry: build it from an open board object.");
    }
    const uint64_t needed = FrameBytes();
    const auto held = static_cast<uint64_t>(buf.nbytes());
    const bool oneBlock = (buf.flags() & (py::array::c_style | py::array::f_style)) != 0;
    if (oneBlock && held >= needed) {
        return;
    }
    throw std::invalid_argument("The frame does not fit the display: the library reads " + std::to_string(needed) +
                                " bytes from one contiguous block; got " + std::to_string(held) + " bytes" +
                                (oneBlock ? "." : ", not in one contiguous block."));
}

void Disp::HandOver(const py::array &buf) {
    const py::buffer_info view = buf.request();
    RequireFit(buf);
    Hold hold(frameMutex);
    DisplayFrame &frame = shared->frame;
    frame.data = view.ptr;
    // The library has read the pixels by the time it returns.
    const int result = PXWindowSetNextFrame(shared->hWindow.load(), &frame);
    frame.data = nullptr;
    if (result != 0) {
        throw std::runtime_error("Error updating display.");
    }
}
