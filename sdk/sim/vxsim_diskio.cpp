#include "vxsim_parts.h"

void RegisterDiskIO(pybind11::module_ &) {}
