/* Image file library (VXDiskIO): frame buffers to and from BMP, TIFF, raw and AVI
   files. The format follows the file name's extension (.bmp, .tif, .tiff, .raw,
   .avi; case does not matter). Every call answers 0 or one of the library's
   status codes (7003 and up). */
#ifndef VX_VXDISKIO_H
#define VX_VXDISKIO_H

#include "vxtypes.h"

/* Writes one frame of width x height pixels of bitsPerPixel bits (8, or 10 to 16
   in 16-bit samples, 24 RGB, 32 RGBX) to fileName. options: WriteOptions bits. */
VX_API VXStatus VXIOWriteSingle(const char *fileName, const void *frame, uint32_t width, uint32_t height,
                                uint32_t bitsPerPixel, uint32_t options);

/* Writes frames[0] .. frames[numBuffers - 1]: one numbered file per frame, counting
   from startNum ("base" + 8-digit number + extension), or every frame into one
   AVI file. */
VX_API VXStatus VXIOWriteMultiple(const char *fileName, void **frames, uint32_t startNum, uint32_t width,
                                  uint32_t height, uint32_t bitsPerPixel, uint32_t numBuffers, uint32_t options);

/* The stored image's width, height and bit depth, and the bytes one of its pixels
   takes in a frame buffer. */
VX_API VXStatus VXIOReadParameters(const char *fileName, uint32_t *width, uint32_t *height, uint32_t *bitDepth,
                                   uint32_t *bytesPerPixel);

/* Reads numBuffers files numbered like VXIOWriteMultiple's, starting with fileName,
   into frames[0] .. frames[numBuffers - 1]; a name without a number is one file,
   read into frames[0]. Each file must hold exactly width x height pixels of
   bitDepth bits. reserved: 0. */
VX_API VXStatus VXIOReadMultiple(const char *fileName, void **frames, uint32_t width, uint32_t height,
                                 uint32_t bitDepth, uint32_t numBuffers, uint32_t reserved);

#endif
