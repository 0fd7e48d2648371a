// The text of the main window's idle-time panel.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

// "Tempo ocioso :" + the idle time. Under a day the time is hh:mm:ss
// (SegundosParaHora: 3725 -> "Tempo ocioso :01:02:05"); from a day on the
// whole days come first, followed by "d" and the rest of the time
// (183845 -> "Tempo ocioso :2d 03:04:05"). A negative count reads as 0.
// Never throws, however long the program was left alone.
QString TextoTempoOcioso(int segundos);
#pragma GCC visibility pop
