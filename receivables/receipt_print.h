// The two documents of a saved settlement: the printed receipt
// ("Comprovante de Recebimento", a text page of 96 columns, two copies,
// opened in the preview) and the receipt notice, an HTML file for the
// e-mail. Every text the notice takes from the database is escaped.
#pragma once

#include "core/data/decimal.h"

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

struct DadosAviso {
    bool existe = false;
    int numero = 0;
    int fatura = 0;
    QString historico;
    QDate emissao;
    QString cliente; // code + "-" + RAZAO
    QString fantasia;
    QString endereco;
    QString cidade;
    QString uf;
    QString email;
    QString documento;
    QString parcela; // instalment + "/" + the plan's count
    QDate vencimento;
    Decimal valor;
    Decimal valorRecebido;
    QDate dataRecebimento;
    QString especie;
};
DadosAviso LerDadosAviso(Connection &c, int empresa, int numero);

// the notice's lines, each ended by a line break
QString HtmlAviso(const DadosAviso &d, const QString &empresaFantasia, const QDateTime &agora);

// the notice file "c:\html\aviso.html" (under the installation's root for
// drive C): replaced when it exists, written in Windows-1252. Answers its
// path; throws std::runtime_error when it cannot be written.
QString CaminhoAviso();
void GravarAviso(const QString &caminho, const QString &html);
