// Members of the board class declared by the areas that live in files of their own.
#pragma once

#include "acquisition/board.h"

using BoardClass = py::class_<BufferedAcquisition>;

void DeclareImageFiles(BoardClass &board);  // image_files.cpp
void DeclareCXPAccess(BoardClass &board);   // cxp_access.cpp
void DeclareRegisters(BoardClass &board);   // registers.cpp
