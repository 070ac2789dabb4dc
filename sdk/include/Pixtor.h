/* Display library (Pixtor): an application with an event loop, windows, and the
   hand-over of frames to a window. */
#ifndef VX_PIXTOR_H
#define VX_PIXTOR_H

#include "vxtypes.h"

#ifndef __cplusplus
#include <stdbool.h>
#endif

/* Opaque handle of an application or a window; 0 is never a valid handle. */
typedef uint64_t PXHandle;

/* The frame a window is asked to show next (56 bytes). The library reads the
   pixels during PXWindowSetNextFrame and keeps no pointer into them afterwards. */
typedef struct DisplayFrame {
    const void *data;     /* first pixel of the frame, lines one after another */
    uint64_t width;       /* pixels per line */
    uint64_t height;      /* lines */
    uint32_t format;      /* PX_FORMAT_* word */
    uint32_t reserved0;
    void *owner;          /* the caller's object; the library does not use it */
    VXHandle hBoard;      /* board the frames come from; the library does not use it */
    uint8_t featureFlagA;
    uint8_t featureFlagB;
    uint8_t reserved1[6];
} DisplayFrame;

/* Format word: the low byte is the pixel code, 1..16 for monochrome pixels of
   that many bits (9 to 16 bits in a little-endian 16-bit word unless packed).
   Other codes (colour formats such as 30 and 94) are not shown by this library.
   Either packing bit means the pixels follow each other bit by bit, least
   significant bit first, each line starting on a byte. */
#define PX_FORMAT_CODE_MASK 0xFFu
#define PX_FORMAT_PACKED_ZETA 0x4000u
#define PX_FORMAT_PACKED 0x8000u

/* Features: the library asks the callback when it needs the answer. */
#define PX_FEATURE_USER_CLOSE 20004200u /* true: the user may close the window */
#define PX_FEATURE_STRETCH 20004203u    /* true: fill the window, false: keep the frame's aspect */

/* Signals */
#define PX_SIGNAL_SHOW 10001200u /* windows are created hidden */

/* Boolean properties */
#define PX_PROP_RESIZABLE 10002400u
#define PX_PROP_FIT_TO_FRAME 10002004u /* resize the window to each new frame geometry */
#define PX_PROP_TITLE_INFO 10002200u   /* show the frame geometry in the title */

typedef bool (*PXFeatureCallback)(void *user);

/* Applications. An application's event loop runs in PXAppExec on the calling
   thread until PXAppExit (from any thread, also before PXAppExec) or until the
   user has closed its last window. */
VX_API int PXAppCreate(int argc, char **argv, PXHandle *app);
VX_API int PXAppExec(PXHandle app, int flags);
VX_API int PXAppExit(PXHandle app, int returnCode);
VX_API int PXAppDestroy(PXHandle app);

/* Windows. `user` is handed to the feature callbacks. */
VX_API int PXWindowCreate(PXHandle app, PXHandle *window, void *user);
VX_API int PXWindowDestroy(PXHandle window);
VX_API int PXWindowIsGood(PXHandle window);
VX_API int PXSetFeatureBV(PXHandle window, uint32_t feature, PXFeatureCallback callback);
VX_API int PXSendSignal(PXHandle window, uint32_t signal);
VX_API int PXSetPropBool(PXHandle window, uint32_t property, bool value);
VX_API int PXWindowSetNextFrame(PXHandle window, const DisplayFrame *frame);

#endif
