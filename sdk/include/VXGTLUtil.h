/* GenTL node access library (VXGTLUtil). */
#ifndef VX_VXGTLUTIL_H
#define VX_VXGTLUTIL_H

#include "vxtypes.h"

#endif
