// The registration functions, one per sub-module, each with the parent module.
#pragma once

#include "acquisition/common.h"

void InitModule(py::module_ &module);
void InitBufferAcquisition(py::module_ &parent);
void InitGenICam(py::module_ &parent);
void InitCLComm(py::module_ &parent);
void InitCXPReg(py::module_ &parent);
void InitDisplay(py::module_ &parent);
