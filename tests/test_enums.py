"""The twelve enumerations of BufferAcquisition: members, docstrings and what each kind allows."""

import operator
import pickle

import pytest

import VXModule
from doc_support import check_enumeration, check_plain, listed_members

BA = VXModule.BufferAcquisition

# name -> (class docstring, [(member, value, member docstring or None)] in declaration order)
ENUMS = {
    "InterfaceType": (
        "\n        The Frame grabber Interface Type Enum.\n\n\t\t",
        [("Other", -1, "Other"), ("CL", 0, "CameraLink"), ("CXP", 1, "CoaXPress")],
    ),
    "AcqControlOptions": (
        "\n        Acquisition Control Options Enum.\n\n\t\t\t",
        [
            ("Wait", 0x100, "wait for the current command to complete."),
            ("Async", 0x200, "return as soon as the command is issued."),
        ],
    ),
    "AcqCommands": (
        "\n        Acquisition Commands Enum.\n\n\t\t",
        [
            ("Start", 0, "Start acquisition."),
            ("Stop", 1, "Stop acquisition after the current frame has been acquired."),
            ("Abort", 4, "Stop acquisition immediately. Does not wait for the current frame to be acquired."),
            ("Pause", 2, "Pause acquisition after the current frame has been acquired."),
            ("Resume", 3, "Resume acquisition after a pause command."),
        ],
    ),
    "OpenOptions": (
        "\n        Board Open Options Enum.\n\n\t\t",
        [
            ("Initialize", 0x1, "Initialize the system."),
            ("Exclusive", 0x2, "If not already open, open exclusively."),
            ("NoIntThread", 0x4, "Do not activate interrupt thread."),
            ("NoCameraOpen", 0x8, "Do not open any camera configurations."),
            ("NoAlreadyOpenMess", 0x20, "Supress already open warning message."),
            ("NoOpenErrorMess", 0x40, "Supress all error popups in open function."),
            (
                "SecondProcessOpen",
                0xE0,
                "Allow the board to be opened twice in the same process (includes some of the above modes).",
            ),
            ("AllowTwoOpens", 0x100, "Allow the board to be opened twic ein the same process, and initialized."),
            ("NoPoCLChange", 0x200, "force the system to leave the PoCL system as is"),
            ("PoCLUpOnly", 0x400, "This flag will power up PoCL if it is off, but won't turn it off, if it is on."),
            ("PoCLCycle", 0x800, ""),
            ("SerialPortOpen", 0x10E0, "used when opening the serial port, included some of the above flags"),
            ("NoCxpInit", 0x2000, "Don't initialize the CXP subsystem"),
            ("NoGenTLInit", 0x4000, "Don't use GenTL camera control during board initialization."),
            ("NoIOReset", 0x8000, "Do not reset I/O outputs before setting them as per configuration file"),
        ],
    ),
    "InquireParams": (
        "\n        Board Parameters Enquire Enum.\n\n\t\t",
        [
            ("Model", 1, "returns the board model"),
            ("IDReg", 4, "the current setting of the ID switch on the board (0,1,2,3)."),
            ("LUT", 3, "the type of LUT mounted on the board."),
            ("XSize", 0x10001, "width of image in pixels."),
            ("YSize", 0x10002, "camera 0 height of image in lines."),
            ("Format", 0x10003, "image format."),
            ("BitsPerPix", 0x10004, "depth of pixel in bits, as acquired to host."),
            ("BytesPerPix", 0x10005, "depth of pixel in bytes, as acquired to host."),
            ("AqTimeout", 0x10006, "number of milliseconds to wait before acquisition command times out."),
            ("FrameSize", 0x10007, "camera 0 total size of image in bytes, as acquired to host."),
            ("FrameWidth", 0x10009, "width of image in bytes, as acquired to host."),
            ("PackedPixels", 0x10022, "Packed pixels"),
        ],
    ),
    "SetupOptions": (
        "\n        Acquisition Setup Options Enum.\n\n\t\t",
        [
            ("setupDefault", 0, "Default"),
            ("AbortMissedFrame", 0x20, "If a frame is missed, acquisition will stop."),
            ("DisableAqErrorSig", 0x40, "The overflow and hardware exception signals will not be created."),
            ("HighResTimer", 0x80, "The high resolution timer is used to time stamp incoming image data."),
            ("InvertEvenFrames", 0x100, "The even frames will be DMAed from the bottom of the buffer to the top."),
            ("InvertOddFrames", 0x200, "The odd frames will be DMAed from the bottom of the buffer to the top."),
            ("OnlyOddLines", 0x400, "The board will DMA the incoming image to only the odd lines of the host buffer"),
            ("OnlyEvenLines", 0x800, "The board will DMA the incoming image to only the even lines of the host buffer"),
            ("HighFrameRateMode", 0x4000, "High frame rate mode"),
            ("FourHorizInterleavedChunks0", 0x8000, ""),
            ("FourHorizInterleavedChunks1", 0x8001, ""),
            ("FourHorizInterleavedChunks2", 0x8002, ""),
            ("FourHorizInterleavedChunks3", 0x8003, ""),
        ],
    ),
    "ErrorMode": (
        "\n        Error Mode Enum.\n\n\t\t",
        [
            ("ErStop", 0, "Stop acquiring images if the buffers are full and unavailable."),
            ("ErIgnore", 3, "Continue acquisition by overwriting the buffers regardless of the status."),
        ],
    ),
    "WriteOptions": (
        "\n\t\tOptions Enum for write buffer functions.\n\n        ",
        [
            ("Default", 0, "Default."),
            ("RGBSwap", 0x2, "Swap the RGB format to BGR."),
            ("PackRGBXToRGB", 0x4, "Packs 32 bit (RGBX) data into 24 bit data (RGB)."),
            ("BottomUp", 0x8, "Saves the data to disk upside down from what is being displayed."),
            ("OverwriteFile", 0x10, "If the file already exists, it will be overwritten."),
            ("KWELT16Files", 0x20, ""),
            ("KWELT128Files", 0x40, ""),
            ("KWELT1024Files", 0x80, ""),
            ("TwoXMode", 0x100, ""),
            ("UnpackPixels", 0x200, ""),
            ("UnpackPixelsNoSwap", 0x400, ""),
            ("Zeta_30Bit", 0x800, None),
        ],
    ),
    "TriggerModes": (
        "\n\t\tAcquisition engine trigger modes enum.\n\n\t\t",
        [
            ("FreeRun", 1, "No trigger is used, board free runs."),
            ("OneShot", 2, "One shot mode for asynchronously resettable cameras."),
            ("AcquisitionCommand", 3, "Triggered acquired command mode for non-resettable cameras."),
            ("ContinuousData", 5, "For continuous data sources."),
            ("OneShotStartStop", 0x15, "Start/stop mode for line scan cameras."),
        ],
    ),
    "NTGTrigModes": (
        "\n\t\tTiming generator Trigger Modes Enum.\n\n\t\t",
        [
            ("FreeRun", 0, "Free run mode."),
            ("OneShotTrigger", 1, "One shot trigger mode."),
            ("OneShotEncoder", 2, "One shot encoder mode."),
        ],
    ),
    "NTGOutputSignal": (
        "\n\t\tTiming generator Output Enum.\n\n\t\t",
        [
            ("NotUsed", 0, "Not used"),
            ("OutputCC1", 0x1, "Output on the CC1 signal."),
            ("OutputCC2", 0x2, "Output on the CC2 signal."),
            ("OutputCC3", 0x4, "Output on the CC3 signal."),
            ("OutputCC4", 0x8, "Output on the CC4 signal."),
            ("OutputGP0", 0x10, "Output on the GPOUT0 signal."),
            ("OutputGP1", 0x20, "Output on the GPOUT1 signal."),
            ("OutputGP2", 0x40, "Output on the GPOUT2 signal."),
            ("OutputGP3", 0x80, "Output on the GPOUT3 signal."),
            ("OutputGP4", 0x100, "Output on the GPOUT4 signal."),
            ("OutputGP5", 0x200, "Output on the GPOUT5 signal."),
            ("OutputGP6", 0x400, "Output on the GPOUT6 signal."),
            ("InputTrig", 0x800, "Output goes to Trigger input."),
            ("InputEncA", 0x1000, "Output goes to Encoder A input."),
            ("InputEncB", 0x2000, "Output goes to Encoder B input."),
        ],
    ),
    "TriggerPolarity": (
        "\n\t\tThe level of the timing generator's output waveform.\n\n\t\t",
        [("AssertedHigh", 0x1E, "Waveform is asserted high."), ("AssertedLow", 0x1F, "Waveform is asserted low.")],
    ),
}

