// What the simulator core (libvxsimcore) offers to the SDK faces (libQad, libVXD,
// libVXEr, libKod) and to the vxsim control module. One simulator per process.
#ifndef VXSIM_CORE_H
#define VXSIM_CORE_H

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Kod.h"
#include "Qad.h"
#include "VXD.h"
#include "VXEr.h"

#define VXSIM_API __attribute__((visibility("default")))

namespace vxsim {

// ---------------------------------------------------------------- call log and faults

// One input argument of an SDK call, as the call log keeps it. Built on the caller's
// stack: nothing is copied unless the log is on.
struct Arg {
    enum Kind : uint8_t { Unsigned, Signed, Real, Text, Bytes, Null, Record } kind;
    union {
        uint64_t u;
        int64_t i;
        double f;
        const char *s;
        const QaBufferArray *rec;
    };
    size_t size = 0;  // Bytes
};
inline Arg U(uint64_t v) { Arg a{Arg::Unsigned, {}}; a.u = v; return a; }
inline Arg I(int64_t v) { Arg a{Arg::Signed, {}}; a.i = v; return a; }
inline Arg F(double v) { Arg a{Arg::Real, {}}; a.f = v; return a; }
inline Arg S(const char *v) { Arg a{v ? Arg::Text : Arg::Null, {}}; a.s = v; return a; }
// Data the call reads from the caller, logged as the bytes themselves.
inline Arg B(const void *v, size_t n) {
    Arg a{v ? Arg::Bytes : Arg::Null, {}};
    a.s = static_cast<const char *>(v);
    a.size = n;
    return a;
}
inline Arg P(const void *v) { return U(reinterpret_cast<uintptr_t>(v)); }
// Buffer records are logged by the set they name, the one input that matters. The
// library rewrites a record's SetId (a free clears it) while another thread's call may
// be arriving with it, so the log reads it under the simulator's lock, not here.
inline Arg R(const QaBufferArray *rec) { Arg a{Arg::Record, {}}; a.rec = rec; return a; }

// What an armed fault tells the call about to run.
struct Gate {
    bool forced = false;         // a fault fired: answer `code`
    bool write_outputs = false;  // ... after doing the call's normal work
    uint32_t code = 0;
};

// Every SDK entry point passes here first: logs the call, then fires a fault armed for it.
VXSIM_API Gate enter(const char *name, std::initializer_list<Arg> args) noexcept;

using LogValue = std::variant<std::monostate, uint64_t, int64_t, double, std::string>;
struct LoggedCall {
    std::string name;
    std::vector<LogValue> args;
};
VXSIM_API std::vector<LoggedCall> calls(const std::optional<std::string> &name);
VXSIM_API void clear_calls();
VXSIM_API void set_logging(bool on);
// times == 0: until cleared.
VXSIM_API void fail(const std::string &name, uint32_t code, uint32_t times, bool write_outputs);
VXSIM_API void clear_failures();

// ---------------------------------------------------------------- boards

struct BoardConfig {
    std::string model;   // empty: the family's first model
    std::string family;  // empty: Zeta for a zeta board, else Tarvo
    uint32_t type = 0;   // 0: the family's type code
    std::string interface = "cl";  // "cxp" | "cl" | "other"
    bool zeta = false;
    uint32_t vfg = 0;
    uint32_t switch_value = 0;
    uint32_t connector = 1;
    uint32_t width = 640;
    uint32_t height = 480;
    uint32_t bits = 8;
    uint32_t bytes = 0;   // 0: derived from bits
    uint32_t format = 0;  // 0: derived from bytes
    bool packed = false;
    uint32_t lut = 0;
    uint32_t timeout = 5000;  // ms
    double fps = 100.0;       // 0: as fast as the host takes frames
    bool ntg = true;

