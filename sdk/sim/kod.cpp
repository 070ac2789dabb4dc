// libKod: board search by switch and connector, and the timing generator, over the simulator core.
#include "sim_face.h"

using namespace vxsim;

// flags is logged but is not passed to find_board; only the switch value and connector take part
// in the search.
VX_API VXStatus KoSysBoardFindSWConnector(uint32_t flags, uint32_t switchValue, uint32_t connector,
                                          KoBoardEntry *entry) {
    return guarded("KoSysBoardFindSWConnector", {U(flags), U(switchValue), U(connector)},
                   [&] { return impl::find_board(switchValue, connector, entry); });
}

VX_API VXStatus KoBrdOpen(KoBoardEntry *entry, VXHandle *hBoard, uint32_t options) {
    // The entry is logged by the board it names, the one input that matters.
    return guarded("KoBrdOpen", {U(entry ? entry->BoardNumber : 0), U(options)}, [&] {
        // Any board type is accepted, and options pass straight through. A null entry still goes
        // through guarded, so the call is logged with board 0 and answers SIM_NULL_ARGUMENT.
        return entry ? impl::open_board(QA_ANY_BOARD_TYPE, entry->BoardNumber, hBoard, nullptr, options)
                     : VXStatus(SIM_NULL_ARGUMENT);
    });
}

VX_API VXStatus KoConExposureControlGet(VXHandle hBoard, double *exposurePeriod, double *lineFramePeriod,
                                        uint32_t *triggerMode, int32_t *assertHigh, uint32_t *outputSignal) {
    // Only the handle is logged, because all five pointers are outputs of timing_get.
    return guarded("KoConExposureControlGet", {U(hBoard)}, [&] {
        return impl::timing_get(hBoard, exposurePeriod, lineFramePeriod, triggerMode, assertHigh, outputSignal);
    });
}

VX_API VXStatus KoConExposureControlSet(VXHandle hBoard, double exposurePeriod, double lineFramePeriod,
                                        uint32_t triggerMode, int32_t assertHigh, uint32_t outputSignal) {
    // Every input is logged: the doubles through F and the signed assertHigh through I.
    return guarded("KoConExposureControlSet",
                   {U(hBoard), F(exposurePeriod), F(lineFramePeriod), U(triggerMode), I(assertHigh), U(outputSignal)},
                   [&] {
                       return impl::timing_set(hBoard, exposurePeriod, lineFramePeriod, triggerMode, assertHigh,
                                               outputSignal);
                   });
}
