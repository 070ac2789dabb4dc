// libVXEr: the board-selection dialog. No window here: it answers as scripted through vxsim.
#include "sim_face.h"

using namespace vxsim;

VX_API VXStatus DoBrdOpenDialog(uint32_t mode, uint32_t flags, uint32_t *brdType, uint32_t *brdNum,
                                uint32_t *initialize, uint32_t *serialIndex) {
    return guarded("DoBrdOpenDialog", {U(mode), U(flags)},
                   [&] { return impl::board_dialog(brdType, brdNum, initialize, serialIndex); });
}
