"""CoaXPress register access through the board object: single registers and data blocks, on the
master link or a given link, and the result codes of the library."""

import pytest
import vxsim

import VXModule
from acquisition_support import check_needs_open_board
from cxp_support import (ACK_EXTRA, CALL_PARAMS, CALLS, DATA_ADDRESS, DATA_LIST, DATA_PARAMS, HEIGHT, MAGIC, MASTER,
                         MODEL, RAISES, READ_RETURNS, REG_ADDRESS, SCRATCH, VENDOR, VOID, WIDTH)
from doc_support import declared_docs
from sdk_support import board_handle_of

BA = VXModule.BufferAcquisition
PME = BA.PythonMemException
CODES = vxsim.codes


@pytest.fixture
def cxp(board):
    """Board 0, the CoaXPress board, open; the call log empty."""
    board.Open(0)
    vxsim.clear_calls()
    return board


def be_bytes(value):
    return list(value.to_bytes(4, "big"))


READ_REG_MASTER = CALLS[0][1]


# --- state and argument checks -------------------------------------------------------------------


@pytest.mark.parametrize("call, sdk, args", CALL_PARAMS)
@pytest.mark.parametrize("history", ["new", "closed"])
def test_closed_board_raises_python_mem_exception_and_calls_nothing(board, call, sdk, args, history):
    check_needs_open_board(board, history, call, PME)


@pytest.mark.parametrize("call, sdk, args", CALL_PARAMS)
def test_each_form_passes_its_link_or_the_master_link(cxp, calls, call, sdk, args):
    call(cxp)
    assert calls(sdk) == [(board_handle_of(0),) + args]


@pytest.mark.parametrize("nbytes", [1, 2, 3, 6, 0xFFFFFFFF])
@pytest.mark.parametrize("with_link", [False, True], ids=["master", "link"])
def test_block_read_refuses_counts_not_a_multiple_of_4_before_the_library(cxp, calls, nbytes, with_link):
    with pytest.raises(ValueError, match=r"^The bytes parameter not a multiple of 4\.$"):
        cxp.CXPReadData(0, VENDOR, nbytes) if with_link else cxp.CXPReadData(VENDOR, nbytes)
    assert calls("VXCXPReadData") == []


def test_open_check_comes_before_the_multiple_of_4_check(board):
    with pytest.raises(PME, match="Board not open"):
        board.CXPReadData(VENDOR, 6)


@pytest.mark.parametrize(
    "call",
    [
        pytest.param(lambda b: b.CXPReadReg(-1), id="negative-address"),
        pytest.param(lambda b: b.CXPReadReg(1 << 32), id="address-above-32-bits"),
        pytest.param(lambda b: b.CXPReadReg(0.0), id="float-address"),
        pytest.param(lambda b: b.CXPWriteReg(SCRATCH, -1), id="negative-value"),
        pytest.param(lambda b: b.CXPReadData(VENDOR, 4.0), id="float-count"),
        pytest.param(lambda b: b.CXPWriteData(SCRATCH, [1, 256, 3]), id="element-256"),
        pytest.param(lambda b: b.CXPWriteData(SCRATCH, [1, -1]), id="negative-element"),
        pytest.param(lambda b: b.CXPWriteData(SCRATCH, [1.0]), id="float-element"),
        pytest.param(lambda b: b.CXPWriteData(SCRATCH, "abcd"), id="str"),
        pytest.param(lambda b: b.CXPWriteData(SCRATCH, b"abcd"), id="bytes"),
        pytest.param(lambda b: b.CXPWriteData(SCRATCH, 5), id="int"),
        pytest.param(lambda b: b.CXPReadReg(1, 2, 3), id="too-many"),
    ],
)
def test_arguments_outside_their_types_call_nothing(cxp, call):
    with pytest.raises(TypeError):
        call(cxp)
    assert vxsim.calls() == []


# --- the camera's register space --------------------------------------------------------------------


def test_reads_the_bootstrap_registers(cxp):
    assert cxp.CXPReadReg(MAGIC) == 0xC0A79AE5
    assert (cxp.CXPReadReg(0, WIDTH), cxp.CXPReadReg(3, HEIGHT)) == (1280, 1024)
    vendor = cxp.CXPReadData(VENDOR, 32)
    assert isinstance(vendor, list) and len(vendor) == 32
    assert bytes(vendor).rstrip(b"\x00") == b"Orvane Optics"
    assert cxp.CXPReadData(2, HEIGHT - 4, 8) == be_bytes(1280) + be_bytes(1024)


@pytest.mark.parametrize("value", [0, 1, 0x80000000, 0xFFFFFFFF])
def test_register_write_then_read_every_32_bit_value(cxp, value):
    cxp.CXPWriteReg(SCRATCH, value)
    assert cxp.CXPReadReg(SCRATCH) == value
    assert cxp.CXPReadData(1, SCRATCH, 4) == be_bytes(value)


