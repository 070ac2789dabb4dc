// The call log and fault injection: every SDK entry point passes through enter().
// The log is off until someone who reads it switches it on: with it off and no fault
// armed, enter() costs two relaxed atomic loads, so programs on the simulated SDK
// (benchmarks among them) pay nothing for bookkeeping nobody reads.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "sim_state.h"

namespace vxsim {
namespace {

constexpr size_t LOG_SIZE = 4096;

struct Log {
    std::mutex m;
    std::vector<LoggedCall> ring = std::vector<LoggedCall>(LOG_SIZE);  // slots reused: no allocation once warm
    size_t next = 0;
    size_t count = 0;
};

struct Fault {
    uint32_t code;
    uint32_t left;  // 0: until cleared
    bool write_outputs;
};

struct Faults {
    std::mutex m;
    std::unordered_map<std::string, Fault> armed;
};

std::atomic<bool> logging{false};
std::atomic<size_t> armed_count{0};

// Never destroyed: SDK calls may still arrive from other threads while the process exits.
Log &log_() {
    static Log *l = new Log;
    return *l;
}
Faults &faults() {
    static Faults *f = new Faults;
    return *f;
}

void record(const char *name, std::initializer_list<Arg> args) {
    // A call names at most one buffer record; read before the log's lock, so that the
    // simulator's lock is never taken inside it.
    uint64_t set_id = 0;
    for (const Arg &a : args)
        if (a.kind == Arg::Record) set_id = logged_set_id(a.rec);
    Log &l = log_();
    std::lock_guard<std::mutex> g(l.m);
    LoggedCall &c = l.ring[l.next];
    l.next = (l.next + 1) % LOG_SIZE;
    l.count = std::min(l.count + 1, LOG_SIZE);
    c.name.assign(name);
    c.args.resize(args.size());
    auto out = c.args.begin();
    for (const Arg &a : args) {
        switch (a.kind) {
        case Arg::Unsigned: *out = a.u; break;
        case Arg::Signed: *out = a.i; break;
        case Arg::Real: *out = a.f; break;
        case Arg::Text: *out = std::string(a.s); break;
        case Arg::Bytes: *out = std::string(a.s, a.size); break;
        case Arg::Null: *out = std::monostate{}; break;
        case Arg::Record: *out = set_id; break;
        }
        ++out;
    }
}

}  // namespace

Gate enter(const char *name, std::initializer_list<Arg> args) noexcept {
    try {
        if (logging.load(std::memory_order_relaxed)) record(name, args);
        if (armed_count.load(std::memory_order_relaxed) == 0) return {};
        Faults &f = faults();
        std::lock_guard<std::mutex> g(f.m);
        auto it = f.armed.find(name);
        if (it == f.armed.end()) return {};
        Gate gate{true, it->second.write_outputs, it->second.code};
        if (it->second.left != 0 && --it->second.left == 0) {
            f.armed.erase(it);
            armed_count.fetch_sub(1);
        }
        return gate;
    } catch (...) {
        return {};  // a log that cannot grow must not fail the call
    }
}

std::vector<LoggedCall> calls(const std::optional<std::string> &name) {
    Log &l = log_();
    std::lock_guard<std::mutex> g(l.m);
    std::vector<LoggedCall> out;
    size_t first = (l.next + LOG_SIZE - l.count) % LOG_SIZE;
    for (size_t k = 0; k < l.count; ++k) {
        const LoggedCall &c = l.ring[(first + k) % LOG_SIZE];
        if (!name || c.name == *name) out.push_back(c);
    }
    return out;
}

void clear_calls() {
    Log &l = log_();
    std::lock_guard<std::mutex> g(l.m);
    l.next = l.count = 0;
}

void set_logging(bool on) { logging.store(on); }

void fail(const std::string &name, uint32_t code, uint32_t times, bool write_outputs) {
    Faults &f = faults();
    std::lock_guard<std::mutex> g(f.m);
    f.armed[name] = Fault{code, times, write_outputs};
    armed_count.store(f.armed.size());
}

void clear_failures() {
    Faults &f = faults();
    std::lock_guard<std::mutex> g(f.m);
    f.armed.clear();
    armed_count.store(0);
}

}  // namespace vxsim
