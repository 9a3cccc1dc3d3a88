"""The checks' own cases: each a reason, an input and the expected answer, run through one function."""


def failed_cases(cases, answer):
    """Prints each case whose answer differs from its expected one; returns 1 if any did, else 0.
    `cases`: (why, input, expected) rows; `answer(input)` gives the answer to compare."""
    failed = 0
    for why, given, expected in cases:
        got = answer(given)
        if got != expected:
            failed += 1
            print(f"FAIL {why}: {given!r} gave {got!r}, expected {expected!r}")
    print(f"{len(cases) - failed} of {len(cases)} cases pass")
    return 1 if failed else 0
