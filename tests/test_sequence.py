"""Sequence acquisition: set-up, control commands, frame-by-frame and whole-sequence waits (also
ended from other threads), the library's per-buffer records and the cleanup."""

import numpy as np
import pytest
import vxsim

from acquisition_support import acq, ready, triggered, views  # noqa: F401 (fixtures)
from acquisition_support import (BA, CMD, FOREVER, PME, WAIT, check_doc_sentences, check_time_stamps, expected_frame,
                                 fails, flags, start, stays)

BUFFERS = 4


@pytest.fixture
def acq_class():
    return BA.clsSeqAcquisition


@pytest.fixture
def buffer_count():
    return BUFFERS


@pytest.fixture
def finished(ready):
    """A whole sequence captured: one frame in every buffer."""
    start(ready)
    ready.WaitSequenceDone(5000)
    vxsim.clear_calls()
    return ready


def test_new_object_has_zero_properties(ba):
    props = ba.clsSeqAcquisition().getProperties()
    assert (props.InterfaceType, props.VFGNum) == (0, 0)


# --- set-up ---------------------------------------------------------------------------------------


def test_setup_arguments(acq, views, calls):
    acq.AqSetup(BA.SetupOptions.HighResTimer)
    acq.AqSetupROI(0x20, 1, 2, 30, 40)
    handle, set_id = calls("QaSeqAqSetup")[0][:2]
    assert calls("QaSeqAqSetup") == [(handle, set_id, 0x80)]
    assert calls("QaSeqAqSetupROI") == [(handle, set_id, 1, 2, 30, 40, 0x20)]
    assert acq.isAqSetup is True


def test_library_refuses_a_region_outside_the_frame(ready):
    with fails(PME, "Error setting up Acquisition."):
        ready.AqSetupROI(0, 60, 0, 8, 8)
    assert ready.isAqSetup is False


# --- control commands -----------------------------------------------------------------------------

@pytest.mark.parametrize("commands", [
    pytest.param([CMD.Stop], id="stop-before-start"),
    pytest.param([CMD.Pause], id="pause-before-start"),
])
def test_library_refuses_commands_out_of_turn(ready, commands):
    with fails(ValueError, "Invalid sequence of control commands was used."):
        ready.AqControl(commands[0], WAIT)


def test_control_takes_positional_members_only(ready, calls):
    with pytest.raises(TypeError):
        ready.AqControl(cmd=CMD.Start, options=WAIT)
    with pytest.raises(TypeError):
        ready.AqControl(0, 0x100)
    assert vxsim.calls() == []
    ready.AqControl(CMD.Start, BA.AcqControlOptions.Async)
    ready.AqControl(CMD.Abort, WAIT)
    assert [args[2:] for args in calls("QaSeqControl")] == [(0, 0x200), (4, 0x100)]


# --- waits -----------------------------------------------------------------------------------

# wait -> the SDK call it makes
WAITS = {"WaitForFrame": "QaSeqWaitDoneFrame", "WaitSequenceDone": "QaSeqWaitDone"}


@pytest.mark.parametrize("code", [1, 87, 0x10001])
def test_other_frame_wait_results_read_the_last_buffer(finished, calls, code):
    finished.WaitForFrame(100)
    last = finished.WaitForFrame(100)  # buffer 1
    vxsim.fail("QaSeqWaitDoneFrame", code)
    info = finished.WaitForFrame(100)
    assert (info.FrameCount, info.BufferNumber) == (last.FrameCount, last.BufferNumber)
    assert calls("QaSeqBufferStatus")[-1][2] == last.BufferNumber


def test_frame_wait_of_a_failing_status_reads_zeros(finished):
    assert finished.WaitForFrame(100).FrameCount == 1  # a record full of values, just before
    vxsim.fail("QaSeqBufferStatus", 1)
    info = finished.WaitForFrame(100)
    assert info.BufferNumber == 1 and info.NumItemsOnQueue == 0
    assert (info.FrameCount, info.NumLinesAcquired, info.CXPSrcTag, info.CXPXOffset, info.CXPYOffset) == (0,) * 5
    ts, hires = info.TimeStamp, info.HiResTimeStamp
    assert [getattr(ts, f) for f in ("msec", "sec", "min", "hour", "day", "yday", "mon", "year")] == [0] * 8
    assert [getattr(hires, f) for f in ("usec", "sec", "min", "hour", "highResCount", "TicksPerSecond")] == [0] * 6
    assert hires.totalSec == 0.0


