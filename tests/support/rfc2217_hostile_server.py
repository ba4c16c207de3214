#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""RFC 2217 port servers that misbehave as real ones do, for the tests, on
127.0.0.1, one client at a time.

    rfc2217_hostile_server.py PORT MODE [ANSWER_DELAY_MS]

MODE
    quiet-lines   agrees to the Telnet options and answers the settings of
                  the line (baud rate, data size, parity, stop size, flow
                  control) with the values asked; never answers DTR, RTS or
                  break, as ser2net in front of a device without modem lines
                  does. The agreement, and the answers to each batch of
                  requests that come together, wait ANSWER_DELAY_MS
                  (default 0)
    flood         as quiet-lines until it has answered the first settings of
                  the line, then asks for an option nobody has (IAC DO 99)
                  again and again without reading anything
    talking       as quiet-lines, in front of a device that has been talking:
                  60,000 bytes of the device's data (numbered lines "00000\n",
                  "00001\n", ... counted on across the blocks) go before the
                  agreement and before each batch of answers

Standard output, one line each, flushed at once:
    listening PORT          once connections are taken
    connected               a client came
    request CODE VALUE      a COM-PORT-OPTION request (decimal; the value's
                            bytes joined by '.')
    data HEX                bytes of the data stream, as they came
    disconnected            the client went
"""
import sys
import time

from local_server import report, serve_clients

IAC, DONT, DO, WONT, WILL, SB, SE = 255, 254, 253, 252, 251, 250, 240
BINARY, SGA, COM_PORT = 0, 3, 44
LINE_SETTINGS = (1, 2, 3, 4)  # baud rate, data size, parity, stop size
SET_CONTROL = 5
FLOW_CONTROL_VALUES = (0, 1, 2, 3)

AGREEMENT = bytes([IAC, WILL, BINARY, IAC, DO, BINARY, IAC, WILL, SGA, IAC, DO, SGA,
                   IAC, DO, COM_PORT])


def escaped(values):
    out = bytearray()
    for byte in values:
        out.append(byte)
        if byte == IAC:
            out.append(IAC)
    return bytes(out)


class TelnetReader:
    """Splits the client's stream into data and subnegotiations, in order."""

    def __init__(self):
        self.state = "data"
        self.sub = bytearray()

    def feed(self, chunk):
        """The chunk's events in order: ("data", bytes) and ("request",
        code, value)."""
        events = []
        data = bytearray()

        def flush_data():
            if data:
                events.append(("data", bytes(data)))
                data.clear()

        for byte in chunk:
            if self.state == "data":
                if byte == IAC:
                    self.state = "iac"
                else:
                    data.append(byte)
            elif self.state == "iac":
                if byte == IAC:
                    data.append(IAC)
                    self.state = "data"
                elif byte == SB:
                    self.sub = bytearray()
                    self.state = "sub"
                elif byte in (WILL, WONT, DO, DONT):
                    self.state = "verb"
                else:
                    self.state = "data"
            elif self.state == "verb":
                self.state = "data"
            elif self.state == "sub":
                if byte == IAC:
                    self.state = "subiac"
                else:
                    self.sub.append(byte)
            elif self.state == "subiac":
                if byte == SE:
                    if len(self.sub) >= 2 and self.sub[0] == COM_PORT:
                        flush_data()
                        events.append(("request", self.sub[1], bytes(self.sub[2:])))
                    self.state = "data"
                else:
                    self.sub.append(byte)
                    self.state = "sub"
        flush_data()
        return events


def answers(code, value):
    return code in LINE_SETTINGS or (code == SET_CONTROL and value and
                                     value[0] in FLOW_CONTROL_VALUES)


TALK_LINES = 10000


def talk(client, said):
    """Sends the device's next block of numbered lines."""
    client.sendall(b"".join(b"%05d\n" % (said[0] + i) for i in range(TALK_LINES)))
    said[0] += TALK_LINES


def serve_quiet_lines(client, delay, flood, talking):
    said = [0]
    time.sleep(delay)
    if talking:
        talk(client, said)
    client.sendall(AGREEMENT)
    reader = TelnetReader()
    while True:
        chunk = client.recv(4096)
        if not chunk:
            return
        reply = b""
        for event in reader.feed(chunk):
            if event[0] == "data":
                report("data " + event[1].hex())
                continue
            _, code, value = event
            report("request {} {}".format(code, ".".join(str(b) for b in value)))
            if answers(code, value):
                reply += (bytes([IAC, SB, COM_PORT, code + 100]) + escaped(value) +
                          bytes([IAC, SE]))
        if reply:
            time.sleep(delay)
            if talking:
                talk(client, said)
            client.sendall(reply)
            if flood:
                serve_flood(client)


def serve_flood(client):
    block = bytes([IAC, DO, 99]) * 20000
    while True:
        client.sendall(block)


def main():
    listen_port = int(sys.argv[1])
    flood = sys.argv[2] == "flood"
    talking = sys.argv[2] == "talking"
    delay = int(sys.argv[3]) / 1000 if len(sys.argv) > 3 else 0
    # A small window: a server that stops reading is felt at once.
    serve_clients(listen_port, lambda client: serve_quiet_lines(client, delay, flood, talking),
                  receive_buffer=4096)


if __name__ == "__main__":
    main()
