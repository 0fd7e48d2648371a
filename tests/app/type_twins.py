#!/usr/bin/env python3
"""One name per type: fails when a class, struct, union or enum of the same
qualified name is defined in two files of the program or its tests outside an
anonymous namespace. Two such definitions with different layouts make the
linker keep one copy of their inline routines for both, and a program that
then writes one of them through the other's code runs past its elements.

Reads the sources only (no build), so it runs in a moment."""
import collections
import os
import re
import sys

TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|[{};]|[^{};"\'/R]+|.',
                    re.S)
NAMESPACE = re.compile(r'(?:^|\s)(?:inline\s+)?namespace\s*([\w:]*)\s*$')
TYPE = re.compile(r'(?:^|[\s;>])(struct|class|union|enum\s+class|enum\s+struct|enum)\s+(?:\[\[[^\]]*\]\]\s*)?'
                  r'(?:alignas\s*\([^)]*\)\s*)?(\w+)\s*(?:final\s*)?(?::(?!:)[^{]*)?$')
SKIP_DIRS = {'.git', 'build', 'third_party'}


def definitions(path):
    text = open(path, encoding='utf-8', errors='replace').read()
    text = re.sub(r'^\s*#.*?(?<!\\)$', '', text, flags=re.M | re.S)
    scope = []  # ('ns', name) or ('other', None)
    head = ''
    for m in TOKENS.finditer(text):
        t = m.group(0)
        if t.startswith(('//', '/*', '"', "'")) or (t.startswith('R"') and len(t) > 2):
            head += ' "" ' if t.startswith(('"', 'R"')) else ' '
            continue
        if t == '{':
            h = head.strip()
            head = ''
            ns = NAMESPACE.search(h)
            if ns and '=' not in h and '(' not in h:
                scope.append(('ns', ns.group(1) or '<anonymous>'))
                continue
            if re.search(r'extern\s+""\s*$', h):
                scope.append(('ns', ''))
                continue
            ty = TYPE.search(h)
            at_namespace_scope = all(s[0] == 'ns' for s in scope)
            anonymous = any(s[1] == '<anonymous>' for s in scope)
            if ty and at_namespace_scope and not anonymous and not re.search(r'\btemplate\s*<', h):
                names = [s[1] for s in scope if s[1]]
                yield '::'.join(names + [ty.group(2)])
            scope.append(('other', None))
        elif t == '}':
            if scope:
                scope.pop()
            head = ''
        elif t == ';':
            head = ''
        else:
            head += t


def main(root):
    where = collections.defaultdict(set)
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith(('build', '.'))]
        for f in files:
            if f.endswith(('.h', '.hpp', '.cpp')):
                path = os.path.join(folder, f)
                for name in definitions(path):
                    where[name].add(os.path.relpath(path, root))
    twins = {n: sorted(p) for n, p in where.items() if len(p) > 1}
    for name, paths in sorted(twins.items()):
        print(f'{name} is defined in {len(paths)} files: ' + ', '.join(paths))
    return 1 if twins else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else '.'))
