// The Camera Link serial channel of a frame grabber, through the CLAllSerial library.
#pragma once

#include "acquisition/common.h"

#include <CLAllSerial.h>

#include <cstdint>
#include <string>

enum ErrorCodes : int32_t { CLErrNoErr = 0, CLErrTimeout = -10004 };

enum VXCLErrorCodes : int32_t { VXCLOk = 0, VXCLWarnSigCancel = -1015 };

enum Versions : int32_t {
    CL_VERSION_NO_VERSION = 1,
    CL_VERSION_1_0 = 2,
    CL_VERSION_1_1 = 3,
    CL_VERSION_2_0 = 4,
    CL_VERSION_2_1 = 5,
};

enum BaudRates : int32_t {
    CLBaudRate9600 = 1,
    CLBaudRate19200 = 2,
    CLBaudRate38400 = 4,
    CLBaudRate57600 = 8,
    CLBaudRate115200 = 16,
    CLBaudRate230400 = 32,
    CLBaudRate460800 = 64,
    CLBaudRate921600 = 128,
    CLBaudRateAutoMax = 1 << 30,
};

// What the serial library reports about one port.
class PortInfo {
public:
    PortInfo() = default;
    // Asks the library about the port with this serial index. Never fails: whatever
    // the library does not fill in stays empty (version 0).
    explicit PortInfo(uint32_t serialIndex);

    std::string getManufacturerName() const { return manufacturerName; }
    std::string getPortID() const { return portID; }
    Versions getVersion() const { return static_cast<Versions>(version); }

private:
    std::string manufacturerName;
    std::string portID;
    uint32_t version = 0;
};

// One port of the serial library. The object keeps no open flag: the library
// answers a reference it does not know (null before the first open and after a
// close) with its invalid-reference code. Destroying the object closes nothing.
class CLAllSerial {
public:
    void SerialInit();
    void SerialInit(uint32_t serialIndex);
    void SerialClose();
    PortInfo getPortInfo() const { return portInfo; }
    uint32_t SerialWrite(const std::string &message, uint32_t timeout);
    void SetBaudRate(BaudRates baudRate);
    py::bytes SerialRead(uint32_t numBytes, uint32_t timeout);
    py::bytes SerialReadEx(uint32_t timeout);
    void FlushPort();
    uint32_t GetNumBytesAvailable();
    uint8_t GetSupportedBaudRates();

private:
    using LibraryRead = int32_t (*)(hSerRef, char *, uint32_t *, uint32_t);
    py::bytes Read(LibraryRead read, uint32_t numBytes, uint32_t timeout);

    hSerRef serialRef = nullptr;
    PortInfo portInfo;
};
