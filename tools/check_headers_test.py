#!/usr/bin/env python3
"""Runs the header check on a small tree with faults planted (tests/fixtures/headers)
and fails unless it names each faulty header and no other: a standard container, a Qt
widget and a class of the tree used without their includes, and a header without an
include guard. Most views there start from the precompiled header of their hub, which
this checks too.

Usage: check_headers_test.py <source root> <build folder>"""
import os, re, subprocess, sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
import check_headers  # noqa: E402

FAULTY = {'src/models/Table.h', 'src/models/Twice.h', 'src/views/EditView.h',
          'src/views/PointView.h'}


def main():
    root = os.path.join(os.path.abspath(sys.argv[1]), 'tests', 'fixtures', 'headers')
    build = os.path.abspath(sys.argv[2])
    problems = []
    graph = check_headers.read_graph(root)
    below, _ = check_headers.closures(graph)
    command, directory = check_headers.compiler_command(build, root)
    size = check_headers.sizes(graph, below, check_headers.search_dirs(command, directory))
    checked = [h for h in graph if h.startswith(os.path.join(root, 'src') + os.sep)]
    hubs = [os.path.relpath(h, root) for h in check_headers.hubs(checked, below, size)[0]]
    if hubs != ['src/base/ViewBase.h']:
        problems.append('the hubs are %s, not the views\' base' % hubs)
    r = subprocess.run([sys.executable, os.path.join(TOOLS, 'check_headers.py'), root, build],
                       capture_output=True, text=True)
    named = set(re.findall(r'^(\S+) does not compile on its own:$', r.stdout, re.M))
    if r.returncode != 1:
        problems.append('the check ended with %d, not 1' % r.returncode)
    for h in sorted(FAULTY - named):
        problems.append('%s is not named' % h)
    for h in sorted(named - FAULTY):
        problems.append('%s is named but compiles on its own' % h)
    if problems:
        print(r.stdout + r.stderr)
        print('\n'.join(problems))
        return 1
    print('the check names the %d faulty headers' % len(FAULTY))
    return 0


if __name__ == '__main__':
    sys.exit(main())
