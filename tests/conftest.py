import pytest
import vxsim

import VXModule


@pytest.fixture(autouse=True)
def fresh_simulator():
    """Every test starts on the default boards, with no handle open, no fault armed and an empty call log."""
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
def calls():
    """calls(name) -> the argument tuples of every logged SDK call of that name, oldest first."""

    def args_of(name):
        return [args for _, args in vxsim.calls(name)]

    return args_of


@pytest.fixture(autouse=True)
def call_log():
    """The simulator keeps no call log unless someone reads it; the tests do. A reset leaves the
    switch alone, so this holds whichever fixture resets the simulator last."""
    vxsim.set_logging(True)
