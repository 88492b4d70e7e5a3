#!/usr/bin/env python3
"""Fails when a file of src/ includes a folder its layer may not use (tools/layers.txt),
or when a Qt header is included outside platform/qt, app and */ui.
Usage: check_layers.py <source root> [stamp file to touch on success]"""
import os, re, sys

root = sys.argv[1]
src = os.path.join(root, 'src')
uses = {}
for line in open(os.path.join(root, 'tools', 'layers.txt'), encoding='utf-8'):
    line = line.split('#', 1)[0].strip()
    if line:
        name, _, deps = line.partition(':')
        uses[name.strip()] = deps.split()

def below(folder, seen=None):
    """Every layer the folder may use, itself included."""
    seen = set() if seen is None else seen
    if folder not in seen:
        seen.add(folder)
        for d in uses.get(folder, []):
            below(d, seen)
    return seen

def allowed(folder):
    """Folders (as src-relative prefixes) that files of this folder may include."""
    parts = folder.split('/')
    layer = parts[0]
    lower = below(layer)
    ok = set(lower)
    if len(parts) > 1 and parts[-1] == 'ui' or folder == 'platform/qt' or layer == 'app':
        ok |= {l + '/ui' for l in lower} | {'platform/qt'}
    if layer == 'platform' and folder != 'platform/qt':
        ok = {'platform'}
    return ok

qt_folder = lambda f: f == 'platform/qt' or f.split('/')[0] == 'app' or f.endswith('/ui')
inc = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)
errors = []
for d, _, fs in os.walk(src):
    for f in fs:
        if not f.endswith(('.h', '.cpp')):
            continue
        path = os.path.join(d, f)
        folder = os.path.relpath(d, src)
        if folder.split('/')[0] not in uses:
            errors.append(f'{os.path.relpath(path, root)}: folder {folder} is not in tools/layers.txt')
            continue
        ok = allowed(folder)
        for m in inc.finditer(open(path, encoding='utf-8', errors='replace').read()):
            name = m.group(1)
            if re.match(r'Q[A-Za-z]+(/|$)|Qt', name):
                if not qt_folder(folder):
                    errors.append(f'{os.path.relpath(path, root)}: Qt header {name} outside the Qt folders')
                continue
            target = os.path.dirname(name)
            if not target or not os.path.isfile(os.path.join(src, name)):
                continue  # system, resource or same-folder header
            if target == folder:
                continue
            if target not in ok:
                errors.append(f'{os.path.relpath(path, root)}: includes {name}, above or beside its layer ({folder})')
for e in errors:
    print(e)
if errors:
    sys.exit(1)
if len(sys.argv) > 2:
    open(sys.argv[2], 'w').close()
