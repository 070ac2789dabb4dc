#include "genicam/nodes.h"

#include <array>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Information codes of the node library.
constexpr uint32_t kType = VXGTL_INFO_TYPE;
constexpr uint32_t kAccess = VXGTL_INFO_ACCESS;
constexpr uint32_t kFirstText = VXGTL_INFO_NAME;  // name, display name, tool tip, description
constexpr uint32_t kValue = VXGTL_INFO_VALUE;
constexpr uint32_t kValueText = VXGTL_INFO_VALUE_TEXT;
constexpr uint32_t kMinimum = VXGTL_INFO_MINIMUM;
constexpr uint32_t kMaximum = VXGTL_INFO_MAXIMUM;
constexpr uint32_t kIncrement = VXGTL_INFO_INCREMENT;
constexpr uint32_t kMaxLength = VXGTL_INFO_MAX_LENGTH;
constexpr uint32_t kChildCount = VXGTL_INFO_CHILD_COUNT;
constexpr uint32_t kChildNames = VXGTL_INFO_CHILD_NAMES;
constexpr uint32_t kEntryValues = VXGTL_INFO_ENTRY_VALUES;
constexpr uint32_t kEntryName = VXGTL_INFO_ENTRY_NAME;
constexpr uint32_t kEntrySymbolics = VXGTL_INFO_ENTRY_SYMBOLICS;
constexpr uint32_t kEntrySymbolic = VXGTL_INFO_ENTRY_SYMBOLIC;

constexpr std::size_t kAttributeBuffer = 512;
constexpr std::size_t kTextBuffer = 256;
// A name table or value array larger than this is not one: treated as memory that
// cannot be had rather than allocated and filled.
constexpr uint64_t kLargestBlock = 64u << 20;

template <typename T>
T ReadScalar(VXGTLNodeHandle hNode, uint32_t code) {
    T value{};
    uint64_t size = sizeof value;
    VXGTLNodeRead(hNode, code, &value, &size);
    return value;
}

template <typename T>
void WriteScalar(VXGTLNodeHandle hNode, uint32_t code, T value) {
    VXGTLNodeWrite(hNode, code, &value, sizeof value);
}

// A text whose size the library reports first; the buffer grows for a long one.
std::string ReadQueriedText(VXGTLNodeHandle hNode, uint32_t code) {
    return ReadSizedText(kTextBuffer, [&](char *buffer, uint64_t *size) {
               return VXGTLNodeRead(hNode, code, buffer, size);
           }).second;
}

// A text read straight into the fixed buffer: one that does not fit is refused by the
// library and reads as empty.
std::string ReadFixedText(VXGTLNodeHandle hNode, uint32_t code) {
    std::array<char, kTextBuffer> buffer{};
    uint64_t size = buffer.size();
    VXGTLNodeRead(hNode, code, buffer.data(), &size);
    return TextUpToNul(buffer.data(), buffer.size());
}

void WriteText(VXGTLNodeHandle hNode, uint32_t code, const std::string &text) {
    VXGTLNodeWrite(hNode, code, text.c_str(), text.size() + 1);
}

// A block of the size the library reports, read in one call. It starts cleared, so a
// read the library refuses leaves an empty table or zero values.
std::vector<char> ReadBlock(VXGTLNodeHandle hNode, uint32_t code) {
    uint64_t size = 0;
    VXGTLNodeRead(hNode, code, nullptr, &size);
    if (size > kLargestBlock) {
        throw std::bad_alloc();
    }
    std::vector<char> block(static_cast<std::size_t>(size), 0);
    if (!block.empty()) {
        VXGTLNodeRead(hNode, code, block.data(), &size);
    }
    return block;
}

// The names of a name table: offsets from the block's start, ended by 0, each to a
// NUL-terminated name. Nothing outside the block is read: the walk ends at an offset
// that leaves the block or when the offsets run into its end, and a name missing its
// NUL ends with the block.
std::vector<std::string> ReadNameList(VXGTLNodeHandle hNode, uint32_t code) {
    const std::vector<char> block = ReadBlock(hNode, code);
    std::vector<std::string> names;
    for (std::size_t at = 0; at + sizeof(uint64_t) <= block.size(); at += sizeof(uint64_t)) {
        uint64_t offset = 0;
        std::memcpy(&offset, block.data() + at, sizeof offset);
        if (offset == 0 || offset >= block.size()) {
            break;
        }
        names.push_back(TextUpToNul(block.data() + offset, block.size() - static_cast<std::size_t>(offset)));
    }
    return names;
}

}  // namespace

// ---------------------------------------------------------------- BaseNode

BaseNode::BaseNode(VXHandle hBoard, const VXGTLDevice &source, VXGTLNodeHandle handle) : hNode(handle) {
    device = source;
    std::string *texts[] = {&attributes.Name, &attributes.DisplayName, &attributes.ToolTip, &attributes.Description};
    for (uint32_t i = 0; i < 4; ++i) {
        auto read = ReadSizedText(kAttributeBuffer, [&](char *buffer, uint64_t *size) {
            return VXGTLNodeRead(hNode, kFirstText + i, buffer, size);
        });
        CheckGenTL(read.first, hBoard);
        *texts[i] = read.second;
    }
    int32_t code = 0;
    uint64_t size = sizeof code;
    CheckGenTL(VXGTLNodeRead(hNode, kType, &code, &size), hBoard);
    attributes.Type = static_cast<uint32_t>(code);
    size = sizeof code;  // never more room than the integer has, whatever the first read reported
    CheckGenTL(VXGTLNodeRead(hNode, kAccess, &code, &size), hBoard);
    attributes.Access = static_cast<uint32_t>(code);
}

