"""Value records: BufferInfo with its two time-stamp records, and ExposureControl."""

import math

import pytest

import VXModule

BA = VXModule.BufferAcquisition

BUFFER_INFO_FIELDS = [
    "FrameCount",
    "TimeStamp",
    "HiResTimeStamp",
    "BufferNumber",
    "NumLinesAcquired",
    "NumItemsOnQueue",
    "CXPSrcTag",
    "CXPXOffset",
    "CXPYOffset",
]
TIME_STRUCT_FIELDS = ["msec", "sec", "min", "hour", "day", "yday", "mon", "year"]
HIRES_U32_FIELDS = ["usec", "sec", "min", "hour"]


# --- BufferInfo ---------------------------------------------------------------------


def test_new_buffer_info():
    info = BA.BufferInfo()
    assert {name: getattr(info, name) for name in BUFFER_INFO_FIELDS if "Time" not in name} == {
        "FrameCount": 0,
        "BufferNumber": 4294967295,
        "NumLinesAcquired": 0,
        "NumItemsOnQueue": 0,
        "CXPSrcTag": 0,
        "CXPXOffset": 0,
        "CXPYOffset": 0,
    }
    assert [getattr(info.TimeStamp, name) for name in TIME_STRUCT_FIELDS] == [0] * 8
    stamp = info.HiResTimeStamp
    assert [getattr(stamp, name) for name in HIRES_U32_FIELDS + ["highResCount", "TicksPerSecond"]] == [0] * 6
    assert stamp.totalSec == 0.0


@pytest.mark.parametrize("name", BUFFER_INFO_FIELDS)
def test_buffer_info_properties_are_read_only(name):
    info = BA.BufferInfo()
    with pytest.raises(AttributeError):
        setattr(info, name, getattr(info, name))


def test_buffer_info_takes_no_arguments():
    with pytest.raises(TypeError):
        BA.BufferInfo(0)


@pytest.mark.parametrize(
    "record, field, value",
    [("TimeStamp", "msec", 999), ("HiResTimeStamp", "usec", 123), ("HiResTimeStamp", "totalSec", 2.5)],
)
def test_time_stamps_are_copies(record, field, value):
    info = BA.BufferInfo()
    stamp = getattr(info, record)
    setattr(stamp, field, value)
    assert getattr(stamp, field) == value
    assert getattr(getattr(info, record), field) == 0
    assert getattr(info, record) is not getattr(info, record)


@pytest.mark.parametrize("cls", ["VXTimeStruct", "VXTime"])
def test_time_stamp_records_have_no_constructor(cls):
    with pytest.raises(TypeError, match="No constructor defined!$"):
        getattr(BA, cls)()


@pytest.mark.parametrize(
    "record, field, largest",
    [("TimeStamp", name, 2**32 - 1) for name in TIME_STRUCT_FIELDS]
    + [("HiResTimeStamp", name, 2**32 - 1) for name in HIRES_U32_FIELDS]
    + [("HiResTimeStamp", "highResCount", 2**64 - 1), ("HiResTimeStamp", "TicksPerSecond", 2**64 - 1)],
    ids=lambda value: value if isinstance(value, str) else None,
)
def test_time_stamp_field_range(record, field, largest):
    stamp = getattr(BA.BufferInfo(), record)
    setattr(stamp, field, largest)
    assert getattr(stamp, field) == largest
    for refused in (largest + 1, -1, 1.0):
        with pytest.raises(TypeError):
            setattr(stamp, field, refused)
    assert getattr(stamp, field) == largest


def test_total_seconds_is_a_double():
    stamp = BA.BufferInfo().HiResTimeStamp
    stamp.totalSec = 1.25e-7
    assert stamp.totalSec == 1.25e-7
    stamp.totalSec = 3
    assert stamp.totalSec == 3.0
    assert type(stamp.totalSec) is float


# --- ExposureControl --------------------------------------------------------------

NTG = BA.NTGTrigModes
OUT = BA.NTGOutputSignal


def exposure(**changes):
    values = dict(
        ExposurePeriod=1.5,
        LineFramePeriod=10.0,
        TriggerMode=NTG.OneShotTrigger,
        AssertHigh=1,
        OutputSignal=OUT.OutputCC2,
    )
    values.update(changes)
    return BA.ExposureControl(**values)


def test_five_value_constructor():
    control = BA.ExposureControl(2.0, 20.0, NTG.OneShotEncoder, 0, OUT.InputEncB)
    assert (
        control.ExposurePeriod,
        control.LineFramePeriod,
        control.TriggerMode,
        control.AssertHigh,
        control.OutputSignal,
    ) == (2.0, 20.0, NTG.OneShotEncoder, False, OUT.InputEncB)
    assert type(control.TriggerMode) is NTG
    assert type(control.OutputSignal) is OUT


