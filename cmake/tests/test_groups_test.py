#!/usr/bin/env python3
"""Runs cmake/test_groups.cmake on a stand-in test program and reads what it registers.

The stand-in answers as a GoogleTest program does: --gtest_list_tests with --gtest_output=json
gives each test's source file, and --gtest_list_tests with --gtest_filter the matching names. Each
case gives the groups and what CTest should get: each test under its own group's time limit and
labels, or the build stopped with the reason.

    test_groups_test.py CMAKE TEST_GROUPS_SCRIPT ADD_TESTS_SCRIPT
"""
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# The stand-in program: its tests as (suite, test, file the compiler was given).
PROGRAM = r'''#!/usr/bin/env python3
import json, sys
TESTS = %s
args = sys.argv[1:]
for arg in args:
    if arg.startswith("--gtest_output=json:"):
        suites = {}
        for suite, test, file in TESTS:
            suites.setdefault(suite, []).append({"name": test, "file": file, "line": 1})
        listing = {"testsuites": [{"name": s, "testsuite": t} for s, t in suites.items()]}
        open(arg.split(":", 1)[1], "w").write(json.dumps(listing))
        sys.exit(0)
wanted = None
for arg in args:
    if arg.startswith("--gtest_filter="):
        wanted = set(arg.split("=", 1)[1].split(":"))
last = None
for suite, test, file in TESTS:
    if wanted is None or f"{suite}.{test}" in wanted:
        if suite != last:
            print(f"{suite}.")
            last = suite
        print(f"  {test}")
'''

TESTS = [
    ("Quick", "One", "../../ui/tests/a/quick_test.cpp"),
    ("Quick", "Two", "../../ui/tests/a/quick_test.cpp"),
    ("Slow", "One", "/src/ui/tests/b/slow_test.cpp"),
    ("Other", "One", "../../tools/c/other_test.cpp"),
]
GROUPS = {
    "quick": (["/src/ui/tests/a/quick_test.cpp"], "TIMEOUT;60;LABELS"),
    "slow": (["/src/ui/tests/b/slow_test.cpp"], "TIMEOUT;180;LABELS;slow"),
    "other": (["/src/tools/c/other_test.cpp"], "TIMEOUT;60;LABELS"),
}

CASES = [
    ("each test takes its group's properties; two groups alike share them", TESTS, GROUPS,
     {"Quick.One": "TIMEOUT 60 LABELS", "Quick.Two": "TIMEOUT 60 LABELS",
      "Slow.One": "TIMEOUT 180 LABELS slow", "Other.One": "TIMEOUT 60 LABELS"}),
    ("a file of the same name in another folder is no group's", TESTS + [("Stray", "One", "../../x/quick_test.cpp")],
     GROUPS, "Stray.One is defined in ../../x/quick_test.cpp, which no test group"),
    ("a test in no group's file stops the build", TESTS, {k: v for k, v in GROUPS.items() if k != "other"},
     "Other.One is defined in ../../tools/c/other_test.cpp, which no test group"),
    ("a name listed twice stops the build", TESTS + [("Quick", "One", "../../ui/tests/b/slow_test.cpp")], GROUPS,
     "lists Quick.One twice"),
]


def register(cmake, script, add_tests, folder, tests, groups):
    program = folder / "program"
    program.write_text(PROGRAM % repr(tests))
    program.chmod(0o755)
    lines = []
    for name, (sources, properties) in groups.items():
        lines += [f"list(APPEND groups [[{name}]])", f"set([[{name}_sources]] [[{';'.join(sources)}]])",
                  f"set([[{name}_properties]] [[{properties}]])"]
    (folder / "groups.cmake").write_text("\n".join(lines) + "\n")
    ctest_file = folder / "tests.cmake"
    run = subprocess.run([cmake, f"-DTEST_EXECUTABLE={program}", f"-DGROUPS_FILE={folder / 'groups.cmake'}",
                          f"-DCTEST_FILE={ctest_file}", f"-DWORKING_DIRECTORY={folder}",
                          f"-DADD_TESTS_SCRIPT={add_tests}", "-P", script], capture_output=True, text=True)
    if run.returncode != 0:
        return run.stderr
    properties = {}
    for line in ctest_file.read_text().splitlines():
        match = re.match(r"set_tests_properties\(\[=\[(.*?)\]=\]\s+PROPERTIES .* (TIMEOUT .*)\)$", line)
        if match:
            properties[match.group(1)] = match.group(2).strip()
    return properties


def main(argv):
    cmake, script, add_tests = argv
    failed = 0
    for why, tests, groups, expected in CASES:
        with tempfile.TemporaryDirectory() as folder:
            got = register(cmake, script, add_tests, Path(folder), tests, groups)
        if isinstance(expected, str):
            ok = isinstance(got, str) and expected in " ".join(got.split())
        else:
            ok = got == expected
        if not ok:
            failed += 1
            print(f"{why}: expected {expected!r}, got {got!r}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
