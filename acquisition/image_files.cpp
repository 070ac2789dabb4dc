// Frame buffers written to image files and read back through the image file
// library, which picks BMP, TIFF, raw or AVI from the file name's extension.
#include "acquisition/board_members.h"
#include "acquisition/docstrings_image_files.h"

#include <VXD.h>
#include <VXDiskIO.h>

#include <string>
#include <vector>

namespace {

// VXstrcpy writes at most this many bytes, the terminating NUL included.
constexpr uint32_t kNameLimit = 256;

const char *const kBufferNumberTooLarge = "Buffer Number greater than the number of buffers allocated.";

// Results both writers map alike.
const std::initializer_list<ResultCode> kWriterResults = {
    {7004, Failure::InvalidArgument, "No file name given."},
    {7006, Failure::InvalidArgument, "The number of buffers must be greater than zero."},
    {7007, Failure::InvalidArgument, "Invalid XSize. The XSize must be greater than zero."},
    {7008, Failure::InvalidArgument, "Invalid YSize. The XSize must be greater than zero."},
    {7009, Failure::InvalidArgument, "Unknown bit depth."},
    {7010, Failure::InvalidArgument, "Bit depth error."},
    {7011, Failure::InvalidArgument, "Bit depth error."},
    {7014, Failure::InvalidArgument, "Failed opening BMP file."},
    {7015, Failure::InvalidArgument, "Failed writing BMP header to file."},
    {7016, Failure::InvalidArgument, "NFailed writing image data to BMP file."},
    {7020, Failure::Runtime, "Failed to allocate memory."},
    {7023, Failure::InvalidArgument, "Failed opening tif file."},
    {7024, Failure::InvalidArgument, "Failed writing tif header to file."},
    {7025, Failure::InvalidArgument, "Failed writing image data to tif file."},
    {7027, Failure::InvalidArgument, "Failed opening raw file."},
    {7028, Failure::InvalidArgument, "Failed writing image data to raw file."},
    {7031, Failure::InvalidArgument, "Failed opening AVI file."},
    {7032, Failure::InvalidArgument, "Failed writing image data to the AVI stream."},
    {7034, Failure::InvalidArgument, "Error creating AVI stream."},
    {7035, Failure::InvalidArgument, "Error with dialog box save options for AVI."},
    {7036, Failure::InvalidArgument, "Error with compressing the stream."},
    {7037, Failure::InvalidArgument, "Error putting AVI header in the stream."},
    {7038, Failure::InvalidArgument, "Invalid file format. Please use BMP, TIFF, or raw."},
    {7042, Failure::InvalidArgument, "Failed to open the text file to write raw image file information."},
    {7043, Failure::InvalidArgument, "Failed to write the data to the raw text file."},
};

// The bit depth results, which each writer words its own way.
const std::initializer_list<ResultCode> kWriteBufferDepthResults = {
    {7013, Failure::InvalidArgument, "Bit depth error."},
    {7022, Failure::InvalidArgument, "Invalid tif bit depth."},
    {7030, Failure::InvalidArgument, "Invalid bit depth for AVI."},
};

const std::initializer_list<ResultCode> kWriteBuffersDepthResults = {
    {7013, Failure::InvalidArgument, "Invalid bit depth for BMP. BMP supports 8, 24 and 32 bit pixel depths."},
    {7022, Failure::InvalidArgument, "Invalid tif bit depth. bit depth must be 8, 10, 12, 14, 16, 24 or 32."},
    {7030, Failure::InvalidArgument, "Invalid bit depth for AVI. AVI supports 8, 24 and 32 bit pixel depths."},
};

// The reader's results. The library answers 7027 and 7028 when a raw file (or
// the text file describing it) cannot be opened or read; reported as success
// they would leave the buffers as they were without a word.
const std::initializer_list<ResultCode> kReaderResults = {
    {7003, Failure::InvalidArgument, "Can\u2019t read an AVI file with this function."},
    {7013, Failure::InvalidArgument, "Bit depth error."},
    {7014, Failure::Runtime, "Failed opening BMP file."},
    {7017, Failure::Runtime, "Failed reading image data from BMP file."},
    {7020, Failure::Runtime, "Failed to allocate memory."},
    {7023, Failure::Runtime, "Failed opening tif file."},
    {7026, Failure::Runtime, "Failed reading image data from tif file."},
    {7027, Failure::Runtime, "Failed opening raw file."},
    {7028, Failure::Runtime, "Failed reading image data from raw file."},
    {7038, Failure::InvalidArgument, "Invalid file format."},
};

void CheckWriteResult(uint32_t result, std::initializer_list<ResultCode> depthResults) {
    CheckResult(result, depthResults);
    CheckResult(result, kWriterResults);
}

// The name as the library gets it: the copy VXstrcpy makes. A name that does
// not fit the copy would come out cut short, and so would one with a NUL inside:
// either would name another file than the caller's, so neither goes further.
class FileNameCopy {
public:
    explicit FileNameCopy(const std::string &name) {
        if (name.size() >= kNameLimit) {
            throw std::invalid_argument("File name too long: it must be shorter than 256 bytes.");
        }
        if (name.find('\0') != std::string::npos) {
            throw std::invalid_argument("File name must not contain a null character.");
        }
        copy_.assign(kNameLimit, '\0');
        VXstrcpy(copy_.data(), kNameLimit, name.c_str());
    }
    const char *c_str() const { return copy_.data(); }

private:
    std::vector<char> copy_;
};

// The frame addresses the library holds for the board's buffers.
void **FrameAddresses(BufferedAcquisition &board) {
    void **frames = board.BufferPointerArray();
    if (frames == nullptr) {
        // The library listed no frames: there is nothing to write or read into.
        throw PlainException("Buffers not allocated.");
    }
    return frames;
}

// Bytes the library takes for a pixel of `bits` bits: 10 to 16 bits in two bytes, and so on.
uint64_t PixelBytes(uint32_t bits) { return (uint64_t{bits} + 7) / 8; }

struct WriteGeometry {
    uint32_t bits, height, width;
};

// The frame as the library is to read it from the buffers.
WriteGeometry FrameGeometry(const BufferedAcquisition &board) {
    WriteGeometry geometry{};
    geometry.bits = board.GetBoardInfo(BitsPerPix);
    geometry.height = board.GetBoardInfo(YSize);
    geometry.width = board.GetBoardInfo(XSize);
    // The library reads each pixel in the bytes its bit depth takes; a board whose
    // buffers give a pixel fewer would have it read past the end of the frame.
    if (PixelBytes(geometry.bits) > board.GetBoardInfo(BytesPerPix)) {
        throw std::invalid_argument("The bit depth takes more bytes per pixel than the frame buffers hold.");
    }
    return geometry;
}

void RequireBufferCount(uint32_t count, uint32_t allocated) {
    // The library takes `count` addresses from the array, which holds `allocated`.
    if (count > allocated) {
        Raise(Failure::OutOfRange, kBufferNumberTooLarge);
    }
}

}  // namespace

