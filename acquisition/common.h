// Shared by every sub-module: the binding layer, the failure kinds and the
// result-code tables that turn SDK status codes into exceptions.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <cstring>
#include <string>

namespace py = pybind11;

// A failure that is neither a runtime nor a logic error: the binding layer's
// default translation raises it as RuntimeError with its message. The state
// checks ("Board not open." and the like) use it.
class PlainException : public std::exception {
public:
    explicit PlainException(std::string message) : message_(std::move(message)) {}
    const char *what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The five ways a member can fail; each becomes one Python exception type.
enum class Failure {
    Plain,            // RuntimeError
    Runtime,          // PythonMemException
    InvalidArgument,  // ValueError
    Domain,           // ValueError
    OutOfRange,       // IndexError
};

[[noreturn]] void Raise(Failure kind, const char *message);

// One row of a call's result table. A row marked `anyOther` stands for every
// non-zero code the table does not list; without such a row those codes are
// not errors.
struct ResultCode {
    uint32_t code;
    Failure kind;
    const char *message;
    bool anyOther = false;
};

constexpr ResultCode AnyOtherCode(Failure kind, const char *message) { return {0, kind, message, true}; }

// Throws the failure the table gives for `result`; returns when the result is
// 0 or a code the table leaves alone.
void CheckResult(uint32_t result, std::initializer_list<ResultCode> table);

// Runs `work` with the interpreter lock released and takes the lock back
// before its result or its exception leaves. No noexcept frame stands between
// taking the lock back and the binding layer: an interpreter that is shutting
// down ends the calling thread right there, by unwinding its stack, and an
// unwind through a noexcept frame (a destructor) would abort the process.
template <typename Work>
auto WithoutInterpreterLock(Work work) -> decltype(work()) {
    PyThreadState *state = PyEval_SaveThread();
    std::exception_ptr failure;
    decltype(work()) result{};
    try {
        result = work();
    } catch (...) {
        failure = std::current_exception();
    }
    PyEval_RestoreThread(state);
    if (failure) {
        std::rethrow_exception(failure);
    }
    return result;
}

// A text the SDK wrote into a buffer of ours: up to its first NUL, and never past
// the buffer even when the library left it unterminated.
inline std::string TextUpToNul(const char *buffer, std::size_t capacity) {
    return std::string(buffer, strnlen(buffer, capacity));
}
