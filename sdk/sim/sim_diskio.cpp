// Image files: BMP, TIFF, raw and AVI written for real, so that other tools open them,
// and BMP, TIFF and raw read back into frame buffers. Formats and naming: sim_diskio.h.
#include "sim_diskio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <tiffio.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "sim_codes.h"

namespace vxsim {
namespace {

// The WriteOptions bits the library honours.
constexpr uint32_t RGB_SWAP = 0x2, PACK_RGBX = 0x4, BOTTOM_UP = 0x8, OVERWRITE = 0x10;

constexpr uint32_t AVI_FRAMES_PER_SECOND = 30;

// ---------------------------------------------------------------- names

enum class Format { Bmp, Tiff, Raw, Avi, Unknown };

// A file name cut before its extension: "dir/img.bmp" is "dir/img" and ".bmp".
struct Name {
    std::string base, ext;

    explicit Name(const std::string &name) {
        const size_t dot = name.rfind('.');
        const size_t slash = name.rfind('/');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
            base = name;
        } else {
            base = name.substr(0, dot);
            ext = name.substr(dot);
        }
    }

    Format format() const {
        std::string e = ext;
        for (char &c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (e == ".bmp") return Format::Bmp;
        if (e == ".tif" || e == ".tiff") return Format::Tiff;
        if (e == ".raw") return Format::Raw;
        if (e == ".avi") return Format::Avi;
        return Format::Unknown;
    }

    // The base name followed by `number` in at least `digits` digits, then the extension.
    std::string numbered(uint64_t number, size_t digits = 8) const {
        std::string text = std::to_string(number);
        if (text.size() < digits) text.insert(0, digits - text.size(), '0');
        return base + text + ext;
    }
};

// The files a read goes through: a numbered series from its first name, or one file.
struct Series {
    Name name;
    bool numbered = false;
    uint64_t first = 0;
    size_t digits = 0;

    explicit Series(const std::string &path) : name(path) {
        const std::string &base = name.base;
        size_t start = base.size();
        while (start > 0 && std::isdigit(static_cast<unsigned char>(base[start - 1]))) --start;
        digits = base.size() - start;
        // 8 digits as written; up to 19 always fit the counter.
        numbered = digits >= 8 && digits <= 19;
        if (numbered) {
            first = std::stoull(base.substr(start));
            name.base.erase(start);
        }
    }
    uint32_t files(uint32_t wanted) const { return numbered ? wanted : std::min<uint32_t>(wanted, 1); }
    std::string path(uint32_t index) const {
        return numbered ? name.numbered(first + index, digits) : name.base + name.ext;
    }
};

// ---------------------------------------------------------------- pixels and lines

// Bytes a pixel of `bits` bits takes in frame memory; 0 for a depth the library does not know.
uint32_t pixel_bytes(uint32_t bits) {
    switch (bits) {
        case 8: return 1;
        case 10: case 12: case 14: case 16: return 2;
        case 24: return 3;
        case 32: return 4;
        default: return 0;
    }
}

struct Geometry {
    uint32_t width = 0, height = 0, bits = 0;
    uint32_t bytes() const { return pixel_bytes(bits); }
    size_t line() const { return size_t(width) * bytes(); }
    size_t size() const { return line() * height; }
};

// Copies `count` pixels, keeping the first `out` bytes of each and exchanging the
// first and third byte (red and blue) when asked.
void copy_pixels(uint8_t *dst, const uint8_t *src, uint32_t count, uint32_t in, uint32_t out, bool swap) {
    if (!swap && in == out) {
        std::memcpy(dst, src, size_t(count) * in);
        return;
    }
    for (uint32_t x = 0; x < count; ++x, src += in, dst += out) {
        std::memcpy(dst, src, out);
        if (swap) std::swap(dst[0], dst[2]);
    }
}

// The lines of a frame in the order and layout a file takes them.
class Lines {
public:
    Lines(const void *frame, const Geometry &g, bool flip, bool swap, bool pack)
        : frame_(static_cast<const uint8_t *>(frame)), g_(g), flip_(flip), swap_(swap && g.bytes() >= 3),
          out_(pack && g.bytes() == 4 ? 3 : g.bytes()), line_(size_t(g.width) * out_) {}

    uint32_t pixel_bytes() const { return out_; }
    uint32_t bits() const { return out_ == g_.bytes() ? g_.bits : out_ * 8; }
    size_t size() const { return line_.size(); }

