// libQad: boards, buffers, circular and sequence acquisition, over the simulator core.
#include "sim_face.h"

using namespace vxsim;
using impl::Mode;
using impl::Roi;

// Same as QaBrdOpenEx with options 1 and no camera file.
VX_API VXStatus QaBrdOpen(uint32_t brdType, uint32_t brdNum, VXHandle *hBoard) {
    return guarded("QaBrdOpen", {U(brdType), U(brdNum)},
                   [&] { return impl::open_board(brdType, brdNum, hBoard, nullptr, 1); });
}

VX_API VXStatus QaBrdOpenEx(uint32_t brdType, uint32_t brdNum, VXHandle *hBoard, uint32_t options) {
    return guarded("QaBrdOpenEx", {U(brdType), U(brdNum), U(options)},
                   [&] { return impl::open_board(brdType, brdNum, hBoard, nullptr, options); });
}

// The camera file name is logged as a string and passed on to open_board. The plain variants pass
// nullptr in its place.
VX_API VXStatus QaBrdOpenCam(uint32_t brdType, uint32_t brdNum, VXHandle *hBoard, const char *camFile) {
    return guarded("QaBrdOpenCam", {U(brdType), U(brdNum), S(camFile)},
                   [&] { return impl::open_board(brdType, brdNum, hBoard, camFile, 1); });
}

// Combines the camera file with caller-chosen options; QaBrdOpenCam is this call with options
// fixed at 1.
VX_API VXStatus QaBrdOpenCamEx(uint32_t brdType, uint32_t brdNum, VXHandle *hBoard, const char *camFile,
                               uint32_t options) {
    return guarded("QaBrdOpenCamEx", {U(brdType), U(brdNum), S(camFile), U(options)},
                   [&] { return impl::open_board(brdType, brdNum, hBoard, camFile, options); });
}

VX_API VXStatus QaBrdClose(VXHandle hBoard) {
    return guarded("QaBrdClose", {U(hBoard)}, [&] { return impl::close_board(hBoard); });
}

// The key is logged and the answer is written to value.
VX_API VXStatus QaBrdInquire(VXHandle hBoard, uint32_t key, uint32_t *value) {
    return guarded("QaBrdInquire", {U(hBoard), U(key)}, [&] { return impl::inquire(hBoard, key, value); });
}

// rec is logged through R; the five flags are outputs filled by control_status.
VX_API VXStatus QaControlStatusGet(VXHandle hBoard, QaBufferArray *rec, int32_t *start, int32_t *stop,
                                   int32_t *abort, int32_t *pause, int32_t *cleanup) {
    return guarded("QaControlStatusGet", {U(hBoard), R(rec)},
                   [&] { return impl::control_status(hBoard, rec, start, stop, abort, pause, cleanup); });
}

// The captured and missed counts are outputs and stay out of the log.
VX_API VXStatus QaCaptureStatusGet(VXHandle hBoard, QaBufferArray *rec, uint32_t *captured, uint32_t *missed) {
    return guarded("QaCaptureStatusGet", {U(hBoard), R(rec)},
                   [&] { return impl::capture_status(hBoard, rec, captured, missed); });
}

// Mode and polarity are logged here and read back through QaTrigModeGet.
VX_API VXStatus QaTrigModeSet(VXHandle hBoard, uint32_t mode, uint32_t polarity) {
    return guarded("QaTrigModeSet", {U(hBoard), U(mode), U(polarity)},
                   [&] { return impl::trigger_mode_set(hBoard, mode, polarity); });
}

VX_API VXStatus QaTrigModeGet(VXHandle hBoard, uint32_t *mode, uint32_t *polarity) {
    return guarded("QaTrigModeGet", {U(hBoard)}, [&] { return impl::trigger_mode_get(hBoard, mode, polarity); });
}

