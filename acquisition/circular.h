// Circular acquisition: the buffers as a queue that the board fills over and over.
#pragma once

#include "acquisition/board.h"

class CircularAcquisition : public BufferedAcquisition {
public:
    CircularAcquisition() = default;
    explicit CircularAcquisition(ErrorMode mode) : errorMode(static_cast<uint32_t>(mode)) {}

    void AqSetup(uint32_t options);
    void AqSetupROI(uint32_t options, uint32_t xOffset, uint32_t yOffset, uint32_t xSize, uint32_t ySize);
    bool IsAqSetup() const { return isAqSetup; }
    void AqControl(AcqCommands cmd, AcqControlOptions options);
    BufferInfo WaitForFrame(uint32_t timeout);
    void AqCleanup();

    // Zeroed so that a record the library never filled reads as zeros.
    QaCirWaitRecord waitRecord{};
    uint32_t errorMode = static_cast<uint32_t>(ErStop);
    bool isAqSetup = false;
};
