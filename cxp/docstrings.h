// Docstrings of CXPReg; the lines clsDevice shares with the board object's
// CoaXPress members come from the board's docstring header.
#pragma once

#include "acquisition/docstrings_cxp.h"

namespace doc {
namespace cxpreg {

constexpr const char *clsDevice =
    "\n    Python wrapper class to access and modify registers on a CXP device via a Varnix frame grabber.\n\n    ";

// Adjacent literals and the shared line macros join at compile time, so each docstring is one
// constant string.
constexpr const char *Open =
    "\n" VX_CXP_LINE("Opens a board for access with the given Options.")
    VX_CXP_LINE("The board number refers to all model varnix boards.") "\n"
    VX_CXP_LINE(":raises RuntimeError: if the board could not be opened.") VX_CXP_NOT_CXP "        ";
constexpr const char *Close = VX_CXP_FIRST("Close the current board, if any. Do nothing, otherwise.") "        ";
constexpr const char *isCXP =
    "\n" VX_CXP_LINE("Query whether or not the opened Varnix board is a CoaXPress device.")
    VX_CXP_LINE("The CXP register methods are non-functional, if the Device isn't CoaXPress.") "\n"
    VX_CXP_LINE(":rtype: bool") VX_CXP_LINE(":return: TRUE - board is CoaXPress,")
    "                 FALSE - board is not CoaXPress.\n        ";

// These helpers hold the lines that a Master variant and its Link variant share; they stay defined
// in every file that includes this header.
#define VX_CXPREG_READ_REG_FIRST VX_CXP_FIRST("Read the value of a single CoaXPress register.")
#define VX_CXPREG_WRITE_REG_FIRST VX_CXP_FIRST("Write the value of a single CoaXPress register.")
#define VX_CXPREG_WRITE_ADDRESS VX_CXP_LINE(":param int address: The byte address of the register to be write to.")
#define VX_CXPREG_WRITE_VALUE VX_CXP_LINE(":param int value: \tThe value to write to the specified register.")
// Data reads use raises lines of their own: the not-CoaXPress line, a ValueError for a byte count
// that is not a multiple of 4, then VX_CXP_ACK_RAISES.
#define VX_CXPREG_READ_DATA_RAISES \
    VX_CXP_NOT_CXP VX_CXP_LINE(":raises ValueError: if the `bytes` parameter is not a multiple of 4.") VX_CXP_ACK_RAISES

constexpr const char *CXPReadRegMaster = VX_CXPREG_READ_REG_FIRST VX_CXP_REG_ADDRESS VX_CXP_READ_RETURNS VX_CXP_RAISES;
// Differs from the Master text only by the link parameter, placed after the address.
constexpr const char *CXPReadRegLink =
    VX_CXPREG_READ_REG_FIRST VX_CXP_REG_ADDRESS VX_CXP_READ_REG_LINK VX_CXP_READ_RETURNS VX_CXP_RAISES;
constexpr const char *CXPReadDataMaster =
    VX_CXP_FIRST(VX_CXP_READ_DATA_FIRST " on the Master Link.")
    VX_CXP_DATA_ADDRESS VX_CXP_DATA_BYTES VX_CXP_READ_RETURNS VX_CXPREG_READ_DATA_RAISES;
// Here the link parameter comes before the address, unlike in the register read.
constexpr const char *CXPReadDataLink =
    VX_CXP_FIRST(VX_CXP_READ_DATA_FIRST " on the specified Link.")
    VX_CXP_READ_DATA_LINK VX_CXP_DATA_ADDRESS VX_CXP_DATA_BYTES VX_CXP_READ_RETURNS VX_CXPREG_READ_DATA_RAISES;
constexpr const char *CXPWriteRegMaster =
    VX_CXPREG_WRITE_REG_FIRST VX_CXPREG_WRITE_ADDRESS VX_CXPREG_WRITE_VALUE VX_CXP_VOID VX_CXP_RAISES;
// The link parameter goes between the address and the value.
constexpr const char *CXPWriteRegLink =
    VX_CXPREG_WRITE_REG_FIRST VX_CXPREG_WRITE_ADDRESS VX_CXP_WRITE_LINK VX_CXPREG_WRITE_VALUE VX_CXP_VOID VX_CXP_RAISES;
constexpr const char *CXPWriteDataMaster =
    VX_CXP_FIRST("Write to CXP data space on the Master Link.")
    VX_CXP_WRITE_DATA_ADDRESS VX_CXP_WRITE_DATA_LIST VX_CXP_VOID VX_CXP_RAISES;
// The link line sits between the address and the data list; apart from that, only the first line
// differs from the Master text.
constexpr const char *CXPWriteDataLink =
    VX_CXP_FIRST("Write to CXP data space on the specified Link.")
    VX_CXP_WRITE_DATA_ADDRESS VX_CXP_WRITE_LINK VX_CXP_WRITE_DATA_LIST VX_CXP_VOID VX_CXP_RAISES;

}  // namespace cxpreg
}  // namespace doc
