// libVXDiskIO: image files written from and read into frame buffers, over the simulator core.
#include "VXDiskIO.h"

#include "sim_diskio.h"
#include "sim_face.h"

using namespace vxsim;

VX_API VXStatus VXIOWriteSingle(const char *fileName, const void *frame, uint32_t width, uint32_t height,
                                uint32_t bitsPerPixel, uint32_t options) {
    return guarded("VXIOWriteSingle", {S(fileName), P(frame), U(width), U(height), U(bitsPerPixel), U(options)}, [&] {
        // A single frame goes through the same impl::write_images as a series: &frame makes a
        // one-element array of frame pointers, with count 1 and start number 0. The false flag
        // marks the single-file form, which VXIOWriteMultiple sets true.
        return impl::write_images(fileName, &frame, 1, 0, false, width, height, bitsPerPixel, options);
    });
}

VX_API VXStatus VXIOWriteMultiple(const char *fileName, void **frames, uint32_t startNum, uint32_t width,
                                  uint32_t height, uint32_t bitsPerPixel, uint32_t numBuffers, uint32_t options) {
    return guarded("VXIOWriteMultiple",
                   {S(fileName), P(frames), U(startNum), U(width), U(height), U(bitsPerPixel), U(numBuffers),
                    U(options)},
                   [&] {
                       // numBuffers frame pointers are taken from frames, and startNum is passed
                       // on as the first number of the series.
                       return impl::write_images(fileName, frames, numBuffers, startNum, true, width, height,
                                                 bitsPerPixel, options);
                   });
}

VX_API VXStatus VXIOReadParameters(const char *fileName, uint32_t *width, uint32_t *height, uint32_t *bitDepth,
                                   uint32_t *bytesPerPixel) {
    // Only fileName is recorded, because the four pointers are outputs that impl::read_parameters
    // fills.
    return guarded("VXIOReadParameters", {S(fileName)},
                   [&] { return impl::read_parameters(fileName, width, height, bitDepth, bytesPerPixel); });
}

VX_API VXStatus VXIOReadMultiple(const char *fileName, void **frames, uint32_t width, uint32_t height,
                                 uint32_t bitDepth, uint32_t numBuffers, uint32_t reserved) {
    return guarded("VXIOReadMultiple",
                   {S(fileName), P(frames), U(width), U(height), U(bitDepth), U(numBuffers), U(reserved)},
                   [&] { return impl::read_images(fileName, frames, numBuffers, width, height, bitDepth); });
}
