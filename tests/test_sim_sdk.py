"""The simulated SDK seen the way the extension module sees it: through its C
functions (here with ctypes), steered by vxsim."""

import contextlib
import ctypes as C
import errno
import os
import textwrap

import pytest
import vxsim

from sdk_support import BlockedWait, BufferArray, OnThread, check_python, interpreter_lock_kept, until
from sim_sdk_support import ANY, D, H, I, U, BoardEntry, sdk

FOREVER = 0xFFFFFFFF
CODES = vxsim.codes


def frame_bytes(address, size):
    return C.string_at(address, size)


# ---------------------------------------------------------------- boards, opens, inquiry


@pytest.mark.parametrize("board_type, number, options, expected", [
    (ANY, 0, 1, CODES["BOARD_IN_USE"]),
    (ANY, 0, 0x100, 0),
    (ANY, 0, 0xE0, 0),
    (ANY, 0, 0x60, CODES["BOARD_IN_USE"]),
    (ANY, 3, 1, CODES["NO_SUCH_BOARD"]),
    ("tarvo", 1, 1, 0),
    ("tarvo", 2, 1, CODES["NO_SUCH_BOARD"]),
    (0x1234, 0, 1, CODES["BAD_BOARD_TYPE"]),
])
def test_open_rules(board_type, number, options, expected):
    first = sdk.open(0)
    if board_type == "tarvo":
        board_type = vxsim.boards()[1]["type"]
    h = H(0)
    assert sdk.QaBrdOpenEx(board_type, number, C.byref(h), options) == expected
    opened = {first} | ({h.value} if expected == 0 else set())
    assert {handle for handle, _ in vxsim.open_handles()} == opened
    assert (h.value != 0) == (expected == 0)


def test_inquiry_follows_board_settings():
    vxsim.set_board(1, width=320, height=200, bits=10, timeout=750)
    h = sdk.open(1)
    expected = {0x10001: 320, 0x10002: 200, 0x10004: 10, 0x10005: 2, 0x10006: 750, 0x10007: 320 * 200 * 2,
                0x10009: 640, 4: 1, 1: vxsim.boards()[1]["type"]}
    value = U()
    got = {key: (sdk.QaBrdInquire(h, key, C.byref(value)), value.value)[1] for key in expected}
    assert got == expected
    assert sdk.QaBrdInquire(h, 0x7777, C.byref(value)) == CODES["BAD_INQUIRY_KEY"]


def test_unknown_handle_fails_without_writing():
    h = sdk.open(0)
    sdk.QaBrdClose(h)
    value, rec = U(0xAAAA), BufferArray()
    assert sdk.QaBrdInquire(h, 0x10001, C.byref(value)) == CODES["SIM_BAD_HANDLE"]
    assert sdk.QaBufferAllocCam(h, C.byref(rec), 4) == CODES["SIM_BAD_HANDLE"]
    assert sdk.VXIsCXP(h) == CODES["SIM_BAD_HANDLE"]
    assert sdk.QaBrdClose(h) == CODES["SIM_BAD_HANDLE"]
    assert (value.value, rec.SetId) == (0xAAAA, 0)


def test_config_file_and_camera_file(tmp_path, monkeypatch, capfd):
    config = tmp_path / "boards.cfg"
    config.write_text(textwrap.dedent("""\
        # one CoaXPress board
        [board]
        model = Zeta CXP-2
        zeta = yes
        interface = cxp
        bits = 16
        colour = red
        width = wide
        """))
    (tmp_path / "small.cam").write_text("width = 64\nheight = 32\nbits = 8\n")
    monkeypatch.setenv("VXSIM_CONFIG", str(config))
    monkeypatch.setenv("VXSIM_CAMERA_PATH", str(tmp_path))
    vxsim.reset()
    [board] = vxsim.boards()
    assert (board["model"], board["family"], board["bytes"], board["width"]) == ("Zeta CXP-2", "Zeta", 2, 640)
    assert "colour" in capfd.readouterr().err
    h = H()
    assert sdk.QaBrdOpenCam(ANY, 0, C.byref(h), b"missing.cam") == CODES["CAMERA_FILE"]
    assert vxsim.open_handles() == []
    assert sdk.QaBrdOpenCam(ANY, 0, C.byref(h), b"small.cam") == 0
    assert {k: vxsim.boards()[0][k] for k in ("width", "height", "bytes")} == {"width": 64, "height": 32, "bytes": 1}


