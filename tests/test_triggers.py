"""Trigger mode and polarity, software triggers, and the timing generator's settings."""

import math

import pytest
import vxsim

from acquisition_support import BA, PME, check_needs_open_board, fails, small_board, start, stays, until
from doc_support import given_doc
from sdk_support import board_handle_of

MODES = BA.TriggerModes
POLARITIES = BA.TriggerPolarity
NTG = BA.NTGTrigModes
OUT = BA.NTGOutputSignal
NO_NTG = ("The installed frame grabber does not support the NTG or the current firmware does not currently "
          "support the NTG")
FAMILY_NO_NTG = "The current board family does not support the NTG."
OUT_OF_RANGE = "The requested values are out of range of the timing generator"


@pytest.fixture
def handle(opened):
    """The library's handle of the open board."""
    return board_handle_of(1)


def exposure(exposure=2.5, period=7.25, mode=NTG.OneShotTrigger, level=1, output=OUT.OutputGP2):
    return BA.ExposureControl(exposure, period, mode, level, output)


def settings(control):
    return (control.ExposurePeriod, control.LineFramePeriod, control.TriggerMode, control.AssertHigh,
            control.OutputSignal)


MEMBERS = {
    "SetTriggerMode": lambda b: b.SetTriggerMode(MODES.OneShot, POLARITIES.AssertedLow),
    "GetTriggerMode": lambda b: b.GetTriggerMode(),
    "GetTriggerPolarity": lambda b: b.GetTriggerPolarity(),
    "IssueSoftwareTrigger": lambda b: b.IssueSoftwareTrigger(),
    "GetExposureControl": lambda b: b.GetExposureControl(),
    "SetExposureControl": lambda b: b.SetExposureControl(exposure()),
}


# --- state checks -------------------------------------------------------------------------------


@pytest.mark.parametrize("member", list(MEMBERS))
@pytest.mark.parametrize("history", ["new", "closed"])
def test_members_need_an_open_board(board, member, history):
    check_needs_open_board(board, history, MEMBERS[member])


def test_software_trigger_needs_buffers(opened):
    with fails(RuntimeError, "Buffers not allocated."):
        opened.IssueSoftwareTrigger()
    assert vxsim.calls() == []


@pytest.mark.parametrize("member, sdk_call", [
    ("SetTriggerMode", "QaTrigModeSet"),
    ("GetTriggerMode", "QaTrigModeGet"),
    ("GetTriggerPolarity", "QaTrigModeGet"),
    ("GetExposureControl", "KoConExposureControlGet"),
    ("SetExposureControl", "KoConExposureControlSet"),
])
def test_other_members_need_no_buffers(opened, calls, member, sdk_call):
    MEMBERS[member](opened)
    assert len(calls(sdk_call)) == 1


# --- trigger mode and polarity ----------------------------------------------------------------------


@pytest.mark.parametrize("mode", list(MODES.__members__.values()), ids=str)
@pytest.mark.parametrize("polarity", list(POLARITIES.__members__.values()), ids=str)
def test_trigger_mode_round_trip(opened, handle, calls, mode, polarity):
    assert opened.SetTriggerMode(mode, polarity) is None
    assert calls("QaTrigModeSet") == [(handle, int(mode), int(polarity))]
    got_mode, got_polarity = opened.GetTriggerMode(), opened.GetTriggerPolarity()
    assert (type(got_mode), type(got_polarity)) == (MODES, POLARITIES)
    assert (got_mode, got_polarity) == (mode, polarity)


@pytest.mark.parametrize("code, kind, message", [
    pytest.param(82, ValueError, "Unknown trigger mode or polarity parameter.", id="82"),
    pytest.param(1, PME, "Unknown error.", id="1-other"),
    pytest.param(0x1000, PME, "Unknown error.", id="0x1000-other"),
])
def test_set_trigger_mode_failures(opened, code, kind, message):
    vxsim.fail("QaTrigModeSet", code)
    with fails(kind, message):
        opened.SetTriggerMode(MODES.OneShot, POLARITIES.AssertedHigh)


