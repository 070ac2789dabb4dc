#include "genicam/device.h"

#include "genicam/nodes.h"

#include <VXD.h>

#include <array>
#include <cstring>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

const char *const kBoardNotOpen = "Board not open.";

// Name buffers hold at least this much; a longer name makes them grow.
constexpr std::size_t kNodeNameBuffer = 256;

}  // namespace

void CheckGenTL(uint32_t result, VXHandle hBoard) {
    if (result == 0) {
        return;
    }
    std::array<char, 256> text{};
    VXErrorGetMes(hBoard, result, text.data(), static_cast<uint32_t>(text.size()));
    throw std::runtime_error(TextUpToNul(text.data(), text.size()));
}

void VXGTLDevice::OpenOnBoard(VXHandle board, uint32_t number) {
    // The board handle is kept even when the device does not open: error texts of
    // later calls are looked up for it.
    hBoard = board;
    CheckGenTL(VXGTLDevOpen(hBoard, &hDevice), hBoard);
    deviceOpen = true;
    boardNumber = number;
}

void VXGTLDevice::Open() {
    if (deviceOpen) {
        Close();
    }
    acquisition.Open(true);
    if (!acquisition.isBoardOpen) {
        throw PlainException(kBoardNotOpen);
    }
    OpenOnBoard(acquisition.hBoard, acquisition.boardNumber);
}

void VXGTLDevice::Open(uint32_t boardNumber) {
    if (deviceOpen) {
        Close();
    }
    // The board may already be open elsewhere in this process: the device only
    // needs a handle on it.
    acquisition.Open(boardNumber, static_cast<uint32_t>(AllowTwoOpens));
    if (!acquisition.isBoardOpen) {
        throw PlainException(kBoardNotOpen);
    }
    OpenOnBoard(acquisition.hBoard, boardNumber);
}

void VXGTLDevice::Open(BufferedAcquisition aqObj) {
    if (deviceOpen) {
        Close();
    }
    if (!aqObj.isBoardOpen) {
        throw PlainException(kBoardNotOpen);
    }
    // A borrowed board: Close leaves it to its owner.
    OpenOnBoard(aqObj.hBoard, aqObj.boardNumber);
}

void VXGTLDevice::Close() {
    // Whatever deviceOpen says: a device left behind by a failed open still has its
    // board to close, and the library knows best what a closed handle means.
    CheckGenTL(VXGTLDevClose(hDevice), hBoard);
    if (acquisition.isBoardOpen) {
        acquisition.Close();
    }
    deviceOpen = false;
}

std::vector<std::string> VXGTLDevice::getNodeNames() const {
    std::vector<std::string> names;
    uint64_t count = 0;
    CheckGenTL(VXGTLDevNodeEnum(hDevice, &count), hBoard);
    for (uint64_t index = 0; index < count; ++index) {
        // A name whose calls fail reads as empty: the buffer starts cleared.
        names.push_back(ReadSizedText(kNodeNameBuffer, [&](char *buffer, uint64_t *size) {
                            return VXGTLDevNodeName(hDevice, index, buffer, size);
                        }).second);
    }
    return names;
}

int32_t VXGTLDevice::nodeExists(const std::string &nodeName) const {
    if (nodeName.empty()) {
        throw std::invalid_argument("Node name argument empty.");
    }
    return VXGTLDevNodeExists(hDevice, nodeName.c_str());
}

BaseNode VXGTLDevice::getNode(const std::string &nodeName) const {
    VXGTLNodeHandle hNode = 0;
    CheckGenTL(VXGTLNodeOpen(hDevice, nodeName.c_str(), &hNode), hBoard);
    return BaseNode(hBoard, *this, hNode);
}

int32_t Library::isGood() const {
    // The handle is kept: each successful test adds one reference to a library that
    // the module holds loaded anyway.
#if defined(_WIN32)
    return LoadLibraryA("VXGTLUtil.dll") != nullptr ? 1 : 0;
#else
    return dlopen("libVXGTLUtil.so", RTLD_NOW) != nullptr ? 1 : 0;
#endif
}
