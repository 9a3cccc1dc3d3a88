#!/usr/bin/env python3
"""Finds `co_await` applied to a call whose arguments make temporaries.

GCC 12 destroys the temporaries of a co_await expression twice when they own memory (a record built
in the call, a designated initialiser, a string made from a literal, an object moved into a by-value
parameter). The project's rule: make the awaited task first and await it by name
(`auto asking = f(...); auto reply = co_await std::move(asking);`). This check holds every C++ file
to it: an awaited call may take only plain names, member accesses, dereferences, addresses,
numbers, arithmetic on them, and closures that capture only references. Asio's initiating functions (`async_*`) are exempt: they are no
coroutines, and their arguments are buffers and completion tokens.

    co_await_check.py ROOT...    prints each offending line as FILE:LINE: TEXT; status 1 if any
    co_await_check.py --self-test
"""
import re
import sys
from pathlib import Path

from case_table import failed_cases

NAME = r"[&*]*[A-Za-z_][A-Za-z_0-9]*(?:(?:::|\.|->)[A-Za-z_][A-Za-z_0-9]*)*"
NUMBER = r"-?[0-9][0-9'.a-zA-Z]*"
TERM = f"(?:{NAME}|{NUMBER})"
# A name, a number, or arithmetic on them.
PLAIN = re.compile(rf"^{TERM}(?:\s*[-+*/%]\s*{TERM})*$")
# A closure that holds nothing or only references.
BY_REFERENCE = re.compile(r"^\[\s*(?:(?:&\s*[A-Za-z_0-9]*|this)\s*(?:,\s*(?:&\s*[A-Za-z_0-9]+|this)\s*)*)?\]")
CALL = re.compile(r"co_await\s+([A-Za-z_][A-Za-z_0-9]*(?:(?:::|\.|->)[A-Za-z_~][A-Za-z_0-9]*)*)\s*(<[^()]*>)?\s*\(")
SUFFIXES = {".cpp", ".hpp", ".cc", ".h"}
SKIPPED_FOLDERS = {"build", "node_modules", ".git"}


def strip_comments_and_strings(text):
    """Blanks out comments and the insides of literals, keeping quotes and line breaks."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(c if c == "\n" else " " for c in text[i:j]))
            i = j
        elif text.startswith('R"', i):
            open_paren = text.find("(", i)
            delimiter = ")" + text[i + 2:open_paren] + '"'
            j = text.find(delimiter, open_paren)
            j = n if j < 0 else j + len(delimiter)
            out.append('"' + "".join(c if c == "\n" else " " for c in text[i + 1:j - 1]) + '"')
            i = j
        elif text[i] in "\"'" and not (text[i] == "'" and i > 0 and text[i - 1].isalnum()):
            quote, j = text[i], i + 1
            while j < n and text[j] != quote:
                j += 2 if text[j] == "\\" else 1
            out.append(quote + " " * (j - i - 1) + quote)
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def arguments(text, open_index):
    """The top-level arguments of the call whose '(' is at open_index, and whether it closed."""
    depth, start, parts = 0, open_index + 1, []
    for i in range(open_index, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                parts.append(text[start:i])
                return [p.strip() for p in parts if p.strip()], True
        elif c == "," and depth == 1:
            parts.append(text[start:i])
            start = i + 1
    return [], False


def offences(text):
    """(line, callee) for each awaited call with an argument that is not plain."""
    code = strip_comments_and_strings(text)
    found = []
    for match in CALL.finditer(code):
        callee = match.group(1)
        if callee.split("::")[-1].split(".")[-1].split("->")[-1].startswith("async_"):
            continue
        args, closed = arguments(code, match.end() - 1)
        if closed and any(not PLAIN.match(a) and not BY_REFERENCE.match(a) for a in args):
            found.append((code.count("\n", 0, match.start()) + 1, callee))
    return found


def check(roots):
    bad = 0
    for root in roots:
        paths = [Path(root)] if Path(root).is_file() else sorted(Path(root).rglob("*"))
        for path in paths:
            if path.suffix not in SUFFIXES or SKIPPED_FOLDERS & set(path.parts):
                continue
            text = path.read_text(errors="replace")
            lines = text.splitlines()
            for line, callee in offences(text):
                print(f"{path}:{line}: co_await on {callee}(...) with a temporary: {lines[line - 1].strip()}")
                bad += 1
    if bad:
        print(f"{bad} awaited call(s) make temporaries: build the task first, then `co_await std::move(task)`.")
    return 1 if bad else 0


CASES = [
    # (source, offending callees, why)
    ("auto r = co_await std::move(asking);", [], "a task awaited by name"),
    ("auto g = co_await lock_.lock();", [], "a call without arguments"),
    ("auto r = co_await check(app, *games, desktop.state, 3, true);", [], "names, dereferences, members, literals"),
    ("auto [ec, n] = co_await asio::async_write(s, asio::buffer(b), use_tuple);", [], "asio's initiating functions"),
    ("co_await launch_window(app, std::move(player_id), label);", ["launch_window"], "an object moved into a parameter"),
    ("co_await account_command(AuthCancel{.attempt = begun->attempt});", ["account_command"], "a designated initialiser"),
    ("co_await account_command(protocol::command::AuthLogout{});", ["account_command"], "a record built in the call"),
    ('co_await say("hello, world");', ["say"], "a string literal"),
    ("co_await with_deadline(raised_or_gone(queue_), limit);", ["with_deadline"], "a task made in the call"),
    ("co_await runtime->post_blocking([&app, &b] { return 1; });", [], "a closure of references"),
    ("co_await read_frame(socket, 16 * 1024 * 1024);", [], "arithmetic on numbers"),
    ("co_await runtime->post_blocking([name] { return name; });", ["runtime->post_blocking"], "a closure holding a copy"),
    ("co_await post([s = std::move(s)] { return s; });", ["post"], "a closure holding a moved object"),
    ("co_await run(\n  first,\n  Record{});", ["run"], "arguments over several lines"),
    ("// co_await run(Record{});\nco_await std::move(t);", [], "a comment"),
    ('auto s = "co_await run(Record{})";', [], "a string"),
]


def self_test():
    cases = [(why, source, expected) for source, expected, why in CASES]
    return failed_cases(cases, lambda source: [callee for _, callee in offences(source)])


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    if not sys.argv[1:]:
        print(__doc__.strip().splitlines()[-2].strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(check(sys.argv[1:]))
