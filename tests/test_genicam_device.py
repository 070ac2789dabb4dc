"""VXGTLDevice: opening on a board (dialog, number, a caller's board object), closing,
listing, testing and fetching feature nodes, and the GenTL failures it raises."""

import contextlib
import os
import runpy

import pytest
import vxsim

from acquisition_support import fails
from genicam_support import BA, CODES, G, PME, board_handle_of, error_text
from genicam_support import device  # noqa: F401 (fixtures)

ANY_BOARD = 0xFFFFFFFF
ALLOW_TWO_OPENS = 0x100
GTL_CALLS = ("VXGTLDevOpen", "VXGTLDevClose", "VXGTLDevNodeEnum", "VXGTLDevNodeName", "VXGTLDevNodeExists",
             "VXGTLNodeOpen", "VXGTLNodeRead", "VXGTLNodeWrite")


def names_of(calls):
    return [name for name, _ in calls]


@contextlib.contextmanager
def gentl_failure(code, board_handle):
    """The block raises PythonMemException with the base driver's text for `code`, looked up
    for `board_handle` (or for what `board_handle()` gives once the block has run)."""
    with fails(PME, error_text(code)):
        yield
    expected = board_handle() if callable(board_handle) else board_handle
    assert vxsim.calls("VXErrorGetMes")[-1][1] == (expected, code, 256)


# --- a new device ------------------------------------------------------------------


def test_new_device_is_closed():
    dev = G.VXGTLDevice()
    assert dev.isOpen() is False
    assert bool(dev) is False
    assert dev.getBoardNumber() == 0xFFFFFFFF  # as a board object before its first open


# --- opens -------------------------------------------------------------------------


@pytest.mark.parametrize("number", [0, 1, 2])
def test_open_by_number(number, calls):
    dev = G.VXGTLDevice()
    dev.Open(number)
    assert dev.isOpen() is True and bool(dev) is True
    assert dev.getBoardNumber() == number
    handle = board_handle_of(number)
    assert calls("QaBrdOpenEx") == [(ANY_BOARD, number, ALLOW_TWO_OPENS)]
    assert calls("VXGTLDevOpen") == [(handle,)]


def test_open_by_number_beside_a_board_object_open_on_it(board):
    """The device opens the board a second time, so a script's own board object keeps working."""
    board.Open(0)
    dev = G.VXGTLDevice()
    dev.Open(0)
    assert dev.isOpen()
    assert sorted(b for _, b in vxsim.open_handles()) == [0, 0]


def test_open_by_number_of_a_missing_board():
    dev = G.VXGTLDevice()
    with fails(ValueError, "Board Number not valid."):
        dev.Open(7)
    assert not dev.isOpen()
    assert vxsim.calls("VXGTLDevOpen") == []


@pytest.mark.parametrize("initialize, options", [(1, 1), (0, 8)])
def test_open_by_dialog(calls, initialize, options):
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=2, initialize=initialize)
    dev = G.VXGTLDevice()
    dev.Open()
    assert calls("DoBrdOpenDialog")[0][0] == 0  # the Just Open button shown
    assert calls("QaBrdOpenEx") == [(ANY_BOARD, 2, options)]
    assert dev.isOpen() and dev.getBoardNumber() == 2
    assert calls("VXGTLDevOpen") == [(board_handle_of(2),)]


def test_open_by_dialog_closed():
    vxsim.set_dialog(result=2)
    dev = G.VXGTLDevice()
    with fails(PME, "Board Open Dialog closed."):
        dev.Open()
    assert not dev.isOpen()
    assert vxsim.open_handles() == [] and vxsim.calls("VXGTLDevOpen") == []


@pytest.mark.parametrize("cls", ["clsBufferedAcquisition", "clsCircularAcquisition", "clsSeqAcquisition"])
def test_open_on_a_callers_board_object(cls, calls):
    board = getattr(BA, cls)()
    board.Open(1)
    before = vxsim.open_handles()
    dev = G.VXGTLDevice()
    dev.Open(board)
    assert dev.isOpen() and dev.getBoardNumber() == 1
    assert vxsim.open_handles() == before  # no board opened
    assert calls("VXGTLDevOpen") == [(before[0][0],)]
    dev.Close()
    assert not dev.isOpen()
    assert vxsim.open_handles() == before  # the caller's board is the caller's to close
    assert board.isBoardOpen and board.GetBoardInfo(BA.InquireParams.XSize) == vxsim.boards()[1]["width"]


