// Docstrings of CLComm, kept apart so the registration reads as a table.
#pragma once

namespace doc {

// --- enumerations ---
constexpr const char *ErrorCodes = "\n        Error codes used in :py:class:`.clsCLAllSerial`.\n\n\t\t";
// Same leading newline and trailing indentation as ErrorCodes, so the enumeration docstrings
// render alike once Python strips the common indent.
constexpr const char *VXCLErrorCodes = "\n        Error codes used by the VXSerial library.\n\n\t\t";
// Attached to the Versions enumeration in DeclareEnums, whose members carry their own one-line
// descriptions.
constexpr const char *Versions = "\n        Camera link versions.\n\n\t\t";
// Covers the whole BaudRates enumeration, including CLBaudRateAutoMax, which names no fixed rate.
constexpr const char *BaudRates = "\n        Camera link baud rates.\n\n\t\t";

// --- PortInfo ---
constexpr const char *PortInfo = "\n    Class contains information regarding the opened port.\n\n    ";
// Docstring of the read-only ManufacturerName property that DeclarePortInfo binds to
// PortInfo::getManufacturerName.
constexpr const char *ManufacturerName = "Manufacturer's name";
// Shown on the read-only PortID property of PortInfo.
constexpr const char *PortID = "The identifier for the port.";
// Shown on the read-only Version property, whose values are those of the Versions enumeration.
constexpr const char *Version =
    "The version of the Camera Link specifications with which the framegrabber complies.";

// --- clsCLAllSerial ---
constexpr const char *clsCLAllSerial = "\n    Python Wrapper class around the clAllSerial functions.\n\n    ";

// Goes with the no-argument SerialInit overload; pybind11 joins the texts of overloads bound under
// one name, so this and SerialInitIndex appear together in help().
constexpr const char *SerialInitDialog =
    "\n        Opens the board select dialog, and initializes the chosen device.\n\n        :Return Type: void\n        ";

// Goes with the SerialInit overload that takes one integer; the two overloads are told apart only
// by whether an argument is passed.
constexpr const char *SerialInitIndex =
    "\n        Initializes the device referred to by serialIndex. Only CL boards are considered a serial device. \n\n"
    "        :Parameters: - **SerialIndex** (`int`) - The serial device number to open.  \n"
    "        :Return Type: void\n"
    "        :Raises: - **ValueError** - Not a valid index.\n"
    "                 -  **ValueError** - The serial device specified by serialIndex was not found.\n\n        ";

// Bound to SerialClose with no arguments.
constexpr const char *SerialClose =
    "\n        Closes the serial device and cleans up resources associated with it. Does nothing, if the device is "
    "not Initialized.\n\n        :rtype: void\n\n        ";

// Needs a name other than PortInfo, which already holds the class docstring in this namespace;
// this one documents the property of clsCLAllSerial that returns that class.
constexpr const char *PortInfoProperty =
    "\n        Returns a :py:class:`.PortInfo` object which contains information regarding the opened port.\n\n"
    "        :type: :py:class:`.PortInfo`\n        ";

// The binding gives serialTimeout a default of 1000, so Python callers may pass only the message.
constexpr const char *SerialWrite =
    "\n        This method writes a string of characters to the serial device. \n\n"
    "        :param bytearray message: The message to send to the serial device. Can be a string if sending ASCII "
    "data.\n"
    "        :param int serialTimeout: Indicates the timeout value in miliseconds.\n"
    "        :rtype: int\n"
    "        :return: The number of bytes written to the port.\n\n        ";

// Bound to SetBaudRate with the single keyword argument baudRate, whose values come from the
// BaudRates enumeration.
constexpr const char *SetBaudRate =
    "\n        Query the board number of the opened CXP register device.\n\n"
    "        :param baudRate: (:py:class:`.BaudRates`)  The baud rate you want to use.\n\n"
    "        :rtype: void\n"
    "        :raises ValueError: if the board is not a CXP device.\n"
    "        :raises RuntimeError: if timed out waiting for acknowledgement.\n"
    "        :raises RuntimeError: if error code in acknowledgement from camera.\n        ";

// The two reads share all but the line on the byte count.
#define VX_SERIAL_READ_HEAD "\n        Reads data from the serial device.\n\n"
// Adjacent string literals join at compile time, so the head, an optional middle line and this
// tail become one constant; both macros are undefined below so they do not leak into files that
// include this header.
#define VX_SERIAL_READ_TAIL                                                                  \
    "        :param int SerialTimeout: Indicates the timeout value in miliseconds.\n"        \
    "        :rtype: bytearray\n"                                                            \
    "        :return: Returns the data read from the serial device as a bytearray.\n"        \
    "        :raises ValueError: The serial reference is not valid.\n"                       \
    "        :raises ValueError: A NULL pointer was passed into the function.\n"             \
    "        :raises RuntimeError: The timeout has elapsed.\n"                               \
    "        :raises RuntimeError: Error with the receiver FIFO during initialization.\n\n        "

// Head, byte-count line, then tail: concatenation keeps text order, so the parameter lines read in
// the order of the binding's arguments.
constexpr const char *SerialRead =
    VX_SERIAL_READ_HEAD "        :param int numBytesAvailable: Number of bytes to read.\n" VX_SERIAL_READ_TAIL;
// Without the byte-count line, matching the binding that takes only SerialTimeout.
constexpr const char *SerialReadEx = VX_SERIAL_READ_HEAD VX_SERIAL_READ_TAIL;

#undef VX_SERIAL_READ_HEAD
#undef VX_SERIAL_READ_TAIL

// Bound to FlushPort, which takes no arguments.
constexpr const char *FlushPort = "\n        Discards any bytes that are available in the input buffer. \n\n        ";

// Bound to GetNumBytesAvailable, which takes no arguments and returns the count.
constexpr const char *GetNumBytesAvailable =
    "\n        Returns the number of bytes that are received, but not yet read out of the the serial device.\n\n"
    "        :rtype: int\n"
    "        :return: Returns the number of bytes that are received, but not yet read out of the the serial "
    "device.\n"
    "        :raises ValueError: if the board is not a CXP device.\n"
    "        :raises RuntimeError: if timed out waiting for acknowledgement.\n"
    "        :raises RuntimeError: if error code in acknowledgement from camera.\n        ";

// Lists one bit per rate, in the same order as the fixed rates of the BaudRates enumeration.
constexpr const char *GetSupportedBaudRates =
    "\n        Returns the valid baud rates of the interface. The return value is represented as a bitfield with "
    "the bitfield values be as follows:\n\n"
    "        .. hlist::\n"
    "           :columns: 1\n\n"
    "           * ``CL_BAUDRATE_9600   - bit 1``\n"
    "           * ``CL_BAUDRATE_19200  - bit 2``\n"
    "           * ``CL_BAUDRATE_38400  - bit 3``\n"
    "           * ``CL_BAUDRATE_57600  - bit 4``\n"
    "           * ``CL_BAUDRATE_115200 - bit 5``\n"
    "           * ``CL_BAUDRATE_230400 - bit 6``\n"
    "           * ``CL_BAUDRATE_460800 - bit 7``\n"
    "           * ``CL_BAUDRATE_921600 - bit 8``\n\n"
    "        :rtype: int8\n"
    "        :return: Returns the valid baud rates of the interface.\n"
    "        :raises ValueError: if the board is not a CL device.\n"
    "        :raises RuntimeError: if timed out waiting for acknowledgement.\n"
    "        :raises RuntimeError: if error code in acknowledgement from camera.\n        ";

}  // namespace doc
