// A CoaXPress camera's register space, reached over the frame grabber's links.
#include "acquisition/board_members.h"
#include "acquisition/cxp_access.h"
#include "acquisition/docstrings_cxp.h"

#include <VXD.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

namespace {

constexpr uint32_t kMasterLink = VX_CXP_MASTER_LINK;
// The library's own argument to the block read; it is always 4.
constexpr uint64_t kDataUnit = 4;

constexpr uint32_t kNotCXP = 4496;
constexpr uint32_t kAckTimeout = 4497;
constexpr uint32_t kAckError = 4498;

const std::initializer_list<ResultCode> kCXPResults = {
    {kNotCXP, Failure::Domain, "Board is not a CXP device."},
    {kAckTimeout, Failure::Runtime, "Timeout waiting for acknowledgement."},
    {kAckError, Failure::Runtime, "Error code in camera acknowledgement."},
};

void RequireOpenAs(bool isBoardOpen, Failure notOpen) {
    if (!isBoardOpen) {
        Raise(notOpen, "Board not open.");
    }
}

// A read buffer that is zeroed without touching its pages first, so that a large
// request costs no more than the library's own writes, and bytes the library did
// not write read as zeros instead of old heap contents.
struct ReadBuffer {
    explicit ReadBuffer(uint32_t bytes) : data(static_cast<uint8_t *>(std::calloc(bytes == 0 ? 1 : bytes, 1))) {
        if (data == nullptr) {
            throw std::bad_alloc();
        }
    }
    ~ReadBuffer() { std::free(data); }
    ReadBuffer(const ReadBuffer &) = delete;
    ReadBuffer &operator=(const ReadBuffer &) = delete;

    uint8_t *data;
};

}  // namespace

uint32_t BufferedAcquisition::ReadCXPRegister(Failure notOpen, uint32_t link, uint32_t address,
                                              bool addressOnlyForm) const {
    RequireOpenAs(isBoardOpen, notOpen);
    // Left as 0 when the library answers a code it does not explain without writing the value.
    uint32_t value = 0;
    const uint32_t result = VXCXPReadReg(hBoard, link, address, &value);
    if (addressOnlyForm && result == kAckError) {
        // The register read on the master link has always named a bad acknowledgement this way.
        Raise(Failure::Runtime, "Illformed acknowledgement from camera");
    }
    CheckResult(result, kCXPResults);
    return value;
}

std::vector<uint8_t> BufferedAcquisition::ReadCXPData(Failure notOpen, uint32_t link, uint32_t address,
                                                      uint32_t bytes) const {
    RequireOpenAs(isBoardOpen, notOpen);
    if ((bytes & 3u) != 0) {
        throw std::invalid_argument("The bytes parameter not a multiple of 4.");
    }
    ReadBuffer buffer(bytes);
    uint32_t delivered = 0;
    CheckResult(VXCXPReadData(hBoard, link, address, bytes, &delivered, buffer.data, kDataUnit), kCXPResults);
    // The library's count is not trusted beyond the buffer it was given.
    const uint32_t count = std::min(delivered, bytes);
    return std::vector<uint8_t>(buffer.data, buffer.data + count);
}

void BufferedAcquisition::WriteCXPRegister(Failure notOpen, uint32_t link, uint32_t address, uint32_t value) const {
    RequireOpenAs(isBoardOpen, notOpen);
    CheckResult(VXCXPWriteReg(hBoard, link, address, value), kCXPResults);
}

void BufferedAcquisition::WriteCXPData(Failure notOpen, uint32_t link, uint32_t address,
                                       const std::vector<uint8_t> &data) const {
    RequireOpenAs(isBoardOpen, notOpen);
    // The count crosses as 32 bits: a longer block would be cut short without a word.
    if (data.size() > std::numeric_limits<uint32_t>::max()) {
        throw std::invalid_argument("The data parameter holds more than 4294967295 bytes.");
    }
    // An empty block still hands the library a valid address.
    static const uint8_t kNoData = 0;
    const uint8_t *bytes = data.empty() ? &kNoData : data.data();
    CheckResult(VXCXPWriteData(hBoard, link, address, bytes, static_cast<uint32_t>(data.size())), kCXPResults);
}

uint32_t BufferedAcquisition::CXPReadReg(uint32_t address) const {
    return ReadCXPRegister(Failure::Runtime, kMasterLink, address, true);
}

uint32_t BufferedAcquisition::CXPReadReg(uint32_t link, uint32_t address) const {
    return ReadCXPRegister(Failure::Runtime, link, address, false);
}

std::vector<uint8_t> BufferedAcquisition::CXPReadData(uint32_t address, uint32_t bytes) const {
    return ReadCXPData(Failure::Runtime, kMasterLink, address, bytes);
}

std::vector<uint8_t> BufferedAcquisition::CXPReadData(uint32_t link, uint32_t address, uint32_t bytes) const {
    return ReadCXPData(Failure::Runtime, link, address, bytes);
}

void BufferedAcquisition::CXPWriteReg(uint32_t address, uint32_t value) const {
    WriteCXPRegister(Failure::Runtime, kMasterLink, address, value);
}

void BufferedAcquisition::CXPWriteReg(uint32_t link, uint32_t address, uint32_t value) const {
    WriteCXPRegister(Failure::Runtime, link, address, value);
}

void BufferedAcquisition::CXPWriteData(uint32_t address, std::vector<uint8_t> data) const {
    WriteCXPData(Failure::Runtime, kMasterLink, address, data);
}

void BufferedAcquisition::CXPWriteData(uint32_t link, uint32_t address, std::vector<uint8_t> data) const {
    WriteCXPData(Failure::Runtime, link, address, data);
}

void DeclareCXPAccess(BoardClass &board) {
    DeclareCXPMembers(board, {doc::CXPReadRegMaster, doc::CXPReadRegLink, doc::CXPReadDataMaster, doc::CXPReadDataLink,
                              doc::CXPWriteRegMaster, doc::CXPWriteRegLink, doc::CXPWriteDataMaster,
                              doc::CXPWriteDataLink});
}
