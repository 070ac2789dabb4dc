// The Camera Link serial ports and the cameras that answer on them.
#include "sim_state.h"
