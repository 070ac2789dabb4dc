"""CLComm: the Camera Link serial port class, its port information and enumerations."""

import pathlib
import runpy
import time

import pytest
import vxsim

import VXModule
from doc_support import check_enumeration, check_plain, listed_members
from sdk_support import BlockedWait, args_of

CL = VXModule.CLComm
PME = VXModule.BufferAcquisition.PythonMemException

INVALID_REFERENCE = "The serial reference is not valid."
NULL_POINTER = "A NULL pointer was passed into the function."
TIMEOUT = -10004
SIG_CANCEL = -1015
BUFFER_TOO_SMALL = -10001  # a code none of the members' tables lists


def fail(name, code, **options):
    """Arms a fault; the serial library's codes are negative, the fault takes their 32 bits."""
    vxsim.fail(name, code & 0xFFFFFFFF, **options)


@pytest.fixture
def port():
    """A port object opened on serial index 1, with the call log emptied."""
    serial = CL.clsCLAllSerial()
    serial.SerialInit(1)
    vxsim.clear_calls()
    return serial


# --- the sub-module and its enumerations ------------------------------------------------------

ENUMS = {
    "ErrorCodes": (
        "\n        Error codes used in :py:class:`.clsCLAllSerial`.\n\n\t\t",
        [("CLErrNoErr", 0, "No Error"), ("CLErrTimeout", -10004, "Timeout")],
    ),
    "VXCLErrorCodes": (
        "\n        Error codes used by the VXSerial library.\n\n\t\t",
        [("VXCLOk", 0, "No Error"), ("VXCLWarnSigCancel", -1015, "VXSerialRead signal was cancelled")],
    ),
    "Versions": (
        "\n        Camera link versions.\n\n\t\t",
        [
            ("CL_VERSION_NO_VERSION", 1, "Not a CL dll"),
            ("CL_VERSION_1_0", 2, "Oct 2000 compliant"),
            ("CL_VERSION_1_1", 3, "Oct 2001 compliant"),
            ("CL_VERSION_2_0", 4, "Feb 2012 compliant"),
            ("CL_VERSION_2_1", 5, "Apr 2018 compliant"),
        ],
    ),
    "BaudRates": (
        "\n        Camera link baud rates.\n\n\t\t",
        [
            ("CLBaudRate9600", 1, "9600 baud"),
            ("CLBaudRate19200", 2, "19200 baud"),
            ("CLBaudRate38400", 4, "38400 baud"),
            ("CLBaudRate57600", 8, "57600 baud"),
            ("CLBaudRate115200", 16, "115200 baud"),
            ("CLBaudRate230400", 32, "230400 baud"),
            ("CLBaudRate460800", 64, "460800 baud"),
            ("CLBaudRate921600", 128, "921600 baud"),
            ("CLBaudRateAutoMax", 1073741824, "Max supported baud"),
        ],
    ),
}


def test_submodule_docstring_and_declaration_order():
    assert CL.__doc__ == "\n    **CLComm**\n    ------------------------\n    Interface to read and write to a Camera Link serial port.\n\n    "
    declared = [name for name, value in vars(CL).items() if isinstance(value, type)]
    assert declared == [*ENUMS, "PortInfo", "clsCLAllSerial"]
    assert CL.clsCLAllSerial.__module__ == "VXModule.CLComm"


@pytest.mark.parametrize("name", list(ENUMS))
def test_enum_members_values_and_docstrings(name):
    enum = getattr(CL, name)
    doc, members = ENUMS[name]
    check_enumeration(enum, members)
    assert listed_members(enum, doc) == [f"  {member} : {text}" for member, _, text in members]
    assert not any(hasattr(CL, member) for member, _, _ in members), "members are not exported into CLComm"


def test_negative_codes_stay_signed():
    assert int(CL.ErrorCodes.CLErrTimeout) == -10004
    assert int(CL.VXCLErrorCodes.VXCLWarnSigCancel) == -1015
    assert CL.ErrorCodes(-10004) == CL.ErrorCodes.CLErrTimeout


@pytest.mark.parametrize("name", list(ENUMS))
def test_enums_have_no_ordering_or_bit_operators(name):
    check_plain(getattr(CL, name))


def test_port_info_cannot_be_made_from_python():
    with pytest.raises(TypeError, match="No constructor defined"):
        CL.PortInfo()


