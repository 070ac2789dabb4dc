"""Show frames from board 0 live in a display window for a few seconds.

    python examples/live_display.py [board] [seconds]

Close the window to stop early. Without a screen, run it under xvfb-run, or with
SDL_VIDEODRIVER=offscreen to draw into memory only.
"""
import sys
import time

from VXModule import BufferAcquisition as ba
from VXModule import Display


def main(board_number=0, seconds=5):
    grabber = ba.clsCircularAcquisition(ba.ErrorMode.ErIgnore)
    grabber.Open(board_number)
    try:
        views = grabber.BufferSetup(8)
        grabber.AqSetup(ba.SetupOptions.setupDefault)
        window = Display.clsDisp(grabber)
        window.Open()
        # The window comes up on the display thread, a moment later; until then it takes no frames.
        deadline = time.monotonic() + 10
        while not window.isOpen:
            if time.monotonic() > deadline:
                raise SystemExit("no display window (is there a screen? see above)")
            time.sleep(0.01)
        grabber.AqControl(ba.AcqCommands.Start, ba.AcqControlOptions.Wait)
        shown = 0
        started = time.perf_counter()
        try:
            while time.perf_counter() - started < seconds:
                info = grabber.WaitForFrame(1000)
                if not window.isOpen:
                    print("window closed")
                    break
                # The view over the frame buffer itself: the window copies what it shows.
                window.Update(views[info.BufferNumber])
                shown += 1
        finally:
            window.Close()
            grabber.AqControl(ba.AcqCommands.Stop, ba.AcqControlOptions.Wait)
        elapsed = time.perf_counter() - started
        print(f"{shown} frames shown in {elapsed:.1f} s: {shown / elapsed:.1f} frames/s")
        grabber.AqCleanup()
        grabber.BufferCleanup()
    finally:
        grabber.Close()


if __name__ == "__main__":
    main(*(int(arg) for arg in sys.argv[1:3]))
