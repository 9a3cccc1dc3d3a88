#!/usr/bin/env python3
"""Finds a test labelled "concurrency" whose program the thread-sanitizer variant does not build.

scripts/build's tsan variant builds only the programs it names, and scripts/test runs the tests
labelled "concurrency" there: a labelled test in a program left off that list would never run under
ThreadSanitizer, and nothing would say so. This check reads the list and asks CTest, in a build
folder where every program is built, which programs run the labelled tests.

    tsan_programs_check.py CTEST BUILD_DIR SCRIPTS_BUILD    prints each program missing; status 1 if any
    tsan_programs_check.py --self-test
"""
import json
import re
import subprocess
import sys
from pathlib import Path

from case_table import failed_cases

# Suites labelled "concurrency" that the thread-sanitizer variant leaves out, each with the reason.
LEFT_OUT = {
    "PassportArtworkPermits": "it needs the stand-in daemon, which costs the variant about 15 CPU-minutes to build",
}
TSAN_TARGETS = re.compile(r"^\s*tsan\)(?:.|\n)*?\btargets=\(([^)]*)\)", re.MULTILINE)


def tsan_targets(script):
    """The programs the tsan variant of scripts/build names."""
    match = TSAN_TARGETS.search(script)
    return set(match.group(1).split()) if match else set()


def programs(listing, left_out):
    """Each program that runs a test of CTest's JSON listing, by its file name, but for the suites left out."""
    return {Path(test["command"][0]).name for test in listing.get("tests", [])
            if test.get("command") and test["name"].split(".")[0] not in left_out}


def missing(script, listing, left_out=LEFT_OUT):
    return sorted(programs(listing, left_out) - tsan_targets(script))


def self_test():
    script = 'case "$v" in\n  plain) targets=(all) ;;\n  tsan)\n    dir=build/tsan\n    targets=(a_tests b_tests) ;;\nesac\n'
    def test(name, program):
        return {"name": name, "command": [f"/b/tests/{program}", f"--gtest_filter={name}"]}

    cases = [
        ("every program listed", [test("A.x", "a_tests")], []),
        ("a program left off", [test("C.x", "c_tests"), test("B.x", "b_tests")], ["c_tests"]),
        ("another variant's list does not count", [test("All.x", "all")], ["all"]),
        ("a suite left out with its reason", [test("Out.x", "c_tests")], []),
        ("another suite of its program still counts", [test("Out.x", "c_tests"), test("In.x", "c_tests")],
         ["c_tests"]),
        ("no labelled test", [], []),
    ]
    return failed_cases(cases, lambda tests: missing(script, {"tests": tests}, {"Out": "a reason"}))


def main(argv):
    if argv == ["--self-test"]:
        return self_test()
    ctest, build_dir, build_script = argv
    listing = subprocess.run([ctest, "--test-dir", build_dir, "-N", "-L", "concurrency", "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    left_off = missing(Path(build_script).read_text(encoding="utf-8"), json.loads(listing))
    for program in left_off:
        print(f"{program} runs tests labelled concurrency, but scripts/build's tsan variant does not build it: "
              "add it to that variant's targets")
    for suite, reason in LEFT_OUT.items():
        print(f"left out: {suite}, as {reason}")
    return 1 if left_off else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
