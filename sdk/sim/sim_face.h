// Shared by the SDK faces (qad.cpp, vxd.cpp, vxer.cpp, kod.cpp): every entry point logs
// its inputs, honours a fault armed for it, and never lets an exception out to C.
#ifndef VXSIM_FACE_H
#define VXSIM_FACE_H

#include <new>

#include "sim_codes.h"
#include "sim_core.h"

namespace vxsim {

template <class Body>
uint32_t guarded(const char *name, std::initializer_list<Arg> args, Body body) noexcept {
    const Gate gate = enter(name, args);
    if (gate.forced && !gate.write_outputs) return gate.code;
    uint32_t result;
    try {
        result = body();
    } catch (const std::bad_alloc &) {
        result = NO_MEMORY;
    } catch (...) {
        result = SIM_INTERNAL;
    }
    return gate.forced ? gate.code : result;
}

}  // namespace vxsim

#endif
