#include "module/submodules.h"

void InitCXPReg(py::module_ &parent) {
    parent.def_submodule("CXPReg",
                         "\n    **CXPReg**\n    ------------------------\n    Interface to read and write to the "
                         "registry space of a CoaXPress camera.\n\n    ");
}
