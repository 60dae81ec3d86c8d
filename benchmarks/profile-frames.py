#!/usr/bin/env python3
"""Sums the battle bench's per-frame callgrind profiles (benchmarks/profile): the instructions of each measured frame
on the main thread, and each function's inclusive and own instructions over them, a frame.

    profile-frames.py FOLDER [TOP]

A profile's label names its frame, the simulation ticks it ran and whether its field held the scene's counts ("frame
12, 1 ticks" or "frame 12, 0 ticks, not measured"); only measured frames are counted. The inclusive cost of a function
is its own plus that of the calls it made, as callgrind_annotate --inclusive=yes adds them (a recursive call counts
again at each depth)."""
import collections
import os
import re
import statistics
import sys

LABEL = re.compile(r"frame (\d+), (\d+) ticks(, not measured)?")
MAIN_THREAD = "-01"


def read(path):
    """The label, the total and each function's own and inclusive instructions of one profile."""
    label, total = None, 0
    own, inclusive = collections.Counter(), collections.Counter()
    names = {}  # compressed "(id)" to name, for fn= and cfn= alike
    function = None
    call_pending = False

    def name_of(text):
        match = re.match(r"\((\d+)\)(?:\s+(.*))?", text)
        if not match:
            return text
        if match.group(2):
            names[match.group(1)] = match.group(2)
        return names.get(match.group(1), text)

    with open(path, errors="replace") as lines:
        for line in lines:
            if line.startswith("desc: Trigger:"):
                label = line
            elif line.startswith(("totals:", "summary:")):
                total = int(line.split()[1])
            elif line.startswith("fn="):
                function = name_of(line[3:].strip())
                call_pending = False
            elif line.startswith("cfn="):
                name_of(line[4:].strip())
            elif line.startswith("calls="):
                call_pending = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                fields = line.split()
                if len(fields) < 2 or function is None:
                    continue
                cost = int(fields[1])
                inclusive[function] += cost
                if call_pending:
                    call_pending = False
                else:
                    own[function] += cost
    return label, total, own, inclusive


def main():
    folder = sys.argv[1]
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    totals = {}  # frame: (instructions, ticks)
    own, inclusive = collections.Counter(), collections.Counter()
    others = 0
    for file in sorted(os.listdir(folder)):
        if not file.startswith("callgrind.out"):
            continue
        label, total, file_own, file_inclusive = read(os.path.join(folder, file))
        match = LABEL.search(label or "")
        if not match or match.group(3):
            continue
        if not file.endswith(MAIN_THREAD):
            others += total
            continue
        totals[int(match.group(1))] = (total, int(match.group(2)))
        own.update(file_own)
        inclusive.update(file_inclusive)
    if not totals:
        sys.exit("profile-frames: no measured frame's profile in " + folder)
    counts = sorted(total for total, _ in totals.values())
    frames = len(counts)

    def millions(values):
        return "mean %.3f, median %.3f, p99 %.3f, most %.3f" % (
            statistics.mean(values) / 1e6,
            values[len(values) // 2] / 1e6,
            values[min(len(values) - 1, int(len(values) * 0.99))] / 1e6,
            values[-1] / 1e6,
        )

    print("%d measured frames, million instructions a frame on the main thread: %s" % (frames, millions(counts)))
    for ticked, what in ((True, "with a tick"), (False, "without one")):
        part = sorted(total for total, ticks in totals.values() if (ticks > 0) == ticked)
        if part:
            print("  %d %s: %s" % (len(part), what, millions(part)))
    print("other threads while frames were timed: %.3f million a frame" % (others / frames / 1e6))
    for title, counter in (("inclusive", inclusive), ("own", own)):
        print("\nthousand instructions a frame, %s:" % title)
        for function, cost in counter.most_common(top):
            print("%10.1f  %s" % (cost / frames / 1e3, function[:160]))


if __name__ == "__main__":
    main()
