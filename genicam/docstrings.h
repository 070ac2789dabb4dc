// Docstrings of VXGTLUtils, kept apart so the registration reads as a table.
#pragma once

// Member docstrings share one layout: a line break, the text indented by eight
// blanks, a blank line, the field lines, and eight blanks to close.
#define GTL_DOC(first, fields) "\n        " first "\n\n" fields "        "
// Each field-line macro yields one line indented by eight blanks and ending in a newline. Several
// can therefore be concatenated in any order as GTL_DOC's fields argument: GTL_GETTER("x")
// GTL_TYPE("bool") gives two aligned lines.
#define GTL_GETTER(text) "        :getter: " text "\n"
// Paired with GTL_GETTER for properties that can be written, as in ValueStrValue and
// GTL_VALUE_DOC, where the order is getter, setter, type.
#define GTL_SETTER(text) "        :setter: " text "\n"
// Property docstrings close with a type line, while method-like entries such as the Attr* ones and
// Execute use GTL_RTYPE instead.
#define GTL_TYPE(text) "        :type: " text "\n"
#define GTL_RTYPE(text) "        :rtype: " text "\n"
// Follows GTL_RTYPE in the device query docstrings (isOpen, getBoardNumber, getNodeNames,
// nodeExists, getNode).
#define GTL_RETURNS(text) "        :returns: " text "\n"
// Shared by both range families through GTL_RANGE_DOCS. It is a plain literal, so it joins
// GTL_DOC's text at compile time. Example: Minimum 0, Increment 4, Maximum 10 allow v(0)=0,
// v(1)=4, v(2)=8, while v(3)=12 exceeds Maximum.
#define GTL_INCREMENT \
    "The node value increment, where valid values are defined by the set :math:`v(n) = Minimum + Increment * n; " \
    "Minimum <= v(n) <= Maximum`."