PLAIN = [
    "InterfaceType",
    "AcqControlOptions",
    "AcqCommands",
    "InquireParams",
    "ErrorMode",
    "TriggerModes",
    "NTGTrigModes",
    "NTGOutputSignal",
    "TriggerPolarity",
]
ARITHMETIC = ["OpenOptions", "SetupOptions"]

ORDERINGS = [operator.lt, operator.ge]
BIT_OPERATORS = [operator.and_, operator.or_, operator.xor]


def test_the_twelve_enumerations_are_registered():
    registered = [name for name, value in vars(BA).items() if isinstance(value, type) and hasattr(value, "__members__")]
    assert registered == list(ENUMS)


@pytest.mark.parametrize("name", list(ENUMS))
def test_members_in_declaration_order(name):
    enum = getattr(BA, name)
    _, members = ENUMS[name]
    check_enumeration(enum, members)
    assert [member.value for member in enum.__members__.values()] == [value for _, value, _ in members]


@pytest.mark.parametrize("name", list(ENUMS))
def test_class_docstring_lists_member_docstrings(name):
    enum_doc, members = ENUMS[name]
    assert listed_members(getattr(BA, name), enum_doc) == [f"  {member}" if text is None else f"  {member} : {text}" for member, _, text in members]


def test_members_dict_is_a_new_copy():
    members = BA.AcqCommands.__members__
    members.clear()
    assert list(BA.AcqCommands.__members__) == ["Start", "Stop", "Abort", "Pause", "Resume"]


