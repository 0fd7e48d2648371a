/*
 * Does the arithmetic of one assessment row, without touching the database. AplicarAjustes adds
 * the entries to their columns and CalcularSaldoApuracao then derives the balances from those
 * columns, so it has to run second. Both change the row in place.
 */
#include "assessment_calc.h"

// Names and enum values are paired by position, and the INSERT of the assessment takes its columns
// from here. A name too many does not compile, but one too few does, leaving a null pointer at the
// end.
const std::array<const char *, kColunasApuracao> &NomesColunasApuracao()
{
    static const std::array<const char *, kColunasApuracao> n = {
        "ENTRADA_VLRCONTABIL", "ENTRADA_BC",       "ENTRADA_IMPOSTO",  "ENTRADA_ISENTAS",   "ENTRADA_OUTRAS",
        "SAIDA_VLRCONTABIL",   "SAIDA_BC",         "SAIDA_IMPOSTO",    "SAIDA_ISENTAS",     "SAIDA_OUTRAS",
        "SERVICO_VLRCONTABIL", "SERVICO_BC",       "SERVICO_IMPOSTO",  "SERVICO_ISENTAS",   "SERVICO_OUTRAS",
        "OUTROS_CREDITOS",     "ESTORNO_DEBITOS",  "OUTRAS_DEDUCOES",  "OUTROS_DEBITOS",    "ESTORNO_CREDITOS",
        "OUTROS_ACRESCIMOS",   "SALDO_ANTERIOR",   "DEVEDOR_PERIODO",  "CREDOR_PERIODO",    "DEVEDOR_FINAL",
        "CREDOR_FINAL",        "EXTRA_APURACAO"};
    return n;
}

// Values accumulate: entries of 100.00 and 50.00 under operation 1 raise OutrosCreditos by 150.00.
// An entry of operation 7 changes nothing and is returned, in the order received.
std::vector<AjusteApuracao> AplicarAjustes(LinhaApuracao &l, const std::vector<AjusteApuracao> &ajustes)
{
    using C = ColunaApuracao;
    std::vector<AjusteApuracao> semTratamento;
    for (const AjusteApuracao &a : ajustes) {
        std::optional<C> coluna;
        switch (a.operacao) {
        case 1: coluna = C::OutrosCreditos; break;
        case 2: coluna = C::EstornoDebitos; break;
        case 3: coluna = C::OutrosDebitos; break;
        case 4: coluna = C::EstornoCreditos; break;
        case 5: coluna = C::OutrasDeducoes; break;
        case 6: coluna = C::OutrosAcrescimos; break;
        case 12: coluna = C::SaldoAnterior; break;
        case 38: coluna = C::ExtraApuracao; break;
        default: break;
        }
        if (coluna)
            l[*coluna] = l[*coluna] + a.valor;
        else
            semTratamento.push_back(a);
    }
    return semTratamento;
}

void CalcularSaldoApuracao(LinhaApuracao &l)
{
    using C = ColunaApuracao;
    const Decimal creditos = l[C::EntradaImposto] + l[C::OutrosCreditos] + l[C::EstornoDebitos] + l[C::SaldoAnterior];
    const Decimal debitos = l[C::SaidaImposto] + l[C::OutrosDebitos] + l[C::EstornoCreditos] + l[C::OutrosAcrescimos];
    const Decimal diferenca = creditos - debitos;
    const Decimal zero;
    // With credits of 650 and debits of 820 the difference is -170, and both payable columns
    // receive 170. An exact zero takes the else branch and leaves all four columns at zero. The
    // unused side is cleared so that a row never shows both balances.
    if (diferenca > zero) {
        l[C::CredorPeriodo] = l[C::CredorFinal] = diferenca;
        l[C::DevedorPeriodo] = l[C::DevedorFinal] = zero;
    } else {
        l[C::DevedorPeriodo] = l[C::DevedorFinal] = zero - diferenca;
        l[C::CredorPeriodo] = l[C::CredorFinal] = zero;
    }
}

// Month 6 of 2024 gives 01/04/2024 to 30/06/2024; month 5 closes no quarter and gives nothing.
std::optional<std::pair<QDate, QDate>> TrimestreDoMes(int mes, int ano)
{
    if (mes != 3 && mes != 6 && mes != 9 && mes != 12)
        return std::nullopt;
    const QDate inicio(ano, mes - 2, 1);
    const QDate fim(ano, mes, 1);
    return std::pair{inicio, fim.addDays(fim.daysInMonth() - 1)};
}
