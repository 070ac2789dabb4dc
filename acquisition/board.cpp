/*
 * Wraps one frame-grabber handle for Python. The Open overloads and OpenSWConn get hBoard from the
 * library and record the board number, and Close releases it. The Require* guards check
 * isBoardOpen, then isBufSetup, in that order. Every library result goes through CheckResult with
 * a table for that call, which maps known codes to an exception kind and message. BufferSetup and
 * BufferSetupUser give the board a buffer set, in library memory or in the caller's numpy array,
 * and return one numpy view per frame, each with viewOwner as its base. Caller memory sits in an
 * AssignedFrames holder that is let go only once the library reports the set freed.
 */
#include "acquisition/board.h"

#include <Kod.h>
#include <VXD.h>
#include <VXEr.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Board type passed by each Open overload that takes only a board number, instead of a type named
// by the caller.
constexpr uint32_t kAnyBoardType = QA_ANY_BOARD_TYPE;

// Dialog mode word: 1 hides the Just Open button, 0 shows it.
constexpr uint32_t kDialogHideJustOpen = 1;
constexpr uint32_t kDialogShowJustOpen = 0;

// Dialog result handled as the user closing the dialog; Open(bool) reports it with its own message
// before the general nonzero check.
constexpr uint32_t kDialogClosed = 2;

// Thrown as PlainException by RequireOpen and, through it, by every guard that needs an open
// board.
const char *const kBoardNotOpen = "Board not open.";
const char *const kBuffersNotAllocated = "Buffers not allocated.";

// Each table lists nonzero results of one library call; CheckResult raises the row whose code
// matches, and a code absent from a table without an AnyOtherCode row returns without throwing, as
// here for any code outside 1 to 4.
const std::initializer_list<ResultCode> kDialogOpenResults = {
    {1, Failure::Runtime, "There is no board with this number."},
    {2, Failure::Runtime, "The board type specified by BrdType is unknown."},
    {3, Failure::Runtime, "A error occurred while searching for the board information in the registry."},
    {4, Failure::Runtime, "Board was found but could not be opened."},
};

const std::initializer_list<ResultCode> kOpenResults = {
    {1, Failure::InvalidArgument, "Board Number not valid."},
    {4, Failure::Runtime, "Could not open board."},
};

const std::initializer_list<ResultCode> kOpenWithOptionsResults = {
    {1, Failure::InvalidArgument, "Board Number not valid."},
    {4, Failure::Runtime, "Board already opened."},
};

// An AnyOtherCode row catches every nonzero result that no exact row matches, whatever its
// position, so any failed search throws before KoBrdOpen is reached.
const std::initializer_list<ResultCode> kFindSWConnectorResults = {
    {KO_ERR_NO_SUCH_BOARD, Failure::InvalidArgument, "No board was found with the given Switchand Connector values."},
    AnyOtherCode(Failure::Runtime, "Error opening board."),
};

const std::initializer_list<ResultCode> kKoBrdOpenResults = {
    AnyOtherCode(Failure::Runtime, "Error opening board."),
};

const std::initializer_list<ResultCode> kInquireResults = {
    {6, Failure::InvalidArgument, "Parameter specified by BrdInqVariable is not valid for this board."},
    AnyOtherCode(Failure::Runtime, "Error getting board info."),
};

const std::initializer_list<ResultCode> kBufferAllocResults = {
    {8, Failure::Runtime, "Lack of memory for buffer allocation."},
    {11, Failure::InvalidArgument, "There must be at least two buffers to allocate."},
    AnyOtherCode(Failure::Runtime, "Undefined error."),
};

const std::initializer_list<ResultCode> kBufferAssignResults = {
    {19, Failure::Runtime, "The frame size is larger than the size of the buffer allocated in memory."},
    {20, Failure::InvalidArgument, "Pixel depth not supported."},
    {21, Failure::Runtime, "Memory could not be allocated for Qalix's array of pointers."},
};

const std::initializer_list<ResultCode> kTrigModeSetResults = {
    {82, Failure::InvalidArgument, "Unknown trigger mode or polarity parameter."},
    AnyOtherCode(Failure::Runtime, "Unknown error."),
};

const std::initializer_list<ResultCode> kTrigModeGetResults = {
    AnyOtherCode(Failure::Runtime, "Unknown Error."),
};