# ---------------------------------------------------------------- base driver, dialog, search, timing


def test_board_strings_are_bounded():
    h = sdk.open(1)
    model, family = C.create_string_buffer(b"\xff" * 8), C.create_string_buffer(b"\xff" * 16)
    sw, conn = U(), U()
    assert sdk.VXGetBoardStrings(h, model, 6, family, 16, C.byref(sw), C.byref(conn)) == 0
    assert (model.raw[:7], family.value, sw.value, conn.value) == (b"Tarvo\x00\xff", b"Tarvo", 1, 1)
    text = C.create_string_buffer(b"\xff" * 10)
    assert sdk.VXErrorGetMes(h, 0xDEAD, text, 8) == 0
    assert text.raw[:9] == b"Unknown\x00\xff"


def test_registers_and_coaxpress_space():
    h = sdk.open(0)
    name, value = C.create_string_buffer(16), U()
    assert sdk.VXRegName(h, 4, name, 16) == 0 and name.value == b"VFG_CTRL"
    assert sdk.VXRegName(h, 4, name, 4) not in (0, CODES["REG_ILLEGAL"])
    assert sdk.VXRegName(h, 99, name, 16) == CODES["REG_ILLEGAL"]
    assert sdk.VXCXPReadReg(h, 255, 0, C.byref(value)) == 0 and value.value == 0xC0A79AE5
    assert sdk.VXCXPReadReg(h, 0, 0x3000, C.byref(value)) == 0 and value.value == 1280
    assert sdk.VXCXPReadReg(h, 4, 0, C.byref(value)) == CODES["CXP_BAD_LINK"]
    assert sdk.VXCXPReadReg(h, 0, 0x10, C.byref(value)) == CODES["CXP_BAD_ADDRESS"]
    data, got = C.create_string_buffer(6), U()
    assert sdk.VXCXPWriteData(h, 0, 0x8000, b"abcdef", 6) == 0
    assert sdk.VXCXPReadData(h, 0, 0x8000, 6, C.byref(got), data, 1) == 0 and data.raw == b"abcdef"
    assert sdk.VXCXPReadReg(sdk.open(1), 0, 0, C.byref(value)) == CODES["CXP_NOT_CXP"]


def test_dialog_script_and_board_search():
    out = [U(7) for _ in range(4)]
    assert sdk.DoBrdOpenDialog(0, 0xD0, *map(C.byref, out)) == 0
    assert [v.value for v in out] == [vxsim.boards()[0]["type"], 0, 1, 0]
    vxsim.set_dialog(result=2)
    out = [U(7) for _ in range(4)]
    assert sdk.DoBrdOpenDialog(0, 0xD0, *map(C.byref, out)) == 2
    assert [v.value for v in out] == [7] * 4
    entry = BoardEntry()
    assert sdk.KoSysBoardFindSWConnector(0xD0, 1, 2, C.byref(entry)) == 0
    assert (entry.BoardNumber, entry.Switch, entry.Connector) == (2, 1, 2)
    assert sdk.KoSysBoardFindSWConnector(0xD0, 3, 1, C.byref(entry)) == CODES["KO_NO_SUCH_BOARD"]
    h = H()
    assert sdk.KoBrdOpen(C.byref(entry), C.byref(h), 1) == 0
    assert vxsim.open_handles() == [(h.value, 2)]


