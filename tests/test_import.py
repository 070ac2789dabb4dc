"""Import entry, sub-module layout, class docstrings and the translation of native failures."""

import importlib
import os
import pathlib
import re
import shutil
import sys
import textwrap

import pytest
import vxsim

import VXModule
from sdk_support import check_python

MODULE_DOC = "\n".join(
    [
        "",
        "      VXModule",
        "      " + "=" * 12,
        "",
        "      The :py:mod:`VXModule` Module consists of several sub-modules which provide interfaces for image "
        "acquisition, GenICam device control, CoaXPress register access, and CameraLink serial communication "
        "among others.",
        " " * 12,
        " " * 6,
    ]
)

# The other sub-modules' docstrings are checked with the rest of their areas.
SUBMODULES = ["BufferAcquisition", "VXGTLUtils", "CLComm", "CXPReg", "Display"]


def diagram_doc(sentence, diagram_class, top_class):
    return (
        f"\n        {sentence}\n\n        **Inheritance Diagram:**\n\n"
        f"        .. inheritance-diagram:: VXModule.BufferAcquisition.{diagram_class}\n"
        f"           :top-classes: {top_class}\n"
        "           :parts: -1\n\n        "
    )


CLASS_DOCS = {
    "clsBufferedAcquisition": diagram_doc(
        "Abstract base class of the Qalix acquisition library.",
        "clsBufferedAcquisition",
        "VXModule.BufferAcquisition",
    ),
    "clsCircularAcquisition": diagram_doc(
        "This class provides the ability to capture images into a circular queue using a Varnix interface board.",
        "clsCircularAcquisition",
        "VXModule.BufferAcquisition.clsBufferedAcquisition",
    ),
    # The sequence class's diagram names the circular class: that is how the docstring reads.
    "clsSeqAcquisition": diagram_doc(
        "This class provides the ability to acquire a sequence of images using a Varnix interface board.",
        "clsCircularAcquisition",
        "VXModule.BufferAcquisition.clsBufferedAcquisition",
    ),
}


def test_module_docstring():
    assert VXModule.__doc__ == MODULE_DOC
    assert VXModule.BufferAcquisition.__doc__ == (
        "\n    **BufferAcquisition**\n    " + "-" * 24 + "\n    Qalix image acquisition library.\n\n    "
    )


@pytest.mark.parametrize("short", SUBMODULES)
def test_submodule_is_registered_under_its_dotted_name(short):
    sub = getattr(VXModule, short)
    assert sub.__name__ == f"VXModule.{short}"
    assert sys.modules[f"VXModule.{short}"] is sub
    assert sub.__file__ == VXModule.__file__


def test_submodule_import_by_dotted_name():
    assert importlib.import_module("VXModule.BufferAcquisition") is VXModule.BufferAcquisition
    from VXModule.BufferAcquisition import clsBufferedAcquisition

    assert clsBufferedAcquisition is VXModule.BufferAcquisition.clsBufferedAcquisition
    assert clsBufferedAcquisition.__module__ == "VXModule.BufferAcquisition"


def test_second_import_returns_the_same_module(monkeypatch, board):
    first = VXModule
    exception = first.BufferAcquisition.PythonMemException
    monkeypatch.delitem(sys.modules, "VXModule")

    again = importlib.import_module("VXModule")

    assert again is first
    assert again.BufferAcquisition.PythonMemException is exception
    # The translator still raises that one type.
    vxsim.fail("QaBrdOpen", 4)
    with pytest.raises(exception):
        board.Open(0)


@pytest.mark.parametrize("name", ["HighResTimer", "AbortMissedFrame", "setupDefault", "FourHorizInterleavedChunks3"])
def test_setup_options_are_exported(ba, name):
    assert getattr(ba, name) is getattr(ba.SetupOptions, name)


@pytest.mark.parametrize(
    "name",
    [
        "Initialize",  # OpenOptions
        "Wait",  # AcqControlOptions
        "Resume",  # AcqCommands
        "Other",  # InterfaceType
        "XSize",  # InquireParams
        "ErStop",  # ErrorMode
        "OverwriteFile",  # WriteOptions
        "OneShot",  # TriggerModes
        "OneShotEncoder",  # NTGTrigModes
        "OutputCC1",  # NTGOutputSignal
        "AssertedLow",  # TriggerPolarity
    ],
)
def test_other_enumerations_are_not_exported(ba, name):
    assert not hasattr(ba, name)


