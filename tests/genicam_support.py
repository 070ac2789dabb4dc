"""Shared by the GenICam tests: the sub-module, a device open on board 0's camera, typed
nodes fetched by name, and the text the base driver gives for an error code."""

import ctypes
import struct

import pytest
import vxsim

import VXModule
from sdk_support import board_handle_of, sdk_library  # noqa: F401 (shared here too)

G = VXModule.VXGTLUtils
BA = VXModule.BufferAcquisition
PME = BA.PythonMemException
CODES = vxsim.codes

# Information codes of the node library.
TYPE, ACCESS, NAME, DISPLAY_NAME, TOOLTIP, DESCRIPTION = range(6)
VALUE, VALUE_TEXT, MINIMUM, MAXIMUM, INCREMENT, MAX_LENGTH = 0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005
CHILD_COUNT, CHILD_NAMES, ENTRY_VALUES, ENTRY_NAME, ENTRY_SYMBOLICS, ENTRY_SYMBOLIC = range(0x1008, 0x100E)


def error_text(code, board_handle=0):
    """What VXErrorGetMes answers for `code`: the message a GenTL failure must carry."""
    text = ctypes.create_string_buffer(256)
    sdk_library("VXD").VXErrorGetMes(ctypes.c_uint64(board_handle), ctypes.c_uint32(code), text, 256)
    return text.value.decode()


def name_table(*names, offsets=None):
    """A name table block: 64-bit offsets ended by 0, then the NUL-terminated names."""
    head = 8 * (len(names) + 1)
    if offsets is None:
        offsets, at = [], head
        for name in names:
            offsets.append(at)
            at += len(name) + 1
    block = b"".join(struct.pack("<Q", o) for o in offsets) + struct.pack("<Q", 0)
    return block + b"".join(name + b"\0" for name in names)


@pytest.fixture
def device():
    """A GenTL device open on board 0 (CoaXPress, 1280 x 1024, 12 bits), with an empty call log."""
    dev = G.VXGTLDevice()
    dev.Open(0)
    vxsim.clear_calls()
    return dev


def typed(device, name, cls):
    """The node `name` of the device viewed as `cls`; the call log is emptied afterwards."""
    node = cls(device.getNode(name))
    vxsim.clear_calls()
    return node