@pytest.mark.parametrize(
    "make, expected",
    [
        (lambda: [1, 2, 3, 4, 255, 0, 128, 7], [1, 2, 3, 4, 255, 0, 128, 7]),
        (lambda: (9, 8, 7, 6), [9, 8, 7, 6]),
        (lambda: bytearray(b"\x00\xffab"), [0, 255, 97, 98]),
        (lambda: (n for n in (5, 6, 7, 8)), [5, 6, 7, 8]),
        (lambda: {5: "a", 6: "b", 7: "c", 8: "d"}.keys(), [5, 6, 7, 8]),
        (lambda: map(int, "1234"), [1, 2, 3, 4]),
        (lambda: zip(), []),
    ],
    ids=["list", "tuple", "bytearray", "generator", "dict-keys", "map", "empty-zip"],
)
def test_block_write_takes_sequences_and_iterables_of_bytes(cxp, calls, make, expected):
    cxp.CXPWriteData(0, SCRATCH, make())
    assert calls("VXCXPWriteData") == [(board_handle_of(0), 0, SCRATCH, bytes(expected), len(expected))]
    assert cxp.CXPReadData(2, SCRATCH, len(expected)) == expected


def test_block_write_of_three_bytes_and_of_an_empty_list(cxp, calls):
    cxp.CXPWriteData(SCRATCH, [1, 2, 3])
    cxp.CXPWriteData(SCRATCH, [])
    assert [(args[3], args[4]) for args in calls("VXCXPWriteData")] == [(b"\x01\x02\x03", 3), (b"", 0)]


def test_block_read_of_0_bytes(cxp, calls):
    assert cxp.CXPReadData(VENDOR, 0) == []
    assert calls("VXCXPReadData") == [(board_handle_of(0), MASTER, VENDOR, 0, 4)]


def test_keywords_in_any_order_reach_the_link_form(cxp, calls):
    cxp.CXPWriteReg(value=6, address=SCRATCH, link=2)
    assert calls("VXCXPWriteReg") == [(board_handle_of(0), 2, SCRATCH, 6)]
    assert cxp.CXPReadReg(address=SCRATCH, link=1) == 6
    assert cxp.CXPReadData(address=SCRATCH, bytes=4) == [0, 0, 0, 6]
    cxp.CXPWriteData(data=[1, 2, 3, 4], address=SCRATCH)
    assert cxp.CXPReadData(link=3, address=SCRATCH, bytes=4) == [1, 2, 3, 4]


def test_derived_acquisition_objects_have_the_members(ba):
    for cls in (ba.clsCircularAcquisition, ba.clsSeqAcquisition):
        acq = cls()
        acq.Open(0)
        assert acq.CXPReadReg(MAGIC) == 0xC0A79AE5
        acq.Close()


# --- failures from the library ------------------------------------------------------------------------

# result code -> (exception type, message), the same in all eight members but one
TABLE = {
    4496: (ValueError, "Board is not a CXP device."),
    4497: (PME, "Timeout waiting for acknowledgement."),
    4498: (PME, "Error code in camera acknowledgement."),
}


@pytest.mark.parametrize("code", sorted(TABLE))
@pytest.mark.parametrize("call, sdk, args", CALL_PARAMS)
def test_result_code_table(cxp, call, sdk, args, code):
    vxsim.fail(sdk, code)
    kind, message = TABLE[code]
    if code == 4498 and call is READ_REG_MASTER:
        message = "Illformed acknowledgement from camera"  # the register read on the master link alone
    with pytest.raises(kind) as raised:
        call(cxp)
    assert type(raised.value) is kind and str(raised.value) == message


@pytest.mark.parametrize("code", [1, 4163, 4495, 4499, CODES["SIM_BAD_HANDLE"]])
def test_other_codes_are_not_errors_and_leave_nothing_unset(cxp, code):
    # The library wrote nothing: the register reads 0, the block holds no bytes.
    for _, _, sdk, _ in CALLS:
        vxsim.fail(sdk, code, times=None)
    assert cxp.CXPReadReg(WIDTH) == 0
    assert cxp.CXPReadReg(1, WIDTH) == 0
    assert cxp.CXPReadData(VENDOR, 8) == []
    assert cxp.CXPWriteReg(SCRATCH, 1) is None
    assert cxp.CXPWriteData(2, SCRATCH, [1]) is None


def test_other_code_after_the_library_did_its_work_keeps_the_results(cxp):
    vxsim.fail("VXCXPReadReg", 1, write_outputs=True)
    vxsim.fail("VXCXPReadData", 1, write_outputs=True)
    assert cxp.CXPReadReg(WIDTH) == 1280
    assert cxp.CXPReadData(WIDTH, 4) == be_bytes(1280)


