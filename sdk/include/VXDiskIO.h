/* Image file library (VXDiskIO). */
#ifndef VX_VXDISKIO_H
#define VX_VXDISKIO_H

#include "vxtypes.h"

#endif
