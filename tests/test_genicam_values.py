"""Feature values: reading and writing through typed nodes, ranges, categories and
enumerations, and how the module stays inside its buffers whatever the library answers."""

import ctypes
import math
import struct

import pytest
import vxsim

from acquisition_support import fails
from genicam_support import (BA, CHILD_COUNT, CHILD_NAMES, CODES, ENTRY_NAME, ENTRY_VALUES, G, INCREMENT, MAX_LENGTH,
                             MAXIMUM, MINIMUM, PME, VALUE, VALUE_TEXT, board_handle_of, error_text, name_table,
                             sdk_library, typed)
from genicam_support import device  # noqa: F401 (fixtures)


def writes():
    """The argument tuples of the logged VXGTLNodeWrite calls: (node, code, data, byte count)."""
    return [args for _, args in vxsim.calls("VXGTLNodeWrite")]


def camera(name):
    return vxsim.feature(0, name)["value"]


# --- integers -------------------------------------------------------------------------


def test_integer_range(device):
    node = typed(device, "OffsetX", G.IntegerNode)
    # The camera's offset: 0 at first, in steps of 8 up to 16368 (16384 less the narrowest width).
    assert (node.IntValue, node.Minimum, node.Maximum, node.Increment) == (0, 0, 16368, 8)
    # Four reads, each into an 8-byte value.
    reads = [args for _, args in vxsim.calls("VXGTLNodeRead")]
    assert [(r[1], r[3]) for r in reads] == [(VALUE, 8), (MINIMUM, 8), (MAXIMUM, 8), (INCREMENT, 8)]


@pytest.mark.parametrize("pick, taken", [
    (lambda low, high, step: low, True),
    (lambda low, high, step: low + 3 * step, True),
    (lambda low, high, step: high, True),
    (lambda low, high, step: high + step, False),
    (lambda low, high, step: low - step, False),
    (lambda low, high, step: low + 1, False),
], ids=["minimum", "on-a-step", "maximum", "past-maximum", "below-minimum", "between-steps"])
def test_integer_writes(device, pick, taken):
    node = typed(device, "OffsetX", G.IntegerNode)
    value = pick(node.Minimum, node.Maximum, node.Increment)
    before = node.IntValue
    assert G.IntegerNode.IntValue.fset(node, value) is None  # refused or not, the setter returns nothing
    assert node.IntValue == (value if taken else before) == camera("OffsetX")
    assert writes()[-1][1:] == (VALUE, struct.pack("<q", value), 8)


@pytest.mark.parametrize("value", ["64", 1.5, 2 ** 63, -(2 ** 63) - 1, None])
def test_integer_values_the_binding_refuses(device, value):
    node = typed(device, "OffsetX", G.IntegerNode)
    with pytest.raises(TypeError):
        node.IntValue = value
    assert writes() == []


@pytest.mark.parametrize("feature, key", [("Width", "width"), ("Height", "height")])
def test_geometry_is_the_boards(device, feature, key):
    node = typed(device, feature, G.IntegerNode)
    assert node.IntValue == vxsim.boards()[0][key]
    vxsim.set_board(0, **{key: 512})
    assert node.IntValue == 512
    node.IntValue = 256
    assert vxsim.boards()[0][key] == 256
    board = BA.clsBufferedAcquisition()
    board.Open(0, 0x100)
    inquiry = BA.InquireParams.XSize if key == "width" else BA.InquireParams.YSize
    assert board.GetBoardInfo(inquiry) == 256


def test_geometry_is_locked_while_the_board_acquires(device):
    vxsim.set_board(0, width=64, height=48, fps=1000)
    acq = BA.clsCircularAcquisition()
    acq.Open(0, 0x100)
    acq.BufferSetup(2)
    acq.AqSetup(BA.SetupOptions.setupDefault)
    acq.AqControl(BA.AcqCommands.Start, BA.AcqControlOptions.Wait)
    width = typed(device, "Width", G.IntegerNode)
    try:
        width.IntValue = 32
        assert width.IntValue == 64
    finally:
        acq.AqControl(BA.AcqCommands.Abort, BA.AcqControlOptions.Wait)
        acq.AqCleanup()
        acq.BufferCleanup()
        acq.Close()
    width.IntValue = 32
    assert width.IntValue == 32