@pytest.mark.parametrize("args", [(MODES(4), POLARITIES.AssertedHigh), (MODES.OneShot, POLARITIES(0))],
                         ids=["unnamed-mode", "unnamed-polarity"])
def test_library_refuses_an_unknown_mode_or_polarity(opened, args):
    with fails(ValueError, "Unknown trigger mode or polarity parameter."):
        opened.SetTriggerMode(*args)


@pytest.mark.parametrize("args", [(2, POLARITIES.AssertedHigh), (MODES.OneShot, 30)], ids=["int-mode", "int-polarity"])
def test_trigger_mode_takes_members_only(opened, args):
    with pytest.raises(TypeError):
        opened.SetTriggerMode(*args)
    assert vxsim.calls() == []


@pytest.mark.parametrize("getter", ["GetTriggerMode", "GetTriggerPolarity"])
@pytest.mark.parametrize("code", [1, 82, 0x1000])
def test_trigger_getter_failures(opened, getter, code):
    vxsim.fail("QaTrigModeGet", code)
    with fails(PME, "Unknown Error."):
        getattr(opened, getter)()


# --- software trigger --------------------------------------------------------------------------------


@pytest.fixture
def with_buffers(opened):
    opened.BufferSetup(2)
    opened.SetTriggerMode(MODES.OneShot, POLARITIES.AssertedHigh)
    vxsim.clear_calls()
    return opened


@pytest.mark.parametrize("code, message", [(85, "Unknowk Error Mode"), (86, "Unknowk Error Mode"), (0, None),
                                           (1, None), (82, None), (0x1000, None)])
def test_software_trigger_results(with_buffers, handle, calls, code, message):
    vxsim.fail("QaTrigForce", code)
    if message:
        with fails(PME, message):
            with_buffers.IssueSoftwareTrigger()
    else:
        assert with_buffers.IssueSoftwareTrigger() is None
    assert calls("QaTrigForce") == [(handle, 40)]


@pytest.mark.parametrize("mode, accepted", [
    (MODES.FreeRun, False),
    (MODES.ContinuousData, False),
    (MODES.OneShot, True),
    (MODES.AcquisitionCommand, True),
    (MODES.OneShotStartStop, True),
])
def test_software_trigger_in_each_mode(with_buffers, mode, accepted):
    with_buffers.SetTriggerMode(mode, POLARITIES.AssertedHigh)
    if accepted:
        assert with_buffers.IssueSoftwareTrigger() is None
    else:
        with fails(PME, "Unknowk Error Mode"):  # the library has nothing to trigger in this mode
            with_buffers.IssueSoftwareTrigger()


SEQUENCE = 3
# mode -> frames of a sequence that come before any trigger, and after one trigger
MODE_FRAMES = [
    pytest.param(MODES.FreeRun, SEQUENCE, SEQUENCE, id="FreeRun"),
    pytest.param(MODES.ContinuousData, SEQUENCE, SEQUENCE, id="ContinuousData"),
    pytest.param(MODES.OneShot, 0, 1, id="OneShot"),
    pytest.param(MODES.AcquisitionCommand, 0, 1, id="AcquisitionCommand"),
    pytest.param(MODES.OneShotStartStop, 0, SEQUENCE, id="OneShotStartStop"),
]


@pytest.mark.parametrize("mode, untriggered, triggered", MODE_FRAMES)
def test_trigger_mode_decides_when_frames_come(ba, mode, untriggered, triggered):
    small_board()
    acq = ba.clsSeqAcquisition()
    acq.Open(1)
    acq.BufferSetup(SEQUENCE)
    acq.AqSetup(0)
    acq.SetTriggerMode(mode, POLARITIES.AssertedHigh)

    def captured():
        return acq.GetCaptureStatus()[0]

    start(acq)
    if untriggered:
        acq.WaitSequenceDone(5000)  # the whole sequence comes by itself
    else:
        stays(lambda: captured() == 0, "no frame before the trigger")
        acq.IssueSoftwareTrigger()
        until(lambda: captured() >= triggered, "the triggered frames")
        if triggered < SEQUENCE:  # room for more: none comes
            stays(lambda: captured() == triggered, "no frame beyond what the trigger gives")
    assert captured() == max(untriggered, triggered)


