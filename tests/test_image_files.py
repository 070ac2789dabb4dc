"""Image files: frame buffers written to BMP, TIFF, raw and AVI files that other tools open,
read back into the buffers, the image file library's result tables, and the refusals that keep
the library inside the buffers and on the file the caller named."""

import pathlib
import runpy
import struct

import numpy as np
import pytest
import vxsim

from acquisition_support import BA, PME, expected_frame, fails, frame_number, inquiry_name, small_board, view_address
from doc_support import given_doc
from sdk_support import check_python

OPT = BA.WriteOptions
OVERWRITE, BOTTOM_UP, RGB_SWAP, PACK = (int(o) for o in (OPT.OverwriteFile, OPT.BottomUp, OPT.RGBSwap,
                                                         OPT.PackRGBXToRGB))
WIDTH, HEIGHT, COUNT = 61, 47, 3  # odd sizes, so that line padding shows

# bits per pixel -> element type and channels of a frame in memory
DEPTHS = {8: (np.uint8, ()), 12: (np.uint16, ()), 16: (np.uint16, ()), 24: (np.uint8, (3,)), 32: (np.uint8, (4,))}


def load(board, bits=8, count=COUNT, width=WIDTH, height=HEIGHT, seed=0):
    """Opens board 1 with `count` buffers of the given depth holding distinct random frames, and
    returns those frames as arrays over the buffers. The call log is then empty."""
    small_board(1, width=width, height=height, bits=bits)
    board.Open(1)
    dtype, channels = DEPTHS[bits]
    if bits == 32:  # no views of 4-byte pixels: the frames live in an array of ours
        memory = np.zeros((count, height, width) + channels, dtype)
        board.BufferSetupUser(memory, count)
        frames = list(memory)
    else:
        frames = board.BufferSetup(count)
    rng = np.random.default_rng(seed)
    top = 1 << bits if dtype is np.uint16 else 256
    for frame in frames:
        frame[...] = rng.integers(0, top, frame.shape, dtype=dtype)
    vxsim.clear_calls()
    return frames


def pillow():
    return pytest.importorskip("PIL.Image")


def tifffile():
    return pytest.importorskip("tifffile")


def riff_chunks(data, start=12, end=None):
    """(tag, body) of every chunk of a RIFF file, descending into lists."""
    end = len(data) if end is None else end
    while start < end:
        tag, size = data[start:start + 4], struct.unpack_from("<I", data, start + 4)[0]
        body = start + 8
        if tag == b"LIST":
            yield from riff_chunks(data, body + 4, body + size)
        else:
            yield tag, data[body:body + size]
        start = body + size + (size & 1)


def avi_frames(path):
    """The frames of an uncompressed AVI file as they show, first line at the top, in RGB(X)."""
    data = path.read_bytes()
    assert data[:4] == b"RIFF" and data[8:12] == b"AVI "
    assert struct.unpack_from("<I", data, 4)[0] == len(data) - 8
    chunks = list(riff_chunks(data))
    found = dict(chunks)
    total_frames = struct.unpack_from("<I", found[b"avih"], 16)[0]
    _, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", found[b"strf"])
    assert compression == 0 and height < 0  # uncompressed, top down
    height = -height
    assert found[b"strh"][:4] == b"vids"
    pixel = bits // 8
    stride = (width * pixel + 3) // 4 * 4
    frames = []
    for tag, body in chunks:
        if tag == b"00db":
            lines = np.frombuffer(body, np.uint8).reshape(height, stride)[:, :width * pixel]
            frame = lines.reshape(height, width, pixel)
            frames.append(frame[..., 0] if pixel == 1 else frame[..., [2, 1, 0] + ([3] if pixel == 4 else [])])
    assert len(frames) == total_frames == len(found[b"idx1"]) // 16
    return frames


# --- declaration ------------------------------------------------------------------------------

DOCS = {
    "WriteBuffer": (
        "\n        Writes one buffer to a file on disk in the BMP, TIFF or RAW file format.\n\n"
        "        :param str fileName: The file name to be saved to disk. The file name should be the full path along "
        "with the the file extension.\n"
        "        :param int bufferNumber: The number of the buffer to be written to disk.\n"
        "        :param WriteOptions writeBufferOptions: The options for saving a buffer to disk. The WriteOptions may "
        "be OR'ed together.\n        \n"
        "        :rtype: void\n"
        "        :raises RuntimeError: Board not open.\n"
        "        :raises RuntimeError: Buffers not allocated.\n"
        "        :raises IndexError: Buffer Number greater than the number of buffers allocated.\n"
        "        :raises ValueError: Invalid argument.\n"
        "        :raises PythonMemException: Failed to allocate memory.\n        "),
    "WriteBuffers": (
        "\n        Writes multiple buffers to a file on disk in the BMP, TIFF or RAW file format.\n\n"
        "        :param str fileName: The file name to be saved to disk. The file name should be the full path along "
        "with the the file extension.\n"
        "        :param int StartNum: Specifies the first number to start the file names with. If StartNum = 5, the "
        "first file\n"
        "                         name will be \"XXXX00000005.BMP\", but contain image data from buffer 0.\n"
        "        :param int numBuffers: The number of the buffer to be written to disk.\n"
        "        :param WriteOptions writeBufferOptions: The options for saving a buffer to disk. The WriteOptions may "
        "be OR'ed together.\n        \n"
        "        :rtype: void\n"
        "        :raises RuntimeError: Board not open.\n"
        "        :raises RuntimeError: Buffers not allocated.\n"
        "        :raises IndexError: Buffer Number greater than the number of buffers allocated.\n"
        "        :raises ValueError: Invalid argument.\n"
        "        :raises PythonMemException: Failed to allocate memory.\n        "),
    "ReadImageFiles": (
        "\n        Reads image files from disk into memory, that were saved with the `WriteBuffer` and `WriteBuffers` "
        "methods.\n\n"
        "        :param str fileName: The first file to be read into memory. The file name should include the path "
        "and file\n"
        "                         extension. Valid file extensions are .bmp, .raw, .tif, .tiff and .avi. The file "
        "name is case\n"
        "                         insensitive.\n"
        "        :param int NumBuffers: The number of buffers to be read into.\n        \n"
        "        :returns: int - Error code.\n\n        "),
}