def test_open_on_a_board_object_that_is_not_open(board):
    dev = G.VXGTLDevice()
    with fails(RuntimeError, "Board not open."):
        dev.Open(board)
    assert vxsim.calls("VXGTLDevOpen") == []


def test_open_on_a_board_object_that_is_not_open_closes_the_device_first(device, board):
    with fails(RuntimeError, "Board not open."):
        device.Open(board)
    assert names_of(vxsim.calls())[:2] == ["VXGTLDevClose", "QaBrdClose"]
    assert not device.isOpen()
    assert vxsim.open_handles() == []


@pytest.mark.parametrize("argument", [-1, 2 ** 32, 1.0, "0", BA.BufferInfo()],
                         ids=["negative", "beyond-32-bits", "float", "str", "another-record"])
def test_open_refuses_what_is_no_board_object(device, argument):
    with pytest.raises(TypeError, match="incompatible function arguments"):
        device.Open(argument)
    assert device.isOpen()
    assert [n for n in names_of(vxsim.calls()) if n in GTL_CALLS or n.startswith("Qa")] == []


def test_open_on_none_fails_converting_the_board_object(device):
    """None passes for no overload's integer and fails as a board object: a conversion error of the
    binding layer, raised before the open device is looked at."""
    with fails(PME, "Unable to cast None to a board object"):
        device.Open(None)
    assert device.isOpen()
    assert [n for n in names_of(vxsim.calls()) if n in GTL_CALLS or n.startswith("Qa")] == []


@pytest.mark.parametrize("reopen, number", [("dialog", 2), ("number", 1), ("board object", 1)])
def test_open_closes_an_open_device_first(device, reopen, number, board):
    first_board = board_handle_of(0)
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=2)
    board.Open(1)
    vxsim.clear_calls()
    reopens = {"dialog": lambda: device.Open(), "number": lambda: device.Open(1), "board object": lambda: device.Open(board)}
    reopens[reopen]()
    assert names_of(vxsim.calls())[:2] == ["VXGTLDevClose", "QaBrdClose"]
    assert vxsim.calls("QaBrdClose") == [("QaBrdClose", (first_board,))]
    assert device.isOpen() and device.getBoardNumber() == number


@pytest.mark.parametrize("call", [lambda d: d.Close(), lambda d: d.Open(), lambda d: d.Open(1)],
                         ids=["Close", "Open-dialog", "Open-number"])
def test_close_failing_changes_nothing(device, call):
    """Close, and every Open of an open device, stop at a failing GenTL close: the device and its
    board stay open and no board is opened."""
    board_handle = board_handle_of(0)
    vxsim.fail("VXGTLDevClose", CODES["GTL_DEVICE_CLOSED"])
    with gentl_failure(CODES["GTL_DEVICE_CLOSED"], board_handle):
        call(device)
    assert device.isOpen() and device.getBoardNumber() == 0
    assert vxsim.open_handles() == [(board_handle, 0)]
    assert [n for n in names_of(vxsim.calls()) if n != "VXErrorGetMes"] == ["VXGTLDevClose"]


@pytest.mark.parametrize("how", ["number", "dialog"])
def test_gentl_open_failing_keeps_the_board_open(how):
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=0)
    vxsim.fail("VXGTLDevOpen", CODES["SIM_BAD_HANDLE"])
    dev = G.VXGTLDevice()
    with gentl_failure(CODES["SIM_BAD_HANDLE"], lambda: board_handle_of(0)):
        dev.Open(0) if how == "number" else dev.Open()
    board_handle = board_handle_of(0)
    assert not dev.isOpen()
    # A later Close closes that board once the library closed the (never opened) device.
    dev.Close()
    assert vxsim.calls("QaBrdClose")[-1][1] == (board_handle,)
    assert vxsim.open_handles() == []


