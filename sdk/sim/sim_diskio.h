// Image files for libVXDiskIO: the status codes the library answers and the core's
// entry points behind its four calls (sim_diskio.cpp).
//
// Formats, chosen from the name's extension whatever its case:
//   .bmp         8 (grey, with a grey palette), 24 (RGB) and 32 (RGBX) bits
//   .tif, .tiff  8, 10 to 16 (in 16-bit samples), 24 and 32 bits, through libtiff
//   .raw         any of those, the bytes of the frame as they are, described by a
//                text file of the same name plus ".txt" ("width = 640" lines)
//   .avi         8, 24 and 32 bits, uncompressed frames; written only
// Frame memory holds pixels in the board's order: 1 byte, 2 bytes little endian, or
// R, G, B (, X) bytes. Written files show the frame as it is displayed, first line at
// the top; options BottomUp turns it upside down, RGBSwap exchanges red and blue
// (24 and 32 bits), PackRGBXToRGB stores 32-bit frames as 24-bit ones, and without
// OverwriteFile an existing file is left alone (the format's "opening" code). Other
// option bits are ignored.
//
// Numbered files: the base name (the name without its extension) followed by the
// number, at least 8 digits, then the extension: "img.bmp", 5 -> "img00000005.bmp".
// A name to read whose base name ends in 8 digits or more is the first of such a
// series, and the following files count up from it keeping its width; any other
// name is one image, read into the first buffer.
#ifndef VXSIM_DISKIO_H
#define VXSIM_DISKIO_H

#include <cstdint>

#include "sim_core.h"

#define VXSIM_DISKIO_CODE_TABLE(X)                                                                               \
    X(IO_AVI_NOT_READABLE, 7003u, "AVI files cannot be read")                                                    \
    X(IO_NO_NAME, 7004u, "No file name given")                                                                   \
    X(IO_NO_BUFFERS, 7006u, "No buffers given")                                                                  \
    X(IO_BAD_WIDTH, 7007u, "Width is zero")                                                                      \
    X(IO_BAD_HEIGHT, 7008u, "Height is zero")                                                                    \
    X(IO_RAW_DEPTH, 7009u, "Bit depth not supported for raw files")                                              \
    X(IO_BAD_DEPTH, 7013u, "Bit depth not supported (BMP: 8, 24, 32), or (reading) not the one asked")                \
    X(IO_BMP_OPEN, 7014u, "Cannot open the BMP file, or it exists and may not be overwritten")                   \
    X(IO_BMP_HEADER, 7015u, "Cannot write the BMP header, or the image is too large for BMP")                    \
    X(IO_BMP_WRITE, 7016u, "Cannot write BMP image data")                                                        \
    X(IO_BMP_READ, 7017u, "BMP image data missing or unreadable")                                                \
    X(IO_NO_MEMORY, 7020u, "Out of memory")                                                                      \
    X(IO_TIF_DEPTH, 7022u, "Bit depth not supported for TIFF files")                                             \
    X(IO_TIF_OPEN, 7023u, "Cannot open the TIFF file, or it exists and may not be overwritten")                  \
    X(IO_TIF_HEADER, 7024u, "Cannot write the TIFF header")                                                      \
    X(IO_TIF_WRITE, 7025u, "Cannot write TIFF image data")                                                       \
    X(IO_TIF_READ, 7026u, "TIFF image data unreadable")                                                          \
    X(IO_RAW_OPEN, 7027u, "Cannot open the raw file (or its description), or it exists")                         \
    X(IO_RAW_DATA, 7028u, "Cannot write raw image data, or the raw file is not the size described")              \
    X(IO_AVI_DEPTH, 7030u, "Bit depth not supported for AVI files")                                              \
    X(IO_AVI_OPEN, 7031u, "Cannot open the AVI file, or it exists and may not be overwritten")                   \
    X(IO_AVI_WRITE, 7032u, "Cannot write AVI frame data")                                                        \
    X(IO_AVI_TOO_LARGE, 7034u, "The frames do not fit one AVI file")                                             \
    X(IO_AVI_HEADER, 7037u, "Cannot write the AVI headers or index")                                             \
    X(IO_BAD_FORMAT, 7038u, "Unknown extension, not a file of that format, or (reading) not the size asked for") \
    X(IO_RAW_INFO_OPEN, 7042u, "Cannot create the raw file's description")                                       \
    X(IO_RAW_INFO_WRITE, 7043u, "Cannot write the raw file's description")

namespace vxsim {

enum DiskCode : uint32_t {
#define VXSIM_DISKIO_CODE_ENUM(name, value, text) name = value,
    VXSIM_DISKIO_CODE_TABLE(VXSIM_DISKIO_CODE_ENUM)
#undef VXSIM_DISKIO_CODE_ENUM
};

namespace impl {

VXSIM_API VXStatus write_images(const char *name, const void *const *frames, uint32_t count, uint32_t start,
                                bool numbered, uint32_t width, uint32_t height, uint32_t bits, uint32_t options);
VXSIM_API VXStatus read_parameters(const char *name, uint32_t *width, uint32_t *height, uint32_t *bits,
                                   uint32_t *pixel_bytes);
VXSIM_API VXStatus read_images(const char *name, void *const *frames, uint32_t count, uint32_t width,
                               uint32_t height, uint32_t bits);

}  // namespace impl
}  // namespace vxsim

#endif
