// Sequence acquisition: one pass over the buffers, waited for frame by frame or whole.
#pragma once

#include "acquisition/board.h"

class SeqAcquisition : public BufferedAcquisition {
public:
    SeqAcquisition() = default;

    void AqSetup(uint32_t options);
    void AqSetupROI(uint32_t options, uint32_t xOffset, uint32_t yOffset, uint32_t xSize, uint32_t ySize);
    bool IsAqSetup() const { return isAqSetup; }
    void AqControl(AcqCommands cmd, AcqControlOptions options);
    BufferInfo WaitForFrame(uint32_t timeout);
    void WaitSequenceDone(uint32_t timeout);
    void ClearBufferInfo();
    void AqCleanup();

    bool isAqSetup = false;
};