@pytest.mark.parametrize("bits, symbolic", [(8, "Mono8"), (12, "Mono12"), (16, "Mono16")])
def test_pixel_format_is_the_boards_depth(device, bits, symbolic):
    vxsim.set_board(0, bits=bits)
    pixel = typed(device, "PixelFormat", G.EnumerationNode)
    assert pixel.EntrySymbolic == symbolic
    pixel.EntrySymbolic = "Mono10"
    assert (vxsim.boards()[0]["bits"], vxsim.boards()[0]["bytes"]) == (10, 2)


# --- floats, booleans, commands -----------------------------------------------------------


def test_float_value_and_range(device):
    node = typed(device, "ExposureTime", G.FloatNode)
    # The camera's exposure, in microseconds: 10 ms at first, from 10 us to one second.
    assert (node.FloatValue, node.Minimum, node.Maximum) == (10000.0, 10.0, 1000000.0)
    node.FloatValue = 2500.25
    assert node.FloatValue == 2500.25 == camera("ExposureTime")
    assert writes()[-1][1:] == (VALUE, struct.pack("<d", 2500.25), 8)
    node.FloatValue = 30  # an int converts
    assert node.FloatValue == 30.0 and type(node.FloatValue) is float


@pytest.mark.parametrize("value", [math.nan, math.inf, -1.0, 1e9])
def test_float_writes_outside_the_range_change_nothing(device, value):
    node = typed(device, "ExposureTime", G.FloatNode)
    before = node.FloatValue
    node.FloatValue = value
    assert node.FloatValue == before


def test_boolean_values_are_ints(device):
    node = typed(device, "ReverseX", G.BooleanNode)
    assert node.BooleanValue == 0 and type(node.BooleanValue) is int
    node.BooleanValue = True
    assert node.BooleanValue == 1 and type(node.BooleanValue) is int
    assert writes()[-1][1:] == (VALUE, struct.pack("<i", 1), 4)
    assert {args[3] for _, args in vxsim.calls("VXGTLNodeRead")} == {4}
    with pytest.raises(TypeError):
        node.BooleanValue = 2 ** 31


def test_execute(device):
    node = typed(device, "TriggerSoftware", G.CommandNode)
    assert node.Execute() is None
    node.Execute()
    assert camera("TriggerSoftware") == 2
    assert writes() == [(writes()[0][0], VALUE, None, 0)] * 2


def test_execute_returns_none_when_refused(device):
    vxsim.set_feature(0, "TriggerSoftware", access="NI")
    node = typed(device, "TriggerSoftware", G.CommandNode)
    assert node.Execute() is None
    assert camera("TriggerSoftware") == 0


# --- texts ----------------------------------------------------------------------------------


def test_string_value(device):
    node = typed(device, "DeviceUserID", G.StringNode)
    assert node.StrValue == "" and node.MaxLength == 16
    node.StrValue = "ten chars!"
    assert writes()[-1][1:] == (VALUE_TEXT, b"ten chars!\0", 11)
    assert node.StrValue == "ten chars!" == camera("DeviceUserID")
    assert [args[2:] for _, args in vxsim.calls("VXGTLNodeRead")][-1][1] == 256
    node.StrValue = "K\u00fchlkammer 3"
    assert node.StrValue == "K\u00fchlkammer 3"


@pytest.mark.parametrize("name, text", [("DeviceUserID", "x" * 17), ("DeviceVendorName", "Other")],
                         ids=["too-long", "read-only"])
def test_string_writes_refused(device, name, text):
    node = typed(device, name, G.StringNode)
    before = node.StrValue
    node.StrValue = text
    assert node.StrValue == before


@pytest.mark.parametrize("length, read", [(255, True), (256, False)])
def test_string_node_reads_into_its_fixed_buffer(device, length, read):
    vxsim.set_feature(0, "DeviceUserID", value="s" * length)
    assert G.StringNode(device.getNode("DeviceUserID")).StrValue == ("s" * length if read else "")


def test_value_node_text_grows_for_a_long_value(device):
    vxsim.set_feature(0, "DeviceUserID", value="v" * 300)
    node = typed(device, "DeviceUserID", G.ValueNode)
    assert node.StrValue == "v" * 300
    query, read = [args for _, args in vxsim.calls("VXGTLNodeRead")]
    assert query[1:3] == (VALUE_TEXT, 0) and read[3] == 301