@pytest.mark.parametrize("reopen", [lambda d: d.Open(1), lambda d: d.Open()], ids=["number", "dialog"])
def test_reopen_after_a_failed_gentl_open_keeps_the_first_board(reopen):
    """Only an open device is closed first: the board left open by the failed open stays open
    when the board object opens the next one."""
    vxsim.set_dialog(board_type=ANY_BOARD, board_number=1)
    dev = G.VXGTLDevice()
    vxsim.fail("VXGTLDevOpen", CODES["SIM_BAD_HANDLE"])
    with pytest.raises(PME):
        dev.Open(0)
    first = board_handle_of(0)
    vxsim.clear_calls()
    reopen(dev)
    assert dev.isOpen() and dev.getBoardNumber() == 1
    assert vxsim.calls("VXGTLDevClose") == [] and vxsim.calls("QaBrdClose") == []
    assert sorted(vxsim.open_handles()) == sorted([(first, 0), (board_handle_of(1), 1)])
    assert vxsim.calls("VXGTLDevOpen") == [("VXGTLDevOpen", (board_handle_of(1),))]


def test_open_on_board_object_whose_gentl_open_fails(board):
    board.Open(2)
    vxsim.fail("VXGTLDevOpen", CODES["GTL_BAD_DEVICE"])
    dev = G.VXGTLDevice()
    with gentl_failure(CODES["GTL_BAD_DEVICE"], board_handle_of(2)):
        dev.Open(board)
    assert not dev.isOpen() and dev.getBoardNumber() == 0xFFFFFFFF


# --- close -------------------------------------------------------------------------


def test_close(device):
    board_handle = board_handle_of(0)
    device.Close()
    assert not device.isOpen() and not device
    assert device.getBoardNumber() == 0  # kept after the close
    assert names_of(vxsim.calls()) == ["VXGTLDevClose", "QaBrdClose"]
    assert vxsim.calls("QaBrdClose")[0][1] == (board_handle,)
    assert vxsim.open_handles() == []


def test_close_twice_and_close_never_opened(device):
    device.Close()
    device.Close()  # the library takes a closed device back without complaint
    assert len(vxsim.calls("VXGTLDevClose")) == 2 and len(vxsim.calls("QaBrdClose")) == 1
    G.VXGTLDevice().Close()  # no device, no board: nothing to do
    assert len(vxsim.calls("VXGTLDevClose")) == 3 and len(vxsim.calls("QaBrdClose")) == 1


def test_dropping_an_open_device_closes_nothing():
    dev = G.VXGTLDevice()
    dev.Open(0)
    node = dev.getNode("Width")
    del dev
    assert len(vxsim.open_handles()) == 1
    assert vxsim.calls("VXGTLDevClose") == []
    assert G.IntegerNode(node).IntValue == vxsim.boards()[0]["width"]  # its node still reads the camera


def test_copies_in_nodes_keep_the_flags_they_were_made_with(device):
    node = device.getNode("Width")
    device.Close()
    device.Open(1)
    # The node's device copy still names board 0's closed device: reads fail quietly.
    assert G.IntegerNode(node).IntValue == 0
    assert G.IntegerNode(device.getNode("Width")).IntValue == vxsim.boards()[1]["width"]


# --- node names --------------------------------------------------------------------


def test_node_names_in_index_order(device):
    names = device.getNodeNames()
    assert names[0] == "Root"
    for expected in ("Width", "Height", "ExposureTime", "PixelFormat", "TriggerSoftware", "DeviceVendorName"):
        assert expected in names
    assert len(names) == len(set(names))
    count = vxsim.calls("VXGTLDevNodeEnum")
    name_calls = [args for _, args in vxsim.calls("VXGTLDevNodeName")]
    assert len(count) == 1 and len(name_calls) == 2 * len(names)
    # Per index: a size query without a buffer, then the read with the size it reported.
    for index, name in enumerate(names):
        query, read = name_calls[2 * index], name_calls[2 * index + 1]
        assert query[1] == read[1] == index
        assert query[2] == 0 and read[2] != 0
        assert read[3] == len(name.encode()) + 1


def test_node_names_longer_than_the_usual_buffer(device):
    long_name = "N" * 300
    vxsim.set_feature(0, long_name, type="Integer")
    assert device.getNodeNames()[-1] == long_name


def test_node_names_whose_calls_fail_read_empty(device):
    count = len(device.getNodeNames())
    vxsim.fail("VXGTLDevNodeName", CODES["GTL_BAD_INDEX"], times=None)
    assert device.getNodeNames() == [""] * count