@pytest.mark.parametrize("exposure, period, mode, output, expected", [
    (2.0, 20.0, 1, 3, 0),
    (2.0, 20.0, 3, 1, CODES["NTG_BAD_MODE"]),
    (float("nan"), 20.0, 0, 1, CODES["NTG_BAD_TIME"]),
    (2.0, 10001.0, 0, 1, CODES["NTG_BAD_TIME"]),
    (2.0, 20.0, 0, 0x4000, CODES["NTG_BAD_TIME"]),
    (30.0, 20.0, 0, 1, CODES["NTG_EXPOSURE_LONG"]),
])
def test_timing_generator_checks(exposure, period, mode, output, expected):
    h = sdk.open(0)
    assert sdk.KoConExposureControlSet(h, exposure, period, mode, 0, output) == expected
    got = [D(), D(), U(), I(), U()]
    assert sdk.KoConExposureControlGet(h, *map(C.byref, got)) == 0
    stored = [exposure, period, mode, 0, output] if expected == 0 else [1.0, 10.0, 0, 1, 1]
    assert [v.value for v in got] == stored


# ---------------------------------------------------------------- log and faults


@pytest.mark.parametrize("write_outputs", [False, True])
def test_fault_replaces_the_answer(write_outputs):
    h = sdk.open(0)
    value = U(0)
    vxsim.fail("QaBrdInquire", 0x77, times=2, write_outputs=write_outputs)
    answers = [sdk.QaBrdInquire(h, 0x10001, C.byref(value)) for _ in range(3)]
    assert answers == [0x77, 0x77, 0]
    vxsim.fail("VXIsCXP", 5, times=None)
    assert [sdk.VXIsCXP(h) for _ in range(3)] == [5, 5, 5]
    vxsim.clear_failures()
    assert sdk.VXIsCXP(h) == 1


def test_failed_open_writes_nothing_and_opens_nothing():
    vxsim.fail("QaBrdOpenEx", 9)
    h = H(0)
    assert sdk.QaBrdOpenEx(ANY, 0, C.byref(h), 1) == 9
    assert (h.value, vxsim.open_handles()) == (0, [])


def test_call_log_keeps_inputs_in_order():
    vxsim.clear_calls()
    h = sdk.open(0)
    sdk.KoConExposureControlSet(h, 2.5, 20.0, 1, -1, 3)
    sdk.QaBrdOpenCam(ANY, 1, C.byref(H()), None)
    assert vxsim.calls() == [("QaBrdOpenEx", (ANY, 0, 1)),
                             ("KoConExposureControlSet", (h, 2.5, 20.0, 1, -1, 3)),
                             ("QaBrdOpenCam", (ANY, 1, None))]
    vxsim.set_logging(False)
    sdk.VXIsCXP(h)
    assert vxsim.calls("VXIsCXP") == []


# ---------------------------------------------------------------- buffers and acquisition


def test_free_returns_memory_and_stale_records_fail():
    h = sdk.open(1)
    rec = sdk.alloc(h, 3)
    first = rec.FrameBuffers[0]
    assert first % 4096 == 0 and rec.FrameSize == 640 * 480
    copy = BufferArray.from_buffer_copy(rec)
    C.memset(first, 0x5A, 16)
    assert sdk.QaBufferFree(h, C.byref(rec)) == 0
    assert frame_bytes(first, 16) == bytes(16)  # the old address still reads, as zeros
    assert sdk.QaBufferFree(h, C.byref(copy)) == CODES["SIM_BAD_SET"]
    assert sdk.QaBufferAllocCam(h, C.byref(BufferArray()), 1) == CODES["TOO_FEW_BUFFERS"]


