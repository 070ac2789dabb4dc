#include "vxsim_parts.h"

void RegisterSerial(pybind11::module_ &) {}
