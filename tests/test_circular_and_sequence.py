"""What the circular and the sequence acquisition share, as one table over both classes: state
checks, failing set-ups, control and wait failures, timeouts, waits ended from another thread,
two waits on one object, frame pacing and the cleanup."""

import ctypes
import time

import pytest
import vxsim

from acquisition_support import acq, ready, triggered, views  # noqa: F401 (fixtures)
from acquisition_support import (BA, CMD, PME, WAIT, BlockedWait, check_failing_setup, check_failure, check_state,
                                 fails, start, state_cases, two_waits)
from sdk_support import args_of, board_handle_of, sdk_library

QA_TRIG_FORCE_SOFTWARE = 40

CIRCULAR, SEQUENCE = BA.clsCircularAcquisition, BA.clsSeqAcquisition
KIND = {CIRCULAR: "circular", SEQUENCE: "sequence"}

# class -> the SDK functions of its set-ups, its control and its cleanup
SDK = {
    CIRCULAR: dict(setup="QaCircAqSetup", roi="QaCircAqSetupROI", control="QaCirControl", cleanup="QaCircCleanUp"),
    SEQUENCE: dict(setup="QaSeqAqSetup", roi="QaSeqAqSetupROI", control="QaSeqControl", cleanup="QaSeqCleanUp"),
}
# class, wait -> the SDK function it blocks in, the message of its timeout
WAITS = {
    (CIRCULAR, "WaitForFrame"): ("QaCirWaitDoneFrame", "Wait for multiple objects timed out."),
    (SEQUENCE, "WaitForFrame"): ("QaSeqWaitDoneFrame", "Timed out waiting for a frame."),
    (SEQUENCE, "WaitSequenceDone"): ("QaSeqWaitDone", "Timed out waiting for sequence acquisition."),
}
# class -> what a wait that ends with a frame reads or gives back afterwards
AFTER_A_FRAME = {CIRCULAR: "QaCirStatusSet", SEQUENCE: "QaSeqBufferStatus"}


def rows(table):
    """Parameters (class, *row) for a table of rows keyed by class, with the class named in the id."""
    def word(value):
        return f"{value:#x}" if isinstance(value, int) and value > 255 else str(value)

    return [pytest.param(cls, *row, id="-".join([KIND[cls]] + [word(v) for v in row if isinstance(v, int) or
                                                               isinstance(v, str) and " " not in v]))
            for cls, cls_rows in table.items() for row in cls_rows]


@pytest.fixture
def buffer_count():
    return 3


# --- state checks -------------------------------------------------------------------------------

# member -> (call, number of state checks)
MEMBERS = {
    "AqSetup": (lambda a: a.AqSetup(0), 2),
    "AqSetupROI": (lambda a: a.AqSetupROI(0, 0, 0, 8, 8), 2),
    "AqControl": (lambda a: a.AqControl(CMD.Start, WAIT), 3),
    "WaitForFrame": (lambda a: a.WaitForFrame(100), 3),
    "AqCleanup": (lambda a: a.AqCleanup(), 3),
}
SEQUENCE_MEMBERS = {
    "WaitSequenceDone": (lambda a: a.WaitSequenceDone(100), 3),
    "ClearBufferInfo": (lambda a: a.ClearBufferInfo(), 2),
}
STATE_CASES = rows({CIRCULAR: [case.values for case in state_cases(MEMBERS)],
                    SEQUENCE: [case.values for case in state_cases({**MEMBERS, **SEQUENCE_MEMBERS})]})


@pytest.mark.parametrize("acq_class, member, history", STATE_CASES)
def test_state_checks_in_order(acq_class, member, history):
    check_state(acq_class, {**MEMBERS, **SEQUENCE_MEMBERS}[member][0], history)


# --- set-up ----------------------------------------------------------------------------------------

SETUPS = {"AqSetup": (lambda a: a.AqSetup(0), "setup"), "AqSetupROI": (lambda a: a.AqSetupROI(0, 0, 0, 8, 8), "roi")}


@pytest.mark.parametrize("acq_class, setup, code", rows({cls: [(setup, code) for setup in SETUPS for code in (1, 0x1005)]
                                                          for cls in SDK}))
def test_failing_setup_leaves_the_acquisition_not_set_up(ready, acq_class, setup, code):
    call, sdk_call = SETUPS[setup]
    check_failing_setup(ready, call, SDK[acq_class][sdk_call], code)


# --- control -----------------------------------------------------------------------------------------

