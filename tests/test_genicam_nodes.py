"""Feature nodes: the attributes read when a node is made, equality and assignment, and the
typed node classes' guarded conversions."""

import pytest
import vxsim

from acquisition_support import fails
from genicam_support import (ACCESS, CODES, DESCRIPTION, DISPLAY_NAME, G, NAME, PME, TOOLTIP, TYPE, board_handle_of,
                             error_text, typed)
from genicam_support import device  # noqa: F401 (fixtures)

# One feature of the default camera per node type code.
FEATURE_OF_TYPE = {3: "Width", 4: "ReverseX", 5: "TriggerSoftware", 6: "ExposureTime", 7: "DeviceVendorName",
                   8: "BootstrapStandard", 9: "Root", 10: "TriggerMode", 11: "EnumEntry_TriggerMode_On", 12: "Device"}
TYPED_CODES = {"IntegerNode": 3, "BooleanNode": 4, "CommandNode": 5, "FloatNode": 6, "StringNode": 7,
               "CategoryNode": 9, "EnumerationNode": 10, "EnumEntryNode": 11}


def is_empty(node):
    return (node.Name, node.DisplayName, node.ToolTip, node.Description) == ("", "", "", "") and \
        node.NodeType == G.VXGTLNodeType.Unknown and node.NodeAccess == G.VXGTLAccess.Unknown


# --- the empty node -----------------------------------------------------------------


@pytest.mark.parametrize("cls", ["BaseNode"] + list(TYPED_CODES) + ["ValueNode"])
def test_empty_node(cls):
    node = getattr(G, cls)()
    assert is_empty(node)
    assert node.Valid is False and node.isNull is True and bool(node) is False


def test_nodes_from_a_device_are_never_valid(device):
    node = device.getNode("Width")
    assert node.Valid is False and node.isNull is True and bool(node) is False
    assert G.IntegerNode(node).Valid is False


# --- attributes ----------------------------------------------------------------------


@pytest.mark.parametrize("name", sorted(FEATURE_OF_TYPE.values()) + ["BinningHorizontal"])
def test_type_and_access_codes(device, name):
    node = device.getNode(name)
    camera = vxsim.feature(0, name)
    assert isinstance(node.NodeType, G.VXGTLNodeType) and int(node.NodeType) == camera["type"]
    assert isinstance(node.NodeAccess, G.VXGTLAccess) and int(node.NodeAccess) == camera["access"]


def test_codes_outside_the_tables(device):
    vxsim.set_feature(0, "Odd", type=13, access=9)
    node = device.getNode("Odd")
    assert isinstance(node.NodeType, G.VXGTLNodeType) and int(node.NodeType) == 13
    assert isinstance(node.NodeAccess, G.VXGTLAccess) and int(node.NodeAccess) == 9
    assert node.NodeType not in G.VXGTLNodeType.__members__.values()


@pytest.mark.parametrize("code, attribute", [(NAME, "Name"), (DISPLAY_NAME, "DisplayName"), (TOOLTIP, "ToolTip"),
                                             (DESCRIPTION, "Description")])
@pytest.mark.parametrize("text", ["Exposure \u00b5s \u2013 K\u00fchl", "x" * 511, "y" * 700, ""],
                         ids=["utf8", "fills-512", "longer-than-512", "empty"])
def test_attribute_texts(device, code, attribute, text):
    vxsim.set_answer(0, "ExposureTime", code, text.encode() + b"\0")
    assert getattr(device.getNode("ExposureTime"), attribute) == text


def test_attribute_reads(device, calls):
    node = device.getNode("ExposureTime")
    reads = calls("VXGTLNodeRead")
    handle = reads[0][0]
    # Each text: a size query without a buffer, then a read with the size it reported.
    texts = [node.Name, node.DisplayName, node.ToolTip, node.Description]
    for i, (code, text) in enumerate(zip(range(NAME, DESCRIPTION + 1), texts)):
        query, read = reads[2 * i], reads[2 * i + 1]
        assert (query[0], query[1], query[2]) == (handle, code, 0)
        assert (read[0], read[1]) == (handle, code) and read[2] != 0 and read[3] == len(text.encode()) + 1
    # Then the two codes, four bytes each.
    assert [(r[1], r[3]) for r in reads[8:]] == [(TYPE, 4), (ACCESS, 4)]


def test_attributes_are_read_once(device):
    node = device.getNode("Width")
    vxsim.clear_calls()
    vxsim.set_answer(0, "Width", DISPLAY_NAME, b"Changed\0")
    vxsim.set_feature(0, "Width", access="RO")
    assert (node.DisplayName, node.NodeAccess) == ("Width", G.VXGTLAccess.RW)
    assert vxsim.calls("VXGTLNodeRead") == []
    assert device.getNode("Width").DisplayName == "Changed"


@pytest.mark.parametrize("code", [NAME, DISPLAY_NAME, TOOLTIP, DESCRIPTION, TYPE, ACCESS])
def test_attribute_read_failing(device, code):
    vxsim.set_answer(0, "Width", code, status=CODES["GTL_NOT_READABLE"])
    with fails(PME, error_text(CODES["GTL_NOT_READABLE"])):
        device.getNode("Width")
    assert vxsim.calls("VXErrorGetMes")[-1][1] == (board_handle_of(0), CODES["GTL_NOT_READABLE"], 256)


# --- equality and assignment --------------------------------------------------------


def test_equality_follows_the_node_handle(device):
    a, again, other = device.getNode("Width"), device.getNode("Width"), device.getNode("Height")
    assert (a == again, a != again) == (1, 0)
    assert (a == other, a != other) == (0, 1)
    assert type(a == again) is int


