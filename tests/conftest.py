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
