// Status codes answered by the simulated SDK, with the text VXErrorGetMes gives for each.
// The board's own codes come first; the SIM_ codes cover cases where the board
// has no code of its own to offer (unknown handle, unknown buffer set, ...).
#ifndef VXSIM_CODES_H
#define VXSIM_CODES_H

#include <cstdint>

// Each X(name, value, text) row is expanded by whatever macro is passed in as X, so a code, its
// number and its message stay on one row. Rows are not in numeric order, and the board's codes and
// the SIM_ codes fall in separate number ranges, so any lookup must search by value, not by
// position.
#define VXSIM_CODE_TABLE(X)                                                        \
    X(OK, 0u, "No error")                                                          \
    X(NO_SUCH_BOARD, 1u, "No board with that number")                              \
    X(BAD_BOARD_TYPE, 2u, "Unknown board type")                                    \
    X(BOARD_IN_USE, 4u, "Board is already open")                                   \
    X(CAMERA_FILE, 5u, "Camera file not found or unreadable")                      \
    X(BAD_INQUIRY_KEY, 6u, "Unknown inquiry key")                                  \
    X(NO_MEMORY, 8u, "Not enough memory for the frame buffers")                    \
    X(TOO_FEW_BUFFERS, 11u, "At least two buffers are needed")                     \
    X(BAD_PIXEL_SIZE, 20u, "Bytes per pixel not supported for assigned buffers")   \
    X(NO_FRAMES, 21u, "No frame buffers given")                                    \
    X(BAD_TRIGGER_MODE, 82u, "Invalid trigger mode or polarity")                   \
    X(TRIGGER_NOT_ALLOWED, 85u, "Trigger not possible in this trigger mode")       \
    X(BAD_TRIGGER_SOURCE, 86u, "Unknown trigger source")                           \
    X(SEQ_DONE_TIMEOUT, 87u, "Timeout waiting for the sequence")                   \
    X(SEQ_DONE_CLEANUP, 88u, "Sequence cleaned up while waiting")                  \
    X(SEQ_FRAME_TIMEOUT, 89u, "Timeout waiting for a sequence frame")              \
    X(SEQ_BAD_COMMAND, 95u, "Unknown sequence command")                            \
    X(SEQ_INVALID, 104u, "Command not valid in the sequence's state")              \
    X(CIR_BAD_COMMAND, 207u, "Unknown circular acquisition command")               \
    X(CIR_RUNNING, 209u, "Acquisition already running")                            \
    X(CIR_NOT_RUNNING, 210u, "Acquisition not running")                            \
    X(CIR_NOT_PAUSED, 211u, "Acquisition not paused")                              \
    X(CIR_NOT_SET_UP, 220u, "Circular acquisition not set up")                     \
    X(CIR_TIMEOUT, 222u, "Timeout waiting for a frame")                            \
    X(CIR_CLEANUP, 223u, "Acquisition cleaned up while waiting")                   \
    X(REG_ILLEGAL, 4163u, "Illegal register id")                                   \
    X(CXP_NOT_CXP, 4496u, "Not a CoaXPress board")                                 \
    X(CXP_BAD_LINK, 4497u, "No acknowledgement on that CoaXPress link")            \
    X(CXP_BAD_ADDRESS, 4498u, "Camera refused the register access")                \
    X(SEQ_DONE_ABORTED, 0x10001u, "Sequence aborted")                              \
    X(SEQ_DONE_STOPPED, 0x10002u, "Sequence stopped")                              \
    X(CIR_STOPPED, 0x10004u, "Acquisition stopped")                                \
    X(CIR_ABORTED, 0x10005u, "Acquisition aborted")                                \
    X(SEQ_FRAME_CLEANUP, 0x10007u, "Sequence cleaned up while waiting for a frame")\
    X(SEQ_FRAME_STOPPED, 0x10008u, "Sequence stopped")                             \
    X(SEQ_FRAME_ABORTED, 0x10009u, "Sequence aborted")                             \
    X(NTG_UNSUPPORTED, 0x10057u, "Board has no timing generator")                  \
    X(NTG_BAD_TIME, 0x10058u, "Timing generator period or output out of range")    \
    X(NTG_EXPOSURE_LONG, 0x10059u, "Exposure longer than the frame period")        \
    X(NTG_BAD_MODE, 0x1005Au, "Unknown timing generator mode")                     \
    X(KO_NO_SUCH_BOARD, 0x10000001u, "No board at that switch and connector")      \
    X(SIM_BAD_HANDLE, 0x1000u, "Unknown or closed board handle")                   \
    X(SIM_BAD_SET, 0x1001u, "Unknown buffer set")                                  \
    X(SIM_NULL_ARGUMENT, 0x1002u, "Required pointer argument is NULL")             \
    X(SIM_BAD_ERROR_MODE, 0x1003u, "Unknown error mode")                           \
    X(SIM_BAD_ROI, 0x1004u, "Region of interest does not fit the frame")           \
    X(SIM_SET_BUSY, 0x1005u, "Buffer set is acquiring")                            \
    X(SIM_WRONG_MODE, 0x1006u, "Buffer set is set up for the other acquisition mode")\
    X(SIM_BAD_BUFFER, 0x1007u, "Buffer number out of range")                       \
    X(SIM_BAD_STATUS, 0x1008u, "Unknown buffer status")                            \
    X(SIM_TOO_SMALL, 0x1009u, "Destination too small")                             \
    X(SIM_FRAME_TOO_BIG, 0x100Au, "Frame larger than the buffers")                 \
    X(SIM_BOARD_BUSY, 0x100Bu, "Another buffer set of this board is acquiring")    \
    X(SIM_BAD_ARGUMENT, 0x100Cu, "Invalid argument")                               \
    X(SIM_INTERNAL, 0x10FFu, "Internal error")

namespace vxsim {

// Unscoped with a uint32_t base, so the names sit directly in vxsim and turn into plain integers
// where a status is returned. OK is 0, so a plain truth test on a code such as "if (t.code)" means
// failure.
enum Code : uint32_t {
// Uses only the first two fields of each row; the trailing comma each row leaves is legal in an
// enum.
#define VXSIM_CODE_ENUM(name, value, text) name = value,
    VXSIM_CODE_TABLE(VXSIM_CODE_ENUM)
#undef VXSIM_CODE_ENUM
};

}  // namespace vxsim

#endif
