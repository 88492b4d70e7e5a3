#!/usr/bin/env python3
"""Fails when a header of src/ does not compile on its own (it uses what it does not
include) or cannot be included twice.

Compiling every header alone parses the standard library and Qt once per header, far
more than a small machine can give. A header that includes another, directly or not,
parses everything the other one does, so both are checked by one source that includes
the lower one first and then the upper one: whatever is already there when the upper one
is compiled, it would have brought in itself. The headers are split into as few such
chains as the include graph allows, and each chain is compiled once, syntax only. A
chain that fails is compiled again one header at a time to name the culprit.

Most of what a chain parses is below its lowest header, and many chains share it: the
bases of the Qt views, of the dialog models, of the graphs. Such a shared header is a
hub: its chain is compiled into a precompiled header, with the flags of the check, and
each chain whose lowest header includes the hub starts from that instead of parsing it
again. That is the rule of a chain once more (the hub and what lies below it are below
every header of those chains), so a header that uses what it does not include still
fails. A chain takes its hub from its lowest header, so a chain holds the headers of
one hub (or of none), and a hub ends its chain. A chain whose hub failed goes without.

Usage: check_headers.py <source root> <build folder> [--jobs N]
  The build folder's compile_commands.json gives the compiler and its flags (those of
  the program's own sources, which see every layer and Qt)."""
import argparse, json, os, re, shlex, shutil, subprocess, sys, tempfile, threading

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
QT_INCLUDE = re.compile(r'^\s*#\s*include\s*<(Q[^>]*)>', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.M)
ANY_INCLUDE = re.compile(r'^\s*#\s*include(?:_next)?\s*[<"]([^>"]+)[>"]', re.M)

# Loading a precompiled header costs about what parsing this many bytes of headers does
# (the standard string header); a hub is worth one when the bytes it spares its chains
# beyond that come to HUB_GAIN (its own precompiled header costs about two syntax checks).
HUB_FLOOR = 2400000
HUB_GAIN = 20000000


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


def search_dirs(command, directory):
    """The folders the compiler looks for an included file in, as it lists them."""
    r = subprocess.run(command + ['-E', '-v', '-x', 'c++', os.devnull], cwd=directory,
                       capture_output=True, text=True)
    lines = [l.strip() for l in r.stderr.splitlines()]
    try:
        return lines[lines.index('#include <...> search starts here:') + 1:
                     lines.index('End of search list.')]
    except ValueError:
        return []


def sizes(graph, below, dirs):
    """What each header brings in, in bytes: an estimate of what it costs to parse, with
    the system headers followed through their #include lines whatever their #if says.
    Nothing depends on it but the choice of hubs."""
    files, by_names = {}, {}

    def read(path):
        """The file's size, the files it includes and the system headers among them."""
        if path not in files:
            try:
                text = open(path, encoding='utf-8', errors='replace').read()
            except OSError:
                text = ''
            files[path] = (len(text), ANY_INCLUDE.findall(text), SYSTEM_INCLUDE.findall(text))
        return files[path]

    resolved = {}

    def resolve(name, folder):
        """The file an #include of name finds, from a file in folder (None: anywhere)."""
        if (name, folder) not in resolved:
            resolved[name, folder] = next(
                (p for p in (os.path.normpath(os.path.join(base, name))
                             for base in ([folder] if folder else []) + dirs)
                 if os.path.isfile(p)), None)
        return resolved[name, folder]

    def system_bytes(names):
        seen, todo = set(), [resolve(n, None) for n in names]
        while todo:
            path = todo.pop()
            if path and path not in seen:
                seen.add(path)
                folder = os.path.dirname(path)
                todo += [resolve(n, folder) for n in read(path)[1]]
        return sum(read(path)[0] for path in seen)
    result = {}
    for h in graph:
        names = frozenset(n for b in below[h] | {h} for n in read(b)[2])
        if names not in by_names:
            by_names[names] = system_bytes(names)
        result[h] = by_names[names] + sum(read(b)[0] for b in below[h] | {h})
    return result


def hubs(checked, below, size):
    """The hubs, largest first, and every header's hub: the largest hub it includes
    (None for a header that includes none)."""
    chosen, hub_of = [], dict.fromkeys(checked)
    for h in sorted((h for h in checked if size[h] > HUB_FLOOR), key=lambda h: (-size[h], h)):
        users = [u for u in checked if h in below[u] and hub_of[u] is None]
        if len(users) * (size[h] - HUB_FLOOR) >= HUB_GAIN:
            chosen.append(h)
            for u in users:
                hub_of[u] = h
    return chosen, hub_of


