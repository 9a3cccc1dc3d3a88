#!/usr/bin/env python3
"""Holds the stand-in daemon to one way of keeping a domain's state: in the world, reached through the
handler's visit. A value kept in `std::any` or in a static variable (a function's or a file's) would be
a second way, shared by every connection and test that runs in the process, and one no type checks.

    stand_in_state_check.py FOLDER...   prints each fault; status 1 if any
    stand_in_state_check.py --self-test
"""
import re
import sys
from pathlib import Path

from case_table import failed_cases

ANY = re.compile(r"\bstd::any\b|#\s*include\s*<any>")
# A static variable: `static` then a type and a name, initialised or not; constants and static member
# functions (whose parameters have types) are not state.
STATIC_VARIABLE = re.compile(
    r"^\s*static\s+(?!constexpr\b|const\b|inline\s+constexpr\b)[\w:]+(?:<[^;()]*>)?\s+\w+"
    r"\s*(?:=[^;]*|\{[^;]*\}|\([^()&*:]*\))?;\s*$")


def faults_of(name, text):
    """Each fault of one file, as texts naming its line."""
    found = []
    for number, line in enumerate(text.splitlines(), 1):
        if ANY.search(line):
            found.append(f"{name}:{number}: keeps state in std::any")
        elif STATIC_VARIABLE.match(line):
            found.append(f"{name}:{number}: keeps state in a static variable")
    return found


CASES = [
    ("  static CatalogStore store;", ["f:1: keeps state in a static variable"], "a function's static store"),
    ("static std::uint64_t orders = 0;", ["f:1: keeps state in a static variable"], "a file's counter"),
    ("  static IdeasBoard board(catalogue);", ["f:1: keeps state in a static variable"], "one built from its input"),
    ("  std::any* model();", ["f:1: keeps state in std::any"], "a model held as any"),
    ("#include <any>", ["f:1: keeps state in std::any"], "the header of any"),
    ("  static constexpr Row ROWS[] = {", [], "a table of constants"),
    ("  static constexpr std::size_t DAILY_POSTS = 5;", [], "a constant member"),
    ("  static IdeasBoard& held_by(World::Turn& world, const Catalogue& catalogue);", [], "a static member function"),
    ("static Reply follow(Visit& visit);", [], "a file's function"),
]


def main(argv):
    if argv == ["--self-test"]:
        return failed_cases([(why, text, expected) for text, expected, why in CASES],
                            lambda text: faults_of("f", text))
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    found = [fault for folder in argv for path in sorted(Path(folder).rglob("*"))
             if path.suffix in {".cpp", ".hpp"} for fault in faults_of(str(path), path.read_text(encoding="utf-8"))]
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
