"""The live display: clsDisp on the simulated Pixtor library, drawing with SDL2 in an
offscreen video driver (and, in subprocesses, the dummy driver and an Xvfb server)."""

import gc
import os
import shutil
import struct
import subprocess
import sys
import threading

import numpy as np
import pytest
import vxsim

import VXModule
from doc_support import declared_docs
from sdk_support import check_python, until

BA = VXModule.BufferAcquisition
PME = BA.PythonMemException
Display = VXModule.Display

FRAME_RECORD = struct.Struct("<QQQIIQQBB6x")  # data, width, height, format, reserved, owner, hBoard, flags A and B
assert FRAME_RECORD.size == 56

ZETA_30 = 94
PACKED_ZETA = 0x4000
PACKED = 0x8000


@pytest.fixture(autouse=True)
def offscreen(monkeypatch):
    monkeypatch.setenv("SDL_VIDEODRIVER", "offscreen")


def record(window):
    (found,) = [r for r in vxsim.displays() if r["window"] == window]
    return found


def logged_frames():
    """The frame records handed to PXWindowSetNextFrame, decoded."""
    return [FRAME_RECORD.unpack(args[1]) for _, args in vxsim.calls("PXWindowSetNextFrame")]


def board_on(number, **keys):
    """A board object open on board `number`, reconfigured with `keys` first."""
    if keys:
        vxsim.set_board(number, **keys)
    b = BA.clsBufferedAcquisition()
    b.Open(number)
    return b


@pytest.fixture
def displays():
    """Makes display objects and closes every one of them after the test."""
    made = []

    def make(*args, **kwargs):
        d = Display.clsDisp(*args, **kwargs)
        made.append(d)
        return d

    yield make
    for d in made:
        d.Close()


def open_window(d):
    """Opens the display and waits until its event loop runs; returns its window handle."""
    loops = len(vxsim.calls("PXAppExec"))
    d.Open()
    until(lambda: len(vxsim.calls("PXAppExec")) > loops, "the event loop")
    return vxsim.calls("PXSetFeatureBV")[-1][1][0]


def show(d, window, frame):
    """Hands the frame over and waits until the window has drawn it; returns what it drew. Every
    earlier frame has been drawn already, so the next one drawn is this one."""
    drawn = record(window)["rendered"]
    d.Update(frame)
    until(lambda: record(window)["rendered"] > drawn, "the frame to be drawn")
    return vxsim.display_image(window)


# --- registration ------------------------------------------------------------------------

DOCS = {
    "Open": "\n        Open a display surface.\n"
    "        :raises RuntimeError: Error opening display surface.\n\n        ",
    "Update": "\n        Update the display surface.\t\n\n        :param numpy.array buf: The buffer to display\n"
    "        :rtype: void\n        :raises RuntimeError: Error updating Pixtor display.\n\n        ",
    "Close": "\n        Close the display surface.\n\n"
    "        :raises RuntimeError: Error closing the display surface.\n        ",
    "__init__": "\n        :param BufferAcquisition bufAq: Acquisition object\n\n        ",
}


def test_module_class_and_property_docstrings():
    assert Display.__doc__ == (
        "\n    **Display**\n    --------------\n\n    Cross-platform graphical user interface (GUI) library for live "
        "display and control of image acquisition streams.\n\n   "
    )
    assert Display.clsDisp.__doc__ == "\n    A GUI widget used to display bitmap images.\n\n    "
    assert Display.clsDisp.__module__ == "VXModule.Display"
    assert Display.clsDisp.isOpen.__doc__ == (
        "\n        Check if the display is open.\n\n        :rtype: bool\n"
        "        :retruns: True if display is open, False otherwise.\n        "
    )
    assert Display.clsDisp.isOpen.fset is None


@pytest.mark.parametrize("member", DOCS)
def test_method_docstrings(member):
    docs = [doc for _, doc in declared_docs(getattr(Display.clsDisp, member))]
    # Both Update overloads carry the text; of the constructors only the one from a board object.
    assert docs == {"Update": [DOCS[member]] * 2, "__init__": ["", DOCS[member]]}.get(member, [DOCS[member]])


