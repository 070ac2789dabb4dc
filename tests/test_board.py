"""Opening and closing boards: dialog, board number (with options and camera files), switch and connector."""

import gc

import pytest
import vxsim

import VXModule
from doc_support import declared_docs
from sdk_support import board_handle_of

BA = VXModule.BufferAcquisition
PME = BA.PythonMemException
ANY_BOARD = 0xFFFFFFFF
NO_SWITCH_MATCH = 0x10000001


def state(board):
    """What a failed open must leave alone: the open flag, the board number and the properties."""
    number = board.getBoardNumber() if board.isBoardOpen else None
    props = board.getProperties()
    return board.isBoardOpen, number, (props.InterfaceType, props.VFGNum, props.ModelName, props.FamilyName)


@pytest.fixture(params=["new", "open"])
def before(request, board):
    """A board object either new, or opened through the dialog on board 1 (so its properties are filled)."""
    if request.param == "open":
        vxsim.set_dialog(board_type=ANY_BOARD, board_number=1)
        board.Open()
        vxsim.clear_calls()
    return state(board)


# --- a new object -------------------------------------------------------------------


def test_new_board_object(board):
    assert board.isBoardOpen is False
    props = board.getProperties()
    assert (props.InterfaceType, props.VFGNum, props.ModelName, props.FamilyName) == (0, 0, "", "")
    with pytest.raises(RuntimeError, match=r"^Board not open\.$"):
        board.getBoardNumber()


# --- overload routing -----------------------------------------------------------------

OPEN_ROUTES = [
    pytest.param((0,), {}, "QaBrdOpen", id="int"),
    pytest.param((), {"brdNum": 0}, "QaBrdOpen", id="brdNum-keyword"),
    pytest.param((), {}, "DoBrdOpenDialog", id="no-argument"),
    pytest.param((True,), {}, "DoBrdOpenDialog", id="True"),
    pytest.param((False,), {}, "DoBrdOpenDialog", id="False"),
    pytest.param((), {"showJustOpen": True}, "DoBrdOpenDialog", id="showJustOpen-keyword"),
    pytest.param((None,), {}, "DoBrdOpenDialog", id="None"),
    pytest.param((-1,), {}, "DoBrdOpenDialog", id="negative"),
    pytest.param((2**32,), {}, "DoBrdOpenDialog", id="above-32-bits"),
    pytest.param((1.0,), {}, "DoBrdOpenDialog", id="float"),
    pytest.param((0, 256), {}, "QaBrdOpenEx", id="int-options"),
    pytest.param((0, BA.OpenOptions.AllowTwoOpens), {}, "QaBrdOpenEx", id="member-options"),
    pytest.param((), {"brdNum": 0, "options": 1}, "QaBrdOpenEx", id="options-keywords"),
    pytest.param((0, "x.cam"), {}, "QaBrdOpenCam", id="str-camFile"),
    pytest.param((0, b"x.cam"), {}, "QaBrdOpenCam", id="bytes-camFile"),
    pytest.param((), {"brdNum": 0, "camFile": "x.cam"}, "QaBrdOpenCam", id="camFile-keywords"),
    pytest.param((0, "x.cam", 1), {}, "QaBrdOpenCamEx", id="camFile-options"),
    pytest.param((), {"brdNum": 0, "camFile": "x.cam", "options": 1}, "QaBrdOpenCamEx", id="all-keywords"),
]


@pytest.mark.parametrize("args, kwargs, sdk_call", OPEN_ROUTES)
def test_open_overload_routing(board, args, kwargs, sdk_call):
    board.Open(*args, **kwargs)
    assert vxsim.calls()[0][0] == sdk_call


