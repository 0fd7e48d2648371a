// What the printed books read: the journal CONTABIL with the chart
// PLANO_CONTAS of the same company, and the company with its legal
// responsible and its accountant. Reads only; every query is of one company.
#pragma once
#pragma GCC visibility push(default)

#include "book_pages.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Connection;

namespace LivrosContabeis {

// the company's entries dated within the period, in date and entry order;
// a side whose access code has no row in the company's chart comes with an
// empty dotted code
std::vector<LancamentoDiario> LerDiario(Connection &c, int empresa, const QDate &inicio, const QDate &final);

// the range of dotted codes [contaInicio, contaFinal], compared as text
std::vector<LancamentoRazao> LerLancamentosRazao(Connection &c, int empresa, const QString &contaInicio,
                                                 const QString &contaFinal, const QDate &inicio, const QDate &final);
std::vector<SaldoRazao> LerSaldosRazao(Connection &c, int empresa, const QString &contaInicio, const QString &contaFinal,
                                       const QDate &inicio, const QDate &final);

// The sums of each account of the company's chart over the company's
// entries up to the end of the period: before the start and within it, on
// each side. An entry with the account on both sides counts on both.
struct SomaConta {
    int codigo = 0;
    QString conta, descricao, lancto;
    Decimal debitoAnterior, creditoAnterior, debito, credito;

    Decimal saldoAnterior() const { return debitoAnterior - creditoAnterior; }
    Decimal saldoAtual() const { return saldoAnterior() + debito - credito; }
};
struct FiltroSomas {
    bool comMovimento = false; // only accounts with an entry up to the end
    bool faixa = false;        // only dotted codes from contaInicio to contaFinal (as text)
    QString contaInicio, contaFinal;
    QString grupo;                      // only accounts of this GRUPO
    bool arredondarLancamentos = false; // each VALOR rounded to 2 places before summing
};
std::vector<SomaConta> SomasPorConta(Connection &c, int empresa, const QDate &inicio, const QDate &final,
                                     const FiltroSomas &filtro);

// every account of the company's chart in code order with its sums over
// the company's entries (BALANCO)
std::vector<ContaBalanco> LerBalanco(Connection &c, int empresa, const QDate &inicio, const QDate &final);

// the company's row with its city, state, legal responsible and accountant
EmpresaLivros LerEmpresaLivros(Connection &c, int empresa);

// an account of the company's chart by access code
struct ContaPlano {
    int codigo = 0;
    QString conta, descricao;
};
std::optional<ContaPlano> ContaDoPlano(Connection &c, int empresa, int codigo);

// "Corrigir centavos": rounds to 2 places the amounts of CONTABIL and
// CONTABILIDADE of the company dated from inicio to final, both included,
// in one transaction; answers how many rows changed
int CorrigirCentavos(Connection &c, int empresa, const QDate &inicio, const QDate &final);

} // namespace LivrosContabeis
#pragma GCC visibility pop
