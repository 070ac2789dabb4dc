// The live display: a Pixtor window for a board's frame geometry, with the
// library's event loop on a thread of its own.
#pragma once

#include "acquisition/board.h"

#include <Pixtor.h>

#include <pybind11/numpy.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class Disp {
public:
    Disp();
    explicit Disp(const BufferedAcquisition &bufAq);
    // A window still open when Python lets go of its object is closed here.
    ~Disp();
    Disp(const Disp &) = delete;
    Disp &operator=(const Disp &) = delete;

    void Open();
    uint8_t isOpen() const;
    void Update(const py::array_t<uint8_t> &buf) { HandOver(buf); }
    void Update(const py::array_t<uint16_t> &buf) { HandOver(buf); }
    void Close();

private:
    // Everything the display thread touches. The thread holds its own reference,
    // so a thread that cannot be stopped never outlives what it uses.
    struct Shared {
        std::atomic<PXHandle> hWindow{0};
        DisplayFrame frame{};
        std::mutex stateMutex;  // the fields below
        PXHandle hApp = 0;
        bool appCreated = false;
        bool closeRequested = false;  // by Close: the thread does not enter the event loop
        bool ended = false;           // the thread is done; only the join is left
    };

    static void DisplayThread(std::shared_ptr<Shared> shared);
    static void RunDisplay(Shared &shared);
    static int DestroyApplication(Shared &shared);
    static bool DisplayFeatureCallbackA(void *user);
    static bool DisplayFeatureCallbackB(void *user);

    void RequestExit();
    uint64_t FrameBytes() const;
    void RequireFit(const py::array &buf) const;
    void HandOver(const py::array &buf);

    std::shared_ptr<Shared> shared;  // hApp, hWindow, frame, appCreated
    std::thread displayThread;
    std::mutex frameMutex;
    uint32_t bitsPerPixel = 0;
    bool packedPixels = false;
};
