"""Frame-grabber registers of the board object: names, ids, peek and poke."""

import pytest
import vxsim

import VXModule
from acquisition_support import check_needs_open_board
from doc_support import declared_docs
from sdk_support import board_handle_of

BA = VXModule.BufferAcquisition
CODES = vxsim.codes
NONE = 0xFFFFFFFF  # RegId's answer when the library cannot name a register it carries

# The simulated library's registers (id, name) and which boards carry them.
COMMON = [(0, "CON0"), (4, "VFG_CTRL"), (5, "TRIG_CTRL"), (7, "LUT_CTRL")]
CXP_ONLY = [(8, "CXP_LINK_CONFIG"), (9, "CXP_LINK_STATUS")]
CL_ONLY = [(10, "CL_SERIAL_CTRL"), (11, "CL_PIXEL_CLOCK")]
DIAGNOSTIC = [(4096, "DIAG_SCRATCH"), (4097, "DIAG_DMA_DESCRIPTOR_RING_BASE_ADDRESS")]


@pytest.fixture
def cxp_board(board):
    board.Open(0)
    vxsim.clear_calls()
    return board


@pytest.fixture
def cl_board(board):
    board.Open(1)
    vxsim.clear_calls()
    return board


# --- state check -----------------------------------------------------------------------------


@pytest.mark.parametrize(
    "call",
    [
        pytest.param(lambda b: b.RegName(0), id="RegName"),
        pytest.param(lambda b: b.RegId("CON0"), id="RegId"),
        pytest.param(lambda b: b.RegPeek(0), id="RegPeek"),
        pytest.param(lambda b: b.RegPoke(0, 1), id="RegPoke"),
    ],
)
@pytest.mark.parametrize("history", ["new", "closed"])
def test_closed_board_raises_plain_runtime_error_before_any_call(board, call, history):
    check_needs_open_board(board, history, call)


# --- RegName -----------------------------------------------------------------------------------


@pytest.mark.parametrize("reg_id, name", COMMON + CXP_ONLY + CL_ONLY + DIAGNOSTIC, ids=lambda v: str(v))
def test_reg_name_reads_a_256_byte_buffer(cxp_board, calls, reg_id, name):
    # The library names every register it knows, also one this board does not carry.
    assert cxp_board.RegName(reg_id) == name
    assert calls("VXRegName") == [(board_handle_of(0), reg_id, 256)]


@pytest.mark.parametrize("reg_id", [12, 3758, 4098, 0xFFFFFFFF])
def test_reg_name_of_an_illegal_id_is_a_value_error(cxp_board, reg_id):
    with pytest.raises(ValueError, match=r"^Illegal register ID\.$"):
        cxp_board.RegName(reg_id)


@pytest.mark.parametrize("code", ["SIM_TOO_SMALL", "SIM_BAD_HANDLE", "OK"])
def test_reg_name_counts_other_results_as_success(cxp_board, code):
    # Answered without the name written: the buffer holds nothing, so the name is empty.
    vxsim.fail("VXRegName", CODES[code])
    assert cxp_board.RegName(4) == ""


def test_reg_name_fault_with_4163_is_illegal_even_for_a_known_id(cxp_board):
    vxsim.fail("VXRegName", CODES["REG_ILLEGAL"], write_outputs=True)
    with pytest.raises(ValueError, match="Illegal register ID"):
        cxp_board.RegName(4)


# --- RegId -------------------------------------------------------------------------------------


@pytest.mark.parametrize(
    "number, name, reg_id",
    [
        (0, "CON0", 0),
        (0, "con0", 0),
        (0, "Trig_Ctrl", 5),
        (0, "cxp_link_status", 9),
        (1, "CL_PIXEL_CLOCK", 11),
        (1, "lut_ctrl", 7),
        (0, "CON0\x00ignored", 0),
    ],
    ids=["exact", "lower-case", "mixed-case", "cxp-board-only", "cl-board-only", "cl-lower-case", "ends-at-nul"],
)
def test_reg_id_finds_the_name_in_any_letter_case(board, number, name, reg_id):
    board.Open(number)
    assert board.RegId(name) == reg_id
    assert board.RegName(reg_id).lower() == name.split("\x00")[0].lower()


def test_reg_id_asks_names_only_of_supported_ids_with_a_32_byte_buffer(cl_board, calls):
    # The Camera Link board lacks ids 8 and 9: the scan goes past them without asking their names.
    assert cl_board.RegId("cl_serial_ctrl") == 10
    handle = board_handle_of(1)
    assert calls("VXRegSupported") == [(handle, i) for i in range(11)]
    assert calls("VXRegName") == [(handle, i, 32) for i in (0, 1, 2, 3, 4, 5, 6, 7, 10)]


