"""The sub-module VXGTLUtils as Python sees it: classes, their order and bases, docstrings,
argument names and the two node enumerations."""

import pickle

import pytest

import VXModule
from doc_support import check_enumeration, check_plain
from genicam_support import BA, G

TYPED = ["ValueNode", "IntegerNode", "BooleanNode", "CommandNode", "FloatNode", "StringNode", "CategoryNode",
         "EnumerationNode", "EnumEntryNode"]
ALL = ["NodeAttributes", "VXGTLAccess", "VXGTLNodeType", "Library", "BaseNode", "VXGTLDevice"] + TYPED


def test_submodule():
    assert G is VXModule.VXGTLUtils
    assert G.__name__ == "VXModule.VXGTLUtils"
    assert G.__doc__ == ("\n    **VXGTLUtil**\n    ------------------------\n"
                         "    Interface to access and control GenICam devices.\n\n    ")


def test_declarations_in_order():
    """Each class is declared before the next, so later signatures name earlier ones by Python path."""
    names = [name for name in vars(G) if name in ALL]
    assert names == ALL


@pytest.mark.parametrize("name", TYPED)
def test_typed_classes_derive_from_base_node(name):
    cls = getattr(G, name)
    assert cls.__bases__ == (G.BaseNode,)
    assert isinstance(cls(), G.BaseNode)


@pytest.mark.parametrize("name", ["VXGTLDevice", "Library", "NodeAttributes", "BaseNode"])
def test_root_classes_derive_from_no_class_of_the_module(name):
    cls = getattr(G, name)
    module_classes = {getattr(G, n) for n in ALL} | {getattr(BA, n) for n in dir(BA) if isinstance(getattr(BA, n), type)}
    assert [c for c in cls.__mro__[1:] if c in module_classes] == []


CLASS_DOCS = {
    "NodeAttributes": "Attributes of the selected node.",
    "VXGTLAccess": "Possible access states of VXGTLUtilities nodes.",
    "VXGTLNodeType": "Type codes of VXGTLUtilities nodes.",
    "Library": "\n    Class exposing static properties of the VXGTLUtilities library.\n    ",
    "BaseNode": "\n    Base class for :py:class:`VXGTLUtilities::Device` node access and modification.\n    ",
    "VXGTLDevice": "\n    Class used to access and modify GenTL devices.\n    ",
    "ValueNode": (
        "\n        :py:class:`VXGTLUtils.VXGTLDevice` node class to access or modify nodes with any kind of value.\n\n"
        "        **Inheritance Diagram:**\n\n"
        "        .. inheritance-diagram:: VXModule.VXGTLUtils.ValueNode\n"
        "           :top-classes: VXModule.VXGTLUtils.ValueNode\n\n        "
    ),
}


@pytest.mark.parametrize("name", ALL)
def test_class_docstrings(name):
    doc = getattr(G, name).__doc__
    if name in ("VXGTLAccess", "VXGTLNodeType"):
        # The binding layer appends the member list to an enumeration's docstring.
        assert doc.startswith(CLASS_DOCS[name] + "\n\nMembers:")
    else:
        assert doc == CLASS_DOCS.get(name)


MEMBERS = {
    "NodeAttributes": ["Name", "DisplayName", "ToolTip", "Description", "Access", "Type"],
    "Library": ["__init__", "isGood"],
    "BaseNode": ["__init__", "assign", "Valid", "isNull", "__bool__", "__eq__", "__ne__", "Name", "DisplayName",
                 "ToolTip", "Description", "NodeType", "NodeAccess"],
    "VXGTLDevice": ["__init__", "boardCount", "Open", "Close", "isOpen", "__bool__", "getBoardNumber", "getNodeNames",
                    "nodeExists", "getNode"],
    "ValueNode": ["__init__", "assign", "StrValue"],
    "IntegerNode": ["__init__", "assign", "IntValue", "Maximum", "Minimum", "Increment"],
    "BooleanNode": ["__init__", "assign", "BooleanValue"],
    "CommandNode": ["__init__", "assign", "Execute"],
    "FloatNode": ["__init__", "assign", "FloatValue", "Maximum", "Minimum", "Increment"],
    "StringNode": ["__init__", "assign", "StrValue", "MaxLength"],
    "CategoryNode": ["__init__", "assign", "getFeatures", "getFeatureCount", "getFeatureNames"],
    "EnumerationNode": ["__init__", "assign", "EntryValue", "EntryName", "EntrySymbolic", "EntryCount", "EntryValues",
                        "EntryNames", "EntrySymbolics", "Entry", "Entries"],
    "EnumEntryNode": ["__init__", "assign", "Value", "Symbolic"],
}