@pytest.mark.parametrize("name", list(CLASS_DOCS))
def test_board_class_docstrings(ba, name):
    assert getattr(ba, name).__doc__ == CLASS_DOCS[name]


def test_derived_board_classes(ba):
    assert ba.clsCircularAcquisition.__bases__ == (ba.clsBufferedAcquisition,)
    assert ba.clsSeqAcquisition.__bases__ == (ba.clsBufferedAcquisition,)


# --- exception translation ---------------------------------------------------


def test_python_mem_exception_type(ba):
    exc = ba.PythonMemException
    assert exc.__mro__ == (exc, Exception, BaseException, object)
    assert exc.__module__ == "VXModule.BufferAcquisition"
    assert exc.__name__ == "PythonMemException"


def test_runtime_error_reaches_python_as_python_mem_exception(ba, board):
    vxsim.fail("QaBrdOpen", 4)
    with pytest.raises(Exception) as info:
        try:
            board.Open(0)
        except RuntimeError:
            pytest.fail("except RuntimeError caught a PythonMemException")
    assert type(info.value) is ba.PythonMemException
    assert str(info.value) == "Could not open board."


@pytest.mark.parametrize(
    "fault, call, exception, message",
    [
        pytest.param(None, lambda b: b.getBoardNumber(), RuntimeError, "Board not open.", id="plain-RuntimeError"),
        pytest.param(("QaBrdOpen", 1), lambda b: b.Open(3), ValueError, "Board Number not valid.", id="ValueError"),
    ],
)
def test_other_failure_kinds_keep_their_builtin_type(board, fault, call, exception, message):
    if fault:
        vxsim.fail(*fault)
    with pytest.raises(exception) as info:
        call(board)
    assert type(info.value) is exception
    assert str(info.value) == message


# --- interpreter version check -------------------------------------------------

FOREIGN_BUILD = os.environ.get("VXMODULE_FOREIGN_BUILD")


@pytest.mark.skipif(not FOREIGN_BUILD, reason="VXMODULE_FOREIGN_BUILD names no build for another interpreter")
def test_build_for_another_interpreter_refuses_to_import(tmp_path):
    foreign = pathlib.Path(FOREIGN_BUILD)
    tag = re.search(r"cpython-(\d)(\d+)", foreign.name)
    assert tag, f"no interpreter tag in {foreign.name}"
    foreign_version = f"{tag.group(1)}.{tag.group(2)}"
    assert foreign_version != f"{sys.version_info.major}.{sys.version_info.minor}"

    shutil.copy(foreign, tmp_path / "VXModule.so")
    (tmp_path / "VXModule.libs").symlink_to(pathlib.Path(VXModule.__file__).parent / "VXModule.libs")
    check_python(
        f"""
        import os, sys
        sys.setdlopenflags(os.RTLD_LAZY | os.RTLD_GLOBAL)
        sys.path.insert(0, {str(tmp_path)!r})
        try:
            import VXModule
        except ImportError as error:
            print(str(error), end="")
        else:
            print("imported from", VXModule.__file__)
        """,
        printed=f"Python version mismatch: module was compiled for Python {foreign_version}, "
                f"but the interpreter version is incompatible: {sys.version}.",
    )


@pytest.mark.skipif(sys.version_info < (3, 12), reason="interpreters before 3.12 know no multiple-interpreters slot")
def test_module_refuses_to_load_in_a_sub_interpreter(tmp_path):
    result = tmp_path / "result"
    inner = textwrap.dedent(
        f"""
        import sys
        sys.path[:0] = {sys.path!r}
        try:
            import VXModule
        except ImportError as error:
            result = str(error)
        else:
            result = "imported"
        with open({str(result)!r}, "w") as out:
            out.write(result)
        """
    )
    check_python(
        f"""
        try:
            import _interpreters as interpreters
        except ImportError:
            import _xxsubinterpreters as interpreters
        interpreters.run_string(interpreters.create(), {inner!r})
        print("done")
        """
    )
    assert result.read_text() == "module VXModule does not support loading in subinterpreters"
