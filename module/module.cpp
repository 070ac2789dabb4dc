// Import entry of VXModule: the version check, the module slots and the
// registration order of the five sub-modules.
#include "module/submodules.h"

namespace {

const char *const kModuleDoc =
    "\n"
    "      VXModule\n"
    "      ============\n"
    "\n"
    "      The :py:mod:`VXModule` Module consists of several sub-modules which provide interfaces for image "
    "acquisition, GenICam device control, CoaXPress register access, and CameraLink serial communication among "
    "others.\n"
    "            \n"
    "      ";

}  // namespace

void InitModule(py::module_ &module) {
    module.attr("__doc__") = kModuleDoc;
    // BufferAcquisition first: it declares the board class that later
    // sub-modules take as an argument, and installs the exception translator.
    InitBufferAcquisition(module);
    InitGenICam(module);
    InitCLComm(module);
    InitCXPReg(module);
    InitDisplay(module);
}

// On 3.12 and later the slot list also declares that several interpreters
// are not supported; older interpreters know no such slot.
PYBIND11_MODULE(VXModule, module, py::multiple_interpreters::not_supported()) { InitModule(module); }
