// Boards: the simulator's lifetime, opens and closes, inquiry, the base driver's
// registers and CoaXPress access, the board dialog, board search and the timing generator.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sim_diskio.h"
#include "sim_display.h"
#include "sim_genicam.h"
#include "sim_state.h"

namespace vxsim {

// KoBoardEntry's layout is fixed; these fail the build if it ever changes.
static_assert(sizeof(KoBoardEntry) == 288, "KoBoardEntry is 288 bytes on the wire");
static_assert(offsetof(KoBoardEntry, BoardNumber) == 256, "BoardNumber sits after the description");

namespace {

// Handles are this base plus a serial that starts at 1 and is never reused while the process
// lives.
constexpr uint64_t HANDLE_BASE = 0x5600000000ull;
// Either OPEN_ALLOW_TWO or all bits of OPEN_SECOND_PROCESS together allow a second open of a board
// already open.
constexpr uint32_t OPEN_ALLOW_TWO = 0x100;
constexpr uint32_t OPEN_SECOND_PROCESS = 0xE0;
// With this option an open keeps the board's current camera settings.
constexpr uint32_t OPEN_NO_CAMERA = 0x8;
// Links 0 to 3 are valid, plus the master link value.
constexpr uint32_t CXP_LINKS = 4;

// The frame-grabber registers the library knows, in its numbering. A board carries
// those of its interface; the diagnostic block is numbered past the ids that a
// search by name goes through, and one of its names is longer than a short name buffer.
enum On : uint8_t { ON_CL = 1, ON_CXP = 2, ON_OTHER = 4, ON_ALL = ON_CL | ON_CXP | ON_OTHER };
struct RegisterInfo {
    uint32_t id;
    const char *name;
    uint8_t on;
};
// The table order fixes the order of Board::regs: board_register indexes it by table position and
// make_board lists power-on values in the same order.
const RegisterInfo REGISTERS[] = {
    {0, "CON0", ON_ALL},           {1, "CON1", ON_ALL},
    {2, "CON2", ON_ALL},           {3, "CON3", ON_ALL},
    {4, "VFG_CTRL", ON_ALL},       {5, "TRIG_CTRL", ON_ALL},
    {6, "DMA_STAT", ON_ALL},       {7, "LUT_CTRL", ON_ALL},
    {8, "CXP_LINK_CONFIG", ON_CXP}, {9, "CXP_LINK_STATUS", ON_CXP},
    {10, "CL_SERIAL_CTRL", ON_CL}, {11, "CL_PIXEL_CLOCK", ON_CL},
    {4096, "DIAG_SCRATCH", ON_ALL}, {4097, "DIAG_DMA_DESCRIPTOR_RING_BASE_ADDRESS", ON_ALL},
};
constexpr size_t REGISTER_COUNT = sizeof REGISTERS / sizeof REGISTERS[0];

// CoaXPress bootstrap registers of the simulated camera.
constexpr uint32_t CXP_STANDARD = 0x0000;
constexpr uint32_t CXP_MAGIC = 0xC0A79AE5u;
constexpr uint32_t CXP_VENDOR = 0x2000;
constexpr uint32_t CXP_MODEL = 0x2020;
// Text fields are 32 bytes, so the model field follows the vendor field directly and the vendor's
// read-only area of 2 * 32 bytes covers both.
constexpr uint32_t CXP_TEXT_SIZE = 32;
constexpr uint32_t CXP_WIDTH = 0x3000;
constexpr uint32_t CXP_HEIGHT = 0x3004;
// What the camera reports about itself; writes there are refused in the acknowledgement.
const std::pair<uint32_t, uint32_t> CXP_READ_ONLY[] = {
    {CXP_STANDARD, 4}, {CXP_VENDOR, 2 * CXP_TEXT_SIZE}, {CXP_WIDTH, 8}};
// Test register of the simulated camera: a nonzero value makes it claim that many
// bytes more in every data read acknowledgement than it sends. The library passes
// such a claim on as it stands (while writing only what the caller's buffer holds),
// so callers can check that they never trust a count beyond their buffer.
constexpr uint32_t CXP_TEST_ACK_EXTRA = 0xF0000000u;

// The space is sparse: only bytes ever written exist, and has_bytes answers any other address as
// bad.
void put_bytes(std::map<uint32_t, uint8_t> &space, uint32_t address, const uint8_t *data, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) space[address + i] = data[i];
}

void put_u32(std::map<uint32_t, uint8_t> &space, uint32_t address, uint32_t value) {
    // Stored big-endian: 0x12345678 becomes 12 34 56 78.
    const uint8_t be[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    put_bytes(space, address, be, 4);
}

void put_text(std::map<uint32_t, uint8_t> &space, uint32_t address, const char *text) {
    uint8_t field[CXP_TEXT_SIZE] = {};
    // At most 31 characters are kept and the rest of the field stays zero, so the text is always
    // terminated.
    std::strncpy(reinterpret_cast<char *>(field), text, CXP_TEXT_SIZE - 1);
    put_bytes(space, address, field, CXP_TEXT_SIZE);
}

// Bounded copy that always terminates; a null or empty destination gets nothing.
void copy_bounded(char *dest, uint32_t size, const char *src) {
    if (!dest || size == 0) return;
    // The copy is cut to fit with its terminator: size 4 and source "DMA_STAT" give "DMA".
    size_t n = std::min<size_t>(std::strlen(src), size - 1);
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

template <class T>
void put(T *out, T value) {
    if (out) *out = value;
}

// Registered with atexit by sim().
void shutdown() {
    // The process is exiting: no producer thread may outlive the libraries it runs in.
    Lock lock(sim().m);
    // Gathered first because retire unlocks the mutex, during which the map may change.
    std::vector<std::shared_ptr<BufferSet>> all;
    for (auto &entry : sim().sets) all.push_back(entry.second);
    for (auto &set : all) retire(lock, *set);
}

// Closes every handle and forgets every set; the caller holds the lock.
void close_everything(Lock &lock) {
    Sim &s = sim();
    std::vector<std::shared_ptr<BufferSet>> all;
    for (auto &entry : s.sets) all.push_back(entry.second);
    // The maps are cleared before discard runs, so no lookup can reach these sets meanwhile.
    s.sets.clear();
    s.handles.clear();
    for (Board &b : s.boards) b.opens = 0;
    discard(lock, all);
}

void install_boards(const std::vector<BoardConfig> &configs) {
    Sim &s = sim();
    s.boards.clear();
    for (const BoardConfig &cfg : configs) s.boards.push_back(make_board(cfg));
}

// What an open that loads a camera configuration sets: the camera's geometry, depth
// and rate, and the trigger and timing generator at their power-on values.
void load_camera(Board &board, const BoardConfig &camera) {
    const Board power_on;
    board.cfg = camera;
    board.trigger_mode = power_on.trigger_mode;
    board.trigger_polarity = power_on.trigger_polarity;
    board.timing = power_on.timing;
    refresh_camera_registers(board);
}

Board *cxp_board(VXHandle handle, uint32_t link, VXStatus &code) {
    Board *b = board_of(handle);
    // Checks come in order of handle, interface, then link; the master link value is accepted even
    // though it is not below CXP_LINKS.
    code = !b                                         ? SIM_BAD_HANDLE
           : b->cfg.interface != "cxp"                ? CXP_NOT_CXP
           : link != VX_CXP_MASTER_LINK && link >= CXP_LINKS ? CXP_BAD_LINK
                                                      : OK;
    return code == OK ? b : nullptr;
}

bool has_bytes(const std::map<uint32_t, uint8_t> &space, uint32_t address, uint32_t count) {
    // Rejects ranges past the 32-bit space, such as 4 bytes at 0xFFFFFFFE; a count of 0 always
    // passes.
    if (uint64_t(address) + count > 0x100000000ull) return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!space.count(address + i)) return false;
    return true;
}

// Reads big-endian; std::map::at throws for a missing byte, so callers check has_bytes first or
// read an address that make_board writes.
uint32_t get_u32(const std::map<uint32_t, uint8_t> &space, uint32_t address) {
    uint32_t v = 0;
    for (uint32_t i = 0; i < 4; ++i) v = (v << 8) | space.at(address + i);
    return v;
}

bool read_only(uint32_t address, uint32_t count) {
    for (const auto &area : CXP_READ_ONLY) {
        // Half-open overlap test, widened to 64 bits: 4 bytes at 0x2FFE overlap the width area at
        // 0x3000.
        if (address < uint64_t(area.first) + area.second && area.first < uint64_t(address) + count) return true;
    }
    return false;
}

// The register with that id, or null if the library has no such id.
const RegisterInfo *register_info(uint32_t id) {
    for (const RegisterInfo &r : REGISTERS)
        if (r.id == id) return &r;
    return nullptr;
}

uint8_t interface_bit(const BoardConfig &cfg) {
    return cfg.interface == "cxp" ? ON_CXP : cfg.interface == "cl" ? ON_CL : ON_OTHER;
}

// The board's value of that register, or null if the board does not carry it.
uint32_t *board_register(Board &b, uint32_t id) {
    const RegisterInfo *r = register_info(id);
    if (!r || !(r->on & interface_bit(b.cfg))) return nullptr;
    return &b.regs[r - REGISTERS];
}

}  // namespace

// The first call builds the simulator from load_boards() under the language's thread-safe static
// initialisation and registers shutdown for process exit.
Sim &sim() {
    // Never destroyed: threads may still be inside SDK calls while the process exits.
    static Sim *s = [] {
        Sim *p = new Sim;
        for (const BoardConfig &cfg : load_boards()) p->boards.push_back(make_board(cfg));
        std::atexit(shutdown);
        return p;
    }();
    return *s;
}

// The caller holds the sim mutex; returns null for a handle that is not open.
Board *board_of(VXHandle handle) {
    Sim &s = sim();
    auto it = s.handles.find(handle);
    return it == s.handles.end() ? nullptr : &s.boards[it->second];
}

// SetId 0 names no set, and a set belonging to another board is treated as absent.
std::shared_ptr<BufferSet> set_of(const QaBufferArray *rec, uint32_t board) {
    if (!rec || rec->SetId == 0) return nullptr;
    auto it = sim().sets.find(rec->SetId);
    if (it == sim().sets.end() || it->second->board != board) return nullptr;
    return it->second;
}

uint64_t logged_set_id(const QaBufferArray *rec) {
    if (!rec) return 0;
    Lock lock(sim().m);
    return rec->SetId;
}

// A bad handle leaves board null; a missing set sets SIM_BAD_SET but keeps the board, which the
// status calls rely on.
Target target(VXHandle handle, const QaBufferArray *rec) {
    Target t;
    auto it = sim().handles.find(handle);
    if (it == sim().handles.end()) {
        t.code = SIM_BAD_HANDLE;
        return t;
    }
    t.index = it->second;
    t.board = &sim().boards[t.index];
    t.set = set_of(rec, t.index);
    if (!t.set) t.code = SIM_BAD_SET;
    return t;
}

Board make_board(const BoardConfig &cfg) {
    Board b;
    // configured keeps the settings as configured, while cfg holds those in force, which an open
    // with a camera file may replace.
    b.configured = b.cfg = cfg;
    // Power-on values, one per known register, in table order.
    b.regs = {0x00000011u, 0, 0x0000FF00u, 0, cfg.vfg, 1, 0, cfg.lut, 0x00040001u, 0, 0, 85000000u, 0, 0};
    static_assert(REGISTER_COUNT == 14, "one power-on value per register");
    put_u32(b.cxp, CXP_STANDARD, CXP_MAGIC);
    put_u32(b.cxp, CXP_TEST_ACK_EXTRA, 0);
    put_text(b.cxp, CXP_VENDOR, "Orvane Optics");
    put_text(b.cxp, CXP_MODEL, "ORC-4M-CXP");
    refresh_camera_registers(b);
    return b;
}

void refresh_camera_registers(Board &board) {
    put_u32(board.cxp, CXP_WIDTH, board.cfg.width);
    put_u32(board.cxp, CXP_HEIGHT, board.cfg.height);
}

// ---------------------------------------------------------------- control (vxsim)

std::vector<BoardConfig> boards() {
    Lock lock(sim().m);
    std::vector<BoardConfig> out;
    for (const Board &b : sim().boards) out.push_back(b.cfg);
    return out;
}

void configure_boards(std::vector<BoardConfig> configs) {
    Lock lock(sim().m);
    close_everything(lock);
    install_boards(configs);
}

// The keys are checked against the configured copy first, so an error changes nothing; returns the
// first problem's text or an empty string on success.
std::string set_board(size_t index, const std::vector<KeyText> &keys) {
    Lock lock(sim().m);
    if (index >= sim().boards.size()) return "no board " + std::to_string(index);
    Board &b = sim().boards[index];
    BoardConfig configured = b.configured, in_force = b.cfg;
    const auto problems = apply_board_keys(configured, keys);
    if (!problems.empty()) return problems.front().second;
    apply_board_keys(in_force, keys);
    b.configured = configured;
    b.cfg = in_force;
    refresh_camera_registers(b);
    return {};
}

// Sorted by handle value, so the order is the order of opening.
std::vector<std::pair<VXHandle, uint32_t>> open_handles() {
    Lock lock(sim().m);
    std::vector<std::pair<VXHandle, uint32_t>> out(sim().handles.begin(), sim().handles.end());
    std::sort(out.begin(), out.end());
    return out;
}

void set_dialog(const DialogScript &script) {
    Lock lock(sim().m);
    sim().dialog = script;
}

namespace {
std::vector<void (*)()> &reset_hooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

void on_reset(void (*hook)()) { reset_hooks().push_back(hook); }

// The hooks run after the mutex is released, so a hook may call back into the simulator.
void reset() {
    {
        Lock lock(sim().m);
        close_everything(lock);
        install_boards(load_boards());
        sim().dialog = DialogScript{};
    }
    for (auto hook : reset_hooks()) hook();
    clear_failures();
    clear_calls();
}

namespace impl {

// ---------------------------------------------------------------- opens

VXStatus open_board(uint32_t type, uint32_t number, VXHandle *handle, const char *camera_file, uint32_t options) {
    if (!handle) return SIM_NULL_ARGUMENT;
    Lock lock(sim().m);
    Sim &s = sim();
    bool type_known = type == QA_ANY_BOARD_TYPE;
    uint32_t seen = 0;
    Board *board = nullptr;
    for (size_t i = 0; i < s.boards.size() && !board; ++i) {
        if (type != QA_ANY_BOARD_TYPE && s.boards[i].cfg.type != type) continue;
        type_known = true;
        if (seen++ == number) board = &s.boards[i];
    }
    // BAD_BOARD_TYPE only when no board has that type; too high a number gives NO_SUCH_BOARD.
    if (!type_known) return BAD_BOARD_TYPE;
    if (!board) return NO_SUCH_BOARD;
    bool shared = (options & OPEN_ALLOW_TWO) || (options & OPEN_SECOND_PROCESS) == OPEN_SECOND_PROCESS;
    if (board->opens > 0 && !shared) return BOARD_IN_USE;
    BoardConfig camera = board->configured;
    // A camera file is read into a copy, so a load failure leaves the board unchanged.
    if (camera_file && *camera_file && !load_camera_file(camera_file, camera)) return CAMERA_FILE;
    // A board already open keeps its settings: its first opener may be acquiring with them.
    if (board->opens == 0 && !(options & OPEN_NO_CAMERA)) load_camera(*board, camera);
    VXHandle h = HANDLE_BASE + ++s.handle_serial;
    s.handles[h] = static_cast<uint32_t>(board - s.boards.data());
    ++board->opens;
    *handle = h;
    return OK;
}

// Closing a handle also removes every set it owns; other handles on the same board keep theirs.
VXStatus close_board(VXHandle handle) {
    Lock lock(sim().m);
    Sim &s = sim();
    auto it = s.handles.find(handle);
    if (it == s.handles.end()) return SIM_BAD_HANDLE;
    --s.boards[it->second].opens;
    s.handles.erase(it);
    std::vector<std::shared_ptr<BufferSet>> owned;
    for (auto i = s.sets.begin(); i != s.sets.end();) {
        if (i->second->owner == handle) {
            owned.push_back(i->second);
            i = s.sets.erase(i);
        } else {
            ++i;
        }
    }
    discard(lock, owned);
    return OK;
}

VXStatus inquire(VXHandle handle, uint32_t key, uint32_t *value) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    if (!b) return SIM_BAD_HANDLE;
    if (!value) return SIM_NULL_ARGUMENT;
    const BoardConfig &c = b->cfg;
    switch (key) {
    case QA_INQ_MODEL: *value = c.type; break;
    case QA_INQ_LUT: *value = c.lut; break;
    case QA_INQ_IDREG: *value = c.switch_value; break;
    case QA_INQ_XSIZE: *value = c.width; break;
    case QA_INQ_YSIZE: *value = c.height; break;
    case QA_INQ_FORMAT: *value = c.format; break;
    case QA_INQ_BITSPERPIX: *value = c.bits; break;
    case QA_INQ_BYTESPERPIX: *value = c.bytes; break;
    case QA_INQ_AQTIMEOUT: *value = c.timeout; break;
    case QA_INQ_FRAMESIZE: *value = c.frame_size(); break;
    case QA_INQ_FRAMEWIDTH: *value = c.frame_width(); break;
    case QA_INQ_PACKEDPIXELS: *value = c.packed; break;
    default: return BAD_INQUIRY_KEY;
    }
    return OK;
}

// ---------------------------------------------------------------- base driver

VXStatus board_kind(VXHandle handle, Kind kind) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    if (!b) return SIM_BAD_HANDLE;
    switch (kind) {
    case Kind::CoaXPress: return b->cfg.interface == "cxp";
    case Kind::CameraLink: return b->cfg.interface == "cl";
    case Kind::Zeta: return b->cfg.zeta;
    case Kind::VfgNumber: return b->cfg.vfg;
    }
    return SIM_INTERNAL;
}

VXStatus board_strings(VXHandle handle, char *model, uint32_t model_size, char *family, uint32_t family_size,
                       uint32_t *value1, uint32_t *value2) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    if (!b) return SIM_BAD_HANDLE;
    copy_bounded(model, model_size, b->cfg.model.c_str());
    copy_bounded(family, family_size, b->cfg.family.c_str());
    put(value1, b->cfg.switch_value);
    put(value2, b->cfg.connector);
    return OK;
}

