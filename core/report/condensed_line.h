// A compressed (17 cpi) line whose fields are placed at the columns of the
// 12-cpi page, as a text printer puts them: column c stands (c - 1) x 17 / 12
// characters into the line. Written once at the first column, so fields that
// are close on the page never cover one another.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

class TextReport;

class LinhaComprimida
{
public:
    explicit LinhaComprimida(int colunaInicial = 1) : inicial_(colunaInicial) {}
    // the text from the page column, over whatever stood there (the part that
    // would stand before the line's first column is left out)
    LinhaComprimida &em(int coluna, const QString &texto);
    // a text blank-filled on the right and cut to `largura`
    LinhaComprimida &campo(int coluna, const QString &texto, int largura);
    // a number with the mask, right-aligned in the mask's width
    LinhaComprimida &valor(int coluna, const Decimal &v, const QString &mascara);
    const QString &texto() const { return texto_; }
    int coluna() const { return inicial_; }
    // writes the line at (linha, colunaInicial) in the compressed face
    void imprimir(TextReport &r, int linha, int estilos = 0) const;

private:
    int inicial_;
    QString texto_;
};

// a number with the mask, filled with blanks on the left to the mask's width
QString ValorNaMascara(const Decimal &v, const QString &mascara);
#pragma GCC visibility pop
