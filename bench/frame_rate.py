"""Frames per second delivered to a Python loop, against a C++ loop on the same SDK.

    python bench/frame_rate.py [seconds]

Each case runs the simulated board at full speed (frame rate 0). The Python loop
calls WaitForFrame and reads one pixel of the buffer's view; the C++ loop
(bench/cpp_floor.cpp, compiled here against the installed SDK libraries) calls
the SDK directly and reads the same pixel. Cases alternate between the two so
that machine noise hits both alike.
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

CASES = [
    ("640x480 8-bit", dict(width=640, height=480, bits=8, bytes=1), 4),
    ("640x480 8-bit", dict(width=640, height=480, bits=8, bytes=1), 1024),
    ("2048x2048 16-bit", dict(width=2048, height=2048, bits=16, bytes=2), 4),
    # Small frames take memory speed out of the picture: what is left is the
    # per-frame cost of the queue and of the call itself.
    ("64x64 8-bit", dict(width=64, height=64, bits=8, bytes=1), 4),
    ("64x64 8-bit", dict(width=64, height=64, bits=8, bytes=1), 1024),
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
        info = wait(1000)
        sink += int(views[info.BufferNumber][0, 1])
        frames += 1
    elapsed = time.perf_counter() - start
    grabber.AqControl(ba.AcqCommands.Abort, ba.AcqControlOptions.Wait)
    grabber.AqCleanup()
    grabber.BufferCleanup()
    grabber.Close()
    return frames / elapsed


def cpp_loop(exe, config, buffers, seconds):
    env = dict(os.environ, VXSIM_CONFIG=str(config))
    out = subprocess.run([str(exe), "0", str(buffers), str(seconds)], env=env, check=True, capture_output=True,
                         text=True).stdout.split()
    return int(out[0]) / float(out[1])


def python_in_subprocess(config, buffers, seconds):
    # A fresh interpreter reads the configuration file at its first SDK call.
    env = dict(os.environ, VXSIM_CONFIG=str(config))
    code = f"import sys; sys.path.insert(0, {str(HERE)!r}); import frame_rate; print(frame_rate.python_loop({buffers}, {seconds}))"
    out = subprocess.run([sys.executable, "-c", code], env=env, check=True, capture_output=True, text=True).stdout
    return float(out.split()[-1])


def main(seconds=2.0, rounds=3):
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_floor(tmp)
        print(f"{'case':<18} {'buffers':>7} {'python fps':>11} {'c++ fps':>11} {'python/c++':>10}")
        for name, geometry, buffers in CASES:
            config = write_config(tmp, geometry)
            py_rates, cpp_rates = [], []
            for _ in range(rounds):
                cpp_rates.append(cpp_loop(exe, config, buffers, seconds))
                py_rates.append(python_in_subprocess(config, buffers, seconds))
            py_best, cpp_best = max(py_rates), max(cpp_rates)
            print(f"{name:<18} {buffers:>7} {py_best:>11.0f} {cpp_best:>11.0f} {py_best / cpp_best:>10.2f}")


if __name__ == "__main__":
    main(*(float(arg) for arg in sys.argv[1:2]))
