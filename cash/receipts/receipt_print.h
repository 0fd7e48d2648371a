// The commercial receipt on a text page of 33 lines by 96 columns: the
// amount and its words, from whom, what it refers to, place and date, the
// signature rule with the signer centred under it, and who printed it.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

class TextReport;

struct DadosReciboComercial {
    Decimal valor, juros;
    QString sacado, sacadoCNPJ;     // from whom the money came
    QString emitente, emitenteCNPJ; // who received it and signs
    QString referente;              // what it refers to, one entry per line
    QDate emissao;
    QString cidade;                 // the company's city
    QString usuario, terminal;
    QTime hora;
};

// lines of "Referente a" a page of the receipt holds
constexpr int LinhasReferenteRecibo = 4;

// Opens `relatorio` with the receipt's page settings and writes the receipt;
// the caller closes it (preview, print). A "Referente a" of more lines than
// the page holds is refused with a message before anything is written.
void ImprimirReciboComercial(TextReport &relatorio, const DadosReciboComercial &d);
#pragma GCC visibility pop