def test_overloads_in_order_with_their_keywords():
    signatures = [line for line in Display.clsDisp.Update.__doc__.splitlines() if line[:3] in ("1. ", "2. ")]
    assert len(signatures) == 2
    for signature, pixel in zip(signatures, ["uint8]", "uint16]"]):
        assert "buf: " in signature and pixel in signature
    init = Display.clsDisp.__init__.__doc__
    assert "1. __init__(self: VXModule.Display.clsDisp) -> None" in init
    board_class = "VXModule.BufferAcquisition.clsBufferedAcquisition"
    assert "2. __init__(self: VXModule.Display.clsDisp, bufAq: %s) -> None" % board_class in init


# --- construction from a board object ------------------------------------------------------


def test_board_not_open(board):
    vxsim.clear_calls()
    with pytest.raises(RuntimeError) as info:
        Display.clsDisp(board)
    assert type(info.value) is RuntimeError and str(info.value) == "Board not open."
    assert vxsim.calls() == []


def test_geometry_is_read_in_order_and_the_board_is_not_kept(displays):
    b = board_on(0)
    refs = sys.getrefcount(b)
    vxsim.clear_calls()
    d = displays(bufAq=b)
    assert [name for name, _ in vxsim.calls()] == ["QaBrdInquire"] * 4 + ["VXIsZeta"]
    assert [args[1] for _, args in vxsim.calls("QaBrdInquire")] == [0x10001, 0x10002, 0x10004, 0x10022]
    assert sys.getrefcount(b) == refs
    b.Close()
    del b
    gc.collect()
    window = open_window(d)
    frame = np.zeros((1024, 1280), np.uint16)
    show(d, window, frame)
    ((data, width, height, fmt, reserved, owner, board_handle, flag_a, flag_b),) = logged_frames()
    assert (width, height, fmt, reserved, flag_a, flag_b) == (1280, 1024, 12, 0, 0, 0)
    assert data == frame.ctypes.data  # the frame itself, not a copy
    assert owner != 0
    assert board_handle != 0 and board_handle not in [h for h, _ in vxsim.open_handles()]  # closed, still kept


@pytest.mark.parametrize(
    "zeta, bits, packed, frame_shape, dtype, format_word",
    [
        (True, 30, False, (4, 8, 4), np.uint8, ZETA_30),
        (True, 30, True, (4, 30), np.uint8, ZETA_30 | PACKED_ZETA),
        (False, 30, False, (4, 8, 4), np.uint8, 30),
        (False, 8, True, (4, 8), np.uint8, 8 | PACKED),
        (True, 12, True, (4, 12), np.uint8, 12 | PACKED_ZETA),
        (True, 12, False, (4, 8), np.uint16, 12),
    ],
    ids=["zeta-30", "zeta-30-packed", "tarvo-30", "tarvo-8-packed", "zeta-12-packed", "zeta-12"],
)
def test_format_word(zeta, bits, packed, frame_shape, dtype, format_word):
    """The frames take the layout of the format; with no window open the library refuses them
    after reading the record."""
    vxsim.configure_boards([{"zeta": zeta, "width": 8, "height": 4, "bits": bits, "packed": packed}])
    d = Display.clsDisp(board_on(0))
    with pytest.raises(PME, match=r"^Error updating display\.$"):
        d.Update(np.zeros(frame_shape, dtype))
    ((_, width, height, fmt, *_),) = logged_frames()
    assert (width, height, fmt) == (8, 4, format_word)


@pytest.mark.parametrize(
    "code, kind, message",
    [
        (6, ValueError, "Parameter specified by BrdInqVariable is not valid for this board."),
        (9, PME, "Error getting board info."),
    ],
    ids=["key-refused", "other-failure"],
)
def test_inquiry_failures_reach_python_unchanged(code, kind, message):
    b = board_on(1)
    vxsim.fail("QaBrdInquire", code)
    with pytest.raises(kind) as info:
        Display.clsDisp(b)
    assert type(info.value) is kind and str(info.value) == message


# --- Update: what reaches the window -------------------------------------------------------


