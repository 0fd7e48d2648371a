// What the settlements of either side of the titles share: the side's
// tables and columns (LadoBaixa), the refusal of a settlement or of its
// reversal, the one routine that writes a settlement (GravadorBaixa, under
// TDMReceber and the payables' BaixarParcelaPagar), and the reversal with
// the reads around it.
//
// A settlement takes the instalment's rows in the side's lock order (the
// party's row first where the side says so, then the instalment's), reads
// the open amount under that lock, refuses an amount above it, raises the
// instalment's settled amount (a null one counts as 0), makes the postings
// it is given through the journal and cash writers (or the side's own, a
// cheque), writes the settlement row and records the journal and cash rows
// it posted, so that the reversal takes them back. An instalment of another
// company is not found.
//
// The reversal of one settlement: the instalment's settled amount lowered
// by the settled principal, the journal and cash-book rows the settlement
// posted deleted, and the settlement row deleted, all in one transaction
// (the caller's or one of its own), under the lock order of the side's
// settlement. A side whose settlements pay by cheque refuses the reversal
// of one whose cheque the bank has cleared (reconciled).
#pragma once
#pragma GCC visibility push(default)

#include "cash_movement.h"

#include "core/data/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>

#include <stdexcept>
#include <vector>

class Connection;
class Query;