def test_node_names_of_an_empty_count(device):
    vxsim.fail("VXGTLDevNodeEnum", 0, write_outputs=False)  # succeeds without writing: count stays 0
    assert device.getNodeNames() == []
    assert vxsim.calls("VXGTLDevNodeName") == []


@pytest.mark.parametrize("member", ["getNodeNames", "getNode"])
@pytest.mark.parametrize("state, code", [("never opened", "GTL_BAD_DEVICE"), ("closed", "GTL_DEVICE_CLOSED"),
                                         ("board closed", "GTL_BOARD_CLOSED")])
def test_device_that_is_not_open(member, state, code, board):
    """No open check of the module's own: the library refuses, and its text is looked up for the
    board the device was (or was never) opened on."""
    dev = G.VXGTLDevice()
    board_handle = 0
    if state != "never opened":
        board.Open(0)
        board_handle = board_handle_of(0)
        dev.Open(board)
    if state == "closed":
        dev.Close()
    elif state == "board closed":
        board.Close()
    with gentl_failure(CODES[code], board_handle):
        dev.getNode("Width") if member == "getNode" else dev.getNodeNames()


@pytest.mark.parametrize("call, fault, code", [(lambda d: d.getNodeNames(), "VXGTLDevNodeEnum", "SIM_INTERNAL"),
                                               (lambda d: d.getNode("Widht"), None, "GTL_NO_SUCH_NODE")],
                         ids=["getNodeNames", "getNode"])
def test_library_refusing(device, call, fault, code):
    if fault:
        vxsim.fail(fault, CODES[code])
    with gentl_failure(CODES[code], board_handle_of(0)):
        call(device)


# --- nodeExists ---------------------------------------------------------------------


@pytest.mark.parametrize("name, expected", [("Width", 1), ("EnumEntry_TriggerMode_On", 1), ("Nothing", 0),
                                            ("width", 0)])
def test_node_exists(device, name, expected):
    result = device.nodeExists(name)
    assert result == expected and type(result) is int
    assert [args[1] for _, args in vxsim.calls("VXGTLDevNodeExists")] == [name.encode()]


def test_node_exists_returns_the_library_answer_unchanged(device):
    vxsim.fail("VXGTLDevNodeExists", 0xFFFFFFFF)
    assert device.nodeExists("Width") == -1
    vxsim.fail("VXGTLDevNodeExists", 7)
    assert device.nodeExists("Width") == 7


def test_node_exists_on_a_closed_device(device):
    device.Close()
    assert device.nodeExists("Width") == 0


def test_node_exists_with_an_empty_name(device):
    with fails(ValueError, "Node name argument empty."):
        device.nodeExists("")
    assert vxsim.calls("VXGTLDevNodeExists") == []


# --- getNode ------------------------------------------------------------------------


@pytest.mark.parametrize("name", ["Width", "ExposureTime", "Root", "EnumEntry_PixelFormat_Mono8", "Device"])
def test_get_node_returns_a_plain_base_node(device, name):
    node = device.getNode(name)
    assert type(node) is G.BaseNode
    assert node.Name == name
    assert int(node.NodeType) == vxsim.feature(0, name)["type"]


def test_get_node_passes_the_name_unchanged(device):
    with gentl_failure(CODES["GTL_NO_SUCH_NODE"], board_handle_of(0)):
        device.getNode("")
    assert vxsim.calls("VXGTLNodeOpen")[0][1][1] == b""


def test_get_node_hands_out_one_handle_per_feature(device):
    assert device.getNode("Width") == device.getNode("Width")
    assert device.getNode("Width") != device.getNode("Height")


# --- Library ------------------------------------------------------------------------


def test_library_loads_the_node_library_on_every_read():
    lib = G.Library()
    assert [lib.isGood, lib.isGood, G.Library().isGood] == [1, 1, 1]


# --- the example ----------------------------------------------------------------------


def test_camera_features_example(capsys):
    example = runpy.run_path(os.path.join(os.path.dirname(__file__), os.pardir, "examples", "camera_features.py"))
    example["main"](0, 500.0)
    out = capsys.readouterr().out
    assert f"  Image Format Control (RO)\n    Width (RW): {vxsim.boards()[0]['width']}\n" in out
    assert "set to 500.0 us: the camera now exposes 500.0 us\n" in out
    assert vxsim.open_handles() == []
