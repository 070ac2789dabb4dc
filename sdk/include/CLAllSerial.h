/* Camera Link serial interface library (CLAllSerial). */
#ifndef VX_CLALLSERIAL_H
#define VX_CLALLSERIAL_H

#include "vxtypes.h"

#endif
