// The look of every edit of the program, set once for the whole application:
// a visible frame on every edit, combo box, spin box and memo, the focused
// one framed in the focus colour, read-only ones (and combo boxes marked
// read-only) in grey, shown values (DBText) in a read-only frame. Windows
// built on no base get it as well as the registers do.
#pragma once
#pragma GCC visibility push(default)

#include <QColor>
#include <QString>

class QWidget;

// the style sheet of the edits in these colours
QString FolhaDeEstiloDeEdicao(const QColor &fundo, const QColor &foco, const QColor &texto);

// Puts the edits' style into the application's style sheet (replacing the
// one put before, keeping whatever else the sheet holds); nothing is redrawn
// when the colours are those already in force.
void AplicarEstiloDeEdicaoNoPrograma(const QColor &fundo = Qt::white, const QColor &foco = Qt::blue,
                                     const QColor &texto = Qt::black);

// Marks a control whose kind has no read-only state of its own (a combo box)
// as read-only for the style, redrawing it when the mark changes.
void MarcarSomenteLeitura(QWidget *controle, bool somenteLeitura);
#pragma GCC visibility pop