def test_default_constructor_reads_zero():
    control = BA.ExposureControl()
    assert control.ExposurePeriod == 0.0
    assert control.LineFramePeriod == 0.0
    assert control.TriggerMode == NTG.FreeRun
    assert control.AssertHigh is False
    assert control.OutputSignal == OUT.NotUsed


@pytest.mark.parametrize("given, reads", [(5, True), (-1, True), (1, True), (0, False)])
def test_assert_high_from_an_integer(given, reads):
    assert exposure(AssertHigh=given).AssertHigh is reads


@pytest.mark.parametrize(
    "changes",
    [
        pytest.param(dict(TriggerMode=0), id="trigger-mode-int"),
        pytest.param(dict(TriggerMode=BA.TriggerModes.FreeRun), id="trigger-mode-other-enum"),
        pytest.param(dict(OutputSignal=1), id="output-int"),
        pytest.param(dict(AssertHigh=1.0), id="assert-high-float"),
        pytest.param(dict(ExposurePeriod="1"), id="period-text"),
    ],
)
def test_constructor_argument_types(changes):
    with pytest.raises(TypeError):
        exposure(**changes)


def test_properties_are_read_write():
    control = exposure()
    control.ExposurePeriod = 3.25
    control.LineFramePeriod = 40.0
    control.TriggerMode = NTG.OneShotEncoder
    control.AssertHigh = False
    control.OutputSignal = OUT(OUT.OutputCC1.value | OUT.OutputGP6.value)
    assert control == BA.ExposureControl(3.25, 40.0, NTG.OneShotEncoder, 0, OUT(0x401))
    with pytest.raises(TypeError):
        control.TriggerMode = 1


@pytest.mark.parametrize(
    "changes",
    [
        pytest.param(dict(ExposurePeriod=1.25), id="ExposurePeriod"),
        pytest.param(dict(LineFramePeriod=10.5), id="LineFramePeriod"),
        pytest.param(dict(TriggerMode=NTG.FreeRun), id="TriggerMode"),
        pytest.param(dict(AssertHigh=0), id="AssertHigh"),
        pytest.param(dict(OutputSignal=OUT.OutputCC1), id="OutputSignal"),
    ],
)
def test_equality_compares_every_field(changes):
    assert exposure() == exposure()
    assert not (exposure() != exposure())
    assert not (exposure() == exposure(**changes))
    assert exposure() != exposure(**changes)


@pytest.mark.parametrize("field", ["ExposurePeriod", "LineFramePeriod"])
def test_nan_period_is_unequal_even_to_itself(field):
    control = exposure(**{field: math.nan})
    assert not (control == control)
    assert control != control


@pytest.mark.parametrize("field", ["ExposurePeriod", "LineFramePeriod"])
def test_zero_and_negative_zero_periods_are_equal(field):
    assert exposure(**{field: 0.0}) == exposure(**{field: -0.0})
    assert not (exposure(**{field: 0.0}) != exposure(**{field: -0.0}))


def test_assert_high_compares_as_a_flag():
    assert exposure(AssertHigh=5) == exposure(AssertHigh=1)


@pytest.mark.parametrize("other", [3, None, "x"], ids=repr)
def test_comparison_with_another_type(other):
    control = exposure()
    assert (control == other) is False
    assert (control != other) is True


def test_not_hashable():
    with pytest.raises(TypeError):
        hash(exposure())


# --- docstrings -----------------------------------------------------------------------------

