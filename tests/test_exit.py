"""The interpreter exits cleanly with acquisitions still running or waits still blocked."""
import subprocess
import sys
import textwrap

import pytest

from sdk_support import python_script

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
    script = SETUP + textwrap.dedent(SCENARIOS[scenario]) + "print('done')\n"
    # The timeout only guards against a hang; the exit itself is immediate.
    result = subprocess.run([sys.executable, "-c", python_script(script)], capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "done"