    // Line k of the file, in a buffer of the object's own (libtiff may scribble on it).
    uint8_t *get(uint32_t k) {
        const uint32_t y = flip_ ? g_.height - 1 - k : k;
        copy_pixels(line_.data(), frame_ + size_t(y) * g_.line(), g_.width, g_.bytes(), out_, swap_);
        return line_.data();
    }

private:
    const uint8_t *frame_;
    Geometry g_;
    bool flip_, swap_;
    uint32_t out_;
    std::vector<uint8_t> line_;
};

// Little-endian header fields.
struct Bytes {
    std::vector<uint8_t> v;
    void tag(const char *four) { v.insert(v.end(), four, four + 4); }
    void u16(uint32_t x) { for (int i = 0; i < 2; ++i) v.push_back(uint8_t(x >> (8 * i))); }
    void u32(uint64_t x) { for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i))); }
};

// The bitmap header that BMP files and AVI frames share: lines padded to 4 bytes,
// uncompressed, with a grey palette for 8 bits. BMP files keep their lines bottom up,
// as every reader expects; AVI frames top down, as video tools write them (and some
// readers mishandle 24-bit frames stored bottom up).
struct Bitmap {
    uint32_t width, height, bits;
    bool top_down = false;
    uint64_t stride() const { return (uint64_t(width) * (bits / 8) + 3) / 4 * 4; }
    uint64_t image_size() const { return stride() * height; }
    uint32_t palette_entries() const { return bits == 8 ? 256 : 0; }
    uint64_t header_size() const { return 40 + 4 * palette_entries(); }
    bool fits() const {
        constexpr uint32_t max_side = std::numeric_limits<int32_t>::max();
        return width <= max_side && height <= max_side && image_size() <= std::numeric_limits<uint32_t>::max();
    }
    void put(Bytes &b) const {
        b.u32(40);
        b.u32(width);
        b.u32(top_down ? 0u - height : height);
        b.u16(1);  // planes
        b.u16(bits);
        b.u32(0);  // uncompressed
        b.u32(image_size());
        b.u32(2835);  // 72 dots per inch
        b.u32(2835);
        b.u32(palette_entries());
        b.u32(0);
        for (uint32_t i = 0; i < palette_entries(); ++i) b.u32(i * 0x010101u);
    }
};

// ---------------------------------------------------------------- files

// The answer of a step that either worked or failed with `failure`.
VXStatus done(bool worked, VXStatus failure) { return worked ? VXStatus(OK) : failure; }

// Creates a file to write: a new one, or, when the caller allows it, an existing one
// emptied. -1 when it cannot be had.
int create_file(const std::string &path, uint32_t options) {
    const int mode = (options & OVERWRITE) ? O_TRUNC : O_EXCL;
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | mode, 0666);
}