# --- docstrings and keyword names ------------------------------------------------------------

READ_TAIL = (
    "        :param int SerialTimeout: Indicates the timeout value in miliseconds.\n"
    "        :rtype: bytearray\n"
    "        :return: Returns the data read from the serial device as a bytearray.\n"
    "        :raises ValueError: The serial reference is not valid.\n"
    "        :raises ValueError: A NULL pointer was passed into the function.\n"
    "        :raises RuntimeError: The timeout has elapsed.\n"
    "        :raises RuntimeError: Error with the receiver FIFO during initialization.\n\n        "
)
NOT_A_CXP_DEVICE = (
    "        :raises ValueError: if the board is not a CXP device.\n"
    "        :raises RuntimeError: if timed out waiting for acknowledgement.\n"
    "        :raises RuntimeError: if error code in acknowledgement from camera.\n        "
)

METHOD_DOCS = [
    ("SerialInit", "\n        Opens the board select dialog, and initializes the chosen device.\n\n        :Return Type: void\n        "),
    (
        "SerialInit",
        "\n        Initializes the device referred to by serialIndex. Only CL boards are considered a serial device. \n\n"
        "        :Parameters: - **SerialIndex** (`int`) - The serial device number to open.  \n"
        "        :Return Type: void\n"
        "        :Raises: - **ValueError** - Not a valid index.\n"
        "                 -  **ValueError** - The serial device specified by serialIndex was not found.\n\n        ",
    ),
    (
        "SerialClose",
        "\n        Closes the serial device and cleans up resources associated with it. Does nothing, if the device "
        "is not Initialized.\n\n        :rtype: void\n\n        ",
    ),
    (
        "SerialWrite",
        "\n        This method writes a string of characters to the serial device. \n\n"
        "        :param bytearray message: The message to send to the serial device. Can be a string if sending "
        "ASCII data.\n"
        "        :param int serialTimeout: Indicates the timeout value in miliseconds.\n"
        "        :rtype: int\n"
        "        :return: The number of bytes written to the port.\n\n        ",
    ),
    (
        "SetBaudRate",
        "\n        Query the board number of the opened CXP register device.\n\n"
        "        :param baudRate: (:py:class:`.BaudRates`)  The baud rate you want to use.\n\n"
        "        :rtype: void\n" + NOT_A_CXP_DEVICE,
    ),
    (
        "SerialRead",
        "\n        Reads data from the serial device.\n\n        :param int numBytesAvailable: Number of bytes to read.\n"
        + READ_TAIL,
    ),
    ("SerialReadEx", "\n        Reads data from the serial device.\n\n" + READ_TAIL),
    ("FlushPort", "\n        Discards any bytes that are available in the input buffer. \n\n        "),
    (
        "GetNumBytesAvailable",
        "\n        Returns the number of bytes that are received, but not yet read out of the the serial device.\n\n"
        "        :rtype: int\n"
        "        :return: Returns the number of bytes that are received, but not yet read out of the the serial "
        "device.\n" + NOT_A_CXP_DEVICE,
    ),
    (
        "GetSupportedBaudRates",
        "\n        Returns the valid baud rates of the interface. The return value is represented as a bitfield "
        "with the bitfield values be as follows:\n\n        .. hlist::\n           :columns: 1\n\n"
        + "".join(
            f"           * ``CL_BAUDRATE_{rate:<6} - bit {bit}``\n"
            for bit, rate in enumerate([9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600], 1)
        )
        + "\n        :rtype: int8\n        :return: Returns the valid baud rates of the interface.\n"
        "        :raises ValueError: if the board is not a CL device.\n"
        "        :raises RuntimeError: if timed out waiting for acknowledgement.\n"
        "        :raises RuntimeError: if error code in acknowledgement from camera.\n        ",
    ),
]


@pytest.mark.parametrize("name, doc", METHOD_DOCS, ids=[f"{n}-{i}" for i, (n, _) in enumerate(METHOD_DOCS)])
def test_method_docstrings(name, doc):
    # The binding layer puts a signature line (one per overload) in front of each text.
    assert doc + "\n" in getattr(CL.clsCLAllSerial, name).__doc__ + "\n"


