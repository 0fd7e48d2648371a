// Reading and writing the chart of accounts PLANO_CONTAS of one company
// (no widgets). Every write is one transaction of its own; new access codes
// come from the generator GEN_PLANO_CONTAS, first moved past every code in
// use so that it never hands out a taken one.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/record_uses.h"

#include <QString>

#include <vector>

class Connection;

namespace PlanoContas {

struct Conta {
    int codigo = 0;
    QString conta;
    QString descricao;
    QString lancto;
};

// the company's accounts ordered by CONTA
std::vector<Conta> LerPlano(Connection &c, int empresa);

// moves GEN_PLANO_CONTAS up to the highest CODIGO in use (never down)
void AjustarGeradorPlano(Connection &c);
// the next value of GEN_PLANO_CONTAS (inside the caller's transaction)
int ProximoCodigo(Connection &c);

inline const QString AvisoContaExistente = QStringLiteral("A CONTA %1 JÁ EXISTE NESTA EMPRESA !!!");

// inserts a new account the way the tree register creates one (active,
// debit, analytic, opened today) and answers its access code; a code the
// company already has, or another workstation writes meanwhile, is refused
// by the company's unique account key (DbError with AvisoContaExistente)
int InserirConta(Connection &c, int empresa, const QString &conta, const QString &descricao, const QString &historico);

// The refusals of a delete, as the user reads them.
inline const QString AvisoSubcontas = QStringLiteral("EXCLUSAO NEGADA !!!\rESTA CONTA POSSUI SUBCONTAS");
inline const QString AvisoLancamentos =
    QStringLiteral("EXCLUSAO NEGADA !!!, EXISTE LANCAMENTOS VINCULADOS A ESTA CONTA.");

// the rows that name an account by its access code, within its company
inline const QString UsoLancamentos = QStringLiteral("lançamentos contábeis");
inline const QString UsoLancamentosContabilidade = QStringLiteral("lançamentos da contabilidade");
inline const QString UsoCaixa = QStringLiteral("movimento de caixa");
const std::vector<UsoRegistro> &UsosDaConta();

// Deletes the company's account `conta`; empty when deleted, else the text
// to show: an account with sub-accounts, or one that journal postings
// (CONTABIL, CONTABILIDADE) or cash-book rows (CAIXA) of the company use, is
// refused with AvisoLancamentos; one that the other rows of UsosDaConta name
// is refused naming them; another database error is answered with its own
// text.
QString ExcluirConta(Connection &c, int empresa, const QString &conta);

} // namespace PlanoContas
#pragma GCC visibility pop
