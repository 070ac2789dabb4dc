#include "vxsim_parts.h"

void RegisterDisplay(pybind11::module_ &) {}
