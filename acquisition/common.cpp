/*
 * Turns library result codes into C++ exceptions: Raise maps each Failure kind to one exception
 * type, and CheckResult looks a nonzero result up in a table.
 */
#include "acquisition/common.h"

void Raise(Failure kind, const char *message) {
    switch (kind) {
        case Failure::Plain:
            throw PlainException(message);
        case Failure::Runtime:
            throw std::runtime_error(message);
        case Failure::InvalidArgument:
            throw std::invalid_argument(message);
        case Failure::Domain:
            throw std::domain_error(message);
        case Failure::OutOfRange:
            throw std::out_of_range(message);
    }
    // Reached only for a kind outside the enumerators, which falls back to PlainException.
    throw PlainException(message);
}

void CheckResult(uint32_t result, std::initializer_list<ResultCode> table) {
    if (result == 0) {
        return;
    }
    // A catch-all row is remembered and used only after the whole table is scanned, so an exact
    // match wins wherever it sits; with neither, the call returns.
    const ResultCode *fallback = nullptr;
    for (const ResultCode &row : table) {
        if (row.anyOther) {
            fallback = &row;
        } else if (row.code == result) {
            Raise(row.kind, row.message);
        }
    }
    if (fallback != nullptr) {
        Raise(fallback->kind, fallback->message);
    }
}
