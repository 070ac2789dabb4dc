"""Circular acquisition: set-up, control commands, waits for filled buffers (also ended from other
threads), error modes, regions of interest and the frame records."""

import threading
import time

import numpy as np
import pytest
import vxsim

from acquisition_support import acq, ready, triggered, views  # noqa: F401 (fixtures)
from acquisition_support import (BA, CMD, FOREVER, PME, WAIT, check_doc_sentences, check_time_stamps,
                                 expected_frame, fails, flags, small_board, start, stays, until)

BUFFERS = 3


@pytest.fixture
def acq_class():
    return BA.clsCircularAcquisition


@pytest.fixture
def buffer_count():
    return BUFFERS


# --- set-up ---------------------------------------------------------------------------------------


@pytest.mark.parametrize("make, mode", [
    pytest.param(lambda: BA.clsCircularAcquisition(), 0, id="default"),
    pytest.param(lambda: BA.clsCircularAcquisition(BA.ErrorMode.ErStop), 0, id="ErStop"),
    pytest.param(lambda: BA.clsCircularAcquisition(BA.ErrorMode.ErIgnore), 3, id="ErIgnore"),
    pytest.param(lambda: BA.clsCircularAcquisition(ErrorMode=BA.ErrorMode.ErIgnore), 3, id="ErIgnore-keyword"),
])
def test_error_mode_goes_to_every_setup(calls, make, mode):
    acq = make()
    acq.Open(1)
    acq.BufferSetup(2)
    acq.AqSetup(BA.SetupOptions.HighResTimer)
    acq.AqSetupROI(0x20, 1, 2, 30, 40)
    handle, set_id = calls("QaCircAqSetup")[0][:2]
    assert calls("QaCircAqSetup") == [(handle, set_id, mode, 0x80)]
    assert calls("QaCircAqSetupROI") == [(handle, set_id, 1, 2, 30, 40, mode, 0x20)]
    assert acq.isAqSetup is True


def test_error_mode_must_be_a_member(ba):
    with pytest.raises(TypeError):
        ba.clsCircularAcquisition(3)


@pytest.mark.parametrize("roi", [(60, 0, 8, 8), (0, 0, 0, 8), (0, 40, 8, 9)], ids=["too-wide", "empty", "too-low"])
def test_library_refuses_a_region_outside_the_frame(ready, roi):
    with fails(PME, "Error setting up Acquisition."):
        ready.AqSetupROI(0, *roi)
    assert ready.isAqSetup is False


# --- control commands -----------------------------------------------------------------------------

@pytest.mark.parametrize("commands", [
    pytest.param([CMD.Start, CMD.Start], id="start-twice"),
    pytest.param([CMD.Stop], id="stop-before-start"),
    pytest.param([CMD.Start, CMD.Resume], id="resume-without-pause"),
])
def test_library_refuses_commands_out_of_turn(ready, commands):
    *before, last = commands
    for command in before:
        ready.AqControl(command, WAIT)
    with fails(ValueError, "Invalid sequence of control commands was used."):
        ready.AqControl(last, WAIT)


def test_control_arguments(ready, calls):
    ready.AqControl(cmd=CMD.Start, options=BA.AcqControlOptions.Async)
    ready.AqControl(CMD.Pause, WAIT)
    ready.AqControl(CMD.Resume, WAIT)
    ready.AqControl(CMD.Stop, WAIT)
    ready.AqControl(CMD.Start, WAIT)
    ready.AqControl(CMD.Abort, WAIT)
    assert [args[2:] for args in calls("QaCirControl")] == [
        (0, 0x200), (2, 0x100), (3, 0x100), (1, 0x100), (0, 0x100), (4, 0x100)]


@pytest.mark.parametrize("args", [(0, 0x100), (CMD.Start, 0x100), (0, WAIT)], ids=["ints", "int-options", "int-cmd"])
def test_control_takes_members_only(ready, args):
    with pytest.raises(TypeError):
        ready.AqControl(*args)
    assert vxsim.calls() == []


def test_status_flags_follow_the_commands(ready):
    steps = [
        (lambda: None, dict(Start=0, Stop=1, Abort=0, Pause=0, Cleanup=0)),
        (lambda: ready.AqControl(CMD.Start, WAIT), dict(Start=1, Stop=0, Abort=0, Pause=0, Cleanup=0)),
        (lambda: ready.AqControl(CMD.Pause, WAIT), dict(Start=1, Stop=0, Abort=0, Pause=1, Cleanup=0)),
        (lambda: ready.AqControl(CMD.Resume, WAIT), dict(Start=1, Stop=0, Abort=0, Pause=0, Cleanup=0)),
        (lambda: ready.AqControl(CMD.Stop, WAIT), dict(Start=0, Stop=1, Abort=0, Pause=0, Cleanup=0)),
        (lambda: ready.AqControl(CMD.Start, WAIT), dict(Start=1, Stop=0, Abort=0, Pause=0, Cleanup=0)),
        (lambda: ready.AqControl(CMD.Abort, WAIT), dict(Start=0, Stop=1, Abort=1, Pause=0, Cleanup=0)),
        (lambda: ready.AqCleanup(), dict(Start=0, Stop=1, Abort=1, Pause=0, Cleanup=1)),
        (lambda: ready.AqSetup(0), dict(Start=0, Stop=1, Abort=0, Pause=0, Cleanup=0)),
    ]
    for step, expected in steps:
        step()
        assert flags(ready) == expected


