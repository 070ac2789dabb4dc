// Image files: BMP, TIFF, raw and AVI written and read for the VXDiskIO library.
#include "sim_state.h"
