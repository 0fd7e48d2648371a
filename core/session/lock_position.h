// Where the lock window jumps to: a random place whose left edge lies from
// 0 to 639 and whose top edge from 0 to 579 pixels.
#pragma once
#pragma GCC visibility push(default)

#include <QPoint>
#include <QtGlobal>

inline constexpr int EsquerdaMaximaProtecao = 639;
inline constexpr int TopoMaximoProtecao = 579;

// the place drawn by a generator seeded with `semente` (the same seed gives
// the same place)
QPoint SortearPosicaoProtecao(quint32 semente);
// the place drawn with a seed taken from the clock now
QPoint SortearPosicaoProtecao();
#pragma GCC visibility pop
