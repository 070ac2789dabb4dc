// The board object: one frame grabber, its buffers and the views over them.
#pragma once

#include "acquisition/common.h"
#include "acquisition/enums.h"
#include "acquisition/records.h"

#include <Qad.h>

#include <pybind11/numpy.h>

#include <array>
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
    py::array MakeView(void *frame, const py::dtype &type, std::initializer_list<py::ssize_t> shape,
                       std::initializer_list<py::ssize_t> strides);
};
