// The notice of a saved settlement (of a receivable or of a payable), an
// HTML file for the e-mail: the company, the other party and the bill with
// what was settled. Every text taken from the database is escaped.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

struct DadosAviso {
    bool existe = false;
    int numero = 0;
    int fatura = 0;
    QString historico;
    QDate emissao;
    QString cliente; // the other party: code + "-" + RAZAO
    QString fantasia;
    QString endereco;
    QString cidade;
    QString uf;
    QString email;
    QString documento;
    QString parcela; // instalment + "/" + the plan's count
    QDate vencimento;
    Decimal valor;
    Decimal valorRecebido; // the principal settled
    QDate dataRecebimento;
    QString especie;
};
// the texts that tell one side's notice from the other's
struct TextosAviso {
    QString titulo; // the heading
    QString ultimo; // the label of the amount settled
};

QString HtmlAvisoBaixa(const DadosAviso &d, const QString &empresaFantasia, const QDateTime &agora,
                       const TextosAviso &textos);

// the notice file "c:\html\aviso.html" (under the installation's root for
// drive C): replaced when it exists, written in Windows-1252. Answers its
// path; throws std::runtime_error when it cannot be written.
QString CaminhoAviso();
void GravarAviso(const QString &caminho, const QString &html);
#pragma GCC visibility pop