@pytest.mark.parametrize(
    "call, kind, message",
    [
        (lambda b: b.CXPReadReg(4, MAGIC), PME, "Timeout waiting for acknowledgement."),
        (lambda b: b.CXPReadReg(0x10), PME, "Illformed acknowledgement from camera"),
        (lambda b: b.CXPReadReg(MASTER, 0x10), PME, "Error code in camera acknowledgement."),
        (lambda b: b.CXPReadData(VENDOR, 0x44), PME, "Error code in camera acknowledgement."),
        (lambda b: b.CXPWriteReg(MAGIC, 0), PME, "Error code in camera acknowledgement."),
        (lambda b: b.CXPWriteData(MODEL + 30, [0, 0, 0, 0]), PME, "Error code in camera acknowledgement."),
        (lambda b: b.CXPWriteData(0xFFFFFFFE, [0, 0, 0, 0]), PME, "Error code in camera acknowledgement."),
    ],
    ids=["link-without-camera", "unknown-address", "unknown-address-master-by-number", "block-past-the-text",
         "read-only-magic", "read-only-model", "past-the-address-space"],
)
def test_camera_failures(cxp, call, kind, message):
    with pytest.raises(kind) as raised:
        call(cxp)
    assert str(raised.value) == message
    assert cxp.CXPReadReg(MAGIC) == 0xC0A79AE5  # nothing was overwritten


@pytest.mark.parametrize("call, sdk, args", CALL_PARAMS)
def test_camera_link_board_is_not_a_cxp_device(board, call, sdk, args):
    board.Open(1)
    with pytest.raises(ValueError, match=r"^Board is not a CXP device\.$"):
        call(board)


# --- a camera claiming more than it sends ------------------------------------------------------------


@pytest.mark.parametrize("extra", [4, 1, 0x10000, 0xFFFFFFFF])
@pytest.mark.parametrize("nbytes", [0, 4, 32])
def test_block_read_never_returns_more_than_was_asked(cxp, extra, nbytes):
    expected = cxp.CXPReadData(VENDOR, nbytes)
    cxp.CXPWriteReg(ACK_EXTRA, extra)
    assert cxp.CXPReadData(VENDOR, nbytes) == expected
    assert len(expected) == nbytes


# --- docstrings -----------------------------------------------------------------------------------------

WRITE_ADDRESS = "        :param int address: The byte address of the register to write to.\n"
WRITE_VALUE = "        :param int value:       The value to write to the specified register.\n"
DATA_FIRST = "Read from CXP data space (buffer size should be multiple of 4)"

DOCS = {
    "CXPReadReg": [
        "\n        Read the value of a single CoaXPress register on the master link.\n\n" + REG_ADDRESS + READ_RETURNS,
        "\n        Read the value of a single CoaXPress register on the link specified.\n\n"
        "        :param int link: The camera link to read data from.\n" + REG_ADDRESS + READ_RETURNS,
    ],
    "CXPReadData": [
        f"\n        {DATA_FIRST} on the Master Link.\n\n" + DATA_PARAMS + READ_RETURNS,
        f"\n        {DATA_FIRST} on the link specified.\n\n"
        "        :param int link: The cxp link to read data from.\n" + DATA_PARAMS + READ_RETURNS,
    ],
    "CXPWriteReg": [
        "\n        Write the value of a single CoaXPress register on the Master link.\n\n" + WRITE_ADDRESS + WRITE_VALUE
        + VOID,
        "\n        Write the value of a single CoaXPress register on the link specified.\n\n" + WRITE_ADDRESS
        + "        :param int link: The cxp link to write data to.\n" + WRITE_VALUE + VOID,
    ],
    "CXPWriteData": [
        "\n        Write to CXP data space on the master link.\n\n" + DATA_ADDRESS + DATA_LIST + VOID,
        "\n        Write to CXP data space on the link specified.\n\n" + DATA_ADDRESS
        + "        :param int link: The camera link to write data to.\n" + DATA_LIST + VOID,
    ],
}


@pytest.mark.parametrize("name", list(DOCS))
def test_docstrings_and_keyword_names_in_overload_order(name):
    overloads = declared_docs(getattr(BA.clsBufferedAcquisition, name))
    assert [doc for _, doc in overloads] == [doc + RAISES for doc in DOCS[name]]
    keywords = {"CXPReadReg": "address", "CXPReadData": "address, bytes", "CXPWriteReg": "address, value",
                "CXPWriteData": "address, data"}[name].split(", ")
    for (signature, _), names in zip(overloads, [keywords, ["link"] + keywords]):
        assert [part.split(":")[0] for part in signature.split("(", 1)[1].split(", ")[1:]] == names


def test_members_come_in_their_order():
    names = list(vars(BA.clsBufferedAcquisition))
    start = names.index("CXPReadReg")
    assert names[start:start + 5] == ["CXPReadReg", "CXPReadData", "CXPWriteReg", "CXPWriteData", "RegName"]
    assert names[start - 1] == "ReadImageFiles"
