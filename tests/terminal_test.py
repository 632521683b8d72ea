#!/usr/bin/env python3
"""The console on a real terminal.

The pause: the prompt appears, the tool waits for one key (a multi-byte key
is taken whole), and the terminal's settings are the same afterwards, also
when the wait is interrupted with Ctrl-C. It does not wait when nobody can
answer: in a background job, or with the console redirected to a file.

The writes: on a terminal each line is written as it ends, one write per
line; off a terminal the transcript goes out in blocks.

usage: terminal_test.py FELBONTO INPUT IO_SHIM
"""
import fcntl
import os
import select
import signal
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


def make_controlling_terminal():
    os.setsid()
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


def writes_logged(path):
    """(bytes, line ends, ends with a line end) of each logged write."""
    with open(path) as log:
        return [tuple(int(x) for x in line.split()) for line in log]


def run(felbonto, input_path, keys, label, env=None, typed=b""):
    master, slave = os.openpty()
    before = termios.tcgetattr(slave)

    with tempfile.TemporaryDirectory() as work:
        child = subprocess.Popen(
            [felbonto, input_path, os.path.join(work, "out")],
            stdin=slave, stdout=slave, stderr=slave, env=env,
            preexec_fn=make_controlling_terminal)
        os.write(master, typed)
        shown = read_until(master, PROMPT, 10)
        check(shown.endswith(b"vesztesegmentes\r\n\r\n" + PROMPT),
              label + ": transcript and prompt")
        waiting = termios.tcgetattr(slave)
        check(not waiting[3] & (termios.ECHO | termios.ICANON),
              label + ": no echo and no line mode while waiting")
        time.sleep(0.3)
        check(child.poll() is None, label + ": waits for a key")
        if isinstance(keys, int):
            os.kill(child.pid, keys)
        else:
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


def run_without_key(command, label, stdout=None):
    """Runs `command` on a new terminal and gives it no key: it must end on
    its own. Returns its status and what reached the terminal."""
    master, slave = os.openpty()
    child = subprocess.Popen(
        command, stdin=slave, stdout=stdout if stdout else slave,
        stderr=slave, preexec_fn=make_controlling_terminal)
    try:
        status = child.wait(timeout=10)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
        status = None
        check(False, label + ": ends without a key")
    shown = read_until(master, b"\x00", 0.5)
    os.close(master)
    os.close(slave)
    return status, shown


def check_no_waiting(felbonto, input_path):
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "out")
        # A background job of a shell with job control: its own process
        # group, not the terminal's foreground one.
        status, shown = run_without_key(
            ["bash", "-c", 'set -m; "$0" "$1" "$2" & wait $!; echo "status=$?"',
             felbonto, input_path, out], "background job")
        check(b"status=0" in shown,
              "background job: exit status 0, got %r" % shown[-40:])
        check(PROMPT not in shown, "background job: no prompt")
        check(b"vesztesegmentes" in shown, "background job: transcript shown")

        console = os.path.join(work, "console")
        with open(console, "wb") as log:
            status, _ = run_without_key([felbonto, input_path, out],
                                        "console redirected", stdout=log)
        check(status == 0, "console redirected: exit status 0, got %r" % status)
        with open(console, "rb") as log:
            text = log.read()
        check(PROMPT not in text and text.endswith(b"vesztesegmentes\n\n"),
              "console redirected: no prompt in the file")


def check_writes(felbonto, input_path, shim):
    with tempfile.TemporaryDirectory() as work:
        # A sanitizer runtime wants to be loaded first; the shim is tiny.
        asan = os.environ.get("ASAN_OPTIONS", "")
        env = dict(os.environ, LD_PRELOAD=shim,
                   ASAN_OPTIONS=asan + ":verify_asan_link_order=0",
                   FELBONTO_LOG_WRITES=os.path.join(work, "terminal"))
        run(felbonto, input_path, b"x", "logged writes", env)
        writes = writes_logged(env["FELBONTO_LOG_WRITES"])
        # The prompt and the line end after the key close the list.
        lines = writes[:-2]
        check(len(lines) > 10 and all(w[1:] == (1, 1) for w in lines),
              "terminal: one write per line, got %r" % writes)

        env["FELBONTO_LOG_WRITES"] = os.path.join(work, "file")
        with open(os.path.join(work, "console"), "wb") as log:
            subprocess.run([felbonto, input_path, os.path.join(work, "out")],
                           stdin=subprocess.DEVNULL, stdout=log, env=env,
                           check=False)
        writes = writes_logged(env["FELBONTO_LOG_WRITES"])
        check(len(writes) == 1, "file: the transcript in one block, got %r"
              % writes)


def main():
    felbonto, input_path, shim = sys.argv[1], sys.argv[2], sys.argv[3]
    for label, keys in (("letter", b"x"), ("arrow key", b"\x1b[A"),
                        ("accented letter", "\u00e1".encode())):
        status, after, leftover = run(felbonto, input_path, keys, label)
        check(status == 0, label + ": exit status 0, got %r" % status)
        check(after == b"\r\n", label + ": line end after the key")
        check(leftover == b"", label + ": nothing left over, got %r" % leftover)
    status, _, _ = run(felbonto, input_path, b"\x03", "Ctrl-C")
    check(status == -2, "Ctrl-C: ends by SIGINT, got %r" % status)
    # Any signal that ends the program at the prompt leaves the terminal as
    # it found it, not only the keyboard's.
    for number in (signal.SIGUSR1, signal.SIGALRM, signal.SIGTERM,
                   signal.SIGRTMIN + 2):
        name = "signal %d" % number
        status, _, _ = run(felbonto, input_path, int(number), name)
        check(status == -number, name + ": ends by it, got %r" % status)
    # Input typed at the terminal: the empty line ends the reading, and the
    # tool does not wait for more text to say whether any follows.
    status, _, _ = run(felbonto, "/dev/stdin", b"x", "typed input",
                       typed=b"A,B\nB,C\n\nB->C\n\n")
    check(status == 0, "typed input: exit status 0, got %r" % status)
    check_no_waiting(felbonto, input_path)
    check_writes(felbonto, input_path, shim)
    if failures:
        sys.exit(1)
    print("all terminal checks passed")


if __name__ == "__main__":
    main()