VXStatus error_text(uint32_t code, char *text, uint32_t size) {
    if (!text || size == 0) return SIM_NULL_ARGUMENT;
    switch (code) {
// Each code table entry expands to a case that copies its message.
#define VXSIM_CODE_TEXT(name, value, message) \
    case value: copy_bounded(text, size, message); return OK;
        VXSIM_CODE_TABLE(VXSIM_CODE_TEXT)
        VXSIM_DISKIO_CODE_TABLE(VXSIM_CODE_TEXT)
        VXSIM_GENICAM_CODE_TABLE(VXSIM_CODE_TEXT)
        VXSIM_DISPLAY_CODE_TABLE(VXSIM_CODE_TEXT)
#undef VXSIM_CODE_TEXT
    }
    // Unknown codes still succeed, with a text cut to the buffer.
    std::snprintf(text, size, "Unknown error code %u", code);
    return OK;
}

VXStatus copy_text(char *dest, uint32_t size, const char *src) {
    if (!dest || size == 0 || !src) return SIM_NULL_ARGUMENT;
    copy_bounded(dest, size, src);
    return OK;
}

VXStatus reg_name(VXHandle handle, uint32_t id, char *name, uint32_t size) {
    Lock lock(sim().m);
    if (!board_of(handle)) return SIM_BAD_HANDLE;
    const RegisterInfo *r = register_info(id);
    if (!r) return REG_ILLEGAL;
    // Fails unless the whole name and its terminator fit; the 37-character diagnostic name needs a
    // size of 38. Whether the board carries the register is not checked.
    if (!name || std::strlen(r->name) >= size) return SIM_TOO_SMALL;
    copy_bounded(name, size, r->name);
    return OK;
}

