// TDMReceber: the one routine that settles a receivable instalment, the
// titles' settlement writer (titles/title_settlement.h) on the receivable
// side. The settlement form and every bank-return reader call it inside the
// transaction of their user action (RepetirEmConflito + TransactionScope);
// without one active it runs in one of its own.
//
// InserirBaixa takes the instalment's customer row, then the instalment row
// (the lock order of every writer of a customer's instalments), reads the
// open amount under that lock, refuses an amount above it, raises the
// instalment's VALOR_RECEBIDO (a null one counts as 0), makes the postings
// it is given through the journal and cash writers, writes the settlement
// row and records the journal and cash rows it posted, so that reversing
// the settlement takes them back. An instalment of another company is not
// found.
#pragma once
#pragma GCC visibility push(default)

#include "reversal_module.h"

#include "core/data/decimal.h"
#include "titles/title_settlement.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <memory>
#include <stdexcept>
#include <vector>

class Connection;

// A settlement refused before anything was written: the message for the user.
class BaixaRecusada : public RecusaTitulo
{
public:
    using RecusaTitulo::RecusaTitulo;
};

inline constexpr const char *kAvisoValorAcimaDoAberto =
    "Atenção: O Valor Recebido Informado é Maior que o Valor Principal !";

// one settlement to write
struct DadosBaixa {
    int numero = 0; // a number already taken (NumeroBaixa) or 0 to take one
    int fatura = 0;
    Decimal valorRecebido; // principal taken off the instalment
    Decimal juros;
    Decimal descontos;
    // the bank's fee kept back from what it credited (a return's record);
    // stored with the settlement, posted through `lancamentos`
    Decimal tarifa;
    QDate dataRecebimento;
    int atraso = 0;
    int especie = 0;
    int contaCorrente = 0;
    int cheque = 0;
    int planoContas = 0;
    int loteContabilidade = 0; // a journal entry the caller posted itself (0: none)
    QString historico;
    // refuse (kAvisoFaturaJaBaixada) an instalment that already has an
    // amount received, checked under its lock (a bank return settles once)
    bool apenasEmAberto = false;
    // the moment the settlement was started (invalid: now, on this workstation)
    QDate lactoData;
    QTime lactoHora;
    // the postings to make, in order (received amount, interest, discount,
    // fee; LancamentosDaBaixa): each one journal row and its cash row
    std::vector<MovimentoCaixa> lancamentos;
    // the caller took the customer's row in this transaction (TravarCliente)
    bool clienteTravado = false;
    // the server's date and time for the postings, read once by a run
    // (invalid: read by each settlement)
    QDateTime servidor;
};

class TDMReceber
{
public:
    // on the program's connection (VIVudorov->CONEXAO), which the journal
    // and cash writers use as well
    TDMReceber();
    // on another connection (a second workstation's): settlements without
    // postings only, since the writers post on the program's connection
    explicit TDMReceber(Connection &conexao);
    ~TDMReceber();

    // the next settlement number (GEN_RECEBER_BAIXA; every call takes one),
    // of the block ReservarNumerosBaixa took while it lasts
    int NumeroBaixa();
    // the next `quantos` numbers drawn at once for a run's chunk (see
    // GravadorBaixa::ReservarNumeros)
    void ReservarNumerosBaixa(int quantos);
    // Takes the row of the customer of the working company's instalment
    // `fatura` for the rest of the caller's transaction, the first lock of
    // InserirBaixa: a run settling many instalments of one customer takes it
    // once and passes DadosBaixa::clienteTravado.
    void TravarCliente(int fatura);

    // Writes the settlement and answers its number (also left in
    // BaixaReceber). Throws BaixaRecusada (nothing written) for an
    // instalment that is not of the working company or an amount above the
    // open balance; a database error passes on as DbError.
    int InserirBaixa(const DadosBaixa &dados);

private:
    // the titles' one settlement writer, on the receivable side
    std::unique_ptr<GravadorBaixa> gravador_;
};

// What an instalment of the working company holds now (read without locks:
// the defaults of a form; InserirBaixa checks again under its lock).
struct SaldoParcela {
    bool existe = false;
    Decimal valor;
    Decimal recebido; // a null VALOR_RECEBIDO reads 0
    Decimal aberto() const { return valor - recebido; }
};
SaldoParcela LerSaldoParcela(Connection &c, int empresa, int fatura);

// Takes the row of the customer whose instalment `fatura` is (of the
// company), then the instalment's row, waiting for another workstation that
// holds either. False when the company has no such instalment.
bool TravarParcela(Connection &c, int empresa, int fatura);
#pragma GCC visibility pop
