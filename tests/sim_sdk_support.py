"""The simulated SDK's C functions through ctypes, for the tests that drive it without the
extension module (also from subprocesses)."""

import ctypes as C

from sdk_support import BufferArray, sdk_library

H, U, I, D, P = C.c_uint64, C.c_uint32, C.c_int32, C.c_double, C.c_void_p
ANY = 0xFFFFFFFF


class TimeStruct(C.Structure):
    _fields_ = [(name, U) for name in ("msec", "sec", "min", "hour", "day", "yday", "mon", "year")]


class HiResTime(C.Structure):
    _fields_ = [("usec", U), ("sec", U), ("min", U), ("hour", U), ("highResCount", H), ("TicksPerSecond", H),
                ("totalSec", D)]


class WaitRecord(C.Structure):
    _fields_ = [("FrameCount", U), ("TimeStamp", TimeStruct), ("HiResTimeStamp", HiResTime), ("BufferNumber", U),
                ("NumLinesAcquired", U), ("NumItemsOnQueue", U), ("CXPSrcTag", U), ("CXPXOffset", U),
                ("CXPYOffset", U), ("SetId", H), ("FrameAddress", P), ("Reserved", U * 4)]


class BoardEntry(C.Structure):
    _fields_ = [("Description", C.c_char * 256), ("BoardNumber", U), ("BoardType", U), ("Switch", U),
                ("Connector", U), ("Reserved", U * 4)]


# Argument types of the functions used here; every pointer goes as a void pointer.
SIGNATURES = {
    "Qad": {
        "QaBrdOpenEx": [U, U, P, U], "QaBrdOpenCam": [U, U, P, C.c_char_p], "QaBrdClose": [H],
        "QaBrdInquire": [H, U, P], "QaBufferAllocCam": [H, P, U], "QaBufferFree": [H, P],
        "QaCircAqSetup": [H, P, U, U], "QaCircAqSetupROI": [H, P, U, U, U, U, U, U], "QaCirControl": [H, P, U, U],
        "QaCirWaitDoneFrame": [H, P, U, P], "QaCirStatusSet": [H, P, WaitRecord, U], "QaCircCleanUp": [H, P],
        "QaSeqAqSetup": [H, P, U], "QaSeqControl": [H, P, U, U], "QaSeqWaitDoneFrame": [H, P, U],
        "QaSeqWaitDone": [H, P, U], "QaCaptureStatusGet": [H, P, P, P], "QaControlStatusGet": [H, P, P, P, P, P, P],
        "QaTrigModeSet": [H, U, U], "QaTrigForce": [H, U],
    },
    "VXD": {"VXIsCXP": [H], "VXGetBoardStrings": [H, P, U, P, U, P, P], "VXRegPeek": [H, U],
            "VXRegName": [H, U, P, U], "VXCXPReadReg": [H, U, U, P], "VXCXPReadData": [H, U, U, U, P, P, H],
            "VXCXPWriteData": [H, U, U, P, U], "VXErrorGetMes": [H, U, P, U]},
    "VXEr": {"DoBrdOpenDialog": [U, U, P, P, P, P]},
    "Kod": {"KoSysBoardFindSWConnector": [U, U, U, P], "KoBrdOpen": [P, P, U],
            "KoConExposureControlGet": [H, P, P, P, P, P], "KoConExposureControlSet": [H, D, D, U, I, U]},
    "CLAllSerial": {"clSerialInit": [U, P], "clSerialRead": [P, P, P, U]},
}


class Sdk:
    def __init__(self):
        for lib, functions in SIGNATURES.items():
            dll = sdk_library(lib)
            for name, argtypes in functions.items():
                f = getattr(dll, name)
                f.argtypes, f.restype = argtypes, U
                setattr(self, name, f)

    def open(self, board=0, options=1):
        h = H()
        assert self.QaBrdOpenEx(ANY, board, C.byref(h), options) == 0
        return h.value

    def alloc(self, h, count):
        rec = BufferArray()
        assert self.QaBufferAllocCam(h, C.byref(rec), count) == 0
        return rec

    def wait(self, h, rec, timeout=2000):
        record = WaitRecord()
        return self.QaCirWaitDoneFrame(h, C.byref(rec), timeout, C.byref(record)), record

    def status(self, h, rec):
        flags = [I() for _ in range(5)]
        assert self.QaControlStatusGet(h, C.byref(rec), *[C.byref(f) for f in flags]) == 0
        return dict(zip(("start", "stop", "abort", "pause", "cleanup"), (f.value for f in flags)))


sdk = Sdk()
