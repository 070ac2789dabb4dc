/* Display library (Pixtor). */
#ifndef VX_PIXTOR_H
#define VX_PIXTOR_H

#include "vxtypes.h"

#endif
