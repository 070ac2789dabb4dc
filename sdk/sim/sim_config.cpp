// Board settings: the default set of boards, the VXSIM_CONFIG file that replaces it,
// and camera files. All three speak the same "key = value" language.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "sim_state.h"

namespace vxsim {
namespace {

using Member = std::variant<std::string BoardConfig::*, uint32_t BoardConfig::*, bool BoardConfig::*,
                            double BoardConfig::*>;

// One settable key: which BoardConfig member it writes, of four possible types. min and max are
// read only for the uint32_t and double members, and are inclusive. camera marks keys that stay
// allowed when apply_board_keys runs with camera_only.
struct Key {
    const char *name;
    Member member;
    double min, max;  // numeric keys
    bool camera;      // a camera file may set it
};

// Searched by exact match against the lowercased key, so every name here must be lowercase. This
// order is also the order board_items reports.
const Key KEYS[] = {
    {"model", &BoardConfig::model, 0, 0, false},
    {"family", &BoardConfig::family, 0, 0, false},
    {"type", &BoardConfig::type, 0, 0xFFFFFFFE, false},  // all ones means "any type" to the opens
    {"interface", &BoardConfig::interface, 0, 0, false},
    {"zeta", &BoardConfig::zeta, 0, 0, false},
    {"vfg", &BoardConfig::vfg, 0, 15, false},
    {"switch", &BoardConfig::switch_value, 0, 3, false},
    {"connector", &BoardConfig::connector, 1, 16, false},
    {"width", &BoardConfig::width, 1, 16384, true},
    {"height", &BoardConfig::height, 1, 16384, true},
    {"bits", &BoardConfig::bits, 1, 64, true},
    {"bytes", &BoardConfig::bytes, 1, 8, true},
    {"format", &BoardConfig::format, 0, 0xFFFFFFFF, true},
    {"packed", &BoardConfig::packed, 0, 0, true},
    {"lut", &BoardConfig::lut, 0, 0xFFFFFFFF, false},
    {"timeout", &BoardConfig::timeout, 0, 0xFFFFFFFF, false},
    {"fps", &BoardConfig::fps, 0, 1e6, true},
    {"ntg", &BoardConfig::ntg, 0, 0, false},
};

// Used only when no VXSIM_CONFIG groups were read, and applied through apply_board_keys like file
// lines. Keys left out are derived: the first board sets bits 12 without bytes or format, so bytes
// becomes 2 and format 1.
const std::vector<std::vector<KeyText>> DEFAULT_BOARDS = {
    {{"model", "Zeta CXP-4"}, {"family", "Zeta"}, {"interface", "cxp"}, {"zeta", "1"}, {"width", "1280"},
     {"height", "1024"}, {"bits", "12"}, {"fps", "60"}, {"switch", "0"}, {"connector", "1"}, {"vfg", "0"}},
    {{"model", "Tarvo-Q4 CL1"}, {"family", "Tarvo"}, {"interface", "cl"}, {"width", "640"}, {"height", "480"},
     {"bits", "8"}, {"fps", "100"}, {"switch", "1"}, {"connector", "1"}, {"vfg", "0"}},
    {{"model", "Tarvo-Q4 CL2"}, {"family", "Tarvo"}, {"interface", "cl"}, {"width", "640"}, {"height", "480"},
     {"bits", "8"}, {"fps", "100"}, {"switch", "1"}, {"connector", "2"}, {"vfg", "1"}},
};

// The unsigned char cast keeps isspace defined for bytes above 127; an all-space string gives "".
std::string trim(const std::string &s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string lower(std::string s) {
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Integers go through strtoull with base 0, so "0x10" reads as 16 and a leading 0 means octal. '-'
// is refused because strtoull would wrap a negative value. An overflowing value comes back as the
// largest unsigned value and then fails the caller's range check. The whole text must be used, so
// "" and "12px" fail, and isfinite rejects "inf" and "nan".
bool parse_number(const std::string &text, bool integer, double &out) {
    const char *p = text.c_str();
    char *end = nullptr;
    if (integer) {
        if (*p == '-') return false;
        out = static_cast<double>(std::strtoull(p, &end, 0));
    } else {
        out = std::strtod(p, &end);
    }
    return end != p && *end == '\0' && std::isfinite(out);
}

// Sets one key; empty string on success, else the reason.
std::string set_key(BoardConfig &b, const Key &k, const std::string &text) {
    // Visitor chosen by the member pointer's type; each overload returns "" or the reason.
    struct Setter {
        BoardConfig &b;
        const Key &k;
        const std::string &text;
        std::string operator()(std::string BoardConfig::*m) const {
            // Only interface is checked and stored in lowercase; every other string key keeps its
            // text as written.
            if (std::string(k.name) == "interface") {
                std::string v = lower(text);
                if (v != "cxp" && v != "cl" && v != "other") return "interface must be cxp, cl or other";
                b.*m = v;
            } else {
                b.*m = text;
            }
            return {};
        }
        std::string operator()(bool BoardConfig::*m) const {
            std::string v = lower(text);
            if (v == "1" || v == "true" || v == "yes" || v == "on") b.*m = true;
            else if (v == "0" || v == "false" || v == "no" || v == "off") b.*m = false;
            else return "expected a yes/no value";
            return {};
        }
        std::string operator()(uint32_t BoardConfig::*m) const {
            double v;
            // Example: "width = 20000" fails the range check and leaves width unchanged, with
            // "expected a number from 1 to 16384".
            if (!parse_number(text, true, v) || v < k.min || v > k.max) return range();
            b.*m = static_cast<uint32_t>(v);
            return {};
        }
        std::string operator()(double BoardConfig::*m) const {
            double v;
            if (!parse_number(text, false, v) || v < k.min || v > k.max) return range();
            b.*m = v;
            return {};
        }
        // %.15g prints whole limits without an exponent, such as 4294967295 and 1000000.
        std::string range() const {
            char msg[96];
            std::snprintf(msg, sizeof msg, "expected a number from %.15g to %.15g", k.min, k.max);
            return msg;
        }
    };
    return std::visit(Setter{b, k, text}, k.member);
}

// Smallest of 1, 2, 3, 4, 6 or 8 bytes that holds the bits: 12 gives 2, 40 gives 6. An 8 is a size
// buffer_assign answers with BAD_PIXEL_SIZE.
uint32_t bytes_for_bits(uint32_t bits) {
    if (bits <= 8) return 1;
    if (bits <= 16) return 2;
    if (bits <= 24) return 3;
    if (bits <= 32) return 4;
    return bits <= 48 ? 6 : 8;
}

uint32_t format_for_bytes(uint32_t bytes) {
    switch (bytes) {
    case 3: case 6: return 2;  // RGB
    case 4: return 3;          // RGBX
    default: return 1;         // monochrome
    }
}

struct KeyLine {
    int line;
    std::string key, value;
};
struct Group {
    std::string name;  // the [section]; empty before the first one
    std::vector<KeyLine> keys;
};

// Reads "key = value" lines grouped by [section]; false if the file cannot be read.
bool read_key_file(const std::string &path, std::vector<Group> &groups) {
    // Starts with one unnamed group so keys before the first [section] have somewhere to go.
    std::ifstream in(path);
    if (!in) return false;
    groups.assign(1, Group{});
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // '#' starts a comment anywhere on the line, so no value can contain '#'.
        std::string text = trim(raw.substr(0, raw.find('#')));
        if (text.empty()) continue;
        if (text.front() == '[' && text.back() == ']') {
            // Section names are trimmed and lowercased: "[ Board ]" counts as board.
            groups.push_back(Group{lower(trim(text.substr(1, text.size() - 2))), {}});
            continue;
        }
        size_t eq = text.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "vxsim: %s:%d: expected key = value, line ignored\n", path.c_str(), line);
            continue;
        }
        // Split at the first '=', so the value may hold further '='. Keys are lowercased while
        // values keep their case.
        groups.back().keys.push_back(KeyLine{line, lower(trim(text.substr(0, eq))), trim(text.substr(eq + 1))});
    }
    return true;
}

// Applies a group's keys, telling stderr about each line skipped.
void apply_group(BoardConfig &board, const std::string &path, const Group &group, bool camera_only) {
    std::vector<KeyText> keys;
    for (const KeyLine &k : group.keys) keys.emplace_back(k.key, k.value);
    // problem.first indexes keys, which was built one-to-one from group.keys, so it finds the
    // right source line.
    for (const auto &problem : apply_board_keys(board, keys, camera_only))
        std::fprintf(stderr, "vxsim: %s:%d: %s, line ignored\n", path.c_str(), group.keys[problem.first].line,
                     problem.second.c_str());
}

}  // namespace

