"""Shared by the GenICam tests: the sub-module, a device open on board 0's camera, typed
nodes fetched by name, and the text the base driver gives for an error code."""

import ctypes
import os
import struct

import pytest
import vxsim

import VXModule

G = VXModule.VXGTLUtils
BA = VXModule.BufferAcquisition
PME = BA.PythonMemException
CODES = vxsim.codes

# Information codes of the node library.
TYPE, ACCESS, NAME, DISPLAY_NAME, TOOLTIP, DESCRIPTION = range(6)
VALUE, VALUE_TEXT, MINIMUM, MAXIMUM, INCREMENT, MAX_LENGTH = 0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005
CHILD_COUNT, CHILD_NAMES, ENTRY_VALUES, ENTRY_NAME, ENTRY_SYMBOLICS, ENTRY_SYMBOLIC = range(0x1008, 0x100E)


def sdk_library(name):
    """One of the SDK libraries the module is linked with, as ctypes sees it."""
    return ctypes.CDLL(os.path.join(os.path.dirname(VXModule.__file__), "VXModule.libs", f"lib{name}.so"))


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


def board_handle_of(number):
    """The library handle of the (only) open board object on board `number`."""
    handles = [h for h, b in vxsim.open_handles() if b == number]
    assert len(handles) == 1, handles
    return handles[0]