def pack_lsb_first(values, bits):
    """Each line's pixels bit after bit, least significant bit first."""
    lines = []
    for line in values:
        stream = "".join(format(int(v), "0%db" % bits)[::-1] for v in line)
        stream += "0" * (-len(stream) % 8)
        lines.append([int(stream[k : k + 8][::-1], 2) for k in range(0, len(stream), 8)])
    return np.array(lines, np.uint8)


def ramp(height, width, bits):
    values = (np.arange(height)[:, None] * 7 + np.arange(width)[None, :] * 13) % (1 << bits)
    return values.astype(np.uint16 if bits > 8 else np.uint8)


def grey(values, bits):
    values = values.astype(np.uint32)
    return (values >> (bits - 8) if bits >= 8 else values * 255 // ((1 << bits) - 1)).astype(np.uint8)


@pytest.mark.parametrize(
    "bits, packed",
    [(8, False), (6, False), (12, False), (16, False), (12, True), (10, True), (16, True)],
    ids=["mono8", "mono6", "mono12", "mono16", "mono12-packed", "mono10-packed", "mono16-packed"],
)
def test_shown_frames(displays, bits, packed):
    width, height = 24, 6
    vxsim.configure_boards([{"width": width, "height": height, "bits": bits, "packed": packed}])
    d = displays(board_on(0))
    window = open_window(d)
    values = ramp(height, width, bits)
    frame = pack_lsb_first(values, bits) if packed and bits % 8 else values
    shown = show(d, window, frame)
    np.testing.assert_array_equal(shown, grey(values, bits))
    assert record(window)["frame_size"] == (width, height)


def test_each_frame_handed_over_is_drawn(displays):
    d = displays(board_on(1))
    window = open_window(d)
    for k in range(5):
        frame = np.full((480, 640), k * 40, np.uint8)
        np.testing.assert_array_equal(show(d, window, frame), frame)
    assert record(window)["accepted"] == 5


def test_acquired_frames_from_the_zeta_board(displays):
    """The real road: buffers from a circular acquisition go to the window as they are."""
    grabber = BA.clsCircularAcquisition()
    grabber.Open(0)
    views = grabber.BufferSetup(4)
    grabber.AqSetup(BA.SetupOptions.setupDefault)
    d = displays(grabber)
    window = open_window(d)
    grabber.AqControl(BA.AcqCommands.Start, BA.AcqControlOptions.Wait)
    info = grabber.WaitForFrame(5000)
    grabber.AqControl(BA.AcqCommands.Stop, BA.AcqControlOptions.Wait)  # nothing overwrites the frame now
    try:
        frame = views[info.BufferNumber]
        shown = show(d, window, frame)
        expected = grey(frame & 0xFFF, 12)
    finally:
        grabber.AqCleanup()
        grabber.BufferCleanup()
        grabber.Close()
    np.testing.assert_array_equal(shown, expected)


def test_uint16_arrays_go_to_the_second_overload_unconverted(displays):
    d = displays(board_on(0))
    frame = np.zeros((1024, 1280), np.uint16)
    with pytest.raises(PME):
        d.Update(buf=frame)  # reaches the library, which has no window yet
    assert logged_frames()[0][0] == frame.ctypes.data


def test_other_arrays_are_cast_to_uint8_for_the_call(displays):
    vxsim.configure_boards([{"width": 4, "height": 2}])
    d = displays(board_on(0))
    window = open_window(d)
    values = np.array([[0.0, 1.9, 200.0, 255.0], [3.0, 4.0, 5.0, 6.0]])
    shown = show(d, window, values)
    np.testing.assert_array_equal(shown, values.astype(np.uint8))
    assert logged_frames()[0][0] != values.ctypes.data
    shown = show(d, window, [[9, 8, 7, 6], [5, 4, 3, 2]])
    np.testing.assert_array_equal(shown, [[9, 8, 7, 6], [5, 4, 3, 2]])


def wide(height, width, dtype):
    return np.zeros((height, 2 * width), dtype)[:, ::2]


MISFITS = {
    "uint8 for 16-bit pixels": (0, lambda: np.zeros((1024, 1280), np.uint8)),
    "float cast to uint8 for 16-bit pixels": (0, lambda: np.zeros((1024, 1280))),
    "too few lines": (1, lambda: np.zeros((479, 640), np.uint8)),
    "strided view": (1, lambda: wide(480, 640, np.uint8)),
    "lines in reverse": (1, lambda: np.zeros((480, 640), np.uint8)[::-1]),
    "empty": (1, lambda: np.zeros((0, 0), np.uint8)),
}


@pytest.mark.parametrize("case", MISFITS)
def test_frames_that_do_not_fit_are_refused_before_the_library(displays, case):
    number, make = MISFITS[case]
    d = displays(board_on(number))
    vxsim.clear_calls()
    with pytest.raises(ValueError, match=r"^The frame does not fit the display: the library reads \d+ bytes from "):
        d.Update(make())
    assert vxsim.calls("PXWindowSetNextFrame") == []


@pytest.mark.parametrize(
    "frame, message",
    [
        pytest.param(wide(1024, 1280, np.uint16), "got 2621440 bytes, not in one contiguous block.", id="scattered"),
        pytest.param(np.zeros((512, 1280), np.uint16), "got 1310720 bytes.", id="too-small"),
    ],
)
def test_misfit_message_names_what_the_library_reads(displays, frame, message):
    d = displays(board_on(0))
    with pytest.raises(ValueError) as info:
        d.Update(frame)
    assert str(info.value) == (
        "The frame does not fit the display: the library reads 2621440 bytes from one contiguous block; " + message
    )


def test_objects_numpy_cannot_cast_are_refused(displays):
    d = displays(board_on(1))
    with pytest.raises(TypeError):
        d.Update(object())


def test_refused_frame_leaves_the_mutex_free(displays):
    d = displays(board_on(1))
    window = open_window(d)
    frame = np.zeros((480, 640), np.uint8)
    vxsim.fail("PXWindowSetNextFrame", vxsim.codes["PX_BAD_FORMAT"])
    with pytest.raises(PME) as info:
        d.Update(frame)
    assert str(info.value) == "Error updating display."
    # A mutex left locked would block here for good: try from a thread that can be given up on.
    worker = threading.Thread(target=show, args=(d, window, frame), daemon=True)
    worker.start()
    worker.join(10)
    assert not worker.is_alive()
    assert record(window)["accepted"] == 1


def test_display_without_a_board(displays):
    d = displays()
    assert d.isOpen == 0
    with pytest.raises(ValueError, match="^The display has no frame geometry: build it from an open board object.$"):
        d.Update(np.zeros((0, 0), np.uint8))
    window = open_window(d)
    assert d.isOpen == 1 and record(window)["shown"]
    d.Close()
    assert d.isOpen == 0


# --- isOpen ----------------------------------------------------------------------------------


def test_is_open_through_the_life_of_a_window(displays):
    d = displays(board_on(1))
    states = [d.isOpen]
    open_window(d)
    states.append(d.isOpen)
    d.Close()
    states.append(d.isOpen)
    assert states == [0, 1, 0]
    assert all(type(s) is int for s in states)


def test_is_open_is_the_low_byte_of_the_library_answer(displays):
    d = displays(board_on(1))
    vxsim.fail("PXWindowIsGood", 0x1FF)
    assert d.isOpen == 255


# --- Open and Close --------------------------------------------------------------------------


def app_calls():
    return {name: len(vxsim.calls(name)) for name in ("PXAppCreate", "PXAppExit", "PXAppDestroy")}


def test_close_without_open_and_twice(displays):
    d = displays(board_on(1))
    vxsim.clear_calls()
    d.Close()
    assert vxsim.calls() == []
    open_window(d)
    d.Close()
    vxsim.clear_calls()
    d.Close()
    assert vxsim.calls() == []


def test_display_thread_calls(displays):
    d = displays(board_on(1))
    vxsim.clear_calls()
    window = open_window(d)
    d.Close()
    logged = vxsim.calls()
    app = logged[-1][1][0]
    assert [name for name, _ in logged] == [
        "PXAppCreate", "PXWindowCreate", "PXSetFeatureBV", "PXSetFeatureBV", "PXSendSignal",
        "PXSetPropBool", "PXSetPropBool", "PXSetPropBool", "PXAppExec", "PXAppExit", "PXWindowDestroy", "PXAppDestroy",
    ]
    create, make_window, feature_a, feature_b, *rest = [args for _, args in logged]
    assert create == (0, None)  # no arguments, an empty argument vector
    assert make_window[0] == app and make_window[1] != 0
    assert (feature_a[:2], feature_b[:2]) == ((window, 20004200), (window, 20004203))
    assert feature_a[2] != feature_b[2]
    assert rest == [
        (window, 10001200),
        (window, 10002400, 1), (window, 10002004, 1), (window, 10002200, 1),
        (app, 0), (app, 0), (window,), (app,),
    ]


def test_close_runs_the_thread_to_its_end(displays):
    d = displays(board_on(1))
    window = open_window(d)
    d.Close()
    assert app_calls() == {"PXAppCreate": 1, "PXAppExit": 1, "PXAppDestroy": 1}
    assert [name for name, _ in vxsim.calls()][-3:] == ["PXAppExit", "PXWindowDestroy", "PXAppDestroy"]
    assert not record(window)["alive"]


def test_close_right_after_open(displays):
    """Close may come before the thread has an application to send the exit request to."""
    d = displays(board_on(1))
    for _ in range(20):
        d.Open()
        d.Close()
        assert d.isOpen == 0
    calls = app_calls()
    assert calls["PXAppCreate"] == calls["PXAppDestroy"] == 20
    assert not any(r["alive"] for r in vxsim.displays())


def test_second_open_keeps_the_window_and_open_after_close_starts_afresh(displays):
    d = displays(board_on(1))
    first = open_window(d)
    d.Open()
    assert app_calls()["PXAppCreate"] == 1
    d.Close()
    second = open_window(d)
    assert second != first
    assert app_calls()["PXAppCreate"] == 2 and d.isOpen == 1


def test_refused_exit_request(displays):
    d = displays(board_on(1))
    window = open_window(d)
    vxsim.fail("PXAppExit", vxsim.codes["PX_BAD_HANDLE"])
    with pytest.raises(PME) as info:
        d.Close()
    assert str(info.value) == "Failed to exit Pixtor display application."
    assert d.isOpen == 1 and record(window)["alive"]  # not joined: the window is still up
    d.Close()
    assert d.isOpen == 0 and not record(window)["alive"]


def test_two_windows_at_once(displays):
    """Two applications, each looping on its own thread, share the one video subsystem."""
    d8, d16 = displays(board_on(1)), displays(board_on(0))
    w8, w16 = open_window(d8), open_window(d16)
    f8 = ramp(480, 640, 8)
    f16 = ramp(1024, 1280, 12)
    np.testing.assert_array_equal(show(d8, w8, f8), f8)
    np.testing.assert_array_equal(show(d16, w16, f16), grey(f16, 12))
    d8.Close()
    assert d16.isOpen == 1
    np.testing.assert_array_equal(show(d16, w16, f16 // 2), grey(f16 // 2, 12))


# --- the user closes the window ------------------------------------------------------------


def test_user_closes_the_window(displays):
    d = displays(board_on(1))
    window = open_window(d)
    vxsim.display_close(window)
    until(lambda: not record(window)["alive"], "the display thread to end")
    assert record(window)["closed_by_user"]
    assert d.isOpen == 0
    with pytest.raises(PME, match=r"^Error updating display\.$"):
        d.Update(np.zeros((480, 640), np.uint8))
    vxsim.clear_calls()
    d.Open()  # the ended thread is joined, and a new window comes up
    until(lambda: d.isOpen == 1, "the new window")
    d.Close()
    assert app_calls()["PXAppCreate"] == 1


# --- failures on the display thread ----------------------------------------------------------

THREAD_FAILURES = {
    "PXAppCreate": "Failure to create the Pixtor application.",
    "PXWindowCreate": "Failure to create the Pixtor window.",
    "PXWindowDestroy": "Failed to close Pixtor window.",
    "PXAppDestroy": "Failed to exit Pixtor display application.",
}


@pytest.mark.parametrize("call", THREAD_FAILURES)
def test_display_thread_failures_are_reported_and_end_the_thread(displays, capfd, call):
    d = displays(board_on(1))
    at_the_end = call in ("PXWindowDestroy", "PXAppDestroy")
    # At the end the calls do their work and still answer a failure.
    vxsim.fail(call, vxsim.codes["PX_BAD_HANDLE"], write_outputs=at_the_end)
    if at_the_end:
        open_window(d)
    else:
        d.Open()
        until(lambda: vxsim.calls(call) and (call == "PXAppCreate" or vxsim.calls("PXAppDestroy")), "the thread")
    d.Close()
    assert len(vxsim.calls("PXAppExit")) == at_the_end  # none for an application already gone
    # The thread stops at its failure: an application whose window would not go is not destroyed.
    assert len(vxsim.calls("PXAppDestroy")) == (call in ("PXWindowCreate", "PXAppDestroy"))
    assert len(vxsim.calls("PXAppExec")) == at_the_end
    assert THREAD_FAILURES[call] in capfd.readouterr().err
    assert not any(r["alive"] for r in vxsim.displays())
    open_window(d)  # the ended thread leaves nothing behind that stops a new one
    assert d.isOpen == 1


# --- the object goes while its window is open --------------------------------------------------


def test_dropping_an_open_display_closes_its_window():
    d = Display.clsDisp(board_on(1))
    window = open_window(d)
    del d
    gc.collect()
    assert not record(window)["alive"]
    assert app_calls()["PXAppDestroy"] == 1


def test_dropping_a_display_that_cannot_be_told_to_exit():
    d = Display.clsDisp(board_on(1))
    window = open_window(d)
    vxsim.fail("PXAppExit", vxsim.codes["PX_BAD_HANDLE"], times=None)
    del d
    gc.collect()
    assert record(window)["alive"]  # the thread goes on with what it shares with the object
    vxsim.clear_failures()
    vxsim.display_close(window)
    until(lambda: not record(window)["alive"], "the orphaned window to close")


# --- other video drivers and the interpreter's exit, in subprocesses ------------------------------

# A window open on board 1, its event loop running.
WINDOW_OPEN = """
import threading
import numpy as np, vxsim
from VXModule import BufferAcquisition as ba, Display
from sdk_support import until

vxsim.set_logging(True)  # the script reads the call log
board = ba.clsBufferedAcquisition()
board.Open(1)
d = Display.clsDisp(board)
d.Open()
until(lambda: vxsim.calls("PXAppExec"), "the event loop")
"""

LIVE = WINDOW_OPEN + """
window = vxsim.calls("PXSetFeatureBV")[-1][1][0]
frame = (np.arange(480 * 640) % 251).astype(np.uint8).reshape(480, 640)
d.Update(frame)
until(lambda: vxsim.displays()[-1]["rendered"] == 1, "the frame to be drawn")
assert (vxsim.display_image(window) == frame).all()
vxsim.display_close(window)
until(lambda: d.isOpen == 0, "the window to close")
d.Close()
print("done")
"""


@pytest.fixture(scope="module")
def xvfb():
    """An X server of our own; it picks a free display number and writes it when it is ready."""
    server = shutil.which("Xvfb")
    if server is None:
        pytest.skip("Xvfb is not installed")
    ready, report = os.pipe()
    process = subprocess.Popen(
        [server, "-displayfd", str(report), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
        pass_fds=(report,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
    )
    os.close(report)
    with os.fdopen(ready) as answer:
        number = answer.readline().strip()  # empty if the server gave up
    if not number:
        process.wait(10)
        pytest.skip("Xvfb did not start")
    yield ":" + number
    process.terminate()
    process.wait(10)


@pytest.mark.parametrize("driver", ["offscreen", "dummy", "x11"])
def test_live_display_in_each_video_driver(driver, request):
    env = dict(os.environ)
    if driver == "x11":
        env.pop("SDL_VIDEODRIVER", None)
        env["DISPLAY"] = request.getfixturevalue("xvfb")
    else:
        env["SDL_VIDEODRIVER"] = driver
    check_python(LIVE, env=env)


def test_no_display_at_all_is_reported_not_fatal():
    env = dict(os.environ, SDL_VIDEODRIVER="x11")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    result = check_python(LIVE.split("d.Open()")[0], """
        d.Open()
        until(lambda: vxsim.calls("PXAppCreate"), "the display thread")
        d.Close()
        assert d.isOpen == 0
        print("done")
    """, env=env)
    assert "Failure to create the Pixtor application." in result.stderr


EXIT_SCENARIOS = {
    "window open": "",
    "frames handed over from a daemon thread": """
        def feed():
            frame = np.zeros((480, 640), np.uint8)
            while True:
                d.Update(frame)
        threading.Thread(target=feed, daemon=True).start()
        until(lambda: vxsim.displays()[0]["accepted"] > 0, "the feeder's first frame")
    """,
    "display kept alive by a reference cycle": """
        holder = [d]
        holder.append(holder)
        del d
    """,
    "exit request refused": """
        vxsim.fail("PXAppExit", vxsim.codes["PX_BAD_HANDLE"], times=None)
    """,
    "opened just before exit": """
        d2 = Display.clsDisp(board)
        d2.Open()
    """,
}


@pytest.mark.parametrize("scenario", EXIT_SCENARIOS)
def test_interpreter_exits_with_a_window_open(scenario):
    check_python(WINDOW_OPEN, EXIT_SCENARIOS[scenario], "print('done')",
                 env=dict(os.environ, SDL_VIDEODRIVER="offscreen"))


# --- Update: arrays whose memory covers the frame go to the library as they are --------------------


def random_bytes(shape, dtype, order="C"):
    values = np.random.default_rng(7).integers(0, np.iinfo(dtype).max, size=shape, endpoint=True)
    return np.asarray(values, dtype, order=order)


COVERING = {
    "flat": lambda: random_bytes(480 * 640, np.uint8),
    "Fortran order": lambda: random_bytes((480, 640), np.uint8, order="F"),
    "uint16 for 8-bit pixels": lambda: random_bytes((480, 640), np.uint16),
    "transposed": lambda: random_bytes((640, 480), np.uint8),
    "more lines than the frame": lambda: random_bytes((481, 640), np.uint8),
    "colour planes": lambda: random_bytes((480, 640, 3), np.uint8),
}


@pytest.mark.parametrize("case", COVERING)
def test_frames_whose_memory_covers_the_window_are_shown_from_that_memory(displays, case):
    """The library reads the frame's bytes from the array's first byte on, whatever the array's
    shape, element type or order of its axes."""
    d = displays(board_on(1))
    window = open_window(d)
    frame = COVERING[case]()
    shown = show(d, window, frame)
    assert logged_frames()[-1][0] == frame.ctypes.data
    memory = np.frombuffer(frame.tobytes(order="A"), np.uint8)
    np.testing.assert_array_equal(shown, memory[: 480 * 640].reshape(480, 640))


@pytest.mark.parametrize(
    "bits, packed, needed",
    [(8, False, 24 * 6), (12, False, 2 * 24 * 6), (12, True, 36 * 6), (10, True, 30 * 6), (16, True, 48 * 6)],
    ids=["mono8", "mono12", "mono12-packed", "mono10-packed", "mono16-packed"],
)
def test_one_byte_less_than_the_library_reads_is_refused(displays, bits, packed, needed):
    vxsim.configure_boards([{"width": 24, "height": 6, "bits": bits, "packed": packed}])
    d = displays(board_on(0))
    with pytest.raises(ValueError, match=rf"reads {needed} bytes from one contiguous block; got {needed - 1} bytes\.$"):
        d.Update(np.zeros(needed - 1, np.uint8))
    assert logged_frames() == []
    with pytest.raises(PME, match=r"^Error updating display\.$"):  # reached the library, which has no window yet
        d.Update(np.zeros(needed, np.uint8))
    assert len(logged_frames()) == 1
