#!/usr/bin/env python3
"""Where the memory of the program grew between two steps of its start-up.

With ERP_MEDIR_SMAPS=<prefix> the program (under ERP_MEDIR_INICIO, as the
start-up benchmark runs it) copies /proc/self/smaps after each step to
<prefix>.<step> (main, aplicacao, instalacao, splash_mostrado, ...,
banco_aberto, login_mostrado). This prints, for two such copies, the growth
of the resident memory (Rss, kB) by file and permissions, largest first:

    ERP_MEDIR_SMAPS=/tmp/passo build/bin/bench_app_startup --benchmark_filter=Login
    bench/app/smaps_steps.py /tmp/passo.main /tmp/passo.aplicacao [how many]
"""
import collections
import re
import sys


def rss_by_mapping(path):
    total = collections.Counter()
    current = None
    with open(path) as f:
        for line in f:
            if re.match(r'^[0-9a-f]+-[0-9a-f]+ ', line):
                parts = line.split()
                current = (parts[5] if len(parts) > 5 else '[anon]') + ' ' + parts[1]
            elif line.startswith('Rss:') and current:
                total[current] += int(line.split()[1])
    return total


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    before, after = rss_by_mapping(sys.argv[1]), rss_by_mapping(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 25
    growth = {k: after[k] - before.get(k, 0) for k in set(before) | set(after)}
    print(f'{sum(growth.values()):8d} kB in all')
    for name, kb in sorted(growth.items(), key=lambda x: -abs(x[1]))[:count]:
        print(f'{kb:8d} kB  {name}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