def test_members_follow_the_trigger_members_in_order(ba):
    names = list(vars(ba.clsBufferedAcquisition))
    at = names.index("SetExposureControl")
    assert names[at + 1:at + 4] == ["WriteBuffer", "WriteBuffers", "ReadImageFiles"]


@pytest.mark.parametrize("name", DOCS)
def test_docstrings(ba, name):
    assert given_doc(getattr(ba.clsBufferedAcquisition, name)) == DOCS[name]


def test_keywords_and_the_default_options(board, calls, tmp_path):
    load(board)
    board.WriteBuffer(fileName=str(tmp_path / "a.bmp"), bufferNumber=0)
    board.WriteBuffers(fileName=str(tmp_path / "b.bmp"), StartNum=0, NumBuffers=1)
    board.ReadImageFiles(fileName=str(tmp_path / "a.bmp"), NumBuffers=1)
    assert calls("VXIOWriteSingle")[0][-1] == 0 and calls("VXIOWriteMultiple")[0][-1] == 0
    with pytest.raises(TypeError):  # the docstring's spelling is not the keyword
        board.WriteBuffers(str(tmp_path / "c.bmp"), 0, numBuffers=1)
    with pytest.raises(TypeError):
        board.WriteBuffer(str(tmp_path / "d.bmp"), -1)


# --- refusals before any library call ---------------------------------------------------------

MEMBERS = {
    "WriteBuffer": lambda b, name="x.bmp": b.WriteBuffer(name, 0),
    "WriteBuffers": lambda b, name="x.bmp": b.WriteBuffers(name, 0, 1),
    "ReadImageFiles": lambda b, name="x.bmp": b.ReadImageFiles(name, 1),
}


# Without buffers no buffer number is looked at, however large.
STATE_CHECKED = {**MEMBERS, "WriteBuffer-any-number": lambda b: b.WriteBuffer("x.bmp", 2**32 - 1)}


@pytest.mark.parametrize("member", STATE_CHECKED)
@pytest.mark.parametrize("steps, message", [
    pytest.param([], "Board not open.", id="new"),
    pytest.param(["open"], "Buffers not allocated.", id="open"),
    pytest.param(["open", "buffers", "close"], "Board not open.", id="closed-with-buffers"),
    pytest.param(["open", "buffers", "free"], "Buffers not allocated.", id="buffers-freed"),
])
def test_state_checks(board, member, steps, message):
    actions = {"open": lambda: board.Open(1), "buffers": lambda: board.BufferSetup(2),
               "close": board.Close, "free": board.BufferCleanup}
    for step in steps:
        actions[step]()
    vxsim.clear_calls()
    with fails(RuntimeError, message):
        STATE_CHECKED[member](board)
    assert vxsim.calls() == []


# A call past the bound would have the library take frame addresses from beyond the set's
# pointer array and write or read through them, which may end the process: these cases run in a
# child interpreter, COUNT buffers set up on board 1.
BUFFERS_SET_UP = f"""
import os
import numpy as np
import pytest
import vxsim
from acquisition_support import BA, fails, small_board

COUNT = {COUNT}
vxsim.set_logging(True)
small_board(1, width={WIDTH}, height={HEIGHT})
board = BA.clsBufferedAcquisition()
board.Open(1)
board.BufferSetup(COUNT)
"""

# The calls that reach one buffer past COUNT.
PAST_THE_BUFFERS = {
    "WriteBuffer": "board.WriteBuffer('x.bmp', COUNT)",
    "WriteBuffers": "board.WriteBuffers('x.bmp', 0, COUNT + 1)",
    "ReadImageFiles": "board.ReadImageFiles('x.bmp', COUNT + 1)",
}

BEYOND_THE_BUFFERS = {**PAST_THE_BUFFERS, "WriteBuffer-largest-number": "board.WriteBuffer('x.bmp', 2**32 - 1)"}


