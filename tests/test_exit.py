"""The interpreter exits cleanly with acquisitions still running or waits still blocked."""
import subprocess
import sys
import textwrap

import pytest

SETUP = """
import threading
from VXModule import BufferAcquisition as ba

def start(grabber, board, trigger=None):
    grabber.Open(board)
    grabber.BufferSetup(4)
    if trigger is not None:
        grabber.SetTriggerMode(trigger, ba.TriggerPolarity.AssertedHigh)
    grabber.AqSetup(0)
    grabber.AqControl(ba.AcqCommands.Start, ba.AcqControlOptions.Wait)
    return grabber
"""

SCENARIOS = {
    "circular running": """
        grabber = start(ba.clsCircularAcquisition(), 1)
        grabber.WaitForFrame(1000)
    """,
    "circular wait blocked in a daemon thread": """
        grabber = start(ba.clsCircularAcquisition(), 1, ba.TriggerModes.OneShot)
        threading.Thread(target=grabber.WaitForFrame, args=(0,), daemon=True).start()
    """,
    "sequence wait blocked in a daemon thread": """
        grabber = start(ba.clsSeqAcquisition(), 0, ba.TriggerModes.OneShot)
        threading.Thread(target=grabber.WaitForFrame, args=(0,), daemon=True).start()
    """,
    "sequence done-wait blocked in a daemon thread": """
        grabber = start(ba.clsSeqAcquisition(), 0, ba.TriggerModes.OneShot)
        threading.Thread(target=grabber.WaitSequenceDone, args=(0,), daemon=True).start()
    """,
}


@pytest.mark.parametrize("scenario", SCENARIOS)
def test_interpreter_exits_cleanly(scenario):
    script = SETUP + textwrap.dedent(SCENARIOS[scenario]) + "print('done')\n"
    # The timeout only guards against a hang; the exit itself is immediate.
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "done"