VXStatus reg_supported(VXHandle handle, uint32_t id) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    // The answer is the status value: 1 if carried, 0 otherwise, including for a bad handle.
    return b && board_register(*b, id) ? 1 : 0;
}

uint32_t reg_peek(VXHandle handle, uint32_t id) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    if (!b) return SIM_BAD_HANDLE;
    const uint32_t *value = board_register(*b, id);
    return value ? *value : 0xFFFFFFFFu;  // nothing answers there: the bus reads all ones
}

VXStatus reg_poke(VXHandle handle, uint32_t id, uint32_t value) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    if (!b) return SIM_BAD_HANDLE;
    uint32_t *reg = board_register(*b, id);
    if (!reg) return REG_ILLEGAL;
    *reg = value;
    return OK;
}

VXStatus cxp_read_reg(VXHandle handle, uint32_t link, uint32_t address, uint32_t *value) {
    Lock lock(sim().m);
    VXStatus code;
    Board *b = cxp_board(handle, link, code);
    if (!b) return code;
    if (!value) return SIM_NULL_ARGUMENT;
    if (!has_bytes(b->cxp, address, 4)) return CXP_BAD_ADDRESS;
    *value = get_u32(b->cxp, address);
    return OK;
}

VXStatus cxp_read_data(VXHandle handle, uint32_t link, uint32_t address, uint32_t count, uint32_t *delivered,
                       uint8_t *data, uint64_t unit) {
    Lock lock(sim().m);
    VXStatus code;
    Board *b = cxp_board(handle, link, code);
    if (!b) return code;
    if (!data && count) return SIM_NULL_ARGUMENT;
    // When unit is above 1, count must be a multiple of it.
    if (unit > 1 && count % unit) return SIM_BAD_ARGUMENT;
    if (!has_bytes(b->cxp, address, count)) return CXP_BAD_ADDRESS;
    for (uint32_t i = 0; i < count; ++i) data[i] = b->cxp[address + i];
    // delivered claims count plus the test register's extra, capped at 32 bits: 16 bytes with
    // extra 8 report 24.
    const uint64_t claimed = uint64_t(count) + get_u32(b->cxp, CXP_TEST_ACK_EXTRA);
    put(delivered, uint32_t(std::min<uint64_t>(claimed, 0xFFFFFFFFu)));
    return OK;
}