@pytest.mark.parametrize(
    "method, args",
    [
        pytest.param("Open", (-1, 0), id="Open-negative-number"),
        pytest.param("Open", (0, -1), id="Open-negative-options"),
        pytest.param("Open", (2**32, 0), id="Open-number-above-32-bits"),
        pytest.param("Open", (0, 2**32), id="Open-options-above-32-bits"),
        pytest.param("Open", (1.5, 0), id="Open-float-number"),
        pytest.param("Open", (0, 1.0), id="Open-float-options"),
        pytest.param("Open", (0, None), id="Open-None-second"),
        pytest.param("Open", (0, "x.cam", -1), id="Open-camFile-negative-options"),
        pytest.param("Open", (0, "x.cam", "y"), id="Open-camFile-text-options"),
        pytest.param("OpenSWConn", (1.5, 1), id="OpenSWConn-float-switch"),
        pytest.param("OpenSWConn", (-1, 1), id="OpenSWConn-negative-switch"),
        pytest.param("OpenSWConn", (0, 2**32), id="OpenSWConn-connector-above-32-bits"),
        pytest.param("OpenSWConn", (0, 1, -1), id="OpenSWConn-negative-options"),
        pytest.param("OpenSWConn", (0,), id="OpenSWConn-one-argument"),
    ],
)
def test_arguments_that_match_no_overload(board, method, args):
    with pytest.raises(TypeError):
        getattr(board, method)(*args)
    assert vxsim.calls() == []
    assert board.isBoardOpen is False


# --- numbered opens -------------------------------------------------------------------

NUMBERED = {
    "number": ("QaBrdOpen", lambda b, n: b.Open(n)),
    "options": ("QaBrdOpenEx", lambda b, n: b.Open(n, 0)),
    "camFile": ("QaBrdOpenCam", lambda b, n: b.Open(n, "")),
    "camFile-options": ("QaBrdOpenCamEx", lambda b, n: b.Open(n, "", 0)),
}


@pytest.mark.parametrize("form", list(NUMBERED))
@pytest.mark.parametrize(
    "code, exception, message",
    [
        pytest.param(1, ValueError, "Board Number not valid.", id="1"),
        pytest.param(4, PME, None, id="4"),
        pytest.param(2, None, None, id="2-not-an-error"),
        pytest.param(3, None, None, id="3-not-an-error"),
        pytest.param(5, None, None, id="5-not-an-error"),
        pytest.param(0x80000000, None, None, id="bit31-not-an-error"),
    ],
)
def test_numbered_open_results(board, before, form, code, exception, message):
    sdk_call, open_ = NUMBERED[form]
    if exception is PME:
        message = "Could not open board." if form == "number" else "Board already opened."
    vxsim.fail(sdk_call, code)
    if exception is None:
        assert open_(board, 2) is None
    else:
        with pytest.raises(exception) as info:
            open_(board, 2)
        assert type(info.value) is exception
        assert str(info.value) == message
    assert state(board) == before
    assert [name for name, _ in vxsim.calls()] == [sdk_call]


@pytest.mark.parametrize("form", list(NUMBERED))
def test_numbered_open_success(board, before, form):
    sdk_call, open_ = NUMBERED[form]
    open_(board, 2)
    assert board.isBoardOpen is True
    assert board.getBoardNumber() == 2
    assert state(board)[2] == before[2], "only the dialog open writes the properties"
    assert [number for _, number in vxsim.open_handles()].count(2) == 1


