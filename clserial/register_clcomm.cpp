#include "module/submodules.h"

void InitCLComm(py::module_ &parent) {
    parent.def_submodule("CLComm",
                         "\n    **CLComm**\n    ------------------------\n    Interface to read and write to a Camera "
                         "Link serial port.\n\n    ");
}
