#!/usr/bin/env python3
"""The folders a lower layer of the program never includes from: the
titles (the one model of a title, its settlement writer and what every
money room shares of a settlement) stand below the cash book, which builds
on them, so no file under titles/ includes a header of cash/. Fails naming
each file and line that does."""
import os
import re
import sys

# folder -> folders of the layers above it
ABOVE = {
    'titles': ('cash',),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def main():
    root = sys.argv[1]
    faults = []
    for folder, above in ABOVE.items():
        for dirpath, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1).split('/')[0] in above:
                            faults.append('%s:%d: %s' % (os.path.relpath(path, root), number, line.strip()))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
