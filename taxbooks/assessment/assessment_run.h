// The month's tax assessment written into IMPOSTO_APURACAO for the working
// company: the ICMS of the outbound and inbound book rows of the period with
// the ICMS adjustment entries and its balance (tax 1), PIS (4) and COFINS
// (5) from the outbound rows, and in a month that closes a calendar quarter
// the quarter's revenue for IRPJ (7) and CSLL (6): every outbound invoice of
// the quarter at what it bills less its IPI and ST, with or without book
// rows, and its presumed base, the services at 32 % and the goods at the tax
// register's base rate (the law's 8 % for IRPJ, 12 % for CSLL when the
// register states none). The period's inbound invoices without book rows
// get theirs first (ValidarEscrituracaoEntrada, each told in the log). The
// month is the final date's; its rows are removed and written again in one
// transaction, so a failure leaves the month as it was.
//
// Outbound invoices count by issue date when not cancelled, not a fiscal
// receipt and of document situation 0, 1, 6, 7 or 8; inbound invoices by
// entry date with the same situations. The PIS and COFINS rows carry the
// outbound accounting value of the ICMS rows, and the base and amount of
// the invoices' PIS/COFINS rows (NF_SAIDA_FEDERAL of tax 4 or 5).
#pragma once
#pragma GCC visibility push(default)

#include "assessment_calc.h"

#include <QStringList>

class Connection;

struct AutorApuracao {
    QString usuario, terminal;
    QDate data;
    QString hora;
};

struct ResultadoApuracao {
    int mes = 0, ano = 0;
    QStringList log;                          // the lines of the run, in order
    std::vector<int> impostos;                // the taxes written, in order
    std::vector<AjusteApuracao> semTratamento; // entries of an operation the run does not know
};

// A database error passes on (nothing of the month changed).
ResultadoApuracao ApurarImpostos(Connection &c, int empresa, const QDate &de, const QDate &ate,
                                 const AutorApuracao &autor);
#pragma GCC visibility pop
