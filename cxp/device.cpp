/*
 * Gives Python a CoaXPress camera's register and data space through a board object the Device owns
 * on the heap, either new or copied from the caller's. Open opens that board only if it is not
 * open yet, remembers whether it did, and refuses a board that is not CoaXPress. Close then closes
 * only a board that Open opened. Each read and write forwards to the board object, using the
 * master link for the overloads that take no link.
 */
#include "cxp/device.h"

#include <VXD.h>

namespace {

constexpr uint32_t kMasterLink = VX_CXP_MASTER_LINK;

}  // namespace

Device::Device() : acquisition(std::make_unique<BufferedAcquisition>()) {}

Device::Device(const BufferedAcquisition &source) : acquisition(std::make_unique<BufferedAcquisition>(source)) {}

void Device::Open() {
    try {
        // A board object that arrives already open is used as it is, and Close will leave it open.
        if (!acquisition->isBoardOpen) {
            acquisition->Open(false);
            openedHere = true;
        } else {
            openedHere = false;
        }
    } catch (...) {
        // Any failure while opening, whatever its type, reaches Python as this one runtime error.
        throw std::runtime_error("Unable to open selected board.");
    }
    if (!acquisition->isBoardOpen) {
        throw PlainException("Board not open.");
    }
    // Set before the check, so that isCXP reports 0 after the throw below.
    boardIsCXP = VXIsCXP(acquisition->hBoard) != 0;
    if (!boardIsCXP) {
        throw std::runtime_error("Board is not a CXP Device");
    }
}

void Device::Close() {
    // A board closed here once stays closed: a second Close must not hand the
    // library a handle it already released.
    if (openedHere && acquisition->isBoardOpen) {
        acquisition->Close();
    }
}

// Register reads and writes report a closed board as a plain exception, block
// reads and writes as a runtime error.

uint32_t Device::CXPReadReg(uint32_t address) const {
    // Only the master-link read passes true as its last argument; the link overload passes false.
    return acquisition->ReadCXPRegister(Failure::Plain, kMasterLink, address, true);
}

uint32_t Device::CXPReadReg(uint32_t link, uint32_t address) const {
    return acquisition->ReadCXPRegister(Failure::Plain, link, address, false);
}

std::vector<uint8_t> Device::CXPReadData(uint32_t address, uint32_t bytes) const {
    return acquisition->ReadCXPData(Failure::Runtime, kMasterLink, address, bytes);
}

std::vector<uint8_t> Device::CXPReadData(uint32_t link, uint32_t address, uint32_t bytes) const {
    return acquisition->ReadCXPData(Failure::Runtime, link, address, bytes);
}

void Device::CXPWriteReg(uint32_t address, uint32_t value) const {
    acquisition->WriteCXPRegister(Failure::Plain, kMasterLink, address, value);
}

void Device::CXPWriteReg(uint32_t link, uint32_t address, uint32_t value) const {
    acquisition->WriteCXPRegister(Failure::Plain, link, address, value);
}

void Device::CXPWriteData(uint32_t address, std::vector<uint8_t> data) const {
    acquisition->WriteCXPData(Failure::Runtime, kMasterLink, address, data);
}

void Device::CXPWriteData(uint32_t link, uint32_t address, std::vector<uint8_t> data) const {
    acquisition->WriteCXPData(Failure::Runtime, link, address, data);
}