@pytest.mark.parametrize(
    "enum, value",
    [
        ("OpenOptions", 9),
        ("TriggerModes", 4),
        ("NTGOutputSignal", 3),
        ("InterfaceType", -2),
        ("InquireParams", 2**31 - 1),
        ("WriteOptions", 1),
    ],
)
def test_unnamed_value(enum, value):
    cls = getattr(BA, enum)
    instance = cls(value)
    assert type(instance) is cls
    assert instance.value == value
    assert int(instance) == value
    assert instance.name not in cls.__members__


@pytest.mark.parametrize("value", [2**31, -(2**31) - 1, 1.0, "1", None], ids=repr)
def test_constructor_takes_a_signed_32_bit_integer(value):
    with pytest.raises(TypeError):
        BA.TriggerModes(value)


def test_constructor_keyword_and_named_value():
    assert BA.InterfaceType(value=1) == BA.InterfaceType.CXP
    assert BA.InterfaceType(-1) == BA.InterfaceType.Other
    assert BA.InterfaceType(1) is not BA.InterfaceType.CXP


def test_str_and_repr_name_enumeration_and_member():
    for text in (str(BA.TriggerPolarity.AssertedLow), repr(BA.TriggerPolarity.AssertedLow)):
        assert "TriggerPolarity" in text and "AssertedLow" in text


