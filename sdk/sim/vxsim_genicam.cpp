#include "vxsim_parts.h"

void RegisterGenICam(pybind11::module_ &) {}
