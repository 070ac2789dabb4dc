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


# The daemon thread waits with a timeout, over and over. An object's finaliser sleeps once the
# interpreter has begun to shut down, so a wait runs out then and its thread is ended as it takes
# the interpreter lock back: CPython unwinds the thread's stack through the module's frames.
# Afterwards the finaliser says whether that thread ever waited again.
LATE_FINALISER = """
import os
import sys
import time
import types

class LateFinaliser:
    def __init__(self):
        self.sleep, self.write, self.asleep = time.sleep, os.write, vxsim.blocked_waits

    def __del__(self):
        self.sleep(0.6)
        self.write(1, b"waited again\\n" if self.asleep() else b"ended at the lock\\n")

# Not a global of the script: the daemon thread's frame keeps those alive past shutdown.
sys.modules["late_finaliser"] = types.ModuleType("late_finaliser")
sys.modules["late_finaliser"].late = LateFinaliser()

def keep_waiting(wait):
    while True:
        try:
            wait(300)
        except ba.PythonMemException:
            pass
"""

WAITS_WITH_A_TIMEOUT = {
    "circular frame wait": "start(ba.clsCircularAcquisition(), 1, ba.TriggerModes.OneShot).WaitForFrame",
    "sequence frame wait": "start(ba.clsSeqAcquisition(), 0, ba.TriggerModes.OneShot).WaitForFrame",
    "sequence done-wait": "start(ba.clsSeqAcquisition(), 0, ba.TriggerModes.OneShot).WaitSequenceDone",
}


@pytest.mark.parametrize("wait", WAITS_WITH_A_TIMEOUT)
def test_a_wait_that_ends_while_the_interpreter_shuts_down(wait):
    result = check_python(SETUP, LATE_FINALISER, f"""
        threading.Thread(target=keep_waiting, args=({WAITS_WITH_A_TIMEOUT[wait]},), daemon=True).start()
        until(lambda: vxsim.blocked_waits() == 1, "the wait to block")
        print("done", flush=True)
    """, printed="done\nended at the lock")
    # Under the sanitizer build a report that is not logged to a file lands here.
    assert "runtime error" not in result.stderr and "Sanitizer" not in result.stderr, result.stderr
