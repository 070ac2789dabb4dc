#include "sim_face.h"