struct CloseFile {
    void operator()(FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, CloseFile>;

class Output {
public:
    bool open(const std::string &path, uint32_t options) {
        const int fd = create_file(path, options);
        if (fd < 0) return false;
        file_.reset(::fdopen(fd, "wb"));
        if (!file_) ::close(fd);
        return bool(file_);
    }
    bool write(const void *data, size_t n) { return n == 0 || std::fwrite(data, 1, n, file_.get()) == n; }
    bool write(const Bytes &b) { return write(b.v.data(), b.v.size()); }
    // Writes a line and zeros up to `stride` bytes.
    bool write_line(const void *data, size_t n, uint64_t stride) {
        static const uint8_t zeros[4] = {};
        return write(data, n) && write(zeros, stride - n);
    }
    bool close() { return std::fclose(file_.release()) == 0; }

private:
    File file_;
};

// libtiff reports through the status codes only.
int quiet(TIFF *, void *, const char *, const char *, va_list) { return 1; }

struct CloseTiff {
    void operator()(TIFF *t) const { TIFFClose(t); }
};
using Tiff = std::unique_ptr<TIFF, CloseTiff>;

// Opens a TIFF file by name, or over `fd` (which stays the caller's if this fails).
Tiff open_tiff(const std::string &path, const char *mode, int fd = -1) {
#if TIFFLIB_VERSION >= 20221213
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    if (!options) throw std::bad_alloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
    TIFF *t = fd >= 0 ? TIFFFdOpenExt(fd, path.c_str(), mode, options) : TIFFOpenExt(path.c_str(), mode, options);
    TIFFOpenOptionsFree(options);
#else
    TIFF *t = fd >= 0 ? TIFFFdOpen(fd, path.c_str(), mode) : TIFFOpen(path.c_str(), mode);
#endif
    return Tiff(t);
}

// ---------------------------------------------------------------- writers

VXStatus write_bmp(const std::string &path, const void *frame, const Geometry &g, uint32_t options) {
    if (g.bits != 8 && g.bits != 24 && g.bits != 32) return IO_BAD_DEPTH;
    // BMP keeps its lines bottom up and its colours as blue, green, red.
    Lines lines(frame, g, !(options & BOTTOM_UP), !(options & RGB_SWAP), options & PACK_RGBX);
    const Bitmap bitmap{g.width, g.height, lines.bits()};
    const uint64_t offset = 14 + bitmap.header_size();
    const uint64_t total = offset + bitmap.image_size();
    if (!bitmap.fits() || total > std::numeric_limits<uint32_t>::max()) return IO_BMP_HEADER;

    Output out;
    if (!out.open(path, options)) return IO_BMP_OPEN;
    Bytes header;
    header.v = {'B', 'M'};
    header.u32(total);
    header.u32(0);
    header.u32(offset);
    bitmap.put(header);
    if (!out.write(header)) return IO_BMP_HEADER;
    for (uint32_t k = 0; k < g.height; ++k) {
        if (!out.write_line(lines.get(k), lines.size(), bitmap.stride())) return IO_BMP_WRITE;
    }
    return done(out.close(), IO_BMP_WRITE);
}

VXStatus write_tiff(const std::string &path, const void *frame, const Geometry &g, uint32_t options) {
    if (!g.bytes()) return IO_TIF_DEPTH;
    Lines lines(frame, g, options & BOTTOM_UP, options & RGB_SWAP, options & PACK_RGBX);
    const int fd = create_file(path, options);
    if (fd < 0) return IO_TIF_OPEN;
    Tiff t = open_tiff(path, "w", fd);
    if (!t) {
        ::close(fd);
        return IO_TIF_OPEN;
    }
    // 10 to 16 bits go in 16-bit samples, which every reader knows.
    const uint16_t sample_bits = g.bytes() == 2 ? 16 : 8;
    const uint16_t samples = static_cast<uint16_t>(lines.pixel_bytes() * 8 / sample_bits);
    TIFF *tif = t.get();
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, g.width) && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, g.height) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, sample_bits) &&
              TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples) &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE) &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    if (ok && samples == 4) {
        const uint16_t padding = EXTRASAMPLE_UNSPECIFIED;  // the X of RGBX
        ok = TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &padding);
    }
    if (!ok) return IO_TIF_HEADER;
    for (uint32_t k = 0; k < g.height; ++k) {
        if (TIFFWriteScanline(tif, lines.get(k), k, 0) < 0) return IO_TIF_WRITE;
    }
    return done(TIFFFlush(tif), IO_TIF_WRITE);
}

std::string raw_description_name(const std::string &path) { return path + ".txt"; }

VXStatus write_raw(const std::string &path, const void *frame, const Geometry &g, uint32_t options) {
    if (!g.bytes()) return IO_RAW_DEPTH;
    Lines lines(frame, g, options & BOTTOM_UP, options & RGB_SWAP, options & PACK_RGBX);
    Output out;
    if (!out.open(path, options)) return IO_RAW_OPEN;
    for (uint32_t k = 0; k < g.height; ++k) {
        if (!out.write(lines.get(k), lines.size())) return IO_RAW_DATA;
    }
    if (!out.close()) return IO_RAW_DATA;

    // The description belongs to the raw file just written, so it is always replaced.
    Output text;
    if (!text.open(raw_description_name(path), OVERWRITE)) return IO_RAW_INFO_OPEN;
    const std::string description = "# raw image: lines first to last, pixels little endian, no header\nwidth = " +
                                    std::to_string(g.width) + "\nheight = " + std::to_string(g.height) +
                                    "\nbits = " + std::to_string(lines.bits()) +
                                    "\nbytes = " + std::to_string(lines.pixel_bytes()) + "\n";
    if (!text.write(description.data(), description.size())) return IO_RAW_INFO_WRITE;
    return done(text.close(), IO_RAW_INFO_WRITE);
}

