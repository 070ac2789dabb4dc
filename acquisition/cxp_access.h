// The eight CoaXPress members as Python sees them, declared alike on every class
// that offers them (the board object here, clsDevice in CXPReg).
#pragma once

#include "acquisition/common.h"

#include <pybind11/stl.h>

#include <cstdint>
#include <vector>

struct CXPDocs {
    const char *readReg, *readRegLink, *readData, *readDataLink;
    const char *writeReg, *writeRegLink, *writeData, *writeDataLink;
};

// Overloads of one name in this order: the master link first, then the form whose
// first argument is the link.
template <class Class, class... Options>
void DeclareCXPMembers(py::class_<Class, Options...> &cls, const CXPDocs &docs) {
    using ReadReg = uint32_t (Class::*)(uint32_t) const;
    using ReadRegLink = uint32_t (Class::*)(uint32_t, uint32_t) const;
    using ReadData = std::vector<uint8_t> (Class::*)(uint32_t, uint32_t) const;
    using ReadDataLink = std::vector<uint8_t> (Class::*)(uint32_t, uint32_t, uint32_t) const;
    using WriteReg = void (Class::*)(uint32_t, uint32_t) const;
    using WriteRegLink = void (Class::*)(uint32_t, uint32_t, uint32_t) const;
    using WriteData = void (Class::*)(uint32_t, std::vector<uint8_t>) const;
    using WriteDataLink = void (Class::*)(uint32_t, uint32_t, std::vector<uint8_t>) const;

    cls.def("CXPReadReg", static_cast<ReadReg>(&Class::CXPReadReg), py::arg("address"), docs.readReg)
        .def("CXPReadReg", static_cast<ReadRegLink>(&Class::CXPReadReg), py::arg("link"), py::arg("address"),
             docs.readRegLink)
        .def("CXPReadData", static_cast<ReadData>(&Class::CXPReadData), py::arg("address"), py::arg("bytes"),
             docs.readData)
        .def("CXPReadData", static_cast<ReadDataLink>(&Class::CXPReadData), py::arg("link"), py::arg("address"),
             py::arg("bytes"), docs.readDataLink)
        .def("CXPWriteReg", static_cast<WriteReg>(&Class::CXPWriteReg), py::arg("address"), py::arg("value"),
             docs.writeReg)
        .def("CXPWriteReg", static_cast<WriteRegLink>(&Class::CXPWriteReg), py::arg("link"), py::arg("address"),
             py::arg("value"), docs.writeRegLink)
        .def("CXPWriteData", static_cast<WriteData>(&Class::CXPWriteData), py::arg("address"), py::arg("data"),
             docs.writeData)
        .def("CXPWriteData", static_cast<WriteDataLink>(&Class::CXPWriteData), py::arg("link"), py::arg("address"),
             py::arg("data"), docs.writeDataLink);
}