VXStatus cxp_write_reg(VXHandle handle, uint32_t link, uint32_t address, uint32_t value) {
    Lock lock(sim().m);
    VXStatus code;
    Board *b = cxp_board(handle, link, code);
    if (!b) return code;
    // An address above 0xFFFFFFFC would run past the end of the 32-bit space.
    if (address > 0xFFFFFFFCu || read_only(address, 4)) return CXP_BAD_ADDRESS;
    put_u32(b->cxp, address, value);
    return OK;
}

VXStatus cxp_write_data(VXHandle handle, uint32_t link, uint32_t address, const uint8_t *data, uint32_t count) {
    Lock lock(sim().m);
    VXStatus code;
    Board *b = cxp_board(handle, link, code);
    if (!b) return code;
    if (!data && count) return SIM_NULL_ARGUMENT;
    if (uint64_t(address) + count > 0x100000000ull || read_only(address, count)) return CXP_BAD_ADDRESS;
    put_bytes(b->cxp, address, data, count);
    return OK;
}

// ---------------------------------------------------------------- dialog, search, timing generator

VXStatus board_dialog(uint32_t *type, uint32_t *number, uint32_t *initialize, uint32_t *serial_index) {
    Lock lock(sim().m);
    const Sim &s = sim();
    const DialogScript &d = s.dialog;
    if (d.result != 0) return d.result;
    // The user picks a board from the whole list; the dialog names it as the
    // library does: its model type and its number among boards of that type.
    uint32_t chosen_type = QA_ANY_BOARD_TYPE;
    // With no board number in range and no type given, the type stays any and the number is passed
    // through as given.
    uint32_t chosen_number = d.board_number;
    if (d.board_type) {
        chosen_type = *d.board_type;
    } else if (d.board_number < s.boards.size()) {
        chosen_type = s.boards[d.board_number].cfg.type;
        chosen_number = 0;
        // Counts earlier boards of the same type: with types A, B, A, board 2 becomes type A
        // number 1.
        for (uint32_t i = 0; i < d.board_number; ++i) {
            chosen_number += s.boards[i].cfg.type == chosen_type ? 1 : 0;
        }
    }
    put(type, chosen_type);
    put(number, chosen_number);
    put(initialize, d.initialize);
    put(serial_index, d.serial_index);
    return OK;
}

