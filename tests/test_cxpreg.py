"""CXPReg.clsDevice: a standalone CoaXPress device over a board object of its own."""

import gc
import weakref

import pytest
import vxsim

import VXModule
from cxp_support import (CALL_PARAMS, DATA_ADDRESS, DATA_LIST, DATA_PARAMS, MAGIC, MASTER, RAISES, READ_RETURNS,
                         REG_ADDRESS, SCRATCH, VOID, WIDTH)
from doc_support import declared_docs
from sdk_support import board_handle_of

BA = VXModule.BufferAcquisition
PME = BA.PythonMemException
Device = VXModule.CXPReg.clsDevice


def board_handles():
    return [number for _, number in vxsim.open_handles()]


@pytest.fixture
def device():
    """A device that opened board 0 (CoaXPress) through the dialog; the call log empty."""
    device = Device()
    device.Open()
    vxsim.clear_calls()
    return device


# --- construction and Open ------------------------------------------------------------------------


def test_new_device_is_closed_and_not_cxp():
    device = Device()
    assert device.isCXP() == 0
    assert vxsim.calls() == []


# The kind of "Board not open." differs by member: register reads and writes raise it plain,
# block reads and writes as a runtime error.
CLOSED_CALLS = [
    pytest.param(lambda d: d.CXPReadReg(MAGIC), RuntimeError, id="ReadReg"),
    pytest.param(lambda d: d.CXPReadReg(1, MAGIC), RuntimeError, id="ReadReg-link"),
    pytest.param(lambda d: d.CXPWriteReg(SCRATCH, 1), RuntimeError, id="WriteReg"),
    pytest.param(lambda d: d.CXPWriteReg(1, SCRATCH, 1), RuntimeError, id="WriteReg-link"),
    pytest.param(lambda d: d.CXPReadData(MAGIC, 4), PME, id="ReadData"),
    pytest.param(lambda d: d.CXPReadData(1, MAGIC, 6), PME, id="ReadData-link-bad-count"),
    pytest.param(lambda d: d.CXPWriteData(SCRATCH, [1]), PME, id="WriteData"),
    pytest.param(lambda d: d.CXPWriteData(1, SCRATCH, [1]), PME, id="WriteData-link"),
]


@pytest.mark.parametrize("call, kind", CLOSED_CALLS)
@pytest.mark.parametrize("how", ["new", "closed-after-open", "from-closed-board"])
def test_closed_device_members_raise_board_not_open_of_their_kind(ba, call, kind, how):
    if how == "from-closed-board":
        device = Device(ba.clsBufferedAcquisition())
    else:
        device = Device()
    if how == "closed-after-open":
        device.Open()
        device.Close()
    vxsim.clear_calls()
    with pytest.raises(kind) as raised:
        call(device)
    assert type(raised.value) is kind and str(raised.value) == "Board not open."
    assert [name for name, _ in vxsim.calls() if name.startswith("VXCXP")] == []


def test_open_runs_the_dialog_without_just_open_and_tests_the_board(calls):
    device = Device()
    device.Open()
    assert calls("DoBrdOpenDialog") == [(1, 0xD0)]
    handle = board_handle_of(0)
    assert calls("VXIsCXP")[-1] == (handle,)
    assert device.isCXP() == 1
    assert board_handles() == [0]
    assert device.CXPReadReg(MAGIC) == 0xC0A79AE5


@pytest.mark.parametrize(
    "arrange",
    [
        pytest.param(lambda: vxsim.set_dialog(result=2), id="dialog-closed"),
        pytest.param(lambda: vxsim.set_dialog(result=4), id="dialog-failed"),
        pytest.param(lambda: vxsim.fail("QaBrdOpenEx", 4), id="board-in-use"),
        pytest.param(lambda: vxsim.fail("QaBrdOpenEx", 1), id="no-such-board"),
    ],
)
def test_any_failure_of_the_dialog_open_is_unable_to_open(arrange):
    device = Device()
    arrange()
    with pytest.raises(PME, match=r"^Unable to open selected board\.$"):
        device.Open()
    assert device.isCXP() == 0
    assert board_handles() == []


def test_dialog_open_that_opens_nothing_is_board_not_open():
    # A result the open does not know: no exception, no board.
    vxsim.fail("QaBrdOpenEx", 7)
    device = Device()
    with pytest.raises(RuntimeError, match=r"^Board not open\.$") as raised:
        device.Open()
    assert type(raised.value) is RuntimeError
    assert vxsim.calls("VXIsCXP") == []


