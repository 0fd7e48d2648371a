// What the settlements of either side of the titles share: the side's
// tables and columns (LadoBaixa), the refusal of a settlement or of its
// reversal, and the reversal itself with the reads around it.
//
// The reversal of one settlement: the instalment's settled amount lowered
// by the settled principal, the journal and cash-book rows the settlement
// posted deleted, and the settlement row deleted, all in one transaction
// (the caller's or one of its own), under the lock order of the side's
// settlement. A side whose settlements pay by cheque refuses the reversal
// of one whose cheque the bank has cleared (reconciled).
#pragma once

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <stdexcept>
#include <vector>

class Connection;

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
    // takes the rows a settlement of the instalment locks, in its order;
    // false when the company has no such instalment
    bool (*travarParcela)(Connection &, int empresa, int fatura);
    // throws the side's refusal
    void (*recusar)(const QString &mensagem);
    bool pagaComCheque = false; // a cleared cheque refuses the reversal
    int larguraConta = 0;       // the movement account's number cut to so many characters (0: whole)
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
