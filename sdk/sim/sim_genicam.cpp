// The GenICam feature map of the simulated cameras, for the VXGTLUtil library.
#include "sim_state.h"
