"""The interpreter exits cleanly with acquisitions still running or waits still blocked."""
import pytest

from sdk_support import check_python

SETUP = """
import threading
import vxsim
from VXModule import BufferAcquisition as ba
from sdk_support import until

def start(grabber, board, trigger=None):
    grabber.Open(board)
    grabber.BufferSetup(4)
    if trigger is not None:
        grabber.SetTriggerMode(trigger, ba.TriggerPolarity.AssertedHigh)
    grabber.AqSetup(0)
    grabber.AqControl(ba.AcqCommands.Start, ba.AcqControlOptions.Wait)
    return grabber

def blocked(wait):
    threading.Thread(target=wait, args=(0,), daemon=True).start()
    until(lambda: vxsim.blocked_waits() == 1, "the wait to block")
"""

SCENARIOS = {
    "circular running": """
        grabber = start(ba.clsCircularAcquisition(), 1)
        grabber.WaitForFrame(1000)
    """,
    "circular wait blocked in a daemon thread": """
        grabber = start(ba.clsCircularAcquisition(), 1, ba.TriggerModes.OneShot)
        blocked(grabber.WaitForFrame)
    """,
    "sequence wait blocked in a daemon thread": """
        grabber = start(ba.clsSeqAcquisition(), 0, ba.TriggerModes.OneShot)
        blocked(grabber.WaitForFrame)
    """,
    "sequence done-wait blocked in a daemon thread": """
        grabber = start(ba.clsSeqAcquisition(), 0, ba.TriggerModes.OneShot)
        blocked(grabber.WaitSequenceDone)
    """,
}


@pytest.mark.parametrize("scenario", SCENARIOS)
def test_interpreter_exits_cleanly(scenario):
    check_python(SETUP, SCENARIOS[scenario], "print('done')")