const std::initializer_list<ResultCode> kTrigForceResults = {
    {85, Failure::Runtime, "Unknowk Error Mode"},
    {86, Failure::Runtime, "Unknowk Error Mode"},
};

const char *const kNoNtg =
    "The installed frame grabber does not support the NTG or the current firmware does not currently support the NTG";
const char *const kFamilyNoNtg = "The current board family does not support the NTG.";

// Plain rows raise PlainException, so a board without the timing generator is reported apart from
// runtime or argument errors.
const std::initializer_list<ResultCode> kExposureGetResults = {
    {0x10057, Failure::Plain, kNoNtg},
    {0x10000002, Failure::Plain, kFamilyNoNtg},
    AnyOtherCode(Failure::Runtime, "Unknown Error."),
};

const std::initializer_list<ResultCode> kExposureSetResults = {
    {0x10057, Failure::Plain, kNoNtg},
    {0x10058, Failure::InvalidArgument, "The requested values are out of range of the timing generator"},
    {0x10059, Failure::InvalidArgument, "The requested exposure time is longer than the requested line / frame period."},
    {0x1005A, Failure::InvalidArgument, "The requested triggering mode is not known."},
    {0x10000002, Failure::Plain, kFamilyNoNtg},
    AnyOtherCode(Failure::Runtime, "Unknown Error."),
};

}  // namespace

// viewOwner, an empty Python string, serves only as the numpy base object of every view MakeView
// builds.
BufferedAcquisition::BufferedAcquisition() : viewOwner(py::str("")) {}

// Called only after the library accepted the open, so isBoardOpen turns true only for a handle
// that names an open board.
void BufferedAcquisition::RecordOpen(uint32_t brdNum) {
    boardNumber = brdNum;
    isBoardOpen = true;
}

void BufferedAcquisition::Open(bool showJustOpen) {
    uint32_t brdType = 0, brdNum = 0, initialize = 0, serialIndex = 0;
    // showJustOpen true passes kDialogShowJustOpen (0) and false passes kDialogHideJustOpen (1) as
    // the dialog mode word.
    uint32_t chosen = DoBrdOpenDialog(showJustOpen ? kDialogShowJustOpen : kDialogHideJustOpen, VXER_DIALOG_FLAGS,
                                      &brdType, &brdNum, &initialize, &serialIndex);
    if (chosen == kDialogClosed) {
        Raise(Failure::Runtime, "Board Open Dialog closed.");
    }
    if (chosen != 0) {
        // No board was chosen, so the outputs mean nothing: stop here.
        Raise(Failure::Runtime, "Board Open Dialog failed.");
    }
    // The dialog's initialize output chooses the open option: any nonzero value opens with
    // Initialize, 0 opens with NoCameraOpen.
    uint32_t options = initialize != 0 ? Initialize : NoCameraOpen;
    uint32_t result = QaBrdOpenEx(brdType, brdNum, &hBoard, options);
    CheckResult(result, kDialogOpenResults);
    if (result != 0) {
        // The library answered neither success nor a known failure: the handle
        // need not name an open board, so the properties are left alone.
        return;
    }
    RecordOpen(brdNum);
    // Only this dialog path refreshes properties; the numbered and switch/connector opens leave
    // them as they were.
    RefreshProperties();
}

void BufferedAcquisition::RefreshProperties() {
    // CXP is tested before CL; a board that answers neither is recorded as Other.
    if (VXIsCXP(hBoard) != 0) {
        properties.InterfaceType = static_cast<uint32_t>(CXP);
    } else if (VXIsCL(hBoard) != 0) {
        properties.InterfaceType = static_cast<uint32_t>(CL);
    } else {
        properties.InterfaceType = static_cast<uint32_t>(Other);
    }
    properties.VFGNum = VXGetVFGNum(hBoard);
    // Both string buffers start zero-filled, so any bytes the library leaves unwritten read as
    // NUL.
    std::array<char, 256> model{}, family{};
    uint32_t value1 = 0, value2 = 0;
    VXGetBoardStrings(hBoard, model.data(), model.size(), family.data(), family.size(), &value1, &value2);
    properties.FamilyName = TextUpToNul(family.data(), family.size());
    properties.ModelName = TextUpToNul(model.data(), model.size());
}