@pytest.mark.parametrize(
    "member", [BA.InterfaceType.Other, BA.OpenOptions.NoIOReset, BA.WriteOptions.Zeta_30Bit, BA.TriggerModes(4)], ids=str
)
def test_hash_is_hash_of_value(member):
    assert hash(member) == hash(int(member))


@pytest.mark.parametrize(
    "member",
    [BA.TriggerPolarity.AssertedLow, BA.InterfaceType.Other, BA.OpenOptions.SerialPortOpen, BA.WriteOptions.BottomUp],
    ids=str,
)
def test_pickle_keeps_the_value(member):
    restored = pickle.loads(pickle.dumps(member))
    assert type(restored) is type(member)
    assert restored.value == member.value
    assert restored == member


def test_interface_type_other_is_signed():
    assert int(BA.InterfaceType.Other) == -1
    assert BA.InterfaceType.Other.value == -1
    assert BA.InterfaceType.Other != 4294967295


# --- plain enumerations ----------------------------------------------------------


@pytest.mark.parametrize(
    "left, right, equal",
    [
        pytest.param(BA.AcqCommands.Stop, 1, True, id="int-same-value"),
        pytest.param(BA.AcqCommands.Stop, 2, False, id="int-other-value"),
        pytest.param(BA.InterfaceType(1), BA.InterfaceType.CXP, True, id="built-from-int"),
        pytest.param(BA.InterfaceType.CL, BA.AcqCommands.Start, True, id="other-enum-same-value"),
        pytest.param(BA.TriggerModes.FreeRun, BA.NTGTrigModes.FreeRun, False, id="same-name-other-value"),
        pytest.param(BA.AcqCommands.Start, None, False, id="None"),
        pytest.param(BA.AcqCommands.Start, "Start", False, id="text"),
        pytest.param(BA.InquireParams.XSize, 65537, True, id="large-value"),
    ],
)
def test_plain_equality(left, right, equal):
    assert (left == right) is equal
    assert (left != right) is not equal


@pytest.mark.parametrize("name", PLAIN)
def test_plain_has_no_ordering_bit_operators_or_complement(name):
    check_plain(getattr(BA, name))


def test_plain_outputs_combine_only_through_the_constructor():
    with pytest.raises(TypeError):
        BA.NTGOutputSignal.OutputCC1 | BA.NTGOutputSignal.OutputCC2
    combined = BA.NTGOutputSignal(int(BA.NTGOutputSignal.OutputCC1) | int(BA.NTGOutputSignal.OutputCC2))
    assert combined.value == 3
    assert combined.name not in BA.NTGOutputSignal.__members__


# --- OpenOptions and SetupOptions ----------------------------------------------------

OO = BA.OpenOptions
SO = BA.SetupOptions


@pytest.mark.parametrize(
    "compute, expected",
    [
        pytest.param(lambda: OO.SerialPortOpen & OO.SecondProcessOpen, 224, id="and-overlapping-groups"),
        pytest.param(lambda: OO.NoAlreadyOpenMess | OO.NoOpenErrorMess, 96, id="or-is-not-second-process"),
        pytest.param(lambda: OO.Initialize | OO.NoCameraOpen, 9, id="or-members"),
        pytest.param(lambda: OO.AllowTwoOpens | 1, 257, id="or-int-right"),
        pytest.param(lambda: 1 | OO.AllowTwoOpens, 257, id="or-int-left"),
        pytest.param(lambda: OO.SecondProcessOpen ^ 0x20, 0xC0, id="xor-int"),
        pytest.param(lambda: 0xFF & OO.SecondProcessOpen, 0xE0, id="and-int-left"),
        pytest.param(lambda: ~SO.setupDefault, -1, id="complement-zero"),
        pytest.param(lambda: ~OO.Initialize, -2, id="complement-signed"),
        pytest.param(lambda: SO.FourHorizInterleavedChunks1 & SO.FourHorizInterleavedChunks2, 32768, id="chunks-and"),
        pytest.param(lambda: SO.HighResTimer | SO.AbortMissedFrame, 160, id="setup-or"),
    ],
)
def test_arithmetic_results_are_plain_ints(compute, expected):
    result = compute()
    assert type(result) is int
    assert result == expected


