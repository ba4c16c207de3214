#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The flood of bench_terminal, played to another serial terminal: CuteCom
# (Debian's package), so the two can be compared on the same machine and X
# server in one sitting. A pseudo-terminal stands for the device; CuteCom is
# given its name in a session of its own, started, and its Open button
# clicked (xdotool); then 2.48 MB of the same 64-byte lines go out as fast
# as the line takes them, and the process's CPU time from the first byte to
# the moment it stops using any is divided by the megabytes.
#
#   DISPLAY=:88 bench/peer_flood.py [RUNS]
#
# Needs cutecom and xdotool. CuteCom's settings (~/.config/CuteCom) are put
# back as they were afterwards.
import os
import shutil
import subprocess
import sys
import time
import tty

LINES = 38750
CONFIG_DIR = os.path.expanduser("~/.config/CuteCom")
CONFIG = os.path.join(CONFIG_DIR, "CuteCom5.conf")
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def peak_memory_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def holds(pid, path):
    target = os.path.realpath(path)
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            if os.readlink(f"/proc/{pid}/fd/{fd}") == target:
                return True
        except OSError:
            pass
    return False


def flood_bytes():
    return b"".join(
        b"%06d abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ01\r\n" % (i % 1000000)
        for i in range(LINES))


def one_run(data):
    master, slave = os.openpty()
    tty.setraw(slave)
    device = os.ttyname(slave)
    os.makedirs(CONFIG_DIR, exist_ok=True)
    with open(CONFIG, "w") as f:
        f.write("[sessions]\n1\\BaudRate=115200\n1\\DataBits=8\n"
                f"1\\Device={device}\n1\\FlowControl=0\n1\\OpenMode=3\n1\\Parity=0\n"
                "1\\StopBits=1\n1\\autoReconnect=false\n1\\name=Default\n"
                "1\\showCtrlCharacters=false\n1\\showTimestamp=false\nsize=1\n")
    peer = subprocess.Popen(["cutecom"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 20
        window = ""
        while not window and time.monotonic() < deadline:
            time.sleep(0.3)
            found = subprocess.run(["xdotool", "search", "--pid", str(peer.pid), "--name", "CuteCom"],
                                   capture_output=True, text=True).stdout.split()
            window = found[-1] if found else ""
        if not window:
            sys.exit("CuteCom showed no window")
        time.sleep(1)
        # The Open button at the left end of the top bar.
        subprocess.run(["xdotool", "mousemove", "--window", window, "50", "42", "click", "1"],
                       check=True)
        while not holds(peer.pid, device):
            if time.monotonic() > deadline:
                sys.exit(f"CuteCom did not open {device}")
            time.sleep(0.1)
        time.sleep(1)
        before = cpu_seconds(peer.pid)
        start = time.monotonic()
        view = memoryview(data)
        while view:
            view = view[os.write(master, view[:4096]):]
        sent = time.monotonic()
        # Busy until its CPU time stands still for a second.
        last, still_since = cpu_seconds(peer.pid), time.monotonic()
        while time.monotonic() - still_since < 1.0:
            time.sleep(0.1)
            now = cpu_seconds(peer.pid)
            if now != last:
                last, still_since = now, time.monotonic()
        cpu = last - before
        mb = len(data) / 1e6
        print(f"peer flood: CPU per MB received and shown     {cpu / mb:8.3f} s/MB   "
              f"(sending {sent - start:.2f} s, peak memory {peak_memory_mb(peer.pid):.1f} MB)",
              flush=True)
    finally:
        peer.terminate()
        peer.wait()
        os.close(master)
        os.close(slave)


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    for tool in ("cutecom", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing")
    kept = None
    if os.path.exists(CONFIG):
        with open(CONFIG, "rb") as f:
            kept = f.read()
    data = flood_bytes()
    try:
        for _ in range(runs):
            one_run(data)
    finally:
        if kept is None:
            os.remove(CONFIG)
        else:
            with open(CONFIG, "wb") as f:
                f.write(kept)


if __name__ == "__main__":
    main()