def test_equality_with_other_objects_falls_back_to_python(device):
    node = device.getNode("Width")
    assert (node == 5) is False and (node != 5) is True
    assert (node == "Width") is False
    # Declared as operators, the three give way on an object that is no node.
    assert [G.BaseNode.__eq__(node, 5), G.BaseNode.__ne__(node, 5), G.BaseNode.__bool__(5)] == [NotImplemented] * 3
    with pytest.raises(TypeError):
        hash(node)
    with pytest.raises(TypeError):
        hash(G.IntegerNode())


def test_assign_copies_a_node(device):
    a = device.getNode("Width")
    b = G.BaseNode()
    assert b.assign(a) is b
    assert (a == b, a != b) == (1, 0)
    assert (b.Name, b.DisplayName, b.ToolTip, b.NodeType) == (a.Name, a.DisplayName, a.ToolTip, a.NodeType)


def test_assign_to_itself(device):
    a = device.getNode("Width")
    before = (a.Name, a.DisplayName, a.ToolTip, a.Description, a.NodeType, a.NodeAccess)
    assert a.assign(a) is a
    assert (a.Name, a.DisplayName, a.ToolTip, a.Description, a.NodeType, a.NodeAccess) == before
    f = G.FloatNode(device.getNode("ExposureTime"))
    assert f.assign(f) is f and f.Name == "ExposureTime"


def test_a_copy_keeps_reading_the_same_feature(device):
    node = G.IntegerNode(device.getNode("OffsetX"))
    copy = G.IntegerNode(node)
    node.IntValue = 64
    assert copy.IntValue == 64 and copy == node


# --- typed nodes ----------------------------------------------------------------------


@pytest.mark.parametrize("cls", list(TYPED_CODES))
@pytest.mark.parametrize("code", sorted(FEATURE_OF_TYPE))
def test_typed_conversion(device, cls, code):
    source = device.getNode(FEATURE_OF_TYPE[code])
    node = getattr(G, cls)(source)
    if TYPED_CODES[cls] == code:
        assert node.Name == source.Name and node == source
    else:
        assert is_empty(node)


@pytest.mark.parametrize("code, accepted", [(0, False), (1, True), (2, False), (8, True), (12, True), (13, True)])
def test_value_node_accepts_every_type_but_unknown_and_base(device, code, accepted):
    vxsim.set_feature(0, "Probe", type=code)
    node = G.ValueNode(device.getNode("Probe"))
    assert node.Name == ("Probe" if accepted else "")


@pytest.mark.parametrize("code", sorted(FEATURE_OF_TYPE))
def test_value_node_takes_any_feature(device, code):
    assert G.ValueNode(device.getNode(FEATURE_OF_TYPE[code])).Name == FEATURE_OF_TYPE[code]


def test_conversions_between_typed_classes(device):
    integer = device.getNode("Width")
    assert G.ValueNode(G.IntegerNode(integer)).Name == "Width"
    assert G.IntegerNode(G.ValueNode(integer)).Name == "Width"  # the guarded overload accepts it
    assert is_empty(G.IntegerNode(G.ValueNode(device.getNode("ExposureTime"))))
    assert is_empty(G.IntegerNode(G.FloatNode(device.getNode("ExposureTime"))))


def test_an_empty_node_from_a_mismatch_has_a_closed_device(device):
    node = G.IntegerNode(device.getNode("ExposureTime"))
    assert node.IntValue == 0
    assert vxsim.calls("VXGTLNodeRead")[-1][1][0] == 0  # the empty node's handle, which the library refuses


@pytest.mark.parametrize("cls, match, other", [("FloatNode", "ExposureTime", "Width"),
                                               ("EnumerationNode", "TriggerMode", "Root"),
                                               ("EnumEntryNode", "EnumEntry_TriggerMode_Off", "TriggerMode"),
                                               ("ValueNode", "Width", None)])
def test_assign_runs_the_type_check(device, cls, match, other):
    node = getattr(G, cls)(device.getNode(match))
    source = device.getNode(other) if other else G.BaseNode()
    assert node.assign(source) is node
    assert is_empty(node)
    assert node.assign(device.getNode(match)) is node
    assert node.Name == match


def test_base_node_assign_on_a_typed_node_runs_its_check(device):
    node = G.FloatNode(device.getNode("ExposureTime"))
    assert G.BaseNode.assign(node, device.getNode("Width")) is node
    assert is_empty(node)
    assert G.BaseNode.assign(node, device.getNode("ExposureTime")) is node
    assert node.Name == "ExposureTime"


def test_typed_nodes_pass_for_base_nodes(device):
    integer = G.IntegerNode(device.getNode("Width"))
    base = G.BaseNode()
    base.assign(integer)
    assert base == integer and base.Name == "Width"
    assert G.ValueNode(baseNode=integer).Name == "Width"
    entry = G.EnumEntryNode(device.getNode("EnumEntry_TriggerMode_On"))
    assert G.BaseNode().assign(entry).Name == "EnumEntry_TriggerMode_On"


def test_typed_node_members_read_their_own_node(device):
    """The BaseNode part a typed node's own members use is the one BaseNode's members see."""
    node = typed(device, "OffsetY", G.IntegerNode)
    node.IntValue = 6
    handle = vxsim.calls("VXGTLNodeWrite")[0][1][0]
    assert G.BaseNode().assign(node) == G.BaseNode().assign(device.getNode("OffsetY"))
    assert vxsim.calls("VXGTLNodeOpen")[-1][1][1] == b"OffsetY"
    assert handle != 0 and vxsim.feature(0, "OffsetY")["value"] == 6