@pytest.mark.parametrize(
    "open_, expected, refused",
    [
        pytest.param(lambda b: b.Open(5), (ANY_BOARD, 5), True, id="number"),
        pytest.param(lambda b: b.Open(4294967295), (ANY_BOARD, 4294967295), True, id="largest-number"),
        pytest.param(lambda b: b.Open(2, 256), (ANY_BOARD, 2, 256), False, id="options"),
        pytest.param(lambda b: b.Open(2, 0xFFFFFFFF), (ANY_BOARD, 2, 0xFFFFFFFF), False, id="all-option-bits"),
        pytest.param(
            lambda b: b.Open(1, BA.OpenOptions.Initialize | BA.OpenOptions.NoCameraOpen), (ANY_BOARD, 1, 9), False, id="or-ed"
        ),
        pytest.param(lambda b: b.Open(1, BA.OpenOptions.SerialPortOpen), (ANY_BOARD, 1, 4320), False, id="member"),
        pytest.param(lambda b: b.Open(0, "cam.txt"), (ANY_BOARD, 0, b"cam.txt"), False, id="camFile"),
        pytest.param(lambda b: b.Open(0, "cam.txt", 1024), (ANY_BOARD, 0, b"cam.txt", 1024), False, id="camFile-options"),
        pytest.param(lambda b: b.Open(0, "kaméra_ü.cam"), (ANY_BOARD, 0, "kaméra_ü.cam".encode()), False, id="utf8"),
        pytest.param(lambda b: b.Open(0, b"\xff\xfe.cam"), (ANY_BOARD, 0, b"\xff\xfe.cam"), False, id="bytes-as-is"),
        pytest.param(lambda b: b.Open(0, bytearray(b"\xe9.cam"), 8), (ANY_BOARD, 0, b"\xe9.cam", 8), False, id="bytearray"),
        pytest.param(lambda b: b.Open(0, "a\x00b"), (ANY_BOARD, 0, b"a"), False, id="ends-at-NUL"),
    ],
)
def test_numbered_open_hands_the_sdk(board, open_, expected, refused):
    if refused:  # no board with that number
        with pytest.raises(ValueError, match=r"^Board Number not valid\.$"):
            open_(board)
    else:
        assert open_(board) is None
    (logged,) = [args for name, args in vxsim.calls() if name.startswith("QaBrdOpen")]
    assert logged == expected


def test_missing_camera_file_is_no_error_and_leaves_the_board_closed(board, tmp_path):
    # The library answers a code that no table lists: the open returns normally.
    assert board.Open(1, str(tmp_path / "absent.cam")) is None
    assert board.isBoardOpen is False
    assert vxsim.open_handles() == []


@pytest.mark.parametrize(
    "open_",
    [
        pytest.param(lambda b, path: b.Open(1, str(path)), id="str"),
        pytest.param(lambda b, path: b.Open(1, str(path).encode()), id="bytes"),
        pytest.param(lambda b, path: b.Open(1, str(path), BA.OpenOptions.Initialize), id="with-options"),
    ],
)
def test_camera_file_sets_the_geometry(board, tmp_path, open_):
    camera = tmp_path / "wide.cam"
    camera.write_text("width = 320\nheight = 200\nbits = 16\n")
    open_(board, camera)
    assert board.getBoardNumber() == 1
    assert board.GetBoardInfo(BA.InquireParams.XSize) == 320
    assert board.GetBoardInfo(BA.InquireParams.YSize) == 200
    assert board.GetBoardInfo(BA.InquireParams.BitsPerPix) == 16


def test_second_open_of_an_open_object_asks_the_library_again(board):
    board.Open(0)
    with pytest.raises(PME, match=r"^Could not open board\.$"):
        board.Open(0)
    assert len(vxsim.calls("QaBrdOpen")) == 2
    assert board.isBoardOpen and board.getBoardNumber() == 0


def test_open_on_another_board_keeps_the_first_handle_open(board):
    board.Open(0)
    board.Open(1, BA.OpenOptions.AllowTwoOpens)
    assert board.getBoardNumber() == 1
    assert sorted(number for _, number in vxsim.open_handles()) == [0, 1]


# --- dialog open ----------------------------------------------------------------------


@pytest.mark.parametrize(
    "args, mode",
    [
        pytest.param((), 1, id="default"),
        pytest.param((False,), 1, id="False"),
        pytest.param((None,), 1, id="None"),
        pytest.param((0.0,), 1, id="float-zero"),
        pytest.param((True,), 0, id="True"),
        pytest.param((-1,), 0, id="negative"),
        pytest.param((1.0,), 0, id="float-one"),
    ],
)
def test_dialog_mode_word(board, calls, args, mode):
    board.Open(*args)
    assert [logged[:2] for logged in calls("DoBrdOpenDialog")] == [(mode, 0xD0)]


