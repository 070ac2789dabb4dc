// Docstrings of Display, kept apart so the registration reads as a table.
#pragma once

namespace doc {
namespace display {

constexpr const char *Display =
    "\n    **Display**\n    --------------\n\n    Cross-platform graphical user interface (GUI) "
    "library for live display and control of image acquisition streams.\n\n   ";

constexpr const char *clsDisp = "\n    A GUI widget used to display bitmap images.\n\n    ";

// Documents only the argument; that constructor raises when the board object is not open.
constexpr const char *DispFromBoard = "\n        :param BufferAcquisition bufAq: Acquisition object\n\n        ";

constexpr const char *Open =
    "\n        Open a display surface.\n        :raises RuntimeError: Error opening display surface.\n\n        ";

// Serves a read-only property, so Python reads it without a call.
constexpr const char *isOpen =
    "\n        Check if the display is open.\n\n        :rtype: bool\n"
    "        :retruns: True if display is open, False otherwise.\n        ";

// Shared by the uint8 and uint16 overloads of Update.
constexpr const char *Update =
    "\n        Update the display surface.\t\n\n        :param numpy.array buf: The buffer to display\n"
    "        :rtype: void\n        :raises RuntimeError: Error updating Pixtor display.\n\n        ";

// The RuntimeError comes from the exit request that Close sends to a display application that
// exists.
constexpr const char *Close =
    "\n        Close the display surface.\n\n"
    "        :raises RuntimeError: Error closing the display surface.\n        ";

}  // namespace display
}  // namespace doc