namespace gtldoc {

// Class-level docstrings like this one, Library and BaseNode indent by four blanks, while member
// docstrings built by GTL_DOC indent by eight.
constexpr const char *VXGTLUtils =
    "\n    **VXGTLUtil**\n    ------------------------\n    Interface to access and control GenICam devices.\n\n    ";

// --- NodeAttributes ---
constexpr const char *NodeAttributes = "Attributes of the selected node.";
// The attribute docstrings mark their text with an rtype line, while BaseNode's matching
// properties further down use a type line.
constexpr const char *AttrName = GTL_DOC("Name of the selected node.", GTL_RTYPE("str"));
constexpr const char *AttrDisplayName = GTL_DOC("Display name of the selected node.", GTL_RTYPE("str"));
constexpr const char *AttrToolTip = GTL_DOC("Tool Tip of the selected node.", GTL_RTYPE("str"));
constexpr const char *AttrDescription = GTL_DOC("Description of the selected node.", GTL_RTYPE("str"));
// Names the access enumeration by its registered class name; its values are gtl_access's Unknown,
// NI, NA, RO, WO and RW.
constexpr const char *AttrAccess = GTL_DOC("Node Access code of the selected node.", GTL_RTYPE(":py:class:`VXGTLAccess`"));
constexpr const char *AttrType = GTL_DOC("Node type code of the selected node.)", GTL_RTYPE(":py:class:`VXGTLNodeType`"));

// --- enumerations ---
constexpr const char *VXGTLAccess = "Possible access states of VXGTLUtilities nodes.";
constexpr const char *VXGTLNodeType = "Type codes of VXGTLUtilities nodes.";

// --- Library ---
constexpr const char *Library = "\n    Class exposing static properties of the VXGTLUtilities library.\n    ";
// Written out by hand rather than through GTL_DOC, since it has no field lines, only the opening
// and closing indentation.
constexpr const char *isGood =
    "\n        Returns the status of the VXGTLUtilities library. Always check this before using any other features of "
    "the VXGTLUtilities library.\n        ";

// --- BaseNode ---
constexpr const char *BaseNode =
    "\n    Base class for :py:class:`VXGTLUtilities::Device` node access and modification.\n    ";
// Valid and isNull document opposite readings of the same flag, so their getter texts must stay
// mirror images.
constexpr const char *Valid = GTL_DOC("This instance represents a valid node.",
                                      GTL_GETTER("Returns TRUE if valid, FALSE otherwise") GTL_TYPE("bool"));
constexpr const char *isNull = GTL_DOC("Check if node in NULL or not valid.",
                                       GTL_GETTER("Returns TRUE if NULL, FALSE otherwise") GTL_TYPE("bool"));
// The four text properties carry only a type line: BaseNode exposes them without setters.
constexpr const char *Name = GTL_DOC("Retrieve the node name.", GTL_TYPE("str"));
constexpr const char *DisplayName = GTL_DOC("Retrieve the node display name.", GTL_TYPE("str"));
constexpr const char *ToolTip = GTL_DOC("Retrieve the node tool-tip.", GTL_TYPE("str"));
constexpr const char *Description = GTL_DOC("Retrieve the node description.", GTL_TYPE("str"));
constexpr const char *NodeType = GTL_DOC("Retrieve the node type.", GTL_TYPE(":py:class:`VXGTLNodeType`"));
constexpr const char *NodeAccess = GTL_DOC("Retrieve the node accessibility.", GTL_TYPE(":py:class:`VXGTLAccess`"));

// --- VXGTLDevice ---
constexpr const char *VXGTLDevice = "\n    Class used to access and modify GenTL devices.\n    ";
// This docstring and the three Open ones begin with tabs instead of the eight blanks GTL_DOC uses,
// so their indentation differs from the other members.
constexpr const char *boardCount = "\n\t\tReturn the number of Varnix boards installed on the system.\n        ";
// Prefixes each Open docstring with the shared closes-first sentence; `what` must be a string
// literal because it is concatenated, and two blanks separate it from that sentence. The macro is
// undefined right after its three uses.
#define GTL_OPEN_FIRST(what) \
    "\n\t\t" what "  Closes the current Device first,\n\t\tif necessary.\n\n"
// Carries no parameter line, unlike the next two, whose parameter names boardNumber and aqObj
// match Open(uint32_t) and Open(BufferedAcquisition).
constexpr const char *OpenDialog =
    GTL_OPEN_FIRST("Show the board select dialog, and open the :py:class:`VXGTLDevice` for the selected board.")
    "\t\t:Return Type: **void**\n\t\t";
constexpr const char *OpenNumber =
    GTL_OPEN_FIRST("Open a :py:class:`VXGTLDevice` for the given board number.")
    "\t\t:Parameters: - **boardNumber** (int): System index number of the board.\n\t\t:Return Type: **void**\n\t\t";
constexpr const char *OpenBoardObject =
    GTL_OPEN_FIRST("Open a :py:class:`VXGTLDevice` for the given board number.")
    "\t\t:Parameters: - **aqObj** (BufferedAcquisition): Object of BufferedAcquisition type which has already "
    "opened the board.\n\t\t:Return Type: **void**\n\t\t";
#undef GTL_OPEN_FIRST
// A plain literal with no field lines, ending in eight blanks like the GTL_DOC layout.
constexpr const char *Close = "\n        Close the :py:class:`VXGTLDevice`. \n        ";
constexpr const char *isOpen = GTL_DOC("Query whether or not a board has been successfully opened.",
                                       GTL_RTYPE("bool") GTL_RETURNS("True if a board is open, false otherwise."));
constexpr const char *getBoardNumber = GTL_DOC("Query the board number of the opened CXP register device.",
                                               GTL_RTYPE("int") GTL_RETURNS("The opened board number."));
constexpr const char *getNodeNames = GTL_DOC("Retrieve a list of all available Camera Device node names.",
                                             GTL_RTYPE("list") GTL_RETURNS("a list of node names."));
// No macro exists for parameters, so the :param line is written by hand. It must keep the
// eight-blank indent and trailing newline so the rtype and returns lines that follow stay aligned.
constexpr const char *nodeExists =
    GTL_DOC("Query whether or not the device contains a node with the given name.",
            "        :param str nodeName: Name of the node.\n" GTL_RTYPE("bool")
                GTL_RETURNS("True if node of the given name exists, false otherwise."));
constexpr const char *getNode = GTL_DOC("Retrieve a Camera Device node from a given node name.",
                                        "        :param str nodeName:  Name of the node.\n" GTL_RTYPE(
                                            ":py:class:`BaseNode`") GTL_RETURNS("Camera Device node from a given node name."));

// --- typed nodes ---
constexpr const char *ValueNode =
    "\n        :py:class:`VXGTLUtils.VXGTLDevice` node class to access or modify nodes with any kind of value.\n\n"
    "        **Inheritance Diagram:**\n\n"
    "        .. inheritance-diagram:: VXModule.VXGTLUtils.ValueNode\n"
    "           :top-classes: VXModule.VXGTLUtils.ValueNode\n\n        ";
// Spelled out in full because the type here is str regardless of the node's kind; the typed value
// docstrings below come from GTL_VALUE_DOC.
constexpr const char *ValueStrValue =
    GTL_DOC("A string representation of the node value.",
            GTL_GETTER("Returns the node value as a string") GTL_SETTER("Sets the node value from a string")
                GTL_TYPE("str"));

// `cls` lands inside a :py:class: role and `type` in the type line, so both must be literals.
// GTL_VALUE_DOC("IntegerNode", "int") gives "The value of the :py:class:`IntegerNode` node."
// followed by getter, setter and int type lines.
#define GTL_VALUE_DOC(cls, type)                                                                             \
    GTL_DOC("The value of the :py:class:`" cls "` node.",                                                     \
            GTL_GETTER("Returns the node value") GTL_SETTER("Sets the node value") GTL_TYPE(type))
// Defines three constants by token pasting: prefix Integer yields IntegerMaximum, IntegerMinimum
// and IntegerIncrement. Each has only a getter line, matching the node classes, which read but
// never write the range. The expansion ends in a semicolon, so its uses need none.
#define GTL_RANGE_DOCS(prefix, cls, type)                                                                     \
    constexpr const char *prefix##Maximum = GTL_DOC("The maximum valid value of the :py:class:`" cls "` node.", \
                                                    GTL_GETTER("Returns the maximum value") GTL_TYPE(type));   \
    constexpr const char *prefix##Minimum = GTL_DOC("The minimum valid value of the :py:class:`" cls "` node.", \
                                                    GTL_GETTER("Returns the minimum value") GTL_TYPE(type));   \
    constexpr const char *prefix##Increment = GTL_DOC(GTL_INCREMENT, GTL_GETTER("Returns the increment") GTL_TYPE(type));

