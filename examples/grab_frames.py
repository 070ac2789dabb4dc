"""Grab frames from board 0 with a circular acquisition and report the rate.

    python examples/grab_frames.py [board] [frames]
"""
import sys
import time

from VXModule import BufferAcquisition as ba


def main(board_number=0, frames=300):
    grabber = ba.clsCircularAcquisition(ba.ErrorMode.ErStop)
    grabber.Open(board_number)
    try:
        width = grabber.GetBoardInfo(ba.InquireParams.XSize)
        height = grabber.GetBoardInfo(ba.InquireParams.YSize)
        bits = grabber.GetBoardInfo(ba.InquireParams.BitsPerPix)
        generation = "Zeta" if grabber.isZeta else "pre-Zeta"
        print(f"board {grabber.getBoardNumber()}: {width}x{height}, {bits} bits per pixel, {generation} generation")

        views = grabber.BufferSetup(8)
        grabber.AqSetup(ba.SetupOptions.setupDefault)
        grabber.AqControl(ba.AcqCommands.Start, ba.AcqControlOptions.Wait)
        started = time.perf_counter()
        info = None
        for _ in range(frames):
            info = grabber.WaitForFrame(1000)
        elapsed = time.perf_counter() - started
        # Read the last frame before the board refills its buffer.
        last = views[info.BufferNumber].copy()
        grabber.AqControl(ba.AcqCommands.Stop, ba.AcqControlOptions.Wait)
        captured, missed = grabber.GetCaptureStatus()

        print(f"{frames} frames in {elapsed:.2f} s: {frames / elapsed:.1f} frames/s")
        print(f"captured {captured}, missed {missed}, last frame count {info.FrameCount}")
        print(f"last frame: mean {last.mean():.1f}, min {last.min()}, max {last.max()}")

        grabber.AqCleanup()
        grabber.BufferCleanup()
    finally:
        grabber.Close()


if __name__ == "__main__":
    main(*(int(arg) for arg in sys.argv[1:3]))
