#!/usr/bin/env python3
"""Fails when a link interface (common/Link.h, as cmake/CheckLinkBudget.py
finds them) declares a function that sets, shows, hides, enables, disables,
focuses, selects, mirrors or places a window's controls.

A lower area does not drive a higher area's window: it emits a signal on an
object it owns that the window connects to (as logdb/ShellNotices.h's
ShellNotices), returns a result, or the code moves into the window's own
area. The rule is read from the names: a link function whose name begins
with one of the verbs of WINDOW_VERBS followed by an upper-case letter or by
nothing (SetTab, ShowInFront, Hide, FocusOnTrap; not Enabled or Settle) is a
window-control function.

ALLOWED lists, as Interface.Function, those still standing; it is empty
and stays so: the check fails on any window-control function not listed. A function
so named that drives no window (a flag or a value of the higher area) is
still better named for what it does than added to the list.

usage: CheckWindowControlLinks.py SOURCE_DIR [-v]   (-v lists the functions found)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import CheckLinkBudget  # noqa: E402

WINDOW_VERBS = ("Set", "Show", "Hide", "Enable", "Disable", "Focus", "Select", "Mirror", "Place")
WINDOW_FUNCTION = re.compile(r"^(?:" + "|".join(WINDOW_VERBS) + r")(?![a-z0-9_])")
VIRTUAL_NAME = re.compile(r"virtual\s+[^;{(]*?(~?\w+)\s*\(")

# None is left; never add one.
ALLOWED = set()


def window_control_functions(root):
    src = os.path.join(root, "src")
    code = {path: CheckLinkBudget.code_of(path) for path in CheckLinkBudget.sources(src)}
    linked = set()
    for text in code.values():
        linked.update(m.group(1).split("::")[-1] for m in CheckLinkBudget.LINK_USE.finditer(text))
    found = {}
    seen = set()
    for path, text in code.items():
        for m in CheckLinkBudget.CLASS_OPEN.finditer(text):
            name, bases = m.group(1), m.group(2)
            if name not in linked or bases or name in seen:
                continue
            functions = [f for f in VIRTUAL_NAME.findall(CheckLinkBudget.body_at(text, m.end())) if "~" not in f]
            if not functions:
                continue
            seen.add(name)
            for function in functions:
                if WINDOW_FUNCTION.match(function):
                    found[f"{name}.{function}"] = os.path.relpath(path, root)
    return found


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    found = window_control_functions(argv[1])
    if "-v" in argv[2:]:
        for function, path in sorted(found.items()):
            print(f"{function} ({path})")
    added = sorted(set(found) - ALLOWED)
    gone = sorted(ALLOWED - set(found))
    print(f"{len(found)} window-control link functions; {len(ALLOWED)} allowed")
    for function in added:
        print(f"{function} ({found[function]}): a link function drives a window's controls; emit a signal the "
              "window connects to, return a result, or move the code into the window's area")
    for function in gone:
        print(f"{function} is gone: delete its line from ALLOWED in cmake/CheckWindowControlLinks.py")
    return 1 if added or gone else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
