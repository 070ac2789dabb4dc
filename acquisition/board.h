// The board object: one frame grabber, its buffers and the views over them.
#pragma once

#include "acquisition/common.h"
#include "acquisition/enums.h"
#include "acquisition/records.h"

#include <Qad.h>

#include <pybind11/numpy.h>

#include <array>
#include <memory>
#include <string>

// A numpy array handed in as frame memory, and whether the binding layer had
// to convert it to get there (its memory then dies with the call).
template <typename Pixel>
struct CallerFrames {
    py::array_t<Pixel> array;
    bool converted = false;
};

namespace pybind11 {
namespace detail {
template <typename Pixel>
struct type_caster<CallerFrames<Pixel>> {
    PYBIND11_TYPE_CASTER(CallerFrames<Pixel>, make_caster<array_t<Pixel>>::name);

    bool load(handle src, bool convert) {
        if (isinstance<array_t<Pixel>>(src)) {
            value.array = reinterpret_borrow<array_t<Pixel>>(src);
            value.converted = false;
            return true;
        }
        if (!convert) {
            return false;
        }
        value.array = array_t<Pixel>::ensure(src);
        if (!value.array) {
            PyErr_Clear();
            return false;
        }
        value.converted = true;
        return true;
    }
};
}  // namespace detail
}  // namespace pybind11

// Caller memory the library writes frames into: the array handed to
// BufferSetupUser and the frame pointer array made over it. The library may
// use both until its buffers are freed, which only BufferCleanup, the next
// buffer setup and Close do; so only those let go of them, and a holder that
// dies first keeps them alive for good.
class AssignedFrames {
public:
    AssignedFrames(py::object array, std::unique_ptr<void *[]> frames, VXHandle board)
        : array_(std::move(array)), frames_(std::move(frames)), board_(board) {}
    AssignedFrames(const AssignedFrames &) = delete;
    AssignedFrames &operator=(const AssignedFrames &) = delete;
    ~AssignedFrames();

    void *const *Frames() const { return frames_.get(); }
    // The handle the frames were assigned on: closing it frees them in the library.
    VXHandle Board() const { return board_; }
    // Only once the library has let go, and with the interpreter lock held.
    void Release();

private:
    py::object array_;
    std::unique_ptr<void *[]> frames_;
    VXHandle board_;
};

class BufferedAcquisition {
public:
    BufferedAcquisition();

    // Opens. None looks at isBoardOpen first: the library decides what a
    // second open of the same board means.
    void Open(bool showJustOpen);
    void Open(uint32_t brdNum);
    void Open(uint32_t brdNum, uint32_t options);
    void Open(uint32_t brdNum, const std::string &camFile);
    void Open(uint32_t brdNum, const std::string &camFile, uint32_t options);
    void OpenSWConn(uint32_t switchValue, uint32_t connectorNum);
    void OpenSWConn(uint32_t switchValue, uint32_t connectorNum, uint32_t options);
    void Close();

    // Inquiry and status
    structAcqStatus GetAcqStatus();
    std::array<uint32_t, 2> GetCaptureStatus();
    uint32_t GetBoardInfo(InquireParams key) const;
    uint32_t getBoardNumber() const;
    bool isZeta() const;
    BoardProperties getProperties() const { return properties; }
    bool IsBoardOpen() const { return isBoardOpen; }
    VXHandle BoardHandle() const;

    // Buffers
    py::list BufferSetup(uint32_t count);
    template <typename Pixel>
    py::list BufferSetupUser(const CallerFrames<Pixel> &bufArray, uint32_t count);
    void BufferCleanup();
    void ClearBuffers();
    uint32_t GetNumberOfBuffers() const;
    bool IsBufSetup() const { return isBufSetup; }
    void **BufferPointerArray();
    QaBufferArray *BufferArrayRecord();

    // Triggers and timing generator
    void SetTriggerMode(TriggerModes mode, TriggerPolarity polarity);
    TriggerModes GetTriggerMode() const;
    TriggerPolarity GetTriggerPolarity() const;
    void IssueSoftwareTrigger();
    ExposureControl GetExposureControl() const;
    void SetExposureControl(const ExposureControl &exposure);

