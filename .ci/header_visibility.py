#!/usr/bin/env python3
"""What a library of the program offers is what its headers declare.

The program's shared libraries are compiled with hidden visibility by
default (see erp_library in the top CMakeLists.txt), so a function, class or
variable defined only in a .cpp is not exported, and two libraries can never
bind each other's callers to their own file-local code. Every header of the
library folders opens a region of default visibility right after its
`#pragma once` (or include guard) and closes it at its end:

    #pragma once
    #pragma GCC visibility push(default)
    ...
    #pragma GCC visibility pop

so everything declared in a header (classes with their typeinfo and
vtables, exceptions thrown across libraries, free functions, templates) is
exported as before.

    header_visibility.py --check [ROOT]   lists the headers that lack the pair, fails if any
    header_visibility.py --apply [ROOT]   adds the pair to every header that lacks it

Running --apply again changes nothing."""
import os
import re
import sys

PUSH = '#pragma GCC visibility push(default)'
POP = '#pragma GCC visibility pop'
HEADER_EXTENSIONS = ('.h', '.hpp', '.hh')
# folders with the program's own code besides the subsystems
EXTRA_FOLDERS = ('app',)

GUARD_IFNDEF = re.compile(r'^\s*#\s*ifndef\s+(\w+)\s*$')
GUARD_DEFINE = re.compile(r'^\s*#\s*define\s+(\w+)\s*$')
PRAGMA_ONCE = re.compile(r'^\s*#\s*pragma\s+once\b')
ENDIF = re.compile(r'^\s*#\s*endif\b')


def library_folders(root):
    """The subsystem folders the top CMakeLists.txt builds as libraries, and app/."""
    with open(os.path.join(root, 'CMakeLists.txt'), encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'set\(\s*ERP_SUBSYSTEMS\s+([^)]*)\)', text)
    if not m:
        raise SystemExit('ERP_SUBSYSTEMS not found in %s/CMakeLists.txt' % root)
    folders = m.group(1).split() + list(EXTRA_FOLDERS)
    return [d for d in folders if os.path.isdir(os.path.join(root, d))]


def headers(root):
    for folder in library_folders(root):
        for dirpath, dirnames, names in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for name in sorted(names):
                if name.endswith(HEADER_EXTENSIONS):
                    yield os.path.join(dirpath, name)


def has_pair(lines):
    stripped = [l.strip() for l in lines]
    if PUSH not in stripped:
        return False
    content = [l for l in stripped if l]
    if not content:
        return False
    # with an include guard the pop stands just before the closing #endif
    if content[-1] == POP:
        return True
    return len(content) >= 2 and ENDIF.match(content[-1]) and content[-2] == POP


def add_pair(lines):
    """The header's lines with the pair added, or None if its start is not
    a #pragma once or an include guard."""
    for i, line in enumerate(lines):
        if PRAGMA_ONCE.match(line):
            body = lines[:i + 1] + [PUSH + '\n'] + lines[i + 1:]
            while body and not body[-1].strip():
                body.pop()
            if not body[-1].endswith('\n'):
                body[-1] += '\n'
            return body + [POP + '\n']
        m = GUARD_IFNDEF.match(line)
        if m and i + 1 < len(lines):
            d = GUARD_DEFINE.match(lines[i + 1])
            if not d or d.group(1) != m.group(1):
                return None
            last = max((j for j, l in enumerate(lines) if ENDIF.match(l)), default=None)
            if last is None or last <= i + 1 or any(l.strip() for l in lines[last + 1:]):
                return None
            return lines[:i + 2] + [PUSH + '\n'] + lines[i + 2:last] + [POP + '\n'] + lines[last:]
        if line.strip().startswith('#') and not line.strip().startswith('//'):
            # a directive before the header's guard: not a shape this script knows
            return None
    return None


def read(path):
    with open(path, encoding='utf-8', newline='') as f:
        return f.read().splitlines(keepends=True)


def main():
    args = sys.argv[1:]
    if not args or args[0] not in ('--check', '--apply'):
        print(__doc__)
        return 2
    mode = args[0]
    root = os.path.abspath(args[1] if len(args) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    missing, unknown, changed = [], [], []
    for path in headers(root):
        lines = read(path)
        rel = os.path.relpath(path, root)
        if any(l.startswith(('<<<<<<< ', '>>>>>>> ')) for l in lines):
            # a merge left unresolved: adding the pair now would put it twice
            unknown.append(rel + ' (unresolved merge)')
            continue
        if has_pair(lines):
            continue
        if mode == '--check':
            missing.append(rel)
            continue
        new = add_pair(lines)
        if new is None:
            unknown.append(rel)
            continue
        with open(path, 'w', encoding='utf-8', newline='') as f:
            f.writelines(new)
        changed.append(rel)
    for rel in missing:
        print('%s: lacks "%s" after its #pragma once and "%s" as its last line' % (rel, PUSH, POP))
    if missing:
        print('%d header(s) of the library folders lack the visibility pair: what they declare is not '
              'exported from the shared library (hidden by default). Run '
              '`python3 .ci/header_visibility.py --apply` and commit the result.' % len(missing))
        return 1
    for rel in changed:
        print('added the visibility pair to', rel)
    for rel in unknown:
        print('%s: neither #pragma once nor an include guard opens it, or a merge is unresolved; '
              'add the pair by hand' % rel)
    return 1 if unknown else 0


if __name__ == '__main__':
    sys.exit(main())