// An uncompressed AVI file: one video stream of top-down bitmaps, with an index.
VXStatus write_avi(const std::string &path, const void *const *frames, uint32_t count, const Geometry &g,
                   uint32_t options) {
    if (g.bits != 8 && g.bits != 24 && g.bits != 32) return IO_AVI_DEPTH;
    for (uint32_t i = 0; i < count; ++i) {
        if (!frames[i]) return IO_NO_BUFFERS;
    }
    const bool flip = options & BOTTOM_UP, swap = !(options & RGB_SWAP), pack = options & PACK_RGBX;
    const Bitmap bitmap{g.width, g.height, Lines(frames[0], g, flip, swap, pack).bits(), true};
    const uint64_t frame_bytes = bitmap.image_size();
    const uint64_t strl = 4 + (8 + 56) + (8 + bitmap.header_size());
    const uint64_t hdrl = 4 + (8 + 56) + (8 + strl);
    const uint64_t movi = 4 + count * (8 + frame_bytes);
    const uint64_t idx1 = 16 * uint64_t(count);
    const uint64_t riff = 4 + (8 + hdrl) + (8 + movi) + (8 + idx1);
    if (!bitmap.fits() || riff > std::numeric_limits<uint32_t>::max() - 8) return IO_AVI_TOO_LARGE;

    Output out;
    if (!out.open(path, options)) return IO_AVI_OPEN;
    Bytes h;
    h.tag("RIFF"), h.u32(riff), h.tag("AVI ");
    h.tag("LIST"), h.u32(hdrl), h.tag("hdrl");
    h.tag("avih"), h.u32(56);
    h.u32(1000000 / AVI_FRAMES_PER_SECOND);
    h.u32(std::min<uint64_t>(frame_bytes * AVI_FRAMES_PER_SECOND, std::numeric_limits<uint32_t>::max()));
    h.u32(0), h.u32(0x10);  // padding granularity; flags: has an index
    h.u32(count), h.u32(0), h.u32(1), h.u32(frame_bytes), h.u32(g.width), h.u32(g.height);
    for (int i = 0; i < 4; ++i) h.u32(0);
    h.tag("LIST"), h.u32(strl), h.tag("strl");
    h.tag("strh"), h.u32(56), h.tag("vids"), h.tag("DIB ");
    h.u32(0), h.u16(0), h.u16(0), h.u32(0);  // flags, priority, language, initial frames
    h.u32(1), h.u32(AVI_FRAMES_PER_SECOND), h.u32(0), h.u32(count);  // scale, rate, start, length
    h.u32(frame_bytes), h.u32(0xFFFFFFFFu), h.u32(0);  // buffer size, quality, sample size: one frame a chunk
    h.u16(0), h.u16(0), h.u16(std::min<uint32_t>(g.width, 0x7FFF)), h.u16(std::min<uint32_t>(g.height, 0x7FFF));
    h.tag("strf"), h.u32(bitmap.header_size());
    bitmap.put(h);
    h.tag("LIST"), h.u32(movi), h.tag("movi");
    if (!out.write(h)) return IO_AVI_HEADER;

    Bytes chunk;
    chunk.tag("00db"), chunk.u32(frame_bytes);
    for (uint32_t i = 0; i < count; ++i) {
        if (!out.write(chunk)) return IO_AVI_WRITE;
        Lines lines(frames[i], g, flip, swap, pack);
        for (uint32_t k = 0; k < g.height; ++k) {
            if (!out.write_line(lines.get(k), lines.size(), bitmap.stride())) return IO_AVI_WRITE;
        }
    }
    Bytes index;
    index.tag("idx1"), index.u32(idx1);
    for (uint32_t i = 0; i < count; ++i) {
        // key frame, offset from the "movi" tag
        index.tag("00db"), index.u32(0x10), index.u32(4 + i * (8 + frame_bytes)), index.u32(frame_bytes);
    }
    if (!out.write(index)) return IO_AVI_HEADER;
    return done(out.close(), IO_AVI_WRITE);
}

VXStatus write_image(Format format, const std::string &path, const void *frame, const Geometry &g,
                     uint32_t options) {
    switch (format) {
        case Format::Bmp: return write_bmp(path, frame, g, options);
        case Format::Tiff: return write_tiff(path, frame, g, options);
        case Format::Raw: return write_raw(path, frame, g, options);
        case Format::Avi: return write_avi(path, &frame, 1, g, options);
        case Format::Unknown: break;
    }
    return IO_BAD_FORMAT;
}

// ---------------------------------------------------------------- readers

// An image file opened for reading: its geometry is known once open() succeeded.
class Reader {
public:
    virtual ~Reader() = default;
    virtual VXStatus open(const std::string &path) = 0;
    // Fills the frame with the image, first line first, in frame memory's layout.
    virtual VXStatus read(uint8_t *frame) = 0;
    Geometry g;
};

