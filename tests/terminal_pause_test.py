#!/usr/bin/env python3
"""The pause on a real terminal: the prompt appears, the tool waits for one
key (a multi-byte key is taken whole), and the terminal's settings are the
same afterwards, also when the wait is interrupted with Ctrl-C.

usage: terminal_pause_test.py FELBONTO INPUT
"""
import fcntl
import os
import select
import subprocess
import sys
import tempfile
import termios
import time

PROMPT = b"A folytatashoz nyomjon meg egy billentyut . . ."
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def read_until(fd, needle, timeout):
    data = b""
    deadline = time.time() + timeout
    while needle not in data and time.time() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
    return data


def pending_input(slave):
    """Bytes left unread on the terminal's input queue."""
    attrs = termios.tcgetattr(slave)
    raw = list(attrs)
    raw[3] &= ~(termios.ICANON | termios.ECHO)
    raw[6] = list(attrs[6])
    raw[6][termios.VMIN] = 0
    raw[6][termios.VTIME] = 0
    termios.tcsetattr(slave, termios.TCSANOW, raw)
    try:
        return os.read(slave, 4096)
    finally:
        termios.tcsetattr(slave, termios.TCSANOW, attrs)


def run(felbonto, input_path, keys, label):
    master, slave = os.openpty()
    before = termios.tcgetattr(slave)

    def make_controlling_terminal():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    with tempfile.TemporaryDirectory() as work:
        child = subprocess.Popen(
            [felbonto, input_path, os.path.join(work, "out")],
            stdin=slave, stdout=slave, stderr=slave,
            preexec_fn=make_controlling_terminal)
        shown = read_until(master, PROMPT, 10)
        check(shown.endswith(b"vesztesegmentes\r\n\r\n" + PROMPT),
              label + ": transcript and prompt")
        waiting = termios.tcgetattr(slave)
        check(not waiting[3] & (termios.ECHO | termios.ICANON),
              label + ": no echo and no line mode while waiting")
        time.sleep(0.3)
        check(child.poll() is None, label + ": waits for a key")
        os.write(master, keys)
        try:
            status = child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            child.kill()
            status = None
            check(False, label + ": ends after the key")
        after_prompt = read_until(master, b"\n", 1)
        check(termios.tcgetattr(slave) == before,
              label + ": terminal settings restored")
        leftover = pending_input(slave)
    os.close(master)
    os.close(slave)
    return status, after_prompt, leftover


def main():
    felbonto, input_path = sys.argv[1], sys.argv[2]
    for label, keys in (("letter", b"x"), ("arrow key", b"\x1b[A"),
                        ("accented letter", "\u00e1".encode())):
        status, after, leftover = run(felbonto, input_path, keys, label)
        check(status == 0, label + ": exit status 0, got %r" % status)
        check(after == b"\r\n", label + ": line end after the key")
        check(leftover == b"", label + ": nothing left over, got %r" % leftover)
    status, _, _ = run(felbonto, input_path, b"\x03", "Ctrl-C")
    check(status == -2, "Ctrl-C: ends by SIGINT, got %r" % status)
    if failures:
        sys.exit(1)
    print("all terminal checks passed")


if __name__ == "__main__":
    main()
