/* Camera interface library (Kod): board search by switch and connector, timing generator. */
#ifndef VX_KOD_H
#define VX_KOD_H

#include "vxtypes.h"

#define KO_SEARCH_FLAGS 0xD0u
#define KO_ERR_NO_SUCH_BOARD 0x10000001u

/* One board found by a search; 288 bytes. */
typedef struct KoBoardEntry {
    char Description[256];
    uint32_t BoardNumber;    /* bytes 256 to 259 */
    uint32_t BoardType;
    uint32_t Switch;
    uint32_t Connector;
    uint32_t Reserved[4];
} KoBoardEntry;

VX_API VXStatus KoSysBoardFindSWConnector(uint32_t flags, uint32_t switchValue, uint32_t connector,
                                          KoBoardEntry *entry);
VX_API VXStatus KoBrdOpen(KoBoardEntry *entry, VXHandle *hBoard, uint32_t options);
VX_API VXStatus KoConExposureControlGet(VXHandle hBoard, double *exposurePeriod, double *lineFramePeriod,
                                        uint32_t *triggerMode, int32_t *assertHigh, uint32_t *outputSignal);
VX_API VXStatus KoConExposureControlSet(VXHandle hBoard, double exposurePeriod, double lineFramePeriod,
                                        uint32_t triggerMode, int32_t assertHigh, uint32_t outputSignal);

#endif
