#!/usr/bin/env python3
"""Writes the unity units of the project's targets (see unity_build.cmake).

Input: a manifest, one target a line: name<TAB>unit folder<TAB>file;file;...
(files relative to the source root). Every file is read for the names it
keeps to itself: what an anonymous namespace declares, a `static`, `const`
or `constexpr` at namespace scope, a file-level `using`/`typedef`, a type or
unscoped enumerator defined at namespace scope, a macro it defines. Files
whose names meet never share a unit; the rest are put first-fit, in the
order given, into units of at most BATCH files. A unit is a .cpp that
includes its files by their path from the source root, so the compiler
cache hits across clones in other folders. Output: the manifest's lines
with each file's unit (or nothing: the file builds alone).
"""
import os
import re
import sys

COMMENT_OR_LITERAL = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.S)
TOKEN = re.compile(r'[A-Za-z_]\w*|::|\S')
DEFINE = re.compile(r'^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)', re.M)
PREPROCESSOR = re.compile(r'^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', re.M)
KEYWORDS = {'const', 'constexpr', 'static', 'inline', 'unsigned', 'signed', 'int', 'long',
            'char', 'bool', 'double', 'float', 'void', 'auto', 'short', 'struct', 'class',
            'enum', 'union', 'typename', 'template', 'operator', 'noexcept', 'override',
            'final', 'mutable', 'volatile', 'extern', 'using', 'typedef', 'namespace',
            'decltype', 'return', 'thread_local', 'consteval', 'constinit', 'explicit'}


def strip(text):
    text = COMMENT_OR_LITERAL.sub(lambda m: '""' if m.group(0)[:1] in '"R\'' else ' ', text)
    return PREPROCESSOR.sub(' ', text)


def statement_name(tokens):
    """The name a namespace-scope statement declares (None: none or a qualified one)."""
    if not tokens:
        return []
    first = tokens[0]
    if first in ('using', 'typedef'):
        if first == 'using' and len(tokens) > 2 and tokens[2] == '=':
            return [tokens[1]]
        if first == 'typedef':
            names = [t for t in tokens if re.match(r'[A-Za-z_]\w*$', t) and t not in KEYWORDS]
            return names[-1:]
        return []
    # a template's parameter list is no name
    while tokens and tokens[0] == 'template':
        depth, i = 0, 1
        while i < len(tokens):
            if tokens[i] == '<':
                depth += 1
            elif tokens[i] == '>':
                depth -= 1
                if depth == 0:
                    break
            i += 1
        tokens = tokens[i + 1:]
    for kw in ('struct', 'class', 'enum', 'union'):
        if tokens and tokens[0] == kw or (len(tokens) > 1 and tokens[1] == kw and tokens[0] in ('enum',)):
            rest = [t for t in tokens[1:] if t not in ('class', 'struct')]
            if rest and re.match(r'[A-Za-z_]\w*$', rest[0]) and (len(rest) < 2 or rest[1] != '::'):
                return [rest[0]]
            return []
    stop = len(tokens)
    for i, t in enumerate(tokens):
        if t in ('(', '=', '[', '{', ';'):
            stop = i
            break
    j = stop - 1
    while j >= 0 and not re.match(r'[A-Za-z_]\w*$', tokens[j]):
        j -= 1
    if j < 0 or tokens[j] in KEYWORDS:
        return []
    if j > 0 and tokens[j - 1] in ('::', 'operator', '~'):
        return []
    return [tokens[j]]


