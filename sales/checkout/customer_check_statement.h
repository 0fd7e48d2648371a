// The customer statement of the checkout's customer dialog ("EXTRATO"):
// for a customer of the working company, the open instalments, the cheques
// due from today on and the returned cheques not released, with their
// totals, the purchase limit and whether this purchase would go blocked.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;
class TextReport;

struct ParcelaVerificacao {
    QString documento;
    int parcela = 0;
    Decimal aberto;
    QString especie; // the first three letters of the species
    QDate vencimento;
    int diasAtraso = 0;
};

struct ChequeVerificacao {
    QString cheque, titular;
    QDate data; // due date, or the day it came back
    Decimal aberto;
};

struct DadosVerificacaoCliente {
    int cliente = 0;
    QString razao, motivoBloqueio;
    Decimal limite;
    std::vector<ParcelaVerificacao> parcelas;
    std::vector<ChequeVerificacao> chequesAbertos, chequesDevolvidos;

    Decimal totalParcelas() const;
    Decimal totalChequesAbertos() const;
    Decimal totalChequesDevolvidos() const;
    Decimal totalGeral() const { return totalParcelas() + totalChequesAbertos() + totalChequesDevolvidos(); }
    bool limiteExcedido() const { return totalGeral() > limite; }
};

DadosVerificacaoCliente LerVerificacaoCliente(Connection &c, int empresa, int cliente, const QDate &hoje);

// The statement on pages of 66 × 96 (a new page after line 59); true when
// the total exceeds the limit (the purchase is marked blocked).
bool MontarVerificacaoCliente(TextReport &rel, const DadosVerificacaoCliente &d, const QDate &hoje);
#pragma GCC visibility pop
