#include "module/submodules.h"

void InitDisplay(py::module_ &parent) {
    parent.def_submodule("Display",
                         "\n    **Display**\n    --------------\n\n    Cross-platform graphical user interface (GUI) "
                         "library for live display and control of image acquisition streams.\n\n   ");
}