@pytest.mark.parametrize("name", MEMBERS)
def test_members_in_declaration_order(name):
    cls = getattr(G, name)
    expected = MEMBERS[name]
    assert [member for member in vars(cls) if member in expected] == expected


def test_node_attributes_cannot_be_made_from_python():
    with pytest.raises(TypeError, match="No constructor defined!$"):
        G.NodeAttributes()


PROPERTY_DOCS = [
    ("NodeAttributes", "Name", "\n        Name of the selected node.\n\n        :rtype: str\n        "),
    ("NodeAttributes", "DisplayName", "\n        Display name of the selected node.\n\n        :rtype: str\n        "),
    ("NodeAttributes", "ToolTip", "\n        Tool Tip of the selected node.\n\n        :rtype: str\n        "),
    ("NodeAttributes", "Description", "\n        Description of the selected node.\n\n        :rtype: str\n        "),
    ("NodeAttributes", "Access",
     "\n        Node Access code of the selected node.\n\n        :rtype: :py:class:`VXGTLAccess`\n        "),
    ("NodeAttributes", "Type",
     "\n        Node type code of the selected node.)\n\n        :rtype: :py:class:`VXGTLNodeType`\n        "),
    ("BaseNode", "Valid", "\n        This instance represents a valid node.\n\n"
     "        :getter: Returns TRUE if valid, FALSE otherwise\n        :type: bool\n        "),
    ("BaseNode", "isNull", "\n        Check if node in NULL or not valid.\n\n"
     "        :getter: Returns TRUE if NULL, FALSE otherwise\n        :type: bool\n        "),
    ("BaseNode", "Name", "\n        Retrieve the node name.\n\n        :type: str\n        "),
    ("BaseNode", "DisplayName", "\n        Retrieve the node display name.\n\n        :type: str\n        "),
    ("BaseNode", "ToolTip", "\n        Retrieve the node tool-tip.\n\n        :type: str\n        "),
    ("BaseNode", "Description", "\n        Retrieve the node description.\n\n        :type: str\n        "),
    ("BaseNode", "NodeType", "\n        Retrieve the node type.\n\n        :type: :py:class:`VXGTLNodeType`\n        "),
    ("BaseNode", "NodeAccess",
     "\n        Retrieve the node accessibility.\n\n        :type: :py:class:`VXGTLAccess`\n        "),
    ("Library", "isGood", "\n        Returns the status of the VXGTLUtilities library. Always check this before using "
     "any other features of the VXGTLUtilities library.\n        "),
]


@pytest.mark.parametrize("cls, name, doc", PROPERTY_DOCS, ids=[f"{c}.{n}" for c, n, _ in PROPERTY_DOCS])
def test_property_docstrings(cls, name, doc):
    assert getattr(G, cls).__dict__[name].__doc__ == doc


