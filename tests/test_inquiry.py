"""Board inquiry, acquisition and capture status, board properties and the two status records."""

import pytest
import vxsim

import VXModule
from acquisition_support import check_needs_open_board
from doc_support import given_doc
from sdk_support import board_handle_of

BA = VXModule.BufferAcquisition
PME = BA.PythonMemException
IP = BA.InquireParams

NEEDS_OPEN = {
    "GetBoardInfo": lambda b: b.GetBoardInfo(IP.XSize),
    "getBoardNumber": lambda b: b.getBoardNumber(),
    "isZeta": lambda b: b.isZeta,
}


# --- the open check -----------------------------------------------------------------


@pytest.mark.parametrize("member", list(NEEDS_OPEN))
@pytest.mark.parametrize("history", ["new", "closed"])
def test_members_that_need_an_open_board(board, member, history):
    check_needs_open_board(board, history, NEEDS_OPEN[member])


# --- GetBoardInfo -----------------------------------------------------------------------

BOARD_SETTINGS = dict(
    type=0x1234,
    switch=2,
    lut=7,
    width=1000,
    height=300,
    bits=10,
    bytes=2,
    format=5,
    packed=True,
    timeout=2500,
)


@pytest.mark.parametrize(
    "key, expected",
    [
        (IP.Model, 0x1234),
        (IP.IDReg, 2),
        (IP.LUT, 7),
        (IP.XSize, 1000),
        (IP.YSize, 300),
        (IP.Format, 5),
        (IP.BitsPerPix, 10),
        (IP.BytesPerPix, 2),
        (IP.AqTimeout, 2500),
        (IP.FrameSize, 1000 * 300 * 2),
        (IP.FrameWidth, 1000 * 2),
        (IP.PackedPixels, 1),
    ],
    ids=lambda value: value.name if isinstance(value, IP) else None,
)
def test_board_info_values(board, calls, key, expected):
    vxsim.set_board(1, **BOARD_SETTINGS)
    board.Open(1)
    value = board.GetBoardInfo(key)
    assert type(value) is int
    assert value == expected
    assert calls("QaBrdInquire") == [(board_handle_of(1), key.value)]


@pytest.mark.parametrize("number", [0, 1, 2])
def test_board_info_geometry_of_the_default_boards(board, number):
    config = vxsim.boards()[number]
    board.Open(number)
    assert [board.GetBoardInfo(key) for key in (IP.XSize, IP.YSize, IP.BitsPerPix, IP.BytesPerPix)] == [
        config["width"],
        config["height"],
        config["bits"],
        config["bytes"],
    ]


@pytest.mark.parametrize("value", [2**31, 2**32 - 1])
def test_board_info_is_unsigned(board, value):
    vxsim.set_board(0, timeout=value)
    board.Open(0)
    assert board.GetBoardInfo(IP.AqTimeout) == value


def test_board_info_of_an_unnamed_key_goes_to_the_library(opened, calls):
    with pytest.raises(ValueError, match="^Parameter specified by BrdInqVariable is not valid for this board.$"):
        opened.GetBoardInfo(IP(2))
    assert calls("QaBrdInquire") == [(board_handle_of(1), 2)]


@pytest.mark.parametrize(
    "code, exception, message",
    [
        pytest.param(6, ValueError, "Parameter specified by BrdInqVariable is not valid for this board.", id="6"),
        pytest.param(1, PME, "Error getting board info.", id="1"),
        pytest.param(5, PME, "Error getting board info.", id="5"),
        pytest.param(0x1000, PME, "Error getting board info.", id="other"),
    ],
)
@pytest.mark.parametrize("write_outputs", [False, True], ids=["no-output", "output-written"])
def test_board_info_failures(opened, code, exception, message, write_outputs):
    vxsim.fail("QaBrdInquire", code, write_outputs=write_outputs)
    with pytest.raises(exception) as info:
        opened.GetBoardInfo(IP.XSize)
    assert type(info.value) is exception
    assert str(info.value) == message
    assert opened.isBoardOpen and opened.getBoardNumber() == 1