def refused_past_the_buffers(call):
    """The child's check that `call` is refused before any library call."""
    return f"""
        vxsim.clear_calls()
        with fails(IndexError, "Buffer Number greater than the number of buffers allocated."):
            {call}
        assert vxsim.calls() == []
    """


@pytest.mark.parametrize("call", BEYOND_THE_BUFFERS)
def test_buffer_numbers_beyond_the_buffers_are_refused(call):
    check_python(BUFFERS_SET_UP, refused_past_the_buffers(BEYOND_THE_BUFFERS[call]), "print('done')")


@pytest.mark.parametrize("member", MEMBERS)
@pytest.mark.parametrize("name, message", [
    pytest.param("n" * 252 + ".bmp", "File name too long: it must be shorter than 256 bytes.", id="256-bytes"),
    pytest.param("\u00e9" * 126 + ".bmp", "File name too long: it must be shorter than 256 bytes.",
                 id="256-bytes-in-130-characters"),
    pytest.param("a.bmp\0.tif", "File name must not contain a null character.", id="null-inside"),
])
def test_names_the_copy_would_cut_are_refused(board, member, name, message):
    load(board)
    with fails(ValueError, message):
        MEMBERS[member](board, name)
    assert vxsim.calls() == []


def test_longest_name_reaches_the_library_whole(board, calls, tmp_path):
    frames = load(board)
    directory = str(tmp_path) + "/"
    if len(directory) > 200:
        pytest.skip("temporary directory too deep for a 255-byte name")
    name = directory + "n" * (255 - len(directory) - 4) + ".bmp"
    board.WriteBuffer(name, 1)
    assert calls("VXstrcpy") == [(256, name.encode())]
    assert calls("VXIOWriteSingle")[0][0] == name.encode()
    np.testing.assert_array_equal(np.array(pillow().open(name)), frames[1])


def test_names_are_utf8(board, calls, tmp_path):
    load(board)
    path = tmp_path / "Bild \u00e4\u20ac.tif"
    board.WriteBuffer(str(path), 0)
    assert calls("VXstrcpy") == [(256, str(path).encode("utf-8"))]
    assert path.read_bytes()[:4] == b"II*\0"


@pytest.mark.parametrize("member", MEMBERS)
def test_a_frame_list_the_library_does_not_give_stops_the_member(board, tmp_path, member):
    load(board)
    name = str(tmp_path / "f.bmp")
    board.WriteBuffer(name, 0)  # something to read
    vxsim.clear_calls()
    vxsim.fail("QaBufferArrayGet", 1)  # answers without writing the frame list
    with fails(RuntimeError, "Buffers not allocated."):
        MEMBERS[member](board, name)
    handed_on = ("VXIOWriteSingle", "VXIOWriteMultiple", "VXIOReadMultiple")
    assert [call for call, _ in vxsim.calls() if call in handed_on] == []


@pytest.mark.parametrize("call", [
    pytest.param(lambda b, name: b.WriteBuffer(name, 1), id="WriteBuffer"),
    pytest.param(lambda b, name: b.WriteBuffers(name, 0, 2), id="WriteBuffers"),
])
def test_a_depth_wider_than_the_buffers_pixels_is_refused(board, tmp_path, call):
    """16 bits in buffers of one byte a pixel: the library would read each frame twice as far."""
    small_board(1, width=WIDTH, height=HEIGHT, bits=16, bytes=1)
    board.Open(1)
    board.BufferSetup(2)
    vxsim.clear_calls()
    with fails(ValueError, "The bit depth takes more bytes per pixel than the frame buffers hold."):
        call(board, str(tmp_path / "wide.raw"))
    assert vxsim.calls("VXIOWriteSingle") == vxsim.calls("VXIOWriteMultiple") == []
    assert list(tmp_path.iterdir()) == []


# --- what the library is given ------------------------------------------------------------------


@pytest.mark.parametrize("options", [0, OVERWRITE | BOTTOM_UP, 0xFFFFFFFF & ~OVERWRITE],
                         ids=["none", "named-bits", "unnamed-bits"])
def test_write_buffer_hands_over_name_frame_geometry_and_options(board, calls, tmp_path, options):
    frames = load(board, bits=12)
    name = str(tmp_path / "one.tif")
    board.WriteBuffer(name, 2, options)
    assert calls("VXstrcpy") == [(256, name.encode())]
    assert [inquiry_name(args[1]) for _, args in vxsim.calls("QaBrdInquire")] == ["BitsPerPix", "YSize", "XSize", "BytesPerPix"]
    assert calls("VXIOWriteSingle") == [(name.encode(), view_address(frames[2]), WIDTH, HEIGHT, 12, options)]
    np.testing.assert_array_equal(tifffile().imread(name), frames[2][::-1] if options & BOTTOM_UP else frames[2])


def test_write_options_members_are_option_words(board, calls, tmp_path):
    load(board)
    board.WriteBuffer(str(tmp_path / "f.bmp"), 0, OPT.BottomUp)
    board.WriteBuffers(str(tmp_path / "g.bmp"), 0, 1, OPT.OverwriteFile)
    assert calls("VXIOWriteSingle")[0][-1] == BOTTOM_UP
    assert calls("VXIOWriteMultiple")[0][-1] == OVERWRITE


