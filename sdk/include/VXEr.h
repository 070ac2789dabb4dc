/* Board-selection dialog (VXEr). */
#ifndef VX_VXER_H
#define VX_VXER_H

#include "vxtypes.h"

#define VXER_DIALOG_FLAGS 0xD0u

/* Modal: returns 0 when a board was chosen, 2 when the dialog was closed. */
VX_API VXStatus DoBrdOpenDialog(uint32_t mode, uint32_t flags, uint32_t *brdType, uint32_t *brdNum,
                                uint32_t *initialize, uint32_t *serialIndex);

#endif