@pytest.mark.parametrize("initialize, option", [(1, 1), (0, 8), (7, 1)])
def test_dialog_initialise_flag_chooses_the_option_word(board, calls, initialize, option):
    vxsim.set_dialog(board_number=0, initialize=initialize)
    board.Open()
    assert calls("QaBrdOpenEx") == [(vxsim.boards()[0]["type"], 0, option)]
    assert board.isBoardOpen and board.getBoardNumber() == 0


def test_dialog_board_type_goes_to_the_library(board, calls):
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=2, initialize=0)
    board.Open(True)
    assert calls("QaBrdOpenEx") == [(ANY_BOARD, 2, 8)]
    assert board.getBoardNumber() == 2


@pytest.mark.parametrize(
    "interface, expected",
    [("cxp", 1), ("cl", 0), ("other", 4294967295)],
)
def test_dialog_open_reads_the_board_properties(board, interface, expected):
    vxsim.set_board(1, interface=interface, vfg=3, model="Modèl X-7", family="Fam")
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=1)
    board.Open()
    props = board.getProperties()
    assert (props.InterfaceType, props.VFGNum, props.ModelName, props.FamilyName) == (expected, 3, "Modèl X-7", "Fam")
    assert props.InterfaceType != BA.InterfaceType.Other


@pytest.mark.parametrize(
    "cxp_answer, cl_answer, expected",
    [(5, None, 1), (0, 9, 0), (0, 0, 4294967295)],
)
def test_dialog_open_interface_type_from_the_board_kind_answers(board, calls, cxp_answer, cl_answer, expected):
    vxsim.set_board(0, interface="other")
    vxsim.fail("VXIsCXP", cxp_answer)
    if cl_answer is not None:
        vxsim.fail("VXIsCL", cl_answer)
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=0)
    board.Open()
    assert board.getProperties().InterfaceType == expected
    handle = board_handle_of(0)
    assert calls("VXIsCXP") == [(handle,)]
    # Camera Link is asked about only when the board is not CoaXPress.
    assert calls("VXIsCL") == ([] if cl_answer is None else [(handle,)])
    assert calls("VXGetBoardStrings") == [(handle, 256, 256)]


@pytest.mark.parametrize("number", [0, 1, 2])
def test_dialog_open_of_each_default_board(board, number):
    config = vxsim.boards()[number]
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=number)
    board.Open()
    props = board.getProperties()
    assert props.ModelName == config["model"]
    assert props.FamilyName == config["family"]
    assert props.VFGNum == config["vfg"]
    assert props.InterfaceType == {"cxp": 1, "cl": 0}[config["interface"]]
    assert board.getBoardNumber() == number


@pytest.mark.parametrize("number", [0, 1, 2])
def test_dialog_opens_the_board_it_chose(board, number):
    # The dialog answers with the chosen board's own type code; the open must land on that board.
    vxsim.set_dialog(board_number=number)
    board.Open()
    assert [opened for _, opened in vxsim.open_handles()] == [number]
    assert board.getProperties().ModelName == vxsim.boards()[number]["model"]


DIALOG_FAILURES = [
    pytest.param("DoBrdOpenDialog", 2, "Board Open Dialog closed.", id="dialog-closed"),
    pytest.param("DoBrdOpenDialog", 1, "Board Open Dialog failed.", id="dialog-1"),
    pytest.param("DoBrdOpenDialog", 4, "Board Open Dialog failed.", id="dialog-4"),
    pytest.param("DoBrdOpenDialog", 0x1000, "Board Open Dialog failed.", id="dialog-other"),
    pytest.param("QaBrdOpenEx", 1, "There is no board with this number.", id="open-1"),
    pytest.param("QaBrdOpenEx", 2, "The board type specified by BrdType is unknown.", id="open-2"),
    pytest.param(
        "QaBrdOpenEx",
        3,
        "A error occurred while searching for the board information in the registry.",
        id="open-3",
    ),
    pytest.param("QaBrdOpenEx", 4, "Board was found but could not be opened.", id="open-4"),
]


