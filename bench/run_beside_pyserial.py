#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""serival-run beside a pyserial script on the same device, in one sitting.

The device is a pseudo-terminal played by this script; both clients open its
other end as a serial port. Every time is taken on the device's side, so the
two clients are judged by the same clock and the same bytes:

  stream    the device streams "tick NNNNN" lines without a pause once it
            hears STREAM; the client waits for "tick 00005" and answers SEEN.
            Figure: from the device writing that line to it reading SEEN.
  exchange  200 times AT, answered OK at once. Figure: from the first AT read
            to the last OK written.
  stall     the device reads nothing for 2 s while 20,000 bytes are sent to
            it. Figure: how many bytes it got, and the client's exit status
            (serival-run, --timeout 1000 and 5000) or its write's outcome.

  bench/run_beside_pyserial.py [--runs N] [--serival-run PATH] [SCENARIO ...]

PATH is build/release/src/serival-run unless given. pyserial is the system's
(python3-serial); run it with /usr/bin/python3 where another Python comes
first in PATH.
"""
import argparse
import os
import select
import statistics
import subprocess
import sys
import tempfile
import termios
import threading
import time
import tty

import serial  # pyserial

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_RUN = os.path.join(HERE, "..", "build", "release", "src", "serival-run")
STALL_BYTES = 20000
STALL_SECONDS = 2.0
EXCHANGES = 200


class Device:
    """The device side of a fresh pseudo-terminal, raw, with a reader thread."""

    def __init__(self):
        self.master, slave = os.openpty()
        tty.setraw(slave)
        attributes = termios.tcgetattr(slave)
        attributes[3] &= ~termios.ECHO
        termios.tcsetattr(slave, termios.TCSANOW, attributes)
        self.path = os.ttyname(slave)
        self.slave = slave  # kept open, so the device stays while clients come and go
        self.heard = bytearray()
        self.lock = threading.Lock()
        self.reading = True
        self.stop = False

    def close(self):
        self.stop = True
        os.close(self.master)
        os.close(self.slave)

    def read_some(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return b""
        try:
            return os.read(self.master, 65536)
        except OSError:
            return b""

    def wait_for(self, text, timeout=30.0):
        """Reads until `text` has come; the time it came, or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.heard:
                at = time.monotonic()
                self.heard = self.heard[self.heard.index(text) + len(text):]
                return at
            self.heard += self.read_some(0.05)
        return None

    def write(self, data):
        view = memoryview(data)
        while view:
            _, ready, _ = select.select([], [self.master], [], 5)
            if not ready:
                raise RuntimeError("the client reads nothing")
            view = view[os.write(self.master, view):]


def serival_run(program, script, extra=()):
    """Starts serival-run quietly on a script file; the process."""
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "bench.srv")
    with open(path, "w", encoding="utf-8") as file:
        file.write(script)
    return subprocess.Popen([os.path.abspath(program), "-q", *extra, path], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, cwd=folder)


# --- stream ---

def stream_device(device, ready):
    """Waits for STREAM, then writes ticks until SEEN; the latency in ms."""
    if device.wait_for(b"STREAM") is None:
        return None
    ready.set()
    written_at = None
    number = 0
    while True:
        number += 1
        line = b"tick %05d\r\n" % number
        device.write(line)
        if number == 5:
            written_at = time.monotonic()
        # A line every 0.5 ms: never as quiet as a poll of the receiver.
        time.sleep(0.0005)
        device.heard += device.read_some(0)
        if b"SEEN" in device.heard:
            return (time.monotonic() - written_at) * 1000 if written_at else None
        if number > 100000:
            return None


def stream_serival(device, program):
    ready = threading.Event()
    process = serival_run(program, "send STREAM\nexpect tick 00005 1000\nsend SEEN\n",
                          ["--port", device.path])
    latency = stream_device(device, ready)
    process.wait(30)
    return latency