@pytest.mark.parametrize("keys, pixel", [
    ({"bits": 8}, lambda v: bytes([v & 0xFF])),
    ({"bits": 12}, lambda v: (v & 0xFFF).to_bytes(2, "little")),
    ({"bits": 24, "bytes": 3}, lambda v: bytes([v & 0xFF] * 3)),
    ({"bits": 48, "bytes": 6}, lambda v: (v & 0xFFFF).to_bytes(2, "little") * 3),
])
@pytest.mark.parametrize("roi", [None, (3, 2, 20, 5)])
def test_circular_frames_carry_the_pattern(keys, pixel, roi):
    vxsim.set_board(1, fps=0, width=40, height=8, **keys)
    h = sdk.open(1)
    rec = sdk.alloc(h, 4)
    x0, y0, width, height = roi or (0, 0, 40, 8)
    if roi:
        assert sdk.QaCircAqSetupROI(h, C.byref(rec), *roi, 0, 0) == 0
    else:
        assert sdk.QaCircAqSetup(h, C.byref(rec), 0, 0) == 0
    assert sdk.QaCirControl(h, C.byref(rec), 0, 0) == 0
    for n in (1, 2, 3):
        code, record = sdk.wait(h, rec)
        assert (code, record.FrameCount, record.NumLinesAcquired) == (0, n, height)
        assert (record.CXPXOffset, record.CXPYOffset, record.SetId) == (x0, y0, rec.SetId)
        size = len(pixel(0))
        image = frame_bytes(record.FrameAddress, width * height * size)
        expected = bytearray(b"".join(pixel(x + x0 + y + y0 + n) for y in range(height) for x in range(width)))
        expected[:4] = n.to_bytes(4, "little")
        assert image == bytes(expected)
        assert sdk.QaCirStatusSet(h, C.byref(rec), record, 0) == 0
    assert sdk.QaCircAqSetupROI(h, C.byref(rec), 30, 0, 20, 1, 0, 0) == CODES["SIM_SET_BUSY"]
    assert sdk.QaCirControl(h, C.byref(rec), 4, 0) == 0
    assert sdk.QaCircAqSetupROI(h, C.byref(rec), 30, 0, 20, 1, 0, 0) == CODES["SIM_BAD_ROI"]


@pytest.mark.parametrize("error_mode", [0, 3])
def test_full_ring_misses_or_overwrites(error_mode):
    vxsim.set_board(1, fps=1000)
    h = sdk.open(1)
    rec = sdk.alloc(h, 3)
    sdk.QaCircAqSetup(h, C.byref(rec), error_mode, 0)
    sdk.QaCirControl(h, C.byref(rec), 0, 0)
    captured, missed = U(), U()

    def twenty_frames():
        sdk.QaCaptureStatusGet(h, C.byref(rec), C.byref(captured), C.byref(missed))
        return captured.value + missed.value >= 20

    until(twenty_frames, "twenty frames")
    sdk.QaCirControl(h, C.byref(rec), 1, 0x100)
    sdk.QaCaptureStatusGet(h, C.byref(rec), C.byref(captured), C.byref(missed))
    counts = []
    while (result := sdk.wait(h, rec))[0] == 0:
        counts.append(result[1].FrameCount)
    assert result[0] == CODES["CIR_STOPPED"]
    if error_mode == 0:  # the first three frames wait; the rest had nowhere to go
        assert counts == [1, 2, 3] and missed.value > 0
    else:  # the newest three, oldest first
        assert counts == list(range(captured.value - 2, captured.value + 1)) and missed.value == 0


@pytest.mark.parametrize("command, expected", [
    (lambda h, rec: sdk.QaCirControl(h, C.byref(rec), 4, 0), CODES["CIR_ABORTED"]),
    (lambda h, rec: sdk.QaCirControl(h, C.byref(rec), 1, 0), CODES["CIR_STOPPED"]),
    (lambda h, rec: sdk.QaCircCleanUp(h, C.byref(rec)), CODES["CIR_CLEANUP"]),
    (lambda h, rec: sdk.QaBufferFree(h, C.byref(BufferArray.from_buffer_copy(rec))), CODES["CIR_CLEANUP"]),
])
def test_waiter_learns_why_frames_stopped(command, expected):
    sdk.QaTrigModeSet(h := sdk.open(1), 2, 30)  # one frame per trigger: none come
    rec = sdk.alloc(h, 2)
    sdk.QaCircAqSetup(h, C.byref(rec), 0, 0)
    sdk.QaCirControl(h, C.byref(rec), 0, 0)
    with BlockedWait(lambda: sdk.wait(h, rec, FOREVER)[0], "QaCirWaitDoneFrame") as waiting:
        assert command(h, rec) == 0
    assert (waiting.error, waiting.result) == (None, expected)