    uint32_t frame_width() const { return width * bytes; }
    uint32_t frame_size() const { return width * height * bytes; }
};

constexpr uint32_t ZETA_TYPE = 0x5A31u;
constexpr uint32_t TARVO_TYPE = 0x7A42u;

using ConfigValue = std::variant<std::string, uint32_t, bool, double>;
// The board's settings in config-file order, under their config-file names.
VXSIM_API std::vector<std::pair<std::string, ConfigValue>> board_items(const BoardConfig &board);
// Applies config-file keys given as text, in order. Bytes per pixel and format follow
// a new bit depth unless given too; fields left empty or 0 get their derived value. Returns the keys skipped (index, reason): unknown
// key, bad value, or (camera_only) a key a camera file may not set.
using KeyText = std::pair<std::string, std::string>;
VXSIM_API std::vector<std::pair<size_t, std::string>> apply_board_keys(BoardConfig &board,
                                                                       const std::vector<KeyText> &keys,
                                                                       bool camera_only = false);

// The boards' settings in force.
VXSIM_API std::vector<BoardConfig> boards();
// Closes every handle (stopping its acquisitions) and installs a new set of boards.
VXSIM_API void configure_boards(std::vector<BoardConfig> boards);
// Applies config-file keys to one board in place, to the configuration its opens load and
// to the settings in force alike; open handles stay open. Returns why the first refused
// key (or the index) was refused, and then changes nothing; empty on success.
VXSIM_API std::string set_board(size_t index, const std::vector<KeyText> &keys);
VXSIM_API std::vector<std::pair<VXHandle, uint32_t>> open_handles();

struct DialogScript {
    uint32_t result = 0;
    std::optional<uint32_t> board_type;  // none: the type code of the chosen board
    uint32_t board_number = 0;
    uint32_t initialize = 1;
    uint32_t serial_index = 0;
};
VXSIM_API void set_dialog(const DialogScript &script);

// Back to the state of a fresh process: no handles, no buffer sets, boards from
// VXSIM_CONFIG (or the default set), no faults, an empty call log. Whether the log
// records is the caller's choice and stays as it is.
VXSIM_API void reset();
// Areas with state of their own beside the boards (serial ports, ...) register
// what a reset must clear; hooks run after the boards are back to their start.
VXSIM_API void on_reset(void (*hook)());
// How many calls are asleep inside a wait (circular or sequence frame waits, serial reads),
// so that a test acts on a waiter only once it is really waiting; a waiter counts until it
// returns, its answer written.
VXSIM_API int blocked_waits();

// ---------------------------------------------------------------- the SDK's work

namespace impl {

struct Roi {
    bool set = false;
    uint32_t x = 0, y = 0, width = 0, height = 0;
};
enum class Mode { None, Circular, Sequence };

// Boards (sim_boards.cpp)
VXSIM_API VXStatus open_board(uint32_t type, uint32_t number, VXHandle *handle, const char *camera_file,
                              uint32_t options);
VXSIM_API VXStatus close_board(VXHandle handle);
VXSIM_API VXStatus inquire(VXHandle handle, uint32_t key, uint32_t *value);
enum class Kind { CoaXPress, CameraLink, Zeta, VfgNumber };
VXSIM_API VXStatus board_kind(VXHandle handle, Kind kind);
VXSIM_API VXStatus board_strings(VXHandle handle, char *model, uint32_t model_size, char *family,
                                 uint32_t family_size, uint32_t *value1, uint32_t *value2);
VXSIM_API VXStatus error_text(uint32_t code, char *text, uint32_t size);
VXSIM_API VXStatus copy_text(char *dest, uint32_t size, const char *src);
VXSIM_API VXStatus reg_name(VXHandle handle, uint32_t id, char *name, uint32_t size);
VXSIM_API VXStatus reg_supported(VXHandle handle, uint32_t id);
VXSIM_API uint32_t reg_peek(VXHandle handle, uint32_t id);
VXSIM_API VXStatus reg_poke(VXHandle handle, uint32_t id, uint32_t value);
VXSIM_API VXStatus cxp_read_reg(VXHandle handle, uint32_t link, uint32_t address, uint32_t *value);
VXSIM_API VXStatus cxp_read_data(VXHandle handle, uint32_t link, uint32_t address, uint32_t count,
                                 uint32_t *delivered, uint8_t *data, uint64_t unit);
VXSIM_API VXStatus cxp_write_reg(VXHandle handle, uint32_t link, uint32_t address, uint32_t value);
VXSIM_API VXStatus cxp_write_data(VXHandle handle, uint32_t link, uint32_t address, const uint8_t *data,
                                  uint32_t count);
VXSIM_API VXStatus board_dialog(uint32_t *type, uint32_t *number, uint32_t *initialize,
                                uint32_t *serial_index);
VXSIM_API VXStatus find_board(uint32_t switch_value, uint32_t connector, KoBoardEntry *entry);
VXSIM_API VXStatus timing_get(VXHandle handle, double *exposure, double *period, uint32_t *mode,
                              int32_t *assert_high, uint32_t *output);
VXSIM_API VXStatus timing_set(VXHandle handle, double exposure, double period, uint32_t mode,
                              int32_t assert_high, uint32_t output);
VXSIM_API VXStatus trigger_mode_set(VXHandle handle, uint32_t mode, uint32_t polarity);
VXSIM_API VXStatus trigger_mode_get(VXHandle handle, uint32_t *mode, uint32_t *polarity);

// Buffers (sim_buffers.cpp)
VXSIM_API VXStatus buffer_alloc(VXHandle handle, QaBufferArray *rec, uint32_t count);
VXSIM_API VXStatus buffer_assign(VXHandle handle, QaBufferArray *rec, void **frames, uint32_t count);
VXSIM_API VXStatus buffer_array(VXHandle handle, QaBufferArray *rec, void ***frames);
VXSIM_API VXStatus buffer_clear(VXHandle handle, QaBufferArray *rec);
VXSIM_API VXStatus buffer_free(VXHandle handle, QaBufferArray *rec);

// Acquisition (sim_acquire.cpp)
VXSIM_API VXStatus setup(VXHandle handle, QaBufferArray *rec, Mode mode, const Roi &roi, uint32_t error_mode);
VXSIM_API VXStatus control(VXHandle handle, QaBufferArray *rec, Mode mode, uint32_t command, uint32_t options);
VXSIM_API VXStatus cleanup(VXHandle handle, QaBufferArray *rec, Mode mode);
VXSIM_API VXStatus circ_wait(VXHandle handle, QaBufferArray *rec, uint32_t timeout, QaCirWaitRecord *record);
VXSIM_API VXStatus circ_release(VXHandle handle, QaBufferArray *rec, const QaCirWaitRecord &record,
                                uint32_t status);
VXSIM_API VXStatus seq_wait_frame(VXHandle handle, QaBufferArray *rec, uint32_t timeout);
VXSIM_API VXStatus seq_wait_done(VXHandle handle, QaBufferArray *rec, uint32_t timeout);
VXSIM_API VXStatus seq_buffer_info(VXHandle handle, QaBufferArray *rec, uint32_t index, QaSeqBufferInfo *info);
VXSIM_API VXStatus seq_buffer_info_clear(VXHandle handle, QaBufferArray *rec);
VXSIM_API VXStatus control_status(VXHandle handle, QaBufferArray *rec, int32_t *start, int32_t *stop,
                                  int32_t *abort, int32_t *pause, int32_t *cleanup);
VXSIM_API VXStatus capture_status(VXHandle handle, QaBufferArray *rec, uint32_t *captured, uint32_t *missed);
VXSIM_API VXStatus trigger_force(VXHandle handle, uint32_t which);

}  // namespace impl
}  // namespace vxsim

#endif
