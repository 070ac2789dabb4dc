"""Shared by every area's tests: polling with a deadline or over a stretch, the interpreter lock
kept from other threads, calls on a second thread and calls blocked inside the simulated SDK there,
the SDK libraries through ctypes with their buffer-array record, the library handle of an open
board, the address of an array's memory, and scripts run in a child interpreter."""

import contextlib
import ctypes
import os
import signal
import subprocess
import sys
import textwrap
import threading
import time

import pytest
import vxsim


@contextlib.contextmanager
def interpreter_lock_kept():
    """Other Python threads get the interpreter lock only when this one blocks, not at every
    switch interval, until the block ends: a thread that calls into a library meanwhile gets
    there and then, on its way back, queues for the lock."""
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000.0)
    try:
        yield
    finally:
        sys.setswitchinterval(interval)


def until(predicate, what, timeout=10.0, keep_lock=False):
    """Polls `predicate` until it holds; fails the test after `timeout` seconds. The timeout is a
    bound against hanging, not a timing check. With `keep_lock` it polls without sleeping, so that
    (inside `interpreter_lock_kept`) no other Python thread runs meanwhile."""
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            pytest.fail(f"gave up waiting for {what}")
        if not keep_lock:
            time.sleep(0.001)


def stays(predicate, what, seconds=0.2):
    """Looks at `predicate` again and again for `seconds` and fails the test the first time it does
    not hold: how a test judges that something does not happen (a frame nobody triggered, a count
    moving on), from what the simulator reports rather than from a wait that times out. What comes
    later than the stretch goes unseen, so the stretch bounds what the check catches; it is no
    timing check."""
    deadline = time.monotonic() + seconds
    while predicate():
        if time.monotonic() > deadline:
            return
        time.sleep(0.001)
    pytest.fail(f"no longer holds: {what}")


class OnThread:
    """Runs `call` on a daemon thread of its own (`thread`, once started), keeping what it
    returned in `result` or what it raised in `error`."""

    def __init__(self, call):
        self.call = call
        self.result = self.error = None
        self.thread = threading.Thread(target=self._run, daemon=True)

    def _run(self):
        try:
            self.result = self.call()
        except BaseException as error:  # handed to the test thread
            self.error = error

    def outcome(self):
        """Joins the thread: what the call returned (what it raised is raised here)."""
        self.thread.join(10)
        assert not self.thread.is_alive(), "the call did not end"
        if self.error is not None:
            raise self.error
        return self.result


class BlockedWait(OnThread):
    """Runs `wait` on a second thread. Entering returns once that thread sleeps inside the SDK
    (vxsim.blocked_waits() counts it), so the block acts on a wait that has found its buffer set
    or port; with `sdk_call` named, that call must have been made. Leaving joins the thread and
    keeps its outcome in `result` or `error`."""

    def __init__(self, wait, sdk_call=None):
        super().__init__(wait)
        self.sdk_call = sdk_call

    def __enter__(self):
        asleep = vxsim.blocked_waits()
        made = len(vxsim.calls(self.sdk_call)) if self.sdk_call else 0
        self.thread.start()
        until(lambda: vxsim.blocked_waits() > asleep or not self.thread.is_alive(), "the wait to block")
        if not self.thread.is_alive():
            pytest.fail(f"the wait ended before it blocked: {self.error!r} {self.result!r}")
        if self.sdk_call:
            assert len(vxsim.calls(self.sdk_call)) > made, f"the blocked call is not {self.sdk_call}"
        return self

    def __exit__(self, *exc):
        self.thread.join(10)
        if self.thread.is_alive():
            vxsim.reset()  # ends every wait, so that the thread does not outlive the test
            self.thread.join(10)
        assert not self.thread.is_alive(), "the wait did not end"


def sdk_library(name):
    """One of the SDK libraries the module is linked with (Qad, VXD, ...), as ctypes sees it."""
    here = os.path.dirname(vxsim.__file__)
    libs = os.path.join(here, "VXModule.libs")
    return ctypes.CDLL(os.path.join(libs if os.path.isdir(libs) else here, f"lib{name}.so"))


class BufferArray(ctypes.Structure):
    """The library's record of a buffer set."""
    _fields_ = [("SetId", ctypes.c_uint64), ("FrameBuffers", ctypes.POINTER(ctypes.c_void_p)),
                ("NumBuffers", ctypes.c_uint32), ("FrameSize", ctypes.c_uint32), ("LastSeqBuffer", ctypes.c_uint32),
                ("Reserved0", ctypes.c_uint32), ("Reserved", ctypes.c_uint64 * 4)]


def args_of(name):
    """The argument tuples of every logged SDK call of that name, oldest first."""
    return [args for _, args in vxsim.calls(name)]


def board_handle_of(number):
    """The library handle of the (only) open handle on board `number`."""
    handles = [h for h, b in vxsim.open_handles() if b == number]
    assert len(handles) == 1, handles
    return handles[0]


def view_address(array):
    """Where the array's first element lies in memory."""
    return array.__array_interface__["data"][0]


def python_script(body):
    """A script for `python -c` that imports what this interpreter imports, the tests' support
    modules included (a subprocess fails through `until` as a test would)."""
    return f"import sys; sys.path[:0] = {[os.path.dirname(__file__)] + sys.path!r}\n" + body


def check_python(*parts, printed="done", env=None):
    """Runs the parts (each dedented on its own, one after the other) as one script in a child
    interpreter that imports what this one imports, and fails the test unless the child exits with
    status 0 having printed `printed` and nothing else: a fault that ends the child, a crash
    included, fails this test alone, with the reason. The child works in the test's folder and
    inherits this process's environment unless `env` replaces it, so a sanitizer's preload and
    options (report files included) go along. Returns the finished child, for checks of its stderr."""
    __tracebackhide__ = True
    script = python_script("\n".join(textwrap.dedent(part) for part in parts))
    # faulthandler: a crash names the script's line. The timeout only guards against a hang.
    result = subprocess.run([sys.executable, "-X", "faulthandler", "-c", script], capture_output=True, text=True,
                            timeout=60, env=env)
    status = result.returncode
    if status != 0 or result.stdout.strip() != printed:
        ended = f"signal {-status} ({signal.strsignal(-status)})" if status < 0 else f"exit status {status}"
        listing = "\n".join(f"{number:4} {line}" for number, line in enumerate(script.splitlines(), 1))
        reason = f"the child interpreter ended with {ended}\nstdout:\n{result.stdout}\nstderr:\n{result.stderr}"
        if any("log_path" in os.environ.get(name, "") for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS")):
            reason += "(a sanitizer's report goes to its log_path files, not to stderr)\n"
        pytest.fail(f"{reason}script:\n{listing}", pytrace=False)
    return result
