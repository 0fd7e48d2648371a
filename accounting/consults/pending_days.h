#pragma once
#pragma GCC visibility push(default)

// The journal's days not yet transferred to the accountant, a day's
// entries, and the transfer of a whole day of one company.

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

struct DiaPendente {
    QDate data;
    int lancamentos = 0;
};
// the company's days with entries whose TRANSFERIDO is "N", by date
std::vector<DiaPendente> DiasPendentes(Connection &c, int empresa);

struct LancamentoDoDia {
    int lancamento = 0;
    QString historico;
    Decimal valor;
    QString contaDebito, debitoDescricao, contaCredito, creditoDescricao;
};
// the company's entries of the day with that TRANSFERIDO ("N" or "S"), by number
std::vector<LancamentoDoDia> LancamentosDoDia(Connection &c, int empresa, const QDate &dia, const QString &transferido);

// marks every entry of the company dated that day as transferred today, in
// one transaction; answers how many
int ConfirmarTransferencia(Connection &c, int empresa, const QDate &dia);
#pragma GCC visibility pop
