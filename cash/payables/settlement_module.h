// The one routine that settles a payable instalment, and the reads around
// it. The settlement form (and any other caller) runs it inside the
// transaction of its user action, or lets it run in one of its own.
//
// BaixarParcelaPagar takes the instalment's row (waiting for another
// workstation that holds it), reads its open amount under that lock and
// refuses an amount above it (so two workstations paying the same open
// amount settle it once), raises VALOR_PAGO, makes the postings it is given
// through the journal and cash writers, writes the settlement row and
// records the rows it posted so that a reversal takes them back. An
// instalment of another company is not found.
#pragma once
#pragma GCC visibility push(default)

#include "reversal_module.h"

#include "cash/cash_posting.h"
#include "cash/cheques/issued_cheque.h"
#include "core/data/decimal.h"
#include "titles/settlement_notice.h"
#include "titles/title_settlement.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <stdexcept>
#include <vector>

class Connection;

// A settlement refused before anything was written: the message for the user.
class BaixaPagarRecusada : public RecusaTitulo
{
public:
    using RecusaTitulo::RecusaTitulo;
};

inline constexpr const char *kAvisoPagoAcimaDoAberto = "Atenção: O Valor Pago Informado é maior que o valor principal ! ";
inline constexpr const char *kAvisoFaturaPagarInexistente = "ATENÇÃO: FATURA INEXISTENTE !!!";
inline constexpr const char *kAvisoChequeDiferente =
    "Atenção: O cheque precisa ser do valor total do pagamento e da conta movimento informada !";

// one settlement to write
struct DadosBaixaPagar {
    int numero = 0; // a number already taken (NumeroBaixaPagar) or 0 to take one
    int fatura = 0;
    Decimal valorPago; // principal taken off the instalment
    Decimal juros;
    Decimal descontos;
    QDate dataPagamento;
    int atraso = 0;
    int especie = 0;
    int contaCorrente = 0;
    int planoContas = 0;
    QString historico;
    // the moment the settlement was started (invalid: now)
    QDate lactoData;
    QTime lactoHora;
    // the postings, in order (amount paid, interest, discount): each one
    // journal row and its cash row
    std::vector<MovimentoCaixa> lancamentos;
    // the cheque that pays it: written by GravarChequeEmitido in the same
    // transaction, its row is the payment's one cash row (the postings then
    // write their journal rows only); its amount is the total paid and its
    // account the settlement's
    std::optional<ChequeEmitido> cheque;
};

// Writes the settlement and answers its number (also left in BaixaPagar).
// Throws BaixaPagarRecusada (nothing written) for an instalment that is
// not of the company, an amount above the open balance, a cheque whose
// amount or account is not the payment's, or a cheque the cheque routine
// refuses; a database error
// passes on as DbError. Postings go on the program's connection, so a
// settlement with postings must be written on it.
int BaixarParcelaPagar(Connection &c, int empresa, const DadosBaixaPagar &d);

// An instalment of the company as the settlement form reads it (no locks).
struct FaturaPagarBaixa {
    bool existe = false;
    int fatura = 0;
    int pagar = 0;
    QDate emissao;
    int fornecedor = 0;
    QString razao;
    QString email;
    QString titulo;
    int especie = 0;      // the payable's
    int planoContas = 0;  // the payable's
    int contaEspecie = 0; // the movement account of the payable's species
    int centroCusto = 0;
    int parcela = 0;
    int parcelas = 0;
    Decimal juroMora;
    Decimal valor;
    Decimal pago; // a null VALOR_PAGO reads 0
    Decimal valorDesconto;
    QDate vencimento;
    int planoFornecedor = 0;
    Decimal aberto() const { return valor - pago; }
};
FaturaPagarBaixa LerFaturaPagar(Connection &c, int empresa, int fatura);

// Takes the instalment's row, waiting for another workstation that holds
// it; false when the company has no such instalment.
bool TravarParcelaPagar(Connection &c, int empresa, int fatura);

// the company's chart accounts of the payments: PLANO_BAIXA_PAGAR,
// PLANO_DESCONTO_PAGAR, PLANO_JURO_PAGAR
struct PlanosPagamento {
    int baixa = 0, desconto = 0, juro = 0;
};
PlanosPagamento LerPlanosPagamento(Connection &c, int empresa);

// a saved settlement of the company as the form shows it
struct BaixaPagarGravada : DadosBaixaPagar {
    int cheque = 0;
    QString usuario, terminal;
};
std::optional<BaixaPagarGravada> LerBaixaPagar(Connection &c, int empresa, int numero);

// what the payment notice of the company's settlement shows (the supplier
// as the other party); not `existe` when the settlement, its supplier or
// the supplier's city is missing
DadosAviso LerDadosAvisoPagar(Connection &c, int empresa, int numero);
#pragma GCC visibility pop
