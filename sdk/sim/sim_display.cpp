// Display windows of the Pixtor library.
#include "sim_state.h"