def test_write_buffers_hands_over_the_whole_array(board, calls, tmp_path):
    load(board, bits=12)
    name = str(tmp_path / "many.tif")
    board.WriteBuffers(name, 7, 2, 0x12345678)
    assert [inquiry_name(args[1]) for _, args in vxsim.calls("QaBrdInquire")] == ["BitsPerPix", "YSize", "XSize", "BytesPerPix"]
    (logged,) = calls("VXIOWriteMultiple")
    assert logged[0] == name.encode() and logged[1] != 0
    assert logged[2:] == (7, WIDTH, HEIGHT, 12, 2, 0x12345678)


def test_read_hands_over_the_files_geometry(board, calls, tmp_path):
    """A smaller image fits the buffers: the library gets the file's geometry, not the board's."""
    small = load(board, width=20, height=10)[0].copy()  # the next setup takes these buffers away
    name = str(tmp_path / "small.bmp")
    board.WriteBuffer(name, 0)
    board.Close()
    frames = load(board, width=WIDTH, height=HEIGHT, seed=1)
    before = frames[0].copy()
    board.ReadImageFiles(name, 1)
    assert calls("VXstrcpy") == [(256, name.encode())]
    assert calls("VXIOReadParameters") == [(name.encode(),)]
    (logged,) = calls("VXIOReadMultiple")
    assert logged[0] == name.encode() and logged[2:] == (20, 10, 8, 1, 0)
    filled = frames[0].reshape(-1)
    np.testing.assert_array_equal(filled[:200], small.reshape(-1))
    np.testing.assert_array_equal(filled[200:], before.reshape(-1)[200:])


# --- result tables ------------------------------------------------------------------------------

# code -> kind, WriteBuffer's message, WriteBuffers' message (None: the same)
WRITER_RESULTS = {
    7004: (ValueError, "No file name given.", None),
    7006: (ValueError, "The number of buffers must be greater than zero.", None),
    7007: (ValueError, "Invalid XSize. The XSize must be greater than zero.", None),
    7008: (ValueError, "Invalid YSize. The XSize must be greater than zero.", None),
    7009: (ValueError, "Unknown bit depth.", None),
    7010: (ValueError, "Bit depth error.", None),
    7011: (ValueError, "Bit depth error.", None),
    7013: (ValueError, "Bit depth error.", "Invalid bit depth for BMP. BMP supports 8, 24 and 32 bit pixel depths."),
    7014: (ValueError, "Failed opening BMP file.", None),
    7015: (ValueError, "Failed writing BMP header to file.", None),
    7016: (ValueError, "NFailed writing image data to BMP file.", None),
    7020: (PME, "Failed to allocate memory.", None),
    7022: (ValueError, "Invalid tif bit depth.",
           "Invalid tif bit depth. bit depth must be 8, 10, 12, 14, 16, 24 or 32."),
    7023: (ValueError, "Failed opening tif file.", None),
    7024: (ValueError, "Failed writing tif header to file.", None),
    7025: (ValueError, "Failed writing image data to tif file.", None),
    7027: (ValueError, "Failed opening raw file.", None),
    7028: (ValueError, "Failed writing image data to raw file.", None),
    7030: (ValueError, "Invalid bit depth for AVI.",
           "Invalid bit depth for AVI. AVI supports 8, 24 and 32 bit pixel depths."),
    7031: (ValueError, "Failed opening AVI file.", None),
    7032: (ValueError, "Failed writing image data to the AVI stream.", None),
    7034: (ValueError, "Error creating AVI stream.", None),
    7035: (ValueError, "Error with dialog box save options for AVI.", None),
    7036: (ValueError, "Error with compressing the stream.", None),
    7037: (ValueError, "Error putting AVI header in the stream.", None),
    7038: (ValueError, "Invalid file format. Please use BMP, TIFF, or raw.", None),
    7042: (ValueError, "Failed to open the text file to write raw image file information.", None),
    7043: (ValueError, "Failed to write the data to the raw text file.", None),
}
WRITERS = {
    "WriteBuffer": ("VXIOWriteSingle", lambda b, name: b.WriteBuffer(name, 0)),
    "WriteBuffers": ("VXIOWriteMultiple", lambda b, name: b.WriteBuffers(name, 0, 2)),
}


@pytest.mark.parametrize("code", WRITER_RESULTS)
@pytest.mark.parametrize("member", WRITERS)
def test_writer_results(board, tmp_path, member, code):
    sdk_call, call = WRITERS[member]
    kind, message, multiple = WRITER_RESULTS[code]
    load(board)
    vxsim.fail(sdk_call, code)
    with fails(kind, multiple if member == "WriteBuffers" and multiple else message):
        call(board, str(tmp_path / "x.bmp"))
    assert list(tmp_path.iterdir()) == []  # the forced answer came before any work


@pytest.mark.parametrize("code", [7003, 7005, 7012, 7017, 7018, 7019, 7021, 7026, 7029, 7033, 7039, 7040, 7041,
                                  1, 0xFFFFFFFF])