def test_control_codes_and_status_flags():
    vxsim.set_board(1, fps=200)
    h = sdk.open(1)
    rec = sdk.alloc(h, 4)
    assert sdk.QaCirControl(h, C.byref(rec), 0, 0) == CODES["CIR_NOT_SET_UP"]
    sdk.QaCircAqSetup(h, C.byref(rec), 3, 0)
    assert sdk.status(h, rec) == {"start": 0, "stop": 1, "abort": 0, "pause": 0, "cleanup": 0}
    assert [sdk.QaCirControl(h, C.byref(rec), cmd, 0) for cmd in (1, 3, 0, 0, 2)] == [210, 211, 0, 209, 0]
    assert sdk.status(h, rec) == {"start": 1, "stop": 0, "abort": 0, "pause": 1, "cleanup": 0}
    assert [sdk.QaCirControl(h, C.byref(rec), cmd, 0) for cmd in (3, 4, 9)] == [0, 0, 207]
    assert sdk.status(h, rec) == {"start": 0, "stop": 1, "abort": 1, "pause": 0, "cleanup": 0}
    sdk.QaCircCleanUp(h, C.byref(rec))
    assert sdk.status(h, BufferArray())["cleanup"] == 1  # no set named: the board's last acquisition


def test_triggered_sequence():
    h = sdk.open(1)
    rec = sdk.alloc(h, 3)
    assert sdk.QaTrigForce(h, 40) == CODES["TRIGGER_NOT_ALLOWED"]
    assert sdk.QaTrigModeSet(h, 3, 31) == 0
    assert sdk.QaSeqAqSetup(h, C.byref(rec), 0) == 0
    assert sdk.QaSeqWaitDone(h, C.byref(rec), 0) == CODES["SEQ_DONE_STOPPED"]
    assert sdk.QaSeqControl(h, C.byref(rec), 0, 0) == 0
    assert sdk.QaSeqWaitDoneFrame(h, C.byref(rec), 20) == CODES["SEQ_FRAME_TIMEOUT"]
    for index in range(3):
        assert sdk.QaTrigForce(h, 41) == CODES["BAD_TRIGGER_SOURCE"]
        assert sdk.QaTrigForce(h, 40) == 0
        assert sdk.QaSeqWaitDoneFrame(h, C.byref(rec), 2000) == 0
        assert rec.LastSeqBuffer == index
        assert frame_bytes(rec.FrameBuffers[index], 4) == (index + 1).to_bytes(4, "little")
    assert sdk.QaSeqWaitDone(h, C.byref(rec), 2000) == 0
    assert sdk.QaSeqWaitDoneFrame(h, C.byref(rec), 0) == CODES["SEQ_FRAME_STOPPED"]
    assert sdk.QaSeqControl(h, C.byref(rec), 7, 0) == CODES["SEQ_BAD_COMMAND"]


def test_process_exits_cleanly_with_acquisition_running():
    check_python("""
        import ctypes as C
        import vxsim
        from sim_sdk_support import sdk
        vxsim.set_board(0, fps=0)
        h = sdk.open(0)
        rec = sdk.alloc(h, 4)
        sdk.QaCircAqSetup(h, C.byref(rec), 3, 0)
        assert sdk.QaCirControl(h, C.byref(rec), 0, 0) == 0
        print("running")
        """, printed="running")


def test_call_log_is_off_until_switched_on():
    """Programs on the simulated SDK pay nothing for a log nobody reads; whoever reads it switches it
    on, and a reset leaves that choice alone."""
    check_python("""
        import vxsim
        from sim_sdk_support import sdk
        sdk.open(1)
        assert vxsim.calls() == [], vxsim.calls()
        vxsim.set_logging(True)
        vxsim.reset()
        sdk.open(1)
        assert [name for name, _ in vxsim.calls()] == ["QaBrdOpenEx"], vxsim.calls()
        print("done")
        """)


def test_set_board_changes_the_configured_camera_and_the_settings_in_force(tmp_path):
    """A session's camera file does not leak into the configuration through set_board."""
    (tmp_path / "small.cam").write_text("width = 64\n")
    h = H()
    assert sdk.QaBrdOpenCam(ANY, 0, C.byref(h), str(tmp_path / "small.cam").encode()) == 0
    vxsim.set_board(0, fps=0)
    assert (vxsim.boards()[0]["width"], vxsim.boards()[0]["fps"]) == (64, 0)
    # Its ValueError leaves as whatever the extension module loaded beside it makes of runtime errors.
    with pytest.raises(Exception, match="^fps: expected a number from 0 to 1000000$"):
        vxsim.set_board(0, width=32, fps=-1)
    assert (vxsim.boards()[0]["width"], vxsim.boards()[0]["fps"]) == (64, 0)
    assert sdk.QaBrdClose(h) == 0
    sdk.open(0)
    assert (vxsim.boards()[0]["width"], vxsim.boards()[0]["fps"]) == (1280, 0)