// which is logged and handed to trigger_force unchanged.
VX_API VXStatus QaTrigForce(VXHandle hBoard, uint32_t which) {
    return guarded("QaTrigForce", {U(hBoard), U(which)}, [&] { return impl::trigger_force(hBoard, which); });
}

VX_API VXStatus QaBufferAllocCam(VXHandle hBoard, QaBufferArray *rec, uint32_t numBuffers) {
    return guarded("QaBufferAllocCam", {U(hBoard), R(rec), U(numBuffers)},
                   [&] { return impl::buffer_alloc(hBoard, rec, numBuffers); });
}

// frames is logged as a pointer only, so the caller's frame addresses themselves do not appear in
// the log.
VX_API VXStatus QaBufferAssign(VXHandle hBoard, QaBufferArray *rec, void **frames, uint32_t numBuffers) {
    return guarded("QaBufferAssign", {U(hBoard), R(rec), P(frames), U(numBuffers)},
                   [&] { return impl::buffer_assign(hBoard, rec, frames, numBuffers); });
}

// frames receives the array's frame pointers, so only the handle and rec are logged.
VX_API VXStatus QaBufferArrayGet(VXHandle hBoard, QaBufferArray *rec, void ***frames) {
    return guarded("QaBufferArrayGet", {U(hBoard), R(rec)}, [&] { return impl::buffer_array(hBoard, rec, frames); });
}

VX_API VXStatus QaBufferClear(VXHandle hBoard, QaBufferArray *rec) {
    return guarded("QaBufferClear", {U(hBoard), R(rec)}, [&] { return impl::buffer_clear(hBoard, rec); });
}

VX_API VXStatus QaBufferFree(VXHandle hBoard, QaBufferArray *rec) {
    return guarded("QaBufferFree", {U(hBoard), R(rec)}, [&] { return impl::buffer_free(hBoard, rec); });
}

// options is logged but not passed on. Roi{} is value-initialized, unlike the ROI variants'
// Roi{true, ...}, which carry the offsets and sizes.
VX_API VXStatus QaCircAqSetup(VXHandle hBoard, QaBufferArray *rec, uint32_t errorMode, uint32_t options) {
    return guarded("QaCircAqSetup", {U(hBoard), R(rec), U(errorMode), U(options)},
                   [&] { return impl::setup(hBoard, rec, Mode::Circular, Roi{}, errorMode); });
}

VX_API VXStatus QaCircAqSetupROI(VXHandle hBoard, QaBufferArray *rec, uint32_t xOffset, uint32_t yOffset,
                                 uint32_t xSize, uint32_t ySize, uint32_t errorMode, uint32_t options) {
    // The four ROI values are logged and passed in a Roi whose first member is true. The Circular
    // mode selects the circular path in the shared setup.
    return guarded("QaCircAqSetupROI",
                   {U(hBoard), R(rec), U(xOffset), U(yOffset), U(xSize), U(ySize), U(errorMode), U(options)}, [&] {
                       return impl::setup(hBoard, rec, Mode::Circular, Roi{true, xOffset, yOffset, xSize, ySize},
                                          errorMode);
                   });
}

// Uses the same control routine as QaSeqControl; only the Mode argument tells them apart. options
// is passed through here, unlike in setup.
VX_API VXStatus QaCirControl(VXHandle hBoard, QaBufferArray *rec, uint32_t command, uint32_t options) {
    return guarded("QaCirControl", {U(hBoard), R(rec), U(command), U(options)},
                   [&] { return impl::control(hBoard, rec, Mode::Circular, command, options); });
}

VX_API VXStatus QaCirWaitDoneFrame(VXHandle hBoard, QaBufferArray *rec, uint32_t timeout, QaCirWaitRecord *record) {
    return guarded("QaCirWaitDoneFrame", {U(hBoard), R(rec), U(timeout)},
                   [&] { return impl::circ_wait(hBoard, rec, timeout, record); });
}