@pytest.mark.parametrize("member", WRITERS)
def test_other_writer_results_are_success(board, tmp_path, member, code):
    sdk_call, call = WRITERS[member]
    load(board)
    vxsim.fail(sdk_call, code)
    assert call(board, str(tmp_path / "x.bmp")) is None


@pytest.mark.parametrize("code, kind, message", [
    pytest.param(6, ValueError, "Parameter specified by BrdInqVariable is not valid for this board.", id="6"),
    pytest.param(9, PME, "Error getting board info.", id="other"),
])
@pytest.mark.parametrize("member", WRITERS)
def test_a_failing_inquiry_fails_the_writer_with_its_error(board, tmp_path, member, code, kind, message):
    load(board)
    vxsim.fail("QaBrdInquire", code)
    with fails(kind, message):
        WRITERS[member][1](board, str(tmp_path / "x.bmp"))
    assert vxsim.calls(WRITERS[member][0]) == []
    assert list(tmp_path.iterdir()) == []


READER_RESULTS = {
    7003: (ValueError, "Can\u2019t read an AVI file with this function."),
    7013: (ValueError, "Bit depth error."),
    7014: (PME, "Failed opening BMP file."),
    7017: (PME, "Failed reading image data from BMP file."),
    7020: (PME, "Failed to allocate memory."),
    7023: (PME, "Failed opening tif file."),
    7026: (PME, "Failed reading image data from tif file."),
    7038: (ValueError, "Invalid file format."),
    # the library's answers for raw files, which a success would hide
    7027: (PME, "Failed opening raw file."),
    7028: (PME, "Failed reading image data from raw file."),
}


@pytest.fixture
def saved(board, tmp_path):
    """Board 1 loaded, buffer 0 saved as a BMP file; the file's name."""
    load(board)
    name = str(tmp_path / "saved.bmp")
    board.WriteBuffer(name, 0)
    vxsim.clear_calls()
    return name


@pytest.mark.parametrize("code", READER_RESULTS)
def test_reader_results(board, saved, code):
    vxsim.fail("VXIOReadMultiple", code)
    with fails(*READER_RESULTS[code]):
        board.ReadImageFiles(saved, 1)


@pytest.mark.parametrize("code", [7004, 7016, 7042, 1])
def test_other_reader_results_are_success(board, saved, code):
    vxsim.fail("VXIOReadMultiple", code)
    assert board.ReadImageFiles(saved, 1) is None


@pytest.mark.parametrize("code, kind, message", [
    pytest.param(7014, PME, "Failed opening BMP file.", id="7014-of-the-table"),
    pytest.param(7038, ValueError, "Invalid file format.", id="7038-of-the-table"),
    pytest.param(7004, PME, "Failed reading the image file's parameters (error 7004).", id="7004-other"),
])
def test_unread_parameters_go_no_further(board, saved, calls, code, kind, message):
    """Without the file's geometry nothing is handed to VXIOReadMultiple."""
    vxsim.fail("VXIOReadParameters", code)
    with fails(kind, message):
        board.ReadImageFiles(saved, 1)
    assert calls("VXIOReadMultiple") == []


# --- files other tools open ---------------------------------------------------------------------


@pytest.mark.parametrize("bits", [8, 24, 32])
def test_bmp_files_open_in_pillow(board, tmp_path, bits):
    frames = load(board, bits=bits)
    board.WriteBuffer(str(tmp_path / "f.bmp"), 1)
    image = np.array(pillow().open(tmp_path / "f.bmp"))
    np.testing.assert_array_equal(image, frames[1][..., :3] if bits == 32 else frames[1])


@pytest.mark.parametrize("bits", [8, 12, 16, 24, 32])
def test_tiff_files_open_in_tifffile(board, tmp_path, bits):
    frames = load(board, bits=bits)
    board.WriteBuffer(str(tmp_path / "f.tif"), 1)
    np.testing.assert_array_equal(tifffile().imread(tmp_path / "f.tif"), frames[1])


@pytest.mark.parametrize("bits", [8, 24])
def test_tiff_files_open_in_pillow(board, tmp_path, bits):
    frames = load(board, bits=bits)
    board.WriteBuffer(str(tmp_path / "f.tiff"), 0)
    np.testing.assert_array_equal(np.array(pillow().open(tmp_path / "f.tiff")), frames[0])


@pytest.mark.parametrize("bits", [8, 12, 24, 32])
def test_raw_files_hold_the_frame_and_a_description(board, tmp_path, bits):
    frames = load(board, bits=bits)
    board.WriteBuffer(str(tmp_path / "f.raw"), 2)
    assert (tmp_path / "f.raw").read_bytes() == frames[2].tobytes()
    described = dict(line.split(" = ") for line in (tmp_path / "f.raw.txt").read_text().splitlines()
                     if not line.startswith("#"))
    assert described == {"width": str(WIDTH), "height": str(HEIGHT), "bits": str(bits),
                         "bytes": str(frames[2].itemsize * (frames[2].shape[2] if frames[2].ndim == 3 else 1))}