void BufferedAcquisition::Open(uint32_t brdNum) {
    // Uses kOpenResults, where code 4 means the board could not be opened; the options and
    // camera-file overloads share kOpenWithOptionsResults, where 4 reads as already opened.
    uint32_t result = QaBrdOpen(kAnyBoardType, brdNum, &hBoard);
    CheckResult(result, kOpenResults);
    if (result == 0) {
        RecordOpen(brdNum);
    }
}

void BufferedAcquisition::Open(uint32_t brdNum, uint32_t options) {
    uint32_t result = QaBrdOpenEx(kAnyBoardType, brdNum, &hBoard, options);
    CheckResult(result, kOpenWithOptionsResults);
    if (result == 0) {
        RecordOpen(brdNum);
    }
}

void BufferedAcquisition::Open(uint32_t brdNum, const std::string &camFile) {
    uint32_t result = QaBrdOpenCam(kAnyBoardType, brdNum, &hBoard, camFile.c_str());
    CheckResult(result, kOpenWithOptionsResults);
    if (result == 0) {
        RecordOpen(brdNum);
    }
}

void BufferedAcquisition::Open(uint32_t brdNum, const std::string &camFile, uint32_t options) {
    uint32_t result = QaBrdOpenCamEx(kAnyBoardType, brdNum, &hBoard, camFile.c_str(), options);
    CheckResult(result, kOpenWithOptionsResults);
    if (result == 0) {
        RecordOpen(brdNum);
    }
}

void BufferedAcquisition::OpenSWConn(uint32_t switchValue, uint32_t connectorNum) {
    // Same as the three-argument form with options fixed to Initialize.
    OpenSWConn(switchValue, connectorNum, Initialize);
}

void BufferedAcquisition::OpenSWConn(uint32_t switchValue, uint32_t connectorNum, uint32_t options) {
    // The entry starts zeroed and is filled by the search; any failed search throws, so KoBrdOpen
    // only sees an entry from a successful search.
    KoBoardEntry entry{};
    CheckResult(KoSysBoardFindSWConnector(KO_SEARCH_FLAGS, switchValue, connectorNum, &entry),
                kFindSWConnectorResults);
    CheckResult(KoBrdOpen(&entry, &hBoard, options), kKoBrdOpenResults);
    // The recorded board number comes from the found entry, not from the switch or connector
    // values.
    RecordOpen(entry.BoardNumber);
}

void BufferedAcquisition::Close() {
    // Closing a handle frees the buffer sets set up on it; the result says
    // nothing to the caller, only whether the library has let go of them.
    const uint32_t result = QaBrdClose(hBoard);
    // Caller frames are released only when the close succeeded and they were assigned on this very
    // handle; otherwise the library may still hold them, so they stay alive.
    if (result == 0 && assignedFrames && assignedFrames->Board() == hBoard) {
        ReleaseAssignedFrames();
    }
    // Cleared whatever the close returned; isBufSetup and framesInSet are not touched here.
    isBoardOpen = false;
}

// --- inquiry and status ---------------------------------------------------

void BufferedAcquisition::RequireOpen() const {
    if (!isBoardOpen) {
        throw PlainException(kBoardNotOpen);
    }
}

void BufferedAcquisition::RequireBuffers() const {
    // Open is checked first, so a closed board reports kBoardNotOpen even when buffers were set
    // up.
    RequireOpen();
    if (!isBufSetup) {
        throw PlainException(kBuffersNotAllocated);
    }
}

// The acquisition flag lives in the derived class, so it is passed in instead of read here.
void BufferedAcquisition::RequireAcquisition(bool isAqSetup) const {
    RequireBuffers();
    if (!isAqSetup) {
        throw PlainException("Acquisition has not been setup.");
    }
}

void BufferedAcquisition::FinishSetup(uint32_t result, bool &isAqSetup) {
    // The flag is written before the throw, so a failed setup leaves isAqSetup false even after an
    // earlier successful setup.
    isAqSetup = result == 0;
    if (!isAqSetup) {
        throw std::runtime_error("Error setting up Acquisition.");
    }
}

void BufferedAcquisition::FinishCleanup(uint32_t result, bool &isAqSetup) {
    // On failure the flag stays set, so the acquisition still counts as set up and cleanup can be
    // called again.
    if (result != 0) {
        throw PlainException("Error cleaning up acquisition.");
    }
    isAqSetup = false;
}

