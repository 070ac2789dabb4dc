/* Types shared by every library of the Varnix acquisition SDK. */
#ifndef VX_TYPES_H
#define VX_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
#define VX_EXTERN_C extern "C"
#else
#define VX_EXTERN_C
#endif

#if defined(_WIN32)
#define VX_API VX_EXTERN_C __declspec(dllimport)
#else
#define VX_API VX_EXTERN_C __attribute__((visibility("default")))
#endif

/* Opaque handle of an open board; the first argument of every board call. */
typedef uint64_t VXHandle;

/* Every call answers a status: 0 is success, anything else a code of the call. */
typedef uint32_t VXStatus;

/* Calendar time of a frame, to the millisecond. */
typedef struct _VXTimeStruct {
    uint32_t msec;
    uint32_t sec;
    uint32_t min;
    uint32_t hour;
    uint32_t day;
    uint32_t yday;
    uint32_t mon;
    uint32_t year;
} VXTimeStruct;

/* High-resolution time of a frame. */
typedef struct _VXTime {
    uint32_t usec;
    uint32_t sec;
    uint32_t min;
    uint32_t hour;
    uint64_t highResCount;
    uint64_t TicksPerSecond;
    double totalSec;
} VXTime;

#endif
