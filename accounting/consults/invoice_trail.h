#pragma once
#pragma GCC visibility push(default)

// The road of an outbound invoice of the working company to the journal:
// the invoice, its order's receivable, the instalments and each
// instalment's settlements with the entry number each one posted.

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Connection;

struct NotaConsulta {
    int numero = 0; // the internal NUMERO
    int nf = 0, modelo = 0;
    QString serie;
    QDate emissao;
    int cliente = 0;
    QString razao, cidade, uf;
    Decimal total, icms;
    int pedido = 0;
    int planoContas = 0; // the customer's account
};
// the company's invoices of that fiscal number (several models or series
// may share it), by model and series
std::vector<NotaConsulta> NotasDoNumero(Connection &c, int empresa, int nf);

struct ReceberConsulta {
    int receber = 0, pedido = 0;
    Decimal total;
    QString plano; // the payment plan's description
};
std::optional<ReceberConsulta> ReceberConsultaDoPedido(Connection &c, int empresa, int pedido);

struct ParcelaConsulta {
    int fatura = 0, parcela = 0;
    Decimal valor, valorRecebido;
    QDate vencimento;
    int banco = 0;
    QString boleto;
};
std::vector<ParcelaConsulta> ParcelasDoReceber(Connection &c, int receber);

struct BaixaConsulta {
    int numero = 0;
    Decimal valorRecebido;
    QDate data;
    int atraso = 0;
    Decimal juros, descontos, total; // total = received - discounts + interest
    QString especie, conta;
    int contabilidade = 0; // the journal entry of the settlement
};
std::vector<BaixaConsulta> BaixasDaFatura(Connection &c, int empresa, int fatura);

// what the receivable's settlements received, and that less the invoice's
// total
struct TotaisConsulta {
    Decimal recebido, diferenca;
};
TotaisConsulta TotaisDoReceber(Connection &c, int empresa, int receber, const Decimal &totalNota);
#pragma GCC visibility pop
