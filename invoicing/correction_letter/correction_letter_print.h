// The printed correction letter: one text-mode page of 66 lines by 96
// columns telling a customer which fields of an invoice are wrong, with the
// fixed list of the 29 kinds of irregularity and the lines the user typed.
// Pure: the caller gives every text; nothing is read or stored.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

class TextReport;

struct CartaCorrecao {
    // the addressee (the customer's register row)
    QString razao, endereco, cidade, uf;
    QString referente1, referente2;
    QString nossaNF, nossaEmissao, suaNF, suaEmissao;
    QStringList irregularidades; // the typed lines, one per printed line
    QString cidadeEmpresa;       // the working company's city
    QString empresaFantasia;
    QDate hoje;
};

// the 29 kinds of irregularity, "01 - Razão Social" .. "29 - Valor Extenso"
const std::array<QString, 29> &IrregularidadesCarta();

// Writes the letter into the report (opened here, not closed). Up to five
// typed lines fit between the list and the closing text; more move the
// closing text down, onto a second page when the first is full, so no
// typed line is ever lost.
void ImprimirCartaCorrecao(TextReport &r, const CartaCorrecao &c);
#pragma GCC visibility pop
