"""Capture a sequence of frames, one per software trigger.

    python examples/sequence_trigger.py [board] [frames]
"""
import sys

from VXModule import BufferAcquisition as ba


def main(board_number=1, frames=5):
    grabber = ba.clsSeqAcquisition()
    grabber.Open(board_number)
    try:
        views = grabber.BufferSetup(frames)
        grabber.SetTriggerMode(ba.TriggerModes.OneShot, ba.TriggerPolarity.AssertedHigh)
        grabber.AqSetup(ba.SetupOptions.setupDefault)
        grabber.AqControl(ba.AcqCommands.Start, ba.AcqControlOptions.Wait)
        for _ in range(frames):
            grabber.IssueSoftwareTrigger()
            info = grabber.WaitForFrame(1000)
            frame = views[info.BufferNumber]
            print(f"buffer {info.BufferNumber}: frame {info.FrameCount}, "
                  f"{info.NumLinesAcquired} lines, mean {frame.mean():.1f}")
        grabber.WaitSequenceDone(1000)
        captured, missed = grabber.GetCaptureStatus()
        print(f"sequence done: captured {captured}, missed {missed}")
        grabber.AqCleanup()
        grabber.BufferCleanup()
    finally:
        grabber.SetTriggerMode(ba.TriggerModes.FreeRun, ba.TriggerPolarity.AssertedHigh)
        grabber.Close()


if __name__ == "__main__":
    main(*(int(arg) for arg in sys.argv[1:3]))