@pytest.mark.parametrize("sdk_call, code, message", DIALOG_FAILURES)
def test_dialog_open_failures(board, before, sdk_call, code, message):
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=0)  # a different board, to show nothing is read from it
    vxsim.fail(sdk_call, code)
    with pytest.raises(PME) as info:
        board.Open()
    assert type(info.value) is PME
    assert str(info.value) == message
    assert state(board) == before
    if sdk_call == "DoBrdOpenDialog":
        assert [name for name, _ in vxsim.calls()] == ["DoBrdOpenDialog"]


def test_dialog_result_for_another_failure_is_not_an_error(board, before):
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=0)
    vxsim.fail("QaBrdOpenEx", 5)
    assert board.Open() is None
    assert state(board)[:2] == before[:2]


def test_dialog_open_failure_set_by_the_dialog_script(board):
    vxsim.set_dialog(result=2)
    with pytest.raises(PME, match=r"^Board Open Dialog closed\.$"):
        board.Open(True)
    assert vxsim.calls("QaBrdOpenEx") == []


def test_dialog_open_of_a_board_already_open_elsewhere(ba):
    first, second = ba.clsBufferedAcquisition(), ba.clsBufferedAcquisition()
    first.Open(0)
    vxsim.set_dialog(board_number=0)
    with pytest.raises(PME, match=r"^Board was found but could not be opened\.$"):
        second.Open()
    assert second.isBoardOpen is False


# --- switch and connector opens ------------------------------------------------------------

SWCONN = {
    "two-arguments": lambda b, s, c: b.OpenSWConn(s, c),
    "options": lambda b, s, c: b.OpenSWConn(s, c, 0),
}


@pytest.mark.parametrize("form", list(SWCONN))
@pytest.mark.parametrize(
    "sdk_call, code, exception, message",
    [
        pytest.param(
            "KoSysBoardFindSWConnector",
            NO_SWITCH_MATCH,
            ValueError,
            "No board was found with the given Switchand Connector values.",
            id="find-no-match",
        ),
        pytest.param("KoSysBoardFindSWConnector", 1, PME, "Error opening board.", id="find-1"),
        pytest.param("KoSysBoardFindSWConnector", 0x10000002, PME, "Error opening board.", id="find-other"),
        pytest.param("KoBrdOpen", 1, PME, "Error opening board.", id="open-1"),
        pytest.param("KoBrdOpen", 4, PME, "Error opening board.", id="open-4"),
    ],
)
def test_switch_connector_open_failures(board, before, form, sdk_call, code, exception, message):
    vxsim.fail(sdk_call, code)
    with pytest.raises(exception) as info:
        SWCONN[form](board, 1, 2)
    assert type(info.value) is exception
    assert str(info.value) == message
    assert state(board) == before
    if sdk_call == "KoSysBoardFindSWConnector":
        assert vxsim.calls("KoBrdOpen") == []


def test_switch_connector_values_are_passed_unchecked(board, calls):
    with pytest.raises(ValueError, match="^No board was found with the given Switchand Connector values.$"):
        board.OpenSWConn(7, 4294967295)
    assert [args[:3] for args in calls("KoSysBoardFindSWConnector")] == [(0xD0, 7, 4294967295)]


@pytest.mark.parametrize(
    "args, option",
    [
        pytest.param((), 1, id="two-arguments"),
        pytest.param((0,), 0, id="zero"),
        pytest.param((BA.OpenOptions.NoCxpInit,), 0x2000, id="member"),
        pytest.param((0xFFFFFFFF,), 0xFFFFFFFF, id="all-bits"),
    ],
)
def test_switch_connector_option_word(board, calls, args, option):
    board.OpenSWConn(1, 1, *args)
    # The board entry that the search filled (board 1) goes to the open with the option word.
    assert calls("KoBrdOpen") == [(1, option)]


def test_switch_connector_board_number_comes_from_the_board_entry(board, before):
    # Board 2 sits at switch 3, connector 1: neither value is its number.
    vxsim.set_board(2, switch=3, connector=1)
    board.OpenSWConn(3, 1)
    assert board.isBoardOpen is True
    assert board.getBoardNumber() == 2
    assert state(board)[2] == before[2], "only the dialog open writes the properties"
    assert board.GetBoardInfo(BA.InquireParams.IDReg) == 3