VXHandle BufferedAcquisition::BoardHandle() const {
    RequireOpen();
    return hBoard;
}

// These two status getters call the library directly, without the open check the other getters
// make.
structAcqStatus BufferedAcquisition::GetAcqStatus() {
    structAcqStatus status;
    QaControlStatusGet(hBoard, &bufferArray, &status.Start, &status.Stop, &status.Abort, &status.Pause,
                       &status.Cleanup);
    return status;
}

std::array<uint32_t, 2> BufferedAcquisition::GetCaptureStatus() {
    // Both counters start at 0 and receive the library's two capture outputs in order.
    std::array<uint32_t, 2> counts{0, 0};
    QaCaptureStatusGet(hBoard, &bufferArray, &counts[0], &counts[1]);
    return counts;
}

// kInquireResults ends in a catch-all, so every nonzero result throws, with 6 reported as an
// invalid argument.
uint32_t BufferedAcquisition::GetBoardInfo(InquireParams key) const {
    RequireOpen();
    uint32_t value = 0;
    CheckResult(QaBrdInquire(hBoard, static_cast<uint32_t>(key), &value), kInquireResults);
    return value;
}

uint32_t BufferedAcquisition::getBoardNumber() const {
    RequireOpen();
    return boardNumber;
}

// Any nonzero answer from VXIsZeta counts as true.
bool BufferedAcquisition::isZeta() const {
    RequireOpen();
    return VXIsZeta(hBoard) != 0;
}

// --- buffers ----------------------------------------------------------------

py::array BufferedAcquisition::MakeView(void *frame, const py::dtype &type, std::initializer_list<py::ssize_t> shape,
                                        std::initializer_list<py::ssize_t> strides) {
    // The base object keeps numpy from copying or freeing frame memory that
    // belongs to the library (or to the caller's array).
    return py::array(type, std::vector<py::ssize_t>(shape), std::vector<py::ssize_t>(strides), frame, viewOwner);
}

AssignedFrames::~AssignedFrames() {
    // Still held: the library may write into the memory for as long as the
    // process lives, so it is left alive on purpose (without touching Python,
    // which may not be ours to call into here).
    if (array_) {
        // release() gives up ownership without a decref or delete, so the array and pointer table
        // outlive this holder.
        array_.release();
        frames_.release();
    }
}

// Dropping array_ decrements its reference, which needs the interpreter lock; afterwards the
// destructor finds array_ empty and keeps nothing alive.
void AssignedFrames::Release() {
    array_ = py::object();
    frames_.reset();
}

// Release empties the shared holder itself, so copies that still share the pointer see no frames
// either.
void BufferedAcquisition::ReleaseAssignedFrames() {
    if (assignedFrames) {
        assignedFrames->Release();
        assignedFrames.reset();
    }
}

// numBuffers takes the request before allocating, so a failed allocation leaves it at the request
// while framesInSet keeps the earlier set's count.
py::list BufferedAcquisition::BufferSetup(uint32_t count) {
    py::list views;
    RequireOpen();
    SetNumBuffers(count);
    CheckResult(QaBufferAllocCam(hBoard, &bufferArray, count), kBufferAllocResults);
    // The new set took the place of the one the record named.
    ReleaseAssignedFrames();
    framesInSet = count;
    isBufSetup = true;

    // Geometry is read after the set is allocated and flagged, so a failed inquiry throws with the
    // new set already in place.
    const py::ssize_t width = GetBoardInfo(XSize);
    const py::ssize_t height = GetBoardInfo(YSize);
    const uint32_t bytesPerPixel = GetBoardInfo(BytesPerPix);
    const py::dtype u8 = py::dtype::of<uint8_t>();
    const py::dtype u16 = py::dtype::of<uint16_t>();
    if (bufferArray.FrameBuffers == nullptr) {
        // The library reported success but listed no frames: nothing to view.
        return views;
    }
    // Example: 640x480 at 2 bytes per pixel gives a uint16 view of shape (480, 640) with row
    // stride 1280 bytes and element stride 2.
    for (uint32_t i = 0; i < count; ++i) {
        void *frame = bufferArray.FrameBuffers[i];
        switch (bytesPerPixel) {
            case 1:
                views.append(MakeView(frame, u8, {height, width}, {width, 1}));
                break;
            case 2:
                views.append(MakeView(frame, u16, {height, width}, {2 * width, 2}));
                break;
            case 3:
                // Three bytes per pixel add a channel axis of uint8: for width 640 the strides are
                // 1920, 3 and 1; six bytes do the same with uint16.
                views.append(MakeView(frame, u8, {height, width, 3}, {3 * width, 3, 1}));
                break;
            case 6:
                views.append(MakeView(frame, u16, {height, width, 3}, {6 * width, 6, 2}));
                break;
            default:
                // No view layout for this pixel format: the buffers exist, the list stays empty.
                return views;
        }
    }
    return views;
}