@pytest.mark.parametrize(
    "compute, expected",
    [
        pytest.param(lambda: SO.HighResTimer < 256, True, id="lt-int"),
        pytest.param(lambda: SO.HighResTimer >= SO.InvertEvenFrames, False, id="ge-member"),
        pytest.param(lambda: OO.NoIOReset > OO.NoGenTLInit, True, id="gt-member"),
        pytest.param(lambda: OO.Initialize <= 1, True, id="le-int-equal"),
        pytest.param(lambda: 300 > OO.AllowTwoOpens, True, id="int-on-the-left"),
        pytest.param(lambda: OO.Initialize == 1, True, id="eq-int"),
        pytest.param(lambda: OO.SecondProcessOpen == 224, True, id="eq-group"),
        pytest.param(lambda: SO.setupDefault == None, False, id="eq-None"),  # noqa: E711
        pytest.param(lambda: SO.setupDefault != None, True, id="ne-None"),  # noqa: E711
    ],
)
def test_arithmetic_comparisons(compute, expected):
    assert compute() is expected


@pytest.mark.parametrize("name", ARITHMETIC)
@pytest.mark.parametrize("other", [None, 1.5, "1"], ids=repr)
@pytest.mark.parametrize("op", [operator.le, operator.xor], ids=lambda op: op.__name__)
def test_arithmetic_refuses_other_operands(name, other, op):
    member = list(getattr(BA, name).__members__.values())[1]
    with pytest.raises(TypeError):
        op(member, other)


# --- WriteOptions -------------------------------------------------------------------

WO = BA.WriteOptions


@pytest.mark.parametrize(
    "compute, expected",
    [
        pytest.param(lambda: WO.OverwriteFile == 16, False, id="eq-int"),
        pytest.param(lambda: WO.OverwriteFile != 16, True, id="ne-int"),
        pytest.param(lambda: WO.Default == BA.AcqCommands.Start, False, id="eq-other-enum"),
        pytest.param(lambda: WO.Default == None, False, id="eq-None"),  # noqa: E711
        pytest.param(lambda: WO.OverwriteFile == WO(16), True, id="eq-same-value"),
        pytest.param(lambda: WO.OverwriteFile != WO.BottomUp, True, id="ne-member"),
        pytest.param(lambda: WO.RGBSwap < WO.BottomUp, True, id="lt-member"),
        pytest.param(lambda: WO.Zeta_30Bit <= WO.UnpackPixelsNoSwap, False, id="le-member"),
        pytest.param(lambda: WO.TwoXMode >= WO(256), True, id="ge-same-value"),
    ],
)
def test_write_options_compare_only_among_themselves(compute, expected):
    assert compute() is expected


@pytest.mark.parametrize("other", [32, BA.OpenOptions.NoAlreadyOpenMess, None], ids=repr)
@pytest.mark.parametrize("op", ORDERINGS, ids=lambda op: op.__name__)
def test_write_options_ordering_against_other_operands(other, op):
    with pytest.raises(BA.PythonMemException) as info:
        op(WO.OverwriteFile, other)
    assert str(info.value) == "Expected an enumeration of matching type!"


@pytest.mark.parametrize("op", BIT_OPERATORS, ids=lambda op: op.__name__)
def test_write_options_have_no_bit_operators(op):
    with pytest.raises(TypeError):
        op(WO.RGBSwap, WO.BottomUp)
    with pytest.raises(TypeError):
        op(WO.RGBSwap, 8)


def test_write_options_have_no_complement():
    with pytest.raises(TypeError):
        ~WO.RGBSwap