// A settlement or a reversal refused before anything was written: the
// message for the user.
class RecusaTitulo : public std::runtime_error
{
public:
    explicit RecusaTitulo(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// the side's settlement tables
struct LadoBaixa {
    const char *tabela;        // the title's table and number column: "RECEBER"
    const char *tabelaParcela; // "RECEBER_PARCELA"
    const char *tabelaBaixa;   // "RECEBER_BAIXA" (its postings in tabelaBaixa + "_LANCAMENTO")
    const char *colunaBaixado; // the settled principal, of the instalment and of the settlement: "VALOR_RECEBIDO"
    const char *colunaData;    // the settlement's date: "DATA_RECEBIMENTO"
    const char *parte;         // the other party's table and column: "CLIENTE"
    const char *geradorBaixa;  // the settlements' numbers: "GEN_RECEBER_BAIXA"
    const char *avisoAcimaDoAberto; // an amount above the open one refused
    int *ultimaBaixa;          // the settlement last written: BaixaReceber
    // throws the side's refusal
    void (*recusar)(const QString &mensagem);
    bool travaParte = false;    // a settlement locks the party's row before the instalment's
    bool recusaNegativo = false; // a principal below zero is refused as above the open amount
    bool comTarifa = false;     // the settlement row keeps the bank's fee
    bool pagaComCheque = false; // a cleared cheque refuses the reversal
    int larguraConta = 0;       // the movement account's number cut to so many characters (0: whole)
};

inline constexpr const char *kAvisoFaturaInexistente = "ATENÇÃO: FATURA INEXISTENTE !!!";
inline constexpr const char *kAvisoFaturaJaBaixada = "Fatura já baixada: não será baixada novamente !";

// Takes the rows a settlement of the instalment locks, in the side's order,
// waiting for another workstation that holds one; false when the company
// has no such instalment.
bool TravarParcelaTitulo(const LadoBaixa &lado, Connection &c, int empresa, int fatura);

// what an instalment of the company holds now (read without locks: the
// defaults of a form; a settlement checks again under its lock)
struct SaldoParcelaTitulo {
    bool existe = false;
    Decimal valor;
    Decimal baixado; // a null settled amount reads 0
    Decimal aberto() const { return valor - baixado; }
};
SaldoParcelaTitulo LerSaldoParcelaTitulo(const LadoBaixa &lado, Connection &c, int empresa, int fatura);

// one settlement to write
struct BaixaTitulo {
    int numero = 0; // a number already taken or 0 to take one
    int fatura = 0;
    Decimal valor; // principal taken off the instalment
    Decimal juros, descontos, tarifa;
    QDate data;
    int atraso = 0, especie = 0, contaCorrente = 0, cheque = 0, planoContas = 0;
    int loteContabilidade = 0; // a journal entry the caller posted itself (0: none)
    QString historico;
    bool apenasEmAberto = false; // refuse an instalment already (partly) settled
    QDate lactoData;             // the moment the settlement was started (invalid: now)
    QTime lactoHora;
    std::vector<MovimentoCaixa> lancamentos; // each one journal row and its cash row
    // the caller holds the party's row in this transaction (GravadorBaixa::TravarParte)
    bool parteTravada = false;
    // the server's date and time for the postings, read by a run once for
    // many settlements (invalid: the postings read them)
    QDateTime servidor;
};

// a journal row and a cash row a settlement posted (0: none)
struct PostadoBaixa {
    int contabil = 0, caixa = 0;
};

// The one writer of a side's settlements, its statements prepared once for
// all the settlements it writes (a bank return's run).
class GravadorBaixa
{
public:
    GravadorBaixa(const LadoBaixa &lado, Connection &conexao);
    ~GravadorBaixa();
    // the next settlement number (every call takes one): of the block
    // ReservarNumeros took while it lasts, else drawn alone
    int Numero();
    // Draws the next `quantos` numbers of the generator at once, for a
    // run's chunk: other workstations draw past them, and numbers of the
    // block left unused are never given again (as a generator's never are).
    void ReservarNumeros(int quantos);
    // Takes the row of the party of the company's instalment, the first lock
    // of its settlement, for the rest of the caller's transaction (waiting
    // for another workstation that holds it): a run that settles many
    // instalments of one party takes it once and writes them with
    // BaixaTitulo::parteTravada. Does nothing for a side without that lock.
    void TravarParte(int empresa, int fatura);
    // Writes the settlement of the company's instalment in the caller's
    // transaction, under a savepoint of its own that a failure rolls back
    // whole (or in a transaction of its own), and answers its number (also
    // left in the side's ultimaBaixa). The
    // postings are made by `postar` where given (it may set the settlement's
    // cheque), else each of `lancamentos` through the journal and cash
    // writers, which need the program's connection. Throws the side's
    // refusal (nothing written) for an instalment not of the
    // company or an amount above the open one; a database error passes on.
    // `conferir`, where given, checks the side's own terms once the amount
    // is found open (and throws its refusal).
    using Postagem = std::function<std::vector<PostadoBaixa>(BaixaTitulo &)>;
    int Gravar(int empresa, BaixaTitulo d, const Postagem &postar = {}, const std::function<void()> &conferir = {});

private:
    Query &consulta(std::unique_ptr<Query> &q, const QString &sql);
    const LadoBaixa &lado_;
    Connection &conexao_;
    std::unique_ptr<Query> gerador_, bloco_, parte_, parcela_, saldo_, baixar_, baixarAberta_, baixa_;
    std::vector<std::unique_ptr<Query>> ligacoes_; // by the number of rows linked
    int proximoDoBloco_ = 0, ultimoDoBloco_ = 0;
};

inline constexpr const char *kAvisoBaixaNaoEncontrada = "Registro não Encontrado !";

// a settlement of the company as the reversal form shows it
struct BaixaEstornoTitulo {
    bool existe = false;
    int numero = 0;
    int fatura = 0;
    QString parte; // code + "-" + RAZAO
    QString titulo;
    int parcela = 0;
    QDate vencimento;
    Decimal valor;        // the instalment's
    Decimal valorBaixado; // the settlement's principal
    QDate dataBaixa;
};
BaixaEstornoTitulo LerBaixaEstornoTitulo(const LadoBaixa &lado, Connection &c, int empresa, int numero);

// Reverses the settlement `numero` of the company; false (nothing changed)
// when the company has no such settlement, for instance because another
// workstation reversed it first.
bool EstornarBaixaTitulo(const LadoBaixa &lado, Connection &c, int empresa, int numero);

// one line of the settlement view: a settlement of the bill, of the
// company, whose movement account, chart account and species exist
struct BaixaDaFaturaTitulo {
    int numero = 0;
    QDate dataBaixa, emissao, vencimento;
    int atraso = 0; // the settlement's date less the due date
    Decimal juros, descontos, valorBaixado, total;
    QString especie;
    int cheque = 0;
    int codigoConta = 0;
    QString contaCorrente, planoContas, historico;
    QDate lactoData;
    QString lactoHora, lactoUsuario, lactoTerminal;
};
std::vector<BaixaDaFaturaTitulo> LerBaixasDaFaturaTitulo(const LadoBaixa &lado, Connection &c, int empresa, int fatura);
#pragma GCC visibility pop
