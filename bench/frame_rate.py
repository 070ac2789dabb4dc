"""What the Python binding costs per frame, measured against a C++ loop on the same SDK.

    python bench/frame_rate.py [seconds]

Each case runs the simulated board at full speed (frame rate 0). The Python loop
calls WaitForFrame and reads one pixel of the buffer's view; the C++ loop
(bench/cpp_floor.cpp, compiled here against the installed SDK libraries) calls the
SDK directly and reads the same pixel. Both look at the clock once every 256 frames
and run with the simulator's call log off, its default. Cases alternate between the
loops so that machine noise hits both alike, and each keeps its best round.

The headline is the time per frame that the Python loop adds to the C++ loop when
frames are already queued: 64x64 frames in 1024 buffers, which the simulated camera
draws several times faster than either loop takes them, so neither loop ever waits
for one. That difference is the binding's cost (the call, the interpreter lock, the
frame record, and the Python loop reading its field and the pixel).

Beside every case stands the camera's own drawing rate: the rate at which it fills
the buffers when nobody takes frames. Where the C++ loop comes near it ("c++/camera"
close to 1) both loops wait for the camera, and the row measures the camera, not
the binding; with 4 buffers the loops also wait for each hand-over between camera
and loop.
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import time

import VXModule
from VXModule import BufferAcquisition as ba

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent
SDK_LIBS = pathlib.Path(VXModule.__file__).resolve().parent / "VXModule.libs"

# Frames taken between two looks at the clock, in both loops: neither should time its own timekeeping.
BATCH = 256
SMALL = ("64x64 8-bit", dict(width=64, height=64, bits=8, bytes=1))
HEADLINE = (SMALL, 1024)
CASES = [
    (("640x480 8-bit", dict(width=640, height=480, bits=8, bytes=1)), 4),
    (("640x480 8-bit", dict(width=640, height=480, bits=8, bytes=1)), 1024),
    (("2048x2048 16-bit", dict(width=2048, height=2048, bits=16, bytes=2)), 4),
    (SMALL, 4),
    HEADLINE,
]


def write_config(directory, geometry):
    lines = ["[board]", "model = Bench", "family = Zeta", "interface = cxp", "zeta = 1", "fps = 0"]
    lines += [f"{key} = {value}" for key, value in geometry.items()]
    path = pathlib.Path(directory) / "bench.cfg"
    path.write_text("\n".join(lines) + "\n")
    return path


def build_floor(directory):
    exe = pathlib.Path(directory) / "cpp_floor"
    subprocess.run(["g++", "-O2", "-std=c++17", str(HERE / "cpp_floor.cpp"), "-I", str(REPO / "sdk" / "include"),
                    "-L", str(SDK_LIBS), "-lQad", f"-Wl,-rpath,{SDK_LIBS}", "-o", str(exe)], check=True)
    return exe


def python_loop(buffers, seconds):
    grabber = ba.clsCircularAcquisition()
    grabber.Open(0)
    views = grabber.BufferSetup(buffers)
    grabber.AqSetup(0)
    grabber.AqControl(ba.AcqCommands.Start, ba.AcqControlOptions.Wait)
    wait = grabber.WaitForFrame
    frames = 0
    sink = 0
    start = time.perf_counter()
    until = start + seconds
    while time.perf_counter() < until:
        for _ in range(BATCH):
            info = wait(1000)
            sink += int(views[info.BufferNumber][0, 1])
        frames += BATCH
    elapsed = time.perf_counter() - start
    grabber.AqControl(ba.AcqCommands.Abort, ba.AcqControlOptions.Wait)
    grabber.AqCleanup()
    grabber.BufferCleanup()
    grabber.Close()
    return frames / elapsed


def cpp_loop(exe, config, buffers, seconds, *mode):
    env = dict(os.environ, VXSIM_CONFIG=str(config))
    out = subprocess.run([str(exe), "0", str(buffers), str(seconds), *mode], env=env, check=True,
                         capture_output=True, text=True).stdout.split()
    return int(out[0]) / float(out[1])


def python_in_subprocess(config, buffers, seconds):
    # A fresh interpreter reads the configuration file at its first SDK call.
    env = dict(os.environ, VXSIM_CONFIG=str(config))
    code = f"import sys; sys.path.insert(0, {str(HERE)!r}); import frame_rate; print(frame_rate.python_loop({buffers}, {seconds}))"
    out = subprocess.run([sys.executable, "-c", code], env=env, check=True, capture_output=True, text=True).stdout
    return float(out.split()[-1])


def measure(exe, directory, geometry, buffers, seconds, rounds):
    """Best frame rates of the camera alone, the C++ loop and the Python loop."""
    config = write_config(directory, geometry)
    camera, cpp, python = [], [], []
    for _ in range(rounds):
        camera.append(cpp_loop(exe, config, buffers, seconds / 2, "camera"))
        cpp.append(cpp_loop(exe, config, buffers, seconds))
        python.append(python_in_subprocess(config, buffers, seconds))
    return max(camera), max(cpp), max(python)


def added_us(cpp_fps, python_fps):
    return 1e6 / python_fps - 1e6 / cpp_fps


def main(seconds=2.0, rounds=3):
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_floor(tmp)
        rows = [(name, buffers, *measure(exe, tmp, geometry, buffers, seconds, rounds))
                for (name, geometry), buffers in CASES]
    name, buffers, camera, cpp, python = rows[CASES.index(HEADLINE)]
    print(f"binding cost: {added_us(cpp, python):.2f} us per frame over the C++ floor "
          f"({name}, {buffers} buffers, frames queued)")
    if camera < 2 * cpp:
        print("  (the camera drew less than twice as fast as the C++ loop took frames: the loops may have waited)")
    print()
    print(f"{'case':<18} {'buffers':>7} {'camera fps':>11} {'c++ fps':>10} {'python fps':>11} {'c++/camera':>10} "
          f"{'c++ us':>7} {'python us':>9} {'added us':>8}")
    for name, buffers, camera, cpp, python in rows:
        print(f"{name:<18} {buffers:>7} {camera:>11.0f} {cpp:>10.0f} {python:>11.0f} {cpp / camera:>10.2f} "
              f"{1e6 / cpp:>7.2f} {1e6 / python:>9.2f} {added_us(cpp, python):>8.2f}")


if __name__ == "__main__":
    main(*(float(arg) for arg in sys.argv[1:2]))