@pytest.mark.parametrize("wait", list(WAITS))
@pytest.mark.parametrize("timeout, passed", [(0, FOREVER), (500, 500)])
def test_wait_timeout_argument(finished, calls, wait, timeout, passed):
    sdk_call = WAITS[wait]
    getattr(finished, wait)(timeout)
    handle, set_id = calls(sdk_call)[0][:2]
    assert calls(sdk_call) == [(handle, set_id, passed)]


def test_a_sequence_fills_every_buffer_once(ready, views, calls):
    start(ready)
    assert ready.WaitSequenceDone(5000) is None
    infos = [ready.WaitForFrame(1000) for _ in range(BUFFERS)]
    assert [(i.BufferNumber, i.FrameCount) for i in infos] == [(k, k + 1) for k in range(BUFFERS)]
    assert {(i.NumItemsOnQueue, i.NumLinesAcquired) for i in infos} == {(0, vxsim.boards()[1]["height"])}
    assert [args[2] for args in calls("QaSeqBufferStatus")] == list(range(BUFFERS))
    check_time_stamps(infos)
    for k, view in enumerate(views):
        np.testing.assert_array_equal(view, expected_frame(k + 1))
    assert flags(ready) == dict(Start=0, Stop=1, Abort=0, Pause=0, Cleanup=0)


def test_frames_are_reported_as_they_complete(triggered):
    def captured():
        return triggered.GetCaptureStatus()[0]

    for k in range(BUFFERS):
        assert captured() == k  # nothing came without a trigger
        if k == BUFFERS - 1:  # the last buffer stays empty until its trigger, however long that takes
            stays(lambda: captured() == k, "no frame without a trigger")
        assert flags(triggered)["Start"] == 1
        triggered.IssueSoftwareTrigger()
        info = triggered.WaitForFrame(2000)
        assert (info.BufferNumber, info.FrameCount, info.NumItemsOnQueue) == (k, k + 1, 0)
    triggered.WaitSequenceDone(2000)


def test_clear_buffer_info(finished, calls):
    assert finished.ClearBufferInfo() is None
    infos = [finished.WaitForFrame(100) for _ in range(BUFFERS)]
    assert [(i.BufferNumber, i.FrameCount, i.NumLinesAcquired) for i in infos] == [(k, 0, 0) for k in range(BUFFERS)]
    assert len(calls("QaSeqBufferStatusClear")) == 1


def test_clear_buffer_info_needs_no_acquisition(acq, views, calls):
    vxsim.fail("QaSeqBufferStatusClear", 1)  # not examined either
    assert acq.ClearBufferInfo() is None
    assert len(calls("QaSeqBufferStatusClear")) == 1


@pytest.mark.parametrize("code", [1, 89, 0x10008])
def test_other_sequence_wait_results_are_success(ready, code):
    vxsim.fail("QaSeqWaitDone", code)
    assert ready.WaitSequenceDone(100) is None


# --- docstrings ------------------------------------------------------------------------------------


@pytest.mark.parametrize("name, sentence", [
    ("AqSetup", "Sets up the system for sequence acquisition."),
    ("AqSetupROI", "Sets up the system for sequence acquisition. The board will be setup for the given sub-window "
                   "(ROI)."),
    ("isAqSetup", "Check if Acquisition is setup."),
    ("AqControl", "Controls the sequence acquisition system."),
    ("WaitForFrame", "Efficiently waits for a frame to be acquired."),
    ("WaitSequenceDone", "Does an efficient wait for the sequence to be completely captured."),
    ("ClearBufferInfo", "Sets the buffer information for each buffer to zero."),
    ("AqCleanup", "Frees all resources used by the acquisition process. Makes sure the board is in a stable state."),
])
def test_docstrings_open_with_their_sentence(name, sentence):
    check_doc_sentences(BA.clsSeqAcquisition, name, sentence)

