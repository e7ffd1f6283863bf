# The checks of tools/check-desktop, run inside its Xvfb, window manager and
# accessibility bus. See there.
import os
import re
import subprocess
import sys
import time

import pyatspi

PROG = os.environ["CHECK_PROG"]
HOME = os.environ["CHECK_HOME"]
ENV = dict(os.environ, HOME=HOME, XDG_CONFIG_HOME=HOME + "/.config",
           XDG_DATA_HOME=HOME + "/.local/share",
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
MAIN = re.compile(r"^Velquard v")
ROOMS = [("ctrl+shift+w", "Wheel info"), ("ctrl+shift+b", "Bets"),
         ("ctrl+shift+y", "Systems"), ("ctrl+shift+d", "Wheel dossier")]
# Objects whose children are items, not controls: Tab stops at them once.
CONTAINERS = {"table", "tree table", "list", "tree", "page tab list", "combo box"}
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def start():
    p = subprocess.Popen([PROG], env=ENV, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    name = os.path.basename(PROG)
    end = time.time() + 30
    while time.time() < end:
        time.sleep(0.5)
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.name == name and a.childCount > 0:
                time.sleep(1)
                return p, a
    print("no accessible application named %s appeared" % name)
    p.kill()
    sys.exit(1)


def shown(o):
    try:
        s = o.getState()
        return s.contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def frames(app):
    return [c for c in app if c is not None and shown(c)]


def extents(o):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def activate(title):
    ids = xdo("search", "--onlyvisible", "--name", "^" + re.escape(title))
    if os.environ.get("CHECK_DEBUG"):
        print("activate %r: %s" % (title, ids), file=sys.stderr)
    if ids:
        r = subprocess.run(["xdotool", "windowactivate", "--sync", ids[-1]], capture_output=True, text=True, timeout=5)
        if os.environ.get("CHECK_DEBUG"):
            print("  -> %s %s" % (r.returncode, r.stderr), file=sys.stderr)
        time.sleep(0.4)


def key(k):
    xdo("key", k)
    time.sleep(0.15)


def children(o):
    try:
        return [c for c in o if c is not None]
    except Exception:
        return []


def focused(o):
    """The control in o that has the keyboard, or None."""
    try:
        here = o.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return None
    if here and o.getRoleName() in CONTAINERS:
        return o
    if o.getRoleName() == "page tab list":
        for c in children(o):
            try:
                if c.getState().contains(pyatspi.STATE_FOCUSED):
                    return o
            except Exception:
                pass
    if o.getRoleName() in CONTAINERS:
        # A table's current cell says "focused" even when the keyboard is
        # elsewhere: only the table's own state counts.
        return None
    # A widget whose focus goes to a child of its own (a tab widget's to its
    # tab bar) says "focused" too: the deepest one counts.
    for c in children(o):
        if shown(c):
            f = focused(c)
            if f is not None:
                return f
    return o if here else None


def controls(o, found):
    """Every control in o that Tab should reach."""
    s = o.getState()
    # A label that lets the mouse select its text is focusable by a click
    # only; screen readers read labels without the focus.
    # A plain widget that hands its focus to a child (a tab widget to its
    # tab bar) counts as that child.
    hands_on = o.getRoleName() in ("filler", "panel") and any(
        c.getState().contains(pyatspi.STATE_FOCUSABLE) for c in children(o))
    if (o.getRoleName() != "label" and not hands_on
            and s.contains(pyatspi.STATE_FOCUSABLE) and s.contains(pyatspi.STATE_ENABLED)
            and s.contains(pyatspi.STATE_SHOWING)):
        found.append(o)
    if o.getRoleName() in CONTAINERS:
        return found
    for c in children(o):
        if shown(c):
            controls(c, found)
    return found


def ident(o):
    if os.environ.get("CHECK_DEBUG") and not o.name:
        p = o.parent
        return "%s %r (in %s %r, %d children)" % (o.getRoleName(), o.name, p.getRoleName(), p.name, o.childCount)
    return "%s %r" % (o.getRoleName(), o.name)


def place_in(o):
    """Where o stands in its window's tree (its index under each parent): it
    stays the same when a smaller window scrolls what it shows."""
    path = []
    while o is not None and o.getRoleName() != "frame":
        path.append(o.getIndexInParent())
        o = o.parent
    return tuple(reversed(path))


def tab_walk(title, frame, back):
    activate(title)
    seen = []
    for _ in range(200):
        key("shift+Tab" if back else "Tab")
        f = focused(frame)
        if f is None:
            continue
        k = (ident(f), place_in(f))
        if seen and k == seen[0]:
            break
        if k not in seen:
            seen.append(k)
    return seen


def frame_named(app, title):
    for f in frames(app):
        if (f.name == title) if isinstance(title, str) else title.match(f.name):
            return f
    return None


def covers(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return max(w, 0) * max(h, 0)


p, app = start()
main = frame_named(app, MAIN)
check(main is not None and main.getRoleName() == "frame",
      "the main window is a frame named by its caption (%s)" % (ident(main) if main else "none"))
for k, title in ROOMS:
    activate(main.name)
    key(k)
    time.sleep(1)
places = {}
for _, title in ROOMS:
    f = frame_named(app, title)
    check(f is not None and f.getRoleName() == "frame", "%r opens as a frame named by its title" % title)
    if f is not None:
        places[title] = extents(f)
places[main.name] = extents(main)
print("     places at 1280x1024: " + "; ".join("%s %d,%d %dx%d" % ((t,) + e) for t, e in places.items()))
names = list(places)
for i, a in enumerate(names):
    for b in names[i + 1:]:
        c = covers(places[a], places[b])
        check(c == 0, "%r and %r cover none of each other (%d px)" % (a, b, c))

for title in [main.name] + [t for _, t in ROOMS]:
    f = frame_named(app, title)
    if f is None:
        continue
    wanted = {(ident(o), place_in(o)) for o in controls(f, [])}
    forth = tab_walk(title, f, False)
    back = tab_walk(title, f, True)
    if os.environ.get("CHECK_DEBUG"):
        print("  Tab in %r: %s" % (title, [k[0] for k in forth]))
    missed = sorted(w[0] for w in wanted - set(forth))
    check(not missed, "Tab reaches every control of %r (%d of %d)%s" % (
        title, len(wanted) - len(missed), len(wanted), ": missed " + ", ".join(missed) if missed else ""))
    missed = sorted(w[0] for w in wanted - set(back))
    check(not missed, "Shift+Tab reaches every control of %r%s" % (
        title, ": missed " + ", ".join(missed) if missed else ""))

# A column sorted from the keyboard, said to screen readers.
bets = frame_named(app, "Bets")
if bets is not None:
    activate("Bets")
    table = None
    for _ in range(40):
        key("Tab")
        f = focused(bets)
        if f is not None and f.getRoleName() in ("table", "tree table"):
            table = f
            break
    if table is None:
        check(False, "Tab reaches a table of 'Bets'")
    else:
        before = table.description
        key("Right")
        key("space")
        time.sleep(0.3)
        after = table.description
        check(after.startswith("Sorted by") and after != before,
              "Right and Space sort a column of 'Bets' (%r)" % after)

# Closed and started again: the windows stand where they stood.
activate(main.name)
key("alt+F4")
try:
    p.wait(timeout=15)
except subprocess.TimeoutExpired:
    p.kill()
    check(False, "the program ends when its main window is closed")
time.sleep(1)
p, app = start()
time.sleep(2)
for _, title in ROOMS:
    f = frame_named(app, title)
    check(f is not None and extents(f) == places.get(title),
          "%r shows again where it stood (%s)" % (title, extents(f) if f else "not shown"))
p.terminate()
print("%d checks failed" % len(failures) if failures else "every check passed")
sys.exit(1 if failures else 0)
