#!/usr/bin/env python3
"""Finds a fixed failure text of the native side written in more than one file.

A text the page shows (a sentence: a capital letter, then words) has one owner, a named constant
that every command answering it uses, so changing it is one edit. This check lists each sentence
literal found in two or more C++ files under the folders given.

    fixed_text_check.py ROOT...    prints each text and its files; status 1 if any
    fixed_text_check.py --self-test
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

from case_table import failed_cases

LITERAL = re.compile(r'(?<![A-Za-z0-9_])"((?:[^"\\\n]|\\.)*)"')
# A capital letter, a word, a space and more: the shape of a text a person reads.
SENTENCE = re.compile(r"^[A-Z][^ ]* .{8,}$")
SUFFIXES = {".cpp", ".hpp"}


def sentences(text):
    """The sentence literals of one file, outside comment lines and include lines."""
    found = set()
    for line in text.splitlines():
        if line.lstrip().startswith(("#include", "//", "*", "/*")):
            continue
        for match in LITERAL.finditer(line):
            if SENTENCE.match(match.group(1)):
                found.add(match.group(1))
    return found


def written_twice(files):
    """{text: [files]} for each sentence in more than one of `files` ({name: text})."""
    where = defaultdict(list)
    for name, text in files.items():
        for sentence in sentences(text):
            where[sentence].append(name)
    return {text: sorted(names) for text, names in where.items() if len(names) > 1}


def self_test():
    cases = [
        ("one owner", {"a.cpp": 'constexpr auto X = "Could not open your browser";', "b.cpp": "fail(X);"}, {}),
        ("two writers", {"a.cpp": 'fail("Could not open your browser");', "b.cpp": 'x = "Could not open your browser";'},
         {"Could not open your browser": ["a.cpp", "b.cpp"]}),
        ("codes and keys are no sentences", {"a.cpp": '"unavailable" "playerId"', "b.cpp": '"unavailable" "playerId"'}, {}),
        ("comments do not count", {"a.cpp": '// "Could not open your browser"', "b.cpp": 'f("Could not open your browser");'}, {}),
    ]
    return failed_cases(cases, written_twice)


def main(argv):
    if argv == ["--self-test"]:
        return self_test()
    files = {}
    for root in argv:
        for path in sorted(Path(root).rglob("*")):
            if path.suffix in SUFFIXES and "tests" not in path.parts:
                files[str(path)] = path.read_text(encoding="utf-8")
    twice = written_twice(files)
    for text, names in sorted(twice.items()):
        print(f'"{text}" is written in {len(names)} files: {", ".join(names)}; name it once and use the name')
    return 1 if twice else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
