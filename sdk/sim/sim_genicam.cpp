// The GenICam feature map of the simulated cameras, for the VXGTLUtil library.
//
// Each board has one camera, made with its defaults the first time anything asks for
// it. Width, Height and PixelFormat are the board's own geometry (writing them changes
// what the board captures); every other feature lives in the camera alone. Handles are
// plain serial numbers, never reused and never released: a handle whose device was
// closed, or whose board was, answers an error code instead of reaching dead state.
#include "sim_genicam.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

#include "sim_state.h"

namespace vxsim {
namespace genicam {
namespace {

// A handle is its base plus a serial that starts at 1, so device and node handles fall in
// different ranges and 0 is never handed out.
constexpr uint64_t DEVICE_BASE = 0x6D0000000000ull;
constexpr uint64_t NODE_BASE = 0x4E0000000000ull;

// Features that are the board's geometry rather than the camera's own state.
enum class Link : uint8_t { None, Width, Height, PixelFormat };

// One node of the feature map, whatever its type; which fields carry meaning depends on type, and
// the base fields are all reads answer for attribute codes.
struct Feature {
    std::string name, display, tooltip, description, unit;
    int32_t type = VXGTL_TYPE_UNKNOWN;
    int32_t access = VXGTL_ACCESS_RW;
    int64_t ivalue = 0, imin = 0, imax = 0, iinc = 1;  // integer, boolean, entry value; command: runs
    double fvalue = 0, fmin = 0, fmax = 0, finc = 0;
    std::string text;  // string value; enumeration: node name of the selected entry; entry: symbolic
    int64_t max_length = 0;
    std::vector<std::string> children;  // category: its features; enumeration: its entry nodes
    Link link = Link::None;
    uint32_t pixel_bits = 0;  // pixel format entries: the board's bits per pixel
    uint32_t address = 0, length = 0;  // register: where it lies in the camera's register space
    // Scripted by tests, per information code: exact bytes to answer, or a status.
    std::map<uint32_t, std::string> answers;
    // A refusal is checked before a scripted answer in node_read, and set_answer keeps at most one
    // of the two for any information code.
    std::map<uint32_t, VXStatus> refusals;
};

// The index maps a node name to its position; adding a name already present points the index at
// the new node. A reference returned by add or find may dangle after a later add, because the
// vector can grow.
struct Camera {
    std::vector<Feature> features;  // in node index order; only ever appended to
    std::unordered_map<std::string, size_t> index;