@pytest.mark.parametrize("bits", [8, 24, 32])
def test_avi_files_hold_every_frame(board, tmp_path, bits):
    frames = load(board, bits=bits)
    board.WriteBuffers(str(tmp_path / "clip.avi"), 5, COUNT)
    assert [p.name for p in tmp_path.iterdir()] == ["clip.avi"]  # one file, not numbered
    stored = avi_frames(tmp_path / "clip.avi")
    assert len(stored) == COUNT
    for frame, shown in zip(frames, stored):
        np.testing.assert_array_equal(shown, frame)
    board.WriteBuffer(str(tmp_path / "one.AVI"), 2)
    (shown,) = avi_frames(tmp_path / "one.AVI")
    np.testing.assert_array_equal(shown, frames[2])


@pytest.mark.parametrize("name, magic", [
    ("A.BMP", b"BM"), ("b.Tif", b"II*\0"), ("c.TIFF", b"II*\0"), ("d.Avi", b"RIFF"),
])
def test_extension_case_does_not_matter(board, tmp_path, name, magic):
    load(board)
    board.WriteBuffer(str(tmp_path / name), 0)
    assert (tmp_path / name).read_bytes()[:len(magic)] == magic


@pytest.mark.parametrize("name", ["f.png", "f", "dir.bmp/f", "f.bmp.gz"])
@pytest.mark.parametrize("member", WRITERS)
def test_unknown_formats_are_refused(board, tmp_path, member, name):
    load(board)
    with fails(ValueError, "Invalid file format. Please use BMP, TIFF, or raw."):
        WRITERS[member][1](board, str(tmp_path / name))
    assert list(tmp_path.iterdir()) == []


@pytest.mark.parametrize("bits, name, single, multiple", [
    (12, "f.bmp", "Bit depth error.", "Invalid bit depth for BMP. BMP supports 8, 24 and 32 bit pixel depths."),
    (16, "f.avi", "Invalid bit depth for AVI.",
     "Invalid bit depth for AVI. AVI supports 8, 24 and 32 bit pixel depths."),
])
def test_depths_a_format_cannot_hold(board, tmp_path, bits, name, single, multiple):
    load(board, bits=bits)
    with fails(ValueError, single):
        board.WriteBuffer(str(tmp_path / name), 0)
    with fails(ValueError, multiple):
        board.WriteBuffers(str(tmp_path / name), 0, 2)
    assert list(tmp_path.iterdir()) == []


def test_write_buffers_numbers_the_files_from_start_num(board, tmp_path):
    frames = load(board)
    board.WriteBuffers(str(tmp_path / "XXXX.BMP"), 5, COUNT)
    names = sorted(p.name for p in tmp_path.iterdir())
    assert names == ["XXXX00000005.BMP", "XXXX00000006.BMP", "XXXX00000007.BMP"]
    for name, frame in zip(names, frames):  # buffer 0 goes to the first number
        np.testing.assert_array_equal(np.array(pillow().open(tmp_path / name)), frame)
    board.WriteBuffers(str(tmp_path / "big.tif"), 123456789, 1)
    assert (tmp_path / "big123456789.tif").exists()


@pytest.mark.parametrize("count", [0, 1], ids=["none", "one"])
def test_write_buffers_count(board, tmp_path, count):
    load(board)
    if count == 0:
        with fails(ValueError, "The number of buffers must be greater than zero."):
            board.WriteBuffers(str(tmp_path / "f.bmp"), 0, 0)
    else:
        board.WriteBuffers(str(tmp_path / "f.bmp"), 0, 1)
    assert len(list(tmp_path.iterdir())) == count


# --- options ----------------------------------------------------------------------------------------

OPEN_FAILURES = {
    "bmp": "Failed opening BMP file.", "tif": "Failed opening tif file.",
    "raw": "Failed opening raw file.", "avi": "Failed opening AVI file.",
}


@pytest.mark.parametrize("ext", OPEN_FAILURES)
def test_existing_files_are_kept_without_overwrite_file(board, tmp_path, ext):
    load(board)
    path = tmp_path / f"f.{ext}"
    path.write_bytes(b"keep me")
    with fails(ValueError, OPEN_FAILURES[ext]):
        board.WriteBuffer(str(path), 0)
    assert path.read_bytes() == b"keep me"
    board.WriteBuffer(str(path), 0, OVERWRITE)
    assert path.read_bytes() != b"keep me"


def test_write_buffers_stops_at_a_file_it_may_not_replace(board, tmp_path):
    frames = load(board)
    (tmp_path / "f00000001.tif").write_bytes(b"keep me")
    with fails(ValueError, "Failed opening tif file."):
        board.WriteBuffers(str(tmp_path / "f.tif"), 0, COUNT)
    np.testing.assert_array_equal(tifffile().imread(tmp_path / "f00000000.tif"), frames[0])
    assert (tmp_path / "f00000001.tif").read_bytes() == b"keep me"
    assert not (tmp_path / "f00000002.tif").exists()