uint32_t le(const uint8_t *p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

class BmpReader : public Reader {
public:
    VXStatus open(const std::string &path) override {
        file_.reset(std::fopen(path.c_str(), "rb"));
        if (!file_) return IO_BMP_OPEN;
        uint8_t h[54];
        if (std::fread(h, 1, sizeof h, file_.get()) != sizeof h || h[0] != 'B' || h[1] != 'M') return IO_BAD_FORMAT;
        offset_ = le(h + 10, 4);
        const int32_t width = static_cast<int32_t>(le(h + 18, 4));
        const int32_t height = static_cast<int32_t>(le(h + 22, 4));
        const uint32_t bits = le(h + 28, 2), compression = le(h + 30, 4);
        if (le(h + 14, 4) < 40 || width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min() ||
            compression != 0)
            return IO_BAD_FORMAT;
        if (bits != 8 && bits != 24 && bits != 32) return IO_BAD_DEPTH;
        top_down_ = height < 0;
        g = {uint32_t(width), uint32_t(top_down_ ? -height : height), bits};
        return OK;
    }

    VXStatus read(uint8_t *frame) override {
        const uint64_t stride = Bitmap{g.width, g.height, g.bits}.stride();
        std::vector<uint8_t> line(g.line());
        for (uint32_t k = 0; k < g.height; ++k) {
            if (::fseeko(file_.get(), off_t(offset_ + k * stride), SEEK_SET) != 0 ||
                std::fread(line.data(), 1, line.size(), file_.get()) != line.size())
                return IO_BMP_READ;
            const uint32_t y = top_down_ ? k : g.height - 1 - k;
            copy_pixels(frame + size_t(y) * g.line(), line.data(), g.width, g.bytes(), g.bytes(), g.bytes() >= 3);
        }
        return OK;
    }

private:
    File file_;
    uint64_t offset_ = 0;
    bool top_down_ = false;
};

class TiffReader : public Reader {
public:
    VXStatus open(const std::string &path) override {
        tiff_ = open_tiff(path, "r");
        if (!tiff_) return IO_TIF_OPEN;
        TIFF *t = tiff_.get();
        uint32_t width = 0, height = 0;
        uint16_t sample_bits = 1, samples = 1, planar = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT;
        TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &sample_bits);
        TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
        TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &format);
        const bool grey16 = sample_bits == 16 && samples == 1;
        const bool bytes = sample_bits == 8 && (samples == 1 || samples == 3 || samples == 4);
        if (!(grey16 || bytes) || format != SAMPLEFORMAT_UINT) return IO_BAD_DEPTH;
        g = {width, height, uint32_t(sample_bits) * samples};
        if (width == 0 || height == 0 || TIFFIsTiled(t) || (samples > 1 && planar != PLANARCONFIG_CONTIG) ||
            uint64_t(TIFFScanlineSize64(t)) != g.line())
            return IO_BAD_FORMAT;
        return OK;
    }

    VXStatus read(uint8_t *frame) override {
        for (uint32_t k = 0; k < g.height; ++k) {
            // A scan line is exactly one line of the frame (checked at open).
            if (TIFFReadScanline(tiff_.get(), frame + size_t(k) * g.line(), k, 0) < 0) return IO_TIF_READ;
        }
        return OK;
    }

private:
    Tiff tiff_;
};

class RawReader : public Reader {
public:
    VXStatus open(const std::string &path) override {
        file_.reset(std::fopen(path.c_str(), "rb"));
        std::ifstream text(raw_description_name(path));
        if (!file_ || !text) return IO_RAW_OPEN;
        std::string line;
        bool width = false, height = false, bits = false;
        while (std::getline(text, line)) {
            const size_t eq = line.find('=');
            if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
            std::string key = line.substr(0, eq);
            key.erase(key.find_last_not_of(" \t") + 1);
            unsigned long value = 0;
            try {
                value = std::stoul(line.substr(eq + 1));
            } catch (const std::logic_error &) {
                return IO_BAD_FORMAT;
            }
            if (value > std::numeric_limits<uint32_t>::max()) return IO_BAD_FORMAT;
            if (key == "width") g.width = uint32_t(value), width = true;
            if (key == "height") g.height = uint32_t(value), height = true;
            if (key == "bits") g.bits = uint32_t(value), bits = true;
        }
        if (!width || !height || !bits || g.width == 0 || g.height == 0) return IO_BAD_FORMAT;
        if (!g.bytes()) return IO_BAD_DEPTH;
        struct stat info {};
        if (::fstat(::fileno(file_.get()), &info) != 0 || uint64_t(info.st_size) != g.size()) return IO_RAW_DATA;
        return OK;
    }