template <typename Pixel>
py::list BufferedAcquisition::BufferSetupUser(const CallerFrames<Pixel> &bufArray, uint32_t count) {
    py::list views;
    RequireOpen();
    SetNumBuffers(count);
    // The library writes whole frames into this memory long after the call
    // returns, so it must be the caller's own array (not a converted copy),
    // writeable, in one piece, and large enough for every frame.
    const py::array_t<Pixel> &array = bufArray.array;
    if (bufArray.converted) {
        throw std::invalid_argument("bufArray must be a numpy array of the frame's pixel type; a converted copy would "
                                    "not outlive the call.");
    }
    // Contiguity matters because frame pointers are computed as plain byte offsets from the
    // array's start.
    if (!(array.flags() & py::array::c_style)) {
        throw std::invalid_argument("bufArray must be a C-contiguous numpy array.");
    }
    if (!array.writeable()) {
        throw std::invalid_argument("bufArray must be writeable.");
    }
    const uint32_t bytesPerPixel = GetBoardInfo(BytesPerPix);
    const uint32_t height = GetBoardInfo(YSize);
    const uint32_t width = GetBoardInfo(XSize);
    const uint32_t frameSize = width * height * bytesPerPixel;
    // Frame starts are frameSize rounded down to a multiple of 4; 640x480 at 2 bytes gives 614400,
    // already a multiple, so spacing equals frameSize.
    const uint64_t spacing = (frameSize / 4u) * 4u;
    // The last frame needs frameSize, not a full spacing: count 3 with spacing 614400 needs
    // 2*614400+614400 = 1843200 bytes; count 0 needs none.
    const uint64_t needed = count == 0 ? 0 : spacing * (count - 1) + frameSize;
    if (static_cast<uint64_t>(array.nbytes()) < needed) {
        throw std::invalid_argument("bufArray is too small to hold numBuffers frames.");
    }

    py::buffer_info request = array.request();
    auto *base = static_cast<uint8_t *>(request.ptr);
    // At least one slot is allocated, so frames.get() is non-null even for count 0.
    auto frames = std::make_unique<void *[]>(count == 0 ? 1 : count);
    for (uint32_t i = 0; i < count; ++i) {
        frames[i] = base + static_cast<uint64_t>(i) * spacing;
    }
    const uint32_t result = QaBufferAssign(hBoard, &bufferArray, frames.get(), count);
    // The holder is built before the result is examined, so the array and pointer table are kept
    // in both branches.
    auto assigned = std::make_shared<AssignedFrames>(array, std::move(frames), hBoard);
    if (result == 0) {
        ReleaseAssignedFrames();  // the set the record named is gone
        framesInSet = count;
        isBufSetup = true;
    } else {
        // Any answer but 0, a refusal included, may come after the library
        // took the new frames, or it may have kept the old set: both stay
        // alive (a holder dropped here keeps its memory) until the library
        // has certainly let go, and only frames both sets have are used.
        framesInSet = std::min(framesInSet, count);
    }
    assignedFrames = std::move(assigned);
    // Errors are raised only after the record is updated, so a throw still leaves assignedFrames
    // on the new holder; codes outside the table fall through to building views.
    CheckResult(result, kBufferAssignResults);

    const py::ssize_t viewWidth = GetBoardInfo(XSize);
    const py::ssize_t viewHeight = GetBoardInfo(YSize);
    const py::ssize_t step = GetBoardInfo(BytesPerPix);
    const py::dtype type = py::dtype::of<Pixel>();
    for (uint32_t i = 0; i < count; ++i) {
        views.append(MakeView(assignedFrames->Frames()[i], type, {viewHeight, viewWidth}, {viewWidth * step, step}));
    }
    return views;
}

