#pragma once
#pragma GCC visibility push(default)

// One journal entry as the accountant keeps it by hand: read by company and
// number, written new with the number drawn when it was started, altered
// only as it was read (another workstation's change is reported, never
// overwritten) and deleted by its whole key. The accounts are checked
// against the working company's chart before anything is written: an entry
// naming an account the chart lacks would vanish from every book.

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class Connection;

struct LancamentoManual {
    bool existe = false;
    int empresa = 0;
    int lancamento = 0;
    QDate data;
    Decimal valor;
    QString documento;
    int contaDevedora = 0;
    int contaCredora = 0;
    QString historico;
    QString usuario, terminal;
    QDate lctData;
    QTime lctHora;
};

// the entry of the company with that number (existe false when none)
LancamentoManual LerLancamentoManual(Connection &c, int empresa, int lancamento);

// the last number GEN_CONTABILIDADE handed out, without drawing one
int UltimoLancamentoContabil(Connection &c);

// dotted code and description of the company's account; none when the
// chart lacks it
struct ContaDoPlano {
    QString conta, descricao;
};
std::optional<ContaDoPlano> LerContaDoPlano(Connection &c, int empresa, int codigo);

// the two accounts and the history's text of the company's standard entry;
// none when it does not exist
struct LancamentoPadraoLido {
    int contaDebito = 0, contaCredito = 0;
    QString historico;
};
std::optional<LancamentoPadraoLido> LerLancamentoPadrao(Connection &c, int empresa, int codigo);

// why a save was refused
enum class RecusaLancamento { Nenhuma, ContaNaoEncontrada, AlteradoPorOutro };

// Writes the entry: new (`lido` without existe) with TRANSFERIDO "N", or
// the row as `lido` held it (whole key, the columns it changes still as
// read). Stamps user, terminal (proper case), today and now; HISTORICO and
// DOCUMENTO in upper case, VALOR rounded half to even to 2 places. One
// transaction; nothing is written when it answers a refusal.
RecusaLancamento GravarLancamentoManual(Connection &c, const LancamentoManual &lido, const LancamentoManual &novo);

// deletes the company's entry as read; false when it was changed or
// deleted meanwhile
bool ExcluirLancamentoManual(Connection &c, const LancamentoManual &lido);

// an amount as typed, with or without "R$ " ("1.234,56", "200,5",
// "100.00"); empty is 0; none when it is not a number
std::optional<Decimal> ValorDigitadoContabil(const QString &texto);

inline const QString AvisoContaNaoEncontradaLancamento = QStringLiteral("Conta não encontrada !!!");
#pragma GCC visibility pop
