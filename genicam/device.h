// The GenTL device of the camera on a frame grabber, the node library's presence test,
// and the helpers every GenICam class reads the node library through.
#pragma once

#include "acquisition/board.h"

#include <VXGTLUtil.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BaseNode;

class VXGTLDevice {
public:
    VXGTLDevice() = default;

    static uint32_t boardCount() { return 0; }

    // Each Open closes an open device first; none closes a board it finds open.
    void Open();
    void Open(uint32_t boardNumber);
    void Open(BufferedAcquisition aqObj);
    void Close();

    bool isOpen() const { return deviceOpen; }
    uint32_t getBoardNumber() const { return boardNumber; }
    std::vector<std::string> getNodeNames() const;
    int32_t nodeExists(const std::string &nodeName) const;
    BaseNode getNode(const std::string &nodeName) const;

    // Plain data, copied whole into every node made from this device: copies share
    // the device and board handles but keep their own flags.
    VXGTLDeviceHandle hDevice = 0;
    uint32_t boardNumber = 0xFFFFFFFFu;  // as the board object before its first open
    bool deviceOpen = false;
    VXHandle hBoard = 0;
    BufferedAcquisition acquisition;

private:
    void OpenOnBoard(VXHandle board, uint32_t number);
};

// Presence test of the node library.
class Library {
public:
    int32_t isGood() const;
};

// Raises the library's own text for a failed node library call, looked up for the
// board the device or node belongs to.
void CheckGenTL(uint32_t result, VXHandle hBoard);

// Reads a text whose size the library reports first (a call with no buffer). The
// buffer holds at least `minimum` bytes and grows to the reported size, so a text
// longer than usual is read whole rather than written past the buffer's end.
// `read(buffer, &size)` makes one library call and returns its result.
template <typename Read>
std::pair<uint32_t, std::string> ReadSizedText(std::size_t minimum, Read read) {
    constexpr uint64_t kLargestText = 1u << 20;  // a size beyond this is no text's
    uint64_t size = 0;
    read(nullptr, &size);
    std::vector<char> buffer(static_cast<std::size_t>(std::max<uint64_t>(minimum, std::min(size, kLargestText))), 0);
    size = std::min<uint64_t>(size, buffer.size());
    uint32_t result = read(buffer.data(), &size);
    return {result, TextUpToNul(buffer.data(), buffer.size())};
}