QUICK_TRIGGERS = 3


@pytest.mark.parametrize("mode", [MODES.OneShot, MODES.AcquisitionCommand], ids=str)
def test_quick_software_triggers_each_give_a_frame(ba, mode):
    # Triggers that come faster than the camera's frame rate are kept, not dropped: the camera
    # serves them one frame period apart. At 20 frames a second they all arrive while the first
    # one still waits for its frame.
    small_board(fps=20)
    acq = ba.clsCircularAcquisition()
    acq.Open(1)
    acq.BufferSetup(QUICK_TRIGGERS)
    acq.AqSetup(0)
    acq.SetTriggerMode(mode, POLARITIES.AssertedHigh)
    start(acq)
    for _ in range(QUICK_TRIGGERS):
        acq.IssueSoftwareTrigger()
    until(lambda: acq.GetCaptureStatus()[0] == QUICK_TRIGGERS, "a frame for every trigger")
    assert [acq.WaitForFrame(2000).FrameCount for _ in range(QUICK_TRIGGERS)] == list(range(1, QUICK_TRIGGERS + 1))
    acq.AqControl(BA.AcqCommands.Stop, BA.AcqControlOptions.Wait)
    assert acq.GetCaptureStatus() == [QUICK_TRIGGERS, 0]


# --- timing generator ---------------------------------------------------------------------------------


@pytest.mark.parametrize("control", [
    pytest.param(exposure(), id="one-shot-trigger"),
    pytest.param(exposure(0.001, 10000.0, NTG.FreeRun, 0, OUT.NotUsed), id="limits-low-level"),
    pytest.param(exposure(3.0, 3.0, NTG.OneShotEncoder, 1, OUT.InputEncB), id="exposure-equals-period"),
])
def test_exposure_control_round_trip(opened, control):
    assert opened.SetExposureControl(control) is None
    got = opened.GetExposureControl()
    assert type(got) is BA.ExposureControl
    assert settings(got) == settings(control)
    assert type(got.TriggerMode) is NTG and type(got.OutputSignal) is OUT


def test_each_read_is_a_new_copy(opened):
    opened.SetExposureControl(exposure())
    first = opened.GetExposureControl()
    first.ExposurePeriod = 1.0
    assert opened.GetExposureControl().ExposurePeriod == 2.5


@pytest.mark.parametrize("level, passed", [(1, 1), (0, 0), (5, 1), (-1, 1)])
def test_set_exposure_control_arguments(opened, handle, calls, level, passed):
    opened.SetExposureControl(exposure(0.125, 9.5, NTG.OneShotEncoder, level, OUT.InputTrig))
    assert calls("KoConExposureControlSet") == [(handle, 0.125, 9.5, 2, passed, 0x800)]


def test_exposure_control_is_positional(opened):
    with pytest.raises(TypeError):
        opened.SetExposureControl(exp=exposure())
    assert vxsim.calls() == []


TIMING_CODES = [
    pytest.param(0x10057, RuntimeError, NO_NTG, RuntimeError, NO_NTG, id="0x10057"),
    pytest.param(0x10058, PME, "Unknown Error.", ValueError, OUT_OF_RANGE, id="0x10058"),
    pytest.param(0x10059, PME, "Unknown Error.", ValueError,
                 "The requested exposure time is longer than the requested line / frame period.", id="0x10059"),
    pytest.param(0x1005A, PME, "Unknown Error.", ValueError, "The requested triggering mode is not known.",
                 id="0x1005A"),
    pytest.param(0x10000002, RuntimeError, FAMILY_NO_NTG, RuntimeError, FAMILY_NO_NTG, id="0x10000002"),
    pytest.param(1, PME, "Unknown Error.", PME, "Unknown Error.", id="1-other"),
    pytest.param(0x10000001, PME, "Unknown Error.", PME, "Unknown Error.", id="0x10000001-other"),
]