@pytest.mark.parametrize("ext", ["bmp", "tif", "raw"])
def test_bottom_up_turns_the_image_over(board, tmp_path, ext):
    load(board)
    board.WriteBuffer(str(tmp_path / f"up.{ext}"), 0)
    board.WriteBuffer(str(tmp_path / f"down.{ext}"), 0, BOTTOM_UP)
    board.ReadImageFiles(str(tmp_path / f"down.{ext}"), 1)  # buffer 0 now holds the frame upside down
    board.WriteBuffer(str(tmp_path / f"again.{ext}"), 0, BOTTOM_UP)
    assert (tmp_path / f"again.{ext}").read_bytes() == (tmp_path / f"up.{ext}").read_bytes()
    assert (tmp_path / f"down.{ext}").read_bytes() != (tmp_path / f"up.{ext}").read_bytes()


@pytest.mark.parametrize("bits", [24, 32])
def test_rgb_swap_exchanges_red_and_blue(board, tmp_path, bits):
    frames = load(board, bits=bits)
    board.WriteBuffer(str(tmp_path / "f.tif"), 0, RGB_SWAP)
    swapped = frames[0].copy()
    swapped[..., [0, 2]] = swapped[..., [2, 0]]
    np.testing.assert_array_equal(tifffile().imread(tmp_path / "f.tif"), swapped)


@pytest.mark.parametrize("ext", ["tif", "bmp"])
def test_pack_rgbx_to_rgb(board, tmp_path, ext):
    frames = load(board, bits=32)
    board.WriteBuffer(str(tmp_path / f"f.{ext}"), 0, PACK)
    image = pillow().open(tmp_path / f"f.{ext}")
    assert image.mode == "RGB"
    np.testing.assert_array_equal(np.array(image), frames[0][..., :3])


# --- reading back -------------------------------------------------------------------------------------


@pytest.mark.parametrize("ext, bits", [
    ("bmp", 8), ("bmp", 24), ("bmp", 32), ("tif", 8), ("tiff", 12), ("TIF", 24), ("tif", 32),
    ("raw", 8), ("raw", 12), ("raw", 24), ("raw", 32),
])
def test_round_trip(board, tmp_path, ext, bits):
    frames = load(board, bits=bits)
    written = [frame.copy() for frame in frames]
    board.WriteBuffers(str(tmp_path / f"f.{ext}"), 10, COUNT)
    for frame in frames:
        frame[...] = 0
    board.ReadImageFiles(str(tmp_path / f"f00000010.{ext}"), COUNT)
    for frame, before in zip(frames, written):
        np.testing.assert_array_equal(frame, before)


def test_a_name_without_a_number_is_one_image(board, tmp_path):
    frames = load(board)
    board.WriteBuffer(str(tmp_path / "one.bmp"), 2)
    others = [frames[1].copy(), frames[2].copy()]
    board.ReadImageFiles(str(tmp_path / "one.bmp"), COUNT)
    np.testing.assert_array_equal(frames[0], frames[2])
    np.testing.assert_array_equal(frames[1], others[0])


def test_files_of_other_tools_are_read(board, tmp_path):
    frames = load(board, bits=24)
    picture = np.random.default_rng(7).integers(0, 256, (HEIGHT, WIDTH, 3), dtype=np.uint8)
    pillow().fromarray(picture).save(tmp_path / "pillow.bmp")
    tifffile().imwrite(tmp_path / "tifffile.tif", picture[::-1])
    board.ReadImageFiles(str(tmp_path / "pillow.bmp"), 1)
    np.testing.assert_array_equal(frames[0], picture)
    board.ReadImageFiles(str(tmp_path / "tifffile.tif"), 1)
    np.testing.assert_array_equal(frames[0], picture[::-1])


def test_a_file_larger_than_a_buffer_is_refused(board, calls, tmp_path):
    """The library would fill each buffer with the file's frame: a larger frame is refused first."""
    load(board, width=WIDTH, height=HEIGHT)
    board.WriteBuffer(str(tmp_path / "big.tif"), 0)
    board.Close()
    frames = load(board, width=WIDTH, height=HEIGHT - 1, seed=3)
    before = [frame.copy() for frame in frames]
    with fails(ValueError, "The image in the file is larger than a frame buffer."):
        board.ReadImageFiles(str(tmp_path / "big.tif"), 1)
    assert calls("VXIOReadMultiple") == []
    for frame, kept in zip(frames, before):
        np.testing.assert_array_equal(frame, kept)


def test_deeper_pixels_than_the_buffers_are_refused(board, calls, tmp_path):
    load(board, bits=16)
    board.WriteBuffer(str(tmp_path / "deep.tif"), 0)
    board.Close()
    load(board, bits=8)
    with fails(ValueError, "The image in the file is larger than a frame buffer."):
        board.ReadImageFiles(str(tmp_path / "deep.tif"), 1)
    assert calls("VXIOReadMultiple") == []


def test_a_series_with_a_different_image_stops_before_it(board, tmp_path):
    """The library checks every file against the geometry it was given, not the first only."""
    load(board, width=32, height=16)
    board.WriteBuffer(str(tmp_path / "s00000001.bmp"), 1)
    board.Close()
    frames = load(board)
    board.WriteBuffer(str(tmp_path / "s00000000.bmp"), 0)
    board.WriteBuffer(str(tmp_path / "s00000002.bmp"), 2)
    kept = frames[1].copy()
    with fails(ValueError, "Invalid file format."):
        board.ReadImageFiles(str(tmp_path / "s00000000.bmp"), COUNT)
    np.testing.assert_array_equal(frames[1], kept)