void BaseNode::CopyBase(const BaseNode &other) {
    device = other.device;
    hNode = other.hNode;
    valid = other.valid;
    if (&other != this) {
        attributes.Name = other.attributes.Name;
        attributes.DisplayName = other.attributes.DisplayName;
        attributes.ToolTip = other.attributes.ToolTip;
        attributes.Description = other.attributes.Description;
    }
    attributes.Type = other.attributes.Type;
    attributes.Access = other.attributes.Access;
}

int32_t operator==(const BaseNode &a, const BaseNode &b) { return a.hNode == b.hNode ? 1 : 0; }

int32_t operator!=(const BaseNode &a, const BaseNode &b) { return a.hNode != b.hNode ? 1 : 0; }

// ---------------------------------------------------------------- values

std::string ValueNodeBase::StrValue() const { return ReadQueriedText(hNode, kValueText); }
void ValueNodeBase::setStrValue(const std::string &value) { WriteText(hNode, kValueText, value); }

int64_t IntegerNodeBase::IntValue() const { return ReadScalar<int64_t>(hNode, kValue); }
void IntegerNodeBase::setIntValue(int64_t value) { WriteScalar(hNode, kValue, value); }
int64_t IntegerNodeBase::Maximum() const { return ReadScalar<int64_t>(hNode, kMaximum); }
int64_t IntegerNodeBase::Minimum() const { return ReadScalar<int64_t>(hNode, kMinimum); }
int64_t IntegerNodeBase::Increment() const { return ReadScalar<int64_t>(hNode, kIncrement); }

int32_t BooleanNodeBase::BooleanValue() const { return ReadScalar<int32_t>(hNode, kValue); }
void BooleanNodeBase::setBooleanValue(int32_t value) { WriteScalar(hNode, kValue, value); }

void CommandNodeBase::Execute() { VXGTLNodeWrite(hNode, kValue, nullptr, 0); }

double FloatNodeBase::FloatValue() const { return ReadScalar<double>(hNode, kValue); }
void FloatNodeBase::setFloatValue(double value) { WriteScalar(hNode, kValue, value); }
double FloatNodeBase::Maximum() const { return ReadScalar<double>(hNode, kMaximum); }
double FloatNodeBase::Minimum() const { return ReadScalar<double>(hNode, kMinimum); }
double FloatNodeBase::Increment() const { return ReadScalar<double>(hNode, kIncrement); }

std::string StringNodeBase::StrValue() const { return ReadFixedText(hNode, kValueText); }
int64_t StringNodeBase::MaxLength() const { return ReadScalar<int64_t>(hNode, kMaxLength); }

// ---------------------------------------------------------------- categories and enumerations

std::vector<BaseNode> CategoryNodeBase::getFeatures() const {
    std::vector<BaseNode> nodes;
    for (const std::string &name : ReadNameList(hNode, kChildNames)) {
        nodes.push_back(device.getNode(name));
    }
    return nodes;
}

int64_t CategoryNodeBase::getFeatureCount() const { return ReadScalar<int64_t>(hNode, kChildCount); }

std::vector<std::string> CategoryNodeBase::getFeatureNames() const { return ReadNameList(hNode, kChildNames); }

int64_t EnumEntryNodeBase::Value() const { return ReadScalar<int64_t>(hNode, kValue); }
std::string EnumEntryNodeBase::Symbolic() const { return ReadQueriedText(hNode, kEntrySymbolic); }

int64_t EnumerationNodeBase::EntryValue() const { return ReadScalar<int64_t>(hNode, kValue); }
void EnumerationNodeBase::setEntryValue(int64_t value) { WriteScalar(hNode, kValue, value); }
std::string EnumerationNodeBase::EntryName() const { return ReadFixedText(hNode, kEntryName); }
void EnumerationNodeBase::setEntryName(const std::string &value) { WriteText(hNode, kEntryName, value); }
std::string EnumerationNodeBase::EntrySymbolic() const { return ReadFixedText(hNode, kEntrySymbolic); }
void EnumerationNodeBase::setEntrySymbolic(const std::string &value) { WriteText(hNode, kEntrySymbolic, value); }
int64_t EnumerationNodeBase::EntryCount() const { return ReadScalar<int64_t>(hNode, kChildCount); }
std::vector<std::string> EnumerationNodeBase::EntryNames() const { return ReadNameList(hNode, kChildNames); }
std::vector<std::string> EnumerationNodeBase::EntrySymbolics() const { return ReadNameList(hNode, kEntrySymbolics); }

std::vector<int64_t> EnumerationNodeBase::EntryValues() const {
    const std::vector<char> block = ReadBlock(hNode, kEntryValues);
    const int64_t count = ReadScalar<int64_t>(hNode, kChildCount);
    // A count no list can hold is refused as the standard library refuses such a list.
    if (count < 0 || static_cast<uint64_t>(count) > std::vector<int64_t>().max_size()) {
        throw std::length_error("vector too long");
    }
    // Never more values than the block holds, whatever the count says.
    const std::size_t held = block.size() / sizeof(int64_t);
    std::vector<int64_t> values(std::min<uint64_t>(static_cast<uint64_t>(count), held));
    if (!values.empty()) {
        std::memcpy(values.data(), block.data(), values.size() * sizeof(int64_t));
    }
    return values;
}

EnumEntryNode EnumerationNodeBase::Entry() const { return EnumEntryNode(device.getNode(ReadQueriedText(hNode, kEntryName))); }

std::vector<EnumEntryNode> EnumerationNodeBase::Entries() const {
    std::vector<EnumEntryNode> entries;
    for (const std::string &name : ReadNameList(hNode, kChildNames)) {
        entries.emplace_back(device.getNode(name));
    }
    return entries;
}