def test_switch_connector_open_with_keywords(board):
    board.OpenSWConn(switchValue=1, connectorNum=2, options=1)
    assert board.getBoardNumber() == 2


# --- close ---------------------------------------------------------------------------


def test_close_clears_the_flag_and_releases_the_handle(board, calls):
    board.Open(1)
    ((handle, number),) = vxsim.open_handles()
    assert number == 1
    assert board.Close() is None
    assert board.isBoardOpen is False
    assert vxsim.open_handles() == []
    assert calls("QaBrdClose") == [(handle,)]
    with pytest.raises(RuntimeError, match=r"^Board not open\.$"):
        board.getBoardNumber()


def test_close_keeps_the_handle_and_number(board, calls):
    board.Open(2)
    ((handle, _),) = vxsim.open_handles()
    board.Close()
    board.Close()
    assert calls("QaBrdClose") == [(handle,), (handle,)]


def test_close_then_open_again(board):
    board.Open(0)
    board.Close()
    board.Open(0)
    assert board.isBoardOpen is True
    assert board.getBoardNumber() == 0
    assert len(vxsim.open_handles()) == 1


def test_close_keeps_the_properties(board):
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=0)
    board.Open()
    board.Close()
    assert board.getProperties().ModelName == vxsim.boards()[0]["model"]


def test_destroying_the_object_leaves_the_board_open(ba):
    board = ba.clsBufferedAcquisition()
    board.Open(2)
    del board
    gc.collect()
    assert [number for _, number in vxsim.open_handles()] == [2]
    assert vxsim.calls("QaBrdClose") == []


# --- docstrings -----------------------------------------------------------------------------

FIRST_LINE = "\n        Opens a board for access. This method must be called before any other method. \n"
CAMFILE_LINE = (
    "\n        Opens a board for access and loads the given camera file, bypassing the camera file displayed in Konfix.\n"
)
ALL_BOARDS = "        The board number refers to all model varnix boards.\n"
BRDNUM = "- **brdNum** (`int`) - The number of the board to be opened.\n"
CAMFILE = (
    "- **camFile** (`str`) - The camera file to open. The camera file should include the name and the file "
    "extension. If only the file name and extension are given, the camera configuration path is searched for the "
    "camera file. \n"
)
OR_ED_OPTIONS = "- **options** (:py:class:`.OpenOptions`) - Board open options. The options can be OR'ed together.\n"
OPEN_RAISES = [
    ":Return type: void\n",
    "- **RuntimeError** - Board Open Dialog closed.\n",
    "- **RuntimeError** - Board already opened.\n",
]
SWCONN_HEAD = [
    "\n        Opens a board with the given switch value and connector number for access. This function must return "
    "successfully before any other functions are called.\n",
    "- **switchValue** (`int`) - Specifies the switch setting of the board that you wish to open. The swith is a "
    "small mechanical switch that is mounted on the upper edge of the board. See that hardware reference manual for "
    "more details on location. The acceptable values are 0 to 3.\n",
    "- **connectorNum** (`int`) - Specifies the connector number of the board that you wish to open. This parameter "
    "is only for use for boards that have more than one Virtual Frame Grabber (VFG). For boards with only one VFG, "
    "this value must be 1. Connector numbers start with 1, as per the hardware manual. For example, the Tarvo-Q4 has "
    "connectors CL1, CL2, CL3 and CL4. Therefore, to open CL2, this parameter must be set to two.\n",
]
SWCONN_TAIL = [
    "- **RuntimeError** - Board already opened.\n",
    "- **RuntimeError** - No board was found with the given Switchand Connector values.\n",
    "- **RuntimeError** - Error opening the board.\n",
]