@pytest.mark.parametrize(
    "owner, name, doc",
    [
        (CL, "clsCLAllSerial", "\n    Python Wrapper class around the clAllSerial functions.\n\n    "),
        (CL, "PortInfo", "\n    Class contains information regarding the opened port.\n\n    "),
        (
            CL.clsCLAllSerial,
            "PortInfo",
            "\n        Returns a :py:class:`.PortInfo` object which contains information regarding the opened port."
            "\n\n        :type: :py:class:`.PortInfo`\n        ",
        ),
        (CL.PortInfo, "ManufacturerName", "Manufacturer's name"),
        (CL.PortInfo, "PortID", "The identifier for the port."),
        (CL.PortInfo, "Version", "The version of the Camera Link specifications with which the framegrabber complies."),
    ],
    ids=lambda v: v if isinstance(v, str) and len(v) < 20 else None,
)
def test_class_and_property_docstrings(owner, name, doc):
    assert vars(owner)[name].__doc__ == doc


@pytest.mark.parametrize(
    "call, name",
    [
        (lambda p: p.SerialInit(BoardNumber=1), "clSerialInit"),
        (lambda p: p.SerialWrite(message=b"x", serialTimeout=5), "clSerialWrite"),
        (lambda p: p.SerialRead(numBytesAvailable=1, SerialTimeout=0), "clSerialRead"),
        (lambda p: p.SerialReadEx(SerialTimeout=0), "clSerialReadEx"),
        (lambda p: p.SetBaudRate(baudRate=CL.BaudRates.CLBaudRate9600), "clSetBaudRate"),
    ],
    ids=["SerialInit", "SerialWrite", "SerialRead", "SerialReadEx", "SetBaudRate"],
)
def test_keyword_names(call, name):
    serial = CL.clsCLAllSerial()
    serial.SerialInit(2)
    vxsim.clear_calls()
    call(serial)
    assert len(args_of(name)) == 1


@pytest.mark.parametrize(
    "call",
    [
        lambda p: p.SerialInit(serialIndex=1),
        lambda p: p.SerialRead(1, serialTimeout=0),
        lambda p: p.SerialWrite(b"x", SerialTimeout=0),
        lambda p: p.SerialRead(1.0, 0),
        lambda p: p.SerialRead(-1, 0),
        lambda p: p.SerialReadEx(2**32),
        lambda p: p.SetBaudRate(16),
        lambda p: p.SerialWrite(5),
        lambda p: p.SerialWrite(None),
    ],
    ids=[
        "serialIndex-keyword",
        "read-lowercase-timeout",
        "write-capital-timeout",
        "float-count",
        "negative-count",
        "timeout-above-32-bits",
        "baud-rate-as-int",
        "int-message",
        "None-message",
    ],
)
def test_arguments_the_binding_layer_refuses(port, call):
    with pytest.raises(TypeError):
        call(port)
    assert vxsim.calls() == []


# --- opening by index ---------------------------------------------------------------------------


def test_open_by_index_fills_port_info_from_the_library():
    vxsim.serial_configure(2, manufacturer=b"Acme", port_id=b"CL2 serial", version=3)
    serial = CL.clsCLAllSerial()
    serial.SerialInit(2)
    info = serial.PortInfo
    assert (info.ManufacturerName, info.PortID, info.Version) == ("Acme", "CL2 serial", CL.Versions.CL_VERSION_1_1)
    assert type(info.Version) is CL.Versions
    assert args_of("clSerialInit") == [(2,)]
    assert args_of("clGetPortInfo") == [(2, 128, 128)]
    assert vxsim.serial_port(2)["open"]


INIT_FAILURES = [
    pytest.param(-10005, ValueError, "Not a valid index.", id="invalid-index"),
    pytest.param(-10003, PME, "Port is valid but cannot be opened because it is in use.", id="in-use"),
    pytest.param(-1000, ValueError, "The serial device specified by serialIndex was not found.", id="not-found"),
    pytest.param(-10004, PME, "Board error.", id="other-negative"),
    pytest.param(7, PME, "Board error.", id="other-positive"),
]


