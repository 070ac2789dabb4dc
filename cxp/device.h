// A CoaXPress camera's register space through a board object of its own.
#pragma once

#include "acquisition/board.h"

#include <memory>
#include <vector>

class Device {
public:
    Device();
    // The board object is copied: the device never shares its own with the caller.
    explicit Device(const BufferedAcquisition &acquisition);

    void Open();
    void Close();
    int isCXP() const { return boardIsCXP ? 1 : 0; }

    uint32_t CXPReadReg(uint32_t address) const;
    uint32_t CXPReadReg(uint32_t link, uint32_t address) const;
    std::vector<uint8_t> CXPReadData(uint32_t address, uint32_t bytes) const;
    std::vector<uint8_t> CXPReadData(uint32_t link, uint32_t address, uint32_t bytes) const;
    void CXPWriteReg(uint32_t address, uint32_t value) const;
    void CXPWriteReg(uint32_t link, uint32_t address, uint32_t value) const;
    void CXPWriteData(uint32_t address, std::vector<uint8_t> data) const;
    void CXPWriteData(uint32_t link, uint32_t address, std::vector<uint8_t> data) const;

private:
    std::unique_ptr<BufferedAcquisition> acquisition;  // never null
    bool boardIsCXP = false;  // also before the first Open of a copied board object
    bool openedHere = false;  // Close closes only a board that Open opened
};