// Applies keys in order, so a repeated key ends with its last valid value. A rejected key leaves
// the member untouched and is reported with its index. Only accepted keys count toward the bits,
// bytes and format flags that drive the derivations below.
std::vector<std::pair<size_t, std::string>> apply_board_keys(BoardConfig &board, const std::vector<KeyText> &keys,
                                                             bool camera_only) {
    std::vector<std::pair<size_t, std::string>> problems;
    bool bits = false, bytes = false, format = false;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string name = lower(keys[i].first);
        const Key *key = nullptr;
        for (const Key &k : KEYS)
            if (name == k.name) key = &k;
        std::string why;
        if (!key) why = "unknown key '" + keys[i].first + "'";
        else if (camera_only && !key->camera) why = "key '" + name + "' not allowed in a camera file";
        else why = set_key(board, *key, keys[i].second);
        if (!why.empty()) {
            // Prefixes the key name unless the reason already has it: "bits = 99" gives "bits:
            // expected a number from 1 to 64".
            problems.emplace_back(i, why.find(name) == std::string::npos ? name + ": " + why : why);
            continue;
        }
        bits |= name == "bits";
        bytes |= name == "bytes";
        format |= name == "format";
    }
    // Setting bits alone forces bytes to be recomputed, and either of them forces format. Example:
    // a camera file with only "bits = 10" on a 1-byte board gives bytes 2 and then format 1.
    if (bits && !bytes) board.bytes = 0;
    if ((bits || bytes) && !format) board.format = 0;
    if (board.family.empty()) board.family = board.zeta ? "Zeta" : "Tarvo";
    if (board.model.empty()) board.model = board.zeta ? "Zeta CXP-4" : "Tarvo-Q4 CL1";
    if (board.type == 0) board.type = board.zeta ? ZETA_TYPE : TARVO_TYPE;
    if (board.bytes == 0) board.bytes = bytes_for_bits(board.bits);
    if (board.format == 0) board.format = format_for_bytes(board.bytes);
    return problems;
}