@pytest.mark.parametrize("wrote, now_on", [(False, 1), (True, 2)], ids=["reference-unwritten", "reference-written"])
@pytest.mark.parametrize("code, error, message", INIT_FAILURES)
def test_open_failures_keep_port_info_and_whatever_reference_the_library_left(port, code, error, message, wrote,
                                                                                now_on):
    before = port.PortInfo
    # Written: the library opened port 2, stored its reference in the object and still reported failure.
    fail("clSerialInit", code, write_outputs=wrote)
    with pytest.raises(error) as raised:
        port.SerialInit(2)
    assert str(raised.value) == message
    assert (port.PortInfo.PortID, port.PortInfo.ManufacturerName) == (before.PortID, before.ManufacturerName)
    port.SerialWrite(b"where to?")
    assert vxsim.serial_written(now_on) == b"where to?"
    assert vxsim.serial_written(3 - now_on) == b""


@pytest.mark.parametrize(
    "prepare, index, error, message",
    [
        pytest.param(lambda: None, 3, ValueError, "Not a valid index.", id="past-the-last-board"),
        pytest.param(lambda: CL.clsCLAllSerial().SerialInit(1), 1, PME,
                     "Port is valid but cannot be opened because it is in use.", id="open-elsewhere"),
        pytest.param(lambda: vxsim.set_board(2, interface="other"), 2, ValueError,
                     "The serial device specified by serialIndex was not found.", id="board-without-serial"),
    ],
)
def test_open_failures_the_simulated_library_reports(prepare, index, error, message):
    prepare()
    with pytest.raises(error) as raised:
        CL.clsCLAllSerial().SerialInit(index)
    assert str(raised.value) == message


def test_second_open_leaves_the_first_port_open(port):
    port.SerialInit(2)
    assert vxsim.serial_port(1)["open"] and vxsim.serial_port(2)["open"]
    assert "board 2" in port.PortInfo.PortID
    port.SerialWrite(b"to 2")
    assert (vxsim.serial_written(1), vxsim.serial_written(2)) == (b"", b"to 2")


# --- opening through the dialog -------------------------------------------------------------------


def test_dialog_open_uses_the_fourth_output_as_serial_index():
    vxsim.set_dialog(board_number=0, serial_index=2)
    serial = CL.clsCLAllSerial()
    serial.SerialInit()
    assert args_of("DoBrdOpenDialog") == [(6, 0xD0)]
    assert args_of("clSerialInit") == [(2,)]
    assert "board 2" in serial.PortInfo.PortID


@pytest.mark.parametrize(
    "result, error, message",
    [
        pytest.param(1, PME, "No Camera Link frame grabbers installed.", id="none-installed"),
        pytest.param(2, ValueError, "User hit the cancel button.", id="cancelled"),
        pytest.param(4, PME, "Error communicating with driver.", id="driver"),
        pytest.param(3, PME, "Dialog error.", id="other"),
    ],
)
def test_dialog_failures_leave_the_open_port_alone(port, result, error, message):
    before = port.PortInfo
    vxsim.set_dialog(result=result, serial_index=2)
    with pytest.raises(error) as raised:
        port.SerialInit()
    assert str(raised.value) == message
    assert args_of("clSerialInit") == []
    assert port.PortInfo.PortID == before.PortID
    port.SerialWrite(b"x")
    assert vxsim.serial_written(1) == b"x"


# --- closing and a port object without a port ---------------------------------------------------

MEMBERS_ON_THE_PORT = [
    pytest.param(lambda p: p.SerialWrite("x"), id="SerialWrite"),
    pytest.param(lambda p: p.SetBaudRate(CL.BaudRates.CLBaudRate9600), id="SetBaudRate"),
    pytest.param(lambda p: p.SerialRead(1, 0), id="SerialRead"),
    pytest.param(lambda p: p.SerialReadEx(0), id="SerialReadEx"),
    pytest.param(lambda p: p.FlushPort(), id="FlushPort"),
    pytest.param(lambda p: p.GetNumBytesAvailable(), id="GetNumBytesAvailable"),
    pytest.param(lambda p: p.GetSupportedBaudRates(), id="GetSupportedBaudRates"),
]


@pytest.mark.parametrize("call", MEMBERS_ON_THE_PORT)
@pytest.mark.parametrize("state", ["new", "closed"])
def test_members_without_an_open_port_pass_a_null_reference(call, state):
    serial = CL.clsCLAllSerial()
    if state == "closed":
        serial.SerialInit(1)
        serial.SerialClose()
    vxsim.clear_calls()
    with pytest.raises(ValueError, match=f"^{INVALID_REFERENCE}$"):
        call(serial)
    (name, args), = vxsim.calls()
    assert args[0] == 0