// The record arrives by value and only its BufferNumber is logged. The whole record and the status
// go to circ_release.
VX_API VXStatus QaCirStatusSet(VXHandle hBoard, QaBufferArray *rec, QaCirWaitRecord record, uint32_t status) {
    return guarded("QaCirStatusSet", {U(hBoard), R(rec), U(record.BufferNumber), U(status)},
                   [&] { return impl::circ_release(hBoard, rec, record, status); });
}

// Shares cleanup with QaSeqCleanUp, with Mode::Circular choosing the circular state.
VX_API VXStatus QaCircCleanUp(VXHandle hBoard, QaBufferArray *rec) {
    return guarded("QaCircCleanUp", {U(hBoard), R(rec)}, [&] { return impl::cleanup(hBoard, rec, Mode::Circular); });
}

// The sequence setups take no error mode, so 0 is passed in its place; options is logged only.
VX_API VXStatus QaSeqAqSetup(VXHandle hBoard, QaBufferArray *rec, uint32_t options) {
    return guarded("QaSeqAqSetup", {U(hBoard), R(rec), U(options)},
                   [&] { return impl::setup(hBoard, rec, Mode::Sequence, Roi{}, 0); });
}

VX_API VXStatus QaSeqAqSetupROI(VXHandle hBoard, QaBufferArray *rec, uint32_t xOffset, uint32_t yOffset,
                                uint32_t xSize, uint32_t ySize, uint32_t options) {
    // Like QaCircAqSetupROI, but in Mode::Sequence and with the error mode fixed at 0.
    return guarded("QaSeqAqSetupROI", {U(hBoard), R(rec), U(xOffset), U(yOffset), U(xSize), U(ySize), U(options)},
                   [&] {
                       return impl::setup(hBoard, rec, Mode::Sequence, Roi{true, xOffset, yOffset, xSize, ySize}, 0);
                   });
}

VX_API VXStatus QaSeqControl(VXHandle hBoard, QaBufferArray *rec, uint32_t command, uint32_t options) {
    return guarded("QaSeqControl", {U(hBoard), R(rec), U(command), U(options)},
                   [&] { return impl::control(hBoard, rec, Mode::Sequence, command, options); });
}

// Calls seq_wait_frame, while QaSeqWaitDone calls seq_wait_done; both log the timeout.
VX_API VXStatus QaSeqWaitDoneFrame(VXHandle hBoard, QaBufferArray *rec, uint32_t timeout) {
    return guarded("QaSeqWaitDoneFrame", {U(hBoard), R(rec), U(timeout)},
                   [&] { return impl::seq_wait_frame(hBoard, rec, timeout); });
}

VX_API VXStatus QaSeqWaitDone(VXHandle hBoard, QaBufferArray *rec, uint32_t timeout) {
    return guarded("QaSeqWaitDone", {U(hBoard), R(rec), U(timeout)},
                   [&] { return impl::seq_wait_done(hBoard, rec, timeout); });
}

// The index is logged, and info is filled by seq_buffer_info.
VX_API VXStatus QaSeqBufferStatus(VXHandle hBoard, QaBufferArray *rec, uint32_t index, QaSeqBufferInfo *info) {
    return guarded("QaSeqBufferStatus", {U(hBoard), R(rec), U(index)},
                   [&] { return impl::seq_buffer_info(hBoard, rec, index, info); });
}

VX_API VXStatus QaSeqBufferStatusClear(VXHandle hBoard, QaBufferArray *rec) {
    return guarded("QaSeqBufferStatusClear", {U(hBoard), R(rec)},
                   [&] { return impl::seq_buffer_info_clear(hBoard, rec); });
}

// Same cleanup routine as the circular path, with Mode::Sequence.
VX_API VXStatus QaSeqCleanUp(VXHandle hBoard, QaBufferArray *rec) {
    return guarded("QaSeqCleanUp", {U(hBoard), R(rec)}, [&] { return impl::cleanup(hBoard, rec, Mode::Sequence); });
}
