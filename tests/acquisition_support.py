"""Shared by the tests of the board object and its acquisition classes: small boards, the
simulated camera's test image, exact failures, the checks every member makes of the board's
state, and the library's own view of a buffer set. Waits blocked on a second thread, polling
and view addresses come from sdk_support and are taken from here as well."""

import contextlib
import ctypes
import datetime

import numpy as np
import pytest
import vxsim

import VXModule
from doc_support import declared_docs
from sdk_support import (BlockedWait, BufferArray, interpreter_lock_kept, sdk_library, stays,  # noqa: F401 (shared here too)
                         until, view_address)

BA = VXModule.BufferAcquisition
PME = BA.PythonMemException
CMD = BA.AcqCommands
WAIT = BA.AcqControlOptions.Wait
FOREVER = 0xFFFFFFFF
STATUS_FLAGS = ("Start", "Stop", "Abort", "Pause", "Cleanup")


def small_board(number=1, **keys):
    """Shrinks a board so that frames are cheap, and runs it at 1000 frames a second."""
    vxsim.set_board(number, **{"width": 64, "height": 48, "fps": 1000, **keys})
    return vxsim.boards()[number]


# --- fixtures: a test module imports those it uses and defines `acq_class` and `buffer_count` ---


@pytest.fixture
def acq(acq_class):
    """An acquisition object open on the small board 1."""
    small_board()
    acq = acq_class()
    acq.Open(1)
    return acq


@pytest.fixture
def views(acq, buffer_count):
    return acq.BufferSetup(buffer_count)


@pytest.fixture
def ready(acq, views):
    """Buffers and acquisition set up, not started; the call log empty."""
    acq.AqSetup(0)
    vxsim.clear_calls()
    return acq


@pytest.fixture
def triggered(ready):
    """Set up in one-shot trigger mode and started: no frame comes without a software trigger."""
    ready.SetTriggerMode(BA.TriggerModes.OneShot, BA.TriggerPolarity.AssertedHigh)
    start(ready)
    vxsim.clear_calls()
    return ready


@contextlib.contextmanager
def fails(kind, message):
    """The block raises exactly `kind` (not a subclass) with exactly `message`."""
    with pytest.raises(kind) as info:
        yield info
    assert type(info.value) is kind
    assert str(info.value) == message


def inquiry_name(key):
    """The name of an inquiry key, as InquireParams has it."""
    return BA.InquireParams(key).name


def check_needs_open_board(board, history, call, kind=RuntimeError):
    """On a board object that is new, or was opened, given buffers and closed again ("closed"),
    `call(board)` raises exactly `kind` "Board not open." and calls no SDK function."""
    if history == "closed":
        board.Open(0)
        board.BufferSetup(2)
        board.Close()
    vxsim.clear_calls()
    with fails(kind, "Board not open."):
        call(board)
    assert vxsim.calls() == []


def flags(board):
    return {name: getattr(board.GetAcqStatus(), name) for name in STATUS_FLAGS}


def start(acq):
    acq.AqControl(CMD.Start, WAIT)


# --- state checks of the acquisition objects -------------------------------------------------

# history -> steps taken on a new acquisition object, and the first state check it then fails
ACQ_HISTORIES = {
    "new": ([], "Board not open."),
    "open": (["open"], "Buffers not allocated."),
    "buffers": (["open", "buffers"], "Acquisition has not been setup."),
    "closed-when-set-up": (["open", "buffers", "setup", "close"], "Board not open."),
    "buffers-freed-when-set-up": (["open", "buffers", "setup", "free"], "Buffers not allocated."),
    "cleaned-up": (["open", "buffers", "setup", "cleanup"], "Acquisition has not been setup."),
}
_ACQ_STEPS = {
    "open": lambda a: a.Open(1),
    "buffers": lambda a: a.BufferSetup(2),
    "setup": lambda a: a.AqSetup(0),
    "close": lambda a: a.Close(),
    "free": lambda a: a.BufferCleanup(),
    "cleanup": lambda a: a.AqCleanup(),
}


def state_cases(members):
    """(member, history) pairs for members given as name -> (call, number of checks): members
    with two checks (board, buffers) are not asked to fail the third (acquisition)."""
    return [pytest.param(member, history, id=f"{member}-{history}")
            for member, (_, checks) in members.items() for history in ACQ_HISTORIES
            if checks == 3 or ACQ_HISTORIES[history][1] != "Acquisition has not been setup."]


def check_state(cls, call, history):
    """The member fails the history's state check, calls no SDK function and leaves the object set up or not."""
    steps, message = ACQ_HISTORIES[history]
    acq = cls()
    for step in steps:
        _ACQ_STEPS[step](acq)
    was_set_up = acq.isAqSetup
    vxsim.clear_calls()
    with fails(RuntimeError, message):
        call(acq)
    assert vxsim.calls() == []
    assert acq.isAqSetup is was_set_up


def check_failure(acq, sdk_call, code, call, kind, message):
    """With `code` armed for `sdk_call`, `call(acq)` raises exactly `kind` with `message`, and the
    acquisition stays set up."""
    vxsim.fail(sdk_call, code)
    with fails(kind, message):
        call(acq)
    assert acq.isAqSetup is True