constexpr const char *IntValue = GTL_VALUE_DOC("IntegerNode", "int");
// Expands to the IntegerMaximum, IntegerMinimum and IntegerIncrement constants used for
// IntegerNode's range properties.
GTL_RANGE_DOCS(Integer, "IntegerNode", "int")
constexpr const char *BooleanValue = GTL_VALUE_DOC("BooleanNode", "bool");
// Uses an rtype line since Execute is a method with no value to read.
constexpr const char *Execute = GTL_DOC("Execute a command node.", GTL_RTYPE("void"));
constexpr const char *FloatValue = GTL_VALUE_DOC("FloatNode", "float");
GTL_RANGE_DOCS(Float, "FloatNode", "float")
constexpr const char *StringStrValue = GTL_VALUE_DOC("StringNode", "float");
constexpr const char *MaxLength = GTL_DOC("The maximum valid length of the :py:class:`StringNode` node.",
                                          GTL_GETTER("Returns the maximum length") GTL_TYPE("int"));
#undef GTL_VALUE_DOC
#undef GTL_RANGE_DOCS

// Non-recursive because CategoryNodeBase reads only its own child-name table; nested categories
// come back as nodes, not expanded.
constexpr const char *getFeatures =
    GTL_DOC("Retrieve instances of all nodes belonging to this category (non-recursive).",
            GTL_GETTER("Returns the child nodes") GTL_TYPE("list"));
constexpr const char *getFeatureCount = GTL_DOC("The number of child node features in this category.",
                                                GTL_GETTER("Returns the number of child nodes") GTL_TYPE("int"));
constexpr const char *getFeatureNames =
    GTL_DOC("Retrieve the names of all nodes belonging to this category (non-recursive).",
            GTL_GETTER("Returns the child node names") GTL_TYPE("list"));

// The Entry* docstrings describe the enumeration's currently selected entry, read from the
// enumeration node itself.
constexpr const char *EntryValue =
    GTL_DOC("The integer value of the currently selected enumeration entry.", GTL_TYPE("int"));
constexpr const char *EntryName = GTL_DOC("The name of the currently selected enumeration entry.", GTL_TYPE("str"));
constexpr const char *EntrySymbolic =
    GTL_DOC("The symbolic name of the currently selected enumeration entry.", GTL_TYPE("str"));
constexpr const char *EntryCount = GTL_DOC("The number of child node entries in this enumeration.", GTL_TYPE("int"));
// "Original order" is the order of the node library's value block, which EntryValues copies
// unchanged.
constexpr const char *EntryValues =
    GTL_DOC("A list of the enumeration entry values, in the original order.", GTL_TYPE("list"));
constexpr const char *EntryNames = GTL_DOC("A list of the enumeration entry names, in the original order.", GTL_TYPE("list"));
constexpr const char *EntrySymbolics =
    GTL_DOC("A list of the enumeration entry symbolic names, in the original order.", GTL_TYPE("list"));
// Documents a property returning an entry node looked up by name, so its type line names
// EnumEntryNode rather than a plain value.
constexpr const char *Entry = GTL_DOC("The selected enumeration entry.", GTL_TYPE(":py:class:`EnumEntryNode`"));
constexpr const char *Entries = GTL_DOC("Return a list of the enumeration entry nodes.", GTL_TYPE("list"));

// These two describe an entry node's own value and symbolic name, as opposed to the enumeration's
// selection documented above.
constexpr const char *EntryNodeValue = GTL_DOC("The integer value of this enumeration entry.", GTL_TYPE("int"));
constexpr const char *EntryNodeSymbolic = GTL_DOC("The symbolic name of this enumeration entry.", GTL_TYPE("str"));

}  // namespace gtldoc

#undef GTL_INCREMENT
#undef GTL_RETURNS
#undef GTL_RTYPE
#undef GTL_TYPE
#undef GTL_SETTER
#undef GTL_GETTER
#undef GTL_DOC
