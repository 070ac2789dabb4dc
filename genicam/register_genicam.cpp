// Registration of the sub-module VXGTLUtils, in declaration order: every type is
// declared before the members that name it, so their signatures show its Python path.
#include "genicam/docstrings.h"
#include "genicam/nodes.h"
#include "module/submodules.h"

#include <pybind11/stl.h>

namespace {

void DeclareAttributes(py::module_ &m) {
    py::class_<NodeAttributes>(m, "NodeAttributes", gtldoc::NodeAttributes)
        .def_readwrite("Name", &NodeAttributes::Name, gtldoc::AttrName)
        .def_readwrite("DisplayName", &NodeAttributes::DisplayName, gtldoc::AttrDisplayName)
        .def_readwrite("ToolTip", &NodeAttributes::ToolTip, gtldoc::AttrToolTip)
        .def_readwrite("Description", &NodeAttributes::Description, gtldoc::AttrDescription)
        .def_readwrite("Access", &NodeAttributes::Access, gtldoc::AttrAccess)
        .def_readwrite("Type", &NodeAttributes::Type, gtldoc::AttrType);
}

// Both using-directives are in force for the node-type enum, and each namespace has an Unknown, so
// the node-type Unknown has to be written as gtl_type::Unknown; left unqualified, the name would
// be ambiguous.
void DeclareEnums(py::module_ &m) {
    using namespace gtl_access;
    py::enum_<VXGTLAccessEnum>(m, "VXGTLAccess", gtldoc::VXGTLAccess)
        .value("Unknown", Unknown, "Access Unknown")
        .value("NI", NI, "Not Implemented")
        .value("NA", NA, "Not Available")
        .value("RO", RO, "Read Only")
        .value("WO", WO, "Write Only")
        .value("RW", RW, "Read/Write");

    using namespace gtl_type;
    py::enum_<VXGTLNodeTypeEnum>(m, "VXGTLNodeType", gtldoc::VXGTLNodeType)
        .value("Unknown", gtl_type::Unknown, "Node Type Unknown")
        .value("Value", Value, "Node Type Value")
        .value("Base", Base, "Base")
        .value("Integer", Integer, "Integer")
        .value("Boolean", Boolean, "Boolean")
        .value("Command", Command, "Command")
        .value("Float", Float, "Float")
        .value("String", String, "String")
        .value("Register", Register, "Register")
        .value("Category", Category, "Category")
        .value("Enumeration", Enumeration, "Enumeration")
        .value("EnumEntry", EnumEntry, "Enum entry point")
        .value("Port", Port, "Port");
}

void DeclareLibrary(py::module_ &m) {
    py::class_<Library>(m, "Library", gtldoc::Library)
        .def(py::init<>())
        .def_property_readonly("isGood", &Library::isGood, gtldoc::isGood);
}

// Binding __bool__ to Valid makes `if node:` test Valid rather than isNull. Equality operators
// forward to the C++ operators. Every attribute is read-only, so assign is the only bound member
// that changes a node.
void DeclareBaseNode(py::module_ &m) {
    py::class_<BaseNode>(m, "BaseNode", gtldoc::BaseNode)
        .def(py::init<>())
        .def("assign", &BaseNode::assign)
        .def_property_readonly("Valid", &BaseNode::Valid, gtldoc::Valid)
        .def_property_readonly("isNull", &BaseNode::isNull, gtldoc::isNull)
        .def("__bool__", &BaseNode::Valid, py::is_operator())
        .def("__eq__", [](const BaseNode &a, const BaseNode &b) { return a == b; }, py::is_operator())
        .def("__ne__", [](const BaseNode &a, const BaseNode &b) { return a != b; }, py::is_operator())
        .def_property_readonly("Name", &BaseNode::Name, gtldoc::Name)
        .def_property_readonly("DisplayName", &BaseNode::DisplayName, gtldoc::DisplayName)
        .def_property_readonly("ToolTip", &BaseNode::ToolTip, gtldoc::ToolTip)
        .def_property_readonly("Description", &BaseNode::Description, gtldoc::Description)
        .def_property_readonly("NodeType", &BaseNode::NodeType, gtldoc::NodeType)
        .def_property_readonly("NodeAccess", &BaseNode::NodeAccess, gtldoc::NodeAccess);
}

// Taken by pointer so that None reaches the call: the binding layer would otherwise
// move on to the next overload and report a mismatch. None is no board object, so its
// conversion fails here, before the device is touched (an open one stays open).
void OpenOnBoardObject(VXGTLDevice &device, const BufferedAcquisition *aqObj) {
    // None becomes a null pointer here, so it is turned into a cast error before device.Open is
    // reached.
    if (aqObj == nullptr) {
        throw py::cast_error("Unable to cast None to a board object");
    }
    device.Open(*aqObj);
}

// pybind11 tries the Open overloads in registration order: no arguments opens the dialog, and a
// Python int goes to the board-number overload. An int that cannot convert to uint32_t, such as
// -1, falls through to OpenOnBoardObject and fails as a board-object cast. __bool__ reads the
// deviceOpen field directly instead of calling isOpen.
void DeclareDevice(py::module_ &m) {
    using Device = VXGTLDevice;
    py::class_<Device>(m, "VXGTLDevice", gtldoc::VXGTLDevice)
        .def(py::init<>())
        .def_static("boardCount", &Device::boardCount, gtldoc::boardCount)
        .def("Open", py::overload_cast<>(&Device::Open), gtldoc::OpenDialog)
        .def("Open", py::overload_cast<uint32_t>(&Device::Open), gtldoc::OpenNumber)
        .def("Open", &OpenOnBoardObject, gtldoc::OpenBoardObject)
        .def("Close", &Device::Close, gtldoc::Close)
        .def("isOpen", &Device::isOpen, gtldoc::isOpen)
        .def("__bool__", [](const Device &device) { return device.deviceOpen; })
        .def("getBoardNumber", &Device::getBoardNumber, gtldoc::getBoardNumber)
        .def("getNodeNames", &Device::getNodeNames, gtldoc::getNodeNames)
        .def("nodeExists", &Device::nodeExists, py::arg("nodeName"), gtldoc::nodeExists)
        .def("getNode", &Device::getNode, py::arg("nodeName"), gtldoc::getNode);
}

// A typed node class: Python base BaseNode, its three constructors (an empty node, a
// copy of its own class, a guarded view of any node) and, unless it keeps BaseNode's,
// its own assign with the type check.
template <typename Node>
py::class_<Node, BaseNode> TypedNode(py::module_ &m, const char *name, const char *copyKeyword,
                                     const char *doc = nullptr, bool ownAssign = true) {
    // py::multiple_inheritance tells pybind11 that the C++ class has more bases than the single
    // BaseNode listed, so it adjusts pointers between Node and BaseNode instead of treating them
    // as equal.
    py::class_<Node, BaseNode> typed(m, name, py::multiple_inheritance(), doc);
    // The constructors are tried in this order. A node of the same class is also a BaseNode, but
    // the copy overload is registered first and catches it. Any other node reaches the BaseNode
    // overload under the keyword baseNode.
    typed.def(py::init<>())
        .def(py::init<const Node &>(), py::arg(copyKeyword))
        .def(py::init<const BaseNode &>(), py::arg("baseNode"));
    // The flag is false only for the enum-entry class, which defines its own assign after this
    // call returns.
    if (ownAssign) {
        typed.def("assign", &Node::assign);
    }
    // py::class_ is a handle to the Python class, so the callers' chained def calls on the
    // returned value register on the same class.
    return typed;
}

// The integer and float classes share this helper; each passes its own docstrings for the three
// read-only range properties.
template <typename Node>
void DeclareRange(py::class_<Node, BaseNode> &typed, const char *maximum, const char *minimum, const char *increment) {
    typed.def_property_readonly("Maximum", &Node::Maximum, maximum)
        .def_property_readonly("Minimum", &Node::Minimum, minimum)
        .def_property_readonly("Increment", &Node::Increment, increment);
}

void DeclareTypedNodes(py::module_ &m) {
    TypedNode<ValueNode>(m, "ValueNode", "valueNode", gtldoc::ValueNode)
        .def_property("StrValue", &ValueNode::StrValue, &ValueNode::setStrValue, gtldoc::ValueStrValue);

    // The integer class is kept in a variable because DeclareRange adds to the same class object
    // after the value property is defined; the float class below works the same way.
    auto integer = TypedNode<IntegerNode>(m, "IntegerNode", "integerNode");
    integer.def_property("IntValue", &IntegerNode::IntValue, &IntegerNode::setIntValue, gtldoc::IntValue);
    DeclareRange(integer, gtldoc::IntegerMaximum, gtldoc::IntegerMinimum, gtldoc::IntegerIncrement);

    TypedNode<BooleanNode>(m, "BooleanNode", "booleanNode")
        .def_property("BooleanValue", &BooleanNode::BooleanValue, &BooleanNode::setBooleanValue,
                      gtldoc::BooleanValue);

    TypedNode<CommandNode>(m, "CommandNode", "commandNode").def("Execute", &CommandNode::Execute, gtldoc::Execute);

    auto floating = TypedNode<FloatNode>(m, "FloatNode", "floatNode");
    floating.def_property("FloatValue", &FloatNode::FloatValue, &FloatNode::setFloatValue, gtldoc::FloatValue);
    DeclareRange(floating, gtldoc::FloatMaximum, gtldoc::FloatMinimum, gtldoc::FloatIncrement);

    // The StrValue getter and setter are member pointers of two different base classes of
    // StringNode; pybind11 binds both against StringNode.
    TypedNode<StringNode>(m, "StringNode", "stringNode")
        .def_property("StrValue", &StringNodeBase::StrValue, &ValueNodeBase::setStrValue, gtldoc::StringStrValue)
        .def_property_readonly("MaxLength", &StringNode::MaxLength, gtldoc::MaxLength);

    // These are read-only properties despite their get- names, so Python reads them without
    // parentheses: node.getFeatureCount, not node.getFeatureCount().
    TypedNode<CategoryNode>(m, "CategoryNode", "categoryNode")
        .def_property_readonly("getFeatures", &CategoryNode::getFeatures, gtldoc::getFeatures)
        .def_property_readonly("getFeatureCount", &CategoryNode::getFeatureCount, gtldoc::getFeatureCount)
        .def_property_readonly("getFeatureNames", &CategoryNode::getFeatureNames, gtldoc::getFeatureNames);

    using Enumeration = EnumerationNode;
    // Only EntryValue, EntryName and EntrySymbolic can be written; setting one of them goes
    // through the matching set- member. The other entry attributes are read-only.
    TypedNode<Enumeration>(m, "EnumerationNode", "enumerationNode")
        .def_property("EntryValue", &Enumeration::EntryValue, &Enumeration::setEntryValue, gtldoc::EntryValue)
        .def_property("EntryName", &Enumeration::EntryName, &Enumeration::setEntryName, gtldoc::EntryName)
        .def_property("EntrySymbolic", &Enumeration::EntrySymbolic, &Enumeration::setEntrySymbolic,
                      gtldoc::EntrySymbolic)
        .def_property_readonly("EntryCount", &Enumeration::EntryCount, gtldoc::EntryCount)
        .def_property_readonly("EntryValues", &Enumeration::EntryValues, gtldoc::EntryValues)
        .def_property_readonly("EntryNames", &Enumeration::EntryNames, gtldoc::EntryNames)
        .def_property_readonly("EntrySymbolics", &Enumeration::EntrySymbolics, gtldoc::EntrySymbolics)
        .def_property_readonly("Entry", &Enumeration::Entry, gtldoc::Entry)
        .def_property_readonly("Entries", &Enumeration::Entries, gtldoc::Entries);

    // The entry class keeps BaseNode's assign, which reaches the entry check all the
    // same through copyFrom; its virtual base rules out binding the member itself.
    TypedNode<EnumEntryNode>(m, "EnumEntryNode", "enumEntryNode", nullptr, false)
        .def("assign", [](EnumEntryNode &self, const BaseNode &other) -> BaseNode & {
            // The static_cast selects BaseNode::assign on the entry, so the call goes through
            // BaseNode's implementation.
            return static_cast<BaseNode &>(self).assign(other);
        })
        .def_property_readonly("Value", &EnumEntryNode::Value, gtldoc::EntryNodeValue)
        .def_property_readonly("Symbolic", &EnumEntryNode::Symbolic, gtldoc::EntryNodeSymbolic);
}

}  // namespace

void InitGenICam(py::module_ &parent) {
    py::module_ m = parent.def_submodule("VXGTLUtils", gtldoc::VXGTLUtils);
    DeclareAttributes(m);
    DeclareEnums(m);
    DeclareLibrary(m);
    // BaseNode has to be registered before DeclareTypedNodes, because each py::class_<Node,
    // BaseNode> looks the base up when it is created, and pybind11 refuses an unregistered base
    // when the module is imported.
    DeclareBaseNode(m);
    DeclareDevice(m);
    DeclareTypedNodes(m);
}
