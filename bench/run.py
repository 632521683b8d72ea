#!/usr/bin/env python3
"""Times the tool against the floors of writing its own transcript.

usage: bench/run.py BUILD_DIR [RUNS] [--felbonto PATH]

BUILD_DIR is a build configured with -DFELBONTO_BENCH=ON; --felbonto times
another binary (an older build, say) against the same floors.

For each workload of generate.py, the median of RUNS runs (5 unless given)
with the console to a file and to a pipe:
  - the tool's time;
  - the line floor: felbonto_replay writing the tool's transcript one line
    per write, as a console flushed at every line end must;
  - the block floor: the same bytes in 64 KiB writes;
  - the block floor as a whole process: the replay's wall time, its start
    and its loading of the transcript included, as the tool's time is;
  - the tool's ratio to each, and its peak memory (/usr/bin/time).
Then, from felbonto_chase_stats, the row pairs the chase compares with rows
grouped and with every pair tested.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WORKLOADS = ["print_heavy", "agree_60", "wide", "compute_heavy",
             "compute_base", "rare_5000", "scale_250", "scale_500",
             "scale_1000", "scale_2000"]


def tool_time(command, sink):
    """Seconds from start to exit, the console to a file or drained from a
    pipe as fast as it comes. The file is emptied before the clock starts,
    as it is for the floors: freeing the last run's pages is no part of
    either."""
    if sink == "pipe":
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=subprocess.PIPE,
                                 stdin=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        while child.stdout.read(1 << 16):
            pass
        child.wait()
        return time.perf_counter() - start
    with open(sink, "wb") as out:
        start = time.perf_counter()
        subprocess.run(command, stdout=out, stdin=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        return time.perf_counter() - start


def floor_time(replay, mode, transcript, sink):
    """The replay's own time for its writes, without loading the file."""
    if sink == "pipe":
        child = subprocess.Popen([replay, mode, transcript],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        while child.stdout.read(1 << 16):
            pass
        return float(child.stderr.read())
    with open(sink, "wb") as out:
        result = subprocess.run([replay, mode, transcript], stdout=out,
                                stderr=subprocess.PIPE, check=True, text=True)
    return float(result.stderr)


def cpu_time(command, sink):
    """User and system CPU seconds of the whole process, the console to a
    file: what the run costs the machine, whatever else it waits for."""
    with open(sink, "wb") as out:
        child = subprocess.Popen(command, stdout=out, stdin=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(child.pid, 0)
        child.returncode = 0
        return usage.ru_utime + usage.ru_stime


def peak_kb(command):
    with tempfile.NamedTemporaryFile("r") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] +
                       command, stdout=subprocess.DEVNULL,
                       stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return int(report.read().strip().splitlines()[-1])


def passes(transcript):
    with open(transcript, "rb") as f:
        return f.read().count(b"\nEredmenymatrix:\n")


def median(f, runs):
    return statistics.median(f() for _ in range(runs))


def main():
    args = sys.argv[1:]
    felbonto = None
    if "--felbonto" in args:
        i = args.index("--felbonto")
        felbonto = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    build = os.path.abspath(args[0])
    runs = int(args[1]) if len(args) > 1 else 5
    felbonto = felbonto or os.path.join(build, "felbonto")
    replay = os.path.join(build, "bench", "felbonto_replay")
    stats = os.path.join(build, "bench", "felbonto_chase_stats")
    work = tempfile.mkdtemp()
    subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), work],
                   check=True)
    print("| workload | transcript MB | passes | sink | tool s | line floor s "
          "| block floor s | block process s | / line | / block "
          "| / block process | peak KB |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for name in WORKLOADS:
        source = os.path.join(work, name + ".txt")
        tool = [felbonto, source, os.path.join(work, name + ".out")]
        transcript = os.path.join(work, name + ".console")
        tool_time(tool, transcript)
        size = os.path.getsize(transcript) / 1e6
        memory = peak_kb(tool)
        for sink_name, sink in (("file", os.path.join(work, "sink")),
                                ("pipe", "pipe")):
            t = median(lambda: tool_time(tool, sink), runs)
            lines = median(lambda: floor_time(replay, "lines", transcript,
                                              sink), runs)
            blocks = median(lambda: floor_time(replay, "blocks", transcript,
                                               sink), runs)
            process = median(lambda: tool_time(
                [replay, "blocks", transcript], sink), runs)
            print("| %s | %.1f | %d | %s | %.3f | %.3f | %.4f | %.4f | %.2f "
                  "| %.1f | %.1f | %d |" % (
                      name, size, passes(transcript), sink_name, t, lines,
                      blocks, process, t / max(lines, 1e-6),
                      t / max(blocks, 1e-6), t / max(process, 1e-6), memory))
    print("\n| workload | tool CPU s | block process CPU s | / block process |")
    print("|---|---|---|---|")
    sink = os.path.join(work, "sink")
    for name in WORKLOADS:
        source = os.path.join(work, name + ".txt")
        tool = [felbonto, source, os.path.join(work, name + ".out")]
        transcript = os.path.join(work, name + ".console")
        t = median(lambda: cpu_time(tool, sink), runs)
        floor = median(lambda: cpu_time([replay, "blocks", transcript], sink),
                       runs)
        print("| %s | %.4f | %.4f | %.2f |" % (name, t, floor,
                                              t / max(floor, 1e-6)))
    print("\n| workload | pair tests, grouped | pair tests, pair loop | "
          "chase s, grouped | chase s, pair loop |")
    print("|---|---|---|---|---|")
    for name in WORKLOADS:
        out = subprocess.run([stats, os.path.join(work, name + ".txt")],
                             capture_output=True, text=True, check=True).stdout
        rows = {line.split()[0]: line.split()[1:] for line in out.splitlines()}
        print("| %s | %s | %s | %s | %s |" % (
            name, rows["grouped"][0], rows["pair_loop"][0],
            rows["grouped"][3], rows["pair_loop"][3]))


if __name__ == "__main__":
    main()
