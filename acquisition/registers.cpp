// The frame grabber's own registers: names, ids, peek and poke.
#include "acquisition/board_members.h"
#include "acquisition/docstrings_registers.h"

#include <VXD.h>

#include <array>
#include <cstring>

namespace {

constexpr uint32_t kIllegalRegister = 4163;
// Ids the scan by name looks at: 0 up to, not including, this one.
constexpr uint32_t kScannedIds = 3759;
constexpr uint32_t kNoRegister = 0xFFFFFFFFu;

const std::initializer_list<ResultCode> kRegisterResults = {
    {kIllegalRegister, Failure::InvalidArgument, "Illegal register ID."},
};

// Register names are ASCII; folding only ASCII letters keeps the match the same
// whatever locale the interpreter runs in.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string &a, const std::string &b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string BufferedAcquisition::RegName(uint32_t regId) const {
    RequireOpen();
    // Zeroed first: a failure that writes no name then reads as an empty name.
    std::array<char, 256> name{};
    CheckResult(VXRegName(hBoard, regId, name.data(), name.size()), kRegisterResults);
    return TextUpToNul(name.data(), name.size());
}

uint32_t BufferedAcquisition::RegId(const std::string &regName) const {
    RequireOpen();
    // The name ends at its first NUL, as the library would read it.
    const std::string wanted(regName.c_str());
    for (uint32_t id = 0; id < kScannedIds; ++id) {
        if (VXRegSupported(hBoard, id) == 0) {
            continue;
        }
        std::array<char, 32> name{};
        if (VXRegName(hBoard, id, name.data(), name.size()) != 0) {
            return kNoRegister;
        }
        if (SameName(TextUpToNul(name.data(), name.size()), wanted)) {
            return id;
        }
    }
    throw std::invalid_argument("Register name not found.");
}

uint32_t BufferedAcquisition::RegPeek(uint32_t regId) const {
    RequireOpen();
    return VXRegPeek(hBoard, regId);
}

void BufferedAcquisition::RegPoke(uint32_t regId, uint32_t value) const {
    RequireOpen();
    CheckResult(VXRegPoke(hBoard, regId, value), kRegisterResults);
}

void DeclareRegisters(BoardClass &board) {
    using Board = BufferedAcquisition;
    board.def("RegName", &Board::RegName, py::arg("RegId"), doc::RegName)
        .def("RegId", &Board::RegId, py::arg("RegName"), doc::RegId)
        .def("RegPeek", &Board::RegPeek, py::arg("RegId"), doc::RegPeek)
        .def("RegPoke", &Board::RegPoke, py::arg("RegId"), py::arg("Value"), doc::RegPoke);
}
