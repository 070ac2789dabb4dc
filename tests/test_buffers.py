"""Frame buffers: allocated by the library or carved out of the caller's numpy array, the views
over them, and clearing, freeing and counting them."""

import contextlib
import ctypes
import gc
import weakref

import numpy as np
import pytest
import vxsim

import VXModule
from acquisition_support import (BA, PME, check_doc_sentences, expected_frame, fails, frame_number, inquiry_name,
                                 library_frames, small_board, start, view_address)
from sdk_support import check_python


def run_sequence(acq):
    """Captures one frame into every buffer of a sequence object whose buffers are set up."""
    acq.AqSetup(0)
    start(acq)
    acq.WaitSequenceDone(5000)


# --- state checks ---------------------------------------------------------------------------

HISTORIES = {
    "new": [],
    "open": ["open"],
    "closed-with-buffers": ["open", "buffers", "close"],
    "buffers-freed": ["open", "buffers", "free"],
}
STEPS = {
    "open": lambda b: b.Open(1),
    "buffers": lambda b: b.BufferSetup(2),
    "close": lambda b: b.Close(),
    "free": lambda b: b.BufferCleanup(),
}


def after(board, history):
    for step in HISTORIES[history]:
        STEPS[step](board)
    vxsim.clear_calls()
    return board


@pytest.mark.parametrize("member", ["BufferCleanup", "ClearBuffers", "GetNumberOfBuffers"])
@pytest.mark.parametrize("history, message", [
    ("new", "Board not open."),
    ("open", "Buffers not allocated."),
    ("closed-with-buffers", "Board not open."),
    ("buffers-freed", "Buffers not allocated."),
])
def test_members_need_an_open_board_then_buffers(board, member, history, message):
    after(board, history)
    with fails(RuntimeError, message):
        getattr(board, member)()
    assert vxsim.calls() == []


@pytest.mark.parametrize("setup", [
    pytest.param(lambda b: b.BufferSetup(5), id="BufferSetup"),
    pytest.param(lambda b: b.BufferSetupUser(np.zeros(10**6, np.uint8), 5), id="BufferSetupUser-uint8"),
    pytest.param(lambda b: b.BufferSetupUser(np.zeros(10**6, np.uint16), 5), id="BufferSetupUser-uint16"),
])
def test_setup_on_a_closed_board_changes_nothing(board, setup):
    after(board, "closed-with-buffers")
    with fails(RuntimeError, "Board not open."):
        setup(board)
    assert vxsim.calls() == []
    # Close kept the flag and the count; the refused setup left both alone.
    assert board.isBufSetup is True
    board.Open(1)
    assert board.GetNumberOfBuffers() == 2


@pytest.mark.parametrize("args", [(-1,), (2**32,), (2.0,)], ids=["negative", "above-32-bits", "float"])
def test_buffer_count_is_an_unsigned_32_bit_integer(opened, args):
    with pytest.raises(TypeError):
        opened.BufferSetup(*args)
    assert vxsim.calls() == []


def sdk_steps():
    """The logged SDK calls by name, inquiries by their key."""
    return [inquiry_name(args[1]) if name == "QaBrdInquire" else name for name, args in vxsim.calls()]


@pytest.mark.parametrize("setup, steps", [
    pytest.param(lambda b: b.BufferSetup(2), ["QaBufferAllocCam", "XSize", "YSize", "BytesPerPix"], id="BufferSetup"),
    pytest.param(lambda b: b.BufferSetupUser(np.zeros(10**6, np.uint8), 2),
                 ["BytesPerPix", "YSize", "XSize", "QaBufferAssign", "XSize", "YSize", "BytesPerPix"],
                 id="BufferSetupUser"),
])
def test_setup_asks_the_library_in_order(opened, setup, steps):
    setup(opened)
    assert sdk_steps() == steps


# --- library-allocated buffers --------------------------------------------------------------

ALLOC_FAILURES = [
    pytest.param(8, PME, "Lack of memory for buffer allocation.", id="8"),
    pytest.param(11, ValueError, "There must be at least two buffers to allocate.", id="11"),
    pytest.param(1, PME, "Undefined error.", id="1-other"),
    pytest.param(0x1000, PME, "Undefined error.", id="0x1000-other"),
]


