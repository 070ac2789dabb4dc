"""Resident memory over many board cycles and many frame waits; fails if either grows.

    python bench/soak_memory.py [cycles] [waits]

Runs on the simulated SDK, board 1 made small and as fast as the host takes frames.
Each cycle opens the board, acquires a few frames into library buffers and then into
buffers carved out of a new numpy array that only the board object keeps, frees the
buffers and closes the board. Then one acquisition serves `waits` frame waits. Each
part is run once for a tenth of its length to warm up; resident memory is read before
and after the rest. More than 1 MiB of growth in either part fails (exit status 1).
"""
import os
import sys
import time

import numpy as np
import vxsim

from VXModule import BufferAcquisition as ba

LIMIT = 1 << 20
BOARD = 1
BUFFERS = 64  # many frame pointers a setup, so that a leak of them shows
WIDTH, HEIGHT = 64, 48
FRAMES_PER_ACQUISITION = 4


def resident():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def acquire(grabber, frames):
    grabber.AqSetup(0)
    grabber.AqControl(ba.AcqCommands.Start, ba.AcqControlOptions.Wait)
    for _ in range(frames):
        grabber.WaitForFrame(5000)
    grabber.AqControl(ba.AcqCommands.Stop, ba.AcqControlOptions.Wait)
    grabber.AqCleanup()


def board_cycle():
    grabber = ba.clsCircularAcquisition()
    grabber.Open(BOARD)
    grabber.BufferSetup(BUFFERS)
    acquire(grabber, FRAMES_PER_ACQUISITION)
    grabber.BufferCleanup()
    grabber.BufferSetupUser(np.zeros(BUFFERS * WIDTH * HEIGHT, np.uint8), BUFFERS)
    acquire(grabber, FRAMES_PER_ACQUISITION)
    grabber.BufferCleanup()
    grabber.Close()


def soak(name, step, count):
    """Runs `step` a tenth of `count` times to warm up, then `count` times; True if resident
    memory grew by no more than LIMIT over the second run."""
    for _ in range(max(count // 10, 1)):
        step()
    before = resident()
    began = time.perf_counter()
    for _ in range(count):
        step()
    seconds = time.perf_counter() - began
    grown = resident() - before
    verdict = "ok" if grown <= LIMIT else "FAILED: more than 1 MiB"
    print(f"{name}: {count} in {seconds:.1f} s, resident {before / 2**20:.1f} MiB, grew {grown / 1024:+.0f} KiB"
          f" -- {verdict}")
    return grown <= LIMIT


def main():
    cycles = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000
    waits = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
    vxsim.set_logging(False)
    vxsim.set_board(BOARD, width=WIDTH, height=HEIGHT, fps=0)
    cycles_ok = soak("open/setup/acquire/cleanup/close cycles", board_cycle, cycles)

    grabber = ba.clsCircularAcquisition()
    grabber.Open(BOARD)
    grabber.BufferSetup(4)
    grabber.AqSetup(0)
    grabber.AqControl(ba.AcqCommands.Start, ba.AcqControlOptions.Wait)
    waits_ok = soak("frame waits", lambda: grabber.WaitForFrame(5000), waits)
    grabber.AqControl(ba.AcqCommands.Abort, ba.AcqControlOptions.Wait)
    grabber.AqCleanup()
    grabber.BufferCleanup()
    grabber.Close()
    return 0 if cycles_ok and waits_ok else 1


if __name__ == "__main__":
    sys.exit(main())