@pytest.mark.parametrize(
    "number, name",
    [(1, "CXP_LINK_CONFIG"), (0, "CL_SERIAL_CTRL"), (0, "NO_SUCH_REGISTER"), (0, "CON"), (0, "")],
    ids=["cxp-register-on-cl-board", "cl-register-on-cxp-board", "unknown", "prefix", "empty"],
)
def test_reg_id_of_a_name_the_board_lacks_is_a_value_error(board, calls, number, name):
    board.Open(number)
    vxsim.clear_calls()
    with pytest.raises(ValueError, match=r"^Register name not found\.$"):
        board.RegId(name)
    # Every id from 0 on was looked at, past every register a board carries, and the scan stopped
    # short of the diagnostic registers that lie beyond it.
    scanned = [reg_id for _, reg_id in calls("VXRegSupported")]
    assert scanned == list(range(len(scanned)))
    assert max(reg_id for reg_id, _ in COMMON + CXP_ONLY + CL_ONLY) < len(scanned) <= min(DIAGNOSTIC)[0]


@pytest.mark.parametrize("reg_id, name", DIAGNOSTIC, ids=lambda v: str(v))
def test_reg_id_does_not_reach_registers_numbered_past_the_scan(cxp_board, reg_id, name):
    assert cxp_board.RegName(reg_id) == name
    with pytest.raises(ValueError, match="Register name not found"):
        cxp_board.RegId(name)


@pytest.mark.parametrize("code", ["SIM_TOO_SMALL", "REG_ILLEGAL", "SIM_INTERNAL"])
def test_reg_id_answers_all_ones_as_soon_as_a_name_cannot_be_read(cxp_board, calls, code):
    # Id 0 fails to give its name; LUT_CTRL at id 7 would have matched.
    vxsim.fail("VXRegName", CODES[code], times=1)
    assert cxp_board.RegId("LUT_CTRL") == NONE
    assert calls("VXRegName") == [(board_handle_of(0), 0, 32)]
    assert [reg_id for _, reg_id in calls("VXRegSupported")] == [0]


def test_reg_id_treats_every_nonzero_support_answer_as_supported(cl_board, calls):
    # A board answering "supported" for every id makes the scan ask id 8's name too.
    vxsim.fail("VXRegSupported", 7, times=None)
    assert cl_board.RegId("CL_SERIAL_CTRL") == 10
    assert [reg_id for _, reg_id, _ in calls("VXRegName")] == list(range(11))


# --- RegPeek and RegPoke -------------------------------------------------------------------------


@pytest.mark.parametrize("value", [0, 1, 0x12345678, 0xFFFFFFFF])
@pytest.mark.parametrize("number, reg_id", [(0, 1), (0, 8), (1, 11), (0, 4096)], ids=lambda v: str(v))
def test_poke_then_peek_round_trips_every_32_bit_value(board, calls, number, reg_id, value):
    board.Open(number)
    assert board.RegPoke(reg_id, value) is None
    assert board.RegPeek(reg_id) == value
    assert calls("VXRegPoke") == [(board_handle_of(number), reg_id, value)]


def test_poke_reaches_only_the_board_poked(ba):
    first, second = ba.clsBufferedAcquisition(), ba.clsBufferedAcquisition()
    first.Open(1)
    second.Open(2)
    before = second.RegPeek(1)
    first.RegPoke(1, before + 5)
    assert (first.RegPeek(1), second.RegPeek(1)) == (before + 5, before)


def test_peek_shows_the_board_configuration(ba):
    vxsim.configure_boards([{"vfg": 3, "lut": 2}])
    board = ba.clsBufferedAcquisition()
    board.Open(0)
    assert (board.RegPeek(board.RegId("VFG_CTRL")), board.RegPeek(board.RegId("LUT_CTRL"))) == (3, 2)


@pytest.mark.parametrize("number, reg_id", [(1, 8), (0, 12), (0, 0xFFFFFFFF)], ids=["not-on-board", "unknown", "max"])
def test_peek_of_an_absent_register_answers_what_the_library_reads(board, number, reg_id):
    board.Open(number)
    assert board.RegPeek(reg_id) == 0xFFFFFFFF


def test_peek_returns_the_library_value_unexamined(cxp_board):
    # Any value, codes included, is the register's value.
    vxsim.fail("VXRegPeek", CODES["REG_ILLEGAL"])
    assert cxp_board.RegPeek(0) == CODES["REG_ILLEGAL"]