@pytest.mark.parametrize("code, kind, message", ALLOC_FAILURES)
@pytest.mark.parametrize("earlier", [0, 3], ids=["fresh", "after-a-setup"])
def test_buffer_setup_failures(opened, calls, code, kind, message, earlier):
    if earlier:
        opened.BufferSetup(earlier)
    vxsim.fail("QaBufferAllocCam", code)
    with fails(kind, message):
        opened.BufferSetup(5)
    assert calls("QaBufferAllocCam")[-1][2] == 5
    assert opened.isBufSetup is bool(earlier)
    if earlier:
        assert opened.GetNumberOfBuffers() == 5  # the count is stored before the library is asked


@pytest.mark.parametrize("count", [0, 1])
def test_library_refuses_fewer_than_two_buffers(opened, count):
    with fails(ValueError, "There must be at least two buffers to allocate."):
        opened.BufferSetup(count)
    assert opened.isBufSetup is False


def test_failing_inquiry_after_allocation_keeps_the_buffers(opened, calls):
    vxsim.fail("QaBrdInquire", 6)
    with fails(ValueError, "Parameter specified by BrdInqVariable is not valid for this board."):
        opened.BufferSetup(3)
    assert len(calls("QaBufferAllocCam")) == 1
    assert opened.isBufSetup is True
    assert opened.GetNumberOfBuffers() == 3


def test_second_setup_goes_to_the_library(opened, calls):
    opened.BufferSetup(2)
    views = opened.BufferSetup(numBuffers=4)
    assert [args[2] for args in calls("QaBufferAllocCam")] == [2, 4]
    assert len(views) == opened.GetNumberOfBuffers() == 4
    assert [view_address(v) for v in views] == library_frames(opened)


# bits, bytes per pixel -> element type, channels (None: one plane)
LIBRARY_LAYOUTS = [
    pytest.param(8, 1, np.uint8, None, id="1-byte"),
    pytest.param(12, 2, np.uint16, None, id="2-byte"),
    pytest.param(24, 3, np.uint8, 3, id="3-byte"),
    pytest.param(36, 6, np.uint16, 3, id="6-byte"),
]


@pytest.mark.parametrize("bits, nbytes, dtype, channels", LIBRARY_LAYOUTS)
def test_library_buffer_views_show_the_frames(ba, bits, nbytes, dtype, channels):
    width, height = 7, 5  # odd sizes, so that a wrong stride shows
    small_board(bits=bits, bytes=nbytes, width=width, height=height)
    acq = ba.clsSeqAcquisition()
    acq.Open(1)
    views = acq.BufferSetup(3)
    item = np.dtype(dtype).itemsize
    shape, strides = ((height, width), (width * nbytes, item)) if channels is None else \
        ((height, width, channels), (width * nbytes, nbytes, item))
    for view in views:
        assert (view.dtype, view.shape, view.strides) == (np.dtype(dtype), shape, strides)
        assert view.flags.writeable and not view.flags.owndata
        assert view.base == ""  # the board object's owner string: no array is copied or kept
    assert [view_address(v) for v in views] == library_frames(acq)
    run_sequence(acq)
    for i, view in enumerate(views):  # the views handed out at setup show the new frames
        np.testing.assert_array_equal(view, expected_frame(i + 1))


@pytest.mark.parametrize("bits, nbytes", [(32, 4), (40, 5)], ids=["4-byte", "5-byte"])
def test_no_views_for_other_pixel_sizes(opened, bits, nbytes):
    small_board(bits=bits, bytes=nbytes)
    assert opened.BufferSetup(3) == []
    assert opened.isBufSetup is True
    assert opened.GetNumberOfBuffers() == 3


# --- caller-supplied buffers --------------------------------------------------------------------

ASSIGN_FAILURES = [
    pytest.param(19, PME, "The frame size is larger than the size of the buffer allocated in memory.", id="19"),
    pytest.param(20, ValueError, "Pixel depth not supported.", id="20"),
    pytest.param(21, PME, "Memory could not be allocated for Qalix's array of pointers.", id="21"),
]


