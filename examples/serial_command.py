"""Send one command to the camera on a Camera Link serial port and print its answer.

    python examples/serial_command.py [command] [port]

The command defaults to "id?" (the camera's model name); a carriage return is added.
The simulated camera also knows "exp?" and "exp=<microseconds>".
"""
import sys

from VXModule import CLComm


def ask(port, command, timeout_ms=1000):
    """Writes `command` and collects the answer up to its carriage return (or the timeout)."""
    port.FlushPort()  # an answer left over from earlier is not this command's
    port.SerialWrite(command + "\r")
    answer = b""
    while not answer.endswith(b"\r"):
        # Waits for the first bytes, then returns what has arrived; the interpreter
        # lock is released meanwhile. Nothing at all means the camera stayed silent.
        chunk = port.SerialReadEx(timeout_ms)
        if not chunk:
            break
        answer += chunk
    return answer


def main(command="id?", serial_index=0):
    port = CLComm.clsCLAllSerial()
    port.SerialInit(serial_index)
    try:
        info = port.PortInfo
        print(f"port {serial_index}: {info.PortID} by {info.ManufacturerName}, {info.Version.name}")
        answer = ask(port, command)
        if answer:
            print(f"{command!r} -> {answer.decode('ascii', 'replace').rstrip()!r}")
        else:
            print(f"{command!r}: no answer")
    finally:
        port.SerialClose()


if __name__ == "__main__":
    main(*sys.argv[1:2], *(int(a) for a in sys.argv[2:3]))
