#!/usr/bin/env python3
"""Finds `co_await` applied to a call whose arguments make temporaries.

GCC 12 destroys the temporaries of a co_await expression twice when they own memory (a record built
in the call, a designated initialiser, a string made from a literal, an object moved into a by-value
parameter). The project's rule: make the awaited task first and await it by name
(`auto asking = f(...); auto reply = co_await std::move(asking);`). This check holds every C++ file
to it: an awaited call may take only plain names, member accesses, dereferences, addresses,
numbers, arithmetic on them, and closures that capture only references. Asio's initiating functions (`async_*`) are exempt: they are no
coroutines, and their arguments are buffers and completion tokens. An awaited operator
(`co_await (a || b)`, `co_await (a && b)`) is a coroutine call taking both tasks by value, held to
the same rule: make it first (`auto racing = a || b; co_await std::move(racing);`).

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
PARENTHESISED = re.compile(r"co_await\s*\(")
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


def closing(text, open_index):
    """The index of the bracket that closes the one at open_index; None when it never closes."""
    depth = 0
    for i in range(open_index, len(text)):
        if text[i] in "([{":
            depth += 1
        elif text[i] in ")]}":
            depth -= 1
            if depth == 0:
                return i
    return None


def split_top_level(text, separators):
    """The parts of `text` between separators outside brackets, and the first separator met."""
    depth, start, parts, met, i = 0, 0, [], None, 0
    while i < len(text):
        separator = next((s for s in separators if text.startswith(s, i)), None)
        if text[i] in "([{":
            depth += 1
        elif text[i] in ")]}":
            depth -= 1
        elif depth == 0 and separator:
            parts.append(text[start:i])
            met = met or separator
            i += len(separator)
            start = i
            continue
        i += 1
    parts.append(text[start:])
    return [p.strip() for p in parts if p.strip()], met


def is_plain(argument):
    return PLAIN.match(argument) or BY_REFERENCE.match(argument)


def call_offence(code, match):
    """The callee of an awaited call (a CALL match) when an argument is not plain; None otherwise."""
    callee = match.group(1)
    if callee.split("::")[-1].split(".")[-1].split("->")[-1].startswith("async_"):
        return None
    close = closing(code, match.end() - 1)
    if close is None:
        return None
    args, _ = split_top_level(code[match.end():close], [","])
    return callee if any(not is_plain(a) for a in args) else None


def parenthesised_offence(code, match):
    """For `co_await (...)`: an awaited operator (`a || b`, `a && b`) takes its tasks as by-value
    arguments of a coroutine, so each must be plain, as a call's arguments must; a single awaited
    expression in parentheses is checked as it would be without them."""
    close = closing(code, match.end() - 1)
    if close is None:
        return None
    inner = code[match.end():close]
    operands, operator = split_top_level(inner, ["||", "&&"])
    if operator:
        return f"operator{operator}" if any(not is_plain(o) for o in operands) else None
    unwrapped = "co_await " + inner.strip()
    call = CALL.match(unwrapped)
    if call:
        return call_offence(unwrapped, call)
    nested = PARENTHESISED.match(unwrapped)
    return parenthesised_offence(unwrapped, nested) if nested else None


def offences(text):
    """(line, callee) for each awaited call with an argument that is not plain."""
    code = strip_comments_and_strings(text)
    found = []
    for pattern, offence in ((CALL, call_offence), (PARENTHESISED, parenthesised_offence)):
        for match in pattern.finditer(code):
            callee = offence(code, match)
            if callee:
                found.append((code.count("\n", 0, match.start()) + 1, callee))
    return sorted(found)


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
    ("co_await (std::move(first) || std::move(second));", ["operator||"], "tasks moved into an awaited operator"),
    ("co_await (read(stream) || control->stopped());", ["operator||"], "tasks made in an awaited operator"),
    ("auto pushed = co_await (\n  queue->push(std::move(item)) ||\n  stopped());", ["operator||"],
     "an awaited operator over several lines"),
    ("auto [a, b] = co_await (std::move(x) && std::move(y));", ["operator&&"], "both tasks awaited at once"),
    ("co_await (say(Record{}));", ["say"], "a parenthesised call that makes temporaries"),
    ("co_await (std::move(racing));", [], "a parenthesised task awaited by name"),
    ("auto racing = std::move(a) || b();\nco_await std::move(racing);", [], "an operator's task awaited by name"),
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
