/* Qalix buffer acquisition library (Qad): boards, buffers, circular and sequence capture. */
#ifndef VX_QAD_H
#define VX_QAD_H

#include "vxtypes.h"

#define QA_ANY_BOARD_TYPE 0xFFFFFFFFu
#define QA_WAIT_FOREVER 0xFFFFFFFFu
#define QA_TRIG_FORCE_SOFTWARE 40u

/* Buffer status passed to QaCirStatusSet. */
#define QA_BUFFER_AVAILABLE 0u

/* The library's record of one set of frame buffers. The caller keeps it and
   passes its address to every buffer and acquisition call; the library owns
   what it points to. */
typedef struct QaBufferArray {
    uint64_t SetId;          /* the library's name for this buffer set, 0 before allocation */
    void **FrameBuffers;     /* NumBuffers frame addresses, in buffer order */
    uint32_t NumBuffers;
    uint32_t FrameSize;      /* bytes per frame as acquired to the host */
    uint32_t LastSeqBuffer;  /* index of the last completed sequence buffer */
    uint32_t Reserved0;
    uint64_t Reserved[4];
} QaBufferArray;

/* Filled by QaCirWaitDoneFrame; handed back whole to QaCirStatusSet. */
typedef struct QaCirWaitRecord {
    uint32_t FrameCount;
    VXTimeStruct TimeStamp;
    VXTime HiResTimeStamp;
    uint32_t BufferNumber;
    uint32_t NumLinesAcquired;
    uint32_t NumItemsOnQueue;
    uint32_t CXPSrcTag;
    uint32_t CXPXOffset;
    uint32_t CXPYOffset;
    uint64_t SetId;          /* buffer set the frame belongs to */
    void *FrameAddress;      /* address of the filled frame */
    uint32_t Reserved[4];
} QaCirWaitRecord;

/* Filled by QaSeqBufferStatus for one buffer of a sequence. */
typedef struct QaSeqBufferInfo {
    uint32_t FrameCount;
    VXTimeStruct TimeStamp;
    VXTime HiResTimeStamp;
    uint32_t NumLinesAcquired;
    uint32_t CXPSrcTag;
    uint32_t CXPXOffset;
    uint32_t CXPYOffset;
    uint32_t Reserved[4];
} QaSeqBufferInfo;

/* Board inquiry keys (QaBrdInquire). */
#define QA_INQ_MODEL 1u
#define QA_INQ_LUT 3u
#define QA_INQ_IDREG 4u
#define QA_INQ_XSIZE 0x10001u
#define QA_INQ_YSIZE 0x10002u
#define QA_INQ_FORMAT 0x10003u
#define QA_INQ_BITSPERPIX 0x10004u
#define QA_INQ_BYTESPERPIX 0x10005u
#define QA_INQ_AQTIMEOUT 0x10006u
#define QA_INQ_FRAMESIZE 0x10007u
#define QA_INQ_FRAMEWIDTH 0x10009u
#define QA_INQ_PACKEDPIXELS 0x10022u

/* Boards */
VX_API VXStatus QaBrdOpen(uint32_t brdType, uint32_t brdNum, VXHandle *hBoard);
VX_API VXStatus QaBrdOpenEx(uint32_t brdType, uint32_t brdNum, VXHandle *hBoard, uint32_t options);
VX_API VXStatus QaBrdOpenCam(uint32_t brdType, uint32_t brdNum, VXHandle *hBoard, const char *camFile);
VX_API VXStatus QaBrdOpenCamEx(uint32_t brdType, uint32_t brdNum, VXHandle *hBoard, const char *camFile,
                               uint32_t options);
VX_API VXStatus QaBrdClose(VXHandle hBoard);
VX_API VXStatus QaBrdInquire(VXHandle hBoard, uint32_t key, uint32_t *value);

/* Status */
VX_API VXStatus QaControlStatusGet(VXHandle hBoard, QaBufferArray *rec, int32_t *start, int32_t *stop,
                                   int32_t *abort, int32_t *pause, int32_t *cleanup);
VX_API VXStatus QaCaptureStatusGet(VXHandle hBoard, QaBufferArray *rec, uint32_t *captured, uint32_t *missed);

/* Triggers */
VX_API VXStatus QaTrigModeSet(VXHandle hBoard, uint32_t mode, uint32_t polarity);
VX_API VXStatus QaTrigModeGet(VXHandle hBoard, uint32_t *mode, uint32_t *polarity);
VX_API VXStatus QaTrigForce(VXHandle hBoard, uint32_t which);

/* Buffers */
VX_API VXStatus QaBufferAllocCam(VXHandle hBoard, QaBufferArray *rec, uint32_t numBuffers);
VX_API VXStatus QaBufferAssign(VXHandle hBoard, QaBufferArray *rec, void **frames, uint32_t numBuffers);
VX_API VXStatus QaBufferArrayGet(VXHandle hBoard, QaBufferArray *rec, void ***frames);
VX_API VXStatus QaBufferClear(VXHandle hBoard, QaBufferArray *rec);
VX_API VXStatus QaBufferFree(VXHandle hBoard, QaBufferArray *rec);

/* Circular acquisition */
VX_API VXStatus QaCircAqSetup(VXHandle hBoard, QaBufferArray *rec, uint32_t errorMode, uint32_t options);
VX_API VXStatus QaCircAqSetupROI(VXHandle hBoard, QaBufferArray *rec, uint32_t xOffset, uint32_t yOffset,
                                 uint32_t xSize, uint32_t ySize, uint32_t errorMode, uint32_t options);
VX_API VXStatus QaCirControl(VXHandle hBoard, QaBufferArray *rec, uint32_t command, uint32_t options);
VX_API VXStatus QaCirWaitDoneFrame(VXHandle hBoard, QaBufferArray *rec, uint32_t timeout,
                                   QaCirWaitRecord *record);
VX_API VXStatus QaCirStatusSet(VXHandle hBoard, QaBufferArray *rec, QaCirWaitRecord record, uint32_t status);
VX_API VXStatus QaCircCleanUp(VXHandle hBoard, QaBufferArray *rec);

/* Sequence acquisition */
VX_API VXStatus QaSeqAqSetup(VXHandle hBoard, QaBufferArray *rec, uint32_t options);
VX_API VXStatus QaSeqAqSetupROI(VXHandle hBoard, QaBufferArray *rec, uint32_t xOffset, uint32_t yOffset,
                                uint32_t xSize, uint32_t ySize, uint32_t options);
VX_API VXStatus QaSeqControl(VXHandle hBoard, QaBufferArray *rec, uint32_t command, uint32_t options);
VX_API VXStatus QaSeqWaitDoneFrame(VXHandle hBoard, QaBufferArray *rec, uint32_t timeout);
VX_API VXStatus QaSeqWaitDone(VXHandle hBoard, QaBufferArray *rec, uint32_t timeout);
VX_API VXStatus QaSeqBufferStatus(VXHandle hBoard, QaBufferArray *rec, uint32_t index, QaSeqBufferInfo *info);
VX_API VXStatus QaSeqBufferStatusClear(VXHandle hBoard, QaBufferArray *rec);
VX_API VXStatus QaSeqCleanUp(VXHandle hBoard, QaBufferArray *rec);

#endif
