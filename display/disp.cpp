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

std::string ShapeText(const std::vector<py::ssize_t> &shape) {
    std::string text = "(";
    for (size_t k = 0; k < shape.size(); ++k) {
        text += (k ? ", " : "") + std::to_string(shape[k]);
    }
    return text + (shape.size() == 1 ? ",)" : ")");
}

const char *TypeName(py::ssize_t itemsize) { return itemsize == 1 ? "uint8" : "uint16"; }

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

Disp::FrameLayout Disp::ExpectedLayout() const {
    const uint32_t bits = bitsPerPixel;
    const auto width = static_cast<py::ssize_t>(shared->frame.width);
    const auto height = static_cast<py::ssize_t>(shared->frame.height);
    if (bits == 0 || bits > 64) {
        throw std::invalid_argument("Frames of " + std::to_string(bits) + " bits per pixel cannot be displayed.");
    }
    if (packedPixels && bits % 8 != 0) {
        return {1, {height, (width * bits + 7) / 8}};  // the bytes of each line, pixels bit after bit
    }
    if (bits <= 8) {
        return {1, {height, width}};
    }
    if (bits <= 16) {
        return {2, {height, width}};
    }
    return {1, {height, width, (bits + 7) / 8}};  // wider pixels as their bytes
}

// The library reads the whole frame from the array's first byte on, line after
// line: anything smaller, or laid out otherwise, would have it read past the array
// or show something else.
void Disp::RequireFit(const py::array &buf) const {
    if (shared->frame.width == 0 || shared->frame.height == 0) {
        throw std::invalid_argument("The display has no frame geometry: build it from an open board object.");
    }
    const FrameLayout want = ExpectedLayout();
    const std::vector<py::ssize_t> shape(buf.shape(), buf.shape() + buf.ndim());
    const bool contiguous = (buf.flags() & py::array::c_style) != 0;
    if (buf.itemsize() == want.itemsize && shape == want.shape && contiguous) {
        return;
    }
    throw std::invalid_argument("The frame does not fit the display: it takes a C-contiguous " +
                                std::string(TypeName(want.itemsize)) + " array of shape " + ShapeText(want.shape) +
                                "; got a " + TypeName(buf.itemsize()) + " array of shape " + ShapeText(shape) +
                                (contiguous ? "." : ", not C-contiguous."));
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
