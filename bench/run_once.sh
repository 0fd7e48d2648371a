#!/usr/bin/env bash
# Runs one benchmark program once at its smallest size, as CI does: of a
# benchmark registered at several sizes only its smallest (the least first
# argument), and one iteration where the benchmark does not fix its own
# count. It fails when the program fails (an exception, a crash) or when a
# benchmark reports an error; the times it prints are not looked at.
set -euo pipefail
programa=$1
shift
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
nomes=$("$programa" --benchmark_list_tests=true)
filtro=$(awk -F/ '
  NF == 0 { next }
  {
    familia = $1
    tamanho = ($2 ~ /^-?[0-9]+$/) ? $2 + 0 : ""
    if (!(familia in menor)) { ordem[++n] = familia; menor[familia] = tamanho }
    else if (tamanho != "" && (menor[familia] == "" || tamanho < menor[familia])) menor[familia] = tamanho
    nome[NR] = $0; fam[NR] = familia; tam[NR] = tamanho
  }
  END {
    sep = ""
    for (i = 1; i <= NR; ++i) {
      if (!(i in nome) || tam[i] != menor[fam[i]]) continue
      s = nome[i]
      gsub(/[][.*+?^$(){}|\\]/, "\\\\&", s)
      filtro = filtro sep s
      sep = "|"
    }
    print "^(" filtro ")$"
  }' <<<"$nomes")
exec "$programa" --benchmark_filter="$filtro" --benchmark_min_time=0 "$@"