OPEN_TAIL = "  Closes the current Device first,\n\t\tif necessary.\n\n"
DEVICE_DOCS = [
    ("boardCount", ["\n\t\tReturn the number of Varnix boards installed on the system.\n        "]),
    ("Open", [
        "\n\t\tShow the board select dialog, and open the :py:class:`VXGTLDevice` for the selected board."
        + OPEN_TAIL + "\t\t:Return Type: **void**\n\t\t",
        "\n\t\tOpen a :py:class:`VXGTLDevice` for the given board number." + OPEN_TAIL
        + "\t\t:Parameters: - **boardNumber** (int): System index number of the board.\n\t\t:Return Type: **void**\n\t\t",
        "\n\t\tOpen a :py:class:`VXGTLDevice` for the given board number." + OPEN_TAIL
        + "\t\t:Parameters: - **aqObj** (BufferedAcquisition): Object of BufferedAcquisition type which has already "
          "opened the board.\n\t\t:Return Type: **void**\n\t\t",
    ]),
    ("Close", ["\n        Close the :py:class:`VXGTLDevice`. \n        "]),
    ("isOpen", ["\n        Query whether or not a board has been successfully opened.\n\n        :rtype: bool\n"
                "        :returns: True if a board is open, false otherwise.\n        "]),
    ("getBoardNumber", ["\n        Query the board number of the opened CXP register device.\n\n        :rtype: int\n"
                        "        :returns: The opened board number.\n        "]),
    ("getNodeNames", ["\n        Retrieve a list of all available Camera Device node names.\n\n        :rtype: list\n"
                      "        :returns: a list of node names.\n        "]),
    ("nodeExists", ["\n        Query whether or not the device contains a node with the given name.\n\n"
                    "        :param str nodeName: Name of the node.\n        :rtype: bool\n"
                    "        :returns: True if node of the given name exists, false otherwise.\n        "]),
    ("getNode", ["\n        Retrieve a Camera Device node from a given node name.\n\n"
                 "        :param str nodeName:  Name of the node.\n        :rtype: :py:class:`BaseNode`\n"
                 "        :returns: Camera Device node from a given node name.\n        "]),
]


@pytest.mark.parametrize("name, docs", DEVICE_DOCS, ids=[n for n, _ in DEVICE_DOCS])
def test_device_docstrings(name, docs):
    """Each overload's docstring follows its signature line, in declaration order."""
    text = getattr(G.VXGTLDevice, name).__doc__
    position = 0
    for doc in docs:
        found = text.find(doc, position)
        assert found > 0, f"{doc!r} not in {text!r}"
        position = found + len(doc)


# class, member, first sentence, field lines that follow the blank line
VALUE_DOCS = [
    ("ValueNode", "StrValue",
     "A string representation of the node value.",
     (":getter:", ":setter:", ":type: str")),
    ("IntegerNode", "IntValue",
     "The value of the :py:class:`IntegerNode` node.",
     (":getter:", ":setter:", ":type: int")),
    ("IntegerNode", "Maximum",
     "The maximum valid value of the :py:class:`IntegerNode` node.",
     (":getter:", ":type: int")),
    ("IntegerNode", "Minimum",
     "The minimum valid value of the :py:class:`IntegerNode` node.",
     (":getter:", ":type: int")),
    ("IntegerNode", "Increment",
     "The node value increment, where valid values are defined by the set :math:`v(n) = Minimum + Increment * n; Minimum <= v(n) <= Maximum`.",
     (":getter:", ":type: int")),
    ("BooleanNode", "BooleanValue",
     "The value of the :py:class:`BooleanNode` node.",
     (":getter:", ":setter:", ":type: bool")),
    ("FloatNode", "FloatValue",
     "The value of the :py:class:`FloatNode` node.",
     (":getter:", ":setter:", ":type: float")),
    ("FloatNode", "Maximum",
     "The maximum valid value of the :py:class:`FloatNode` node.",
     (":getter:", ":type: float")),
    ("FloatNode", "Minimum",
     "The minimum valid value of the :py:class:`FloatNode` node.",
     (":getter:", ":type: float")),
    ("FloatNode", "Increment",
     "The node value increment, where valid values are defined by the set :math:`v(n) = Minimum + Increment * n; Minimum <= v(n) <= Maximum`.",
     (":getter:", ":type: float")),
    ("StringNode", "StrValue",
     "The value of the :py:class:`StringNode` node.",
     (":getter:", ":setter:", ":type: float")),
    ("StringNode", "MaxLength",
     "The maximum valid length of the :py:class:`StringNode` node.",
     (":getter:", ":type: int")),
    ("CategoryNode", "getFeatures",
     "Retrieve instances of all nodes belonging to this category (non-recursive).",
     (":getter:", ":type: list")),
    ("CategoryNode", "getFeatureCount",
     "The number of child node features in this category.",
     (":getter:", ":type: int")),
    ("CategoryNode", "getFeatureNames",
     "Retrieve the names of all nodes belonging to this category (non-recursive).",
     (":getter:", ":type: list")),
    ("EnumerationNode", "EntryValue",
     "The integer value of the currently selected enumeration entry.",
     (":type: int",)),
    ("EnumerationNode", "EntryName",
     "The name of the currently selected enumeration entry.",
     (":type: str",)),
    ("EnumerationNode", "EntrySymbolic",
     "The symbolic name of the currently selected enumeration entry.",
     (":type: str",)),
    ("EnumerationNode", "EntryCount",
     "The number of child node entries in this enumeration.",
     (":type: int",)),
    ("EnumerationNode", "EntryValues",
     "A list of the enumeration entry values, in the original order.",
     (":type: list",)),
    ("EnumerationNode", "EntryNames",
     "A list of the enumeration entry names, in the original order.",
     (":type: list",)),
    ("EnumerationNode", "EntrySymbolics",
     "A list of the enumeration entry symbolic names, in the original order.",
     (":type: list",)),
    ("EnumerationNode", "Entry",
     "The selected enumeration entry.",
     (":type: :py:class:`EnumEntryNode`",)),
    ("EnumerationNode", "Entries",
     "Return a list of the enumeration entry nodes.",
     (":type: list",)),
    ("EnumEntryNode", "Value",
     "The integer value of this enumeration entry.",
     (":type: int",)),
    ("EnumEntryNode", "Symbolic",
     "The symbolic name of this enumeration entry.",
     (":type: str",)),
]