def test_close_closes_the_port_and_keeps_its_description(port):
    info = port.PortInfo.PortID
    port.SerialClose()
    port.SerialClose()
    refs = [args[0] for args in args_of("clSerialClose")]
    assert refs[0] != 0 and refs[1] == 0
    assert not vxsim.serial_port(1)["open"]
    assert port.PortInfo.PortID == info
    CL.clsCLAllSerial().SerialInit(1)  # free again


def test_new_object_port_info_is_empty():
    info = CL.clsCLAllSerial().PortInfo
    assert (info.ManufacturerName, info.PortID) == ("", "")
    assert type(info.Version) is CL.Versions and int(info.Version) == 0
    assert info.Version not in CL.Versions.__members__.values()


def test_port_info_is_a_new_copy_each_time(port):
    first, second = port.PortInfo, port.PortInfo
    assert first is not second
    assert (first.ManufacturerName, first.PortID, first.Version) == (second.ManufacturerName, second.PortID, second.Version)


# --- port information texts --------------------------------------------------------------------


@pytest.mark.parametrize(
    "text, expected",
    [
        pytest.param(b"A" * 127, "A" * 127, id="127-bytes-fit"),
        pytest.param(b"B" * 128, "B" * 128, id="128-bytes-unterminated"),
        pytest.param(b"C" * 200, "C" * 128, id="longer-cut-at-the-buffer"),
        pytest.param(b"Caf\xc3\xa9", "Caf\u00e9", id="utf-8"),
        pytest.param(b"one\x00two", "one", id="up-to-the-first-NUL"),
    ],
)
def test_port_info_texts_stay_within_their_buffers(text, expected):
    vxsim.serial_configure(1, manufacturer=text, port_id=text)
    serial = CL.clsCLAllSerial()
    serial.SerialInit(1)
    assert (serial.PortInfo.ManufacturerName, serial.PortInfo.PortID) == (expected, expected)


def test_port_info_text_that_is_not_utf_8():
    vxsim.serial_configure(1, port_id=b"\xff\xfe")
    serial = CL.clsCLAllSerial()
    serial.SerialInit(1)
    info = serial.PortInfo
    with pytest.raises(UnicodeDecodeError):
        info.PortID


@pytest.mark.parametrize("version", [0, 9, 0x7FFFFFFF])
def test_version_outside_the_members_is_kept(version):
    vxsim.serial_configure(1, version=version)
    serial = CL.clsCLAllSerial()
    serial.SerialInit(1)
    assert int(serial.PortInfo.Version) == version


def test_failing_port_info_does_not_fail_the_open():
    vxsim.serial_configure(1, manufacturer=b"Acme", version=5)
    fail("clGetPortInfo", -10005)
    serial = CL.clsCLAllSerial()
    serial.SerialInit(1)
    info = serial.PortInfo
    assert (info.ManufacturerName, info.PortID, int(info.Version)) == ("", "", 0)
    assert vxsim.serial_port(1)["open"]


# --- writing -------------------------------------------------------------------------------------


@pytest.mark.parametrize(
    "message, sent",
    [
        pytest.param("id?\r", b"id?\r", id="ascii-text"),
        pytest.param("\u00e9", b"\xc3\xa9", id="text-counted-in-utf-8-bytes"),
        pytest.param(b"\x00\xff", b"\x00\xff", id="bytes"),
        pytest.param(bytearray(b"\x00\xff"), b"\x00\xff", id="bytearray"),
        pytest.param("", b"", id="empty"),
    ],
)
def test_write_sends_the_bytes_and_returns_the_count(port, message, sent):
    assert port.SerialWrite(message) == len(sent)
    assert vxsim.serial_written(1) == sent
    assert args_of("clSerialWrite")[0][1:] == (sent, len(sent), 1000)


def test_write_passes_its_timeout(port):
    port.SerialWrite(b"a", serialTimeout=0)
    port.SerialWrite(b"a", 4294967295)
    assert [args[3] for args in args_of("clSerialWrite")] == [0, 4294967295]