    VXStatus read(uint8_t *frame) override {
        return done(std::fread(frame, 1, g.size(), file_.get()) == g.size(), IO_RAW_DATA);
    }

private:
    File file_;
};

// Opens the image at `path` as its extension says; null with the status when it cannot.
std::unique_ptr<Reader> open_image(const std::string &path, VXStatus &status) {
    std::unique_ptr<Reader> reader;
    switch (Name(path).format()) {
        case Format::Bmp: reader = std::make_unique<BmpReader>(); break;
        case Format::Tiff: reader = std::make_unique<TiffReader>(); break;
        case Format::Raw: reader = std::make_unique<RawReader>(); break;
        case Format::Avi: status = IO_AVI_NOT_READABLE; return nullptr;
        case Format::Unknown: status = IO_BAD_FORMAT; return nullptr;
    }
    status = reader->open(path);
    if (status != OK) reader.reset();
    return reader;
}

template <class T>
void put(T *out, T value) {
    if (out) *out = value;
}

// The library answers in status codes, running out of memory included.
template <class Work>
VXStatus answer(Work work) {
    try {
        return work();
    } catch (const std::bad_alloc &) {
        return IO_NO_MEMORY;
    }
}

}  // namespace

namespace impl {

VXStatus write_images(const char *name, const void *const *frames, uint32_t count, uint32_t start, bool numbered,
                      uint32_t width, uint32_t height, uint32_t bits, uint32_t options) {
    return answer([&]() -> VXStatus {
        if (!name || !*name) return IO_NO_NAME;
        const Name file(name);
        const Format format = file.format();
        if (format == Format::Unknown) return IO_BAD_FORMAT;
        if (count == 0 || !frames) return IO_NO_BUFFERS;
        if (width == 0) return IO_BAD_WIDTH;
        if (height == 0) return IO_BAD_HEIGHT;
        const Geometry g{width, height, bits};
        // An AVI file takes every frame; the other formats one file per frame.
        if (format == Format::Avi) return write_avi(name, frames, count, g, options);
        for (uint32_t i = 0; i < count; ++i) {
            if (!frames[i]) return IO_NO_BUFFERS;
            const std::string path = numbered ? file.numbered(uint64_t(start) + i) : std::string(name);
            if (const VXStatus status = write_image(format, path, frames[i], g, options)) return status;
        }
        return OK;
    });
}

VXStatus read_parameters(const char *name, uint32_t *width, uint32_t *height, uint32_t *bits,
                         uint32_t *pixel_bytes) {
    return answer([&]() -> VXStatus {
        if (!name || !*name) return IO_NO_NAME;
        VXStatus status = OK;
        const auto reader = open_image(name, status);
        if (!reader) return status;
        put(width, reader->g.width);
        put(height, reader->g.height);
        put(bits, reader->g.bits);
        put(pixel_bytes, reader->g.bytes());
        return OK;
    });
}

VXStatus read_images(const char *name, void *const *frames, uint32_t count, uint32_t width, uint32_t height,
                     uint32_t bits) {
    return answer([&]() -> VXStatus {
        if (!name || !*name) return IO_NO_NAME;
        const Series series(name);
        switch (series.name.format()) {
            case Format::Avi: return IO_AVI_NOT_READABLE;
            case Format::Unknown: return IO_BAD_FORMAT;
            default: break;
        }
        if (count == 0 || !frames) return IO_NO_BUFFERS;
        for (uint32_t i = 0; i < series.files(count); ++i) {
            if (!frames[i]) return IO_NO_BUFFERS;
            VXStatus status = OK;
            const auto reader = open_image(series.path(i), status);
            if (!reader) return status;
            // The caller's frames hold width x height pixels of `bits` bits: a file
            // of any other geometry is refused before a byte of it lands there.
            if (reader->g.width != width || reader->g.height != height) return IO_BAD_FORMAT;
            if (reader->g.bits != bits) return IO_BAD_DEPTH;
            if ((status = reader->read(static_cast<uint8_t *>(frames[i])))) return status;
        }
        return OK;
    });
}

}  // namespace impl
}  // namespace vxsim
