// Docstrings of the frame-grabber register members of the board object.
#pragma once

namespace doc {

// Each text opens with a newline and eight spaces, so when Python shows the docstring the summary
// sits on its own line at the same indent as the rest. RegName and RegId describe inverse lookups
// over one name and ID pairing.
constexpr const char *RegName =
    "\n        Return the frame grabber register name from the given register ID.\n\n"
    "        This function iteratively retrieves the string name of every frame grabber register available on the "
    "currently open board.\n"
    "        The name and ID pairing used by this function is the same used by VXRegId, and valid values of RegId may be "
    "used with VXRegPeek\n"
    "        and VXRegPoke functions, as well. The ID value will be static for any given release of the Varnix SDK, but "
    "may change with even \n"
    "        a minor release.\n\n"
    "        :param int RegId: The ID of the frame grabber register who's name is to be returned.\n"
    "        \n"
    "        :returns: string - The string name corresponding to the register ID, or an empty string.\n\n"
    "        ";

// Its parameter line has a tab after the colon, unlike the other entries. The ID documented here
// as an int is the value that RegPeek and RegPoke take.
constexpr const char *RegId =
    "\n        Return the frame grabber register ID from its name.\n\n"
    "        The ID is used in conjunction with the VXRegPeek and VXRegPoke methods. The ID of any given register \n"
    "        may change betwee releases, but the RegName will always remain the same. The ID returned by this function \n"
    "        can be converted back into the register name, RegName using the VXRegName function.\n\n"
    "        The ID value will be static for any given release of the Varnix SDK, but may change with even a minor "
    "release. \n\n"
    "        :param str RegName:\tThe name of the desired frame grabber register. This value is case sensitive.\n\n"
    "        :returns: int - The ID of the named register, RegName.\n\n"
    "        ";

// Per this text, an unmatched ID gives an undefined value rather than an error, so the caller is
// pointed to RegId to obtain a valid ID first.
constexpr const char *RegPeek =
    "\n        Peek (read) the value of the frame grabber register with ID RegId . Retrieve the ID of a named register "
    "using VXRegId.\n\n"
    "        :param int RegId: The ID of the frame grabber register to peek.\n"
    "        \n"
    "        :returns: int - The value peeked from the specified frame grabber register, RegId . \n"
    "                        Undefined, if RegId does not match an available register.\n\n"
    "        ";

// Unlike RegPeek, the documented result is an error code, not register content; both texts name
// VXRegId as the source of the ID.
constexpr const char *RegPoke =
    "\n        Poke (write) Value to the frame grabber register with ID RegId . Retrieve the ID of a named register "
    "using VXRegId.\n\n"
    "        :param int RegId: The ID of the frame grabber register to poke.\n"
    "        :param int Value: The value to be written to the frame grabber register specified by RegId .\n"
    "        \n"
    "        :returns: int - Error code.\n\n"
    "        ";

}  // namespace doc
