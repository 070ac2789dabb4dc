/* Camera Link serial interface library (CLAllSerial): the serial channel of every
   Camera Link port in the system, counted by a serial index. Results are signed:
   0 for success, a negative code otherwise. */
#ifndef VX_CLALLSERIAL_H
#define VX_CLALLSERIAL_H

#include "vxtypes.h"

/* Reference of an opened port: opaque, handed back to every call on the port. */
typedef void *hSerRef;

/* Result codes of the Camera Link serial interface. */
#define CL_ERR_NO_ERR 0
#define CL_ERR_BUFFER_TOO_SMALL (-10001)
#define CL_ERR_PORT_IN_USE (-10003)
#define CL_ERR_TIMEOUT (-10004)
#define CL_ERR_INVALID_INDEX (-10005)
#define CL_ERR_INVALID_REFERENCE (-10006)
#define CL_ERR_BAUD_RATE_NOT_SUPPORTED (-10008)
#define CL_ERR_FUNCTION_NOT_FOUND (-10099)

/* Result codes of the maker's own serial layer. */
#define VXCL_ERR_NO_DEVICE (-1000)
#define VXCL_ERR_RX_FIFO (-1006)
#define VXCL_WARN_SIG_CANCEL (-1015) /* a read was cut short: its port was closed meanwhile */
#define VXCL_ERR_NULL_POINTER (-1017)
#define VXCL_ERR_BYTES_AVAIL (-1018)
#define VXCL_ERR_FLUSH (-1019)

/* Baud rates: one bit each in the bit field of clGetSupportedBaudRates; clSetBaudRate
   takes a single one. */
#define CL_BAUDRATE_9600 0x1u
#define CL_BAUDRATE_19200 0x2u
#define CL_BAUDRATE_38400 0x4u
#define CL_BAUDRATE_57600 0x8u
#define CL_BAUDRATE_115200 0x10u
#define CL_BAUDRATE_230400 0x20u
#define CL_BAUDRATE_460800 0x40u
#define CL_BAUDRATE_921600 0x80u
#define CL_BAUDRATE_AUTOMAX 0x40000000u /* the fastest rate the port supports */

/* Camera Link version a port complies with (clGetPortInfo). */
#define CL_DLL_VERSION_NO_VERSION 1u
#define CL_DLL_VERSION_1_0 2u
#define CL_DLL_VERSION_1_1 3u
#define CL_DLL_VERSION_2_0 4u
#define CL_DLL_VERSION_2_1 5u

VX_API int32_t clSerialInit(uint32_t serialIndex, hSerRef *serialRef);
VX_API void clSerialClose(hSerRef serialRef);

/* *count: bytes to send in, bytes sent out. */
VX_API int32_t clSerialWrite(hSerRef serialRef, const char *data, uint32_t *count, uint32_t timeoutMs);

/* *count: bytes wanted in (at most the buffer's size), bytes delivered out. clSerialRead
   waits for all of them; clSerialReadEx returns as soon as any have arrived. On a
   timeout both deliver what arrived before it. */
VX_API int32_t clSerialRead(hSerRef serialRef, char *buffer, uint32_t *count, uint32_t timeoutMs);
VX_API int32_t clSerialReadEx(hSerRef serialRef, char *buffer, uint32_t *count, uint32_t timeoutMs);

VX_API int32_t clSetBaudRate(hSerRef serialRef, uint32_t baudRate);
VX_API int32_t clFlushPort(hSerRef serialRef);
VX_API int32_t clGetNumBytesAvail(hSerRef serialRef, uint32_t *count);
VX_API int32_t clGetSupportedBaudRates(hSerRef serialRef, uint32_t *baudRates);

/* The sizes carry the buffers' capacities in and the sizes the texts need (with their
   NUL) out. A text that does not fit fills its buffer without a NUL and the call
   answers CL_ERR_BUFFER_TOO_SMALL. */
VX_API int32_t clGetPortInfo(uint32_t serialIndex, char *manufacturerName, uint32_t *nameBytes, char *portID,
                             uint32_t *idBytes, uint32_t *version);

#endif