// One entry per KEYS row, in table order, each holding the member's current value with its own
// type.
std::vector<std::pair<std::string, ConfigValue>> board_items(const BoardConfig &board) {
    std::vector<std::pair<std::string, ConfigValue>> items;
    for (const Key &k : KEYS)
        std::visit([&](auto m) { items.emplace_back(k.name, ConfigValue(board.*m)); }, k.member);
    return items;
}

// An unset or empty VXSIM_CONFIG, or an unreadable file, gives the default boards. A readable file
// always yields at least the leading group, so a file without [board] sections yields no boards at
// all.
std::vector<BoardConfig> load_boards() {
    std::vector<BoardConfig> out;
    const char *path = std::getenv("VXSIM_CONFIG");
    std::vector<Group> groups;
    if (path && *path && !read_key_file(path, groups))
        std::fprintf(stderr, "vxsim: cannot read VXSIM_CONFIG file %s, using the default boards\n", path);
    if (groups.empty()) {
        for (const auto &keys : DEFAULT_BOARDS) {
            out.emplace_back();
            apply_board_keys(out.back(), keys);
        }
        return out;
    }
    for (const Group &g : groups) {
        if (g.name == "board") {
            out.emplace_back();
            apply_group(out.back(), path, g, false);
        } else if (!g.name.empty() || !g.keys.empty()) {
            std::fprintf(stderr, "vxsim: %s: section [%s] ignored (only [board] sections count)\n", path,
                         g.name.c_str());
        }
    }
    return out;
}

// Tries the name as given first; only a relative name retries under VXSIM_CAMERA_PATH. Every group
// is applied, sections included, straight onto board. Rejected lines are only reported, so true
// means the file was read, not that every line took.
bool load_camera_file(const char *name, BoardConfig &board) {
    std::vector<Group> groups;
    std::string path = name;
    if (!read_key_file(path, groups)) {
        const char *dir = std::getenv("VXSIM_CAMERA_PATH");
        if (path.empty() || path.front() == '/' || !dir || !*dir) return false;
        path = std::string(dir) + "/" + path;
        if (!read_key_file(path, groups)) return false;
    }
    for (const Group &g : groups) apply_group(board, path, g, true);
    return true;
}

}  // namespace vxsim
