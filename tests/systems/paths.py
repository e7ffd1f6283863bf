#!/usr/bin/env python3
"""The figures of the path-enumeration rows of tst_systemfigures.cpp.

Every sequence of wins and losses a session can take is followed, one by
one, with exact fractions, by the rules as the program states them
(systems/system.h): stakes from the progression, raised to the table
minimum; after each spin the session ends on the goal, then on a next stake
past the table maximum (when it stops there; else the progression starts
again), then on a next stake more than is left of the bankroll or the
stop-loss, then on its last spin. Each path's chance is the product of its
spins' chances. No state is shared between paths, so this is a different
computation from the program's solver, which carries chances per state.

    python3 tests/systems/paths.py
"""
from fractions import Fraction as F
import math
import sys

sys.setrecursionlimit(100000)

BETS = {"even": (F(18, 37), 1), "dozen": (F(12, 37), 2), "straight": (F(1, 37), 35)}


def fib(i):
    a, b = 1, 1
    for _ in range(i):
        a, b = b, a + b
    return a


class Progression:
    def __init__(self, kind, payout, line=(1, 2, 3, 4)):
        self.kind, self.payout, self.line = kind, payout, tuple(line)

    def start(self):
        return {"flat": 0, "martingale": 0, "dalembert": 1, "fibonacci": 0,
                "labouchere": self.line, "oscar": (1, 0)}[self.kind]

    def stake(self, s):
        k = self.kind
        if k == "flat":
            return 1
        if k == "martingale":
            return 2 ** s
        if k == "dalembert":
            return s
        if k == "fibonacci":
            return fib(s)
        if k == "labouchere":
            return s[0] + s[-1] if len(s) > 1 else s[0]
        return s[0]  # oscar: (stake, series)

    def settle(self, s, won, staked):
        k = self.kind
        if k == "flat":
            return s
        if k == "martingale":
            return 0 if won else s + 1
        if k == "dalembert":
            return max(1, s - 1) if won else s + 1
        if k == "fibonacci":
            return max(0, s - 2) if won else s + 1
        if k == "labouchere":
            if not won:
                return s + (staked,)
            rest = s[1:-1] if len(s) > 1 else ()
            return rest if rest else self.line
        stake, series = s
        if not won:
            return (stake, series - staked)
        series += self.payout * staked
        if series >= 1:
            return (1, 0)
        needed = -(-(1 - series) // self.payout)
        return (min(stake + 1, needed), series)


def figures(kind, bet="even", bankroll=100, stop_loss=0, minimum=1, maximum=10**9,
            restart=False, goal=0, spins=10, line=(1, 2, 3, 4)):
    p_win, payout = BETS[bet]
    prog = Progression(kind, payout, line)
    risk = min(stop_loss, bankroll) if stop_loss > 0 else bankroll
    stake_of = lambda s: max(minimum, prog.stake(s))
    out = {"goal": F(0), "ruin": F(0), "maximum": F(0), "spent": F(0),
           "result": F(0), "result2": F(0), "staked": F(0), "spins": F(0)}

    def leaf(ending, chance, result, staked, t):
        out[ending] += chance
        out["result"] += chance * result
        out["result2"] += chance * result * result
        out["staked"] += chance * staked
        out["spins"] += chance * t

    def walk(s, result, staked, t, chance):
        k = stake_of(s)
        for won, c in ((True, p_win), (False, 1 - p_win)):
            r = result + (payout * k if won else -k)
            n = prog.settle(s, won, k)
            if restart and stake_of(n) > maximum:
                n = prog.start()
            ch = chance * c
            if goal > 0 and r >= goal:
                leaf("goal", ch, r, staked + k, t + 1)
            elif not restart and stake_of(n) > maximum:
                leaf("maximum", ch, r, staked + k, t + 1)
            elif stake_of(n) > r + risk:
                leaf("ruin", ch, r, staked + k, t + 1)
            elif t + 1 == spins:
                leaf("spent", ch, r, staked + k, t + 1)
            else:
                walk(n, r, staked + k, t + 1, ch)

    walk(prog.start(), 0, 0, 0, F(1))
    mean = out["result"]
    sd = math.sqrt(out["result2"] - mean * mean)
    return out, sd


ROWS = [
    ("flat on red, goal +1, one spin",
     dict(kind="flat", bankroll=10, goal=1, spins=1)),
    ("flat on red, stop-loss 2 of 100, three spins",
     dict(kind="flat", bankroll=100, stop_loss=2, spins=3)),
    ("Martingale, maximum 2, stops there, three spins",
     dict(kind="martingale", bankroll=100, maximum=2, spins=3)),
    ("Martingale, maximum 2, restarts, three spins",
     dict(kind="martingale", bankroll=100, maximum=2, restart=True, spins=3)),
    ("D'Alembert on red, bankroll 10, goal +5, 12 spins",
     dict(kind="dalembert", bankroll=10, goal=5, spins=12)),
    ("Fibonacci on a dozen, bankroll 20, goal +6, 12 spins",
     dict(kind="fibonacci", bet="dozen", bankroll=20, goal=6, spins=12)),
    ("Martingale on red, maximum 4, restarts, bankroll 20, 10 spins",
     dict(kind="martingale", bankroll=20, maximum=4, restart=True, spins=10)),
    ("Labouchere 1-2-3, bankroll 30, goal +6, 12 spins",
     dict(kind="labouchere", bankroll=30, goal=6, spins=12, line=(1, 2, 3))),
    ("Oscar's Grind on red, bankroll 8, goal +3, 14 spins",
     dict(kind="oscar", bankroll=8, goal=3, spins=14)),
    ("D'Alembert on red, minimum 2, stop-loss 9, goal +6, 12 spins",
     dict(kind="dalembert", bankroll=50, stop_loss=9, minimum=2, goal=6, spins=12)),
]

if __name__ == "__main__":
    for name, args in ROWS:
        f, sd = figures(**args)
        print(name)
        for key in ("goal", "ruin", "maximum", "spent", "result", "staked", "spins"):
            print(f"  {key:8} {float(f[key]):.12g}")
        print(f"  sd       {sd:.12g}")
        print(f"  check    result + staked/37 = {float(f['result'] + f['staked'] / 37):.3g}")