def check_failing_setup(acq, setup, sdk_call, code):
    """A set-up the library refuses leaves the acquisition not set up; the next set-up goes to the
    library again."""
    assert acq.isAqSetup is True
    vxsim.fail(sdk_call, code)
    with fails(PME, "Error setting up Acquisition."):
        setup(acq)
    assert acq.isAqSetup is False
    setup(acq)
    assert acq.isAqSetup is True


def check_doc_sentences(cls, name, *sentences):
    """The member's docstring (each overload's, in declaration order) opens with these sentences,
    after the line break and the eight-blank indent."""
    member = getattr(cls, name)
    docs = [member.__doc__] if isinstance(member, property) else [doc for _, doc in declared_docs(member)]
    assert len(docs) == len(sentences), f"{name}: {len(docs)} overloads"
    for doc, sentence in zip(docs, sentences):
        assert doc.startswith("\n        " + sentence), f"{name}: {doc[:80]!r}"


# --- the simulated camera's test image ---------------------------------------------------

# bytes per pixel -> element type, channels per pixel
_PIXELS = {1: (np.uint8, 1), 2: (np.uint16, 1), 3: (np.uint8, 3), 4: (np.uint8, 4), 6: (np.uint16, 3)}


def expected_frame(n, board=1, roi=None):
    """Frame n as the simulated camera draws it on `board`: every channel of pixel (x, y) holds
    (x + y + n) masked to the channel depth, and the first four bytes of the frame hold n, little
    endian. With a ROI (x, y, width, height) the frame is the cropped region, packed."""
    cfg = vxsim.boards()[board]
    x0, y0, width, height = roi or (0, 0, cfg["width"], cfg["height"])
    dtype, channels = _PIXELS[cfg["bytes"]]
    depth = {1: min(cfg["bits"], 8), 2: min(cfg["bits"], 16), 6: min(max(cfg["bits"] // 3, 1), 16)}.get(cfg["bytes"], 8)
    values = (np.add.outer(np.arange(y0, y0 + height), np.arange(x0, x0 + width)) + n) & ((1 << depth) - 1)
    if channels > 1:
        values = np.repeat(values[..., None], channels, axis=2)
    raw = bytearray(values.astype(dtype).tobytes())
    raw[:4] = n.to_bytes(4, "little")
    return np.frombuffer(bytes(raw), dtype).reshape(values.shape)


def frame_number(view):
    """The frame count the camera wrote into the first four bytes of a buffer."""
    return int.from_bytes(np.ascontiguousarray(view).tobytes()[:4], "little")


# --- time stamps ------------------------------------------------------------------------


def check_time_stamps(infos):
    """Frame records of successive frames: calendar time close to now, high-resolution time
    consistent in itself and increasing from frame to frame."""
    now = datetime.datetime.now()
    for info in infos:
        ts = info.TimeStamp
        taken = datetime.datetime(ts.year, ts.mon, ts.day, ts.hour, ts.min, ts.sec, ts.msec * 1000)
        assert abs(taken - now) < datetime.timedelta(minutes=5)
        assert ts.yday == taken.timetuple().tm_yday
        hires = info.HiResTimeStamp
        assert hires.TicksPerSecond > 0 and hires.usec < 1_000_000
        assert hires.totalSec == pytest.approx(hires.highResCount / hires.TicksPerSecond)
    counts = [info.HiResTimeStamp.highResCount for info in infos]
    assert counts == sorted(set(counts)), "high-resolution time stamps must increase from frame to frame"


# --- two waits on one object ---------------------------------------------------------------


def two_waits(acq, sdk_call):
    """Two frame waits on `acq`, each on a thread of its own and both blocked in `sdk_call`, then
    two software triggers with the interpreter lock kept throughout, each followed by the fall of
    vxsim.blocked_waits(): the woken wait has written what the library answers and left it, but
    has not run on in Python. (frame count, buffer number) of what each returned, in order."""
    with BlockedWait(lambda: acq.WaitForFrame(5000), sdk_call) as first, \
            BlockedWait(lambda: acq.WaitForFrame(5000), sdk_call) as second:
        with interpreter_lock_kept():
            for returned in (1, 2):
                asleep = vxsim.blocked_waits()
                acq.IssueSoftwareTrigger()
                until(lambda: vxsim.blocked_waits() < asleep, f"wait {returned} to return", keep_lock=True)
    assert (first.error, second.error) == (None, None)
    return sorted((w.result.FrameCount, w.result.BufferNumber) for w in (first, second))


# --- the library's view of a buffer set ---------------------------------------------------


def library_frames(board):
    """The frame addresses that the library holds for the board object's buffers, asked of the
    library itself through the buffer set that the object's record names."""
    board.GetCaptureStatus()  # logs the board handle and the record's set
    handle, set_id = vxsim.calls("QaCaptureStatusGet")[-1][1]
    frames = ctypes.POINTER(ctypes.c_void_p)()
    record = BufferArray(SetId=set_id)
    get = sdk_library("Qad").QaBufferArrayGet
    get.argtypes, get.restype = [ctypes.c_uint64, ctypes.c_void_p, ctypes.c_void_p], ctypes.c_uint32
    assert get(handle, ctypes.byref(record), ctypes.byref(frames)) == 0
    return [frames[i] for i in range(board.GetNumberOfBuffers())]