void BufferedAcquisition::WriteBuffer(const std::string &fileName, uint32_t bufferNumber,
                                      uint32_t writeBufferOptions) {
    RequireBuffers();
    if (bufferNumber >= framesInSet) {
        Raise(Failure::OutOfRange, kBufferNumberTooLarge);
    }
    const FileNameCopy name(fileName);
    void *frame = FrameAddresses(*this)[bufferNumber];
    const WriteGeometry frameGeometry = FrameGeometry(*this);
    CheckWriteResult(VXIOWriteSingle(name.c_str(), frame, frameGeometry.width, frameGeometry.height,
                                     frameGeometry.bits, writeBufferOptions),
                     kWriteBufferDepthResults);
}

void BufferedAcquisition::WriteBuffers(const std::string &fileName, uint32_t StartNum, uint32_t NumBuffers,
                                       uint32_t writeBufferOptions) {
    RequireBuffers();
    RequireBufferCount(NumBuffers, framesInSet);
    const FileNameCopy name(fileName);
    void **frames = FrameAddresses(*this);
    const WriteGeometry frameGeometry = FrameGeometry(*this);
    CheckWriteResult(VXIOWriteMultiple(name.c_str(), frames, StartNum, frameGeometry.width, frameGeometry.height,
                                       frameGeometry.bits, NumBuffers, writeBufferOptions),
                     kWriteBuffersDepthResults);
}

void BufferedAcquisition::ReadImageFiles(const std::string &fileName, uint32_t NumBuffers) {
    RequireBuffers();
    RequireBufferCount(NumBuffers, framesInSet);
    const FileNameCopy name(fileName);
    uint32_t width = 0, height = 0, depth = 0, pixelBytes = 0;
    const uint32_t found = VXIOReadParameters(name.c_str(), &width, &height, &depth, &pixelBytes);
    if (found != 0) {
        // Without the file's geometry there is nothing safe to hand on.
        CheckResult(found, kReaderResults);
        Raise(Failure::Runtime, ("Failed reading the image file's parameters (error " + std::to_string(found) + ").")
                                    .c_str());
    }
    void **frames = FrameAddresses(*this);
    // The library fills each buffer with the file's frame, whatever the board's:
    // a larger one would run past the end of the buffer.
    const uint64_t fileFrame = uint64_t{width} * height * PixelBytes(depth);
    const uint64_t bufferFrame = uint64_t{GetBoardInfo(XSize)} * GetBoardInfo(YSize) * GetBoardInfo(BytesPerPix);
    if (fileFrame > bufferFrame) {
        throw std::invalid_argument("The image in the file is larger than a frame buffer.");
    }
    CheckResult(VXIOReadMultiple(name.c_str(), frames, width, height, depth, NumBuffers, 0), kReaderResults);
}

void DeclareImageFiles(BoardClass &board) {
    using Board = BufferedAcquisition;
    board.def("WriteBuffer", &Board::WriteBuffer, py::arg("fileName"), py::arg("bufferNumber"),
              py::arg("writeBufferOptions") = 0u, doc::WriteBuffer)
        .def("WriteBuffers", &Board::WriteBuffers, py::arg("fileName"), py::arg("StartNum"), py::arg("NumBuffers"),
             py::arg("writeBufferOptions") = 0u, doc::WriteBuffers)
        .def("ReadImageFiles", &Board::ReadImageFiles, py::arg("fileName"), py::arg("NumBuffers"),
             doc::ReadImageFiles);
}
