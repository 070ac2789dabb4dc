#include "acquisition/sequence.h"

namespace {

const std::initializer_list<ResultCode> kControlResults = {
    {95, Failure::InvalidArgument, "Unknown command parameter being passed to function."},
    {96, Failure::Runtime, "Timed out trying to execute the command."},
    {97, Failure::Runtime, "Timed out trying to execute the command."},
    {98, Failure::Runtime, "Timed out trying to execute the command."},
    {99, Failure::Runtime, "Timed out trying to execute the command."},
    {100, Failure::Runtime, "Timed out trying to execute the command."},
    {104, Failure::InvalidArgument, "Invalid sequence of control commands was used."},
    AnyOtherCode(Failure::Plain, "Error executing control command."),
};

const std::initializer_list<ResultCode> kFrameWaitResults = {
    {89, Failure::Runtime, "Timed out waiting for a frame."},
    {90, Failure::Runtime, "Error while waiting for frame."},
    {0x10007, Failure::Runtime, "QaSeqCleanUp killed the QaSeqWaitDoneFrame function."},
    {0x10008, Failure::Runtime, "Sequence acquisition was stopped."},
    {0x10009, Failure::Runtime, "Sequence acquisition was aborted."},
};

const std::initializer_list<ResultCode> kSequenceWaitResults = {
    {87, Failure::Runtime, "Timed out waiting for sequence acquisition."},
    {88, Failure::Runtime, "Error while waiting for sequence acquisition."},
    {0x10001, Failure::Runtime, "Sequence acquisition was aborted."},
    {0x10002, Failure::Runtime, "Sequence acquisition was stopped."},
};

}  // namespace

void SeqAcquisition::AqSetup(uint32_t options) {
    RequireBuffers();
    FinishSetup(QaSeqAqSetup(hBoard, BufferArrayRecord(), options), isAqSetup);
}

void SeqAcquisition::AqSetupROI(uint32_t options, uint32_t xOffset, uint32_t yOffset, uint32_t xSize,
                                uint32_t ySize) {
    RequireBuffers();
    FinishSetup(QaSeqAqSetupROI(hBoard, BufferArrayRecord(), xOffset, yOffset, xSize, ySize, options), isAqSetup);
}

void SeqAcquisition::AqControl(AcqCommands cmd, AcqControlOptions options) {
    RequireAcquisition(isAqSetup);
    CheckResult(QaSeqControl(hBoard, BufferArrayRecord(), static_cast<uint32_t>(cmd), static_cast<uint32_t>(options)),
                kControlResults);
}

BufferInfo SeqAcquisition::WaitForFrame(uint32_t timeout) {
    RequireAcquisition(isAqSetup);
    QaBufferArray *record = BufferArrayRecord();
    // The library writes the number of the completed buffer into the record it
    // is handed. Another thread's wait on this object would write the object's
    // record while this one reads it, so the library gets a copy of this
    // wait's own (copies of the record name the same buffers), and the number
    // goes into the object's record once the lock is back.
    QaBufferArray waited = *record;
    // Read once, with the lock held: a Close (and a new Open) from another
    // thread must not hand this wait's calls to another handle.
    const VXHandle board = BoardHandle();
    WithoutInterpreterLock([&] {
        CheckResult(QaSeqWaitDoneFrame(board, &waited, LibraryTimeout(timeout)), kFrameWaitResults);
        return 0;
    });
    record->LastSeqBuffer = waited.LastSeqBuffer;
    // Zeroed so that a status the library does not fill reads as zeros.
    QaSeqBufferInfo status{};
    QaSeqBufferStatus(board, record, record->LastSeqBuffer, &status);
    BufferInfo info;
    info.FrameCount = status.FrameCount;
    info.TimeStamp = status.TimeStamp;
    info.HiResTimeStamp = status.HiResTimeStamp;
    info.BufferNumber = record->LastSeqBuffer;
    info.NumLinesAcquired = status.NumLinesAcquired;
    info.NumItemsOnQueue = 0;
    info.CXPSrcTag = status.CXPSrcTag;
    info.CXPXOffset = status.CXPXOffset;
    info.CXPYOffset = status.CXPYOffset;
    return info;
}

void SeqAcquisition::WaitSequenceDone(uint32_t timeout) {
    RequireAcquisition(isAqSetup);
    QaBufferArray *record = BufferArrayRecord();
    const VXHandle board = BoardHandle();  // read with the lock held, as above
    WithoutInterpreterLock([&] {
        CheckResult(QaSeqWaitDone(board, record, LibraryTimeout(timeout)), kSequenceWaitResults);
        return 0;
    });
}

void SeqAcquisition::ClearBufferInfo() { QaSeqBufferStatusClear(hBoard, BufferArrayRecord()); }

void SeqAcquisition::AqCleanup() {
    RequireAcquisition(isAqSetup);
    FinishCleanup(QaSeqCleanUp(hBoard, BufferArrayRecord()), isAqSetup);
}