def chains(checked, below, qt, hub_of):
    """As few chains as possible (each header included by the next), found as a maximum
    matching of "lower -> upper" pairs of the same hub; a hub ends its chain. A chain
    costs about what its top header costs, so the costly headers are matched first: a
    greedy matching by weight is the heaviest there is."""
    upper_of, lower_of = {}, {}
    hub_set = set(h for h in hub_of.values() if h)
    above = {h: [u for u in checked if h in below[u] and hub_of[u] == hub_of[h]]
             if h not in hub_set else [] for h in checked}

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


def compiler_command(build, root):
    """The compiler and flags of the program's own sources, for a syntax-only check of
    the headers under root."""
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
    own = ['-iquote', os.path.join(root, 'src'), '-iquote', os.path.join(root, 'resources')]
    return [args[0]] + own + kept + ['-g0', '-O0', '-w'], entry['directory']


def source_text(headers):
    """A source that includes each header twice, in order."""
    return ''.join('#include "%s"\n#include "%s"\n' % (h, h) for h in headers)


def run(command, directory):
    """The compiler's error text, or None when it succeeds."""
    r = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    return None if r.returncode == 0 else (r.stdout + r.stderr)


def compile_headers(command, directory, headers, pch=None):
    """Compiles the headers in one source, syntax only, after the precompiled header
    pch (a header beside its .gch) if given: the error text, or None."""
    with tempfile.NamedTemporaryFile('w', suffix='.cpp', delete=False) as f:
        f.write(source_text(headers))
        source = f.name
    try:
        first = ['-include', pch] if pch else []
        return run(command + ['-fsyntax-only'] + first + [source], directory)
    finally:
        os.unlink(source)


def precompile_headers(command, directory, headers, header, pch=None):
    """Compiles the headers in one source into the precompiled header of header (written
    beside it), after pch if given: the error text, or None."""
    with open(header, 'w') as f:
        f.write(source_text(headers))
    first = ['-include', pch] if pch else []
    return run(command + first + ['-x', 'c++-header', header, '-o', header + '.gch'], directory)


class Tasks:
    """Runs tasks on a number of threads, each once the task it waits for is done, in
    the order given otherwise."""

    def __init__(self):
        self.pending, self.done, self.lock = [], set(), threading.Condition()
        self.errors, self.running = [], 0

    def add(self, key, after, work):
        self.pending.append((key, after, work))

    def run(self, jobs):
        def worker():
            while True:
                with self.lock:
                    while True:
                        ready = next((t for t in self.pending
                                      if t[1] is None or t[1] in self.done), None)
                        if ready or not self.pending:
                            break
                        if not self.running:  # what it waits for is no task: go on
                            ready = self.pending[0]
                            break
                        self.lock.wait()
                    if not ready:
                        return
                    self.pending.remove(ready)
                    self.running += 1
                try:
                    ready[2]()
                except Exception as e:  # reported once all have run
                    self.errors.append(e)
                finally:
                    with self.lock:
                        self.running -= 1
                        self.done.add(ready[0])
                        self.lock.notify_all()
        threads = [threading.Thread(target=worker) for _ in range(max(1, jobs))]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        if self.errors:
            raise self.errors[0]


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
    command, directory = compiler_command(a.build, root)
    size = sizes(graph, below, search_dirs(command, directory))
    hub_list, hub_of = hubs(checked, below, size)
    groups = chains(checked, below, qt, hub_of)
    work = tempfile.mkdtemp(prefix='check-headers-', dir=os.path.abspath(a.build))
    # The precompiled header of each hub that compiled, by hub.
    pch, failures = {}, []

    def check(group, hub):
        if group[-1] in hub_list:
            header = os.path.join(work, 'hub%d.h' % hub_list.index(group[-1]))
            error = precompile_headers(command, directory, group, header, pch.get(hub))
            if error is None:
                pch[group[-1]] = header
        else:
            error = compile_headers(command, directory, group, pch.get(hub))
        if error is None:
            return
        # Name the header that does not compile alone (the lowest, if several).
        for h in group if len(group) > 1 else []:
            alone = compile_headers(command, directory, [h])
            if alone is not None:
                failures.append((h, alone))
                return
        failures.append((group[-1], error))
    # The hubs first, the lower before the upper (a chain waits for its hub); then the
    # costly chains, so that no long one is left running alone at the end. A chain costs
    # about what its top header brings in beyond its hub.
    def cost(group):
        hub = hub_of[group[0]]
        return size[group[-1]] - (size[hub] - HUB_FLOOR if hub else 0)
    order = sorted(groups, key=lambda g: (0, size[g[-1]]) if g[-1] in hub_list else (1, -cost(g)))
    tasks = Tasks()
    for group in order:
        hub = hub_of[group[0]]
        tasks.add(group[-1], hub, lambda group=group, hub=hub: check(group, hub))
    try:
        tasks.run(a.jobs)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    failures.sort()
    for header, error in failures:
        print('%s does not compile on its own:\n%s' % (os.path.relpath(header, root), error))
    print('%d headers in %d sources, %d failing' % (len(checked), len(groups), len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