@pytest.mark.parametrize("number, reg_id", [(1, 8), (0, 12)], ids=["not-on-board", "unknown"])
def test_poke_of_an_illegal_id_is_a_value_error(board, number, reg_id):
    board.Open(number)
    with pytest.raises(ValueError, match=r"^Illegal register ID\.$"):
        board.RegPoke(reg_id, 1)


@pytest.mark.parametrize("code", ["NO_SUCH_BOARD", "SIM_BAD_HANDLE", "CXP_NOT_CXP", "SIM_INTERNAL"])
def test_poke_returns_none_for_every_other_result(cxp_board, code):
    vxsim.fail("VXRegPoke", CODES[code])
    assert cxp_board.RegPoke(1, 2) is None


# --- arguments ---------------------------------------------------------------------------------


def test_keyword_names(cxp_board):
    cxp_board.RegPoke(RegId=2, Value=9)
    assert cxp_board.RegPeek(RegId=2) == 9
    assert cxp_board.RegName(RegId=2) == "CON2"
    assert cxp_board.RegId(RegName="CON2") == 2


@pytest.mark.parametrize(
    "call",
    [
        pytest.param(lambda b: b.RegName(-1), id="negative-id"),
        pytest.param(lambda b: b.RegPeek(1 << 32), id="id-above-32-bits"),
        pytest.param(lambda b: b.RegPoke(1, -1), id="negative-value"),
        pytest.param(lambda b: b.RegPoke(1.0, 1), id="float-id"),
        pytest.param(lambda b: b.RegId(5), id="id-for-name"),
    ],
)
def test_arguments_outside_their_type_call_nothing(cxp_board, call):
    with pytest.raises(TypeError):
        call(cxp_board)
    assert vxsim.calls() == []


# --- docstrings --------------------------------------------------------------------------------

DOCS = {
    "RegName": "\n        Return the frame grabber register name from the given register ID.\n\n"
    "        This function iteratively retrieves the string name of every frame grabber register available on the "
    "currently open board.\n"
    "        The name and ID pairing used by this function is the same used by VXRegId, and valid values of RegId may "
    "be used with VXRegPeek\n"
    "        and VXRegPoke functions, as well. The ID value will be static for any given release of the Varnix SDK, "
    "but may change with even \n"
    "        a minor release.\n\n"
    "        :param int RegId: The ID of the frame grabber register who's name is to be returned.\n        \n"
    "        :returns: string - The string name corresponding to the register ID, or an empty string.\n\n        ",
    "RegId": "\n        Return the frame grabber register ID from its name.\n\n"
    "        The ID is used in conjunction with the VXRegPeek and VXRegPoke methods. The ID of any given register \n"
    "        may change betwee releases, but the RegName will always remain the same. The ID returned by this "
    "function \n"
    "        can be converted back into the register name, RegName using the VXRegName function.\n\n"
    "        The ID value will be static for any given release of the Varnix SDK, but may change with even a minor "
    "release. \n\n"
    "        :param str RegName:\tThe name of the desired frame grabber register. This value is case sensitive.\n\n"
    "        :returns: int - The ID of the named register, RegName.\n\n        ",
    "RegPeek": "\n        Peek (read) the value of the frame grabber register with ID RegId . Retrieve the ID of a named "
    "register using VXRegId.\n\n"
    "        :param int RegId: The ID of the frame grabber register to peek.\n        \n"
    "        :returns: int - The value peeked from the specified frame grabber register, RegId . \n"
    "                        Undefined, if RegId does not match an available register.\n\n        ",
    "RegPoke": "\n        Poke (write) Value to the frame grabber register with ID RegId . Retrieve the ID of a named "
    "register using VXRegId.\n\n"
    "        :param int RegId: The ID of the frame grabber register to poke.\n"
    "        :param int Value: The value to be written to the frame grabber register specified by RegId .\n"
    "        \n        :returns: int - Error code.\n\n        ",
}


@pytest.mark.parametrize("name", list(DOCS))
def test_docstrings(name):
    [(signature, doc)] = declared_docs(getattr(BA.clsBufferedAcquisition, name))
    assert signature.startswith(f"{name}(self: VXModule.BufferAcquisition.clsBufferedAcquisition, ")
    assert doc == DOCS[name]


def test_members_follow_the_coaxpress_members_and_precede_get_properties():
    names = list(vars(BA.clsBufferedAcquisition))
    order = ["CXPWriteData", "RegName", "RegId", "RegPeek", "RegPoke", "getProperties"]
    assert [names.index(n) for n in order] == sorted(names.index(n) for n in order)
    assert names.index("RegName") == names.index("CXPWriteData") + 1
    assert names.index("getProperties") == names.index("RegPoke") + 1