// Fills the entry for the first board whose switch and connector both match.
VXStatus find_board(uint32_t switch_value, uint32_t connector, KoBoardEntry *entry) {
    if (!entry) return SIM_NULL_ARGUMENT;
    Lock lock(sim().m);
    const auto &boards = sim().boards;
    for (size_t i = 0; i < boards.size(); ++i) {
        const BoardConfig &c = boards[i].cfg;
        if (c.switch_value != switch_value || c.connector != connector) continue;
        std::memset(entry, 0, sizeof *entry);
        std::snprintf(entry->Description, sizeof entry->Description, "%s (%s), switch %u, connector %u",
                      c.model.c_str(), c.family.c_str(), c.switch_value, c.connector);
        entry->BoardNumber = static_cast<uint32_t>(i);
        entry->BoardType = c.type;
        entry->Switch = c.switch_value;
        entry->Connector = c.connector;
        return OK;
    }
    return KO_NO_SUCH_BOARD;
}

VXStatus timing_get(VXHandle handle, double *exposure, double *period, uint32_t *mode, int32_t *assert_high,
                    uint32_t *output) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    if (!b) return SIM_BAD_HANDLE;
    if (!b->cfg.ntg) return NTG_UNSUPPORTED;
    put(exposure, b->timing.exposure);
    put(period, b->timing.period);
    put(mode, b->timing.mode);
    put(assert_high, b->timing.assert_high);
    put(output, b->timing.output);
    return OK;
}