    Feature &add(Feature f) {
        index[f.name] = features.size();
        features.push_back(std::move(f));
        return features.back();
    }
    Feature *find(const std::string &name) {
        auto it = index.find(name);
        return it == index.end() ? nullptr : &features[it->second];
    }
};

// The board number and the handle the device was opened through; live_device checks that this
// handle still names the same board.
struct Device {
    uint32_t board = 0;
    VXHandle board_handle = 0;
    bool open = false;
};

// A node handle holds a position rather than a pointer, so it stays valid while the camera's
// feature vector grows.
struct NodeRef {
    VXGTLDeviceHandle device = 0;
    size_t feature = 0;
};

struct State {
    std::map<uint32_t, Camera> cameras;  // by board number
    std::unordered_map<VXGTLDeviceHandle, Device> devices;
    std::unordered_map<VXGTLNodeHandle, NodeRef> nodes;
    // One handle per feature and device, as a node library hands out the same node
    // again: handles never leak however often a script opens a node.
    std::map<std::pair<VXGTLDeviceHandle, size_t>, VXGTLNodeHandle> node_ids;
    // Serials only count up; reset does not touch them, so no handle is ever issued twice.
    uint64_t device_serial = 0, node_serial = 0;
};

State &state() {
    // Never destroyed, like the rest of the simulator: calls may still arrive at exit.
    static State *s = new State;
    return *s;
}

// ---------------------------------------------------------------- the default camera

struct PixelFormat {
    const char *symbolic;
    int64_t value;  // the pixel format naming convention's code
    uint32_t bits;
};
// pixel_bits links each entry to the board's depth; selected_entry picks the first entry whose
// bits match, so each depth listed here maps to exactly one entry.
const PixelFormat PIXEL_FORMATS[] = {
    {"Mono8", 0x01080001, 8},   {"Mono10", 0x01100003, 10}, {"Mono12", 0x01100005, 12},
    {"Mono14", 0x01100025, 14}, {"Mono16", 0x01100007, 16}, {"RGB8", 0x02180014, 24},
};

// Sets what every node type shares; value, range and list fields stay at their defaults for the
// typed helpers below to fill.
Feature node(const char *name, int32_t type, int32_t access, const char *display, const char *tooltip,
             const char *description) {
    Feature f;
    f.name = name;
    f.type = type;
    f.access = access;
    f.display = display;
    f.tooltip = tooltip;
    f.description = description;
    return f;
}

Feature category(const char *name, const char *display, const char *tooltip,
                 std::vector<std::string> children) {
    // A category is read-only and reuses its tooltip as its description.
    Feature f = node(name, VXGTL_TYPE_CATEGORY, VXGTL_ACCESS_RO, display, tooltip, tooltip);
    f.children = std::move(children);
    return f;
}

Feature integer(const char *name, int32_t access, const char *display, const char *tooltip,
                const char *description, int64_t value, int64_t min, int64_t max, int64_t inc) {
    Feature f = node(name, VXGTL_TYPE_INTEGER, access, display, tooltip, description);
    f.ivalue = value, f.imin = min, f.imax = max, f.iinc = inc;
    return f;
}

Feature floating(const char *name, int32_t access, const char *display, const char *tooltip,
                 const char *description, double value, double min, double max, double inc, const char *unit) {
    Feature f = node(name, VXGTL_TYPE_FLOAT, access, display, tooltip, description);
    f.fvalue = value, f.fmin = min, f.fmax = max, f.finc = inc;
    f.unit = unit;
    return f;
}

Feature text(const char *name, int32_t access, const char *display, const char *tooltip, std::string value,
             int64_t max_length) {
    Feature f = node(name, VXGTL_TYPE_STRING, access, display, tooltip, tooltip);
    f.text = std::move(value);
    f.max_length = max_length;
    return f;
}

Feature command(const char *name, const char *display, const char *tooltip) {
    return node(name, VXGTL_TYPE_COMMAND, VXGTL_ACCESS_WO, display, tooltip, tooltip);
}

// For example "PixelFormat" and "Mono8" give the node name "EnumEntry_PixelFormat_Mono8".
std::string entry_name(const std::string &enumeration, const std::string &symbolic) {
    return "EnumEntry_" + enumeration + "_" + symbolic;
}

// An enumeration and its entry nodes, which follow it in node order.
void enumeration(Camera &camera, Feature f, const std::vector<std::pair<const char *, int64_t>> &entries,
                 const char *selected) {
    // Entries are built first so the enumeration is added before them, which puts its entry nodes
    // right after it in node order.
    std::vector<Feature> nodes;
    for (const auto &e : entries) {
        std::string name = entry_name(f.name, e.first);
        Feature entry = node(name.c_str(), VXGTL_TYPE_ENUM_ENTRY, VXGTL_ACCESS_RO, e.first, e.first, e.first);
        entry.ivalue = e.second;
        entry.text = e.first;
        f.children.push_back(name);
        nodes.push_back(std::move(entry));
    }
    // The enumeration's text holds the selected entry's node name, not its symbolic.
    f.text = entry_name(f.name, selected);
    camera.add(std::move(f));
    for (Feature &entry : nodes) camera.add(std::move(entry));
}

// Builds the camera with nodes in the order they are added here, which is also the order node_name
// indexes; only the model name depends on the board's interface, and the frame rate comes from the
// board's configuration.
Camera default_camera(uint32_t number, const BoardConfig &board) {
    const bool cxp = board.interface == "cxp";
    Camera c;
    c.add(category("Root", "Root", "Every feature of the camera.",
                   {"DeviceControl", "ImageFormatControl", "AcquisitionControl"}));

    c.add(category("DeviceControl", "Device Control", "Information about the device and its general control.",
                   {"DeviceVendorName", "DeviceModelName", "DeviceSerialNumber", "DeviceUserID", "DeviceTemperature",
                    "DeviceReset"}));
    c.add(text("DeviceVendorName", VXGTL_ACCESS_RO, "Vendor Name", "Name of the manufacturer of the device.",
               "Orvane Optics", 32));
    c.add(text("DeviceModelName", VXGTL_ACCESS_RO, "Model Name", "Model of the device.",
               cxp ? "ORC-4M-CXP" : "ORC-1M-CL", 32));
    // Board 2, for example, gets the serial number "OV241702".
    char serial[32];
    std::snprintf(serial, sizeof serial, "OV%06u", 241700u + number);
    c.add(text("DeviceSerialNumber", VXGTL_ACCESS_RO, "Serial Number", "Serial number of the device.", serial, 16));
    c.add(text("DeviceUserID", VXGTL_ACCESS_RW, "User ID", "A name the user may give the device.", "", 16));
    c.add(floating("DeviceTemperature", VXGTL_ACCESS_RO, "Device Temperature", "Temperature of the sensor board.",
                   "Temperature of the sensor board, in degrees Celsius.", 41.5, -40.0, 125.0, 0.0, "C"));
    c.add(command("DeviceReset", "Device Reset", "Resets the device and puts it back in its power-up state."));

    c.add(category("ImageFormatControl", "Image Format Control", "Features that set the format of the image.",
                   {"Width", "Height", "OffsetX", "OffsetY", "PixelFormat", "ReverseX", "BinningHorizontal"}));
    // The stored value is 0 because a linked integer is read from the board's configuration; the
    // reference is used before the next add can move the node.
    Feature &width = c.add(integer("Width", VXGTL_ACCESS_RW, "Width", "Width of the image in pixels.",
                                   "Width of the image in pixels; the frame grabber captures what the camera sends.",
                                   0, 16, 16384, 4));
    width.link = Link::Width;
    Feature &height = c.add(integer("Height", VXGTL_ACCESS_RW, "Height", "Height of the image in lines.",
                                    "Height of the image in lines; the frame grabber captures what the camera sends.",
                                    0, 2, 16384, 2));
    height.link = Link::Height;
    c.add(integer("OffsetX", VXGTL_ACCESS_RW, "Offset X", "Horizontal offset of the image on the sensor.",
                  "Horizontal offset from the sensor's origin to the region of interest, in pixels.", 0, 0, 16368, 8));
    c.add(integer("OffsetY", VXGTL_ACCESS_RW, "Offset Y", "Vertical offset of the image on the sensor.",
                  "Vertical offset from the sensor's origin to the region of interest, in lines.", 0, 0, 16382, 2));
    // Its text is set to the Mono8 entry, but as a linked enumeration its selection is read from
    // the board's depth instead.
    Feature pixel = node("PixelFormat", VXGTL_TYPE_ENUMERATION, VXGTL_ACCESS_RW, "Pixel Format",
                         "Format of the pixels sent by the camera.",
                         "Format of the pixels sent by the camera; the frame grabber's pixel depth follows it.");
    pixel.link = Link::PixelFormat;
    std::vector<std::pair<const char *, int64_t>> formats;
    for (const PixelFormat &p : PIXEL_FORMATS) formats.emplace_back(p.symbolic, p.value);
    enumeration(c, pixel, formats, "Mono8");
    // Entries exist only after enumeration() has added them, so their depths are filled in
    // afterwards by looking them up by name.
    for (const PixelFormat &p : PIXEL_FORMATS) c.find(entry_name("PixelFormat", p.symbolic))->pixel_bits = p.bits;
    c.add(node("ReverseX", VXGTL_TYPE_BOOLEAN, VXGTL_ACCESS_RW, "Reverse X", "Flips the image horizontally.",
               "Flips the image horizontally on the sensor."));
    // NA access makes value and range reads answer GTL_NOT_READABLE and writes GTL_NOT_WRITABLE,
    // while the name and description attributes still answer.
    c.add(integer("BinningHorizontal", VXGTL_ACCESS_NA, "Binning Horizontal", "Horizontal binning factor.",
                  "Number of horizontal pixels combined; not available on this sensor.", 1, 1, 4, 1));

    c.add(category("AcquisitionControl", "Acquisition Control", "Features that control the acquisition.",
                   {"AcquisitionStart", "AcquisitionStop", "AcquisitionFrameRate", "ExposureTime", "TriggerMode",
                    "TriggerSource", "TriggerSoftware"}));
    c.add(command("AcquisitionStart", "Acquisition Start", "Starts the acquisition of the device."));
    c.add(command("AcquisitionStop", "Acquisition Stop", "Stops the acquisition of the device."));
    c.add(floating("AcquisitionFrameRate", VXGTL_ACCESS_RW, "Acquisition Frame Rate", "Frame rate in Hz.",
                   "Rate at which the camera sends frames when it runs free, in frames per second.",
                   board.fps >= 1.0 && board.fps <= 1000.0 ? board.fps : 30.0, 1.0, 1000.0, 0.0, "Hz"));
    c.add(floating("ExposureTime", VXGTL_ACCESS_RW, "Exposure Time", "Exposure time in microseconds.",
                   "Time during which the sensor is exposed, in microseconds.", 10000.0, 10.0, 1000000.0, 1.0, "us"));
    enumeration(c,
                node("TriggerMode", VXGTL_TYPE_ENUMERATION, VXGTL_ACCESS_RW, "Trigger Mode",
                     "Whether a trigger starts each frame.", "Off: the camera runs free. On: each trigger starts a frame."),
                {{"Off", 0}, {"On", 1}}, "Off");
    enumeration(c,
                node("TriggerSource", VXGTL_TYPE_ENUMERATION, VXGTL_ACCESS_RW, "Trigger Source",
                     "Where the trigger comes from.", "The signal that triggers a frame when the trigger mode is On."),
                {{"Software", 0}, {"Line0", 1}, {"Line1", 2}}, "Software");
    c.add(command("TriggerSoftware", "Trigger Software", "Sends a software trigger."));

    // A register node reads its bytes from the board's register space; this one covers the 4 bytes
    // at address 0.
    Feature magic = node("BootstrapStandard", VXGTL_TYPE_REGISTER, VXGTL_ACCESS_RO, "Bootstrap Standard",
                         "The CoaXPress magic word.", "The register that identifies a CoaXPress device.");
    magic.address = 0, magic.length = 4;
    c.add(magic);
    // A port node has no value: every value read or write on it answers GTL_BAD_INFO.
    c.add(node("Device", VXGTL_TYPE_PORT, VXGTL_ACCESS_RW, "Device", "The camera's register port.",
               "The port through which the camera's registers are read and written."));
    return c;
}

// ---------------------------------------------------------------- lookups

Camera &camera(uint32_t number) {
    State &st = state();
    auto it = st.cameras.find(number);
    // The camera is built on the first lookup from the board's configuration at that moment; the
    // number must index an existing board, which callers check or take from an open handle.
    if (it == st.cameras.end())
        it = st.cameras.emplace(number, default_camera(number, sim().boards[number].cfg)).first;
    return it->second;
}

// When code is OK, camera and board are set; feature is set only by live_node.
struct Live {
    VXStatus code = OK;
    Camera *camera = nullptr;
    Board *board = nullptr;
    Feature *feature = nullptr;
};

// Checks in order: an unknown handle gives GTL_BAD_DEVICE, a closed device GTL_DEVICE_CLOSED, and
// a board handle that is gone or now names another board GTL_BOARD_CLOSED.
Live live_device(VXGTLDeviceHandle handle) {
    Live live;
    auto it = state().devices.find(handle);
    if (it == state().devices.end()) {
        live.code = GTL_BAD_DEVICE;
        return live;
    }
    const Device &d = it->second;
    auto board = sim().handles.find(d.board_handle);
    if (!d.open) {
        live.code = GTL_DEVICE_CLOSED;
    } else if (board == sim().handles.end() || board->second != d.board) {
        live.code = GTL_BOARD_CLOSED;
    } else {
        live.camera = &camera(d.board);
        live.board = &sim().boards[d.board];
    }
    return live;
}

Live live_node(VXGTLNodeHandle handle) {
    auto it = state().nodes.find(handle);
    if (it == state().nodes.end()) {
        Live live;
        live.code = GTL_BAD_NODE;
        return live;
    }
    Live live = live_device(it->second.device);
    // The node's own device is checked first, so a node of a closed device answers that device's
    // error code.
    if (live.code == OK) live.feature = &live.camera->features[it->second.feature];
    return live;
}

// RO and RW count as readable and WO and RW as writable, while only NI and NA count as
// unavailable.
bool readable(int32_t access) { return access == VXGTL_ACCESS_RO || access == VXGTL_ACCESS_RW; }
bool writable(int32_t access) { return access == VXGTL_ACCESS_WO || access == VXGTL_ACCESS_RW; }
bool available(int32_t access) { return access != VXGTL_ACCESS_NI && access != VXGTL_ACCESS_NA; }

// ---------------------------------------------------------------- values

int64_t integer_value(const Feature &f, const Board &board) {
    // Linked integers read the board's configuration each time, so a geometry change made through
    // the board shows at once.
    switch (f.link) {
    case Link::Width: return board.cfg.width;
    case Link::Height: return board.cfg.height;
    default: return f.ivalue;
    }
}

// A plain enumeration selects the node its text names; PixelFormat selects by depth, so a 12-bit
// board gives Mono12, a 24-bit one RGB8, and an 11-bit one nothing.
Feature *selected_entry(Camera &camera, const Feature &f, const Board &board) {
    if (f.link != Link::PixelFormat) return camera.find(f.text);
    for (const std::string &name : f.children) {
        Feature *entry = camera.find(name);
        if (entry && entry->pixel_bits == board.cfg.bits) return entry;
    }
    return nullptr;  // a depth no pixel format names
}

// Changes the board's geometry as a camera file would: dependent settings follow.
VXStatus set_geometry(Board &board, const char *key, int64_t value) {
    // The key is applied to a copy, which is committed only when apply_board_keys reports no
    // problem, so a rejected value leaves the board exactly as it was.
    BoardConfig cfg = board.cfg;
    if (!apply_board_keys(cfg, {{key, std::to_string(value)}}).empty()) return GTL_OUT_OF_RANGE;
    board.cfg = cfg;
    refresh_camera_registers(board);
    return OK;
}

VXStatus put_integer(Feature &f, Board &board, int64_t value) {
    switch (f.link) {
    case Link::Width: return set_geometry(board, "width", value);
    case Link::Height: return set_geometry(board, "height", value);
    default: f.ivalue = value; return OK;
    }
}

VXStatus put_entry(Feature &f, Board &board, const Feature &entry) {
    // Choosing a pixel format writes the board's depth, such as 24 for RGB8, and leaves the
    // enumeration's text alone.
    if (f.link == Link::PixelFormat) return set_geometry(board, "bits", entry.pixel_bits);
    f.text = entry.name;
    return OK;
}

// The entry of enumeration `f` that `match` accepts, if the camera offers it.
template <class Match>
Feature *find_entry(Camera &camera, const Feature &f, Match match) {
    // Only available ENUM_ENTRY children can be chosen, so an entry made NA cannot be selected by
    // any write.
    for (const std::string &name : f.children) {
        Feature *entry = camera.find(name);
        if (entry && entry->type == VXGTL_TYPE_ENUM_ENTRY && available(entry->access) && match(*entry)) return entry;
    }
    return nullptr;
}

// Tries 1 to 17 significant digits until the text reads back equal: 41.5 prints "4e+01" and "42"
// before "41.5" matches. NaN never compares equal, so it ends with the 17-digit text.
std::string float_text(double value) {
    // The shortest text that reads back as the same double.
    char buffer[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

// Base 0 takes "0x10" as 16 and "010" as 8; empty text, trailing characters or overflow are
// rejected.
bool parse_integer(const std::string &s, int64_t &out) {
    if (s.empty()) return false;
    char *end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 0);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// ERANGE from overflow or underflow rejects the text, so values that do not fit a double are never
// stored.
bool parse_float(const std::string &s, double &out) {
    if (s.empty()) return false;
    char *end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno == ERANGE || *end != '\0') return false;
    out = v;
    return true;
}

// ---------------------------------------------------------------- what reads answer

template <class T>
std::string bytes_of(T value) {
    // The value's bytes in host order, exactly sizeof(T) of them.
    return std::string(reinterpret_cast<const char *>(&value), sizeof value);
}

// The terminating NUL is included, so "ab" gives 3 bytes.
std::string text_bytes(const std::string &s) { return std::string(s.c_str(), s.size() + 1); }

// Offsets from the block's start, ended by 0, then the names they point at.
std::string name_table(const std::vector<std::string> &names) {
    // For {"A", "BC"} the block starts with 3 zeroed 8-byte slots; the offsets 24 and 26 fill the
    // first two, the last stays 0, and "A\0BC\0" follows, giving 29 bytes.
    std::string block((names.size() + 1) * sizeof(uint64_t), '\0');
    for (size_t i = 0; i < names.size(); ++i) {
        const uint64_t offset = block.size();
        std::memcpy(&block[i * sizeof offset], &offset, sizeof offset);
        block += text_bytes(names[i]);
    }
    return block;
}

// A null buffer asks only for the size; a buffer too small gets no bytes, only the needed size and
// SIM_TOO_SMALL; otherwise the data is copied and the size set to its length.
VXStatus deliver(const std::string &data, void *buffer, uint64_t *size) {
    if (!size) return SIM_NULL_ARGUMENT;
    if (!buffer) {
        *size = data.size();
        return OK;
    }
    if (*size < data.size()) {
        *size = data.size();
        return SIM_TOO_SMALL;
    }
    std::memcpy(buffer, data.data(), data.size());
    *size = data.size();
    return OK;
}

// The register's bytes as the camera's register space holds them (absent bytes read 0).
std::string register_bytes(const Feature &f, const Board &board) {
    std::string out;
    // The board's register space is keyed by byte address, one byte at each address.
    for (uint32_t i = 0; i < f.length; ++i) {
        auto it = board.cxp.find(f.address + i);
        out += char(it == board.cxp.end() ? 0 : it->second);
    }
    return out;
}

// Bytes are shown in address order, two hex digits each: 0x12 then 0xAB read "0x12AB".
std::string register_text(const Feature &f, const Board &board) {
    std::string hex = "0x";
    for (char byte : register_bytes(f, board)) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", unsigned(uint8_t(byte)));
        hex += two;
    }
    return hex;
}

// The value as text, as the value-text information code reads it; `selected` is an
// enumeration's current entry.
VXStatus value_text(const Feature &f, const Board &board, const Feature *selected, std::string &out) {
    // Booleans read "1" or "0"; an enumeration reads its selected entry's symbolic, and answer has
    // already rejected a missing selection.
    switch (f.type) {
    case VXGTL_TYPE_INTEGER: out = std::to_string(integer_value(f, board)); return OK;
    case VXGTL_TYPE_BOOLEAN: out = f.ivalue ? "1" : "0"; return OK;
    case VXGTL_TYPE_FLOAT: out = float_text(f.fvalue); return OK;
    case VXGTL_TYPE_STRING:
    case VXGTL_TYPE_ENUM_ENTRY: out = f.text; return OK;
    case VXGTL_TYPE_REGISTER: out = register_text(f, board); return OK;
    case VXGTL_TYPE_ENUMERATION: out = selected->text; return OK;
    default: return GTL_BAD_INFO;
    }
}

// Access is checked before anything else: value codes need a readable node, codes no greater than
// VXGTL_INFO_DESCRIPTION always answer, and every other code needs an available node.
VXStatus answer(Camera &camera, const Feature &f, const Board &board, uint32_t info, std::string &out) {
    const bool value_code = info == VXGTL_INFO_VALUE || info == VXGTL_INFO_VALUE_TEXT ||
                            info == VXGTL_INFO_ENTRY_NAME || info == VXGTL_INFO_ENTRY_SYMBOLIC;
    const bool attribute = info <= VXGTL_INFO_DESCRIPTION;
    if (value_code && !readable(f.access)) return GTL_NOT_READABLE;
    if (!value_code && !attribute && !available(f.access)) return GTL_NOT_READABLE;
    const int32_t t = f.type;
    const bool number = t == VXGTL_TYPE_INTEGER || t == VXGTL_TYPE_FLOAT;
    const bool list = t == VXGTL_TYPE_CATEGORY || t == VXGTL_TYPE_ENUMERATION;
    const bool enumeration = t == VXGTL_TYPE_ENUMERATION;
    const Feature *selected = enumeration ? selected_entry(camera, f, board) : nullptr;
    // A board depth that no pixel format names makes value codes on the enumeration fail with
    // GTL_BAD_VALUE, while its attributes and lists still answer.
    if (enumeration && value_code && !selected) return GTL_BAD_VALUE;
    switch (info) {
    case VXGTL_INFO_TYPE: out = bytes_of<int32_t>(f.type); return OK;
    case VXGTL_INFO_ACCESS: out = bytes_of<int32_t>(f.access); return OK;
    case VXGTL_INFO_NAME: out = text_bytes(f.name); return OK;
    case VXGTL_INFO_DISPLAY_NAME: out = text_bytes(f.display); return OK;
    case VXGTL_INFO_TOOLTIP: out = text_bytes(f.tooltip); return OK;
    case VXGTL_INFO_DESCRIPTION: out = text_bytes(f.description); return OK;
    case VXGTL_INFO_VALUE:
        switch (t) {
        case VXGTL_TYPE_INTEGER: out = bytes_of<int64_t>(integer_value(f, board)); return OK;
        case VXGTL_TYPE_FLOAT: out = bytes_of<double>(f.fvalue); return OK;
        case VXGTL_TYPE_BOOLEAN: out = bytes_of<int32_t>(f.ivalue ? 1 : 0); return OK;
        case VXGTL_TYPE_ENUM_ENTRY: out = bytes_of<int64_t>(f.ivalue); return OK;
        case VXGTL_TYPE_REGISTER: out = register_bytes(f, board); return OK;
        case VXGTL_TYPE_ENUMERATION: out = bytes_of<int64_t>(selected->ivalue); return OK;
        default: return GTL_BAD_INFO;
        }
    case VXGTL_INFO_VALUE_TEXT: {
        std::string s;
        VXStatus code = value_text(f, board, selected, s);
        if (code == OK) out = text_bytes(s);
        return code;
    }
    case VXGTL_INFO_MINIMUM:
    case VXGTL_INFO_MAXIMUM:
    case VXGTL_INFO_INCREMENT: {
        if (!number) return GTL_BAD_INFO;
        // pick is 0, 1 or 2 for minimum, maximum or increment, taking the three codes as
        // consecutive.
        const int pick = int(info - VXGTL_INFO_MINIMUM);
        if (t == VXGTL_TYPE_INTEGER) out = bytes_of<int64_t>(pick == 0 ? f.imin : pick == 1 ? f.imax : f.iinc);
        else out = bytes_of<double>(pick == 0 ? f.fmin : pick == 1 ? f.fmax : f.finc);
        return OK;
    }
    case VXGTL_INFO_MAX_LENGTH:
        if (t != VXGTL_TYPE_STRING) return GTL_BAD_INFO;
        out = bytes_of<int64_t>(f.max_length);
        return OK;
    case VXGTL_INFO_UNIT:
        if (!number) return GTL_BAD_INFO;
        out = text_bytes(f.unit);
        return OK;
    case VXGTL_INFO_CHILD_COUNT:
        if (!list) return GTL_BAD_INFO;
        out = bytes_of<int64_t>(int64_t(f.children.size()));
        return OK;
    case VXGTL_INFO_CHILD_NAMES:
        if (!list) return GTL_BAD_INFO;
        out = name_table(f.children);
        return OK;
    case VXGTL_INFO_ENTRY_VALUES:
    case VXGTL_INFO_ENTRY_SYMBOLICS: {
        if (!enumeration) return GTL_BAD_INFO;
        std::vector<std::string> symbolics;
        out.clear();
        // Values follow child order, one 8-byte value each, and a child the camera lacks reads 0
        // with an empty symbolic; a symbolics request replaces the values with a name table.
        for (const std::string &name : f.children) {
            const Feature *entry = camera.find(name);
            const int64_t value = entry ? entry->ivalue : 0;
            out += bytes_of<int64_t>(value);
            symbolics.push_back(entry ? entry->text : std::string());
        }
        if (info == VXGTL_INFO_ENTRY_SYMBOLICS) out = name_table(symbolics);
        return OK;
    }
    case VXGTL_INFO_ENTRY_NAME:
    case VXGTL_INFO_ENTRY_SYMBOLIC: {
        // An entry node answers its own symbolic; asking an entry for its entry name falls through
        // to GTL_BAD_INFO.
        if (t == VXGTL_TYPE_ENUM_ENTRY && info == VXGTL_INFO_ENTRY_SYMBOLIC) {
            out = text_bytes(f.text);
            return OK;
        }
        if (!enumeration) return GTL_BAD_INFO;
        out = text_bytes(info == VXGTL_INFO_ENTRY_NAME ? selected->name : selected->text);
        return OK;
    }
    default: return GTL_BAD_INFO;
    }
}

// ---------------------------------------------------------------- what writes do

template <class T>
VXStatus scalar(const void *data, uint64_t size, T &out) {
    // The byte count must match exactly, so 4 bytes written to an integer feature answer
    // GTL_BAD_SIZE.
    if (size != sizeof(T)) return GTL_BAD_SIZE;
    std::memcpy(&out, data, sizeof(T));
    return OK;
}

VXStatus write_integer(Feature &f, Board &board, int64_t v) {
    // Unsigned arithmetic: the distance from the minimum may not fit a signed integer.
    const bool on_step = (uint64_t(v) - uint64_t(f.imin)) % uint64_t(f.iinc > 0 ? f.iinc : 1) == 0;
    if (v < f.imin || v > f.imax || !on_step) return GTL_OUT_OF_RANGE;
    return put_integer(f, board, v);
}

VXStatus write_float(Feature &f, double v) {
    // NaN fails every comparison, so it is rejected explicitly instead of slipping past the range
    // test.
    if (std::isnan(v) || v < f.fmin || v > f.fmax) return GTL_OUT_OF_RANGE;
    f.fvalue = v;
    return OK;
}

VXStatus write_text(Camera &camera, Feature &f, Board &board, const std::string &s) {
    switch (f.type) {
    case VXGTL_TYPE_INTEGER: {
        int64_t v;
        return parse_integer(s, v) ? write_integer(f, board, v) : GTL_BAD_VALUE;
    }
    case VXGTL_TYPE_FLOAT: {
        double v;
        return parse_float(s, v) ? write_float(f, v) : GTL_BAD_VALUE;
    }
    case VXGTL_TYPE_BOOLEAN:
        // Only these six spellings are taken; any other text leaves the value unchanged.
        if (s == "1" || s == "true" || s == "True") f.ivalue = 1;
        else if (s == "0" || s == "false" || s == "False") f.ivalue = 0;
        else return GTL_BAD_VALUE;
        return OK;
    case VXGTL_TYPE_STRING:
        // The limit counts bytes without the NUL: DeviceUserID takes at most 16.
        if (int64_t(s.size()) > f.max_length) return GTL_OUT_OF_RANGE;
        f.text = s;
        return OK;
    case VXGTL_TYPE_ENUMERATION: {
        // Text selects an entry by its symbolic, such as "On", not by its node name.
        Feature *entry = find_entry(camera, f, [&](const Feature &e) { return e.text == s; });
        return entry ? put_entry(f, board, *entry) : GTL_BAD_VALUE;
    }
    default: return GTL_BAD_INFO;
    }
}

VXStatus write(Camera &camera, Feature &f, Board &board, uint32_t info, const void *data, uint64_t size) {
    // Checks in order: a node that is not writable, a linked feature while the board acquires,
    // then data missing when bytes were promised.
    if (!writable(f.access)) return GTL_NOT_WRITABLE;
    if (f.link != Link::None && board.active) return GTL_NOT_WRITABLE;  // geometry is locked while acquiring
    if (!data && size != 0) return SIM_NULL_ARGUMENT;
    // Texts end at their NUL or at the byte count, whichever comes first.
    const std::string s = data ? std::string(static_cast<const char *>(data), strnlen(static_cast<const char *>(data), size))
                               : std::string();
    VXStatus code = OK;
    switch (info) {
    case VXGTL_INFO_VALUE:
        switch (f.type) {
        case VXGTL_TYPE_INTEGER: {
            int64_t v = 0;
            return (code = scalar(data, size, v)) != OK ? code : write_integer(f, board, v);
        }
        case VXGTL_TYPE_FLOAT: {
            double v = 0;
            return (code = scalar(data, size, v)) != OK ? code : write_float(f, v);
        }
        case VXGTL_TYPE_BOOLEAN: {
            int32_t v = 0;
            // Any non-zero value stores 1.
            if ((code = scalar(data, size, v)) == OK) f.ivalue = v != 0;
            return code;
        }
        case VXGTL_TYPE_ENUMERATION: {
            int64_t v = 0;
            if ((code = scalar(data, size, v)) != OK) return code;
            Feature *entry = find_entry(camera, f, [&](const Feature &e) { return e.ivalue == v; });
            return entry ? put_entry(f, board, *entry) : GTL_BAD_VALUE;
        }
        // A command takes no data, so a null pointer with size 0 is accepted; each run only adds
        // one to its count.
        case VXGTL_TYPE_COMMAND:
            if (size != 0) return GTL_BAD_SIZE;
            ++f.ivalue;
            return OK;
        default: return GTL_BAD_INFO;
        }
    case VXGTL_INFO_VALUE_TEXT: return write_text(camera, f, board, s);
    case VXGTL_INFO_ENTRY_NAME:
    case VXGTL_INFO_ENTRY_SYMBOLIC: {
        if (f.type != VXGTL_TYPE_ENUMERATION) return GTL_BAD_INFO;
        const bool by_name = info == VXGTL_INFO_ENTRY_NAME;
        // An entry may be chosen by its node name or its symbolic, according to the code.
        Feature *entry = find_entry(camera, f, [&](const Feature &e) { return (by_name ? e.name : e.text) == s; });
        return entry ? put_entry(f, board, *entry) : GTL_BAD_VALUE;
    }
    default: return GTL_BAD_INFO;
    }
}

}  // namespace

// ---------------------------------------------------------------- the library's work

VXStatus device_open(VXHandle board, VXGTLDeviceHandle *device) {
    // Every open issues a new handle, even for a board already open, and records which board the
    // handle named at that moment.
    if (!device) return SIM_NULL_ARGUMENT;
    Lock lock(sim().m);
    auto it = sim().handles.find(board);
    if (it == sim().handles.end()) return SIM_BAD_HANDLE;
    State &st = state();
    const VXGTLDeviceHandle handle = DEVICE_BASE + ++st.device_serial;
    st.devices[handle] = Device{it->second, board, true};
    *device = handle;
    return OK;
}

VXStatus device_close(VXGTLDeviceHandle device) {
    Lock lock(sim().m);
    // Handle 0 is accepted before any lookup; an unknown non-zero handle answers GTL_BAD_DEVICE.
    if (device == 0) return OK;  // no device: nothing to close
    auto it = state().devices.find(device);
    if (it == state().devices.end()) return GTL_BAD_DEVICE;
    it->second.open = false;  // closing twice is harmless
    return OK;
}

VXStatus node_count(VXGTLDeviceHandle device, uint64_t *count) {
    Lock lock(sim().m);
    Live live = live_device(device);
    if (live.code != OK) return live.code;
    // The device is checked before the pointer, so a dead device reports its own code first.
    if (!count) return SIM_NULL_ARGUMENT;
    *count = live.camera->features.size();
    return OK;
}

VXStatus node_name(VXGTLDeviceHandle device, uint64_t index, char *name, uint64_t *size) {
    Lock lock(sim().m);
    Live live = live_device(device);
    if (live.code != OK) return live.code;
    // Indexes run from 0 to node_count minus 1, in the order the camera added its nodes.
    if (index >= live.camera->features.size()) return GTL_BAD_INDEX;
    return deliver(text_bytes(live.camera->features[index].name), name, size);
}

int32_t node_exists(VXGTLDeviceHandle device, const char *name) {
    Lock lock(sim().m);
    Live live = live_device(device);
    // Answers 0 rather than an error for a dead device or a null name.
    return live.code == OK && name && live.camera->find(name) ? 1 : 0;
}

VXStatus node_open(VXGTLDeviceHandle device, const char *name, VXGTLNodeHandle *node) {
    Lock lock(sim().m);
    Live live = live_device(device);
    if (live.code != OK) return live.code;
    if (!name || !node) return SIM_NULL_ARGUMENT;
    auto found = live.camera->index.find(name);
    if (found == live.camera->index.end()) return GTL_NO_SUCH_NODE;
    State &st = state();
    // The first lookup creates a zero entry, which means no handle yet; later opens of the same
    // node through the same device get the same handle, while another device on the same board
    // gets its own.
    VXGTLNodeHandle &handle = st.node_ids[{device, found->second}];
    if (handle == 0) {
        handle = NODE_BASE + ++st.node_serial;
        st.nodes[handle] = NodeRef{device, found->second};
    }
    *node = handle;
    return OK;
}

// A scripted refusal comes first, then a scripted answer, and only then the computed one; scripts
// skip the access checks that answer makes.
VXStatus node_read(VXGTLNodeHandle node, uint32_t info, void *buffer, uint64_t *size) {
    Lock lock(sim().m);
    Live live = live_node(node);
    if (live.code != OK) return live.code;
    const Feature &f = *live.feature;
    auto refused = f.refusals.find(info);
    if (refused != f.refusals.end()) return refused->second;
    auto scripted = f.answers.find(info);
    if (scripted != f.answers.end()) return deliver(scripted->second, buffer, size);
    std::string data;
    VXStatus code = answer(*live.camera, f, *live.board, info, data);
    return code != OK ? code : deliver(data, buffer, size);
}

VXStatus node_write(VXGTLNodeHandle node, uint32_t info, const void *data, uint64_t size) {
    Lock lock(sim().m);
    Live live = live_node(node);
    if (live.code != OK) return live.code;
    // Writes are never scripted: they always go through the access and range checks.
    return write(*live.camera, *live.feature, *live.board, info, data, size);
}

// ---------------------------------------------------------------- control (vxsim)

void reset() {
    // Cameras are rebuilt from defaults on next use; every device and node handle issued before
    // the reset then answers GTL_BAD_DEVICE or GTL_BAD_NODE.
    Lock lock(sim().m);
    State &st = state();
    st.cameras.clear();
    st.devices.clear();
    st.nodes.clear();
    st.node_ids.clear();
}

// The cameras reset with the boards they sit on.
static const bool kResetsWithBoards = (on_reset(reset), true);

namespace {

std::string no_board(uint32_t board) { return "no board " + std::to_string(board); }

// The camera's own feature of that name; the explanation why not otherwise.
Feature *camera_feature(uint32_t board, const std::string &name, std::string &why) {
    // The board number is checked first, so camera() is never asked to build a camera for a board
    // that does not exist.
    if (board >= sim().boards.size()) {
        why = no_board(board);
        return nullptr;
    }
    Feature *f = camera(board).find(name);
    if (!f) why = "the camera of board " + std::to_string(board) + " has no feature '" + name + "'";
    return f;
}

// A feature added by a test gets the widest ranges, so library writes are limited only by the
// value's type; access stays RW, the increment 1 and the length limit 255.
Feature new_feature(const std::string &name, int32_t type) {
    Feature f;
    f.name = f.display = name;
    f.type = type;
    f.imin = std::numeric_limits<int64_t>::min();
    f.imax = std::numeric_limits<int64_t>::max();
    f.fmin = std::numeric_limits<double>::lowest();
    f.fmax = std::numeric_limits<double>::max();
    f.max_length = 255;
    return f;
}

// Sets a value as the camera itself would: no access or range check.
std::string force_value(Camera &camera, Feature &f, Board &board, const FeatureValue &value) {
    const int64_t *i = std::get_if<int64_t>(&value);
    const double *d = std::get_if<double>(&value);
    const std::string *s = std::get_if<std::string>(&value);
    const char *wrong = "a value of the wrong kind for this feature";
    switch (f.type) {
    case VXGTL_TYPE_INTEGER:
        if (!i) return wrong;
        // A linked integer still goes through the board's own checks; any other integer is stored
        // as given.
        return put_integer(f, board, *i) == OK ? "" : "the board does not take that geometry";
    case VXGTL_TYPE_BOOLEAN:
        if (!i) return wrong;
        f.ivalue = *i != 0;
        return "";
    case VXGTL_TYPE_FLOAT:
        // A float accepts an integer and converts it.
        if (!d && !i) return wrong;
        f.fvalue = d ? *d : double(*i);
        return "";
    case VXGTL_TYPE_STRING:
        if (!s) return wrong;
        f.text = *s;
        return "";
    case VXGTL_TYPE_ENUM_ENTRY:
        // When an integer is given it sets the entry's value; only otherwise is a string taken as
        // its symbolic.
        if (i) f.ivalue = *i;
        else if (s) f.text = *s;
        else return wrong;
        return "";
    case VXGTL_TYPE_ENUMERATION: {
        // A string matches a symbolic and an integer matches a value; entries made unavailable
        // still cannot be chosen.
        Feature *entry = find_entry(camera, f, [&](const Feature &e) { return s ? e.text == *s : i && e.ivalue == *i; });
        if (!entry) return "no entry of that symbolic name or value";
        return put_entry(f, board, *entry) == OK ? "" : "the board does not take that pixel format";
    }
    default: return "this kind of feature has no value to set";
    }
}

}  // namespace

// Returns "" on success or a reason otherwise. A missing feature needs a type to be created; an
// existing one may change type, keeping all its other fields. With no value given, only the type
// and access change.
std::string set_feature(uint32_t board, const std::string &name, const FeatureUpdate &update) {
    Lock lock(sim().m);
    if (board >= sim().boards.size()) return no_board(board);
    Camera &c = camera(board);
    Feature *f = c.find(name);
    if (!f) {
        if (!update.type) return "a new feature needs a type";
        f = &c.add(new_feature(name, *update.type));
    } else if (update.type) {
        f->type = *update.type;
    }
    if (update.access) f->access = *update.access;
    if (std::holds_alternative<std::monostate>(update.value)) return "";
    return force_value(c, *f, sim().boards[board], update.value);
}

// Reads bypass access and scripted answers; a command reports its run count, an enumeration its
// selected symbolic (left empty when none is selected), and a linked integer the board's geometry.
std::optional<FeatureState> feature(uint32_t board, const std::string &name) {
    Lock lock(sim().m);
    std::string why;
    Feature *f = camera_feature(board, name, why);
    if (!f) return std::nullopt;
    const Board &b = sim().boards[board];
    FeatureState out{f->type, f->access, {}};
    switch (f->type) {
    case VXGTL_TYPE_INTEGER: out.value = integer_value(*f, b); break;
    case VXGTL_TYPE_BOOLEAN:
    case VXGTL_TYPE_COMMAND:
    case VXGTL_TYPE_ENUM_ENTRY: out.value = f->ivalue; break;
    case VXGTL_TYPE_FLOAT: out.value = f->fvalue; break;
    case VXGTL_TYPE_STRING: out.value = f->text; break;
    case VXGTL_TYPE_ENUMERATION: {
        const Feature *entry = selected_entry(camera(board), *f, b);
        if (entry) out.value = entry->text;
        break;
    }
    default: break;
    }
    return out;
}

// Any earlier script for the code is dropped first; a status other than OK installs a refusal, OK
// with bytes a fixed answer, and OK without bytes restores the computed answer.
std::string set_answer(uint32_t board, const std::string &name, uint32_t info,
                       const std::optional<std::string> &bytes, VXStatus status) {
    Lock lock(sim().m);
    std::string why;
    Feature *f = camera_feature(board, name, why);
    if (!f) return why;
    f->answers.erase(info);
    f->refusals.erase(info);
    if (status != OK) f->refusals[info] = status;
    else if (bytes) f->answers[info] = *bytes;
    return "";
}

}  // namespace genicam
}  // namespace vxsim
