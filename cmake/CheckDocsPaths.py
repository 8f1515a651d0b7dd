#!/usr/bin/env python3
"""Checks that the paths and code names the documents name exist.

The documents are docs/*.md, README.md and src/*/README.md. In them, each text
in backticks is read as:
- a repository path when it has a '/' and starts at a folder of the checkout
  (src/, tests/, cmake/, ...), at an area ('tools/X.h' is src/tools/X.h) or at
  another folder of the tree ('sorts/SortsPanel'), or
  when it names a source file ('.h', '.cpp', ...): it must exist, as written
  or as the end of a path in the tree ('sorts/SortsPanel' and 'Text.h' are
  found wherever they are; a name without its extension is found with any);
- a code name when it looks like one: 'Name', 'Name::member', 'ns::name',
  'name()' and 'camelCase' forms (a call's arguments aside). Each of its parts
  must be a word somewhere in the code (src/, tests/, bench/, datagen/,
  cmake/, scripts/), which also covers the setting keys, captions and field
  names the documents quote.
A '<placeholder>', '*', '...' or '…' in a path or name stands for any text.
Other texts in backticks (commands, expressions, values) are not checked.

usage: CheckDocsPaths.py SOURCE_DIR
"""
import glob
import os
import re
import sys

CODE_FOLDERS = ("src", "tests", "bench", "datagen", "cmake", "scripts")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inc", ".cmake", ".sh", ".py", ".csv", ".md", ".supp")
# Names the documents use that are not the code's, each with why.
NOT_CODE = {
    "ConcernLink": "the documents' example of a link interface",
    "QMediaPlayer": "Qt's, named as the class the program does not use",
}
BACKTICKED = re.compile(r"`([^`\n]+)`")
WILD = re.compile(r"<[^<>/]*>|\*|\.\.\.|…")
PART = r"[A-Za-z_~](?:[\w]|\.\.\.|…|\*)*"
CODE_NAME = re.compile(rf"^{PART}(?:::{PART})*(?:<{PART}(?:::{PART})*>)?(?:::{PART})*(?:\([^()]*\))?$")
WORD = re.compile(r"[A-Za-z_]\w*")


def documents(root):
    found = sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    found += sorted(glob.glob(os.path.join(root, "src", "*", "README.md")))
    readme = os.path.join(root, "README.md")
    if os.path.isfile(readme):
        found.append(readme)
    return found


def tree_paths(root):
    """Every file and folder of the checkout, relative, without the build."""
    paths = []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        if rel == ".":
            dirs[:] = [d for d in dirs if d not in (".git", "build") and not d.startswith(".")]
            rel = ""
        dirs.sort()
        for name in dirs + sorted(files):
            paths.append(f"{rel}/{name}" if rel else name)
    return paths


def code_words(root):
    words = set()
    for top in CODE_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            for name in files:
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    words.update(WORD.findall(f.read()))
    for name in os.listdir(root):
        if name.endswith((".txt", ".sh")) and os.path.isfile(os.path.join(root, name)):
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                words.update(WORD.findall(f.read()))
    return words


def wild_pattern(text):
    """A regex for text in which the wild forms stand for any text."""
    out, last = [], 0
    for m in WILD.finditer(text):
        out.append(re.escape(text[last:m.start()]))
        out.append(".*")
        last = m.end()
    out.append(re.escape(text[last:]))
    return "".join(out)


class Tree:
    def __init__(self, root):
        self.paths = tree_paths(root)
        self.exact = set(self.paths)
        self.stems = set(os.path.splitext(p)[0] for p in self.paths)
        self.tops = set(p for p in self.paths if "/" not in p and os.path.isdir(os.path.join(root, p)))
        self.folders = set(os.path.basename(p) for p in self.paths if os.path.isdir(os.path.join(root, p)))
        self.areas = set(p.split("/")[1] for p in self.paths if p.startswith("src/") and p.count("/") == 1
                         and os.path.isdir(os.path.join(root, p)))

    def is_path(self, text):
        if " " in text or "\\" in text or text.startswith(("~", "/", ".", "http")) or "://" in text:
            return False
        first = text.split("/", 1)[0]
        if "/" in text and (first in self.tops or first in self.areas or first in self.folders):
            return re.match(r"^[\w<>*.…-]+(?:/[\w<>*.…-]+)*/?$", text) is not None
        return text.rstrip("*").endswith(SOURCE_SUFFIXES) and re.match(r"^[\w<>*./-]+$", text) is not None

    def exists(self, text):
        text = text.rstrip("/")
        first = text.split("/", 1)[0]
        candidates = [text]
        if first in self.areas and first not in self.tops:
            candidates.append("src/" + text)
        if WILD.search(text):
            for c in candidates:
                pattern = re.compile("^(?:.*/)?" + wild_pattern(c) + r"(?:\.\w+)?$")
                if any(pattern.match(p) for p in self.paths):
                    return True
            return False
        for c in candidates:
            if c in self.exact or c in self.stems:
                return True
        tail = "/" + text
        return any(p.endswith(tail) or os.path.splitext(p)[0].endswith(tail) for p in self.paths)


def is_code_name(text):
    if not CODE_NAME.match(text):
        return False
    bare = re.sub(r"\(.*\)$", "", text)
    if "::" in bare or "<" in bare or text.endswith(")"):
        return True
    # a single word: a type or constant (capitalised) or a camelCase member;
    # a plain lowercase word is prose
    return bare[0].isupper() or re.search(r"[a-z][A-Z]", bare) is not None


def missing_parts(text, words):
    bare = re.sub(r"\(.*\)$", "", text)
    parts = [p for p in re.split(r"::|<|>", bare) if p]
    missing = []
    for part in parts:
        part = part.lstrip("~")
        if part in NOT_CODE:
            continue
        if WILD.search(part):
            pattern = re.compile("^" + wild_pattern(part) + "$")
            if not any(pattern.match(w) for w in words):
                missing.append(part)
        elif part not in words:
            missing.append(part)
    return missing


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    root = os.path.abspath(argv[1])
    tree = Tree(root)
    words = code_words(root)
    failures, checked = [], 0
    for doc in documents(root):
        rel = os.path.relpath(doc, root)
        with open(doc, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                for m in BACKTICKED.finditer(line):
                    text = m.group(1).strip()
                    if tree.is_path(text):
                        checked += 1
                        if not tree.exists(text):
                            failures.append(f"{rel}:{number}: `{text}`: no such path in the tree")
                    elif is_code_name(text):
                        checked += 1
                        missing = missing_parts(text, words)
                        if missing:
                            failures.append(f"{rel}:{number}: `{text}`: {', '.join(missing)} is named nowhere "
                                            "in the code")
    for failure in failures:
        print(failure)
    print(f"{checked} paths and names checked in {len(documents(root))} documents, {len(failures)} missing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
