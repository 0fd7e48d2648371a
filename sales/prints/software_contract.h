// The software maintenance and support contract (EmitirContrato, three
// pages) and the term that closes it (TermoEncerramento): fixed Portuguese
// clauses with the company, the customer, the monthly fee and its due day
// filled in. Nothing is stored.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/report/text_report.h"

#include <QDate>
#include <QString>

struct DadosContrato {
    // the working company
    QString empresaFantasia, empresaEndereco, empresaCnpj, empresaCidade, empresaUf;
    // the customer
    QString clienteRazao, clienteFantasia, clienteEndereco, clienteCidade, clienteUf, clienteCnpj, clienteInscricao;
    Decimal valorMensal;
    int diaVencimento = 5;
    QDate hoje;
};

// the fee line of clause 5: "    mensalidade do valor R$:" + the fee in 9 +
// " (" + the fee in words filled with "*" to 47 + ")"
QString LinhaMensalidadeContrato(const Decimal &valor);

// each sets `rel` as the form's CONTRATO component, writes and leaves the
// report open
void EmitirContrato(TextReport &rel, const DadosContrato &d);
void TermoEncerramento(TextReport &rel, const DadosContrato &d);
#pragma GCC visibility pop
