// libVXD: board kind, strings, registers and CoaXPress access, over the simulator core.
#include "sim_face.h"

using namespace vxsim;
using impl::Kind;

// Each entry point hands guarded its own name, the inputs to record and a lambda that does the
// work in impl; the lambda's result is the call's result. The text buffer is an output, so only
// its size is listed.
VX_API VXStatus VXErrorGetMes(VXHandle hBoard, uint32_t errorCode, char *text, uint32_t textSize) {
    return guarded("VXErrorGetMes", {U(hBoard), U(errorCode), U(textSize)},
                   [&] { return impl::error_text(errorCode, text, textSize); });
}

// VXIsCXP, VXIsCL, VXIsZeta and VXGetVFGNum differ only in the Kind passed to impl::board_kind, so
// the board-number query and the yes-or-no kind tests share one path.
VX_API VXStatus VXIsCXP(VXHandle hBoard) {
    return guarded("VXIsCXP", {U(hBoard)}, [&] { return impl::board_kind(hBoard, Kind::CoaXPress); });
}

VX_API VXStatus VXIsCL(VXHandle hBoard) {
    return guarded("VXIsCL", {U(hBoard)}, [&] { return impl::board_kind(hBoard, Kind::CameraLink); });
}

VX_API VXStatus VXIsZeta(VXHandle hBoard) {
    return guarded("VXIsZeta", {U(hBoard)}, [&] { return impl::board_kind(hBoard, Kind::Zeta); });
}

VX_API VXStatus VXGetVFGNum(VXHandle hBoard) {
    return guarded("VXGetVFGNum", {U(hBoard)}, [&] { return impl::board_kind(hBoard, Kind::VfgNumber); });
}

VX_API VXStatus VXGetBoardStrings(VXHandle hBoard, char *model, uint32_t modelSize, char *family,
                                  uint32_t familySize, uint32_t *value1, uint32_t *value2) {
    return guarded("VXGetBoardStrings", {U(hBoard), U(modelSize), U(familySize)}, [&] {
        return impl::board_strings(hBoard, model, modelSize, family, familySize, value1, value2);
    });
}

VX_API VXStatus VXRegName(VXHandle hBoard, uint32_t regId, char *name, uint32_t nameSize) {
    return guarded("VXRegName", {U(hBoard), U(regId), U(nameSize)},
                   [&] { return impl::reg_name(hBoard, regId, name, nameSize); });
}

VX_API VXStatus VXRegSupported(VXHandle hBoard, uint32_t regId) {
    return guarded("VXRegSupported", {U(hBoard), U(regId)}, [&] { return impl::reg_supported(hBoard, regId); });
}

// This returns what impl::reg_peek gives, typed uint32_t rather than VXStatus, so a register value
// and a status share one return type.
VX_API uint32_t VXRegPeek(VXHandle hBoard, uint32_t regId) {
    return guarded("VXRegPeek", {U(hBoard), U(regId)}, [&] { return impl::reg_peek(hBoard, regId); });
}

VX_API VXStatus VXRegPoke(VXHandle hBoard, uint32_t regId, uint32_t value) {
    return guarded("VXRegPoke", {U(hBoard), U(regId), U(value)},
                   [&] { return impl::reg_poke(hBoard, regId, value); });
}

VX_API VXStatus VXCXPReadReg(VXHandle hBoard, uint32_t link, uint32_t address, uint32_t *value) {
    return guarded("VXCXPReadReg", {U(hBoard), U(link), U(address)},
                   [&] { return impl::cxp_read_reg(hBoard, link, address, value); });
}

VX_API VXStatus VXCXPReadData(VXHandle hBoard, uint32_t link, uint32_t address, uint32_t byteCount,
                              uint32_t *delivered, uint8_t *data, uint64_t unitSize) {
    // The list records the request, byteCount and unitSize; delivered and data are outputs and
    // stay out of it.
    return guarded("VXCXPReadData", {U(hBoard), U(link), U(address), U(byteCount), U(unitSize)},
                   [&] { return impl::cxp_read_data(hBoard, link, address, byteCount, delivered, data, unitSize); });
}

VX_API VXStatus VXCXPWriteReg(VXHandle hBoard, uint32_t link, uint32_t address, uint32_t value) {
    return guarded("VXCXPWriteReg", {U(hBoard), U(link), U(address), U(value)},
                   [&] { return impl::cxp_write_reg(hBoard, link, address, value); });
}

VX_API VXStatus VXCXPWriteData(VXHandle hBoard, uint32_t link, uint32_t address, const uint8_t *data,
                               uint32_t byteCount) {
    // B(data, byteCount) records the bytes being written beside their count, so a test can check
    // the payload as well as its length.
    return guarded("VXCXPWriteData", {U(hBoard), U(link), U(address), B(data, byteCount), U(byteCount)},
                   [&] { return impl::cxp_write_data(hBoard, link, address, data, byteCount); });
}

VX_API VXStatus VXstrcpy(char *dest, uint32_t destSize, const char *src) {
    // dest is an output and is not listed; destSize and the source text are.
    return guarded("VXstrcpy", {U(destSize), S(src)}, [&] { return impl::copy_text(dest, destSize, src); });
}
