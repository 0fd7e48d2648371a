// The calculations of the payables without widgets or a database: the
// discount a settlement proposes, the history it proposes, its postings,
// the total paid, the situation the supplier statement shows.
#pragma once
#pragma GCC visibility push(default)

#include "cash/cash_posting.h"
#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// the instalment's discount while the day is not after the due date, else 0
Decimal DescontoAteVencimento(const Decimal &valorDesconto, const QDate &vencimento, const QDate &hoje);

// principal + interest - discount
inline Decimal TotalPago(const Decimal &valor, const Decimal &juros, const Decimal &descontos)
{
    return valor + juros - descontos;
}

// "PAGAMENTO " + supplier padded to 40 + "- CONFORME DOCUMENTO " + document
QString HistoricoPagamento(const QString &fornecedor, const QString &titulo);

// "VENCIDA !!!", "A PAGAR    " or "QUITADO !!!" for an open amount and days late
QString SituacaoExtrato(const Decimal &aberto, int atraso);

// what the postings of one payment need
struct ContasPagamento {
    int empresa = 0;
    int numero = 0; // settlement number
    QDate dataPagamento;
    QString titulo;
    QString razao;          // the supplier's
    int contaCorrente = 0;  // the movement account that pays
    int planoMovimento = 0; // its chart account, 0 when it has none in the company's chart
    int planoPagar = 0;     // the payable's chart account (debited by the amount paid)
    int planoBaixa = 0;     // the settlement's chart account (the cash row of the amount paid)
    int planoJuro = 0;      // the company's PLANO_JURO_PAGAR
    int planoDesconto = 0;  // the company's PLANO_DESCONTO_PAGAR
    Decimal valorPago, juros, descontos;
};

inline constexpr const char *kAvisoPagarSemPlanoJuros =
    "Falta plano de contas no cadastro da conta movimento informada.\npara realizar o lançamento de juros !!!";
inline constexpr const char *kAvisoPagarSemPlanoDescontos =
    "Falta plano de contas no cadastro da conta movimento informada.\npara realizar o lançamento de descontos !!!";

// The journal-and-cash postings of a payment whose species posts to the
// cash book, in order: the amount paid (a debit of the account), the
// interest when above 0 (a debit), the discount when above 0 (a credit).
// Interest and discount are left out, with their message in `avisos`, when
// the movement account has no chart account. Journal and cash rows carry
// the payment date.
std::vector<MovimentoCaixa> LancamentosDoPagamento(const ContasPagamento &c, QStringList *avisos = nullptr);
#pragma GCC visibility pop