@pytest.mark.parametrize("cls, name, first, fields", VALUE_DOCS, ids=[f"{c}.{n}" for c, n, *_ in VALUE_DOCS])
def test_value_member_docstrings(cls, name, first, fields):
    """The first sentence, a blank line, then the field lines (a getter, a setter for read/write ones,
    the type) and the closing indent."""
    doc = getattr(G, cls).__dict__[name].__doc__
    head, _, rest = doc.partition("\n\n")
    assert head == "\n        " + first
    *lines, closing = rest.split("\n")
    assert [line.split()[0] for line in lines] == [field.split()[0] for field in fields]
    assert lines[-1] == "        " + fields[-1]
    assert closing == "        "


def test_execute_docstring():
    doc = G.CommandNode.Execute.__doc__
    assert doc.startswith("Execute(self: VXModule.VXGTLUtils.CommandNode) -> None\n\n\n        Execute a command node.")


@pytest.mark.parametrize("cls, name", [("ValueNode", "StrValue"), ("IntegerNode", "IntValue"),
                                       ("BooleanNode", "BooleanValue"), ("FloatNode", "FloatValue"),
                                       ("StringNode", "StrValue"), ("EnumerationNode", "EntryValue"),
                                       ("EnumerationNode", "EntryName"), ("EnumerationNode", "EntrySymbolic")])
def test_read_write_properties(cls, name):
    prop = getattr(G, cls).__dict__[name]
    assert prop.fget is not None and prop.fset is not None


@pytest.mark.parametrize("cls, name", [
    ("BaseNode", "Name"), ("BaseNode", "Valid"), ("BaseNode", "NodeType"), ("IntegerNode", "Maximum"),
    ("StringNode", "MaxLength"), ("CategoryNode", "getFeatures"), ("EnumerationNode", "EntryCount"),
    ("EnumerationNode", "Entries"), ("EnumEntryNode", "Symbolic"), ("Library", "isGood")])
def test_read_only_properties(cls, name):
    obj = getattr(G, cls)()
    with pytest.raises(AttributeError):
        setattr(obj, name, getattr(obj, name))