@pytest.mark.parametrize("code, get_kind, get_message, set_kind, set_message", TIMING_CODES)
def test_timing_generator_failures(opened, code, get_kind, get_message, set_kind, set_message):
    vxsim.fail("KoConExposureControlGet", code)
    with fails(get_kind, get_message):
        opened.GetExposureControl()
    vxsim.fail("KoConExposureControlSet", code)
    with fails(set_kind, set_message):
        opened.SetExposureControl(exposure())


@pytest.mark.parametrize("control, message", [
    pytest.param(exposure(exposure=0.0), OUT_OF_RANGE, id="zero-exposure"),
    pytest.param(exposure(exposure=-1.0), OUT_OF_RANGE, id="negative-exposure"),
    pytest.param(exposure(exposure=math.nan), OUT_OF_RANGE, id="nan-exposure"),
    pytest.param(exposure(period=10000.5), OUT_OF_RANGE, id="period-too-long"),
    pytest.param(exposure(output=OUT(0x4000)), OUT_OF_RANGE, id="unknown-output"),
    pytest.param(exposure(exposure=7.5, period=7.25),
                 "The requested exposure time is longer than the requested line / frame period.", id="exposure-longer"),
    pytest.param(exposure(mode=NTG(7)), "The requested triggering mode is not known.", id="unknown-mode"),
])
def test_library_checks_the_settings(opened, control, message):
    with fails(ValueError, message):
        opened.SetExposureControl(control)


def test_board_without_timing_generator(opened):
    vxsim.set_board(1, ntg=False)
    with fails(RuntimeError, NO_NTG):
        opened.GetExposureControl()
    with fails(RuntimeError, NO_NTG):
        opened.SetExposureControl(exposure())


# --- docstrings ------------------------------------------------------------------------------------------

DOCS = {
    "SetTriggerMode": "\n        Sets the trigger mode for the acquisition engine.\n\n"
    "        :param TriggerModes triggerMode: The trigger mode to setup for acquisition.\n"
    "        :param TriggerPolarity triggerPolarity: Determines the polarity of the when the trigger should occur, on "
    "a rising or falling egde.\n        \n        :rtype: int\n        :returns: Error code.\n\n        ",
    "GetTriggerMode": "\n        Gets the trigger mode being used by the board.\n\n"
    "        :rtype: :py:class:`.TriggerModes`\n        :returns: The trigger mode being used by the board.\n        ",
    "GetTriggerPolarity": "\n        Gets the trigger polarity being used by the board.\n\n"
    "        :returns: TriggerPolarity - The trigger polarity being used by the board.\n        ",
    "IssueSoftwareTrigger": "\n        Issues a software trigger to the board.\n        ",
    "GetExposureControl": "\n        Retrieve the current configuration of the New Timing Generator (NTG) or the "
    "Timing Sequencer (TS), which is used to create waveforms to control the line/frame rate and exposure time of "
    "cameras. "
    "\n\n        :rtype: :py:class:`.ExposureControl`\n        :returns: The current NTG or TS configuration.        "
    "\n        ",
    "SetExposureControl": "\n        Configure the New Timing Generator (NTG) or the Timing Sequencer (TS), which is "
    "used to create waveforms to control the line/frame rate and exposure time of cameras. \n\n"
    "        :param ExposureControl exp: The :py:class:`.ExposureControl` struct.  \n        :rtype: void        \n"
    "        ",
}


@pytest.mark.parametrize("name", list(DOCS))
def test_docstrings(name):
    assert given_doc(getattr(BA.clsBufferedAcquisition, name)) == DOCS[name]