# --- waits -----------------------------------------------------------------------------------------

@pytest.mark.parametrize("code", [1, 89, 0x10006])
def test_other_wait_results_return_the_record_as_the_library_left_it(ready, calls, code):
    start(ready)
    first = ready.WaitForFrame(1000)
    vxsim.fail("QaCirWaitDoneFrame", code)
    again = ready.WaitForFrame(1000)
    assert (again.FrameCount, again.BufferNumber) == (first.FrameCount, first.BufferNumber)
    assert len(calls("QaCirStatusSet")) == 2


def test_failing_status_reset(ready):
    start(ready)
    vxsim.fail("QaCirStatusSet", 1)
    with fails(PME, "Error resetting buffer status to QAAVAILABLE."):
        ready.WaitForFrame(1000)


@pytest.mark.parametrize("timeout, passed", [(0, FOREVER), (500, 500)])
def test_wait_timeout_argument(ready, calls, timeout, passed):
    start(ready)
    info = ready.WaitForFrame(timeout=timeout)
    handle, set_id = calls("QaCirControl")[0][:2]
    assert calls("QaCirWaitDoneFrame") == [(handle, set_id, passed)]
    assert calls("QaCirStatusSet") == [(handle, set_id, info.BufferNumber, 0)]  # the buffer goes back


def test_other_threads_run_while_a_wait_blocks(triggered):
    stamps, done = [], threading.Event()

    def count():
        while not done.wait(0.001):
            stamps.append(time.monotonic())

    counter = threading.Thread(target=count)
    counter.start()
    try:
        began = time.monotonic()
        with fails(PME, "Wait for multiple objects timed out."):
            triggered.WaitForFrame(300)
    finally:
        done.set()
        counter.join()
    # The wait lasts 300 ms; the counter went on counting in the middle of it.
    assert any(began + 0.05 < stamp < began + 0.25 for stamp in stamps)


# --- frames ----------------------------------------------------------------------------------------


def test_free_run_fills_the_buffers_in_turn(ready):
    start(ready)
    infos = [ready.WaitForFrame(2000) for _ in range(2 * BUFFERS + 1)]
    assert [i.FrameCount for i in infos] == list(range(1, len(infos) + 1))
    assert [i.BufferNumber for i in infos] == [k % BUFFERS for k in range(len(infos))]
    assert {i.NumLinesAcquired for i in infos} == {vxsim.boards()[1]["height"]}


def test_one_frame_per_software_trigger(triggered, views):
    for k in range(1, 2 * BUFFERS + 1):
        triggered.IssueSoftwareTrigger()
        info = triggered.WaitForFrame(2000)
        assert (info.FrameCount, info.BufferNumber) == (k, (k - 1) % BUFFERS)
        np.testing.assert_array_equal(views[info.BufferNumber], expected_frame(k))
    # A frame without a trigger would be counted whenever it came, also long after the last trigger.
    stays(lambda: triggered.GetCaptureStatus() == [2 * BUFFERS, 0], "no frame without a trigger")


def test_stop_mode_keeps_the_oldest_frames_and_counts_missed_ones(acq):
    acq.BufferSetup(2)
    acq.AqSetup(0)
    start(acq)
    until(lambda: acq.GetCaptureStatus()[1] >= 3, "missed frames")  # nobody takes the frames
    infos = [acq.WaitForFrame(2000) for _ in range(5)]
    assert [i.FrameCount for i in infos] == [1, 2, 3, 4, 5]
    captured, missed = acq.GetCaptureStatus()
    assert captured >= 5 and missed >= 3


