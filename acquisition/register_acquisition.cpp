// Registration of the sub-module BufferAcquisition, in declaration order.
#include "acquisition/board_members.h"
#include "acquisition/circular.h"
#include "acquisition/docstrings.h"
#include "acquisition/sequence.h"
#include "module/submodules.h"

#include <pybind11/operators.h>
#include <pybind11/stl.h>

namespace {

// One exception type per process; the storage is never destroyed, so the
// reference is not dropped after the interpreter has gone.
PYBIND11_CONSTINIT py::gil_safe_call_once_and_store<py::object> memExceptionType;

// Runtime errors from any sub-module (and from the binding layer itself)
// reach Python as PythonMemException; everything else passes on.
void PythonMemExceptionTranslator(std::exception_ptr pending) {
    // pybind11 hands each registered translator the pending exception. With none pending there is
    // nothing to map, and returning leaves Python's error state as it was.
    if (!pending) {
        return;
    }
    // Only std::runtime_error and its subclasses, such as std::range_error and
    // std::overflow_error, are caught. Any other exception leaves this function still in flight,
    // and that is how pybind11 passes it on to the next translator; std::invalid_argument, for
    // example, still reaches Python as ValueError.
    try {
        std::rethrow_exception(pending);
    } catch (const std::runtime_error &error) {
        // DeclareException stores the type before it registers this translator, so the lookup here
        // finds it. The Python message is the C++ what() text unchanged.
        py::set_error(memExceptionType.get_stored(), error.what());
    }
}

// The time structs are registered before BufferInfo, whose TimeStamp and HiResTimeStamp getters
// return them by value.
void DeclareRecords(py::module_ &m) {
    // BufferInfo hands out its time stamps by value, so editing these writable fields changes only
    // the Python copy, not the BufferInfo it came from.
    py::class_<_VXTimeStruct>(m, "VXTimeStruct", doc::VXTimeStruct)
        .def_readwrite("msec", &_VXTimeStruct::msec, "milliseconds")
        .def_readwrite("sec", &_VXTimeStruct::sec, "seconds")
        .def_readwrite("min", &_VXTimeStruct::min, "minutes")
        .def_readwrite("hour", &_VXTimeStruct::hour, "hours")
        .def_readwrite("day", &_VXTimeStruct::day, "day")
        .def_readwrite("yday", &_VXTimeStruct::yday, "days of the year")
        .def_readwrite("mon", &_VXTimeStruct::mon, "month")
        .def_readwrite("year", &_VXTimeStruct::year, "year");

    py::class_<_VXTime>(m, "VXTime", doc::VXTime)
        .def_readwrite("usec", &_VXTime::usec, "microseconds")
        .def_readwrite("sec", &_VXTime::sec, "seconds")
        .def_readwrite("min", &_VXTime::min, "minutes")
        .def_readwrite("hour", &_VXTime::hour, "hours")
        .def_readwrite("highResCount", &_VXTime::highResCount,
                       "System high resolution timestamp. Does not correlate direclty to wall time.")
        .def_readwrite("TicksPerSecond", &_VXTime::TicksPerSecond)
        .def_readwrite("totalSec", &_VXTime::totalSec, "Total seconds elapsed.");

    // Only the empty constructor is bound and every field is a read-only property. A BufferInfo
    // made in Python therefore keeps its declared defaults: zero everywhere except BufferNumber,
    // which keeps its own initializer.
    py::class_<BufferInfo>(m, "BufferInfo", doc::BufferInfo)
        .def(py::init<>())
        .def_property_readonly("FrameCount", &BufferInfo::getFrameCount,
                               "The frame count of this buffer within the overall acquisition.")
        .def_property_readonly("TimeStamp", &BufferInfo::getTimeStamp,
                               "The system or board time at the instant of frame capture.")
        .def_property_readonly(
            "HiResTimeStamp", &BufferInfo::getHiResTimeStamp,
            "System high resolution timestamp. Does not correlate direclty to wall time. (Windows only)")
        .def_property_readonly("BufferNumber", &BufferInfo::getBufferNumber,
                               "The index of this buffer in the buffer array.")
        .def_property_readonly("NumLinesAcquired", &BufferInfo::getNumLinesAcquired,
                               "The number of lines acquired. Usually equals the buffer y-size/height.")
        .def_property_readonly("NumItemsOnQueue", &BufferInfo::getNumItemsOnQueue,
                               "The number of buffers still waiting on the queue.")
        .def_property_readonly("CXPSrcTag", &BufferInfo::getCXPSrcTag, "The CXP frame buffer soruce tag.")
        .def_property_readonly("CXPXOffset", &BufferInfo::getCXPXOffset, "The CXP frame x-offset.")
        .def_property_readonly("CXPYOffset", &BufferInfo::getCXPYOffset, "The CXP frame y-offset.");

    // No constructor is bound, so Python cannot build one, and def_readonly keeps the four fields
    // unchangeable from Python; instances come from getProperties.
    py::class_<BoardProperties>(m, "BoardProperties", doc::BoardProperties)
        .def_readonly("InterfaceType", &BoardProperties::InterfaceType, "Retreive the interface type of the board")
        .def_readonly("VFGNum", &BoardProperties::VFGNum, "Retreive the VFG number selected")
        .def_readonly("ModelName", &BoardProperties::ModelName, "Retreive the Model Name of the board")
        .def_readonly("FamilyName", &BoardProperties::FamilyName, "Retreive the product family of the board");

    // No constructor is bound here either, but all five status fields are writable from Python.
    py::class_<structAcqStatus>(m, "structAcqStatus", doc::structAcqStatus)
        .def_readwrite("Start", &structAcqStatus::Start, doc::Start)
        .def_readwrite("Stop", &structAcqStatus::Stop, doc::Stop)
        .def_readwrite("Abort", &structAcqStatus::Abort, doc::Abort)
        .def_readwrite("Pause", &structAcqStatus::Pause, doc::Pause)
        .def_readwrite("Cleanup", &structAcqStatus::Cleanup, doc::Cleanup);

    // The five-argument constructor takes AssertHigh as an int32_t and turns any nonzero value
    // into True, while the property setter takes a bool. The == and != operators compare all five
    // settings through the C++ operators.
    py::class_<ExposureControl>(m, "ExposureControl", doc::ExposureControl)
        .def(py::init<>())
        .def(py::init<double, double, NTGTrigModes, int32_t, NTGOutputSignal>(), py::arg("ExposurePeriod"),
             py::arg("LineFramePeriod"), py::arg("TriggerMode"), py::arg("AssertHigh"), py::arg("OutputSignal"))
        .def(py::self == py::self)
        .def(py::self != py::self)
        .def_property("ExposurePeriod", &ExposureControl::getExposurePeriod, &ExposureControl::setExposurePeriod,
                      doc::ExposurePeriod)
        .def_property("LineFramePeriod", &ExposureControl::getLineFramePeriod, &ExposureControl::setLineFramePeriod,
                      doc::LineFramePeriod)
        .def_property("TriggerMode", &ExposureControl::getTriggerMode, &ExposureControl::setTriggerMode,
                      doc::TriggerMode)
        .def_property("AssertHigh", &ExposureControl::getAssertHigh, &ExposureControl::setAssertHigh,
                      doc::AssertHigh)
        .def_property("OutputSignal", &ExposureControl::getOutputSignal, &ExposureControl::setOutputSignal,
                      doc::OutputSignal);
}

// call_once_and_store_result creates PythonMemException only once per process, even if this
// function runs again. The same call adds the type to the submodule as
// BufferAcquisition.PythonMemException.
void DeclareException(py::module_ &m) {
    memExceptionType.call_once_and_store_result(
        [&]() -> py::object { return py::exception<std::runtime_error>(m, "PythonMemException"); });
    // register_exception_translator is process-wide, unlike register_local_exception_translator.
    // It is called only after the type has been stored.
    py::register_exception_translator(&PythonMemExceptionTranslator);
}

using Board = BufferedAcquisition;

// pybind11 tries overloads in the order they are added, first in a pass without implicit
// conversion and then in one with it. So Open() and Open(True) reach the bool overload, Open(1)
// reaches the board-number overload, and a text second argument picks camFile over options.
void DeclareBoard(py::module_ &m) {
    BoardClass board(m, "clsBufferedAcquisition", doc::clsBufferedAcquisition);
    // BufferSetupUser is bound for uint8_t and then for uint16_t, so the 8-bit form is tried first
    // in each overload pass.
    board.def(py::init<>())
        .def("Open", py::overload_cast<bool>(&Board::Open), py::arg("showJustOpen") = false, doc::OpenDialog)
        .def("Open", py::overload_cast<uint32_t>(&Board::Open), py::arg("brdNum"), doc::OpenNumber)
        .def("Open", py::overload_cast<uint32_t, uint32_t>(&Board::Open), py::arg("brdNum"), py::arg("options"),
             doc::OpenOptions)
        .def("Open", py::overload_cast<uint32_t, const std::string &>(&Board::Open), py::arg("brdNum"),
             py::arg("camFile"), doc::OpenCamFile)
        .def("Open", py::overload_cast<uint32_t, const std::string &, uint32_t>(&Board::Open), py::arg("brdNum"),
             py::arg("camFile"), py::arg("options"), doc::OpenCamFileOptions)
        .def("OpenSWConn", py::overload_cast<uint32_t, uint32_t>(&Board::OpenSWConn), py::arg("switchValue"),
             py::arg("connectorNum"), doc::OpenSWConn)
        .def("OpenSWConn", py::overload_cast<uint32_t, uint32_t, uint32_t>(&Board::OpenSWConn),
             py::arg("switchValue"), py::arg("connectorNum"), py::arg("options"), doc::OpenSWConnOptions)
        .def("Close", &Board::Close, doc::Close)
        .def("GetAcqStatus", &Board::GetAcqStatus, doc::GetAcqStatus)
        .def("GetCaptureStatus", &Board::GetCaptureStatus, doc::GetCaptureStatus)
        .def("BufferSetup", &Board::BufferSetup, py::arg("numBuffers"), doc::BufferSetup)
        .def("BufferSetupUser", &Board::BufferSetupUser<uint8_t>, py::arg("bufArray"), py::arg("numBuffers"),
             doc::BufferSetupUser8)
        .def("BufferSetupUser", &Board::BufferSetupUser<uint16_t>, py::arg("bufArray"), py::arg("numBuffers"),
             doc::BufferSetupUser16)
        .def("BufferCleanup", &Board::BufferCleanup, doc::BufferCleanup)
        .def("ClearBuffers", &Board::ClearBuffers, doc::ClearBuffers)
        .def("GetNumberOfBuffers", &Board::GetNumberOfBuffers, doc::GetNumberOfBuffers)
        .def("GetBoardInfo", &Board::GetBoardInfo, doc::GetBoardInfo)
        .def_property_readonly("isBoardOpen", &Board::IsBoardOpen, doc::isBoardOpen)
        .def_property_readonly("isBufSetup", &Board::IsBufSetup, doc::isBufSetup)
        .def("getBoardNumber", &Board::getBoardNumber, doc::getBoardNumber)
        .def("SetTriggerMode", &Board::SetTriggerMode, py::arg("triggerMode"), py::arg("triggerPolarity"),
             doc::SetTriggerMode)
        .def("GetTriggerMode", &Board::GetTriggerMode, doc::GetTriggerMode)
        .def("GetTriggerPolarity", &Board::GetTriggerPolarity, doc::GetTriggerPolarity)
        .def("IssueSoftwareTrigger", &Board::IssueSoftwareTrigger, doc::IssueSoftwareTrigger)
        .def("GetExposureControl", &Board::GetExposureControl, doc::GetExposureControl)
        .def("SetExposureControl", &Board::SetExposureControl, doc::SetExposureControl);
    // These helpers add more members to the same class object; DeclareImageFiles adds WriteBuffer,
    // WriteBuffers and ReadImageFiles, and for the two writers writeBufferOptions defaults to 0.
    DeclareImageFiles(board);
    DeclareCXPAccess(board);
    DeclareRegisters(board);
    // isZeta is a read-only property, so Python reads it without parentheses, whereas
    // getProperties is an ordinary method.
    board.def("getProperties", &Board::getProperties, doc::getProperties)
        .def_property_readonly("isZeta", &Board::isZeta, doc::isZeta);
}

// py::class_ with a base looks that base up, so clsBufferedAcquisition must already be registered;
// this is why DeclareBoard runs first. The class has two constructors: the default one and one
// that takes an ErrorMode.
void DeclareCircular(py::module_ &m) {
    py::class_<CircularAcquisition, Board>(m, "clsCircularAcquisition", doc::clsCircularAcquisition)
        .def(py::init<>())
        .def(py::init<ErrorMode>(), py::arg("ErrorMode"))
        .def("AqSetup", &CircularAcquisition::AqSetup, doc::CircAqSetup)
        .def("AqSetupROI", &CircularAcquisition::AqSetupROI, doc::CircAqSetupROI)
        .def_property_readonly("isAqSetup", &CircularAcquisition::IsAqSetup, doc::isAqSetup)
        .def("AqControl", &CircularAcquisition::AqControl, py::arg("cmd"), py::arg("options"), doc::CircAqControl)
        .def("WaitForFrame", &CircularAcquisition::WaitForFrame, py::arg("timeout"), doc::CircWaitForFrame)
        .def("AqCleanup", &CircularAcquisition::AqCleanup, doc::CircAqCleanup);
}

// The base must be registered here just as for the circular class. This class has only the default
// constructor, and its AqControl declares no argument names, so it takes positional arguments
// only.
void DeclareSequence(py::module_ &m) {
    py::class_<SeqAcquisition, Board>(m, "clsSeqAcquisition", doc::clsSeqAcquisition)
        .def(py::init<>())
        .def("AqSetup", &SeqAcquisition::AqSetup, doc::SeqAqSetup)
        .def("AqSetupROI", &SeqAcquisition::AqSetupROI, doc::SeqAqSetupROI)
        .def_property_readonly("isAqSetup", &SeqAcquisition::IsAqSetup, doc::isAqSetup)
        .def("AqControl", &SeqAcquisition::AqControl, doc::SeqAqControl)
        .def("WaitForFrame", &SeqAcquisition::WaitForFrame, py::arg("timeout"), doc::SeqWaitForFrame)
        .def("WaitSequenceDone", &SeqAcquisition::WaitSequenceDone, py::arg("timeout"), doc::WaitSequenceDone)
        .def("ClearBufferInfo", &SeqAcquisition::ClearBufferInfo, doc::ClearBufferInfo)
        .def("AqCleanup", &SeqAcquisition::AqCleanup, doc::SeqAqCleanup);
}

// The ordering and bit operators of the arithmetic enumerations take a member
// of the same enumeration or an integer and refuse floats, texts and None with
// TypeError; bit operators give plain ints. Older binding-layer releases (the
// only ones for Python 3.8) convert any operand with int(), so the operators
// are declared here to behave alike in every build.
template <typename Enum>
void DeclareIntegerOperators(py::enum_<Enum> &type) {
    using Operation = py::object (*)(const py::int_ &, const py::int_ &);
    // declare binds one binary operation as a method on the enumeration's type. The assignment
    // runs after the type exists, so it replaces any method of that name that py::arithmetic
    // already put there.
    auto declare = [&type](const char *name, Operation operation) {
        // is_method makes the first parameter the instance, and pos_only stops other from being
        // passed by keyword.
        type.attr(name) = py::cpp_function(
            [operation](const py::object &self, const py::object &other) -> py::object {
                // PyIndex_Check accepts any object with __index__, such as ints, bools and
                // pybind11 enumeration members; floats, strings and None fail it.
                if (!PyIndex_Check(other.ptr())) {
                    // Returning NotImplemented lets Python try the other operand's reflected
                    // method, and Python raises TypeError if that fails too.
                    return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                }
                // PyNumber_Index returns a new reference, or null with a Python error set;
                // reinterpret_steal takes ownership of that reference so it is released exactly
                // once.
                auto value = py::reinterpret_steal<py::int_>(PyNumber_Index(other.ptr()));
                if (!value) {
                    // error_already_set carries the pending Python error, for example one raised
                    // by the operand's own __index__.
                    throw py::error_already_set();
                }
                // self is converted through its integer value, so the result depends only on the
                // two numbers and never on the enumeration types.
                return operation(py::int_(self), value);
            },
            py::name(name), py::is_method(type), py::arg("other"), py::pos_only());
    };
    // Comparisons return Python bools: OpenOptions.Exclusive < 4 compares 2 with 4 and gives True.
    declare("__lt__", [](const py::int_ &a, const py::int_ &b) -> py::object { return py::bool_(a < b); });
    declare("__gt__", [](const py::int_ &a, const py::int_ &b) -> py::object { return py::bool_(a > b); });
    declare("__le__", [](const py::int_ &a, const py::int_ &b) -> py::object { return py::bool_(a <= b); });
    declare("__ge__", [](const py::int_ &a, const py::int_ &b) -> py::object { return py::bool_(a >= b); });
    // The reflected forms apply the same operation with self first. That is correct because &, |
    // and ^ are commutative: 5 & OpenOptions.Initialize calls __rand__ and yields 1.
    for (const char *name : {"__and__", "__rand__"}) {
        declare(name, [](const py::int_ &a, const py::int_ &b) -> py::object { return a & b; });
    }
    for (const char *name : {"__or__", "__ror__"}) {
        // The result is a plain int, not a member: OpenOptions.Initialize | OpenOptions.Exclusive
        // gives 3.
        declare(name, [](const py::int_ &a, const py::int_ &b) -> py::object { return a | b; });
    }
    for (const char *name : {"__xor__", "__rxor__"}) {
        declare(name, [](const py::int_ &a, const py::int_ &b) -> py::object { return a ^ b; });
    }
}

// Only OpenOptions, SetupOptions and WriteOptions are arithmetic, and only SetupOptions exports
// its members to the module.
void DeclareEnums(py::module_ &m) {
    // Not arithmetic and not exported, so its members are reached only through the type, as in
    // InterfaceType.CL.
    py::enum_<InterfaceType>(m, "InterfaceType", "\n        The Frame grabber Interface Type Enum.\n\n\t\t")
        .value("Other", Other, "Other")
        .value("CL", CL, "CameraLink")
        .value("CXP", CXP, "CoaXPress");

    py::enum_<AcqControlOptions>(m, "AcqControlOptions", "\n        Acquisition Control Options Enum.\n\n\t\t\t")
        .value("Wait", Wait, "wait for the current command to complete.")
        .value("Async", Async, "return as soon as the command is issued.");

    // Members are registered in the enumeration's own declaration order, so Abort, 4, comes before
    // Pause, 2.
    py::enum_<AcqCommands>(m, "AcqCommands", "\n        Acquisition Commands Enum.\n\n\t\t")
        .value("Start", Start, "Start acquisition.")
        .value("Stop", Stop, "Stop acquisition after the current frame has been acquired.")
        .value("Abort", Abort, "Stop acquisition immediately. Does not wait for the current frame to be acquired.")
        .value("Pause", Pause, "Pause acquisition after the current frame has been acquired.")
        .value("Resume", Resume, "Resume acquisition after a pause command.");

    // Built as a named object so that DeclareIntegerOperators can replace the arithmetic operators
    // before any member is added.
    py::enum_<OpenOptions> openOptions(m, "OpenOptions", "\n        Board Open Options Enum.\n\n\t\t", py::arithmetic());
    DeclareIntegerOperators(openOptions);
    // SecondProcessOpen and SerialPortOpen are multi-bit values; OR-ing them with other members
    // through the operators above gives plain ints.
    openOptions.value("Initialize", Initialize, "Initialize the system.")
        .value("Exclusive", Exclusive, "If not already open, open exclusively.")
        .value("NoIntThread", NoIntThread, "Do not activate interrupt thread.")
        .value("NoCameraOpen", NoCameraOpen, "Do not open any camera configurations.")
        .value("NoAlreadyOpenMess", NoAlreadyOpenMess, "Supress already open warning message.")
        .value("NoOpenErrorMess", NoOpenErrorMess, "Supress all error popups in open function.")
        .value("SecondProcessOpen", SecondProcessOpen,
               "Allow the board to be opened twice in the same process (includes some of the above modes).")
        .value("AllowTwoOpens", AllowTwoOpens, "Allow the board to be opened twic ein the same process, and initialized.")
        .value("NoPoCLChange", NoPoCLChange, "force the system to leave the PoCL system as is")
        .value("PoCLUpOnly", PoCLUpOnly, "This flag will power up PoCL if it is off, but won't turn it off, if it is on.")
        .value("PoCLCycle", PoCLCycle, "")
        .value("SerialPortOpen", SerialPortOpen, "used when opening the serial port, included some of the above flags")
        .value("NoCxpInit", NoCxpInit, "Don't initialize the CXP subsystem")
        .value("NoGenTLInit", NoGenTLInit, "Don't use GenTL camera control during board initialization.")
        .value("NoIOReset", NoIOReset, "Do not reset I/O outputs before setting them as per configuration file");

    // GetBoardInfo takes these codes; the image file writers read XSize, YSize, BitsPerPix and
    // BytesPerPix through it.
    py::enum_<InquireParams>(m, "InquireParams", "\n        Board Parameters Enquire Enum.\n\n\t\t")
        .value("Model", Model, "returns the board model")
        .value("IDReg", IDReg, "the current setting of the ID switch on the board (0,1,2,3).")
        .value("LUT", LUT, "the type of LUT mounted on the board.")
        .value("XSize", XSize, "width of image in pixels.")
        .value("YSize", YSize, "camera 0 height of image in lines.")
        .value("Format", Format, "image format.")
        .value("BitsPerPix", BitsPerPix, "depth of pixel in bits, as acquired to host.")
        .value("BytesPerPix", BytesPerPix, "depth of pixel in bytes, as acquired to host.")
        .value("AqTimeout", AqTimeout, "number of milliseconds to wait before acquisition command times out.")
        .value("FrameSize", FrameSize, "camera 0 total size of image in bytes, as acquired to host.")
        .value("FrameWidth", FrameWidth, "width of image in bytes, as acquired to host.")
        .value("PackedPixels", PackedPixels, "Packed pixels");

    // Like OpenOptions, this type receives the integer operators before any member exists.
    py::enum_<SetupOptions> setupOptions(m, "SetupOptions", "\n        Acquisition Setup Options Enum.\n\n\t\t",
                                         py::arithmetic());
    DeclareIntegerOperators(setupOptions);
    // export_values also places each member at module level, so BufferAcquisition.AbortMissedFrame
    // names the same object as SetupOptions.AbortMissedFrame.
    setupOptions.value("setupDefault", setupDefault, "Default")
        .value("AbortMissedFrame", AbortMissedFrame, "If a frame is missed, acquisition will stop.")
        .value("DisableAqErrorSig", DisableAqErrorSig, "The overflow and hardware exception signals will not be created.")
        .value("HighResTimer", HighResTimer, "The high resolution timer is used to time stamp incoming image data.")
        .value("InvertEvenFrames", InvertEvenFrames, "The even frames will be DMAed from the bottom of the buffer to the top.")
        .value("InvertOddFrames", InvertOddFrames, "The odd frames will be DMAed from the bottom of the buffer to the top.")
        .value("OnlyOddLines", OnlyOddLines, "The board will DMA the incoming image to only the odd lines of the host buffer")
        .value("OnlyEvenLines", OnlyEvenLines, "The board will DMA the incoming image to only the even lines of the host buffer")
        .value("HighFrameRateMode", HighFrameRateMode, "High frame rate mode")
        .value("FourHorizInterleavedChunks0", FourHorizInterleavedChunks0, "")
        .value("FourHorizInterleavedChunks1", FourHorizInterleavedChunks1, "")
        .value("FourHorizInterleavedChunks2", FourHorizInterleavedChunks2, "")
        .value("FourHorizInterleavedChunks3", FourHorizInterleavedChunks3, "")
        .export_values();

    // The second clsCircularAcquisition constructor takes one of these values.
    py::enum_<ErrorMode>(m, "ErrorMode", "\n        Error Mode Enum.\n\n\t\t")
        .value("ErStop", ErStop, "Stop acquiring images if the buffers are full and unavailable.")
        .value("ErIgnore", ErIgnore, "Continue acquisition by overwriting the buffers regardless of the status.");

    // Arithmetic but not passed through DeclareIntegerOperators, so its operators are the ones
    // pybind11 itself adds for the release it is built against. Zeta_30Bit is the only member
    // added without a docstring.
    py::enum_<WriteOptions>(m, "WriteOptions", "\n\t\tOptions Enum for write buffer functions.\n\n        ",
                            py::arithmetic())
        .value("Default", WriteOptions::Default, "Default.")
        .value("RGBSwap", WriteOptions::RGBSwap, "Swap the RGB format to BGR.")
        .value("PackRGBXToRGB", WriteOptions::PackRGBXToRGB, "Packs 32 bit (RGBX) data into 24 bit data (RGB).")
        .value("BottomUp", WriteOptions::BottomUp, "Saves the data to disk upside down from what is being displayed.")
        .value("OverwriteFile", WriteOptions::OverwriteFile, "If the file already exists, it will be overwritten.")
        .value("KWELT16Files", WriteOptions::KWELT16Files, "")
        .value("KWELT128Files", WriteOptions::KWELT128Files, "")
        .value("KWELT1024Files", WriteOptions::KWELT1024Files, "")
        .value("TwoXMode", WriteOptions::TwoXMode, "")
        .value("UnpackPixels", WriteOptions::UnpackPixels, "")
        .value("UnpackPixelsNoSwap", WriteOptions::UnpackPixelsNoSwap, "")
        .value("Zeta_30Bit", WriteOptions::Zeta_30Bit);

    // TriggerModes.FreeRun is 1, while NTGTrigModes.FreeRun below is 0; they are separate members
    // of separate types.
    py::enum_<TriggerModes>(m, "TriggerModes", "\n\t\tAcquisition engine trigger modes enum.\n\n\t\t")
        .value("FreeRun", FreeRun, "No trigger is used, board free runs.")
        .value("OneShot", OneShot, "One shot mode for asynchronously resettable cameras.")
        .value("AcquisitionCommand", AcquisitionCommand, "Triggered acquired command mode for non-resettable cameras.")
        .value("ContinuousData", ContinuousData, "For continuous data sources.")
        .value("OneShotStartStop", OneShotStartStop, "Start/stop mode for line scan cameras.");

    // The Python names drop the NTG prefix that the C++ names carry.
    py::enum_<NTGTrigModes>(m, "NTGTrigModes", "\n\t\tTiming generator Trigger Modes Enum.\n\n\t\t")
        .value("FreeRun", NTGFreeRun, "Free run mode.")
        .value("OneShotTrigger", NTGOneShotTrigger, "One shot trigger mode.")
        .value("OneShotEncoder", NTGOneShotEncoder, "One shot encoder mode.");

    // Declared without py::arithmetic, so no bit operators are added here, even though each value
    // is a single bit.
    py::enum_<NTGOutputSignal>(m, "NTGOutputSignal", "\n\t\tTiming generator Output Enum.\n\n\t\t")
        .value("NotUsed", NotUsed, "Not used")
        .value("OutputCC1", OutputCC1, "Output on the CC1 signal.")
        .value("OutputCC2", OutputCC2, "Output on the CC2 signal.")
        .value("OutputCC3", OutputCC3, "Output on the CC3 signal.")
        .value("OutputCC4", OutputCC4, "Output on the CC4 signal.")
        .value("OutputGP0", OutputGP0, "Output on the GPOUT0 signal.")
        .value("OutputGP1", OutputGP1, "Output on the GPOUT1 signal.")
        .value("OutputGP2", OutputGP2, "Output on the GPOUT2 signal.")
        .value("OutputGP3", OutputGP3, "Output on the GPOUT3 signal.")
        .value("OutputGP4", OutputGP4, "Output on the GPOUT4 signal.")
        .value("OutputGP5", OutputGP5, "Output on the GPOUT5 signal.")
        .value("OutputGP6", OutputGP6, "Output on the GPOUT6 signal.")
        .value("InputTrig", InputTrig, "Output goes to Trigger input.")
        .value("InputEncA", InputEncA, "Output goes to Encoder A input.")
        .value("InputEncB", InputEncB, "Output goes to Encoder B input.");

    py::enum_<TriggerPolarity>(m, "TriggerPolarity", "\n\t\tThe level of the timing generator's output waveform.\n\n\t\t")
        .value("AssertedHigh", AssertedHigh, "Waveform is asserted high.")
        .value("AssertedLow", AssertedLow, "Waveform is asserted low.");
}

}  // namespace

// Order matters in two places: the board class must exist before the two subclasses that name it
// as a base, and the exception type must be stored before its translator can run.
void InitBufferAcquisition(py::module_ &parent) {
    // def_submodule returns the child module parent.BufferAcquisition, and every declaration below
    // goes into it.
    py::module_ m = parent.def_submodule(
        "BufferAcquisition", "\n    **BufferAcquisition**\n    ------------------------\n    Qalix image acquisition library.\n\n    ");
    DeclareRecords(m);
    DeclareException(m);
    DeclareBoard(m);
    DeclareCircular(m);
    DeclareSequence(m);
    DeclareEnums(m);
}
