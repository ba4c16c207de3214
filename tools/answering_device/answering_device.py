#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A serial device to try serival-run on, and the device of its tests: a
pseudo-terminal whose other side is linked at LINK, answering like a small
board.

    answering_device.py LINK

Commands end at CR; text is code page 1251:
    AT          -> OK CR LF
    ID?         -> VERSION 1.2 CR LF, in two pieces 50 ms apart
    Привет      -> Готово CR LF
    anything else -> ERROR CR LF
A frame is STX (02), a length N, N bytes and the XOR of all bytes before it:
    a good frame -> ACK (06), its N bytes reversed and their XOR with the ACK
    a bad sum    -> NAK (15)
So 02 03 41 42 43 41 is answered 06 43 42 41 46.

Standard output, one line each, flushed at once:
    ready LINK        the device can be opened
    heard HEX         bytes read from the line
Standard input:
    hangup            the device goes away, as an adapter pulled out
"""
import os
import select
import signal
import sys
import time
import tty

STX, ACK, NAK, CR = 0x02, 0x06, 0x15, 0x0D
SECOND_PIECE_DELAY = 0.05


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def xor(data):
    value = 0
    for byte in data:
        value ^= byte
    return value


def answers(buffer):
    """The answers to the whole requests at the start of `buffer` (a
    bytearray, consumed), each a list of pieces sent apart."""
    while buffer:
        if buffer[0] == STX:
            if len(buffer) < 2 or len(buffer) < buffer[1] + 3:
                return
            frame = bytes(buffer[:buffer[1] + 3])
            del buffer[:len(frame)]
            if xor(frame[:-1]) != frame[-1]:
                yield [bytes([NAK])]
                continue
            reply = bytes([ACK]) + frame[2:-1][::-1]
            yield [reply + bytes([xor(reply)])]
            continue
        end = buffer.find(bytes([CR]))
        if end < 0:
            return
        command = bytes(buffer[:end]).strip(b"\n")
        del buffer[:end + 1]
        if command == b"AT":
            yield [b"OK\r\n"]
        elif command == b"ID?":
            yield [b"VERS", b"ION 1.2\r\n"]
        elif command == "Привет".encode("cp1251"):
            yield ["Готово\r\n".encode("cp1251")]
        else:
            yield [b"ERROR\r\n"]


def main():
    link = sys.argv[1]
    # Stopped politely, the device still removes its link.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    master, slave = os.openpty()
    tty.setraw(slave)
    os.symlink(os.ttyname(slave), link)
    say("ready " + link)
    buffer = bytearray()
    watched = [master, sys.stdin]
    try:
        while True:
            readable, _, _ = select.select(watched, [], [])
            if sys.stdin in readable:
                line = sys.stdin.readline()
                if not line:
                    watched.remove(sys.stdin)  # run in the background: no commands
                elif line.strip() == "hangup":
                    return
            if master in readable:
                data = os.read(master, 4096)
                say("heard " + data.hex(" ").upper())
                buffer += data
                for pieces in answers(buffer):
                    for i, piece in enumerate(pieces):
                        if i:
                            time.sleep(SECOND_PIECE_DELAY)
                        os.write(master, piece)
    finally:
        os.unlink(link)
        os.close(master)
        os.close(slave)


if __name__ == "__main__":
    main()
