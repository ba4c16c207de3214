# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests' own servers share: telling the test what happens, one
line at a time on standard output, and taking one client at a time on
127.0.0.1."""
import socket
import sys
import threading

_output_lock = threading.Lock()


def report(line):
    """One line on standard output, flushed at once (from any thread)."""
    with _output_lock:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def serve_clients(listen_port, serve, receive_buffer=None):
    """Listens on 127.0.0.1:listen_port and hands each client to
    serve(client), one after the other, telling "listening PORT" once
    connections are taken and "connected" / "disconnected" around each. A
    receive buffer makes the server's window that small."""
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    if receive_buffer is not None:
        server.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    server.bind(("127.0.0.1", listen_port))
    server.listen(1)
    report("listening {}".format(listen_port))
    while True:
        client, _ = server.accept()
        client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        report("connected")
        try:
            serve(client)
        except OSError:
            pass
        client.close()
        report("disconnected")