@pytest.mark.parametrize("name, kind, message", [
    pytest.param("none.bmp", PME, "Failed opening BMP file.", id="bmp"),
    pytest.param("none.tif", PME, "Failed opening tif file.", id="tif"),
    pytest.param("none.raw", PME, "Failed opening raw file.", id="raw"),
    pytest.param("none.avi", ValueError, "Can\u2019t read an AVI file with this function.", id="avi"),
    pytest.param("none.png", ValueError, "Invalid file format.", id="png"),
])
def test_reading_what_is_not_there(board, calls, tmp_path, name, kind, message):
    load(board)
    with fails(kind, message):
        board.ReadImageFiles(str(tmp_path / name), 1)
    assert calls("VXIOReadMultiple") == []


@pytest.mark.parametrize("ext, message", [
    ("bmp", "Failed opening BMP file."), ("tif", "Failed opening tif file."), ("raw", "Failed opening raw file."),
])
def test_a_series_with_a_missing_file(board, tmp_path, ext, message):
    load(board)
    board.WriteBuffers(str(tmp_path / f"m.{ext}"), 0, 2)
    with fails(PME, message):
        board.ReadImageFiles(str(tmp_path / f"m00000000.{ext}"), COUNT)


@pytest.mark.parametrize("damage, kind, message", [
    pytest.param(lambda p: p.write_bytes(b"BM" + bytes(10)), ValueError, "Invalid file format.", id="bmp-header-cut"),
    pytest.param(lambda p: p.write_bytes(p.read_bytes()[:-100]), PME, "Failed reading image data from BMP file.",
                 id="bmp-data-cut"),
    pytest.param(lambda p: p.write_bytes(b"not an image at all"), ValueError, "Invalid file format.",
                 id="bmp-not-a-bmp"),
])
def test_damaged_bmp_files(board, tmp_path, damage, kind, message):
    load(board)
    path = tmp_path / "d.bmp"
    board.WriteBuffer(str(path), 0)
    damage(path)
    with fails(kind, message):
        board.ReadImageFiles(str(path), 1)


@pytest.mark.parametrize("damage, kind, message", [
    pytest.param(lambda p: p.write_bytes(p.read_bytes()[:-1]), PME, "Failed reading image data from raw file.",
                 id="data-cut"),
    pytest.param(lambda p: (p.parent / (p.name + ".txt")).unlink(), PME, "Failed opening raw file.",
                 id="description-gone"),
    pytest.param(lambda p: (p.parent / (p.name + ".txt")).write_text("width = 61\n"), ValueError,
                 "Invalid file format.", id="description-incomplete"),
])
def test_damaged_raw_files(board, tmp_path, damage, kind, message):
    load(board)
    path = tmp_path / "d.raw"
    board.WriteBuffer(str(path), 0)
    damage(path)
    with fails(kind, message):
        board.ReadImageFiles(str(path), 1)


# --- the example ----------------------------------------------------------------------------------


def test_save_tiff_example(capsys, tmp_path):
    small_board(0, fps=0)
    example = pathlib.Path(__file__).parent.parent / "examples" / "save_tiff.py"
    main = runpy.run_path(str(example))["main"]
    path = tmp_path / "frame.tif"
    path.write_bytes(b"replaced")
    main(str(path))
    assert capsys.readouterr().out.splitlines() == ["64x48, 12 bits per pixel", str(path)]
    image = tifffile().imread(path)
    np.testing.assert_array_equal(image, expected_frame(frame_number(image), board=0))
    assert vxsim.open_handles() == []


# --- a setup that failed ---------------------------------------------------------------------------

# setup -> the library call that refuses a request for more buffers, its result, and the request.
# The count follows the request; the earlier COUNT buffers stay set up.
FAILED_SETUPS = {
    "BufferSetup": ("QaBufferAllocCam", 9, "board.BufferSetup(COUNT + 2)"),
    "BufferSetupUser": ("QaBufferAssign", 19, "board.BufferSetupUser(np.zeros(10**6, np.uint8), COUNT + 2)"),
    "BufferSetupUser-inquiry": ("QaBrdInquire", 9, "board.BufferSetupUser(np.zeros(10**6, np.uint8), COUNT + 2)"),
}


@pytest.mark.parametrize("setup", FAILED_SETUPS)
@pytest.mark.parametrize("call", PAST_THE_BUFFERS)
def test_buffers_a_failed_setup_asked_for_are_not_there(setup, call):
    sdk_call, code, request = FAILED_SETUPS[setup]
    check_python(BUFFERS_SET_UP, f"""
        vxsim.fail({sdk_call!r}, {code})
        with pytest.raises(Exception):
            {request}
        vxsim.clear_failures()
        assert board.GetNumberOfBuffers() == COUNT + 2
    """, refused_past_the_buffers(PAST_THE_BUFFERS[call]), """
        board.WriteBuffers("kept.bmp", 0, COUNT)  # the earlier buffers still serve
        assert sorted(os.listdir()) == [f"kept0000000{i}.bmp" for i in range(COUNT)]
        print("done")
    """)
