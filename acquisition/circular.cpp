#include "acquisition/circular.h"

namespace {

const std::initializer_list<ResultCode> kControlResults = {
    {207, Failure::InvalidArgument, "Unknown command parameter being passed to function."},
    {209, Failure::InvalidArgument, "Invalid sequence of control commands was used."},
    {210, Failure::InvalidArgument, "Invalid sequence of control commands was used."},
    {211, Failure::InvalidArgument, "Invalid sequence of control commands was used."},
    {220, Failure::InvalidArgument, "Invalid sequence of control commands was used."},
    {212, Failure::Runtime, "Timed out trying to execute the command."},
    {213, Failure::Runtime, "Timed out trying to execute the command."},
    {214, Failure::Runtime, "Timed out trying to execute the command."},
    {215, Failure::Runtime, "Timed out trying to execute the command."},
    AnyOtherCode(Failure::Plain, "Error executing control command."),
};

const std::initializer_list<ResultCode> kWaitResults = {
    {222, Failure::Runtime, "Wait for multiple objects timed out."},
    {223, Failure::Runtime, "Wait for multiple objects failed."},
    {224, Failure::Runtime, "The queue is empty."},
    {0x10004, Failure::Runtime, "Circular acquisition has been stopped."},
    {0x10005, Failure::Runtime, "Circular acquisition has been aborted."},
};

const std::initializer_list<ResultCode> kStatusSetResults = {
    AnyOtherCode(Failure::Runtime, "Error resetting buffer status to QAAVAILABLE."),
};

}  // namespace

void CircularAcquisition::AqSetup(uint32_t options) {
    RequireBuffers();
    FinishSetup(QaCircAqSetup(hBoard, BufferArrayRecord(), errorMode, options), isAqSetup);
}

void CircularAcquisition::AqSetupROI(uint32_t options, uint32_t xOffset, uint32_t yOffset, uint32_t xSize,
                                     uint32_t ySize) {
    RequireBuffers();
    FinishSetup(QaCircAqSetupROI(hBoard, BufferArrayRecord(), xOffset, yOffset, xSize, ySize, errorMode, options),
                isAqSetup);
}

void CircularAcquisition::AqControl(AcqCommands cmd, AcqControlOptions options) {
    RequireAcquisition(isAqSetup);
    CheckResult(QaCirControl(hBoard, BufferArrayRecord(), static_cast<uint32_t>(cmd), static_cast<uint32_t>(options)),
                kControlResults);
}

BufferInfo CircularAcquisition::WaitForFrame(uint32_t timeout) {
    RequireAcquisition(isAqSetup);
    QaBufferArray *record = BufferArrayRecord();
    // Other Python threads run while we wait; they may stop, abort or clean
    // up, which ends the wait with its own code, or wait on this object too.
    // So the library fills a record of this wait's own, which becomes the
    // object's once the lock is back. It starts as the last record: a wait
    // the library answers without filling it reads that one.
    QaCirWaitRecord filled = waitRecord;
    // Read once, with the lock held: a Close (and a new Open) from another
    // thread must not hand this wait's calls to another handle.
    const VXHandle board = BoardHandle();
    // The buffer goes back to the queue before the lock is taken again.
    WithoutInterpreterLock([&] {
        CheckResult(QaCirWaitDoneFrame(board, record, LibraryTimeout(timeout), &filled), kWaitResults);
        CheckResult(QaCirStatusSet(board, record, filled, QA_BUFFER_AVAILABLE), kStatusSetResults);
        return 0;
    });
    waitRecord = filled;
    BufferInfo info;
    info.FrameCount = filled.FrameCount;
    info.TimeStamp = filled.TimeStamp;
    info.HiResTimeStamp = filled.HiResTimeStamp;
    info.BufferNumber = filled.BufferNumber;
    info.NumLinesAcquired = filled.NumLinesAcquired;
    info.NumItemsOnQueue = filled.NumItemsOnQueue;
    info.CXPSrcTag = filled.CXPSrcTag;
    info.CXPXOffset = filled.CXPXOffset;
    info.CXPYOffset = filled.CXPYOffset;
    return info;
}

void CircularAcquisition::AqCleanup() {
    RequireAcquisition(isAqSetup);
    FinishCleanup(QaCircCleanUp(hBoard, BufferArrayRecord()), isAqSetup);
}