def test_write_with_an_unlisted_code_returns_the_count(port):
    fail("clSerialWrite", BUFFER_TOO_SMALL, write_outputs=True)
    assert port.SerialWrite(b"abc") == 3


# --- the camera's answers and reading ------------------------------------------------------------


@pytest.mark.parametrize(
    "commands, answers",
    [
        pytest.param([b"exp=1234\r", b"exp?\r"], b"OK\r1234\r", id="set-and-ask-exposure"),
        pytest.param([b"ex", b"p=77\r\n", b"exp?\r"], b"OK\r77\r", id="command-in-pieces"),
        pytest.param([b"exp=0\r", b"exp=x\r", b"hello\r"], b"ERR\rERR\rERR\r", id="refused"),
    ],
)
def test_camera_answers_commands(port, commands, answers):
    for command in commands:
        port.SerialWrite(command)
    assert port.SerialRead(len(answers), 2000) == answers


def test_scripted_answer_and_id(port):
    vxsim.serial_script(1, b"id?", b"CAM-42\r")
    port.SerialWrite("id?\r")
    assert port.SerialReadEx(2000) == b"CAM-42\r"
    vxsim.serial_script(1, b"id?", None)
    port.SerialWrite("id?\r")
    own = port.SerialReadEx(2000)
    assert own.endswith(b"\r") and own != b"CAM-42\r"


def test_read_waits_for_bytes_that_arrive_later(port):
    vxsim.serial_feed(1, b"la")
    vxsim.serial_feed(1, b"te", delay_ms=50)
    assert port.SerialRead(4, 5000) == b"late"


def test_read_releases_the_interpreter_lock(port):
    # Entering the block polls on this thread: it runs only while the reader waits without the lock.
    with BlockedWait(lambda: port.SerialRead(4, 10000), "clSerialRead") as reading:
        vxsim.serial_feed(1, b"wake")
    assert (reading.error, reading.result) == (None, b"wake")


def test_read_cut_short_by_a_close_returns_nothing(port):
    with BlockedWait(lambda: port.SerialReadEx(10000), "clSerialReadEx") as reading:
        port.SerialClose()
    assert (reading.error, reading.result) == (None, b"")


@pytest.mark.parametrize(
    "read, expected",
    [
        pytest.param(lambda p: p.SerialRead(5, 0), b"ab", id="read-some-of-five"),
        pytest.param(lambda p: p.SerialRead(1, 0), b"a", id="read-one"),
        pytest.param(lambda p: p.SerialRead(0, 0), b"", id="read-none"),
        pytest.param(lambda p: p.SerialReadEx(0), b"ab", id="read-ex"),
    ],
)
def test_read_on_timeout_returns_what_arrived(port, read, expected):
    vxsim.serial_feed(1, b"ab")
    assert read(port) == expected


def test_read_ex_with_nothing_there_returns_empty(port):
    assert port.SerialReadEx(0) == b""


@pytest.mark.parametrize(
    "read, asked",
    [
        pytest.param(lambda p: p.SerialRead(1000, 0), 256, id="read-limited"),
        pytest.param(lambda p: p.SerialRead(256, 0), 256, id="read-full-buffer"),
        pytest.param(lambda p: p.SerialReadEx(0), 256, id="read-ex"),
    ],
)
def test_read_never_returns_more_than_its_buffer(port, read, asked):
    data = bytes(range(256)) + b"rest" * 20
    vxsim.serial_feed(1, data)
    assert read(port) == data[:256]
    assert vxsim.calls()[-1][1][1] == asked
    assert port.GetNumBytesAvailable() == len(data) - 256


@pytest.mark.parametrize(
    "excess, read, expected",
    [
        pytest.param(5, lambda p: p.SerialRead(3, 0), b"abc" + bytes(5), id="read-beyond-what-was-asked"),
        pytest.param(5, lambda p: p.SerialReadEx(0), b"abc" + bytes(5), id="read-ex"),
        pytest.param(1000, lambda p: p.SerialRead(3, 0), b"abc" + bytes(253), id="read-cut-at-the-buffer"),
        pytest.param(2**32 - 3, lambda p: p.SerialReadEx(0), b"abc" + bytes(253), id="read-ex-cut-at-the-buffer"),
    ],
)
def test_read_believes_an_overstated_count_only_within_its_zeroed_buffer(port, excess, read, expected):
    vxsim.serial_configure(1, read_excess=excess)
    vxsim.serial_feed(1, b"abc")
    assert read(port) == expected


