// Image files need no hook in vxsim: tests look at the files themselves, and force
// the library's answers through vxsim.fail like any other call's.
#include "vxsim_parts.h"

void RegisterDiskIO(pybind11::module_ &) {}
