#!/usr/bin/env python3
"""What a client that plays nothing saw of its partner's lane once the partner's game was killed: when the lane's hits
stopped, when they came back, when the bot came and whether the match ended first, and when the partner's card was
marked away and then bot.

    absent.py OUT AT_KILL  prints "SILENT BACK BOT ENDED AWAY MARKED", the dumps after the kill at which each was first
                           seen ("-" for one that was not); AT_KILL is a copy of OUT taken at the kill
    python3 -m doctest absent.py   reads the examples below

The client dumps its screen about once a second. It fields nothing, so every hit number on its board comes from the
partner's captain and heroes: fired by the partner's own game until the kill, then by nobody until the relay finds that
game gone and the slot is marked absent, then by this client until the bot takes the slot over.
"""
import re
import sys


def samples_of(text):
    r"""(hit numbers shown, a bot is on the board, the result shows, the partner card's mark) of each dump of the
    battle, in order; the mark is "away", "bot" or None. The result popup hides the HUD and its wave: a dump of it counts
    all the same, and those of the lobby after it do not.

    >>> samples_of('boot\n waveText "WAVE 2"\n Floating - Enemy Damage\n   partnerAwayText "AWAY"\n'
    ...            'boot\n clearWaveText "1"\n   partnerBotText "BOT"\nboot\n lobby')
    [(1, False, False, 'away'), (0, False, True, 'bot')]
    """
    marks = {"partnerAwayText": "away", "partnerBotText": "bot"}
    return [
        (
            dump.count("Floating - Enemy Damage"),
            "Bot_Slot" in dump,
            "clearWaveText" in dump,
            next((mark for label, mark in marks.items() if label in dump), None),
        )
        for dump in re.split(r"\n(?=boot\n)", text)
        if "waveText" in dump or "clearWaveText" in dump
    ]


def after_the_kill(samples, killed):
    """The dumps after the kill at which the partner's lane first showed no hit, first showed hits again, first had its
    bot, the match first showed its result, and the partner's card was first marked away and first marked bot; None
    for one that did not come.

    Hits still in flight land a dump or two after the kill; the lane falls silent, then fires again without a bot once
    the card shows the partner away; the bot comes, and the card says so:
    >>> after_the_kill([(5, 0, 0, None), (4, 0, 0, None), (2, 0, 0, None), (0, 0, 0, None), (0, 0, 0, None),
    ...                 (6, 0, 0, "away"), (7, 1, 0, "away"), (7, 1, 0, "bot")], 1)
    (3, 5, 6, None, 5, 7)

    A lane that never falls silent, one that fires again only with its bot, and a match lost before the bot came:
    >>> after_the_kill([(5, 0, 0, None), (4, 0, 0, None), (6, 1, 0, "bot")], 0)
    (None, None, 3, None, None, 3)
    >>> after_the_kill([(5, 0, 0, None), (0, 0, 0, None), (0, 0, 0, None), (6, 1, 0, None)], 0)
    (2, 4, 4, None, None, None)
    >>> after_the_kill([(5, 0, 0, None), (0, 0, 0, None), (3, 0, 0, "away"), (0, 0, 1, "away"), (0, 0, 1, "away")], 0)
    (2, 3, None, 4, 3, None)
    """
    silent = back = bot = ended = away = marked = None
    for at, (hits, has_bot, result, mark) in enumerate(samples[killed:], 1):
        if bot is None and has_bot:
            bot = at
        if ended is None and result:
            ended = at
        if away is None and mark == "away":
            away = at
        if marked is None and mark == "bot":
            marked = at
        if silent is None and hits == 0:
            silent = at
        elif silent is not None and back is None and hits > 0:
            back = at
    return silent, back, bot, ended, away, marked


def main():
    samples, at_kill = (samples_of(open(path, encoding="utf-8").read()) for path in sys.argv[1:3])
    print(" ".join("-" if at is None else str(at) for at in after_the_kill(samples, len(at_kill))))


if __name__ == "__main__":
    main()
