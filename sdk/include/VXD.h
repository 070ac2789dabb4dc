/* Base driver library (VXD): board kind, strings, registers and CoaXPress access. */
#ifndef VX_VXD_H
#define VX_VXD_H

#include "vxtypes.h"

#define VX_CXP_MASTER_LINK 255u

/* Writes the text for errorCode into text, with textSize as the buffer's capacity; the VXGTL calls
   point here for their error texts. */
VX_API VXStatus VXErrorGetMes(VXHandle hBoard, uint32_t errorCode, char *text, uint32_t textSize);
VX_API VXStatus VXIsCXP(VXHandle hBoard);
VX_API VXStatus VXIsCL(VXHandle hBoard);
VX_API VXStatus VXIsZeta(VXHandle hBoard);
VX_API VXStatus VXGetVFGNum(VXHandle hBoard);
VX_API VXStatus VXGetBoardStrings(VXHandle hBoard, char *model, uint32_t modelSize, char *family,
                                  uint32_t familySize, uint32_t *value1, uint32_t *value2);
VX_API VXStatus VXRegName(VXHandle hBoard, uint32_t regId, char *name, uint32_t nameSize);
VX_API VXStatus VXRegSupported(VXHandle hBoard, uint32_t regId);
/* Unlike its neighbours, VXRegPeek returns the register value itself, so its result carries no
   status. */
VX_API uint32_t VXRegPeek(VXHandle hBoard, uint32_t regId);
VX_API VXStatus VXRegPoke(VXHandle hBoard, uint32_t regId, uint32_t value);
VX_API VXStatus VXCXPReadReg(VXHandle hBoard, uint32_t link, uint32_t address, uint32_t *value);
/* delivered receives a count next to the byteCount asked for, so a caller can compare the two. */
VX_API VXStatus VXCXPReadData(VXHandle hBoard, uint32_t link, uint32_t address, uint32_t byteCount,
                              uint32_t *delivered, uint8_t *data, uint64_t unitSize);
VX_API VXStatus VXCXPWriteReg(VXHandle hBoard, uint32_t link, uint32_t address, uint32_t value);
VX_API VXStatus VXCXPWriteData(VXHandle hBoard, uint32_t link, uint32_t address, const uint8_t *data,
                               uint32_t byteCount);
/* Copies src into dest, with destSize giving dest's capacity. */
VX_API VXStatus VXstrcpy(char *dest, uint32_t destSize, const char *src);

#endif