CONTROL_RESULTS = {
    CIRCULAR: [
        (207, ValueError, "Unknown command parameter being passed to function."),
        *[(code, ValueError, "Invalid sequence of control commands was used.") for code in (209, 210, 211, 220)],
        *[(code, PME, "Timed out trying to execute the command.") for code in (212, 213, 214, 215)],
        *[(code, RuntimeError, "Error executing control command.") for code in (1, 208, 216, 0x1000)],
    ],
    SEQUENCE: [
        (95, ValueError, "Unknown command parameter being passed to function."),
        *[(code, PME, "Timed out trying to execute the command.") for code in range(96, 101)],
        (104, ValueError, "Invalid sequence of control commands was used."),
        *[(code, RuntimeError, "Error executing control command.") for code in (1, 101, 207, 209)],
    ],
}


@pytest.mark.parametrize("acq_class, code, kind, message", rows(CONTROL_RESULTS))
def test_control_failures(ready, acq_class, code, kind, message):
    check_failure(ready, SDK[acq_class]["control"], code, lambda a: a.AqControl(CMD.Start, WAIT), kind, message)


# --- waits -------------------------------------------------------------------------------------------

WAIT_RESULTS = {
    CIRCULAR: [
        ("WaitForFrame", 222, "Wait for multiple objects timed out."),
        ("WaitForFrame", 223, "Wait for multiple objects failed."),
        ("WaitForFrame", 224, "The queue is empty."),
        ("WaitForFrame", 0x10004, "Circular acquisition has been stopped."),
        ("WaitForFrame", 0x10005, "Circular acquisition has been aborted."),
    ],
    SEQUENCE: [
        ("WaitForFrame", 89, "Timed out waiting for a frame."),
        ("WaitForFrame", 90, "Error while waiting for frame."),
        ("WaitForFrame", 0x10007, "QaSeqCleanUp killed the QaSeqWaitDoneFrame function."),
        ("WaitForFrame", 0x10008, "Sequence acquisition was stopped."),
        ("WaitForFrame", 0x10009, "Sequence acquisition was aborted."),
        ("WaitSequenceDone", 87, "Timed out waiting for sequence acquisition."),
        ("WaitSequenceDone", 88, "Error while waiting for sequence acquisition."),
        ("WaitSequenceDone", 0x10001, "Sequence acquisition was aborted."),
        ("WaitSequenceDone", 0x10002, "Sequence acquisition was stopped."),
    ],
}


@pytest.mark.parametrize("acq_class, wait, code, message", rows(WAIT_RESULTS))
def test_wait_failures(ready, acq_class, wait, code, message):
    sdk_call, _ = WAITS[acq_class, wait]
    check_failure(ready, sdk_call, code, lambda a: getattr(a, wait)(100), PME, message)
    assert vxsim.calls(AFTER_A_FRAME[acq_class]) == []  # no buffer was taken, no record is read


WAIT_CASES = [pytest.param(cls, wait, id=f"{KIND[cls]}-{wait}") for cls, wait in WAITS]


@pytest.mark.parametrize("acq_class, wait", WAIT_CASES)
def test_wait_times_out_without_a_frame(triggered, acq_class, wait):
    _, message = WAITS[acq_class, wait]
    began = time.monotonic()
    with fails(PME, message):
        getattr(triggered, wait)(300)
    lasted = time.monotonic() - began
    # About its timeout: a wait that gave up at once, or never, would be wrong. Not a speed check.
    assert 0.25 <= lasted < 10


ACTIONS = {
    "Stop": lambda a: a.AqControl(CMD.Stop, WAIT),
    "Abort": lambda a: a.AqControl(CMD.Abort, WAIT),
    "AqCleanup": lambda a: a.AqCleanup(),
    "BufferCleanup": lambda a: a.BufferCleanup(),
}
ENDED = {
    CIRCULAR: [
        ("WaitForFrame", "Stop", "Circular acquisition has been stopped."),
        ("WaitForFrame", "Abort", "Circular acquisition has been aborted."),
        ("WaitForFrame", "AqCleanup", "Wait for multiple objects failed."),
        ("WaitForFrame", "BufferCleanup", "Wait for multiple objects failed."),
    ],
    SEQUENCE: [
        ("WaitForFrame", "Stop", "Sequence acquisition was stopped."),
        ("WaitForFrame", "Abort", "Sequence acquisition was aborted."),
        ("WaitForFrame", "AqCleanup", "QaSeqCleanUp killed the QaSeqWaitDoneFrame function."),
        ("WaitForFrame", "BufferCleanup", "QaSeqCleanUp killed the QaSeqWaitDoneFrame function."),
        ("WaitSequenceDone", "Stop", "Sequence acquisition was stopped."),
        ("WaitSequenceDone", "Abort", "Sequence acquisition was aborted."),
        ("WaitSequenceDone", "AqCleanup", "Error while waiting for sequence acquisition."),
        ("WaitSequenceDone", "BufferCleanup", "Error while waiting for sequence acquisition."),
    ],
}


