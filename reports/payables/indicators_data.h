// The figures of the management indicators: counts and amounts of the
// payables and receivables due and settled and of the cheques of a period,
// and the register counts, read in one snapshot of the database. No widgets.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>

class Connection;

struct Indicador {
    int quantidade = 0;
    Decimal valor;
    bool operator==(const Indicador &) const = default;
};

struct Indicadores {
    Indicador contasPagar;       // open by more than 0,01, due in the period
    Indicador contasPagas;       // payments of the period: paid + interest - discount
    Indicador chequesCompensar;  // issued cheques not reconciled, dated in the period
    Indicador chequesCompensado; // issued cheques reconciled, dated in the period
    Indicador contasReceber;     // open by more than 0,01, due in the period
    Indicador contasRecebidas;   // receipts of the period: received + interest - discount
    Indicador chequesPre;        // received cheques due in the period, not deposited nor returned
    Indicador chequesBaixado;    // cheques of the lots approved in the period
    int clientesAtivos = 0, clientesBloqueados = 0;
    int fornecedoresAtivos = 0, fornecedoresBloqueados = 0;
    int produtos = 0, produtosAtivos = 0, produtosInativos = 0; // of the company
};

// every figure of the company over the period, both ends included
Indicadores LerIndicadores(Connection &c, int empresa, const QDate &inicio, const QDate &fim);
#pragma GCC visibility pop