@pytest.mark.parametrize("name, check", [
    ("Width", lambda text, d: int(text) == vxsim.boards()[0]["width"]),
    ("ExposureTime", lambda text, d: float(text) == G.FloatNode(d.getNode("ExposureTime")).FloatValue),
    ("ReverseX", lambda text, d: text == "0"),
    ("TriggerSource", lambda text, d: text == "Software"),
    ("EnumEntry_TriggerMode_On", lambda text, d: text == "On"),
    ("BootstrapStandard", lambda text, d: int(text, 16) == 0xC0A79AE5),
    ("Root", lambda text, d: text == ""),
    ("TriggerSoftware", lambda text, d: text == ""),
])
def test_value_node_text(device, name, check):
    assert check(G.ValueNode(device.getNode(name)).StrValue, device)


@pytest.mark.parametrize("name, text, expected", [("OffsetX", "64", 64), ("OffsetX", "sixty", 0),
                                                  ("ExposureTime", "125.5", 125.5), ("TriggerMode", "On", "On"),
                                                  ("TriggerMode", "Maybe", "Off"), ("ReverseX", "1", 1)])
def test_value_node_writes_text(device, name, text, expected):
    G.ValueNode(device.getNode(name)).StrValue = text
    assert camera(name) == expected


# --- values the library refuses ----------------------------------------------------------


@pytest.mark.parametrize("name, access, cls, member, empty", [
    ("BinningHorizontal", "NA", "IntegerNode", "IntValue", 0),
    ("ExposureTime", "WO", "FloatNode", "FloatValue", 0.0),
    ("ExposureTime", "NA", "FloatNode", "Maximum", 0.0),
    ("DeviceUserID", "WO", "StringNode", "StrValue", ""),
    ("DeviceUserID", "WO", "ValueNode", "StrValue", ""),
    ("TriggerMode", "WO", "EnumerationNode", "EntrySymbolic", ""),
    ("TriggerMode", "NA", "EnumerationNode", "EntryValues", []),
    ("Root", "NI", "CategoryNode", "getFeatures", []),
])
def test_refused_reads_give_empty_values(device, name, access, cls, member, empty):
    vxsim.set_feature(0, name, access=access)
    assert getattr(getattr(G, cls)(device.getNode(name)), member) == empty


@pytest.mark.parametrize("cls, member, empty", [("IntegerNode", "IntValue", 0), ("FloatNode", "FloatValue", 0.0),
                                                ("BooleanNode", "BooleanValue", 0), ("StringNode", "StrValue", ""),
                                                ("ValueNode", "StrValue", ""), ("StringNode", "MaxLength", 0),
                                                ("CategoryNode", "getFeatureNames", []),
                                                ("EnumerationNode", "Entries", []), ("EnumEntryNode", "Value", 0)])
def test_empty_nodes_read_empty_values(cls, member, empty):
    assert getattr(getattr(G, cls)(), member) == empty
    assert vxsim.calls("VXGTLNodeRead")[0][1][0] == 0


def test_stale_nodes_answer_quietly(device):
    width = G.IntegerNode(device.getNode("Width"))
    pixel = G.EnumerationNode(device.getNode("PixelFormat"))
    vxsim.reset()  # every handle forgotten
    assert width.IntValue == 0 and pixel.EntryValues == [] and pixel.EntryNames == []
    width.IntValue = 64
    with fails(PME, error_text(CODES["GTL_BAD_DEVICE"])):
        pixel.Entry  # the selected name reads empty, and the device is gone


# --- categories ------------------------------------------------------------------------------


def test_category(device):
    root = typed(device, "Root", G.CategoryNode)
    names = root.getFeatureNames
    assert names == ["DeviceControl", "ImageFormatControl", "AcquisitionControl"]
    assert root.getFeatureCount == len(names)
    features = root.getFeatures
    assert [type(f) for f in features] == [G.BaseNode] * 3
    assert [f.Name for f in features] == names
    assert all(f.NodeType == G.VXGTLNodeType.Category for f in features)


def test_category_without_children(device):
    vxsim.set_feature(0, "Empty", type="Category")
    node = typed(device, "Empty", G.CategoryNode)
    assert (node.getFeatureNames, node.getFeatures, node.getFeatureCount) == ([], [], 0)