# ---------------------------------------------------------------- blocked_waits: the tests' sign of a sleeping wait


def captured(h, rec):
    count = U()
    assert sdk.QaCaptureStatusGet(h, C.byref(rec), C.byref(count), None) == 0
    return count.value


def acquiring(mode, frames=0):
    """Board 1 taking one frame per software trigger into two buffers, `mode` ("circular" or
    "sequence") set up and started, and `frames` frames captured; (handle, record)."""
    h = sdk.open(1)
    assert sdk.QaTrigModeSet(h, 2, 30) == 0
    rec = sdk.alloc(h, 2)
    if mode == "circular":
        assert sdk.QaCircAqSetup(h, C.byref(rec), 0, 0) == 0 and sdk.QaCirControl(h, C.byref(rec), 0, 0) == 0
    else:
        assert sdk.QaSeqAqSetup(h, C.byref(rec), 0) == 0 and sdk.QaSeqControl(h, C.byref(rec), 0, 0) == 0
    for n in range(1, frames + 1):
        assert sdk.QaTrigForce(h, 40) == 0
        until(lambda: captured(h, rec) == n, f"frame {n}")
    return h, rec


def serial_port_1():
    ref = C.c_void_p()
    assert sdk.clSerialInit(1, C.byref(ref)) == 0
    return ref


def serial_read(ref, timeout):
    """A four-byte read: (code, bytes read)."""
    data, count = C.create_string_buffer(4), U(4)
    return sdk.clSerialRead(ref, data, C.byref(count), timeout), data.raw[:count.value]


# --- calls the library answers without sleeping: each case readies one and returns it

def circular_frame_queued():
    h, rec = acquiring("circular", frames=1)
    return lambda: sdk.wait(h, rec)[0]


def sequence_frame_done():
    h, rec = acquiring("sequence", frames=1)
    return lambda: sdk.QaSeqWaitDoneFrame(h, C.byref(rec), 2000)


def sequence_finished():
    h, rec = acquiring("sequence", frames=2)
    return lambda: sdk.QaSeqWaitDone(h, C.byref(rec), 2000)


def unknown_handle():
    h, rec = acquiring("circular")
    assert sdk.QaBrdClose(h) == 0
    return lambda: sdk.wait(h, rec)[0]


def unknown_set():
    h = sdk.open(1)
    return lambda: sdk.wait(h, BufferArray())[0]


def acquisition_stopped():
    h, rec = acquiring("circular")
    assert sdk.QaCirControl(h, C.byref(rec), 1, 0) == 0
    return lambda: sdk.wait(h, rec)[0]


def serial_bytes_there():
    ref = serial_port_1()
    vxsim.serial_feed(1, b"abcd")
    return lambda: serial_read(ref, 2000)


def cases(*rows):
    return [pytest.param(*row, id=row[0].__name__) for row in rows]


ANSWERED_AT_ONCE = cases(
    (circular_frame_queued, 0),
    (sequence_frame_done, 0),
    (sequence_finished, 0),
    (unknown_handle, CODES["SIM_BAD_HANDLE"]),
    (unknown_set, CODES["SIM_BAD_SET"]),
    (acquisition_stopped, CODES["CIR_STOPPED"]),
    (serial_bytes_there, (0, b"abcd")),
)


def sleeping(thread):
    """The thread sleeps in the kernel (state S in /proc); False once it has ended."""
    try:
        with open(f"/proc/self/task/{thread.native_id}/stat") as stat:
            return stat.read().rpartition(")")[2].split()[0] == "S"
    except OSError:  # gone meanwhile
        return False


