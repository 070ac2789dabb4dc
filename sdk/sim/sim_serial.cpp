// The Camera Link serial ports and the cameras that answer on them.
#include "sim_serial.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "sim_state.h"

namespace vxsim {
namespace {

using Clock = std::chrono::steady_clock;

// References are this base plus a serial that only grows, so an open reference is never 0 (which
// Port::ref uses for closed) and a closed reference never names a later opening.
constexpr uintptr_t REF_BASE = 0x5E1A100000ull;
// A receiver FIFO and a record of what was sent, both bounded: bytes beyond are lost.
constexpr size_t INPUT_CAPACITY = 64 * 1024;
constexpr size_t WRITTEN_CAPACITY = 64 * 1024;
// The camera forgets a command line that grows past this without a '\r'.
constexpr size_t LINE_CAPACITY = 256;
// Largest exposure an "exp=" command accepts; parse_exposure also rejects 0 and texts longer than
// eight digits.
constexpr uint32_t MAX_EXPOSURE_US = 10000000;
constexpr uint32_t DEFAULT_EXPOSURE_US = 10000;

// Bit k of a rate flag selects BAUD_BPS[k]; transmit_time does this lookup.
const uint32_t BAUD_BPS[] = {9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
constexpr uint32_t RATE_BITS = 8;
// Keeps the low RATE_BITS bits, the ones with an entry in BAUD_BPS; serial_set_baud_rate uses it
// to choose among real rates for CL_BAUDRATE_AUTOMAX.
constexpr uint32_t RATE_MASK = (1u << RATE_BITS) - 1;

// Bytes on the wire from the camera, arriving all at once at `ready`.
struct Chunk {
    // settle moves the chunk into the input once the clock reaches this time; before that, reads
    // and byte counts do not see it.
    Clock::time_point ready;
    std::string bytes;
};

// One per board, at the board's index; closing only clears ref, so input, pending chunks, exposure
// and script outlive a close until serial_reset.
struct Port {
    uintptr_t ref = 0;  // 0: closed
    uint32_t baud = CL_BAUDRATE_9600;
    std::optional<uint32_t> supported;  // none: what the board offers
    // Bytes the host can read, capped at INPUT_CAPACITY by receive.
    std::deque<char> input;
    // Kept sorted by ready through send_at, so settle only needs to look at the front.
    std::deque<Chunk> coming;  // in order of arrival
    // Everything the host wrote, trimmed to its last WRITTEN_CAPACITY bytes; serial_take_written
    // hands it out and empties it.
    std::string written;
    // the camera
    std::string line;
    // Set once the line is full; the next '\r' then answers "ERR\r" instead of running the
    // command.
    bool line_overflow = false;
    uint32_t exposure = DEFAULT_EXPOSURE_US;
    // Command line to exact reply, checked before the built-in commands; an empty reply makes the
    // camera stay silent.
    std::map<std::string, std::string> script;
    // port information; none: derived from the board
    std::optional<std::string> manufacturer, port_id;
    std::optional<uint32_t> version;
    // Reads report this many bytes more than they copied: a library the caller must not believe blindly.
    uint32_t read_excess = 0;
};

struct Serial {
    std::vector<Port> ports;
    // Maps the value of an open hSerRef to the index of its port in `ports`.
    std::unordered_map<uintptr_t, uint32_t> refs;  // open reference -> port index
    uint64_t ref_serial = 0;                        // references are never reused
    // serial_read waits on this with sim().m; send_at, forget_ref and serial_reset wake it.
    std::condition_variable arrived;                // input came, or a port closed
};

// Never destroyed: a read may still wait on `arrived` while the process exits.
// Guarded by sim().m, like the rest of the simulator.
Serial &serial() {
    static Serial *s = new Serial;
    return *s;
}

uintptr_t key(hSerRef ref) { return reinterpret_cast<uintptr_t>(ref); }

const BoardConfig *board_config(uint32_t index) {
    const auto &boards = sim().boards;
    return index < boards.size() ? &boards[index].cfg : nullptr;
}

// Boards whose interface is "other" get no port, so serial_init answers VXCL_ERR_NO_DEVICE for
// them.
bool has_port(const BoardConfig &cfg) { return cfg.interface != "other"; }

// The port of a board, made on first use; null when the index names no board.
Port *port_at(uint32_t index) {
    const BoardConfig *cfg = board_config(index);
    if (!cfg || !has_port(*cfg)) return nullptr;
    auto &ports = serial().ports;
    // Growing the vector may move every Port, so a Port pointer stays good only while the lock is
    // held and no later port_at grows it.
    if (ports.size() <= index) ports.resize(index + 1);
    return &ports[index];
}

struct Open {
    Port *port = nullptr;
    uint32_t index = 0;
};
Open open_port(hSerRef ref) {
    Serial &s = serial();
    auto it = s.refs.find(key(ref));
    // A reference whose index has no Port is treated as not open.
    if (it == s.refs.end() || it->second >= s.ports.size()) return {};
    return {&s.ports[it->second], it->second};
}

uint32_t supported_rates(const Port &port, const BoardConfig &cfg) {
    if (port.supported) return *port.supported;
    // For a flag bit b, b * 2 - 1 sets b and every lower bit, so the default offers every rate up
    // to 921600 on zeta boards and up to 115200 otherwise; AUTOMAX is always offered.
    const uint32_t rates = cfg.zeta ? CL_BAUDRATE_921600 * 2 - 1 : CL_BAUDRATE_115200 * 2 - 1;
    return rates | CL_BAUDRATE_AUTOMAX;
}

// Uses the lowest set bit of `rate`, stopping at the last table entry; with bit 0 at 9600 bps,
// "OK\r" takes 3 * 10 * 1000000 / 9600 = 3125 microseconds.
Clock::duration transmit_time(size_t bytes, uint32_t rate) {
    uint32_t bit = 0;
    while (bit + 1 < RATE_BITS && !(rate & (1u << bit))) ++bit;
    // ten bits a byte: start, eight data, stop
    return std::chrono::microseconds(uint64_t(bytes) * 10 * 1000000 / BAUD_BPS[bit]);
}

void receive(Port &port, const std::string &bytes) {
    // Bytes beyond the capacity are dropped: with 65530 bytes waiting, a 10-byte chunk keeps its
    // first 6.
    const size_t room = INPUT_CAPACITY - std::min(INPUT_CAPACITY, port.input.size());
    port.input.insert(port.input.end(), bytes.begin(), bytes.begin() + std::min(room, bytes.size()));
}

// Moves what has come off the wire by `now` into the input.
void settle(Port &port, Clock::time_point now) {
    while (!port.coming.empty() && port.coming.front().ready <= now) {
        receive(port, port.coming.front().bytes);
        port.coming.pop_front();
    }
}

void send_at(Port &port, Clock::time_point ready, std::string bytes) {
    // upper_bound puts a chunk after any others with the same ready time, so equal times keep the
    // order of sending.
    auto later = std::upper_bound(port.coming.begin(), port.coming.end(), ready,
                                  [](Clock::time_point t, const Chunk &c) { return t < c.ready; });
    port.coming.insert(later, Chunk{ready, std::move(bytes)});
    // Wakes readers so they can wait for the new earliest chunk instead of their old deadline.
    serial().arrived.notify_all();
}

std::string camera_id(const BoardConfig &cfg) {
    // For a width of 2048 on a "cxp" board this gives "ORC-2048-CXP"; every other interface gets
    // "-CL".
    return "ORC-" + std::to_string(cfg.width) + (cfg.interface == "cxp" ? "-CXP" : "-CL");
}

bool parse_exposure(const std::string &text, uint32_t &value) {
    // Digits only and at most eight of them, so stoul cannot throw or overflow here; the empty
    // text and "0" fail.
    if (text.empty() || text.size() > 8 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long v = std::stoul(text);
    if (v < 1 || v > MAX_EXPOSURE_US) return false;
    // Written only on success, so a rejected "exp=" leaves the exposure unchanged.
    value = uint32_t(v);
    return true;
}

std::string answer(Port &port, const BoardConfig &cfg, const std::string &command) {
    // Scripted replies win even over "id?" and "exp?"; commands match exactly, with no trimming or
    // case folding.
    auto scripted = port.script.find(command);
    if (scripted != port.script.end()) return scripted->second;
    static const std::string set_exposure = "exp=";
    if (command == "id?") return camera_id(cfg) + "\r";
    if (command == "exp?") return std::to_string(port.exposure) + "\r";
    if (command.compare(0, set_exposure.size(), set_exposure) == 0 &&
        parse_exposure(command.substr(set_exposure.size()), port.exposure))
        return "OK\r";
    return "ERR\r";
}

// The camera reads what the host sends and answers each complete line, after the
// answers it still owes.
void camera_hears(Port &port, const BoardConfig &cfg, const char *data, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const char c = data[i];
        // Skipping '\n' lets "\r\n" and "\r" both end a line.
        if (c == '\n') continue;
        if (c != '\r') {
            if (port.line.size() < LINE_CAPACITY)
                port.line += c;
            else
                port.line_overflow = true;
            continue;
        }
        std::string reply = port.line_overflow ? std::string("ERR\r") : answer(port, cfg, port.line);
        port.line.clear();
        port.line_overflow = false;
        if (reply.empty()) continue;
        Clock::time_point start = Clock::now();
        // Replies go out one after another on the wire: a second command sent in the same write is
        // answered only after the first reply has finished arriving.
        if (!port.coming.empty()) start = std::max(start, port.coming.back().ready);
        // Timed before the call: the reply may be moved into the argument before its size is read.
        const Clock::time_point ready = start + transmit_time(reply.size(), port.baud);
        send_at(port, ready, std::move(reply));
    }
}

// Wakes readers so a serial_read waiting on this port finds it closed and returns
// VXCL_WARN_SIG_CANCEL.
void forget_ref(Port &port) {
    serial().refs.erase(port.ref);
    port.ref = 0;
    serial().arrived.notify_all();
}

// Copies `text` into a caller's buffer of `*size` bytes: terminated when it fits,
// cut off unterminated when not. *size becomes what the text needs.
bool put_text(const std::string &text, char *dest, uint32_t *size) {
    // For "abc" with *size 4 it writes "abc\0" and returns true; with *size 3 it copies "abc"
    // unterminated, sets *size to 4 and returns false.
    const size_t room = *size;
    const bool fits = text.size() < room;
    const size_t n = std::min(text.size(), room);
    std::memcpy(dest, text.data(), n);
    if (fits) dest[n] = '\0';
    *size = uint32_t(std::min<size_t>(text.size() + 1, UINT32_MAX));
    return fits;
}

template <class Work>
bool with_port(uint32_t index, Work work) {
    Lock lock(sim().m);
    Port *port = port_at(index);
    if (!port) return false;
    work(*port);
    return true;
}

}  // namespace

namespace impl {

int32_t serial_init(uint32_t index, hSerRef *ref) {
    if (!ref) return VXCL_ERR_NULL_POINTER;
    Lock lock(sim().m);
    const BoardConfig *cfg = board_config(index);
    // The checks run in this order: a bad index gives CL_ERR_INVALID_INDEX before a board without
    // a port gives VXCL_ERR_NO_DEVICE, and only then is a port already open refused.
    if (!cfg) return CL_ERR_INVALID_INDEX;
    Port *port = port_at(index);
    if (!port) return VXCL_ERR_NO_DEVICE;
    if (port->ref) return CL_ERR_PORT_IN_USE;
    Serial &s = serial();
    port->ref = REF_BASE + ++s.ref_serial;
    s.refs[port->ref] = index;
    *ref = reinterpret_cast<hSerRef>(port->ref);
    return CL_ERR_NO_ERR;
}

void serial_close(hSerRef ref) {
    Lock lock(sim().m);
    if (Port *port = open_port(ref).port) forget_ref(*port);
}

int32_t serial_write(hSerRef ref, const char *data, uint32_t *count) {
    // data may be null only when *count is 0; the camera then hears nothing.
    if (!count || (!data && *count)) return VXCL_ERR_NULL_POINTER;
    Lock lock(sim().m);
    const Open open = open_port(ref);
    if (!open.port) return CL_ERR_INVALID_REFERENCE;
    Port &port = *open.port;
    port.written.append(data ? data : "", *count);
    if (port.written.size() > WRITTEN_CAPACITY) port.written.erase(0, port.written.size() - WRITTEN_CAPACITY);
    camera_hears(port, sim().boards[open.index].cfg, data, *count);
    return CL_ERR_NO_ERR;
}

// With `any`, returns as soon as one byte is there; otherwise waits for all *count bytes. At the
// deadline it hands over what it has with CL_ERR_TIMEOUT, and a request for 0 bytes returns at
// once.
int32_t serial_read(hSerRef ref, char *buffer, uint32_t *count, uint32_t timeout_ms, bool any) {
    if (!buffer || !count) return VXCL_ERR_NULL_POINTER;
    Lock lock(sim().m);
    const uint32_t want = *count;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    std::optional<BlockedWait> asleep;  // ends on return, after the bytes and the count are written
    for (;;) {
        // Looked up again after every wait, since the lock was released and the port may have been
        // closed, reset or moved.
        Port *port = open_port(ref).port;
        if (!port) {
            *count = 0;
            return asleep ? VXCL_WARN_SIG_CANCEL : CL_ERR_INVALID_REFERENCE;  // closed while we slept
        }
        const Clock::time_point now = Clock::now();
        settle(*port, now);
        const size_t have = port->input.size();
        if (want == 0 || (any ? have > 0 : have >= want) || now >= deadline) {
            const size_t n = std::min<size_t>(have, want);
            std::copy_n(port->input.begin(), n, buffer);
            port->input.erase(port->input.begin(), port->input.begin() + n);
            *count = uint32_t(std::min<uint64_t>(uint64_t(n) + port->read_excess, UINT32_MAX));
            const bool complete = any ? n > 0 || want == 0 : n == want;
            return complete ? CL_ERR_NO_ERR : CL_ERR_TIMEOUT;
        }
        // Wakes no later than the next chunk is due, so it is settled on time even if nothing
        // notifies.
        Clock::time_point until = deadline;
        if (!port->coming.empty()) until = std::min(until, port->coming.front().ready);
        if (!asleep) asleep.emplace();
        // Releases sim().m while asleep; a spurious or early wake just runs the loop again.
        serial().arrived.wait_until(lock, until);
    }
}

int32_t serial_set_baud_rate(hSerRef ref, uint32_t rate) {
    Lock lock(sim().m);
    const Open open = open_port(ref);
    if (!open.port) return CL_ERR_INVALID_REFERENCE;
    const uint32_t supported = supported_rates(*open.port, sim().boards[open.index].cfg);
    // Only one flag at a time: 0x6, for example, is refused even if both of its rates are
    // supported.
    const bool single = rate != 0 && (rate & (rate - 1)) == 0;
    if (!single || !(supported & rate)) return CL_ERR_BAUD_RATE_NOT_SUPPORTED;
    if (rate == CL_BAUDRATE_AUTOMAX) {
        const uint32_t real = supported & RATE_MASK;
        if (!real) return CL_ERR_BAUD_RATE_NOT_SUPPORTED;
        // Highest supported real rate: for real = 0x1F, __builtin_clz gives 27 and the rate
        // becomes 1 << 4 = 0x10.
        rate = 1u << (31 - __builtin_clz(real));
    }
    open.port->baud = rate;
    return CL_ERR_NO_ERR;
}

int32_t serial_flush(hSerRef ref) {
    Lock lock(sim().m);
    Port *port = open_port(ref).port;
    if (!port) return CL_ERR_INVALID_REFERENCE;
    // Settling first means chunks that have already arrived are flushed too, while those still on
    // the wire survive.
    settle(*port, Clock::now());
    port->input.clear();
    return CL_ERR_NO_ERR;
}

int32_t serial_bytes_available(hSerRef ref, uint32_t *count) {
    if (!count) return VXCL_ERR_NULL_POINTER;
    Lock lock(sim().m);
    Port *port = open_port(ref).port;
    if (!port) return CL_ERR_INVALID_REFERENCE;
    settle(*port, Clock::now());
    *count = uint32_t(port->input.size());
    return CL_ERR_NO_ERR;
}

int32_t serial_supported_baud_rates(hSerRef ref, uint32_t *rates) {
    if (!rates) return VXCL_ERR_NULL_POINTER;
    Lock lock(sim().m);
    const Open open = open_port(ref);
    if (!open.port) return CL_ERR_INVALID_REFERENCE;
    *rates = supported_rates(*open.port, sim().boards[open.index].cfg);
    return CL_ERR_NO_ERR;
}

int32_t serial_port_info(uint32_t index, char *name, uint32_t *name_size, char *id, uint32_t *id_size,
                         uint32_t *version) {
    if (!name || !name_size || !id || !id_size || !version) return VXCL_ERR_NULL_POINTER;
    Lock lock(sim().m);
    const BoardConfig *cfg = board_config(index);
    if (!cfg) return CL_ERR_INVALID_INDEX;
    const Port *port = port_at(index);
    if (!port) return VXCL_ERR_NO_DEVICE;
    const bool fit_name = put_text(port->manufacturer.value_or("Varnix"), name, name_size);
    const bool fit_id =
        put_text(port->port_id.value_or(cfg->model + ", board " + std::to_string(index)), id, id_size);
    *version = port->version.value_or(CL_DLL_VERSION_2_0);
    // Both buffers are filled and both sizes updated even when only one of them is too small.
    return fit_name && fit_id ? CL_ERR_NO_ERR : CL_ERR_BUFFER_TOO_SMALL;
}

}  // namespace impl

// ---------------------------------------------------------------- control (vxsim)

std::optional<SerialPortState> serial_port(uint32_t index) {
    // Stays empty when the index names no board or the board has no port.
    std::optional<SerialPortState> state;
    with_port(index, [&](Port &port) {
        settle(port, Clock::now());
        state = SerialPortState{port.ref != 0, port.baud, supported_rates(port, sim().boards[index].cfg),
                                port.exposure, uint32_t(port.input.size())};
    });
    return state;
}

bool serial_feed(uint32_t index, const std::string &data, uint32_t delay_ms) {
    return with_port(index, [&](Port &port) {
        const Clock::time_point now = Clock::now();
        settle(port, now);
        // The second settle makes a delay of 0 readable at once; the first keeps earlier chunks
        // ahead of it in the input.
        send_at(port, now + std::chrono::milliseconds(delay_ms), data);
        settle(port, now);
    });
}

std::optional<std::string> serial_take_written(uint32_t index) {
    std::optional<std::string> out;
    // The moved-from string's contents are unspecified, so clear() leaves it empty for the next
    // take.
    with_port(index, [&](Port &port) { out = std::move(port.written), port.written.clear(); });
    return out;
}

bool serial_script(uint32_t index, const std::string &command, const std::optional<std::string> &answer) {
    return with_port(index, [&](Port &port) {
        if (answer)
            port.script[command] = *answer;
        else
            port.script.erase(command);
    });
}

bool serial_configure(uint32_t index, const SerialSettings &settings) {
    return with_port(index, [&](Port &port) {
        // Only the fields that are set change; the others keep their earlier overrides.
        if (settings.supported_baud_rates) port.supported = settings.supported_baud_rates;
        if (settings.manufacturer) port.manufacturer = settings.manufacturer;
        if (settings.port_id) port.port_id = settings.port_id;
        if (settings.version) port.version = settings.version;
        if (settings.read_excess) port.read_excess = *settings.read_excess;
    });
}

// Clears every reference and every Port, so ports come back with defaults and readers woken here
// find their reference gone.
void serial_reset() {
    Lock lock(sim().m);
    Serial &s = serial();
    s.refs.clear();
    s.ports.clear();
    s.arrived.notify_all();
}

// The serial ports live beside the boards: a reset closes them too.
static const bool kResetsWithBoards = (on_reset(serial_reset), true);

}  // namespace vxsim