def local_names(path):
    try:
        with open(path, encoding='utf-8', errors='replace') as f:
            raw = f.read()
    except OSError:
        return set(), set(), set(), frozenset()
    macros = set(DEFINE.findall(raw))
    tokens = TOKEN.findall(strip(raw))
    identifiers = {t for t in tokens if re.match(r'[A-Za-z_]\w*$', t)}
    names = set()
    usings = set()      # namespaces a file-level `using namespace` opens
    stack = []          # per open brace: 'anon', 'ns' or 'other'
    statement = []
    enum_body = None    # collecting an unscoped enum's enumerators
    i = 0
    while i < len(tokens):
        t = tokens[i]
        at_namespace = all(k in ('anon', 'ns') for k in stack)
        in_anon = 'anon' in stack
        if t == '{':
            kind = 'other'
            if statement[:1] == ['namespace'] or statement[:2] == ['inline', 'namespace']:
                rest = [x for x in statement if x not in ('inline', 'namespace')]
                kind = 'ns' if rest else 'anon'
            elif at_namespace and statement[:1] == ['extern'] and all(x == '"' for x in statement[1:]):
                kind = 'ns'   # extern "C" {
            elif at_namespace and statement:
                declared = statement_name(statement)
                local = in_anon or statement[0] in ('static', 'const', 'constexpr', 'using', 'typedef')
                if statement[0] in ('struct', 'class', 'enum', 'union') or (
                        statement[0] == 'template' and any(x in ('struct', 'class') for x in statement[:8])):
                    local = True   # a type defined twice meets in one unit
                if local:
                    names.update(declared)
                if statement[0] == 'enum' and 'class' not in statement[:2] and 'struct' not in statement[:2]:
                    enum_body = len(stack) + 1
            stack.append(kind)
            statement = []
        elif t == '}':
            if stack:
                stack.pop()
            if enum_body is not None and len(stack) < enum_body:
                enum_body = None
            statement = []
        elif t == ';':
            if at_namespace and statement:
                local = in_anon or statement[0] in ('static', 'const', 'constexpr', 'using', 'typedef')
                if statement[0] == 'extern' or 'inline' in statement[:2]:
                    local = False
                if statement[0] == 'using' and len(statement) > 1 and statement[1] == 'namespace':
                    local = False
                    usings.add(''.join(statement[2:]))
                if local:
                    names.update(statement_name(statement))
            statement = []
        else:
            if enum_body is not None and len(stack) == enum_body and re.match(r'[A-Za-z_]\w*$', t):
                nxt = tokens[i + 1] if i + 1 < len(tokens) else ''
                prev = tokens[i - 1] if i else ''
                if nxt in (',', '=', '}') and prev in ('{', ','):
                    names.add(t)
            if at_namespace:
                if t == 'namespace' and statement[-1:] not in (['inline'], ['using']):
                    statement = []   # after a macro call without its ;
                statement.append(t)
            elif stack and stack[-1] == 'other' and t in (')',):
                pass
        i += 1
    return names, macros, identifiers, frozenset(usings)


def meets(a, b):
    na, ma, ia, ua = a
    nb, mb, ib, ub = b
    if na & nb or ma & ib or mb & ia:
        return True
    # a namespace opened for the whole unit: its names may meet the other
    # file's helpers, or another opened namespace's names
    if ua and ub and ua != ub:
        return True
    return bool(ua and nb & ia or ub and na & ib)


def main():
    source_root, manifest, batch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    cache = {}
    out = []
    with open(manifest, encoding='utf-8') as f:
        lines = [l.rstrip('\n') for l in f if l.strip()]
    for line in lines:
        target, unit_dir, files = line.split('\t')
        files = [x for x in files.split('|') if x]
        info = {}
        for rel in files:
            if rel not in cache:
                cache[rel] = local_names(os.path.join(source_root, rel))
            info[rel] = cache[rel]
        groups = []
        for rel in files:
            for g in groups:
                if len(g) < batch and not any(meets(info[rel], info[o]) for o in g):
                    g.append(rel)
                    break
            else:
                groups.append([rel])
        os.makedirs(unit_dir, exist_ok=True)
        units = []
        for n, g in enumerate(g for g in groups if len(g) > 1):
            unit = os.path.join(unit_dir, 'unity_%d.cpp' % n)
            text = '// written by cmake/unity_groups.py\n' + ''.join('#include "%s"\n' % r for r in g)
            old = None
            if os.path.exists(unit):
                with open(unit, encoding='utf-8') as f:
                    old = f.read()
            if old != text:
                with open(unit, 'w', encoding='utf-8') as f:
                    f.write(text)
            units.append((unit, g))
        keep = {os.path.join(unit_dir, 'unity_%d.cpp' % n) for n in range(len(units))}
        for name in os.listdir(unit_dir):
            p = os.path.join(unit_dir, name)
            if name.startswith('unity_') and p not in keep:
                os.remove(p)
        out.append('%s\t%s\t%s' % (target, '|'.join(u for u, _ in units),
                                   '|'.join(r for _, g in units for r in g)))
    sys.stdout.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
