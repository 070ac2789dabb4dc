/* GenTL node access library (VXGTLUtil): the GenICam features of the camera on a board. */
#ifndef VX_VXGTLUTIL_H
#define VX_VXGTLUTIL_H

#include "vxtypes.h"

/* Opaque handles of the library, stored and passed on unchanged by their users. */
typedef uint64_t VXGTLDeviceHandle;
typedef uint64_t VXGTLNodeHandle;

/* Information codes of VXGTLNodeRead / VXGTLNodeWrite. */
#define VXGTL_INFO_TYPE 0u           /* int32: a VXGTL_TYPE_ code */
#define VXGTL_INFO_ACCESS 1u         /* int32: a VXGTL_ACCESS_ code */
#define VXGTL_INFO_NAME 2u           /* text */
#define VXGTL_INFO_DISPLAY_NAME 3u   /* text */
#define VXGTL_INFO_TOOLTIP 4u        /* text */
#define VXGTL_INFO_DESCRIPTION 5u    /* text */
#define VXGTL_INFO_VALUE 0x1000u     /* int64, double or int32 (boolean); written with no data: execute */
#define VXGTL_INFO_VALUE_TEXT 0x1001u /* text */
#define VXGTL_INFO_MINIMUM 0x1002u   /* int64 or double */
#define VXGTL_INFO_MAXIMUM 0x1003u   /* int64 or double */
#define VXGTL_INFO_INCREMENT 0x1004u /* int64 or double */
#define VXGTL_INFO_MAX_LENGTH 0x1005u /* int64 */
#define VXGTL_INFO_UNIT 0x1006u      /* text: unit of an integer or float */
#define VXGTL_INFO_CHILD_COUNT 0x1008u /* int64: children of a category, entries of an enumeration */
#define VXGTL_INFO_CHILD_NAMES 0x1009u /* name table */
#define VXGTL_INFO_ENTRY_VALUES 0x100Au /* int64 array */
#define VXGTL_INFO_ENTRY_NAME 0x100Bu /* text: node name of the selected entry */
#define VXGTL_INFO_ENTRY_SYMBOLICS 0x100Cu /* name table */
#define VXGTL_INFO_ENTRY_SYMBOLIC 0x100Du /* text: symbolic of the selected entry, or of the entry node itself */

/* Node type codes (VXGTL_INFO_TYPE). */
#define VXGTL_TYPE_UNKNOWN 0
#define VXGTL_TYPE_VALUE 1
#define VXGTL_TYPE_BASE 2
#define VXGTL_TYPE_INTEGER 3
#define VXGTL_TYPE_BOOLEAN 4
#define VXGTL_TYPE_COMMAND 5
#define VXGTL_TYPE_FLOAT 6
#define VXGTL_TYPE_STRING 7
#define VXGTL_TYPE_REGISTER 8
#define VXGTL_TYPE_CATEGORY 9
#define VXGTL_TYPE_ENUMERATION 10
#define VXGTL_TYPE_ENUM_ENTRY 11
#define VXGTL_TYPE_PORT 12

/* Access codes (VXGTL_INFO_ACCESS). */
#define VXGTL_ACCESS_UNKNOWN 0
#define VXGTL_ACCESS_NI 1
#define VXGTL_ACCESS_NA 2
#define VXGTL_ACCESS_RO 3
#define VXGTL_ACCESS_WO 4
#define VXGTL_ACCESS_RW 5

/*
 * A name table is one block: unsigned 64-bit offsets from the block's start, ended by an
 * offset of 0, each pointing at a NUL-terminated name inside the block.
 *
 * Reads: with no buffer, *size receives the number of bytes the data needs. With a
 * buffer, *size is its capacity on entry; the data is written only when it fits, and
 * *size then holds the bytes written. Every call answers 0 on success or an error code
 * whose text VXErrorGetMes gives; VXGTLDevNodeExists answers 1 or 0.
 */
VX_API VXStatus VXGTLDevOpen(VXHandle hBoard, VXGTLDeviceHandle *hDevice);
VX_API VXStatus VXGTLDevClose(VXGTLDeviceHandle hDevice);
VX_API VXStatus VXGTLDevNodeEnum(VXGTLDeviceHandle hDevice, uint64_t *count);
VX_API VXStatus VXGTLDevNodeName(VXGTLDeviceHandle hDevice, uint64_t index, char *name, uint64_t *size);
VX_API int32_t VXGTLDevNodeExists(VXGTLDeviceHandle hDevice, const char *name);
VX_API VXStatus VXGTLNodeOpen(VXGTLDeviceHandle hDevice, const char *name, VXGTLNodeHandle *hNode);
VX_API VXStatus VXGTLNodeRead(VXGTLNodeHandle hNode, uint32_t info, void *buffer, uint64_t *size);
VX_API VXStatus VXGTLNodeWrite(VXGTLNodeHandle hNode, uint32_t info, const void *data, uint64_t size);

#endif
