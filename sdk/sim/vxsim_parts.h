// The vxsim control module in parts, one registration function per area of the SDK.
#ifndef VXSIM_PARTS_H
#define VXSIM_PARTS_H

#include <pybind11/pybind11.h>

void RegisterDiskIO(pybind11::module_ &m);
void RegisterSerial(pybind11::module_ &m);
void RegisterGenICam(pybind11::module_ &m);
void RegisterDisplay(pybind11::module_ &m);

#endif