// Only uint8 and uint16 pixel types are instantiated, matching the two dtypes offered to callers.
template py::list BufferedAcquisition::BufferSetupUser<uint8_t>(const CallerFrames<uint8_t> &, uint32_t);
template py::list BufferedAcquisition::BufferSetupUser<uint16_t>(const CallerFrames<uint16_t> &, uint32_t);

void BufferedAcquisition::BufferCleanup() {
    RequireBuffers();
    // Not an error for the caller either way; but a set the library did not
    // free may still be written into.
    if (QaBufferFree(hBoard, &bufferArray) == 0) {
        ReleaseAssignedFrames();
    }
    // Both are cleared whatever the free returned.
    framesInSet = 0;
    isBufSetup = false;
}

void BufferedAcquisition::ClearBuffers() {
    RequireBuffers();
    QaBufferClear(hBoard, &bufferArray);
}

uint32_t BufferedAcquisition::GetNumberOfBuffers() const {
    RequireBuffers();
    // The last requested count, which after a failed setup may differ from framesInSet.
    return numBuffers;
}

void **BufferedAcquisition::BufferPointerArray() {
    RequireBuffers();
    void **frames = nullptr;
    // frames stays null if the library does not fill it.
    QaBufferArrayGet(hBoard, &bufferArray, &frames);
    return frames;
}

QaBufferArray *BufferedAcquisition::BufferArrayRecord() {
    RequireBuffers();
    // Points into this object, so it stays valid only as long as the object; the circular
    // acquisition hands it straight to the library.
    return &bufferArray;
}

// --- triggers and timing generator ------------------------------------------

void BufferedAcquisition::SetTriggerMode(TriggerModes mode, TriggerPolarity polarity) {
    RequireOpen();
    CheckResult(QaTrigModeSet(hBoard, static_cast<uint32_t>(mode), static_cast<uint32_t>(polarity)),
                kTrigModeSetResults);
}

TriggerModes BufferedAcquisition::GetTriggerMode() const {
    RequireOpen();
    uint32_t mode = 0, polarity = 0;
    CheckResult(QaTrigModeGet(hBoard, &mode, &polarity), kTrigModeGetResults);
    // Each of the two trigger getters makes its own QaTrigModeGet call and keeps one of the two
    // outputs.
    return static_cast<TriggerModes>(mode);
}

TriggerPolarity BufferedAcquisition::GetTriggerPolarity() const {
    RequireOpen();
    uint32_t mode = 0, polarity = 0;
    CheckResult(QaTrigModeGet(hBoard, &mode, &polarity), kTrigModeGetResults);
    return static_cast<TriggerPolarity>(polarity);
}

void BufferedAcquisition::IssueSoftwareTrigger() {
    // Forcing a trigger requires buffers, not just an open board.
    RequireBuffers();
    // No catch-all row here, so results other than 85 and 86 return without throwing.
    CheckResult(QaTrigForce(hBoard, QA_TRIG_FORCE_SOFTWARE), kTrigForceResults);
}

ExposureControl BufferedAcquisition::GetExposureControl() const {
    RequireOpen();
    double exposure = 0.0, period = 0.0;
    uint32_t mode = 0, output = 0;
    int32_t level = 0;
    CheckResult(KoConExposureControlGet(hBoard, &exposure, &period, &mode, &level, &output), kExposureGetResults);
    return ExposureControl(exposure, period, static_cast<NTGTrigModes>(mode), level,
                           static_cast<NTGOutputSignal>(output));
}

void BufferedAcquisition::SetExposureControl(const ExposureControl &exposure) {
    RequireOpen();
    // AssertHigh becomes 1 or 0 for the level argument, while the getter hands back the library's
    // signed level unchanged.
    CheckResult(KoConExposureControlSet(hBoard, exposure.ExposurePeriod, exposure.LineFramePeriod,
                                        static_cast<uint32_t>(exposure.TriggerMode), exposure.AssertHigh ? 1 : 0,
                                        static_cast<uint32_t>(exposure.OutputSignal)),
                kExposureSetResults);
}
