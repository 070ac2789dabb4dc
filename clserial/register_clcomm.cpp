// Registration of the sub-module CLComm, in declaration order.
#include "clserial/docstrings.h"
#include "clserial/serial.h"
#include "module/submodules.h"

namespace {

// Only enumerators listed here get Python names; each .value pairs the C++ constant with a name
// and its own docstring.
void DeclareEnums(py::module_ &m) {
    // ErrorCodes exposes just two members on the Python side.
    py::enum_<ErrorCodes>(m, "ErrorCodes", doc::ErrorCodes)
        .value("CLErrNoErr", CLErrNoErr, "No Error")
        .value("CLErrTimeout", CLErrTimeout, "Timeout");

    // Codes of the VXSerial library, kept apart from ErrorCodes.
    py::enum_<VXCLErrorCodes>(m, "VXCLErrorCodes", doc::VXCLErrorCodes)
        .value("VXCLOk", VXCLOk, "No Error")
        .value("VXCLWarnSigCancel", VXCLWarnSigCancel, "VXSerialRead signal was cancelled");

    // Members describe the specification release each version follows.
    py::enum_<Versions>(m, "Versions", doc::Versions)
        .value("CL_VERSION_NO_VERSION", CL_VERSION_NO_VERSION, "Not a CL dll")
        .value("CL_VERSION_1_0", CL_VERSION_1_0, "Oct 2000 compliant")
        .value("CL_VERSION_1_1", CL_VERSION_1_1, "Oct 2001 compliant")
        .value("CL_VERSION_2_0", CL_VERSION_2_0, "Feb 2012 compliant")
        .value("CL_VERSION_2_1", CL_VERSION_2_1, "Apr 2018 compliant");

    // The type SetBaudRate takes from Python.
    py::enum_<BaudRates>(m, "BaudRates", doc::BaudRates)
        .value("CLBaudRate9600", CLBaudRate9600, "9600 baud")
        .value("CLBaudRate19200", CLBaudRate19200, "19200 baud")
        .value("CLBaudRate38400", CLBaudRate38400, "38400 baud")
        .value("CLBaudRate57600", CLBaudRate57600, "57600 baud")
        .value("CLBaudRate115200", CLBaudRate115200, "115200 baud")
        .value("CLBaudRate230400", CLBaudRate230400, "230400 baud")
        .value("CLBaudRate460800", CLBaudRate460800, "460800 baud")
        .value("CLBaudRate921600", CLBaudRate921600, "921600 baud")
        .value("CLBaudRateAutoMax", CLBaudRateAutoMax, "Max supported baud");
}

// No py::init is bound, so Python cannot build a PortInfo itself; instances come back from the
// PortInfo property of clsCLAllSerial.
void DeclarePortInfo(py::module_ &m) {
    py::class_<PortInfo>(m, "PortInfo", doc::PortInfo)
        .def_property_readonly("ManufacturerName", &PortInfo::getManufacturerName, doc::ManufacturerName)
        .def_property_readonly("PortID", &PortInfo::getPortID, doc::PortID)
        .def_property_readonly("Version", &PortInfo::getVersion, doc::Version);
}

// py::overload_cast picks which SerialInit member each def binds; pybind11 tries the overloads in
// this order, so a call with no argument opens the dialog and one with an integer opens that
// index.
void DeclareSerial(py::module_ &m) {
    py::class_<CLAllSerial>(m, "clsCLAllSerial", doc::clsCLAllSerial)
        .def(py::init<>())
        .def("SerialInit", py::overload_cast<>(&CLAllSerial::SerialInit), doc::SerialInitDialog)
        .def("SerialInit", py::overload_cast<uint32_t>(&CLAllSerial::SerialInit), py::arg("BoardNumber"),
             doc::SerialInitIndex)
        .def("SerialClose", &CLAllSerial::SerialClose, doc::SerialClose)
        .def_property_readonly("PortInfo", &CLAllSerial::getPortInfo, doc::PortInfoProperty)
        .def("SerialWrite", &CLAllSerial::SerialWrite, py::arg("message"), py::arg("serialTimeout") = 1000u,
             doc::SerialWrite)
        .def("SetBaudRate", &CLAllSerial::SetBaudRate, py::arg("baudRate"), doc::SetBaudRate)
        .def("SerialRead", &CLAllSerial::SerialRead, py::arg("numBytesAvailable"), py::arg("SerialTimeout"),
             doc::SerialRead)
        .def("SerialReadEx", &CLAllSerial::SerialReadEx, py::arg("SerialTimeout"), doc::SerialReadEx)
        .def("FlushPort", &CLAllSerial::FlushPort, doc::FlushPort)
        .def("GetNumBytesAvailable", &CLAllSerial::GetNumBytesAvailable, doc::GetNumBytesAvailable)
        .def("GetSupportedBaudRates", &CLAllSerial::GetSupportedBaudRates, doc::GetSupportedBaudRates);
}

}  // namespace

// Enumerations and PortInfo are registered before the class, so pybind11 already knows those types
// when it writes the signatures of methods that take or return them.
void InitCLComm(py::module_ &parent) {
    // def_submodule makes CLComm an attribute of the parent module.
    py::module_ m = parent.def_submodule("CLComm",
                                         "\n    **CLComm**\n    ------------------------\n    Interface to read and write to a Camera "
                                         "Link serial port.\n\n    ");
    // The order of these three calls is the order the overview text relies on for readable
    // signatures.
    DeclareEnums(m);
    DeclarePortInfo(m);
    DeclareSerial(m);
}
