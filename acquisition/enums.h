// The SDK's own codes, as native enumerations. Values go to the SDK unchanged.
#pragma once

#include <cstdint>

// The fixed int32_t base keeps every value at the width the SDK takes and lets Other hold -1.
enum InterfaceType : int32_t { Other = -1, CL = 0, CXP = 1 };

// Both options are single bits that lie above the command values 0 to 4.
enum AcqControlOptions : int32_t { Wait = 0x100, Async = 0x200 };

// Declared out of numeric order: Abort is 4 and comes after Pause 2 and Resume 3, so the members
// must not be read as a sequence.
enum AcqCommands : int32_t { Start = 0, Stop = 1, Abort = 4, Pause = 2, Resume = 3 };

// Most members are single bits meant to be OR'ed. SecondProcessOpen, 0xE0, covers 0x20, 0x40 and
// 0x80, and SerialPortOpen, 0x10E0, adds 0x1000 to those.
enum OpenOptions : int32_t {
    Initialize = 0x1,
    Exclusive = 0x2,
    NoIntThread = 0x4,
    NoCameraOpen = 0x8,
    NoAlreadyOpenMess = 0x20,
    NoOpenErrorMess = 0x40,
    SecondProcessOpen = 0xE0,
    AllowTwoOpens = 0x100,
    NoPoCLChange = 0x200,
    PoCLUpOnly = 0x400,
    PoCLCycle = 0x800,
    SerialPortOpen = 0x10E0,
    NoCxpInit = 0x2000,
    NoGenTLInit = 0x4000,
    NoIOReset = 0x8000,
};

enum InquireParams : int32_t {
    Model = 1,
    IDReg = 4,
    LUT = 3,
    XSize = 0x10001,
    YSize = 0x10002,
    Format = 0x10003,
    BitsPerPix = 0x10004,
    BytesPerPix = 0x10005,
    AqTimeout = 0x10006,
    FrameSize = 0x10007,
    FrameWidth = 0x10009,
    PackedPixels = 0x10022,
};

// The four FourHorizInterleavedChunks values share the 0x8000 bit and differ only in the low two
// bits, so OR-ing two of them gives another: 0x8001 | 0x8002 is 0x8003.
enum SetupOptions : int32_t {
    setupDefault = 0,
    AbortMissedFrame = 0x20,
    DisableAqErrorSig = 0x40,
    HighResTimer = 0x80,
    InvertEvenFrames = 0x100,
    InvertOddFrames = 0x200,
    OnlyOddLines = 0x400,
    OnlyEvenLines = 0x800,
    HighFrameRateMode = 0x4000,
    FourHorizInterleavedChunks0 = 0x8000,
    FourHorizInterleavedChunks1 = 0x8001,
    FourHorizInterleavedChunks2 = 0x8002,
    FourHorizInterleavedChunks3 = 0x8003,
};

enum ErrorMode : int32_t { ErStop = 0, ErIgnore = 3 };

// A scoped enumeration, so a member never turns into an int on its own; its values are bits meant
// to be combined.
enum class WriteOptions : int32_t {
    Default = 0,
    RGBSwap = 0x2,
    PackRGBXToRGB = 0x4,
    BottomUp = 0x8,
    OverwriteFile = 0x10,
    KWELT16Files = 0x20,
    KWELT128Files = 0x40,
    KWELT1024Files = 0x80,
    TwoXMode = 0x100,
    UnpackPixels = 0x200,
    UnpackPixelsNoSwap = 0x400,
    Zeta_30Bit = 0x800,
};

enum TriggerModes : int32_t {
    FreeRun = 1,
    OneShot = 2,
    AcquisitionCommand = 3,
    ContinuousData = 5,
    OneShotStartStop = 0x15,
};

// FreeRun is also a trigger mode, so the native names carry a prefix; Python
// sees FreeRun, OneShotTrigger and OneShotEncoder.
enum NTGTrigModes : int32_t { NTGFreeRun = 0, NTGOneShotTrigger = 1, NTGOneShotEncoder = 2 };

enum NTGOutputSignal : int32_t {
    NotUsed = 0,
    OutputCC1 = 0x1,
    OutputCC2 = 0x2,
    OutputCC3 = 0x4,
    OutputCC4 = 0x8,
    OutputGP0 = 0x10,
    OutputGP1 = 0x20,
    OutputGP2 = 0x40,
    OutputGP3 = 0x80,
    OutputGP4 = 0x100,
    OutputGP5 = 0x200,
    OutputGP6 = 0x400,
    InputTrig = 0x800,
    InputEncA = 0x1000,
    InputEncB = 0x2000,
};

// Two consecutive codes, not bits, so they are not meant to be combined.
enum TriggerPolarity : int32_t { AssertedHigh = 0x1E, AssertedLow = 0x1F };
