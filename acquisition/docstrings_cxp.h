// Docstrings of the CoaXPress register members of the board object. The lines that
// clsDevice (CXPReg) shares with them are macros, so both read from one text.
#pragma once

// VX_CXP_LINE wraps one line in the eight-space indent and a newline, and every field line below
// is built with it. VX_CXP_FIRST adds a leading newline and a trailing blank line, so
// VX_CXP_FIRST("X") gives "\n        X\n\n".
#define VX_CXP_LINE(text) "        " text "\n"
#define VX_CXP_FIRST(sentence) "\n" VX_CXP_LINE(sentence) "\n"

#define VX_CXP_NOT_CXP VX_CXP_LINE(":raises ValueError: if the board is not a CXP device.")
// VX_CXP_ACK_RAISES ends with the trailing eight-space indent. VX_CXP_RAISES, which ends with it,
// must therefore come last in every docstring here.
#define VX_CXP_ACK_RAISES                                                  \
    VX_CXP_LINE(":raises RuntimeError: if timed out waiting for acknowledgement.") \
    VX_CXP_LINE(":raises RuntimeError: if error code in acknowledgement from camera.") "        "
#define VX_CXP_RAISES VX_CXP_NOT_CXP VX_CXP_ACK_RAISES

#define VX_CXP_READ_RETURNS VX_CXP_LINE(":rtype: int") VX_CXP_LINE(":return: value of the specified register.")
#define VX_CXP_VOID VX_CXP_LINE(":rtype: void")

#define VX_CXP_REG_ADDRESS VX_CXP_LINE(":param int address: The byte address of the register to be read.")
#define VX_CXP_DATA_ADDRESS VX_CXP_LINE(":param int address: The byte address of the first register to be read.")
// The multiple-of-4 rule matches ReadCXPData, which throws invalid_argument for any other count
// before it calls the library.
#define VX_CXP_DATA_BYTES \
    VX_CXP_LINE(":param int bytes: The number of bytes to be read from the register space. Must be a multiple of 4.")
#define VX_CXP_READ_DATA_LINK VX_CXP_LINE(":param int link: The cxp link to read data from.")
#define VX_CXP_READ_REG_LINK VX_CXP_LINE(":param int link: The camera link to read data from.")
#define VX_CXP_WRITE_LINK VX_CXP_LINE(":param int link: The camera link to write data to.")
#define VX_CXP_WRITE_DATA_ADDRESS \
    VX_CXP_LINE(":param int address: The byte address of the first register to write to.")
#define VX_CXP_WRITE_DATA_LIST \
    VX_CXP_LINE(":param list data:       The values to write. Size of the list must be in multiples of 4.")

// This sentence is left unwrapped so that it can be joined with a link-specific ending inside
// VX_CXP_FIRST. Both read-data texts share it.
#define VX_CXP_READ_DATA_FIRST "Read from CXP data space (buffer size should be multiple of 4)"

namespace doc {

constexpr const char *CXPReadRegMaster =
    VX_CXP_FIRST("Read the value of a single CoaXPress register on the master link.")
    VX_CXP_REG_ADDRESS VX_CXP_READ_RETURNS VX_CXP_RAISES;
constexpr const char *CXPReadRegLink =
    VX_CXP_FIRST("Read the value of a single CoaXPress register on the link specified.")
    VX_CXP_READ_REG_LINK VX_CXP_REG_ADDRESS VX_CXP_READ_RETURNS VX_CXP_RAISES;
constexpr const char *CXPReadDataMaster =
    VX_CXP_FIRST(VX_CXP_READ_DATA_FIRST " on the Master Link.")
    VX_CXP_DATA_ADDRESS VX_CXP_DATA_BYTES VX_CXP_READ_RETURNS VX_CXP_RAISES;
constexpr const char *CXPReadDataLink =
    VX_CXP_FIRST(VX_CXP_READ_DATA_FIRST " on the link specified.")
    VX_CXP_READ_DATA_LINK VX_CXP_DATA_ADDRESS VX_CXP_DATA_BYTES VX_CXP_READ_RETURNS VX_CXP_RAISES;

// These three lines serve only the register writes. The data writes use VX_CXP_WRITE_DATA_ADDRESS
// and VX_CXP_WRITE_LINK instead.
#define VX_CXP_BOARD_WRITE_ADDRESS VX_CXP_LINE(":param int address: The byte address of the register to write to.")
#define VX_CXP_BOARD_WRITE_VALUE VX_CXP_LINE(":param int value:       The value to write to the specified register.")
#define VX_CXP_BOARD_WRITE_LINK VX_CXP_LINE(":param int link: The cxp link to write data to.")

constexpr const char *CXPWriteRegMaster =
    VX_CXP_FIRST("Write the value of a single CoaXPress register on the Master link.")
    VX_CXP_BOARD_WRITE_ADDRESS VX_CXP_BOARD_WRITE_VALUE VX_CXP_VOID VX_CXP_RAISES;
constexpr const char *CXPWriteRegLink =
    VX_CXP_FIRST("Write the value of a single CoaXPress register on the link specified.")
    VX_CXP_BOARD_WRITE_ADDRESS VX_CXP_BOARD_WRITE_LINK VX_CXP_BOARD_WRITE_VALUE VX_CXP_VOID VX_CXP_RAISES;
constexpr const char *CXPWriteDataMaster =
    VX_CXP_FIRST("Write to CXP data space on the master link.")
    VX_CXP_WRITE_DATA_ADDRESS VX_CXP_WRITE_DATA_LIST VX_CXP_VOID VX_CXP_RAISES;
constexpr const char *CXPWriteDataLink =
    VX_CXP_FIRST("Write to CXP data space on the link specified.")
    VX_CXP_WRITE_DATA_ADDRESS VX_CXP_WRITE_LINK VX_CXP_WRITE_DATA_LIST VX_CXP_VOID VX_CXP_RAISES;

}  // namespace doc