def frame_memory(board, count, dtype=np.uint8):
    """A caller's array just large enough for `count` frames of the board's geometry."""
    frame = board.GetBoardInfo(BA.InquireParams.FrameSize)
    needed = (frame // 4 * 4) * (count - 1) + frame
    return np.zeros(-(-needed // np.dtype(dtype).itemsize), dtype)


@pytest.mark.parametrize("code, kind, message", ASSIGN_FAILURES)
@pytest.mark.parametrize("earlier", [0, 2], ids=["fresh", "after-a-setup"])
def test_user_setup_failures(opened, code, kind, message, earlier):
    if earlier:
        opened.BufferSetupUser(frame_memory(opened, earlier), earlier)
    vxsim.fail("QaBufferAssign", code)
    with fails(kind, message):
        opened.BufferSetupUser(frame_memory(opened, 3), 3)
    assert opened.isBufSetup is bool(earlier)
    if earlier:
        assert opened.GetNumberOfBuffers() == 3


@pytest.mark.parametrize("code", [1, 0x1000])
@pytest.mark.parametrize("earlier", [0, 2], ids=["fresh", "after-a-setup"])
def test_other_assign_results_are_not_errors(opened, code, earlier):
    if earlier:
        opened.BufferSetupUser(frame_memory(opened, earlier), earlier)
    vxsim.fail("QaBufferAssign", code)
    memory = frame_memory(opened, 3)
    views = opened.BufferSetupUser(memory, 3)
    assert len(views) == 3 and all(np.shares_memory(v, memory) for v in views)
    assert opened.isBufSetup is bool(earlier)


def test_library_refuses_a_pixel_size_it_cannot_take(opened):
    small_board(bits=40, bytes=5)
    with fails(ValueError, "Pixel depth not supported."):
        opened.BufferSetupUser(frame_memory(opened, 2), 2)
    assert opened.isBufSetup is False


def test_library_refuses_no_buffers(opened):
    with fails(PME, "Memory could not be allocated for Qalix's array of pointers."):
        opened.BufferSetupUser(frame_memory(opened, 2), 0)
    assert opened.isBufSetup is False


def test_failing_inquiry_before_assignment(opened):
    vxsim.fail("QaBrdInquire", 9)
    with fails(PME, "Error getting board info."):
        opened.BufferSetupUser(frame_memory(opened, 2), 2)
    assert vxsim.calls("QaBufferAssign") == []
    assert opened.isBufSetup is False


# A frame of 5 x 3 one-byte pixels is 15 bytes; frames lie 12 bytes apart, so three need 39 bytes.
NEEDED = 39


def read_only(array):
    array.flags.writeable = False
    return array


REFUSED_ARRAYS = [
    pytest.param(lambda: np.zeros(NEEDED - 1, np.uint8), id="one-byte-short"),
    pytest.param(lambda: np.zeros(NEEDED // 2, np.uint16), id="uint16-one-byte-short"),
    pytest.param(lambda: np.zeros(2 * NEEDED, np.uint8)[::2], id="strided"),
    pytest.param(lambda: np.zeros((13, 3), np.uint8, order="F"), id="fortran-order"),
    pytest.param(lambda: read_only(np.zeros(NEEDED, np.uint8)), id="read-only"),
    pytest.param(lambda: [0] * NEEDED, id="list"),
    pytest.param(lambda: bytearray(NEEDED), id="bytearray"),
    pytest.param(lambda: np.zeros(NEEDED, np.int32), id="int32-array"),
    pytest.param(lambda: np.zeros(NEEDED, np.float64), id="float64-array"),
]


@pytest.mark.parametrize("make", REFUSED_ARRAYS)
@pytest.mark.parametrize("earlier", [0, 2], ids=["fresh", "after-a-setup"])
def test_user_setup_refuses_memory_that_cannot_hold_the_frames(opened, make, earlier):
    small_board(width=5, height=3)
    if earlier:
        opened.BufferSetupUser(frame_memory(opened, earlier), earlier)
    assigned = len(vxsim.calls("QaBufferAssign"))
    with pytest.raises(ValueError):
        opened.BufferSetupUser(make(), 3)
    assert len(vxsim.calls("QaBufferAssign")) == assigned  # the library was handed nothing
    assert opened.isBufSetup is bool(earlier)
    if earlier:
        assert opened.GetNumberOfBuffers() == 3  # like every failed setup, it keeps the count asked for


@pytest.mark.parametrize("make", [
    pytest.param(lambda: np.zeros(NEEDED, np.uint8), id="exact-size"),
    pytest.param(lambda: np.zeros((3, 13), np.uint8), id="2-d"),
    pytest.param(lambda: np.zeros(-(-NEEDED // 2), np.uint16), id="uint16"),
])
def test_user_setup_takes_just_enough_memory(opened, make):
    small_board(width=5, height=3)
    memory = make()
    views = opened.BufferSetupUser(memory, 3)
    assert len(views) == 3 and opened.isBufSetup is True


def test_user_buffers_lie_in_the_callers_array(opened, calls):
    small_board(width=5, height=3)
    memory = np.zeros(NEEDED, np.uint8)
    views = opened.BufferSetupUser(bufArray=memory, numBuffers=3)
    addresses = [view_address(v) for v in views]
    assert addresses == [view_address(memory) + 12 * i for i in range(3)]  # (15 // 4) * 4 bytes apart
    assert all(np.shares_memory(v, memory) for v in views)
    assert all(not v.flags.owndata and v.base == "" for v in views)
    # The pointer list handed to the library, and the frames the library holds, are the views.
    handle, _, pointer_list, count = calls("QaBufferAssign")[-1]
    assert count == 3
    assert list((ctypes.c_void_p * 3).from_address(pointer_list)) == addresses
    assert library_frames(opened) == addresses


# array element type, bits, bytes per pixel
USER_LAYOUTS = [
    pytest.param(np.uint8, 8, 1, id="uint8-1-byte"),
    pytest.param(np.uint16, 12, 2, id="uint16-2-byte"),
    pytest.param(np.uint8, 24, 3, id="uint8-3-byte"),
    pytest.param(np.uint8, 32, 4, id="uint8-4-byte"),
    pytest.param(np.uint16, 36, 6, id="uint16-6-byte"),
    pytest.param(np.uint8, 12, 2, id="uint8-2-byte"),
]


@pytest.mark.parametrize("dtype, bits, nbytes", USER_LAYOUTS)
def test_user_buffer_views_show_the_frames(ba, dtype, bits, nbytes):
    width, height = 8, 5  # frames a multiple of 4 bytes long: they lie end to end
    small_board(bits=bits, bytes=nbytes, width=width, height=height)
    acq = ba.clsSeqAcquisition()
    acq.Open(1)
    memory = frame_memory(acq, 3, dtype)
    views = acq.BufferSetupUser(memory, 3)
    for view in views:
        assert (view.dtype, view.shape, view.strides) == (np.dtype(dtype), (height, width), (width * nbytes, nbytes))
    run_sequence(acq)
    frame = width * height * nbytes
    raw = memory.view(np.uint8)
    for i, view in enumerate(views):
        expected = expected_frame(i + 1)
        assert raw[i * frame:(i + 1) * frame].tobytes() == expected.tobytes()  # written into the caller's array
        first = expected.view(np.uint8).reshape(height, width, nbytes)[..., :np.dtype(dtype).itemsize]
        np.testing.assert_array_equal(view, first.copy().view(dtype)[..., 0])  # each view element starts a pixel


def test_frames_closer_than_their_size_overlap(ba):
    # 15-byte frames lie 12 bytes apart: each frame's tail is the next frame's head.
    small_board(width=5, height=3)
    acq = ba.clsSeqAcquisition()
    acq.Open(1)
    memory = np.zeros(NEEDED, np.uint8)
    views = acq.BufferSetupUser(memory, 3)
    run_sequence(acq)
    assert [frame_number(v) for v in views] == [1, 2, 3]  # each view starts where its frame was written
    np.testing.assert_array_equal(views[2], expected_frame(3))
    assert memory[24:].tobytes() == expected_frame(3).tobytes()


# --- clearing, freeing, counting ------------------------------------------------------------------


def test_clear_buffers_zeroes_library_buffers(opened):
    views = opened.BufferSetup(3)
    for view in views:
        view[...] = 7
    assert opened.ClearBuffers() is None
    assert all(not view.any() for view in views)


def test_clear_buffers_zeroes_the_callers_array(opened):
    small_board(width=5, height=3)
    memory = np.full(NEEDED + 4, 7, np.uint8)
    opened.BufferSetupUser(memory, 3)
    opened.ClearBuffers()
    assert not memory[:NEEDED].any()
    assert (memory[NEEDED:] == 7).all()  # nothing past the last frame


@pytest.mark.parametrize("member, sdk_call", [
    ("ClearBuffers", "QaBufferClear"),
    ("BufferCleanup", "QaBufferFree"),
])
def test_results_of_clear_and_free_are_not_examined(opened, calls, member, sdk_call):
    opened.BufferSetup(2)
    vxsim.fail(sdk_call, 1)
    assert getattr(opened, member)() is None
    assert len(calls(sdk_call)) == 1


def test_buffer_cleanup(opened, calls):
    opened.BufferSetup(2)
    opened.BufferCleanup()
    assert opened.isBufSetup is False
    assert len(calls("QaBufferFree")) == 1
    with fails(RuntimeError, "Buffers not allocated."):
        opened.BufferCleanup()
    assert len(calls("QaBufferFree")) == 1


# --- docstrings -------------------------------------------------------------------------------------


@pytest.mark.parametrize("name, sentences", [
    ("BufferSetup", ["Sets up the board for sequence or circular acquisition by allocating buffer memory and setting "
                     "registers on the board based on the attached camera file at the time Setup is called."]),
    ("BufferSetupUser", ["Sets up the board for sequence or circular acquisition of 8-bit images with buffer memory "
                         "allocated by the user.",
                         "Sets up the board for sequence or circular acquisition of 10-, 12-, or 16-bit images with "
                         "buffer memory allocated by the user."]),
    ("BufferCleanup", ["Shuts down current acquisition as needed, kills all internal threads, and releases all "
                       "resources allocated by Setup."]),
    ("ClearBuffers", ["Clears buffer contents by writing zeros to all buffers."]),
    ("GetNumberOfBuffers", ["Returns the number of buffers that have been assigned or allocated."]),
    ("isBufSetup", ["Check if the buffers are setup."]),
])
def test_docstrings_open_with_their_sentence(name, sentences):
    check_doc_sentences(BA.clsBufferedAcquisition, name, *sentences)


# --- the caller's array while the library may write into it -----------------------------------


# Script parts for a child interpreter, where frames written into freed memory may end the
# process. The first makes `acq`, a board object on the small board 1 with a caller's array for
# its frames, and `frame_in(buffer)`, that array's frame; the last acquires one frame per trigger,
# so that none is overwritten while it is read, and checks each where it should have landed.
CALLER_ARRAY_SETUP = """
    import gc
    import weakref
    import numpy as np
    import vxsim
    from acquisition_support import BA, PME, expected_frame, small_board, start

    small_board()
    acq = BA.clsCircularAcquisition()
    acq.Open(1)
"""
ACQUIRE_INTO_THE_CALLERS_ARRAY = """
    acq.AqSetup(0)
    acq.SetTriggerMode(BA.TriggerModes.OneShot, BA.TriggerPolarity.AssertedHigh)
    start(acq)
    for _ in range(12):
        acq.IssueSoftwareTrigger()
        info = acq.WaitForFrame(2000)
        np.testing.assert_array_equal(frame_in(info.BufferNumber), expected_frame(info.FrameCount))
    acq.AqControl(BA.AcqCommands.Stop, BA.AcqControlOptions.Wait)
    print("done")
"""


def test_frames_go_into_an_array_that_lives_only_for_the_call():
    # Nothing but the board object refers to the array once the call returns.
    check_python(CALLER_ARRAY_SETUP, """
        views = acq.BufferSetupUser(np.zeros(4 * 64 * 48, np.uint8), 4)
        frame_in = views.__getitem__
        gc.collect()
    """, ACQUIRE_INTO_THE_CALLERS_ARRAY)


def test_frames_go_into_the_array_of_an_assignment_the_library_refused_after_taking_it():
    # The library takes the frames and then answers a refusal: it goes on writing into the array
    # through the frame pointer list it was handed, neither of which the caller still holds.
    check_python(CALLER_ARRAY_SETUP, """
        acq.BufferSetup(2)
        vxsim.fail("QaBufferAssign", 19, write_outputs=True)
        memory = np.zeros((4, 48, 64), np.uint8)
        array = weakref.ref(memory)
        try:
            acq.BufferSetupUser(memory, 4)
            raise AssertionError("the refusal was not raised")
        except PME:
            pass
        del memory
        gc.collect()
        reuse = [bytearray(32) for _ in range(1000)]  # small blocks a freed pointer list would go to
        frame_in = lambda buffer: array()[buffer]
    """, ACQUIRE_INTO_THE_CALLERS_ARRAY)


def held_array(board, count=2):
    """Sets up `count` buffers in an array that nothing else refers to; a weak reference to it."""
    memory = frame_memory(board, count)
    board.BufferSetupUser(memory, count)
    return weakref.ref(memory)


def refused(sdk_call, step, error=None):
    """`step` while the library refuses `sdk_call`, doing nothing; `error`: what the step raises then."""
    def run(board):
        vxsim.fail(sdk_call, 1)
        with fails(PME, error) if error else contextlib.nullcontext():
            step(board)
    return run


# what happens after the setup -> whether the array is still held: only a call that has the
# library let go of the frames lets go of the array
AFTER_SETUP = [
    pytest.param(lambda b: None, True, id="nothing"),
    pytest.param(lambda b: b.BufferCleanup(), False, id="BufferCleanup"),
    pytest.param(lambda b: b.BufferSetup(2), False, id="BufferSetup"),
    pytest.param(lambda b: b.BufferSetupUser(frame_memory(b, 3), 3), False, id="BufferSetupUser"),
    pytest.param(lambda b: b.Close(), False, id="Close"),
    pytest.param(refused("QaBufferFree", lambda b: b.BufferCleanup()), True, id="BufferCleanup-library-refuses"),
    pytest.param(refused("QaBufferAllocCam", lambda b: b.BufferSetup(2), "Undefined error."), True,
                 id="BufferSetup-library-refuses"),
    pytest.param(refused("QaBrdClose", lambda b: b.Close()), True, id="Close-library-refuses"),
]


@pytest.mark.parametrize("step, held", AFTER_SETUP)
def test_the_board_object_holds_the_array_until_the_library_lets_go(opened, step, held):
    array = held_array(opened)
    gc.collect()
    step(opened)
    gc.collect()
    assert (array() is not None) is held


@pytest.mark.parametrize("code", [19, 20, 21, 1])
def test_a_refused_assignment_keeps_the_array_until_the_library_lets_go(opened, code):
    # The library may answer after it took the new frames: whatever it answers, the array stays
    # with the board object until the set is certainly freed.
    opened.BufferSetup(2)
    vxsim.fail("QaBufferAssign", code, write_outputs=True)
    memory = frame_memory(opened, 3)
    array = weakref.ref(memory)
    with contextlib.suppress(PME, ValueError):
        opened.BufferSetupUser(memory, 3)
    del memory
    gc.collect()
    assert array() is not None
    opened.BufferCleanup()
    gc.collect()
    assert array() is None


def test_a_board_opened_again_keeps_the_array_of_its_earlier_handle(opened):
    # Opening again without Close leaves the first handle open, with its buffers: closing the
    # second handle frees nothing the library writes for the first.
    array = held_array(opened)
    opened.Open(1, int(BA.OpenOptions.AllowTwoOpens))
    opened.Close()
    gc.collect()
    assert array() is not None


def test_copies_share_the_array(opened):
    array = held_array(opened)
    copy = VXModule.CXPReg.clsDevice(opened)  # a copy of the board object, alive to the end  # noqa: F841
    opened.BufferCleanup()
    gc.collect()
    assert array() is None


def test_the_array_outlives_the_board_object_while_the_library_has_it(ba):
    # No destructor frees the library's buffers, so the array is never given back: the library
    # may still write into it.
    small_board()
    board = ba.clsBufferedAcquisition()
    board.Open(1)
    array = held_array(board)
    del board
    gc.collect()
    assert array() is not None


class MallInfo2(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in ("arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks",
                                                       "fsmblks", "uordblks", "fordblks", "keepcost")]


def heap_in_use():
    """Bytes the C library's allocator has handed out and not had back."""
    libc = ctypes.CDLL(None)
    libc.mallinfo2.restype = MallInfo2
    info = libc.mallinfo2()
    return info.uordblks + info.hblkhd


def test_setup_and_cleanup_give_the_frame_pointer_arrays_back(opened):
    probe = heap_in_use()
    block = ctypes.create_string_buffer(1 << 20)
    if heap_in_use() - probe < 1 << 20:
        pytest.skip("the allocator in use (a sanitizer's?) keeps no statistics of the C library's")
    del block
    small_board(width=4, height=1)  # frames of 4 bytes lie end to end: a small array holds many
    count, cycles = 4096, 64  # 32 KiB of frame pointers a cycle
    memory = frame_memory(opened, count)
    opened.BufferSetupUser(memory, count)
    opened.BufferCleanup()
    before = heap_in_use()
    for _ in range(cycles):
        opened.BufferSetupUser(memory, count)
        opened.BufferCleanup()
    assert heap_in_use() - before < 8 * count * cycles // 4


def test_count_is_stored_before_the_user_setup_asks_the_library(opened):
    opened.BufferSetupUser(frame_memory(opened, 2), 2)
    memory = frame_memory(opened, 3)
    vxsim.fail("QaBrdInquire", 9)
    with fails(PME, "Error getting board info."):
        opened.BufferSetupUser(memory, 3)
    assert opened.GetNumberOfBuffers() == 3