@pytest.mark.parametrize("name", ["clSerialRead", "clSerialReadEx"])
@pytest.mark.parametrize(
    "code, error, message",
    [
        pytest.param(-10006, ValueError, INVALID_REFERENCE, id="invalid-reference"),
        pytest.param(-1017, ValueError, NULL_POINTER, id="null-pointer"),
        pytest.param(-1006, PME, "Error with the receiver FIFO during initialization.", id="fifo"),
        pytest.param(TIMEOUT, None, None, id="timeout-is-no-error"),
        pytest.param(SIG_CANCEL, None, None, id="cancel-is-no-error"),
    ],
)
def test_read_results(port, name, code, error, message):
    vxsim.serial_feed(1, b"xy")
    fail(name, code, write_outputs=True)
    read = (lambda: port.SerialRead(2, 0)) if name == "clSerialRead" else (lambda: port.SerialReadEx(0))
    if error is None:
        assert read() == b"xy"
    else:
        with pytest.raises(error) as raised:
            read()
        assert str(raised.value) == message


# --- writing, flushing, counting: result tables ----------------------------------------------------------------------


def test_flush_discards_what_arrived(port):
    vxsim.serial_feed(1, b"old")
    assert port.GetNumBytesAvailable() == 3
    port.FlushPort()
    assert port.GetNumBytesAvailable() == 0
    vxsim.serial_feed(1, b"new")
    assert port.SerialRead(3, 0) == b"new"


@pytest.mark.parametrize(
    "call, name, code, error, message",
    [
        pytest.param(lambda p: p.SerialWrite(b"abc"), "clSerialWrite", -10006, ValueError, INVALID_REFERENCE,
                     id="write-reference"),
        pytest.param(lambda p: p.SerialWrite(b"abc"), "clSerialWrite", -10004, PME, "Timed out waiting to write data.",
                     id="write-timeout"),
        pytest.param(lambda p: p.SerialWrite(b"abc"), "clSerialWrite", -1017, ValueError, NULL_POINTER,
                     id="write-null"),
        pytest.param(lambda p: p.FlushPort(), "clFlushPort", -10006, ValueError, INVALID_REFERENCE, id="flush-reference"),
        pytest.param(lambda p: p.FlushPort(), "clFlushPort", -1019, PME,
                     "An error occurred trying to flush the port.", id="flush-error"),
        pytest.param(lambda p: p.GetNumBytesAvailable(), "clGetNumBytesAvail", -10006, ValueError,
                     INVALID_REFERENCE, id="available-reference"),
        pytest.param(lambda p: p.GetNumBytesAvailable(), "clGetNumBytesAvail", -1018, PME,
                     "Error getting the number of bytes available.", id="available-error"),
        pytest.param(lambda p: p.GetSupportedBaudRates(), "clGetSupportedBaudRates", -10099, ValueError,
                     "Function does not exist in the  manufacturer's library.", id="rates-missing-function"),
        pytest.param(lambda p: p.GetSupportedBaudRates(), "clGetSupportedBaudRates", -10006, ValueError,
                     INVALID_REFERENCE, id="rates-reference"),
        pytest.param(lambda p: p.GetSupportedBaudRates(), "clGetSupportedBaudRates", -1017, PME,
                     "The baudRate parameter has a NULL pointer.", id="rates-null"),
        pytest.param(lambda p: p.SetBaudRate(CL.BaudRates.CLBaudRate9600), "clSetBaudRate", -10008, ValueError,
                     "The requested baud rate is not supported.", id="set-rate-unsupported"),
        pytest.param(lambda p: p.SetBaudRate(CL.BaudRates.CLBaudRate9600), "clSetBaudRate", -10006, ValueError,
                     INVALID_REFERENCE, id="set-rate-reference"),
    ],
)
def test_port_call_failures(port, call, name, code, error, message):
    fail(name, code)
    with pytest.raises(error) as raised:
        call(port)
    assert str(raised.value) == message