OVERLOAD_DOCS = {
    "Open": [
        [FIRST_LINE, "        This opens the Board Selection Dialog.\n\n", "- **showJustOpen** (`bool`)", '\\"Just Open\\"']
        + OPEN_RAISES,
        [FIRST_LINE, ALL_BOARDS, BRDNUM] + OPEN_RAISES,
        ["\n        Opens a board for access with the given Options.\n", ALL_BOARDS, BRDNUM, OR_ED_OPTIONS] + OPEN_RAISES,
        [CAMFILE_LINE, ALL_BOARDS, BRDNUM, CAMFILE] + OPEN_RAISES,
        [
            CAMFILE_LINE,
            ALL_BOARDS,
            BRDNUM,
            CAMFILE,
            "- **options** (:py:class:`.OpenOptions`) - Board open options.\n",
        ]
        + OPEN_RAISES,
    ],
    "OpenSWConn": [
        SWCONN_HEAD
        + [":Return type: void\n", "- **RuntimeError** - Board Number not valid.\n"]
        + SWCONN_TAIL,
        SWCONN_HEAD
        + [OR_ED_OPTIONS, ":Return type: void\n", "- **RuntimeError** - Board Open Dialog closed.\n"]
        + SWCONN_TAIL,
    ],
}


@pytest.mark.parametrize(
    "method, index",
    [(name, index) for name, docs in OVERLOAD_DOCS.items() for index in range(len(docs))],
    ids=lambda value: str(value),
)
def test_open_docstrings(method, index):
    docs = [doc for _, doc in declared_docs(getattr(BA.clsBufferedAcquisition, method))]
    assert len(docs) == len(OVERLOAD_DOCS[method])
    doc, at = docs[index], 0
    for fragment in OVERLOAD_DOCS[method][index]:
        found = doc.find(fragment, at)
        assert found >= 0, f"{fragment!r} missing (or out of order) in {doc!r}"
        at = found + len(fragment)


def test_close_docstring():
    [(signature, doc)] = declared_docs(BA.clsBufferedAcquisition.Close)
    assert signature == "Close(self: VXModule.BufferAcquisition.clsBufferedAcquisition) -> None"
    assert doc == "\n        Closes the board and frees all associated resources.\n\n        :rtype: void\n        "


# --- every open loads the board's camera configuration -----------------------------------------

SMALL_CAMERA = "width = 320\nheight = 200\nbits = 8\nfps = 25\n"
GEOMETRY = (BA.InquireParams.XSize, BA.InquireParams.YSize, BA.InquireParams.BitsPerPix, BA.InquireParams.BytesPerPix)
TIMING = BA.ExposureControl(2.5, 7.25, BA.NTGTrigModes.OneShotTrigger, 0, BA.NTGOutputSignal.OutputGP2)


def geometry_and_rate(board):
    return [board.GetBoardInfo(key) for key in GEOMETRY] + [vxsim.boards()[board.getBoardNumber()]["fps"]]


def camera_file_session(board, camera):
    board.Open(0, camera)


def trigger_session(board, camera):
    board.Open(0)
    board.SetTriggerMode(BA.TriggerModes.OneShot, BA.TriggerPolarity.AssertedLow)


def timing_session(board, camera):
    board.Open(0)
    board.SetExposureControl(TIMING)


# setting: (a session on board 0 that changes it, how to read it back)
SESSION_CHANGES = {
    "geometry, depth and rate": (camera_file_session, geometry_and_rate),
    "trigger mode and polarity": (trigger_session, lambda b: (b.GetTriggerMode(), b.GetTriggerPolarity())),
    "timing generator": (timing_session, lambda b: b.GetExposureControl()),
}


def dialog_open(initialize):
    def open_(board):
        vxsim.set_dialog(board_number=0, initialize=initialize)
        board.Open()

    return open_


# open path: (how a new object opens board 0, whether that loads the configured camera)
REOPENS = {
    "number": (lambda b: b.Open(0), True),
    "options": (lambda b: b.Open(0, BA.OpenOptions.Initialize), True),
    "two opens allowed, board closed": (lambda b: b.Open(0, BA.OpenOptions.AllowTwoOpens), True),
    "dialog": (dialog_open(1), True),
    "switch and connector": (lambda b: b.OpenSWConn(0, 1), True),
    "NoCameraOpen": (lambda b: b.Open(0, BA.OpenOptions.NoCameraOpen), False),
    "dialog without initialising": (dialog_open(0), False),
    "switch and connector, NoCameraOpen": (lambda b: b.OpenSWConn(0, 1, BA.OpenOptions.NoCameraOpen), False),
}