def test_camera_link_board_is_refused_and_closed_by_close():
    vxsim.set_dialog(board_number=1)
    device = Device()
    with pytest.raises(PME, match=r"^Board is not a CXP Device$"):
        device.Open()
    assert device.isCXP() == 0
    assert board_handles() == [1]  # left open until Close
    with pytest.raises(ValueError, match="Board is not a CXP device"):
        device.CXPReadReg(MAGIC)  # the members still ask the library
    device.Close()
    assert board_handles() == []


def test_device_from_an_open_board_object_opens_nothing_and_closes_nothing(ba, calls):
    acq = ba.clsBufferedAcquisition()
    acq.Open(0)
    device = Device(acq)
    assert device.isCXP() == 0  # not tested before Open
    vxsim.clear_calls()
    device.Open()
    assert calls("DoBrdOpenDialog") == [] and device.isCXP() == 1
    device.CXPWriteReg(SCRATCH, 77)
    device.Close()
    assert calls("QaBrdClose") == []
    assert acq.isBoardOpen and acq.CXPReadReg(SCRATCH) == 77


def test_device_copies_the_board_object_it_is_given(ba):
    acq = ba.clsBufferedAcquisition()
    device = Device(acq)
    device.Open()  # the copy is closed, so the dialog opens a board into the copy alone
    assert board_handles() == [0]
    assert not acq.isBoardOpen
    with pytest.raises(PME, match="Board not open"):
        acq.CXPReadReg(MAGIC)


@pytest.mark.parametrize("cls", ["clsCircularAcquisition", "clsSeqAcquisition"])
def test_device_takes_derived_acquisition_objects(ba, cls):
    acq = getattr(ba, cls)()
    acq.Open(0)
    device = Device(acq)
    device.Open()
    assert device.CXPReadReg(WIDTH) == 1280


def test_board_object_argument_is_positional_only(ba):
    for keyword in ("aqObj", "arg0"):  # not even the name the signature line shows
        with pytest.raises(TypeError):
            Device(**{keyword: ba.clsBufferedAcquisition()})
    with pytest.raises(TypeError):
        Device(0)


# --- Close -----------------------------------------------------------------------------------------


def test_close_closes_what_open_opened_once(device, calls):
    handle = board_handle_of(0)
    device.Close()
    device.Close()
    assert calls("QaBrdClose") == [(handle,)]
    assert board_handles() == []
    assert device.isCXP() == 1  # Close does not forget what Open found


def test_open_after_close_runs_the_dialog_again(device, calls):
    device.Close()
    device.Open()
    assert len(calls("DoBrdOpenDialog")) == 1
    device.Close()
    assert board_handles() == []


def test_second_open_opens_nothing_so_close_leaves_the_board_open(device, calls):
    device.Open()
    assert calls("DoBrdOpenDialog") == []
    device.Close()
    assert calls("QaBrdClose") == []
    assert board_handles() == [0]


def test_dropping_a_device_closes_nothing():
    device = Device()
    device.Open()
    gone = weakref.ref(device)
    del device
    gc.collect()
    assert gone() is None, "the device is still alive"
    assert board_handles() == [0]
    assert vxsim.calls("QaBrdClose") == []


# --- the eight CoaXPress members ----------------------------------------------------------------------

@pytest.mark.parametrize("call, sdk, args", CALL_PARAMS)
def test_members_reach_the_library_with_their_link(device, calls, call, sdk, args):
    call(device)
    assert calls(sdk) == [(board_handle_of(0),) + args]


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda d: d.CXPReadReg(MAGIC), "Illformed acknowledgement from camera"),
        (lambda d: d.CXPReadReg(MASTER, MAGIC), "Error code in camera acknowledgement."),
    ],
    ids=["master-form", "link-form"],
)
def test_bad_acknowledgement_message_depends_on_the_form(device, call, message):
    vxsim.fail("VXCXPReadReg", 4498)
    with pytest.raises(PME) as raised:
        call(device)
    assert str(raised.value) == message


