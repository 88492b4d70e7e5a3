#!/usr/bin/env python3
"""Fails when a header of src/ does not compile on its own (it uses what it does not
include) or cannot be included twice.

Compiling every header alone parses the standard library and Qt once per header, far
more than a small machine can give. A header that includes another, directly or not,
parses everything the other one does, so both are checked by one source that includes
the lower one first and then the upper one: whatever is already there when the upper one
is compiled, it would have brought in itself. The headers are split into as few such
chains as the include graph allows, the costly ones (with Qt) sitting low where they can,
and each chain is compiled once, syntax only. A chain that fails is compiled again one
header at a time to name the culprit.

Usage: check_headers.py <source root> <build folder> [--jobs N]
  The build folder's compile_commands.json gives the compiler and its flags (those of
  the program's own sources, which see every layer and Qt)."""
import argparse, json, os, re, shlex, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
QT_INCLUDE = re.compile(r'^\s*#\s*include\s*<(Q[^>]*)>', re.M)


def read_graph(root):
    """Every header of src/ and resources/ with the project headers it includes."""
    folders = [os.path.join(root, 'src'), os.path.join(root, 'resources')]
    headers = {}
    for folder in folders:
        for d, _, files in os.walk(folder):
            for f in files:
                if f.endswith('.h'):
                    path = os.path.join(d, f)
                    headers[path] = open(path, encoding='utf-8', errors='replace').read()
    graph = {}
    for path, text in headers.items():
        deps = []
        for name in INCLUDE.findall(text):
            for base in [os.path.dirname(path)] + folders:
                candidate = os.path.normpath(os.path.join(base, name))
                if candidate in headers:
                    deps.append(candidate)
                    break
        graph[path] = (deps, bool(QT_INCLUDE.search(text)))
    return graph


def closures(graph):
    """Every header's transitive includes, and whether Qt is among them."""
    below, qt = {}, {}

    def visit(h):
        if h not in below:
            below[h] = set()
            deps, uses_qt = graph[h]
            found = set()
            for d in deps:
                visit(d)
                found.add(d)
                found |= below[d]
                uses_qt = uses_qt or qt[d]
            below[h], qt[h] = found, uses_qt
    for h in graph:
        visit(h)
    return below, qt


def costly_first(below, qt):
    """A sort key putting the headers that cost most to compile first: those with Qt, then
    those including the most."""
    return lambda h: (not qt[h], -len(below[h]), h)


def chains(checked, below, qt):
    """As few chains as possible (each header included by the next), found as a maximum
    matching of "lower -> upper" pairs. A chain costs about what its top header costs,
    so the costly headers are matched first: a greedy matching by weight is the
    heaviest there is."""
    upper_of, lower_of = {}, {}
    above = {h: [u for u in checked if h in below[u]] for h in checked}

    def augment(h, seen):
        for u in above[h]:
            if u not in seen:
                seen.add(u)
                if u not in lower_of or augment(lower_of[u], seen):
                    lower_of[u], upper_of[h] = h, u
                    return True
        return False
    sys.setrecursionlimit(max(10000, 4 * len(checked)))
    for h in sorted(checked, key=costly_first(below, qt)):
        augment(h, set())
    result = []
    for h in sorted(checked):
        if h not in lower_of:
            chain = [h]
            while chain[-1] in upper_of:
                chain.append(upper_of[chain[-1]])
            result.append(chain)
    return result


def compiler_command(build):
    """The compiler and flags of the program's own sources, for a syntax-only check."""
    entries = json.load(open(os.path.join(build, 'compile_commands.json')))
    entry = next((e for e in entries if '/vrd_app.dir/' in e.get('output', e['command'])), None)
    if entry is None:
        sys.exit('check_headers: no source of the program in compile_commands.json')
    args = shlex.split(entry['command']) if 'command' in entry else list(entry['arguments'])
    if os.path.basename(args[0]) in ('ccache', 'sccache'):
        args = args[1:]
    kept, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
        elif a in ('-o', '-c', '-MF', '-MT', '-MQ'):
            skip = a != '-c'
        elif a.startswith(('-fsanitize', '-fno-sanitize', '-g', '-O', '-M')) or a == entry['file']:
            pass
        else:
            kept.append(a)
    return [args[0]] + kept + ['-fsyntax-only', '-g0', '-O0', '-w'], entry['directory']


def compile_headers(command, directory, headers):
    """Compiles one source that includes each header twice, in order: the error text, or
    None when it compiles."""
    text = ''.join('#include "%s"\n#include "%s"\n' % (h, h) for h in headers)
    with tempfile.NamedTemporaryFile('w', suffix='.cpp', delete=False) as f:
        f.write(text)
        source = f.name
    try:
        r = subprocess.run(command + [source], cwd=directory, capture_output=True, text=True)
        return None if r.returncode == 0 else (r.stdout + r.stderr)
    finally:
        os.unlink(source)


def main():
    p = argparse.ArgumentParser()
    p.add_argument('root')
    p.add_argument('build')
    # As many compilers at once as this process may run on (a pinned or limited machine
    # gains nothing from more).
    p.add_argument('--jobs', type=int, default=len(os.sched_getaffinity(0)))
    a = p.parse_args()
    root = os.path.abspath(a.root)
    graph = read_graph(root)
    below, qt = closures(graph)
    src = os.path.join(root, 'src') + os.sep
    checked = [h for h in graph if h.startswith(src)]
    # The costly chains first, so that no long one is left running alone at the end.
    costly = costly_first(below, qt)
    groups = sorted(chains(checked, below, qt), key=lambda chain: costly(chain[-1]))
    command, directory = compiler_command(a.build)

    def check(group):
        error = compile_headers(command, directory, group)
        if error is None:
            return []
        if len(group) == 1:
            return [(group[0], error)]
        # Name the header that does not compile alone (the lowest, if several).
        for h in group:
            alone = compile_headers(command, directory, [h])
            if alone is not None:
                return [(h, alone)]
        return [(group[-1], error)]
    with ThreadPoolExecutor(max(1, a.jobs)) as pool:
        failures = [f for found in pool.map(check, groups) for f in found]
    for header, error in failures:
        print('%s does not compile on its own:\n%s' % (os.path.relpath(header, root), error))
    print('%d headers in %d sources, %d failing' % (len(checked), len(groups), len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