@pytest.mark.parametrize("reopen", REOPENS)
@pytest.mark.parametrize("setting", SESSION_CHANGES)
def test_a_new_open_starts_from_the_configured_camera(ba, tmp_path, setting, reopen):
    session, read = SESSION_CHANGES[setting]
    open_, loads = REOPENS[reopen]
    camera = tmp_path / "small.cam"
    camera.write_text(SMALL_CAMERA)
    first = ba.clsBufferedAcquisition()
    first.Open(0)
    configured = read(first)
    first.Close()
    changing = ba.clsBufferedAcquisition()
    session(changing, str(camera))
    changed = read(changing)
    assert changed != configured
    changing.Close()
    board = ba.clsBufferedAcquisition()
    open_(board)
    assert read(board) == (configured if loads else changed)


def test_a_camera_file_open_loads_the_file_over_the_configuration(ba, tmp_path):
    """What the file leaves out comes from the configuration, not from an earlier session's file;
    trigger and timing generator start afresh as with any open."""
    (tmp_path / "wide.cam").write_text("width = 320\nheight = 200\n")
    (tmp_path / "narrow.cam").write_text("width = 64\n")
    first = ba.clsBufferedAcquisition()
    first.Open(0)
    configured = (first.GetBoardInfo(BA.InquireParams.YSize), first.GetTriggerMode(), first.GetExposureControl())
    first.Close()
    session = ba.clsBufferedAcquisition()
    session.Open(0, str(tmp_path / "wide.cam"))
    session.SetTriggerMode(BA.TriggerModes.OneShot, BA.TriggerPolarity.AssertedLow)
    session.SetExposureControl(TIMING)
    session.Close()
    board = ba.clsBufferedAcquisition()
    board.Open(0, str(tmp_path / "narrow.cam"))
    assert board.GetBoardInfo(BA.InquireParams.XSize) == 64
    assert (board.GetBoardInfo(BA.InquireParams.YSize), board.GetTriggerMode(), board.GetExposureControl()) == configured


@pytest.mark.parametrize("options", [BA.OpenOptions.AllowTwoOpens, BA.OpenOptions.SecondProcessOpen])
def test_a_second_open_leaves_the_open_board_and_its_acquisition_alone(ba, tmp_path, options):
    (tmp_path / "small.cam").write_text(SMALL_CAMERA)
    (tmp_path / "other.cam").write_text("width = 48\nheight = 16\nfps = 1000\n")
    grabber = ba.clsCircularAcquisition()
    grabber.Open(0, str(tmp_path / "small.cam"))
    grabber.SetTriggerMode(BA.TriggerModes.ContinuousData, BA.TriggerPolarity.AssertedLow)  # still free-running
    grabber.SetExposureControl(TIMING)
    grabber.BufferSetup(4)
    grabber.AqSetup(BA.SetupOptions.setupDefault)
    grabber.AqControl(BA.AcqCommands.Start, BA.AcqControlOptions.Wait)
    try:
        before = grabber.WaitForFrame(5000).FrameCount
        second = ba.clsBufferedAcquisition()
        second.Open(0, str(tmp_path / "other.cam"), options)
        settings = geometry_and_rate(second), second.GetTriggerMode(), second.GetTriggerPolarity()
        assert settings == ([320, 200, 8, 1, 25], BA.TriggerModes.ContinuousData, BA.TriggerPolarity.AssertedLow)
        assert second.GetExposureControl() == TIMING
        assert grabber.WaitForFrame(5000).FrameCount > before
    finally:
        grabber.AqControl(BA.AcqCommands.Abort, BA.AcqControlOptions.Wait)
        grabber.AqCleanup()
        grabber.BufferCleanup()
        grabber.Close()
