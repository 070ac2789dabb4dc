// Docstrings of the image file members of clsBufferedAcquisition.
#pragma once

namespace doc {

// The two writers share their file-name line and their closing lines.
#define VX_WRITER_FILE_NAME \
    "        :param str fileName: The file name to be saved to disk. The file name should be the full path along with the the file extension.\n"
// Both macros are bare string literals rather than constants, so the compiler can join them to the
// literals around them; the tail ends on an indentation-only line, as ReadImageFiles does.
#define VX_WRITER_TAIL \
    "        :param WriteOptions writeBufferOptions: The options for saving a buffer to disk. The WriteOptions may be OR'ed together.\n" \
    "        \n" \
    "        :rtype: void\n" \
    "        :raises RuntimeError: Board not open.\n" \
    "        :raises RuntimeError: Buffers not allocated.\n" \
    "        :raises IndexError: Buffer Number greater than the number of buffers allocated.\n" \
    "        :raises ValueError: Invalid argument.\n" \
    "        :raises PythonMemException: Failed to allocate memory.\n" \
    "        "

// The pieces follow the order in which the binding declares the arguments: fileName, then
// bufferNumber, then writeBufferOptions from the shared tail.
constexpr const char *WriteBuffer =
    "\n"
    "        Writes one buffer to a file on disk in the BMP, TIFF or RAW file format.\n"
    "\n"
    VX_WRITER_FILE_NAME
    "        :param int bufferNumber: The number of the buffer to be written to disk.\n"
    VX_WRITER_TAIL;

// Per this text, file numbering starts at StartNum while the data starts at buffer 0, so with
// StartNum = 5 the first file's number runs five ahead of the buffer it holds.
constexpr const char *WriteBuffers =
    "\n"
    "        Writes multiple buffers to a file on disk in the BMP, TIFF or RAW file format.\n"
    "\n"
    VX_WRITER_FILE_NAME
    "        :param int StartNum: Specifies the first number to start the file names with. If StartNum = 5, the first file\n"
    "                         name will be \"XXXX00000005.BMP\", but contain image data from buffer 0.\n"
    "        :param int numBuffers: The number of the buffer to be written to disk.\n"
    VX_WRITER_TAIL;

// Stands alone, without the writer macros: the reader takes no write options, and its text lists
// .avi among the accepted extensions.
constexpr const char *ReadImageFiles =
    "\n"
    "        Reads image files from disk into memory, that were saved with the `WriteBuffer` and `WriteBuffers` methods.\n"
    "\n"
    "        :param str fileName: The first file to be read into memory. The file name should include the path and file\n"
    "                         extension. Valid file extensions are .bmp, .raw, .tif, .tiff and .avi. The file name is case\n"
    "                         insensitive.\n"
    "        :param int NumBuffers: The number of buffers to be read into.\n"
    "        \n"
    "        :returns: int - Error code.\n"
    "\n"
    "        ";

}  // namespace doc
