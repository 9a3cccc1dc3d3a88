#!/usr/bin/env python3
"""Holds the native domains of the application to a graph without cycles.

A domain is a folder of ui/src/native and ui/include/orlume/native. Its files include the headers of
other domains ("orlume/native/<domain>/..."); those includes must never come back round to the
domain they left, and the domain's library (`orlume_ui_domain(<domain> ... DOMAINS ...)` in
ui/src/native/<domain>/<domain>.cmake) links exactly the domains it includes, so each library links
on its own. The base every library stands on (kit/, daemon/) includes no other domain. No domain
names the inside of another (`daemon::detail::send`): it takes the road the other's header offers.

    domain_graph_check.py UI_FOLDER     prints each fault; status 1 if any
    domain_graph_check.py --graph UI_FOLDER   prints the graph, one domain a line
    domain_graph_check.py --self-test
"""
import re
import sys
from pathlib import Path

from case_table import failed_cases

BASE = {"kit", "daemon"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]orlume/native/([a-z_0-9]+)/', re.M)
DOMAIN_CALL = re.compile(r"orlume_ui_domain\(\s*([a-z_0-9]+)(.*?)\)", re.S)
KEYWORDS = {"SOURCES", "DEPS", "DOMAINS"}
INSIDE = re.compile(r"\b([a-z_0-9]+)::detail::")


def domain_files(ui):
    """(domain, path, text) for every C++ file of the native domains."""
    for folder in (ui / "src" / "native", ui / "include" / "orlume" / "native"):
        for path in sorted(folder.rglob("*")):
            if path.suffix in {".cpp", ".hpp"}:
                yield path.relative_to(folder).parts[0], path, path.read_text(encoding="utf-8")


def included_domains(ui):
    """{domain: set of the other domains its files include}."""
    graph = {}
    for domain, _, text in domain_files(ui):
        graph.setdefault(domain, set()).update(set(INCLUDE.findall(text)) - {domain})
    return graph


def reached_insides(ui):
    """Each file's naming of another domain's detail namespace, as (domain, file, other domain)."""
    files = list(domain_files(ui))
    domains = {domain for domain, _, _ in files}
    return [(domain, path.name, other) for domain, path, text in files
            for other in sorted(set(INSIDE.findall(text)) & domains - {domain})]


def declared_links(ui):
    """{domain: set of the domains its library's DOMAINS names} for each orlume_ui_domain call."""
    declared = {}
    for path in sorted((ui / "src" / "native").glob("*/*.cmake")):
        for name, arguments in DOMAIN_CALL.findall(path.read_text(encoding="utf-8")):
            words = arguments.split()
            listed, inside = set(), False
            for word in words:
                if word in KEYWORDS:
                    inside = word == "DOMAINS"
                elif inside:
                    listed.add(word)
            declared[name] = listed
    return declared


def cycle(graph):
    """One cycle as a list of domains (first repeated last), or None."""
    state = {}

    def visit(domain, path):
        state[domain] = "open"
        path.append(domain)
        for target in sorted(graph.get(domain, ())):
            if state.get(target) == "open":
                return path[path.index(target):] + [target]
            if target not in state:
                found = visit(target, path)
                if found:
                    return found
        path.pop()
        state[domain] = "done"
        return None

    for domain in sorted(graph):
        if domain not in state:
            found = visit(domain, [])
            if found:
                return found
    return None


def faults(graph, declared, insides=()):
    """Every fault of an include graph against the libraries' declared links, and of the files
    that name another domain's inside, as texts."""
    found = [f"{domain}: {name} names {other}::detail::, the inside of {other}" for domain, name, other in insides]
    loop = cycle(graph)
    if loop:
        found.append("cycle: " + " -> ".join(loop))
    for domain in sorted(graph):
        above = sorted(graph[domain] - BASE)
        if domain in BASE:
            found += [f"{domain} is below every domain but includes {target}" for target in above]
            continue
        if domain not in declared:
            continue
        listed = declared[domain]
        found += [f"{domain} includes {target} but does not link it (DOMAINS)" for target in above
                  if target not in listed]
        found += [f"{domain} links {target} (DOMAINS) but includes nothing of it" for target in sorted(listed)
                  if target not in graph[domain]]
    return found


CASES = [
    ({"a": {"kit"}, "b": {"a", "daemon"}}, {"a": set(), "b": {"a"}}, [], "a chain over the base"),
    ({"a": {"b"}, "b": {"c"}, "c": {"a"}}, {"a": {"b"}, "b": {"c"}, "c": {"a"}},
     ["cycle: a -> b -> c -> a"], "three domains round to the first"),
    ({"connection": {"social"}, "social": {"connection"}},
     {"connection": {"social"}, "social": {"connection"}},
     ["cycle: connection -> social -> connection"], "two domains that include each other"),
    ({"social": {"links", "kit"}, "links": set()}, {"social": set(), "links": set()},
     ["social includes links but does not link it (DOMAINS)"], "an include without its link"),
    ({"social": set(), "links": set()}, {"social": {"links"}, "links": set()},
     ["social links links (DOMAINS) but includes nothing of it"], "a link without an include"),
    ({"kit": {"connection"}, "connection": {"kit"}}, {"connection": set()},
     ["cycle: connection -> kit -> connection", "kit is below every domain but includes connection"],
     "the base reaching up"),
    ({"startup": {"a"}, "a": set()}, {"a": set()}, [], "a domain with no library of its own is not held to links"),
]
# (graph, declared, insides, expected, why): a file that reaches into another domain.
INSIDE_CASES = [
    ({"game_checkout": {"daemon"}}, {"game_checkout": set()}, [("game_checkout", "flow.cpp", "daemon")],
     ["game_checkout: flow.cpp names daemon::detail::, the inside of daemon"], "the request helper's inside"),
]


def self_test():
    cases = [(why, (graph, declared, ()), expected) for graph, declared, expected, why in CASES]
    cases += [(why, (graph, declared, insides), expected) for graph, declared, insides, expected, why in INSIDE_CASES]
    return failed_cases(cases, lambda given: faults(*given))


def print_graph(graph):
    for domain in sorted(graph):
        print(f"{domain} -> {' '.join(sorted(graph[domain])) or '(nothing)'}")


def main(argv):
    if argv == ["--self-test"]:
        return self_test()
    if len(argv) == 2 and argv[0] == "--graph":
        print_graph(included_domains(Path(argv[1])))
        return 0
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    ui = Path(argv[0])
    found = faults(included_domains(ui), declared_links(ui), reached_insides(ui))
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
