#!/usr/bin/env python3
"""One definition per function name over the program's shared libraries:
fails when a strong symbol (code or data, not an inline or template copy)
is defined in two of them. Two libraries that each define a routine of the
same signature mangle it alike, and the dynamic linker binds every caller
to whichever library it loads first: a program then runs the other
library's routine, with its own return type and meaning.

Reads the built libraries with nm (binutils)."""
import collections
import glob
import os
import subprocess
import sys

# symbols every shared object defines for itself
OWN = {'_edata', '_end', '__bss_start', '_init', '_fini', '__data_start', '_fbss', '_fdata', '_ftext'}


def main():
    folder = sys.argv[1]
    libraries = sorted(glob.glob(os.path.join(folder, '*.so')))
    if not libraries:
        print('nenhuma biblioteca em', folder)
        return 1
    where = collections.defaultdict(list)
    for lib in libraries:
        out = subprocess.run(['nm', '-D', '--defined-only', lib], capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            parts = line.split()
            if len(parts) < 3:
                continue
            kind, name = parts[-2], parts[-1]
            if kind in ('T', 'D', 'B', 'R') and name not in OWN:
                where[name].append(os.path.basename(lib))
    twins = {n: libs for n, libs in where.items() if len(libs) > 1}
    if not twins:
        return 0
    names = sorted(twins)
    demangled = subprocess.run(['c++filt'], input='\n'.join(names), capture_output=True, text=True).stdout.splitlines()
    for name, shown in zip(names, demangled or names):
        print('%s definida em %s' % (shown, ', '.join(twins[name])))
    print('%d nomes definidos em mais de uma biblioteca' % len(twins))
    return 1


if __name__ == '__main__':
    sys.exit(main())