DOCS = {
    ("VXTimeStruct", None): "\n        Class sed to return the timestamp of an acquired buffer. (Windows only)\n\n        ",
    ("VXTimeStruct", "msec"): "milliseconds",
    ("VXTimeStruct", "sec"): "seconds",
    ("VXTimeStruct", "min"): "minutes",
    ("VXTimeStruct", "hour"): "hours",
    ("VXTimeStruct", "day"): "day",
    ("VXTimeStruct", "yday"): "days of the year",
    ("VXTimeStruct", "mon"): "month",
    ("VXTimeStruct", "year"): "year",
    ("VXTime", None): "\n        Class  returning the buffer info for the WaitForFrameDone methods. (Windows only)\n\n        ",
    ("VXTime", "usec"): "microseconds",
    ("VXTime", "sec"): "seconds",
    ("VXTime", "min"): "minutes",
    ("VXTime", "hour"): "hours",
    ("VXTime", "highResCount"): "System high resolution timestamp. Does not correlate direclty to wall time.",
    ("VXTime", "totalSec"): "Total seconds elapsed.",
    ("BufferInfo", None): "\n        Class  returning the buffer info for the WaitForFrameDone methods.\n\n        ",
    ("BufferInfo", "FrameCount"): "The frame count of this buffer within the overall acquisition.",
    ("BufferInfo", "TimeStamp"): "The system or board time at the instant of frame capture.",
    ("BufferInfo", "HiResTimeStamp"): "System high resolution timestamp. Does not correlate direclty to wall time. "
    "(Windows only)",
    ("BufferInfo", "BufferNumber"): "The index of this buffer in the buffer array.",
    ("BufferInfo", "NumLinesAcquired"): "The number of lines acquired. Usually equals the buffer y-size/height.",
    ("BufferInfo", "NumItemsOnQueue"): "The number of buffers still waiting on the queue.",
    ("BufferInfo", "CXPSrcTag"): "The CXP frame buffer soruce tag.",
    ("BufferInfo", "CXPXOffset"): "The CXP frame x-offset.",
    ("BufferInfo", "CXPYOffset"): "The CXP frame y-offset.",
    ("BoardProperties", None): "\n        Class  returning the Board properties.\n\n        ",
    ("BoardProperties", "InterfaceType"): "Retreive the interface type of the board",
    ("BoardProperties", "VFGNum"): "Retreive the VFG number selected",
    ("BoardProperties", "ModelName"): "Retreive the Model Name of the board",
    ("BoardProperties", "FamilyName"): "Retreive the product family of the board",
    ("structAcqStatus", None): "\n        Struct holding the values of all the acquisition flags.\n\n        ",
    ("structAcqStatus", "Start"): "\n        Returns the start status of acquisition. If Start is TRUE, the acquisition "
    "of image data to\n        buffers has started. If Start is FALSE, acquisition of image data has either been\n"
    "        stopped, never started, or aborted.\n\n        :type: bool\n        ",
    ("structAcqStatus", "Stop"): "\n       Returns the stop status of acquisition. If Stop is TRUE, acquisition of image "
    "data to\n        buffers has been stopped, aborted, or never started. When acquisition is stopped,\n        the "
    "last frame is fully acquired, then acquisition is stopped. If Stop is FALSE, image\n        data is being "
    "acquired.\n\n        :type: bool\n        ",
    ("structAcqStatus", "Abort"): "\n        Returns the abort status of acquisition. If Abort is TRUE, acquisition of "
    "image data to\n        buffers has been aborted. When acquisition is aborted, acquisition of data is stopped\n"
    "        immediately, not waiting for the last frame to be completely acquired. If Abort is\n        FALSE, "
    "acquisition has not been aborted.\n\n        :type: bool\n        ",
    ("structAcqStatus", "Pause"): "\n        Returns the pause status of acquisition. If Pause is TRUE, acquisition of "
    "image data to\n        buffers has been paused. If FALSE, acquisition has not been paused.\n\n        :type: "
    "bool\n        ",
    ("structAcqStatus", "Cleanup"): "\n        Returns the clean up status. If Cleanup is TRUE, QaSeqCleanUp or "
    "QaCircCleanUp has\n        been called. If FALSE, QaSeqCleanUp or QaCircCleanUp has not been called.\n\n"
    "        :type: bool\n        ",
    ("ExposureControl", None): "\n        Timing Sequencer (NTG) parameters.\n        ",
    ("ExposureControl", "ExposurePeriod"): "\n        The current exposure period in milliseconds.\n\n        :type: "
    "float\n        ",
    ("ExposureControl", "LineFramePeriod"): "\n        The current line/frame rate period in milliseconds.\n\n"
    "        :type: float\n        ",
    ("ExposureControl", "TriggerMode"): "\n        The current triggering mode for the timing generator.\n\n"
    "        :type: :py:class:`NTGTrigModes`\n        ",
    ("ExposureControl", "AssertHigh"): "\n        The current level of the timing generator output.\n\n        :type: "
    "bool\n        ",
    ("ExposureControl", "OutputSignal"): "\n        The current outputs that the waveform is being output on.\n\n"
    "        :type: :py:class:`NTGOutputSignal`\n        ",
}


@pytest.mark.parametrize("cls, name", list(DOCS), ids=lambda value: value)
def test_docstrings(cls, name):
    owner = getattr(BA, cls)
    assert (owner if name is None else getattr(owner, name)).__doc__ == DOCS[cls, name]


def test_ticks_per_second_has_no_docstring():
    assert not BA.VXTime.TicksPerSecond.__doc__