    // --- image files (image_files.cpp) ---
    void WriteBuffer(const std::string &fileName, uint32_t bufferNumber, uint32_t writeBufferOptions);
    void WriteBuffers(const std::string &fileName, uint32_t StartNum, uint32_t NumBuffers,
                      uint32_t writeBufferOptions);
    void ReadImageFiles(const std::string &fileName, uint32_t NumBuffers);

    // --- CoaXPress register access (cxp_access.cpp) ---
    // The forms without a link work on the master link. "Board not open." is a
    // runtime error in all eight.
    uint32_t CXPReadReg(uint32_t address) const;
    uint32_t CXPReadReg(uint32_t link, uint32_t address) const;
    std::vector<uint8_t> CXPReadData(uint32_t address, uint32_t bytes) const;
    std::vector<uint8_t> CXPReadData(uint32_t link, uint32_t address, uint32_t bytes) const;
    void CXPWriteReg(uint32_t address, uint32_t value) const;
    void CXPWriteReg(uint32_t link, uint32_t address, uint32_t value) const;
    void CXPWriteData(uint32_t address, std::vector<uint8_t> data) const;
    void CXPWriteData(uint32_t link, uint32_t address, std::vector<uint8_t> data) const;

    // The same operations for callers whose open check fails with another kind
    // (clsDevice). `addressOnlyForm` marks the register read without a link,
    // which names a bad acknowledgement differently.
    uint32_t ReadCXPRegister(Failure notOpen, uint32_t link, uint32_t address, bool addressOnlyForm) const;
    std::vector<uint8_t> ReadCXPData(Failure notOpen, uint32_t link, uint32_t address, uint32_t bytes) const;
    void WriteCXPRegister(Failure notOpen, uint32_t link, uint32_t address, uint32_t value) const;
    void WriteCXPData(Failure notOpen, uint32_t link, uint32_t address, const std::vector<uint8_t> &data) const;

    // --- frame-grabber registers (registers.cpp) ---
    std::string RegName(uint32_t regId) const;
    uint32_t RegId(const std::string &regName) const;
    uint32_t RegPeek(uint32_t regId) const;
    void RegPoke(uint32_t regId, uint32_t value) const;

    // Plain data, shared by copies: copies name the same board, the same
    // library buffers and the same view owner, but keep their own flags.
    VXHandle hBoard = 0;
    bool isBoardOpen = false;
    bool isBufSetup = false;
    uint32_t boardNumber = 0xFFFFFFFFu;
    uint32_t numBuffers = 0;
    QaBufferArray bufferArray{};
    BoardProperties properties{};
    py::object viewOwner;
    // Frames of the buffer set the library really holds: a failed setup leaves
    // numBuffers at its request, but the earlier set is what memory may be
    // bounded by.
    uint32_t framesInSet = 0;
    // The caller's memory behind the buffer set, shared by copies as the set is;
    // empty for library buffers.
    std::shared_ptr<AssignedFrames> assignedFrames;

protected:
    void RequireOpen() const;
    void RequireBuffers() const;
    void RefreshProperties();
    void RequireAcquisition(bool isAqSetup) const;
    static void FinishSetup(uint32_t result, bool &isAqSetup);
    static void FinishCleanup(uint32_t result, bool &isAqSetup);
    // A timeout of 0 means no limit, which the library spells differently.
    static uint32_t LibraryTimeout(uint32_t timeout) { return timeout != 0 ? timeout : QA_WAIT_FOREVER; }
    void RecordOpen(uint32_t brdNum);
    void SetNumBuffers(uint32_t count) { numBuffers = count; }
    // The library has freed the buffer set this object's record named.
    void ReleaseAssignedFrames();
    py::array MakeView(void *frame, const py::dtype &type, std::initializer_list<py::ssize_t> shape,
                       std::initializer_list<py::ssize_t> strides);
};
