/*
 * Registers the CXPReg submodule and its class clsDevice. The constructors and Open, Close and
 * isCXP are bound here, and DeclareCXPMembers adds the eight register and data members with the
 * docstrings it is given.
 */
#include "module/submodules.h"

#include "acquisition/cxp_access.h"
#include "cxp/device.h"
#include "cxp/docstrings.h"

void InitCXPReg(py::module_ &parent) {
    py::module_ m = parent.def_submodule("CXPReg",
                                         "\n    **CXPReg**\n    ------------------------\n    Interface to read and write "
                                         "to the registry space of a CoaXPress camera.\n\n    ");

    namespace text = doc::cxpreg;

    py::class_<Device> device(m, "clsDevice", text::clsDevice);
    device.def(py::init<>())
        .def(py::init<const BufferedAcquisition &>())
        .def("Open", &Device::Open, text::Open)
        .def("Close", &Device::Close, text::Close)
        .def("isCXP", &Device::isCXP, text::isCXP);
    // Each pair lists the Master text before the Link text.
    DeclareCXPMembers(device, {text::CXPReadRegMaster, text::CXPReadRegLink, text::CXPReadDataMaster,
                               text::CXPReadDataLink, text::CXPWriteRegMaster, text::CXPWriteRegLink,
                               text::CXPWriteDataMaster, text::CXPWriteDataLink});
}
