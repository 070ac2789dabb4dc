#include "module/submodules.h"

void InitGenICam(py::module_ &parent) {
    parent.def_submodule("VXGTLUtils",
                         "\n    **VXGTLUtil**\n    ------------------------\n    Interface to access and control GenICam "
                         "devices.\n\n    ");
}