@pytest.mark.parametrize(
    "args, kwargs",
    [
        pytest.param((65537,), {}, id="plain-int"),
        pytest.param((BA.OpenOptions.Initialize,), {}, id="other-enum"),
        pytest.param((), {"brdInqVariable": IP.XSize}, id="keyword"),
        pytest.param((), {"key": IP.XSize}, id="other-keyword"),
        pytest.param((), {}, id="no-argument"),
    ],
)
def test_board_info_takes_one_inquire_params_member_by_position(opened, args, kwargs):
    with pytest.raises(TypeError):
        opened.GetBoardInfo(*args, **kwargs)
    assert vxsim.calls() == []


# --- board number, Zeta test, open flag -------------------------------------------------------


@pytest.mark.parametrize("number, zeta", [(0, True), (1, False), (2, False)])
def test_is_zeta(board, calls, number, zeta):
    board.Open(number)
    assert board.isZeta is zeta
    assert calls("VXIsZeta") == [(board_handle_of(number),)]


def test_is_zeta_follows_the_board(board):
    vxsim.set_board(2, zeta=True)
    board.Open(2)
    assert board.isZeta is True


@pytest.mark.parametrize("name", ["isBoardOpen", "isZeta"])
def test_flags_are_read_only(opened, name):
    with pytest.raises(AttributeError):
        setattr(opened, name, False)


def test_board_number_reads_no_library(opened):
    assert opened.getBoardNumber() == 1
    assert vxsim.calls() == []


# --- acquisition and capture status ---------------------------------------------------------

STATUS_FIELDS = ["Start", "Stop", "Abort", "Pause", "Cleanup"]


def acq_status_values(board):
    status = board.GetAcqStatus()
    assert type(status) is BA.structAcqStatus
    return [getattr(status, name) for name in STATUS_FIELDS]


def capture_status_values(board):
    counts = board.GetCaptureStatus()
    assert type(counts) is list
    return counts


# member -> (SDK call, read the values, how many values)
STATUS_MEMBERS = {
    "GetAcqStatus": ("QaControlStatusGet", acq_status_values, 5),
    "GetCaptureStatus": ("QaCaptureStatusGet", capture_status_values, 2),
}


@pytest.mark.parametrize("member", list(STATUS_MEMBERS))
@pytest.mark.parametrize("history", ["new", "open", "closed"])
def test_status_members_always_ask_the_library(board, calls, member, history):
    sdk_call, read, size = STATUS_MEMBERS[member]
    handle = 0
    if history != "new":
        board.Open(1)
        handle = board_handle_of(1)
    if history == "closed":
        board.Close()
    vxsim.clear_calls()
    values = read(board)
    assert len(values) == size
    assert all(type(value) is int for value in values)
    # No open check: a new object passes handle 0, a closed one the handle it had.
    assert [args[0] for args in calls(sdk_call)] == [handle]


@pytest.mark.parametrize("member", list(STATUS_MEMBERS))
def test_status_members_examine_no_result(opened, member):
    sdk_call, read, size = STATUS_MEMBERS[member]
    vxsim.fail(sdk_call, 0x1000)
    assert read(opened) == [0] * size


# --- BoardProperties and structAcqStatus -----------------------------------------------------


@pytest.mark.parametrize("cls", ["BoardProperties", "structAcqStatus"])
def test_status_records_have_no_constructor(cls):
    with pytest.raises(TypeError, match="No constructor defined!$"):
        getattr(BA, cls)()


@pytest.mark.parametrize("name", ["InterfaceType", "VFGNum", "ModelName", "FamilyName"])
def test_board_properties_are_read_only(board, name):
    props = board.getProperties()
    with pytest.raises(AttributeError):
        setattr(props, name, getattr(props, name))


