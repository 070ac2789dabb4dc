import os

import pytest
import vxsim

import VXModule
from sdk_support import args_of

@pytest.fixture(autouse=True)
def fresh_simulator(monkeypatch):
    """Every test starts on the default boards, with no handle open, no fault armed and an empty call log."""
    # A config or camera path from the caller's environment would change the boards under every
    # test; a test that wants one sets it itself.
    monkeypatch.delenv("VXSIM_CONFIG", raising=False)
    monkeypatch.delenv("VXSIM_CAMERA_PATH", raising=False)
    vxsim.reset()
    yield
    vxsim.reset()


@pytest.fixture(scope="session", autouse=True)
def working_folder_left_as_found():
    """The suite leaves no file behind in the folder it was started from (pytest's cache aside)."""
    folder = os.getcwd()
    before = set(os.listdir(folder))
    yield
    left = sorted(set(os.listdir(folder)) - before - {".pytest_cache"})
    assert left == [], f"the tests left {left} in {folder}"


@pytest.fixture(autouse=True)
def in_a_folder_of_its_own(tmp_path, monkeypatch):
    """Every test, and every interpreter it starts, works in a temporary folder of its own: a file
    named without a folder lands there, even one that a build failing to refuse a call writes."""
    monkeypatch.chdir(tmp_path)


@pytest.fixture
def ba():
    return VXModule.BufferAcquisition


@pytest.fixture
def board(ba):
    return ba.clsBufferedAcquisition()


@pytest.fixture
def opened(board):
    """A board object open on board 1, with an empty call log."""
    board.Open(1)
    vxsim.clear_calls()
    return board


@pytest.fixture
def calls():
    """calls(name) -> the argument tuples of every logged SDK call of that name, oldest first."""
    return args_of


@pytest.fixture(autouse=True)
def call_log():
    """The simulator keeps no call log unless someone reads it; the tests do. A reset leaves the
    switch alone, so this holds whichever fixture resets the simulator last."""
    vxsim.set_logging(True)
