// The two documents of a saved settlement: the printed receipt
// ("Comprovante de Recebimento", a text page of 96 columns, two copies,
// opened in the preview) and the receipt notice, an HTML file for the
// e-mail. Every text the notice takes from the database is escaped.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "titles/settlement_notice.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Connection;
class TextReport;

struct DadosRecibo {
    int numero = 0;
    QString titulo;
    QString parcela; // "01/03"
    Decimal total;   // principal + interest - discount
    QString fantasiaCliente;
    QString empresaFantasia;
    QString empresaCNPJ;
    QString cidadeEmpresa;
    QString usuario;
    QString terminal;
    QDateTime servidor;
};

// the settlement `numero` of the company, with its customer and the
// company's city (the working-context values are the caller's to fill)
DadosRecibo LerDadosRecibo(Connection &c, int empresa, int numero);

// writes the receipt's page on an opened report set up by it (call
// PrepararRecibo before Abrir)
void PrepararRecibo(TextReport &rel);
void ImprimirRecibo(TextReport &rel, const DadosRecibo &d);

DadosAviso LerDadosAviso(Connection &c, int empresa, int numero);

// the notice's lines, each ended by a line break
QString HtmlAviso(const DadosAviso &d, const QString &empresaFantasia, const QDateTime &agora);
#pragma GCC visibility pop