@pytest.mark.parametrize("feature, cls, count, names, nodes", [
    ("Root", G.CategoryNode, "getFeatureCount", "getFeatureNames", "getFeatures"),
    ("TriggerSource", G.EnumerationNode, "EntryCount", "EntryNames", "Entries"),
], ids=["category", "enumeration"])
@pytest.mark.parametrize("reported", [0, 99])
def test_children_follow_the_name_table_not_the_count(device, feature, cls, count, names, nodes, reported):
    vxsim.set_answer(0, feature, CHILD_COUNT, struct.pack("<q", reported))
    node = typed(device, feature, cls)
    assert getattr(node, count) == reported
    assert len(getattr(node, names)) == len(getattr(node, nodes)) == 3


@pytest.mark.parametrize("problem", ["missing child", "child attributes"])
def test_children_that_cannot_be_opened(device, problem):
    if problem == "missing child":
        vxsim.set_answer(0, "Root", CHILD_NAMES, name_table(b"DeviceControl", b"Missing"))
        code = CODES["GTL_NO_SUCH_NODE"]
    else:
        code = CODES["GTL_NOT_READABLE"]
        vxsim.set_answer(0, "ImageFormatControl", 4, status=code)
    root = typed(device, "Root", G.CategoryNode)
    with fails(PME, error_text(code)):
        root.getFeatures
    assert vxsim.calls("VXErrorGetMes")[-1][1] == (board_handle_of(0), code, 256)


# --- enumerations -----------------------------------------------------------------------------


def test_enumeration(device):
    node = typed(device, "TriggerSource", G.EnumerationNode)
    names, symbolics, values = node.EntryNames, node.EntrySymbolics, node.EntryValues
    assert symbolics == ["Software", "Line0", "Line1"]
    assert names == ["EnumEntry_TriggerSource_" + s for s in symbolics]
    assert node.EntryCount == len(values) == 3 and len(set(values)) == 3
    selected = symbolics.index(node.EntrySymbolic)
    assert (node.EntryName, node.EntryValue) == (names[selected], values[selected])
    entry = node.Entry
    assert type(entry) is G.EnumEntryNode
    assert (entry.Name, entry.Symbolic, entry.Value) == (node.EntryName, node.EntrySymbolic, node.EntryValue)
    entries = node.Entries
    assert [(e.Name, e.Symbolic, e.Value) for e in entries] == list(zip(names, symbolics, values))
    assert all(type(e) is G.EnumEntryNode for e in entries)


@pytest.mark.parametrize("how", ["EntryValue", "EntryName", "EntrySymbolic"])
def test_enumeration_selects(device, how):
    node = typed(device, "TriggerSource", G.EnumerationNode)
    choice = {"EntryValue": node.EntryValues[2], "EntryName": node.EntryNames[2],
              "EntrySymbolic": node.EntrySymbolics[2]}[how]
    setattr(node, how, choice)
    assert camera("TriggerSource") == "Line1" and node.EntrySymbolic == "Line1"
    setattr(node, how, {"EntryValue": 99, "EntryName": "Line0", "EntrySymbolic": "EnumEntry_TriggerSource_Line0"}[how])
    assert camera("TriggerSource") == "Line1"  # no such entry: nothing changes


def test_entries_keep_a_place_for_a_node_of_another_kind(device):
    vxsim.set_answer(0, "TriggerMode", CHILD_NAMES,
                     name_table(b"EnumEntry_TriggerMode_Off", b"Width", b"EnumEntry_TriggerMode_On"))
    entries = typed(device, "TriggerMode", G.EnumerationNode).Entries
    assert [e.Name for e in entries] == ["EnumEntry_TriggerMode_Off", "", "EnumEntry_TriggerMode_On"]
    assert [type(e) for e in entries] == [G.EnumEntryNode] * 3


def test_selected_entry_of_another_kind_is_an_empty_entry(device):
    vxsim.set_answer(0, "TriggerMode", ENTRY_NAME, b"Width\0")
    entry = typed(device, "TriggerMode", G.EnumerationNode).Entry
    assert type(entry) is G.EnumEntryNode and entry.Name == ""


@pytest.mark.parametrize("count, expected", [(0, []), (2, [10, 20]), (3, [10, 20, 30]), (1000, [10, 20, 30])],
                         ids=["none", "fewer", "all", "more-than-the-block"])
