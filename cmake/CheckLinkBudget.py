#!/usr/bin/env python3
"""Counts the virtual functions of the link interfaces of src/ and fails when
they pass the budget below.

A link interface is a class or struct named in a Link<X> somewhere in src/
that declares virtual functions and derives from nothing (common/Link.h). Its
virtual functions are the 'virtual' declarations in its body, its destructor
aside. Every such function is a call from a lower area into a higher one that
the area graph cannot see, so the count may only fall: when a link function
goes (it becomes a signal, a result or a callback the caller gives), lower
the budget to the new count in the same commit.

usage: CheckLinkBudget.py SOURCE_DIR [-v]   (-v lists the interfaces)
"""
import os
import re
import sys

# The link virtual functions allowed. Lower it as links go; never raise it.
BUDGET = 229

COMMENT_LINE = re.compile(r"//[^\n]*")
COMMENT_BLOCK = re.compile(r"/\*.*?\*/", re.S)
STRING = re.compile(r'"(\\.|[^"\\])*"')
LINK_USE = re.compile(r"Link<\s*([A-Za-z_:]+)\s*>")
CLASS_OPEN = re.compile(r"\b(?:class|struct)\s+([A-Za-z_]\w*)\s*(?:final\s*)?(:[^{;]*)?\{")
VIRTUAL = re.compile(r"virtual\s+([^;{(]*~?\w+)\s*\(")


def code_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    text = COMMENT_LINE.sub("", text)
    text = COMMENT_BLOCK.sub("", text)
    return STRING.sub('""', text)


def body_at(text, start):
    """The text from start (just past a '{') to its matching '}'."""
    depth, i = 1, start
    while depth and i < len(text):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
        i += 1
    return text[start:i]


def sources(src):
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".hpp", ".cpp", ".inc")):
                yield os.path.join(folder, name)


def link_interfaces(root):
    src = os.path.join(root, "src")
    code = {path: code_of(path) for path in sources(src)}
    linked = set()
    for text in code.values():
        linked.update(m.group(1).split("::")[-1] for m in LINK_USE.finditer(text))
    interfaces = {}
    for path, text in code.items():
        for m in CLASS_OPEN.finditer(text):
            name, bases = m.group(1), m.group(2)
            if name not in linked or bases or name in interfaces:
                continue
            functions = [v for v in VIRTUAL.findall(body_at(text, m.end())) if "~" not in v]
            if functions:
                interfaces[name] = (os.path.relpath(path, root), len(functions))
    return interfaces


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    interfaces = link_interfaces(argv[1])
    total = sum(count for _, count in interfaces.values())
    if "-v" in argv[2:]:
        for name, (path, count) in sorted(interfaces.items(), key=lambda x: (-x[1][1], x[0])):
            print(f"{count:4} {name} ({path})")
    print(f"{len(interfaces)} link interfaces, {total} virtual functions; the budget is {BUDGET}")
    if total > BUDGET:
        print(f"{total - BUDGET} link functions over the budget in cmake/CheckLinkBudget.py: ask a higher area "
              "through a signal, a result or a callback the caller gives instead of adding to a link")
        return 1
    if total < BUDGET:
        print(f"the count fell: lower BUDGET in cmake/CheckLinkBudget.py to {total}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