def test_block_members_check_their_count_and_keywords(device):
    with pytest.raises(ValueError, match=r"^The bytes parameter not a multiple of 4\.$"):
        device.CXPReadData(link=0, address=WIDTH, bytes=2)
    device.CXPWriteData(address=SCRATCH, data=bytearray(b"\x01\x02\x03\x04"))
    assert device.CXPReadData(address=SCRATCH, bytes=4) == [1, 2, 3, 4]
    device.CXPWriteReg(link=2, address=SCRATCH, value=0xFFFFFFFF)
    assert device.CXPReadReg(link=1, address=SCRATCH) == 0xFFFFFFFF


# --- registration and docstrings ---------------------------------------------------------------------

DATA_RAISES = RAISES.replace(
    "device.\n", "device.\n        :raises ValueError: if the `bytes` parameter is not a multiple of 4.\n", 1
)
WRITE_PARAMS = (
    "        :param int address: The byte address of the register to be write to.\n",
    "        :param int value: \tThe value to write to the specified register.\n" + VOID,
)
WRITE_LINK = "        :param int link: The camera link to write data to.\n"
READ_FIRST = "\n        Read the value of a single CoaXPress register.\n\n"
WRITE_FIRST = "\n        Write the value of a single CoaXPress register.\n\n"
DATA_FIRST = "\n        Read from CXP data space (buffer size should be multiple of 4) on the "

DOCS = {
    "Open": ["\n        Opens a board for access with the given Options.\n"
             "        The board number refers to all model varnix boards.\n\n"
             "        :raises RuntimeError: if the board could not be opened.\n"
             "        :raises ValueError: if the board is not a CXP device.\n        "],
    "Close": ["\n        Close the current board, if any. Do nothing, otherwise.\n\n        "],
    "isCXP": ["\n        Query whether or not the opened Varnix board is a CoaXPress device.\n"
              "        The CXP register methods are non-functional, if the Device isn't CoaXPress.\n\n"
              "        :rtype: bool\n        :return: TRUE - board is CoaXPress,\n"
              "                 FALSE - board is not CoaXPress.\n        "],
    "CXPReadReg": [
        READ_FIRST + REG_ADDRESS + READ_RETURNS + RAISES,
        READ_FIRST + REG_ADDRESS + "        :param int link: The camera link to read data from.\n" + READ_RETURNS
        + RAISES,
    ],
    "CXPReadData": [
        DATA_FIRST + "Master Link.\n\n" + DATA_PARAMS + READ_RETURNS + DATA_RAISES,
        DATA_FIRST + "specified Link.\n\n        :param int link: The cxp link to read data from.\n" + DATA_PARAMS
        + READ_RETURNS + DATA_RAISES,
    ],
    "CXPWriteReg": [
        WRITE_FIRST + WRITE_PARAMS[0] + WRITE_PARAMS[1] + RAISES,
        WRITE_FIRST + WRITE_PARAMS[0] + WRITE_LINK + WRITE_PARAMS[1] + RAISES,
    ],
    "CXPWriteData": [
        "\n        Write to CXP data space on the Master Link.\n\n" + DATA_ADDRESS + DATA_LIST + VOID + RAISES,
        "\n        Write to CXP data space on the specified Link.\n\n" + DATA_ADDRESS + WRITE_LINK + DATA_LIST + VOID
        + RAISES,
    ],
}


@pytest.mark.parametrize("name", list(DOCS))
def test_member_docstrings(name):
    assert [doc for _, doc in declared_docs(getattr(Device, name))] == DOCS[name]


def test_submodule_class_and_member_order():
    assert VXModule.CXPReg.__doc__ == (
        "\n    **CXPReg**\n    " + "-" * 24 + "\n    Interface to read and write to the registry space of a CoaXPress "
        "camera.\n\n    "
    )
    assert Device.__module__ == "VXModule.CXPReg"
    assert Device.__doc__ == (
        "\n    Python wrapper class to access and modify registers on a CXP device via a Varnix frame grabber.\n\n    "
    )
    members = [name for name in vars(Device) if not name.startswith("_")]
    assert members == ["Open", "Close", "isCXP", "CXPReadReg", "CXPReadData", "CXPWriteReg", "CXPWriteData"]
    init = Device.__init__.__doc__
    assert "1. __init__(self: VXModule.CXPReg.clsDevice) -> None" in init
    assert "2. __init__(self: VXModule.CXPReg.clsDevice, arg0: VXModule.BufferAcquisition.clsBufferedAcquisition)" in init
