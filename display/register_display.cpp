// Registration of the sub-module Display, in declaration order.
#include "display/disp.h"
#include "display/docstrings.h"
#include "module/submodules.h"

void InitDisplay(py::module_ &parent) {
    namespace docs = doc::display;
    py::module_ m = parent.def_submodule("Display", docs::Display);

    // pybind11 tries the two Update overloads in this order, first without conversion, so a uint8
    // or uint16 array reaches its own overload and any other array is converted for the first one
    // that accepts it.
    py::class_<Disp>(m, "clsDisp", docs::clsDisp)
        .def(py::init<>())
        .def(py::init<const BufferedAcquisition &>(), py::arg("bufAq"), docs::DispFromBoard)
        .def("Open", &Disp::Open, docs::Open)
        .def_property_readonly("isOpen", &Disp::isOpen, docs::isOpen)
        .def("Update", py::overload_cast<const py::array_t<uint8_t> &>(&Disp::Update), py::arg("buf"), docs::Update)
        .def("Update", py::overload_cast<const py::array_t<uint16_t> &>(&Disp::Update), py::arg("buf"), docs::Update)
        .def("Close", &Disp::Close, docs::Close);
}