def stream_pyserial(device, _program):
    ready = threading.Event()
    result = {}

    def client():
        port = serial.Serial(device.path, 115200, timeout=1)
        port.write(b"STREAM\r")
        seen = b""
        while b"tick 00005" not in seen:
            seen += port.read(max(1, port.in_waiting))
        port.write(b"SEEN\r")
        port.flush()
        time.sleep(0.1)
        port.close()

    thread = threading.Thread(target=client)
    thread.start()
    result["latency"] = stream_device(device, ready)
    thread.join(30)
    return result["latency"]


# --- exchange ---

def exchange_device(device):
    first = None
    for _ in range(EXCHANGES):
        at = device.wait_for(b"AT\r")
        if at is None:
            return None
        first = first or at
        device.write(b"OK\r\n")
    return (time.monotonic() - first) * 1000


def exchange_serival(device, program):
    process = serival_run(program, "send AT\nexpect OK\n" * EXCHANGES, ["--port", device.path])
    took = exchange_device(device)
    process.wait(30)
    return took if process.returncode == 0 else None


def exchange_pyserial(device, _program):
    def client():
        port = serial.Serial(device.path, 115200, timeout=1)
        for _ in range(EXCHANGES):
            port.write(b"AT\r")
            seen = b""
            while b"OK" not in seen:
                seen += port.read(max(1, port.in_waiting))
        port.close()

    thread = threading.Thread(target=client)
    thread.start()
    took = exchange_device(device)
    thread.join(30)
    return took


# --- stall ---

def stall_device(device):
    """Reads nothing for STALL_SECONDS, then everything for 10 s; the count."""
    time.sleep(STALL_SECONDS)
    got = 0
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and got < STALL_BYTES + 1:
        got += len(device.read_some(0.2))
    return got


def stall_serival(timeout_ms):
    def run(device, program):
        process = serival_run(program, "send " + "x" * STALL_BYTES + "\n",
                              ["--port", device.path, "--timeout", str(timeout_ms)])
        got = stall_device(device)
        process.wait(30)
        return "%d of %d bytes, exit %d" % (got, STALL_BYTES + 1, process.returncode)
    return run


def stall_pyserial(device, _program):
    outcome = {}

    def client():
        port = serial.Serial(device.path, 115200, write_timeout=5)
        try:
            port.write(b"x" * STALL_BYTES + b"\r")
            port.flush()
            outcome["said"] = "written"
        except serial.SerialTimeoutException:
            outcome["said"] = "write timeout"
        port.close()

    thread = threading.Thread(target=client)
    thread.start()
    got = stall_device(device)
    thread.join(30)
    return "%d of %d bytes, %s" % (got, STALL_BYTES + 1, outcome.get("said"))


SCENARIOS = {
    "stream": [("serival-run", stream_serival), ("pyserial", stream_pyserial)],
    "exchange": [("serival-run", exchange_serival), ("pyserial", exchange_pyserial)],
    "stall": [("serival-run --timeout 1000", stall_serival(1000)),
              ("serival-run --timeout 5000", stall_serival(5000)),
              ("pyserial write_timeout 5", stall_pyserial)],
}
UNITS = {"stream": "ms from the line written to SEEN read",
         "exchange": "ms for %d exchanges" % EXCHANGES}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--serival-run", default=DEFAULT_RUN)
    parser.add_argument("scenarios", nargs="*", default=list(SCENARIOS))
    options = parser.parse_args()
    for name in options.scenarios:
        for client, run in SCENARIOS[name]:
            results = []
            for _ in range(options.runs if name != "stall" else 1):
                device = Device()
                try:
                    results.append(run(device, options.serival_run))
                finally:
                    device.close()
            if name == "stall":
                print("%-9s %-28s %s" % (name, client, results[0]))
                continue
            numbers = [r for r in results if r is not None]
            if not numbers:
                print("%-9s %-28s failed" % (name, client))
                continue
            print("%-9s %-28s median %.2f, min %.2f, max %.2f %s (%d of %d runs)" %
                  (name, client, statistics.median(numbers), min(numbers), max(numbers),
                   UNITS[name], len(numbers), len(results)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