def test_properties_are_independent_copies(board):
    vxsim.set_dialog(board_type=0xFFFFFFFF, board_number=0)
    board.Open()
    first, second = board.getProperties(), board.getProperties()
    assert first is not second
    fields = ["InterfaceType", "VFGNum", "ModelName", "FamilyName"]
    assert [getattr(first, name) for name in fields] == [getattr(second, name) for name in fields]
    board.Close()
    vxsim.set_dialog(board_type=0xFFFFFFFF, board_number=2)
    board.Open()
    configs = vxsim.boards()
    assert (first.VFGNum, first.ModelName) == (configs[0]["vfg"], configs[0]["model"])
    assert (board.getProperties().VFGNum, board.getProperties().ModelName) == (configs[2]["vfg"], configs[2]["model"])


def test_properties_reading_needs_no_open_board(board):
    vxsim.clear_calls()
    assert board.getProperties().ModelName == ""
    assert vxsim.calls() == []


def test_acq_status_fields_are_writable_and_local(opened):
    status = opened.GetAcqStatus()
    before = [getattr(opened.GetAcqStatus(), name) for name in STATUS_FIELDS]
    for value, name in enumerate(STATUS_FIELDS, start=1):
        setattr(status, name, value)
    assert [getattr(status, name) for name in STATUS_FIELDS] == [1, 2, 3, 4, 5]
    assert [getattr(opened.GetAcqStatus(), name) for name in STATUS_FIELDS] == before


@pytest.mark.parametrize("value, accepted", [(-(2**31), True), (2**31 - 1, True), (2**31, False), (1.0, False)])
def test_acq_status_fields_are_signed_32_bit(board, value, accepted):
    status = board.GetAcqStatus()
    if accepted:
        status.Start = value
        assert status.Start == value
    else:
        with pytest.raises(TypeError):
            status.Start = value


# --- docstrings -----------------------------------------------------------------------------

MEMBER_DOCS = {
    "GetAcqStatus": "\n        Get the values of the Acquisition status flags.\n\n        :rtype: :py:class:`.structAcqStatus`\n"
    "        ",
    "GetCaptureStatus": "\n        Outputs the number of frames that have been captured and missed at the moment the function is "
    "called.\n\n        :rtype: list\n        :returns: a list of 2 elements containing the number of Captured frames "
    "at index 0, and the number of missed frames at index 1.\n        ",
    "GetBoardInfo": "\n        Returns information about the board.\n\n        :param InquireParams brdInqVariable: The "
    "parameter to find the value of.\n        :rtype: int\n        :returns: Value for the inquired parameter.\n\n"
    "        ",
    "isBoardOpen": "\n        Check if the board is open.\n\n        :rtype: bool\n        :returns: TRUE if the board is "
    "open, FALSE otherwise\n\n        ",
    "getBoardNumber": "\n        Returns the board number of the opened board only valid if opened by board number.\n\n"
    "        :rtype: int\n        :returns: Board number\n\n        ",
    "getProperties": "\n        Returns a `BoardProperties` object which holds information about the opened "
    "framegrabber.\n\n        :returns: `BoardProperties`.\n\n        ",
    "isZeta": "\n        Check if the board is a Varnix Zeta board or not.\n\n        :rtype: bool\n        :returns: TRUE "
    "if board is Zeta, FALSE otherwise.\n\n        ",
}


@pytest.mark.parametrize("name", list(MEMBER_DOCS))
def test_member_docstrings(name):
    member = getattr(BA.clsBufferedAcquisition, name)
    doc = member.__doc__ if isinstance(member, property) else given_doc(member)
    assert doc == MEMBER_DOCS[name]


def test_inquiry_key_is_named_by_its_bare_type():
    # Declared before the enumerations, the member names its argument type without a module path.
    signature = BA.clsBufferedAcquisition.GetBoardInfo.__doc__.split("\n", 1)[0]
    assert signature == "GetBoardInfo(self: VXModule.BufferAcquisition.clsBufferedAcquisition, arg0: InquireParams) -> int"
