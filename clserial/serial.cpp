#include "clserial/serial.h"

#include <VXEr.h>

#include <algorithm>

namespace {

// The library's codes are signed; the tables hold their 32 bits.
constexpr uint32_t Code(int32_t code) { return static_cast<uint32_t>(code); }

// First dialog argument: the serial port flavour of the board-selection dialog.
constexpr uint32_t kSerialDialogMode = 6;
constexpr uint32_t kPortInfoTextSize = 128;
// Every read goes through a buffer of this size on the calling thread's stack.
constexpr uint32_t kReadBufferSize = 256;

const char *const kInvalidReference = "The serial reference is not valid.";
const char *const kNullPointer = "A NULL pointer was passed into the function.";

const std::initializer_list<ResultCode> kDialogResults = {
    {1, Failure::Runtime, "No Camera Link frame grabbers installed."},
    {2, Failure::InvalidArgument, "User hit the cancel button."},
    {4, Failure::Runtime, "Error communicating with driver."},
    AnyOtherCode(Failure::Runtime, "Dialog error."),
};

const std::initializer_list<ResultCode> kInitResults = {
    {Code(-10005), Failure::InvalidArgument, "Not a valid index."},
    {Code(-10003), Failure::Runtime, "Port is valid but cannot be opened because it is in use."},
    {Code(-1000), Failure::InvalidArgument, "The serial device specified by serialIndex was not found."},
    AnyOtherCode(Failure::Runtime, "Board error."),
};

const std::initializer_list<ResultCode> kWriteResults = {
    {Code(-10006), Failure::InvalidArgument, kInvalidReference},
    {Code(-10004), Failure::Runtime, "Timed out waiting to write data."},
    {Code(-1017), Failure::InvalidArgument, kNullPointer},
};

const std::initializer_list<ResultCode> kBaudRateResults = {
    {Code(-10008), Failure::InvalidArgument, "The requested baud rate is not supported."},
    {Code(-10006), Failure::InvalidArgument, kInvalidReference},
};

const std::initializer_list<ResultCode> kReadResults = {
    {Code(-10006), Failure::InvalidArgument, kInvalidReference},
    {Code(-1017), Failure::InvalidArgument, kNullPointer},
    {Code(-1006), Failure::Runtime, "Error with the receiver FIFO during initialization."},
};

const std::initializer_list<ResultCode> kFlushResults = {
    {Code(-10006), Failure::InvalidArgument, kInvalidReference},
    {Code(-1019), Failure::Runtime, "An error occurred trying to flush the port."},
};

const std::initializer_list<ResultCode> kBytesAvailableResults = {
    {Code(-10006), Failure::InvalidArgument, kInvalidReference},
    {Code(-1018), Failure::Runtime, "Error getting the number of bytes available."},
};

const std::initializer_list<ResultCode> kSupportedBaudRatesResults = {
    {Code(-10099), Failure::Domain, "Function does not exist in the  manufacturer's library."},
    {Code(-10006), Failure::InvalidArgument, kInvalidReference},
    {Code(-1017), Failure::Runtime, "The baudRate parameter has a NULL pointer."},
};

}  // namespace

PortInfo::PortInfo(uint32_t serialIndex) {
    // Zeroed, so that a library that fails without writing leaves empty texts.
    char name[kPortInfoTextSize] = {};
    char id[kPortInfoTextSize] = {};
    uint32_t nameSize = kPortInfoTextSize;
    uint32_t idSize = kPortInfoTextSize;
    uint32_t versionCode = 0;
    // The result is not examined: a port that opened stays open without its description.
    clGetPortInfo(serialIndex, name, &nameSize, id, &idSize, &versionCode);
    manufacturerName = TextUpToNul(name, sizeof name);
    portID = TextUpToNul(id, sizeof id);
    version = versionCode;
}

void CLAllSerial::SerialInit() {
    uint32_t boardType = 0;
    uint32_t boardNumber = 0;
    uint32_t initialize = 0;
    uint32_t serialIndex = 0;
    CheckResult(DoBrdOpenDialog(kSerialDialogMode, VXER_DIALOG_FLAGS, &boardType, &boardNumber, &initialize,
                                &serialIndex),
                kDialogResults);
    SerialInit(serialIndex);
}

void CLAllSerial::SerialInit(uint32_t serialIndex) {
    // The library writes the reference straight into the object, also when it then
    // reports a failure; a port opened earlier is neither closed nor remembered.
    CheckResult(Code(clSerialInit(serialIndex, &serialRef)), kInitResults);
    portInfo = PortInfo(serialIndex);
}

void CLAllSerial::SerialClose() {
    clSerialClose(serialRef);
    // The closed reference must never reach the library again; members now act as on a new object.
    serialRef = nullptr;
}

uint32_t CLAllSerial::SerialWrite(const std::string &message, uint32_t timeout) {
    // The count is 32 bits wide: a longer message is sent as far as it reaches, and the count says so.
    uint32_t count = static_cast<uint32_t>(std::min<size_t>(message.size(), UINT32_MAX));
    CheckResult(Code(clSerialWrite(serialRef, message.data(), &count, timeout)), kWriteResults);
    return count;
}

void CLAllSerial::SetBaudRate(BaudRates baudRate) {
    CheckResult(Code(clSetBaudRate(serialRef, static_cast<uint32_t>(baudRate))), kBaudRateResults);
}

py::bytes CLAllSerial::Read(LibraryRead read, uint32_t numBytes, uint32_t timeout) {
    // Zeroed, so that a count the library overstates shows no stale stack bytes.
    char buffer[kReadBufferSize] = {};
    // Never more than the buffer holds; a larger request gets at most a buffer full.
    uint32_t count = std::min(numBytes, kReadBufferSize);
    const hSerRef ref = serialRef;
    const int32_t result = WithoutInterpreterLock([&] { return read(ref, buffer, &count, timeout); });
    CheckResult(Code(result), kReadResults);
    // The count is the library's word, believed only as far as the buffer reaches.
    return py::bytes(buffer, std::min(count, kReadBufferSize));
}

py::bytes CLAllSerial::SerialRead(uint32_t numBytes, uint32_t timeout) { return Read(clSerialRead, numBytes, timeout); }

py::bytes CLAllSerial::SerialReadEx(uint32_t timeout) { return Read(clSerialReadEx, kReadBufferSize, timeout); }

void CLAllSerial::FlushPort() { CheckResult(Code(clFlushPort(serialRef)), kFlushResults); }

uint32_t CLAllSerial::GetNumBytesAvailable() {
    uint32_t count = 0;
    CheckResult(Code(clGetNumBytesAvail(serialRef, &count)), kBytesAvailableResults);
    return count;
}

uint8_t CLAllSerial::GetSupportedBaudRates() {
    uint32_t rates = 0;
    CheckResult(Code(clGetSupportedBaudRates(serialRef, &rates)), kSupportedBaudRatesResults);
    // Only the eight rates have a bit here; the automatic maximum and higher bits are dropped.
    return static_cast<uint8_t>(rates & 0xFFu);
}