@pytest.mark.parametrize("acq_class, wait, action, message", rows(ENDED))
def test_another_thread_ends_a_blocked_wait(triggered, acq_class, wait, action, message):
    sdk_call, _ = WAITS[acq_class, wait]
    # A finite timeout: a wait that kept the interpreter lock would fail the test, not hang it.
    with BlockedWait(lambda: getattr(triggered, wait)(5000), sdk_call) as waiting:
        ACTIONS[action](triggered)
    assert type(waiting.error) is PME and str(waiting.error) == message


@pytest.mark.parametrize("acq_class", list(SDK), ids=KIND.get)
def test_two_waits_on_one_object_each_report_their_own_frame(triggered, acq_class):
    # Both waits are woken and have the library's answer written while this thread keeps the
    # interpreter lock; only then do they read it. A record shared by the object would by then
    # hold the second frame's answer for both.
    sdk_call, _ = WAITS[acq_class, "WaitForFrame"]
    assert two_waits(triggered, sdk_call) == [(1, 0), (2, 1)]


@pytest.mark.parametrize("acq_class", list(SDK), ids=KIND.get)
def test_a_wait_keeps_to_the_handle_it_began_on(triggered, acq_class):
    # Another thread closes the board object and opens it again while a frame wait sleeps. The
    # library refuses the close, so the first handle lives on and its frame ends the wait: every
    # call the wait makes, before and after the frame, must go to the handle it began on.
    wait_call, _ = WAITS[acq_class, "WaitForFrame"]
    began_on = board_handle_of(1)
    force = sdk_library("Qad").QaTrigForce
    force.argtypes, force.restype = [ctypes.c_uint64, ctypes.c_uint32], ctypes.c_uint32
    with BlockedWait(lambda: triggered.WaitForFrame(5000), wait_call) as waiting:
        vxsim.fail("QaBrdClose", 1)
        triggered.Close()
        triggered.Open(1, BA.OpenOptions.AllowTwoOpens)
        assert triggered.isBoardOpen and len(vxsim.open_handles()) == 2
        assert force(began_on, QA_TRIG_FORCE_SOFTWARE) == 0
    assert waiting.error is None and waiting.result.FrameCount == 1
    made = [args[0] for name in (wait_call, AFTER_A_FRAME[acq_class]) for args in args_of(name)]
    assert len(made) == 2 and set(made) == {began_on}


# --- frame pacing ------------------------------------------------------------------------------------


@pytest.mark.parametrize("acq_class", list(SDK), ids=KIND.get)
def test_frames_come_one_period_apart_the_first_one_period_after_start(acq, acq_class):
    # Bounds wide enough for a loaded machine: this is about the camera keeping its rate, not
    # about speed. A camera that ran free, or took twice its period, would fall outside them.
    fps, frames = 20, 6
    period = 1 / fps
    vxsim.set_board(1, fps=fps)
    acq.BufferSetup(frames)
    acq.AqSetup(0)
    began = time.monotonic()
    start(acq)
    first = acq.WaitForFrame(5000)
    assert period * 0.9 <= time.monotonic() - began < period + 2
    infos = [first] + [acq.WaitForFrame(5000) for _ in range(frames - 1)]
    assert [info.FrameCount for info in infos] == list(range(1, frames + 1))
    stamps = [info.HiResTimeStamp.totalSec for info in infos]
    assert period * 0.5 <= (stamps[-1] - stamps[0]) / (frames - 1) <= period * 2


# --- cleanup ----------------------------------------------------------------------------------------


@pytest.mark.parametrize("acq_class", list(SDK), ids=KIND.get)
def test_cleanup(ready, calls, acq_class):
    start(ready)
    ready.WaitForFrame(2000)  # frames came
    ready.AqCleanup()
    assert ready.isAqSetup is False
    assert len(calls(SDK[acq_class]["cleanup"])) == 1
    assert ready.isBufSetup is True


@pytest.mark.parametrize("acq_class, code", rows({CIRCULAR: [(1,), (223,)], SEQUENCE: [(1,), (0x10007,)]}))
def test_failing_cleanup_leaves_the_acquisition_set_up(ready, acq_class, code):
    check_failure(ready, SDK[acq_class]["cleanup"], code, lambda a: a.AqCleanup(), RuntimeError,
                  "Error cleaning up acquisition.")
