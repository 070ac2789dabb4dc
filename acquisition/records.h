// Value records handed to Python: frame information, board properties,
// acquisition status and timing-generator settings.
#pragma once

#include "acquisition/enums.h"

#include <vxtypes.h>

#include <cmath>
#include <cstdint>
#include <string>

using _VXTimeStruct = VXTimeStruct;
using _VXTime = VXTime;

// What a frame wait returns. Python can build an empty one; its time stamps
// and CoaXPress fields then read zero.
class BufferInfo {
public:
    uint32_t getFrameCount() const { return FrameCount; }
    _VXTimeStruct getTimeStamp() const { return TimeStamp; }
    _VXTime getHiResTimeStamp() const { return HiResTimeStamp; }
    uint32_t getBufferNumber() const { return BufferNumber; }
    uint32_t getNumLinesAcquired() const { return NumLinesAcquired; }
    uint32_t getNumItemsOnQueue() const { return NumItemsOnQueue; }
    uint32_t getCXPSrcTag() const { return CXPSrcTag; }
    uint32_t getCXPXOffset() const { return CXPXOffset; }
    uint32_t getCXPYOffset() const { return CXPYOffset; }

    uint32_t FrameCount = 0;
    _VXTimeStruct TimeStamp{};
    _VXTime HiResTimeStamp{};
    uint32_t BufferNumber = 0xFFFFFFFFu;
    uint32_t NumLinesAcquired = 0;
    uint32_t NumItemsOnQueue = 0;
    uint32_t CXPSrcTag = 0;
    uint32_t CXPXOffset = 0;
    uint32_t CXPYOffset = 0;
};

struct BoardProperties {
    uint32_t InterfaceType = 0;
    uint32_t VFGNum = 0;
    std::string ModelName;
    std::string FamilyName;
};

struct structAcqStatus {
    int32_t Start = 0;
    int32_t Stop = 0;
    int32_t Abort = 0;
    int32_t Pause = 0;
    int32_t Cleanup = 0;
};

// The timing generator's five settings. A default-made one holds zeros, free
// run, low level and no output rather than undefined values.
class ExposureControl {
public:
    ExposureControl() = default;
    ExposureControl(double exposurePeriod, double lineFramePeriod, NTGTrigModes triggerMode, int32_t assertHigh,
                    NTGOutputSignal outputSignal)
        : ExposurePeriod(exposurePeriod),
          LineFramePeriod(lineFramePeriod),
          TriggerMode(triggerMode),
          AssertHigh(assertHigh != 0),
          OutputSignal(outputSignal) {}

    double getExposurePeriod() const { return ExposurePeriod; }
    void setExposurePeriod(double value) { ExposurePeriod = value; }
    double getLineFramePeriod() const { return LineFramePeriod; }
    void setLineFramePeriod(double value) { LineFramePeriod = value; }
    NTGTrigModes getTriggerMode() const { return TriggerMode; }
    void setTriggerMode(NTGTrigModes value) { TriggerMode = value; }
    bool getAssertHigh() const { return AssertHigh; }
    void setAssertHigh(bool value) { AssertHigh = value; }
    NTGOutputSignal getOutputSignal() const { return OutputSignal; }
    void setOutputSignal(NTGOutputSignal value) { OutputSignal = value; }

    // Floating-point comparison on purpose: NaN equals nothing, 0.0 equals -0.0.
    bool operator==(const ExposureControl &other) const {
        return ExposurePeriod == other.ExposurePeriod && LineFramePeriod == other.LineFramePeriod &&
               TriggerMode == other.TriggerMode && AssertHigh == other.AssertHigh &&
               OutputSignal == other.OutputSignal;
    }
    bool operator!=(const ExposureControl &other) const { return !(*this == other); }

    double ExposurePeriod = 0.0;
    double LineFramePeriod = 0.0;
    NTGTrigModes TriggerMode = NTGFreeRun;
    bool AssertHigh = false;
    NTGOutputSignal OutputSignal = NotUsed;
};