def test_entry_values_take_the_count(device, count, expected):
    vxsim.set_answer(0, "TriggerMode", ENTRY_VALUES, struct.pack("<3q", 10, 20, 30))
    vxsim.set_answer(0, "TriggerMode", CHILD_COUNT, struct.pack("<q", count))
    assert typed(device, "TriggerMode", G.EnumerationNode).EntryValues == expected


@pytest.mark.parametrize("count", [-1, -(2 ** 63), 2 ** 61, 2 ** 63 - 1], ids=["-1", "lowest", "2**61", "highest"])
def test_entry_values_with_a_count_no_list_holds(device, count):
    vxsim.set_answer(0, "TriggerMode", CHILD_COUNT, struct.pack("<q", count))
    with fails(ValueError, "vector too long"):
        typed(device, "TriggerMode", G.EnumerationNode).EntryValues


# --- name tables as the library may deliver them ---------------------------------------------


@pytest.mark.parametrize("block, names", [
    (name_table(b"Width", b"Height"), ["Width", "Height"]),
    (struct.pack("<QQQ", 24, 30, 0) + b"Width\0Height\0", ["Width", "Height"]),
    (struct.pack("<Q", 0) + b"Width\0", []),
    (b"", []),
    (b"\x08\x00\x00", []),
    (name_table(b"A", b"B", offsets=[24, 4000]), ["A"]),
    (struct.pack("<QQ", 24, 0) + b"NoEnd", []),
    (struct.pack("<QQ", 16, 0) + b"NoEnd", ["NoEnd"]),
    (struct.pack("<Q", 8) + b"abc\0", ["abc"]),
    (struct.pack("<QQ", 8, 0), [""]),
], ids=["names", "offsets-given", "first-offset-0", "empty-block", "shorter-than-an-offset", "offset-outside",
        "offset-at-the-end", "name-without-nul", "offsets-run-into-the-end", "offset-into-the-table"])
@pytest.mark.parametrize("feature, cls, member, code", [
    ("Root", "CategoryNode", "getFeatureNames", CHILD_NAMES),
    ("TriggerMode", "EnumerationNode", "EntryNames", CHILD_NAMES),
    ("TriggerMode", "EnumerationNode", "EntrySymbolics", 0x100C),
])
def test_name_tables(device, block, names, feature, cls, member, code):
    vxsim.set_answer(0, feature, code, block)
    assert getattr(typed(device, feature, getattr(G, cls)), member) == names


def test_a_size_no_name_table_has(device):
    """A size beyond any table is memory that cannot be had, not a block to allocate and fill."""
    vxsim.set_answer(0, "Root", CHILD_NAMES, bytes((64 << 20) + 1))
    with pytest.raises(MemoryError):
        typed(device, "Root", G.CategoryNode).getFeatureNames


# --- the library never writes past the buffer it is given ---------------------------------------


def device_handle(device):
    device.getNodeNames()
    return vxsim.calls("VXGTLDevNodeEnum")[-1][1][0]


@pytest.mark.parametrize("capacity", [0, 5, 13])
def test_library_reads_stay_inside_the_callers_buffer(device, capacity):
    """Text a buffer cannot hold is refused whole: the buffer keeps its bytes and the size tells
    what is needed."""
    lib = sdk_library("VXGTLUtil")
    handle = ctypes.c_uint64(device_handle(device))
    node = ctypes.c_uint64()
    assert lib.VXGTLNodeOpen(handle, b"DeviceVendorName", ctypes.byref(node)) == 0
    needed = len("Orvane Optics") + 1
    buffer = ctypes.create_string_buffer(b"\xAA" * 16, 16)
    size = ctypes.c_uint64(capacity)
    assert lib.VXGTLNodeRead(node, VALUE_TEXT, buffer, ctypes.byref(size)) == CODES["SIM_TOO_SMALL"]
    assert buffer.raw == b"\xAA" * 16 and size.value == needed
    size = ctypes.c_uint64(min(capacity, 4))
    assert lib.VXGTLDevNodeName(handle, ctypes.c_uint64(0), buffer, ctypes.byref(size)) == CODES["SIM_TOO_SMALL"]
    assert buffer.raw == b"\xAA" * 16 and size.value == len("Root") + 1


def test_max_length_of_a_string(device):
    vxsim.set_answer(0, "DeviceUserID", MAX_LENGTH, struct.pack("<q", 1 << 40))
    assert typed(device, "DeviceUserID", G.StringNode).MaxLength == 1 << 40
