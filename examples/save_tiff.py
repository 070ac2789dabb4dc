"""Grab one frame from board 0 and save it as a TIFF file.

    python examples/save_tiff.py [file name]

The file name defaults to frame.tif in the current directory; an existing file of
that name is replaced. Prints the path of the file written.
"""
import os
import sys

from VXModule import BufferAcquisition as ba


def main(path="frame.tif"):
    path = os.path.abspath(path)
    grabber = ba.clsSeqAcquisition()
    grabber.Open(0)
    try:
        grabber.BufferSetup(2)  # a sequence of the two buffers: the library wants at least two
        grabber.AqSetup(ba.SetupOptions.setupDefault)
        grabber.AqControl(ba.AcqCommands.Start, ba.AcqControlOptions.Wait)
        grabber.WaitSequenceDone(5000)  # the buffers hold still once the sequence is done
        # 10 to 16-bit pixels are stored as 16-bit samples, which every TIFF reader knows.
        grabber.WriteBuffer(path, 0, int(ba.WriteOptions.OverwriteFile))
        width = grabber.GetBoardInfo(ba.InquireParams.XSize)
        height = grabber.GetBoardInfo(ba.InquireParams.YSize)
        bits = grabber.GetBoardInfo(ba.InquireParams.BitsPerPix)
        print(f"{width}x{height}, {bits} bits per pixel")
        print(path)
        grabber.AqCleanup()
        grabber.BufferCleanup()
    finally:
        grabber.Close()


if __name__ == "__main__":
    main(*sys.argv[1:2])