def test_signatures_name_types_by_python_path():
    assert "-> VXModule.VXGTLUtils.BaseNode" in G.VXGTLDevice.getNode.__doc__
    assert "arg0: VXModule.BufferAcquisition.clsBufferedAcquisition" in G.VXGTLDevice.Open.__doc__
    assert "arg0: VXModule.VXGTLUtils.BaseNode) -> VXModule.VXGTLUtils.BaseNode" in G.BaseNode.assign.__doc__
    assert "-> VXModule.VXGTLUtils.VXGTLNodeType" in G.BaseNode.NodeType.fget.__doc__
    assert "-> VXModule.VXGTLUtils.VXGTLAccess" in G.BaseNode.NodeAccess.fget.__doc__
    # Typed classes return themselves from assign; the entry class keeps BaseNode's result.
    assert "-> VXModule.VXGTLUtils.FloatNode" in G.FloatNode.assign.__doc__
    assert "-> VXModule.VXGTLUtils.BaseNode" in G.EnumEntryNode.assign.__doc__


def test_keyword_names():
    device = G.VXGTLDevice()
    for call in (lambda: device.Open(boardNumber=0), lambda: device.Open(aqObj=BA.clsBufferedAcquisition()),
                 lambda: G.BaseNode().assign(other=G.BaseNode()), lambda: G.IntegerNode().assign(other=G.BaseNode())):
        with pytest.raises(TypeError):
            call()
    with pytest.raises(ValueError):
        device.nodeExists(nodeName="")
    assert G.IntegerNode(integerNode=G.IntegerNode()).Name == ""
    assert G.IntegerNode(baseNode=G.BaseNode()).Name == ""
    assert G.EnumEntryNode(enumEntryNode=G.EnumEntryNode()).Name == ""


@pytest.mark.parametrize("cls", TYPED)
def test_typed_constructors_refuse_other_arguments(cls):
    with pytest.raises(TypeError):
        getattr(G, cls)(5)


def test_board_count_on_the_class_and_an_instance():
    assert G.VXGTLDevice.boardCount() == 0
    assert G.VXGTLDevice().boardCount() == 0


def test_library_is_good_is_an_instance_property():
    assert isinstance(G.Library.isGood, property)
    good = G.Library().isGood
    assert good == 1 and type(good) is int


# --- enumerations -------------------------------------------------------------------

ACCESS = [("Unknown", 0, "Access Unknown"), ("NI", 1, "Not Implemented"), ("NA", 2, "Not Available"),
          ("RO", 3, "Read Only"), ("WO", 4, "Write Only"), ("RW", 5, "Read/Write")]
NODE_TYPES = [("Unknown", 0, "Node Type Unknown"), ("Value", 1, "Node Type Value"), ("Base", 2, "Base"),
              ("Integer", 3, "Integer"), ("Boolean", 4, "Boolean"), ("Command", 5, "Command"), ("Float", 6, "Float"),
              ("String", 7, "String"), ("Register", 8, "Register"), ("Category", 9, "Category"),
              ("Enumeration", 10, "Enumeration"), ("EnumEntry", 11, "Enum entry point"), ("Port", 12, "Port")]


@pytest.mark.parametrize("name, members", [("VXGTLAccess", ACCESS), ("VXGTLNodeType", NODE_TYPES)])
def test_enumeration_members(name, members):
    enum = getattr(G, name)
    check_enumeration(enum, members)
    listed = "".join(f"\n\n  {m} : {doc}" for m, _, doc in members)
    assert enum.__doc__.endswith("\n\nMembers:" + listed)
    for member, _, _ in members:
        assert pickle.loads(pickle.dumps(getattr(enum, member))) == getattr(enum, member)
        assert not hasattr(G, member) or member in ALL  # members stay inside their class


@pytest.mark.parametrize("name", ["VXGTLAccess", "VXGTLNodeType"])
def test_enumerations_are_plain(name):
    enum = getattr(G, name)
    check_plain(enum)
    a, b = list(enum.__members__.values())[:2]
    assert a != b and a == a


def test_codes_outside_the_tables_stay_enumeration_instances():
    odd = G.VXGTLNodeType(13)
    assert isinstance(odd, G.VXGTLNodeType)
    assert int(odd) == 13
    assert all(odd != member for member in G.VXGTLNodeType.__members__.values())
