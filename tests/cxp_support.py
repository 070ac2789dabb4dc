"""Shared by the CoaXPress tests of the board object and of CXPReg.clsDevice: the simulated
camera's registers, one call of each form of the eight members, and the docstring lines both
classes declare."""

import pytest

MASTER = 255  # the link number that names the master link

# The simulated camera's bootstrap registers (big endian).
MAGIC, VENDOR, MODEL, WIDTH, HEIGHT = 0x0, 0x2000, 0x2020, 0x3000, 0x3004
SCRATCH = 0x8000  # an address the camera lets anyone write
ACK_EXTRA = 0xF0000000  # test register: bytes the camera claims beyond those it sends

# Each member, one call per overload: (id, call, SDK function, its logged arguments after the handle).
CALLS = [
    ("ReadReg", lambda b: b.CXPReadReg(WIDTH), "VXCXPReadReg", (MASTER, WIDTH)),
    ("ReadReg-link", lambda b: b.CXPReadReg(2, WIDTH), "VXCXPReadReg", (2, WIDTH)),
    ("ReadData", lambda b: b.CXPReadData(VENDOR, 8), "VXCXPReadData", (MASTER, VENDOR, 8, 4)),
    ("ReadData-link", lambda b: b.CXPReadData(1, VENDOR, 8), "VXCXPReadData", (1, VENDOR, 8, 4)),
    ("WriteReg", lambda b: b.CXPWriteReg(SCRATCH, 7), "VXCXPWriteReg", (MASTER, SCRATCH, 7)),
    ("WriteReg-link", lambda b: b.CXPWriteReg(3, SCRATCH, 7), "VXCXPWriteReg", (3, SCRATCH, 7)),
    ("WriteData", lambda b: b.CXPWriteData(SCRATCH, [1, 2]), "VXCXPWriteData", (MASTER, SCRATCH, b"\x01\x02", 2)),
    ("WriteData-link", lambda b: b.CXPWriteData(0, SCRATCH, [1, 2]), "VXCXPWriteData", (0, SCRATCH, b"\x01\x02", 2)),
]
CALL_PARAMS = [pytest.param(call, sdk, args, id=name) for name, call, sdk, args in CALLS]

# Docstring lines.
RAISES = (
    "        :raises ValueError: if the board is not a CXP device.\n"
    "        :raises RuntimeError: if timed out waiting for acknowledgement.\n"
    "        :raises RuntimeError: if error code in acknowledgement from camera.\n        "
)
READ_RETURNS = "        :rtype: int\n        :return: value of the specified register.\n"
REG_ADDRESS = "        :param int address: The byte address of the register to be read.\n"
DATA_PARAMS = (
    "        :param int address: The byte address of the first register to be read.\n"
    "        :param int bytes: The number of bytes to be read from the register space. Must be a multiple of 4.\n"
)
DATA_ADDRESS = "        :param int address: The byte address of the first register to write to.\n"
DATA_LIST = "        :param list data:       The values to write. Size of the list must be in multiples of 4.\n"
VOID = "        :rtype: void\n"
