// The calculations of a settlement of a receivable, without widgets or a
// database: days late and arrears interest, the situation of an instalment,
// the texts of the postings and the postings themselves, the receipt's
// amount in words.
#pragma once
#pragma GCC visibility push(default)

#include "cash/cash_posting.h"
#include "core/data/decimal.h"
#include "titles/settlement_common.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// the history a new settlement proposes for the customer and document
QString HistoricoRecebimento(const QString &cliente, const QString &titulo);

// what the postings of one settlement need
struct ContasBaixa {
    int empresa = 0;
    int numero = 0; // settlement number
    QDate dataRecebimento;
    QString titulo;
    QString razao; // the customer's
    int pedido = 0;
    int notaFiscal = 0; // the order's invoice that is not cancelled, 0 when none
    int contaCorrente = 0; // the movement account
    int planoMovimento = 0; // the movement account's chart account, 0 when it has none
    int planoTitulo = 0; // the title's chart account (credited by the received amount)
    int planoBaixa = 0; // the settlement's chart account (the cash row of the received amount)
    int planoJuro = 0; // the company's PLANO_JURO_RECEBER
    int planoDesconto = 0; // the company's PLANO_DESCONTO_RECEBER
    int planoTarifa = 0; // the company's PLANO_TARIFA_RECEBER
    Decimal valorRecebido, juros, descontos;
    Decimal tarifa; // the bank's fee, kept back from what it credited
};

inline constexpr const char *kAvisoSemPlanoJuros =
    "Falta plano de contas no cadastro da conta movimento informada.\npara realizar o lançamento de juros !!!";
inline constexpr const char *kAvisoSemPlanoDescontos =
    "Falta plano de contas no cadastro da conta movimento informada.\npara realizar o lançamento de descontos !!!";
inline constexpr const char *kAvisoSemPlanoTarifa =
    "Falta plano de contas no cadastro da conta movimento informada.\npara realizar o lançamento da tarifa !!!";

// The journal-and-cash postings of a settlement whose species posts to the
// cash book, in order: the received amount, the interest when above 0, the
// discount when above 0, the bank's fee when above 0. The received amount
// and the interest debit the movement account's chart account (money in);
// the discount and the fee are expenses: their account is debited and the
// movement account's credited, and their cash rows take the money out
// again, so the cash book and the journal move the account alike and its
// balance is what was really received. Interest, discount and fee are left
// out, with their message in `avisos`, when the movement account has no
// chart account. The rows are dated on the receipt date.
std::vector<MovimentoCaixa> LancamentosDaBaixa(const ContasBaixa &c, QStringList *avisos = nullptr);

// the cash received: principal + interest - discount (- the bank's fee)
inline Decimal TotalRecebido(const Decimal &valor, const Decimal &juros, const Decimal &descontos,
                             const Decimal &tarifa = Decimal())
{
    return valor + juros - descontos - tarifa;
}

// the receipt's amount in words: upper case, filled with "*" on the right
// to 200 characters
QString ExtensoRecibo(const Decimal &total);
#pragma GCC visibility pop