@pytest.mark.parametrize(
    "call, name, expected",
    [
        pytest.param(lambda p: p.FlushPort(), "clFlushPort", None, id="flush"),
        pytest.param(lambda p: p.SetBaudRate(CL.BaudRates.CLBaudRate9600), "clSetBaudRate", None, id="set-rate"),
        pytest.param(lambda p: p.GetNumBytesAvailable(), "clGetNumBytesAvail", 0, id="available"),
        pytest.param(lambda p: p.GetSupportedBaudRates(), "clGetSupportedBaudRates", 0, id="rates"),
    ],
)
def test_unlisted_codes_are_no_errors_and_unwritten_values_read_zero(port, call, name, expected):
    vxsim.serial_feed(1, b"pending")
    fail(name, BUFFER_TOO_SMALL)
    assert call(port) == expected


# --- baud rates ----------------------------------------------------------------------------------


def test_set_baud_rate_passes_the_member_value(port):
    port.SetBaudRate(CL.BaudRates.CLBaudRate115200)
    assert args_of("clSetBaudRate")[0][1] == 16
    assert vxsim.serial_port(1)["baud_rate"] == 16


@pytest.mark.parametrize(
    "supported, rate, now",
    [
        pytest.param(0b11, "CLBaudRate19200", 2, id="supported"),
        pytest.param(0b11 | 1 << 30, "CLBaudRateAutoMax", 2, id="automatic-maximum"),
        pytest.param(0b11, "CLBaudRate38400", None, id="unsupported"),
        pytest.param(0b11, "CLBaudRateAutoMax", None, id="no-automatic-maximum"),
    ],
)
def test_set_baud_rate_against_the_supported_rates(port, supported, rate, now):
    vxsim.serial_configure(1, supported_baud_rates=supported)
    if now is None:
        with pytest.raises(ValueError, match="^The requested baud rate is not supported.$"):
            port.SetBaudRate(getattr(CL.BaudRates, rate))
        assert vxsim.serial_port(1)["baud_rate"] == 1
    else:
        port.SetBaudRate(getattr(CL.BaudRates, rate))
        assert vxsim.serial_port(1)["baud_rate"] == now


@pytest.mark.parametrize(
    "field, reported",
    [
        pytest.param(0xFF | 1 << 30, 255, id="all-eight-and-automatic"),
        pytest.param(1 << 30, 0, id="automatic-only"),
        pytest.param(0x1F, 0x1F, id="up-to-115200"),
        pytest.param(0x1FF, 0xFF, id="bit-8-dropped"),
    ],
)
def test_supported_baud_rates_report_the_low_eight_bits(port, field, reported):
    vxsim.serial_configure(1, supported_baud_rates=field)
    assert port.GetSupportedBaudRates() == reported


# --- the example ---------------------------------------------------------------------------------


def test_serial_command_example(capsys):
    example = pathlib.Path(__file__).parent.parent / "examples" / "serial_command.py"
    main = runpy.run_path(str(example))["main"]
    vxsim.serial_feed(1, b"stale\r")  # flushed before the command goes out
    main("exp=250", 1)
    main("exp?", 1)
    out = capsys.readouterr().out
    assert "'exp=250' -> 'OK'" in out and "'exp?' -> '250'" in out
    assert not vxsim.serial_port(1)["open"]


# --- answers take the time of their bytes on the line ------------------------------------------------


def exchange(port, rate, queries=20):
    """Sends `queries` exposure queries at once at `rate`; returns the bytes there right after the
    write, the answers, and the seconds until the last one was read."""
    port.SetBaudRate(rate)
    answers = b"%d\r" % vxsim.serial_port(1)["exposure"] * queries
    start = time.monotonic()
    port.SerialWrite(b"exp?\r" * queries)
    at_once = port.GetNumBytesAvailable()
    read = port.SerialRead(len(answers), 10000)
    return at_once, len(answers), read == answers, time.monotonic() - start


def test_answers_arrive_at_the_line_speed(port):
    # 20 answers of 6 bytes, 10 bits a byte: 125 ms at 9600 baud, 10.4 ms at 115200.
    at_once, size, complete, slow = exchange(port, CL.BaudRates.CLBaudRate9600)
    assert (size, complete) == (120, True)
    assert at_once < size
    assert 0.12 <= slow < 5
    _, _, complete, fast = exchange(port, CL.BaudRates.CLBaudRate115200)
    assert complete
    assert slow / fast > 3