def test_stop_mode_at_full_speed_counts_one_missed_frame_per_stall(ba):
    # At frame rate 0 the camera waits for a free buffer instead of spinning: each time it finds
    # none it counts one missed frame, however long the stall lasts and however often the camera
    # wakes meanwhile.
    small_board(fps=0)
    acq = ba.clsCircularAcquisition(ba.ErrorMode.ErStop)
    acq.Open(1)
    acq.BufferSetup(2)
    acq.AqSetup(0)
    start(acq)
    until(lambda: acq.GetCaptureStatus() == [2, 1], "the ring to fill and the camera to stall")
    for taken in range(1, 4):
        # A pause and a resume wake the stalled camera; each returns once the camera has acted on
        # it, so after the resume the camera has looked for a free buffer again and found none.
        acq.AqControl(CMD.Pause, WAIT)
        acq.AqControl(CMD.Resume, WAIT)
        assert acq.GetCaptureStatus() == [taken + 1, taken]
        assert acq.WaitForFrame(2000).FrameCount == taken  # gives a buffer back: one frame, then a new stall
        until(lambda: acq.GetCaptureStatus()[0] == taken + 2, "the freed buffer to be filled")
        until(lambda: acq.GetCaptureStatus()[1] == taken + 1, "the next stall")


@pytest.mark.parametrize("fps", [0, 1000])
def test_stop_mode_counts_a_missed_frame_for_each_trigger_without_a_free_buffer(ba, fps):
    # A triggered frame that finds no free buffer is lost with its trigger, at any frame rate: at
    # rate 0 too, where a free-running camera counts a whole stall once.
    small_board(fps=fps)
    acq = ba.clsCircularAcquisition(ba.ErrorMode.ErStop)
    acq.Open(1)
    acq.BufferSetup(2)
    acq.AqSetup(0)
    acq.SetTriggerMode(BA.TriggerModes.OneShot, BA.TriggerPolarity.AssertedHigh)
    start(acq)
    for sent in range(1, 5):
        acq.IssueSoftwareTrigger()
        until(lambda: sum(acq.GetCaptureStatus()) == sent, f"trigger {sent} to be captured or missed")
    assert acq.GetCaptureStatus() == [2, 2]
    assert [acq.WaitForFrame(2000).FrameCount for _ in range(2)] == [1, 2]


def test_ignore_mode_overwrites_frames_nobody_took(ba):
    small_board()
    acq = ba.clsCircularAcquisition(ba.ErrorMode.ErIgnore)
    acq.Open(1)
    acq.BufferSetup(2)
    acq.AqSetup(0)
    start(acq)
    until(lambda: acq.GetCaptureStatus()[0] >= 10, "ten frames")
    captured = acq.GetCaptureStatus()[0]
    infos = [acq.WaitForFrame(2000) for _ in range(3)]
    assert infos[0].FrameCount >= captured - 1  # at most the two newest frames are still queued
    assert acq.GetCaptureStatus()[1] == 0


def test_region_of_interest(acq, views):
    x, y, width, height = 5, 7, 10, 20
    acq.AqSetupROI(0, x, y, width, height)
    acq.SetTriggerMode(BA.TriggerModes.OneShot, BA.TriggerPolarity.AssertedHigh)
    start(acq)
    acq.IssueSoftwareTrigger()
    info = acq.WaitForFrame(2000)
    assert (info.NumLinesAcquired, info.CXPXOffset, info.CXPYOffset) == (height, x, y)
    written = views[info.BufferNumber].reshape(-1)[:width * height].reshape(height, width)
    np.testing.assert_array_equal(written, expected_frame(1, roi=(x, y, width, height)))
    assert not views[info.BufferNumber].reshape(-1)[width * height:].any()  # the rest of the buffer is untouched


# --- frame records ---------------------------------------------------------------------------------


def test_frame_records_of_real_waits(ready):
    start(ready)
    infos = [ready.WaitForFrame(2000) for _ in range(4)]
    check_time_stamps(infos)
    assert {(i.CXPSrcTag, i.CXPXOffset, i.CXPYOffset) for i in infos} == {(0, 0, 0)}  # a Camera Link board


def test_coaxpress_source_tags_count_on(ba):
    small_board(0)
    acq = ba.clsCircularAcquisition()
    acq.Open(0)
    acq.BufferSetup(2)
    acq.AqSetup(0)
    start(acq)
    tags = [acq.WaitForFrame(2000).CXPSrcTag for _ in range(4)]
    assert [tag - tags[0] for tag in tags] == [0, 1, 2, 3]


# --- docstrings ------------------------------------------------------------------------------------


@pytest.mark.parametrize("name, sentence", [
    ("AqSetup", "Sets up the board for acquisition into a circular buffer queue."),
    ("AqSetupROI", "Sets up the board for acquisition into a circular buffer queue. The board will be setup for the "
                   "given sub-window (ROI)."),
    ("isAqSetup", "Check if Acquisition is setup."),
    ("AqControl", "Controls the circular acquisition system."),
    ("WaitForFrame", "Waits until there is a newly filled buffer."),
    ("AqCleanup", "Frees all resources used by the acquisition process."),
])
def test_docstrings_open_with_their_sentence(name, sentence):
    check_doc_sentences(BA.clsCircularAcquisition, name, sentence)

