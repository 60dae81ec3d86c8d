#!/usr/bin/env python3
"""The wave-10 boss's final attack as one client's output shows it: the lives and shields that each strike left.

    strikes.py OUT        prints the lives and shields left after each strike, "5 4 3 2 1 0"
    strikes.py OUT trail  prints what the dumps of wave 10 with the boss on the board showed, "0:41 7, 0:40 7, ..."
    python3 -m doctest strikes.py   reads the examples below

The client dumps its screen about once a second. A client that falls behind catches up with the match in bigger steps,
so that two dumps may show two strikes or more between them: each counts as a strike of its own when the match time
between the dumps can hold them, some three seconds apart.
"""
import re
import sys

STRIKE_SECONDS = 3  # the final attack takes a shield or a life this often
QUIET_SECONDS = 4  # the longest stretch with no strike between two dumps that show one each, in whole seconds


def samples_of(text):
    """(seconds left in the wave, lives and shields) of each dump of wave 10 with the boss on the board, in order"""
    samples = []
    for dump in re.split(r"\n(?=boot\n)", text):
        wave, timer = re.search(r'waveText "WAVE (\d+)"', dump), re.search(r'timerText "(\d+):(\d+)"', dump)
        panel = dump.split("lifePanel", 1)
        if wave and timer and len(panel) > 1 and "302001(Clone)" in dump:
            # A strike takes a shield first, then a life: the panel shows each life and the shield over it.
            slots = panel[1].split("globalBuffHeader", 1)[0]
            lives = slots.count("onImage") + slots.count("shieldImage")
            samples.append((int(wave.group(1)), int(timer.group(1)) * 60 + int(timer.group(2)), lives))
    return samples


def strikes_of(samples):
    """The lives and shields left after each strike of the final attack.

    Wave 9's last enemies may still reach the castle early in wave 10; the strikes are the drops at the end of the wave,
    where the boss walks alone. The chain runs back from the last drop while each drop's strikes fit between its two
    dumps and no quiet stretch between two drops is longer than a strike's time allows.

    A dump a second, or a client behind that shows two strikes between two dumps, some six seconds apart:
    >>> strikes_of([(10, 40, 3), (10, 39, 3), (10, 38, 2), (10, 35, 1), (10, 34, 0)])
    [2, 1, 0]
    >>> strikes_of([(10, 40, 3), (10, 39, 3), (10, 38, 2), (10, 32, 0)])
    [2, 1, 0]

    Two lives lost in a second are no two strikes of the boss; a stretch with none ends the chain; wave 9 counts not:
    >>> strikes_of([(10, 40, 3), (10, 39, 3), (10, 38, 2), (10, 37, 0)])
    []
    >>> strikes_of([(10, 40, 3), (10, 39, 2), (10, 30, 2), (10, 29, 1), (10, 26, 0)])
    [1, 0]
    >>> strikes_of([(9, 5, 3), (9, 4, 2), (10, 59, 2)])
    []
    """
    drops = []  # (left before, left after, lives before, lives after) of two dumps that show fewer lives
    for (wave, left, lives), (_, left_before, before) in zip(samples[1:], samples):
        if wave == 10 and lives < before:
            drops.append((left_before, left, before, lives))
    chain = []
    for left_before, left, before, lives in reversed(drops):
        fell = before - lives
        # The dumps show whole seconds, so that strikes three seconds apart may read two apart.
        if left_before - left < STRIKE_SECONDS * (fell - 1) - 1:
            break
        if chain and not 0 <= left - chain[0][0] <= QUIET_SECONDS:
            break
        chain.insert(0, (left_before, left, before, lives))
    return [after for _, _, before, lives in chain for after in range(before - 1, lives - 1, -1)]


def main():
    samples = samples_of(open(sys.argv[1], encoding="utf-8").read())
    if sys.argv[2:] == ["trail"]:
        print(", ".join(f"{left // 60}:{left % 60:02} {lives}" for _, left, lives in samples))
    else:
        print(" ".join(str(lives) for lives in strikes_of(samples)))


if __name__ == "__main__":
    main()