VXStatus timing_set(VXHandle handle, double exposure, double period, uint32_t mode, int32_t assert_high,
                    uint32_t output) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    if (!b) return SIM_BAD_HANDLE;
    if (!b->cfg.ntg) return NTG_UNSUPPORTED;
    if (mode > 2) return NTG_BAD_MODE;
    // Times are in milliseconds, above 0 and at most 10000; the output mask may use only its low
    // 14 bits.
    auto valid = [](double ms) { return std::isfinite(ms) && ms > 0 && ms <= 10000.0; };
    if (!valid(exposure) || !valid(period) || (output & ~0x3FFFu)) return NTG_BAD_TIME;
    // Exposure may equal the period but not exceed it: exposure 5 with period 4 is refused.
    if (exposure > period) return NTG_EXPOSURE_LONG;
    b->timing = Timing{exposure, period, mode, assert_high, output};
    return OK;
}

VXStatus trigger_mode_set(VXHandle handle, uint32_t mode, uint32_t polarity) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    if (!b) return SIM_BAD_HANDLE;
    bool mode_ok = mode == 1 || mode == 2 || mode == 3 || mode == 5 || mode == 21;
    if (!mode_ok || (polarity != 30 && polarity != 31)) return BAD_TRIGGER_MODE;
    b->trigger_mode = mode;
    b->trigger_polarity = polarity;
    // Wakes a running producer so it reads the new mode before its next frame.
    if (b->active) b->active->producer_cv.notify_all();
    return OK;
}

VXStatus trigger_mode_get(VXHandle handle, uint32_t *mode, uint32_t *polarity) {
    Lock lock(sim().m);
    Board *b = board_of(handle);
    if (!b) return SIM_BAD_HANDLE;
    put(mode, b->trigger_mode);
    put(polarity, b->trigger_polarity);
    return OK;
}

}  // namespace impl
}  // namespace vxsim
