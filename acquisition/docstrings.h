// Docstrings of BufferAcquisition, kept apart so the registration reads as a table.
#pragma once

namespace doc {

// --- records ---
constexpr const char *VXTimeStruct =
    "\n        Class sed to return the timestamp of an acquired buffer. (Windows only)\n\n        ";
// VXTime and VXTimeStruct both carry the "(Windows only)" remark. Like every text in this
// namespace, each starts with a newline and ends in eight spaces, the shape of an indented Python
// triple-quoted docstring, so docstring cleaning trims it down to the sentences themselves.
constexpr const char *VXTime =
    "\n        Class  returning the buffer info for the WaitForFrameDone methods. (Windows only)\n\n        ";
constexpr const char *BufferInfo = "\n        Class  returning the buffer info for the WaitForFrameDone methods.\n\n        ";
constexpr const char *BoardProperties = "\n        Class  returning the Board properties.\n\n        ";
// structAcqStatus describes the record whose five flag texts follow: Start, Stop, Abort, Pause and
// Cleanup. Each ends with ":type: bool", so the generated documentation lists them as boolean
// properties of that record.
constexpr const char *structAcqStatus =
    "\n        Struct holding the values of all the acquisition flags.\n\n        ";
// By these texts, Start and Stop are not simply opposites. An acquisition that never started has
// Start FALSE and Stop TRUE, and an aborted one also counts as stopped.
constexpr const char *Start =
    "\n        Returns the start status of acquisition. If Start is TRUE, the acquisition of image data to\n"
    "        buffers has started. If Start is FALSE, acquisition of image data has either been\n"
    "        stopped, never started, or aborted.\n\n        :type: bool\n        ";
constexpr const char *Stop =
    "\n       Returns the stop status of acquisition. If Stop is TRUE, acquisition of image data to\n"
    "        buffers has been stopped, aborted, or never started. When acquisition is stopped,\n"
    "        the last frame is fully acquired, then acquisition is stopped. If Stop is FALSE, image\n"
    "        data is being acquired.\n\n        :type: bool\n        ";
// Abort differs from Stop only in when data stops, per the texts: Stop lets the last frame finish,
// while Abort ends at once without waiting for it.
constexpr const char *Abort =
    "\n        Returns the abort status of acquisition. If Abort is TRUE, acquisition of image data to\n"
    "        buffers has been aborted. When acquisition is aborted, acquisition of data is stopped\n"
    "        immediately, not waiting for the last frame to be completely acquired. If Abort is\n"
    "        FALSE, acquisition has not been aborted.\n\n        :type: bool\n        ";
constexpr const char *Pause =
    "\n        Returns the pause status of acquisition. If Pause is TRUE, acquisition of image data to\n"
    "        buffers has been paused. If FALSE, acquisition has not been paused.\n\n        :type: bool\n        ";
// The Cleanup flag follows the cleanup call of either acquisition mode, sequence or circular, not
// of one mode alone.
constexpr const char *Cleanup =
    "\n        Returns the clean up status. If Cleanup is TRUE, QaSeqCleanUp or QaCircCleanUp has\n"
    "        been called. If FALSE, QaSeqCleanUp or QaCircCleanUp has not been called.\n\n        :type: bool\n        ";

// ExposureControl and the five field texts after it describe the timing-generator record. The two
// periods are floats in milliseconds, while TriggerMode and OutputSignal point at enum classes
// through :py:class: roles so that Sphinx links them.
constexpr const char *ExposureControl = "\n        Timing Sequencer (NTG) parameters.\n        ";
constexpr const char *ExposurePeriod = "\n        The current exposure period in milliseconds.\n\n        :type: float\n        ";
constexpr const char *LineFramePeriod =
    "\n        The current line/frame rate period in milliseconds.\n\n        :type: float\n        ";
constexpr const char *TriggerMode =
    "\n        The current triggering mode for the timing generator.\n\n        :type: :py:class:`NTGTrigModes`\n        ";
constexpr const char *AssertHigh =
    "\n        The current level of the timing generator output.\n\n        :type: bool\n        ";
// The closing eight spaces sit in a separate literal only to keep the line short; adjacent
// literals join, so the text is the same as if it were written in one piece.
constexpr const char *OutputSignal =
    "\n        The current outputs that the waveform is being output on.\n\n        :type: :py:class:`NTGOutputSignal`\n"
    "        ";

// --- board object ---
constexpr const char *clsBufferedAcquisition =
    "\n        Abstract base class of the Qalix acquisition library.\n\n        **Inheritance Diagram:**\n\n"
    "        .. inheritance-diagram:: VXModule.BufferAcquisition.clsBufferedAcquisition\n"
    "           :top-classes: VXModule.BufferAcquisition\n           :parts: -1\n\n        ";

// VX_OPEN_FIRST_LINE through VX_CAMFILE_ENTRY are fragments that the Open texts below splice
// together by adjacent string-literal concatenation at compile time. Each fragment must therefore
// stay a bare literal, with no parentheses or casts, and every Open text reads from one copy of
// the shared wording.
#define VX_OPEN_FIRST_LINE "\n        Opens a board for access. This method must be called before any other method. \n"
// VX_ALL_BOARDS follows a first line that ends in a newline and ends in one itself. The "\n
// :Parameters: " that comes next therefore leaves a blank line before the field list.
#define VX_ALL_BOARDS "        The board number refers to all model varnix boards.\n"
// VX_BRDNUM_ENTRY has no indent of its own. It is always placed right after ":Parameters: " on the
// same line, which makes it the first bullet of the list.
#define VX_BRDNUM_ENTRY "- **brdNum** (`int`) - The number of the board to be opened.\n"
// Later bullets start with VX_PARAM_CONTINUATION so that their "- " lines up under the first
// bullet after "        :Parameters: ". VX_RAISES_CONTINUATION does the same under ":Raises: ", so
// renaming either field label means changing the matching run of spaces.
#define VX_PARAM_CONTINUATION "                     "
#define VX_RAISES_CONTINUATION "                 "
// VX_OPEN_RAISES begins with spaces, not a newline, so the text before it must end in "\n". It
// also ends with the trailing indent, so it has to come last. Every text from OpenDialog to
// OpenCamFileOptions ends with it.
#define VX_OPEN_RAISES                                                                                   \
    "        :Return type: void\n        :Raises: - **RuntimeError** - Board Open Dialog closed.\n" \
    VX_RAISES_CONTINUATION "- **RuntimeError** - Board already opened.\n        "
// Both camera-file variants use this line in place of VX_OPEN_FIRST_LINE. It is split over two
// literals only to keep the source lines short.
#define VX_CAMFILE_FIRST_LINE                                                                                       \
    "\n        Opens a board for access and loads the given camera file, bypassing the camera file displayed in " \
    "Konfix.\n"
// VX_CAMFILE_ENTRY carries no indent, so it is always preceded by VX_PARAM_CONTINUATION and comes
// after the brdNum bullet.
#define VX_CAMFILE_ENTRY                                                                                           \
    "- **camFile** (`str`) - The camera file to open. The camera file should include the name and the file "     \
    "extension. If only the file name and extension are given, the camera configuration path is searched for the " \
    "camera file. \n"

// Each backslash-escaped quote pair in the source leaves a backslash and a double quote in the
// text around Just Open. The one parameter line ends in a newline, as VX_OPEN_RAISES requires.
constexpr const char *OpenDialog = VX_OPEN_FIRST_LINE
    "        This opens the Board Selection Dialog.\n\n"
    "        :Parameters: - **showJustOpen** (`bool`) - (optional) Show the \\\"Just Open\\\" button on the board open "
    "dialog. Default value = False.\n" VX_OPEN_RAISES;
// OpenNumber is built as follows: the opening line, the all-boards line, then "\n
// :Parameters: " with the brdNum bullet, then the return type and two RuntimeError bullets. The
// result is one literal fixed at compile time.
constexpr const char *OpenNumber = VX_OPEN_FIRST_LINE VX_ALL_BOARDS "\n        :Parameters: " VX_BRDNUM_ENTRY VX_OPEN_RAISES;
// OpenOptions writes its own summary instead of VX_OPEN_FIRST_LINE. Its options bullet is the
// second entry, aligned by the continuation indent.
constexpr const char *OpenOptions =
    "\n        Opens a board for access with the given Options.\n" VX_ALL_BOARDS "\n        :Parameters: " VX_BRDNUM_ENTRY
        VX_PARAM_CONTINUATION
    "- **options** (:py:class:`.OpenOptions`) - Board open options. The options can be OR'ed together.\n" VX_OPEN_RAISES;
constexpr const char *OpenCamFile = VX_CAMFILE_FIRST_LINE VX_ALL_BOARDS "\n        :Parameters: " VX_BRDNUM_ENTRY
    VX_PARAM_CONTINUATION VX_CAMFILE_ENTRY VX_OPEN_RAISES;
// OpenCamFileOptions stacks three bullets, brdNum, camFile and options. Every bullet after the
// first is led by the continuation indent.
constexpr const char *OpenCamFileOptions = VX_CAMFILE_FIRST_LINE VX_ALL_BOARDS "\n        :Parameters: " VX_BRDNUM_ENTRY
    VX_PARAM_CONTINUATION VX_CAMFILE_ENTRY VX_PARAM_CONTINUATION
    "- **options** (:py:class:`.OpenOptions`) - Board open options.\n" VX_OPEN_RAISES;

// VX_SWCONN_HEAD holds the summary and both parameter bullets for an open by switch and connector,
// with switch values 0 to 3 and connectors counted from 1. It stops after the connectorNum bullet
// so that a text can add an options bullet before the return type.
#define VX_SWCONN_HEAD                                                                                              \
    "\n        Opens a board with the given switch value and connector number for access. This function must return " \
    "successfully before any other functions are called.\n\n"                                                         \
    "        :Parameters: - **switchValue** (`int`) - Specifies the switch setting of the board that you wish to open. " \
    "The swith is a small mechanical switch that is mounted on the upper edge of the board. See that hardware "        \
    "reference manual for more details on location. The acceptable values are 0 to 3.\n" VX_PARAM_CONTINUATION        \
    "- **connectorNum** (`int`) - Specifies the connector number of the board that you wish to open. This parameter " \
    "is only for use for boards that have more than one Virtual Frame Grabber (VFG). For boards with only one VFG, "  \
    "this value must be 1. Connector numbers start with 1, as per the hardware manual. For example, the Tarvo-Q4 has " \
    "connectors CL1, CL2, CL3 and CL4. Therefore, to open CL2, this parameter must be set to two.\n"
// VX_SWCONN_TAIL starts with the raises continuation, so the text before it must already have
// opened ":Raises: - " with a first bullet. The tail then adds three more bullets and the trailing
// indent.
#define VX_SWCONN_TAIL                                                                                             \
    VX_RAISES_CONTINUATION "- **RuntimeError** - Board already opened.\n" VX_RAISES_CONTINUATION                  \
    "- **RuntimeError** - No board was found with the given Switchand Connector values.\n" VX_RAISES_CONTINUATION \
    "- **RuntimeError** - Error opening the board.\n        "

// The two switch texts differ in their first raises bullet: OpenSWConn gives "Board Number not
// valid.", and OpenSWConnOptions gives "Board Open Dialog closed." The remaining bullets come from
// the shared tail.
constexpr const char *OpenSWConn = VX_SWCONN_HEAD
    "        :Return type: void\n        :Raises: - **RuntimeError** - Board Number not valid.\n" VX_SWCONN_TAIL;
constexpr const char *OpenSWConnOptions = VX_SWCONN_HEAD VX_PARAM_CONTINUATION
    "- **options** (:py:class:`.OpenOptions`) - Board open options. The options can be OR'ed together.\n"
    "        :Return type: void\n        :Raises: - **RuntimeError** - Board Open Dialog closed.\n" VX_SWCONN_TAIL;

constexpr const char *Close = "\n        Closes the board and frees all associated resources.\n\n        :rtype: void\n        ";
constexpr const char *GetAcqStatus =
    "\n        Get the values of the Acquisition status flags.\n\n        :rtype: :py:class:`.structAcqStatus`\n        ";
// GetCaptureStatus documents a two-element list rather than a record, with the captured count at
// index 0 and the missed count at index 1.
constexpr const char *GetCaptureStatus =
    "\n        Outputs the number of frames that have been captured and missed at the moment the function is called.\n\n"
    "        :rtype: list\n        :returns: a list of 2 elements containing the number of Captured frames at index 0, "
    "and the number of missed frames at index 1.\n        ";
constexpr const char *GetBoardInfo =
    "\n        Returns information about the board.\n\n        :param InquireParams brdInqVariable: The parameter to find "
    "the value of.\n        :rtype: int\n        :returns: Value for the inquired parameter.\n\n        ";
// This constant shares its name with the isBoardOpen flag that the CXP members test. The doc
// namespace keeps the two apart, so code outside the namespace must write doc::isBoardOpen to
// reach the text.
constexpr const char *isBoardOpen =
    "\n        Check if the board is open.\n\n        :rtype: bool\n        :returns: TRUE if the board is open, FALSE "
    "otherwise\n\n        ";
// By this text, the board number means something only when the board was opened by number, not
// through the dialog or by switch and connector.
constexpr const char *getBoardNumber =
    "\n        Returns the board number of the opened board only valid if opened by board number.\n\n"
    "        :rtype: int\n        :returns: Board number\n\n        ";
constexpr const char *getProperties =
    "\n        Returns a `BoardProperties` object which holds information about the opened framegrabber.\n\n"
    "        :returns: `BoardProperties`.\n\n        ";
constexpr const char *isZeta =
    "\n        Check if the board is a Varnix Zeta board or not.\n\n        :rtype: bool\n        :returns: TRUE if board "
    "is Zeta, FALSE otherwise.\n\n        ";

// BufferSetup allocates the buffers itself. The two user variants below instead take an array
// shaped {NumBuffers, YSize, XSize, NumChannels}, with dtype uint8 for 8-bit images or uint16 for
// 10-, 12- and 16-bit images.
constexpr const char *BufferSetup =
    "\n        Sets up the board for sequence or circular acquisition by allocating buffer memory and setting registers "
    "on the board based on the attached camera file at the time Setup is called.\n\n"
    "        :param int numBuffers: Number of buffers to allocate.\n        :rtype: list\n"
    "        :returns: List of `numpy::ndarray`.\n        ";
// VX_USER_SETUP_TAIL begins with a space because it continues the first sentence of both
// user-buffer texts. It ends with a blank line before their parameter lists.
#define VX_USER_SETUP_TAIL                                                                                       \
    " The user passes in a list of byte arrays into the method. Sets registers on the board based on the attached " \
    "camera file at the time Setup is called.\n\n"
constexpr const char *BufferSetupUser8 =
    "\n        Sets up the board for sequence or circular acquisition of 8-bit images with buffer memory allocated by the "
    "user." VX_USER_SETUP_TAIL
    "        :Parameters: - **bufArray** (`numpy`) - Numpy array to acquire the images into. Shape of ndarray should be "
    "{NumBuffers, YSize, XSize, NumChannels}, dtype = numpy.uint8.\n" VX_PARAM_CONTINUATION
    "- **numBuffers** (`int`) - Number of buffers to allocate.\n        :Return Type: list\n"
    "        :Returns: list of numpy arrays\n        ";
constexpr const char *BufferSetupUser16 =
    "\n        Sets up the board for sequence or circular acquisition of 10-, 12-, or 16-bit images with buffer memory "
    "allocated by the user." VX_USER_SETUP_TAIL
    "        :Parameters: - **bufArray** (`numpy.ndarray`) - Numpy array to acquire the images into. Shape of ndarray "
    "should be {NumBuffers, YSize, XSize, NumChannels}, dtype = numpy.uint16.\n" VX_PARAM_CONTINUATION
    "- **numBuffers** (`int`) - Number of buffers to allocate.\n        :Return Type: `list`\n"
    "        :Returns: list of numpy arrays\n        ";
// By this text, Cleanup is a no-op when called before Setup and also runs from the destructor, so
// an explicit call is optional.
constexpr const char *BufferCleanup =
    "\n        Shuts down current acquisition as needed, kills all internal threads, and releases all resources "
    "allocated by Setup. The Setup method should be called before this method, if Cleanup is called before Setup, "
    "Cleanup returns immediately, without doing anything.\n\n"
    "        Cleanup also gets called from the desctructor, so it does not have to be called explicitly.\n\n"
    "        :rtype: void\n        ";
constexpr const char *ClearBuffers =
    "\n        Clears buffer contents by writing zeros to all buffers.\n\n"
    "        This function clears all image data from every buffer allocated by filling each buffer with zeros. The "
    "buffers must have been allocated with the :py:meth:`.Setup` method.\n\n        :rtype: void\n        ";
constexpr const char *GetNumberOfBuffers =
    "\n        Returns the number of buffers that have been assigned or allocated. Buffers must be allocated or "
    "assinged with the :meth:`.BufferSetup` method before calling this method.\n\n        :rtype: int\n"
    "        :returns: number of buffers that have been assigned or allocated.\n        ";
constexpr const char *isBufSetup =
    "\n        Check if the buffers are setup.\n\n        :rtype: bool\n        :returns: TRUE if the buffers are setup, "
    "FALSE otherwise\n        ";

// SetTriggerMode is documented as returning an int error code, while SetExposureControl below is
// documented as void.
constexpr const char *SetTriggerMode =
    "\n        Sets the trigger mode for the acquisition engine.\n\n        :param TriggerModes triggerMode: The trigger "
    "mode to setup for acquisition.\n        :param TriggerPolarity triggerPolarity: Determines the polarity of the "
    "when the trigger should occur, on a rising or falling egde.\n        \n        :rtype: int\n        :returns: "
    "Error code.\n\n        ";
constexpr const char *GetTriggerMode =
    "\n        Gets the trigger mode being used by the board.\n\n        :rtype: :py:class:`.TriggerModes`\n"
    "        :returns: The trigger mode being used by the board.\n        ";
constexpr const char *GetTriggerPolarity =
    "\n        Gets the trigger polarity being used by the board.\n\n        :returns: TriggerPolarity - The trigger "
    "polarity being used by the board.\n        ";
constexpr const char *IssueSoftwareTrigger = "\n        Issues a software trigger to the board.\n        ";
// The get and set texts share one description of the timing generator. The getter returns the
// ExposureControl record whose field texts appear near the top of this namespace.
constexpr const char *GetExposureControl =
    "\n        Retrieve the current configuration of the New Timing Generator (NTG) or the Timing Sequencer (TS), which "
    "is used to create waveforms to control the line/frame rate and exposure time of cameras. \n\n        :rtype: "
    ":py:class:`.ExposureControl`\n        :returns: The current NTG or TS configuration.        \n        ";
constexpr const char *SetExposureControl =
    "\n        Configure the New Timing Generator (NTG) or the Timing Sequencer (TS), which is used to create waveforms "
    "to control the line/frame rate and exposure time of cameras. \n\n        :param ExposureControl exp: The "
    ":py:class:`.ExposureControl` struct.  \n        :rtype: void        \n        ";

// --- circular and sequence acquisition ---
#define VX_DIAGRAM                                                                  \
    "\n\n        **Inheritance Diagram:**\n\n"                                      \
    "        .. inheritance-diagram:: VXModule.BufferAcquisition.clsCircularAcquisition\n" \
    "           :top-classes: VXModule.BufferAcquisition.clsBufferedAcquisition\n"  \
    "           :parts: -1\n\n        "
// Both class texts end with VX_DIAGRAM, so they share one inheritance-diagram directive and one
// top class. The macro's leading "\n\n" puts a blank line after the one-sentence summary.
constexpr const char *clsCircularAcquisition =
    "\n        This class provides the ability to capture images into a circular queue using a Varnix interface "
    "board." VX_DIAGRAM;
constexpr const char *clsSeqAcquisition =
    "\n        This class provides the ability to acquire a sequence of images using a Varnix interface board." VX_DIAGRAM;

// VX_RAISE("Board not open.") expands to eight spaces, ":raises RuntimeError: Board not open." and
// a newline. The message must be a string literal because it is joined at compile time. VX_RAISE
// only produces RuntimeError lines, so ValueError lines are written out in full.
#define VX_RAISE(message) "        :raises RuntimeError: " message "\n"
// VX_SETUP_TAIL adds the options parameter, the void return type, three raises lines and the
// trailing indent. CircAqSetup, CircAqSetupROI, SeqAqSetup and SeqAqSetupROI all end with it.
#define VX_SETUP_TAIL                                                                                   \
    "        :param SetupOptions options: Acquisition Setup Options. Options may be OR'ed together.\n" \
    "        :rtype: void\n" VX_RAISE("Board not open.") VX_RAISE("Buffers not allocated.")              \
        VX_RAISE("Error setting up Acquisition.") "        "
// In the ROI texts, VX_ROI_PARAMS is placed ahead of VX_SETUP_TAIL, so the four sub-window
// parameters are listed before options.
#define VX_ROI_PARAMS                                                                                                   \
    "        :param int XOffset: Number of pixels to offset horizontally the captured sub-window from the camera's "  \
    "output image.\n        :param int YOffset: Number of lines to offset vertically the captured sub-window from the " \
    "camera's output image.\n        :param int XSize: Width in pixels of the captured sub-window.\n"                   \
    "        :param int YSize: Height in lines of the captured sub-window.\n"
// VX_STATE_RAISES lists three state checks in order: board open, buffers allocated, acquisition
// set up. The control, wait, WaitSequenceDone and CircAqCleanup texts all include it.
#define VX_STATE_RAISES VX_RAISE("Board not open.") VX_RAISE("Buffers not allocated.") VX_RAISE("Acquisition has not been setup.")
// VX_CONTROL_TAIL opens with "\n        \n", a blank line that holds eight spaces. Its two
// ValueError lines are spelled out because VX_RAISE produces only RuntimeError lines.
#define VX_CONTROL_TAIL                                                                                           \
    "\n        \n        :param AcqCommands cmd: Acquisition command to issue.\n"                                   \
    "        :param AcqControlOptions options: Acquisition options.\n        :rtype: void\n" VX_STATE_RAISES        \
    "        :raises ValueError: Unknown command parameter being passed to function.\n"                            \
    "        :raises ValueError: Invalid sequence of control commands was used.\n"                                 \
    VX_RAISE("Timed out trying to execute the command.") VX_RAISE("Error executing control command.") "        "
// Both wait texts share VX_WAIT_TAIL, so their timeout rule (0 means no limit), their return value
// and their stop and abort lines read the same for circular and sequence waits.
#define VX_WAIT_TAIL                                                                                                \
    "\n\n        :params int timeout: Timeout value in milliseconds. 0 sets the timeout to infinity.\n"            \
    "        :rtype: int\n        :returns: Number of the buffer into which the latest image was acquired.\n"      \
    VX_STATE_RAISES VX_RAISE("Circular acquisition has been stopped.") VX_RAISE("Circular acquisition has been aborted.") \
    VX_RAISE("Wait for multiple objects timed out.") VX_RAISE("Wait for multiple objects failed.")                 \
    VX_RAISE("The queue is empty.") "        "
constexpr const char *isAqSetup =
    "\n        Check if Acquisition is setup.\n\n        :rtype: bool\n        :returns: TRUE if the acquisition has "
    "been setup, FALSE otherwise\n        ";

constexpr const char *CircAqSetup = "\n        Sets up the board for acquisition into a circular buffer queue.\n\n" VX_SETUP_TAIL;
constexpr const char *CircAqSetupROI =
    "\n        Sets up the board for acquisition into a circular buffer queue. The board will be setup for the given "
    "sub-window (ROI).\n\n" VX_ROI_PARAMS VX_SETUP_TAIL;
constexpr const char *CircAqControl = "\n        Controls the circular acquisition system." VX_CONTROL_TAIL;
// By this text, the circular wait also returns when cleanup is called, not only when a buffer
// fills, so callers see a cleanup as an end of waiting.
constexpr const char *CircWaitForFrame =
    "\n        Waits until there is a newly filled buffer. Returns when the buffer is filled, stopped,\n"
    "        aborted, error occurs or when the clean up function is called." VX_WAIT_TAIL;
// CircAqCleanup adds its own cleanup-error line after the state raises, then closes with the
// trailing indent.
constexpr const char *CircAqCleanup =
    "\n        Frees all resources used by the acquisition process. Makes sure the board is in a stable\n"
    "        state.\n\n        :rtype: void\n" VX_STATE_RAISES VX_RAISE("Error cleaning up acquisition.") "        ";

constexpr const char *SeqAqSetup = "\n        Sets up the system for sequence acquisition.\n\n" VX_SETUP_TAIL;
constexpr const char *SeqAqSetupROI =
    "\n        Sets up the system for sequence acquisition. The board will be setup for the given sub-window "
    "(ROI).\n\n" VX_ROI_PARAMS VX_SETUP_TAIL;
constexpr const char *SeqAqControl = "\n        Controls the sequence acquisition system." VX_CONTROL_TAIL;
constexpr const char *SeqWaitForFrame =
    "\n        Efficiently waits for a frame to be acquired. Once a complete frame has been acquired\n"
    "        the function returns." VX_WAIT_TAIL;
// WaitSequenceDone writes its fields inline. It keeps the same timeout rule as VX_WAIT_TAIL but is
// documented as void instead of returning a buffer number.
constexpr const char *WaitSequenceDone =
    "\n        Does an efficient wait for the sequence to be completely captured.\n\n"
    "        :params int timeout: Timeout value in milliseconds. 0 sets the timeout to infinity.\n"
    "        :rtype: void\n" VX_STATE_RAISES VX_RAISE("Circular acquisition has been stopped.")
        VX_RAISE("Circular acquisition has been aborted.") VX_RAISE("Error while waiting for sequence acquisition.") "        ";
// ClearBufferInfo and SeqAqCleanup carry no parameter, return or raises fields, only a summary and
// the trailing indent.
constexpr const char *ClearBufferInfo = "\n        Sets the buffer information for each buffer to zero.\n        ";
constexpr const char *SeqAqCleanup =
    "\n        Frees all resources used by the acquisition process. Makes sure the board is in a stable state.\n        ";

}  // namespace doc