def asleep_in_the_call(call):
    """`call` on a thread of its own (an OnThread), once that thread sleeps inside it: it lets go
    of the interpreter lock only as it enters the library, and cannot take it back while this
    thread keeps it, so it sleeps there, or, answered already, waiting for the interpreter lock."""
    with interpreter_lock_kept():
        waiter = OnThread(call)
        waiter.thread.start()  # returns once the new thread has let go of the interpreter lock
        until(lambda: sleeping(waiter.thread) or not waiter.thread.is_alive(), "the call to sleep", keep_lock=True)
    assert waiter.thread.is_alive(), f"the call returned at once: {waiter.result!r} {waiter.error!r}"
    return waiter


@contextlib.contextmanager
def simulator_lock_held(tmp_path):
    """The simulator's lock stays taken for the block: an open of board 2 on another thread reads
    its camera file under that lock (as it configures the board), from a pipe that the block
    fills only as it ends."""
    pipe = str(tmp_path / "camera")
    os.mkfifo(pipe)
    opening = OnThread(lambda: sdk.QaBrdOpenCam(ANY, 2, C.byref(H()), pipe.encode()))
    opening.thread.start()
    writer = []

    def reading():  # a pipe opens for writing once its reader has it open
        try:
            writer.append(os.open(pipe, os.O_WRONLY | os.O_NONBLOCK))
        except OSError as error:
            if error.errno != errno.ENXIO:
                raise
        return writer

    until(reading, "the open to read its camera file")
    # Another open of board 2 made now finds the board in use only if it waits for the lock.
    second = asleep_in_the_call(lambda: sdk.QaBrdOpenEx(ANY, 2, C.byref(H()), 1))
    try:
        yield
    finally:
        os.write(writer[0], b"width = 64\n")
        os.close(writer[0])
        assert (opening.outcome(), second.outcome()) == (0, CODES["BOARD_IN_USE"])


@pytest.mark.parametrize("ready, answer", ANSWERED_AT_ONCE)
def test_a_call_answered_at_once_is_never_counted(tmp_path, ready, answer):
    """Not while it is held on its way in, before it has found its buffer set or port, nor after."""
    call = ready()
    vxsim.set_logging(False)  # the log reads a call's record under the simulator's lock, before the call starts
    with simulator_lock_held(tmp_path):
        waiter = asleep_in_the_call(call)  # on the simulator's lock
        assert vxsim.blocked_waits() == 0
    assert waiter.outcome() == answer
    assert vxsim.blocked_waits() == 0


# --- calls that sleep until their answer comes: each case readies one, and what answers it

def triggers(h, count=1):
    return lambda: [sdk.QaTrigForce(h, 40) for _ in range(count)]


def circular_frame_wait():
    h, rec = acquiring("circular")
    return lambda: sdk.wait(h, rec, FOREVER)[0], triggers(h)


def sequence_frame_wait():
    h, rec = acquiring("sequence")
    return lambda: (sdk.QaSeqWaitDoneFrame(h, C.byref(rec), FOREVER), rec.LastSeqBuffer), triggers(h)


def sequence_done_wait():
    h, rec = acquiring("sequence")
    return lambda: sdk.QaSeqWaitDone(h, C.byref(rec), FOREVER), triggers(h, 2)


def serial_read_wait():
    ref = serial_port_1()
    return lambda: serial_read(ref, 10000), lambda: vxsim.serial_feed(1, b"abcd")


SLEEPING = cases(
    (circular_frame_wait, "QaCirWaitDoneFrame", 0),
    (sequence_frame_wait, "QaSeqWaitDoneFrame", (0, 0)),
    (sequence_done_wait, "QaSeqWaitDone", 0),
    (serial_read_wait, "clSerialRead", (0, b"abcd")),
)


@pytest.mark.parametrize("ready, sdk_call, answer", SLEEPING)
def test_a_sleeping_call_is_counted_until_it_has_its_answer(ready, sdk_call, answer):
    call, answering = ready()
    with BlockedWait(call, sdk_call) as waiting:  # the count rose: it sleeps
        assert vxsim.blocked_waits() == 1
        answering()
    assert (waiting.error, waiting.result) == (None, answer)
    assert vxsim.blocked_waits() == 0
