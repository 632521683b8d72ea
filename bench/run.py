#!/usr/bin/env python3
"""Times the tool against the floor of writing its own transcript.

usage: bench/run.py BUILD_DIR [RUNS]

For each workload of generate.py: the median time of RUNS runs (5 unless
given) of the tool and of the floor (felbonto_replay writing the tool's
transcript one line per write), with the console to /dev/null and to a file;
their ratio; the tool's peak memory (/usr/bin/time); and for compute_heavy
the nanoseconds per row-pair test.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def timed(command, sink):
    with open(sink, "wb") as out:
        start = time.perf_counter()
        subprocess.run(command, stdout=out, stdin=subprocess.DEVNULL,
                       check=True)
        return time.perf_counter() - start


def median_time(command, sink, runs):
    return statistics.median(timed(command, sink) for _ in range(runs))


def floor_time(replay, transcript, sink):
    """The replay's own time for its writes, without loading the file."""
    with open(sink, "wb") as out:
        result = subprocess.run([replay, transcript], stdout=out,
                                stderr=subprocess.PIPE, check=True, text=True)
    return float(result.stderr)


def peak_kb(command):
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command,
                            stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, check=True, text=True)
    return int(result.stderr.strip().splitlines()[-1])


def passes(transcript):
    with open(transcript, "rb") as f:
        return f.read().count(b"\nEredmenymatrix:\n")


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    felbonto = os.path.join(build, "felbonto")
    replay = os.path.join(build, "bench", "felbonto_replay")
    work = tempfile.mkdtemp()
    subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), work],
                   check=True)
    names = ["print_heavy", "wide", "compute_heavy", "compute_base",
             "scale_250", "scale_500", "scale_1000", "scale_2000"]
    print("| workload | transcript MB | passes | sink | tool s | floor s | "
          "ratio | peak KB |")
    print("|---|---|---|---|---|---|---|---|")
    times = {}
    for name in names:
        source = os.path.join(work, name + ".txt")
        tool = [felbonto, source, os.path.join(work, name + ".out")]
        transcript = os.path.join(work, name + ".console")
        timed(tool, transcript)
        size = os.path.getsize(transcript) / 1e6
        memory = peak_kb(tool)
        for sink_name, sink in (("/dev/null", os.devnull),
                                ("file", os.path.join(work, "sink"))):
            t = median_time(tool, sink, runs)
            floor = statistics.median(
                floor_time(replay, transcript, sink) for _ in range(runs))
            times[(name, sink_name)] = t
            print("| %s | %.1f | %d | %s | %.3f | %.3f | %.2f | %d |" %
                  (name, size, passes(transcript), sink_name, t, floor,
                   t / floor, memory))
    k = 1500
    tests = k * (k - 1) // 2 * 40 * passes(os.path.join(work,
                                                         "compute_heavy.console"))
    chase = times[("compute_heavy", "/dev/null")] - times[("compute_base",
                                                           "/dev/null")]
    print("\ncompute_heavy: %d row-pair tests, %.2f ns per test" %
          (tests, chase / tests * 1e9))


if __name__ == "__main__":
    main()
