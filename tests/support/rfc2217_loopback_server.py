#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""An RFC 2217 port server for the tests, on 127.0.0.1: pyserial's server
side (serial.rfc2217.PortManager) in front of a loop-back port, so every
byte a client sends comes back to it, and every setting the client makes
on the port is told on standard output.

    rfc2217_loopback_server.py PORT [REFUSED_BAUD_RATE...]
    rfc2217_loopback_server.py PORT --device PATH

With --device the server serves the serial device at PATH instead of the
loop-back port (a pseudo-terminal whose other side the test plays).

Standard output, one line each, flushed at once:
    listening PORT              once connections are taken
    connected / disconnected    a client came or went
    NAME VALUE                  the client set baudrate, bytesize, parity
                                (N E O M S), stopbits, xonxoff, rtscts, dtr,
                                rts or break_condition (values as Python
                                writes them: 9600, E, 1.5, True)
Standard input, one command a line:
    lines CTS DSR RI CD         the modem lines the port shows (0 or 1 each),
                                reported to the client at once
A baud rate named on the command line is refused, as a port whose driver
cannot make it: the client is answered with the rate kept.
"""
import sys
import threading

import serial
import serial.rfc2217

from local_server import report, serve_clients

RECORDED = ("baudrate", "bytesize", "parity", "stopbits", "xonxoff", "rtscts", "dtr", "rts",
            "break_condition")
MODEM_LINES = ("cts", "dsr", "ri", "cd")

class RecordingPort:
    """A loop-back port that tells what is set on it and shows modem lines
    the test chooses."""

    def __init__(self, refused_baud_rates, url="loop://"):
        object.__setattr__(self, "_port", serial.serial_for_url(url, timeout=0.05))
        object.__setattr__(self, "_refused", refused_baud_rates)
        object.__setattr__(self, "_lines", dict.fromkeys(MODEM_LINES, False))

    def set_lines(self, values):
        self._lines.update(zip(MODEM_LINES, values))

    def __getattr__(self, name):
        if name in MODEM_LINES:
            return self._lines[name]
        return getattr(self._port, name)

    def __setattr__(self, name, value):
        if name == "baudrate" and value in self._refused:
            raise ValueError("baud rate {} refused".format(value))
        try:
            setattr(self._port, name, value)
        except OSError:
            # A device without modem lines (a pseudo-terminal) refuses
            # them; the line goes on, as with ser2net.
            if name not in ("dtr", "rts", "break_condition"):
                raise
        if name in RECORDED:
            report("{} {}".format(name, value))


class Connection:
    """The socket of one client, written from two threads."""

    def __init__(self, sock):
        self.sock = sock
        self.lock = threading.Lock()

    def write(self, data):
        with self.lock:
            try:
                self.sock.sendall(data)
            except OSError:
                pass


def port_to_client(port, manager, connection, stop):
    while not stop.is_set():
        data = port.read(port.in_waiting or 1)
        if data:
            connection.write(b"".join(manager.escape(data)))


def serve(client, port, state):
    connection = Connection(client)
    manager = serial.rfc2217.PortManager(port, connection)
    state["manager"] = manager
    stop = threading.Event()
    forward = threading.Thread(target=port_to_client, args=(port, manager, connection, stop),
                               daemon=True)
    forward.start()
    try:
        while True:
            data = client.recv(4096)
            if not data:
                break
            port.write(b"".join(manager.filter(data)))
    except OSError:
        pass
    finally:
        state["manager"] = None
        stop.set()
        forward.join()
        client.close()


def read_commands(port, state):
    for line in sys.stdin:
        words = line.split()
        if len(words) == 5 and words[0] == "lines":
            port.set_lines([word == "1" for word in words[1:]])
            manager = state.get("manager")
            if manager is not None:
                manager.check_modem_lines()


def main():
    listen_port = int(sys.argv[1])
    if sys.argv[2:3] == ["--device"]:
        port = RecordingPort(set(), sys.argv[3])
    else:
        port = RecordingPort({int(rate) for rate in sys.argv[2:]})
    state = {"manager": None}
    threading.Thread(target=read_commands, args=(port, state), daemon=True).start()

    serve_clients(listen_port, lambda client: serve(client, port, state))

if __name__ == "__main__":
    main()
