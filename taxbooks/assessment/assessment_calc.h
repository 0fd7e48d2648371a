// The month's tax assessment as arithmetic: the amounts of one row of
// IMPOSTO_APURACAO, the adjustment entries added by their operation, and the
// balance of credits and debits. No amount is rounded. Pure.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// the amount columns of an assessment row, in the table's order
enum class ColunaApuracao {
    EntradaVlrContabil, EntradaBc, EntradaImposto, EntradaIsentas, EntradaOutras,
    SaidaVlrContabil, SaidaBc, SaidaImposto, SaidaIsentas, SaidaOutras,
    ServicoVlrContabil, ServicoBc, ServicoImposto, ServicoIsentas, ServicoOutras,
    OutrosCreditos, EstornoDebitos, OutrasDeducoes, OutrosDebitos, EstornoCreditos, OutrosAcrescimos,
    SaldoAnterior, DevedorPeriodo, CredorPeriodo, DevedorFinal, CredorFinal, ExtraApuracao,
};
inline constexpr int kColunasApuracao = 27;
// the column names of the table, in that order
const std::array<const char *, kColunasApuracao> &NomesColunasApuracao();

struct LinhaApuracao {
    std::array<Decimal, kColunasApuracao> valores{};
    Decimal &operator[](ColunaApuracao c) { return valores[std::size_t(c)]; }
    const Decimal &operator[](ColunaApuracao c) const { return valores[std::size_t(c)]; }
};

// one adjustment entry of the period
struct AjusteApuracao {
    int numero = 0;
    QDate data;
    int operacao = 0;
    Decimal valor;
};

// Adds each entry's value to the column its operation names (1 other
// credits, 2 reversal of debits, 3 other debits, 4 reversal of credits, 5
// other deductions, 6 other additions, 12 balance brought forward, 38 extra
// assessment); answers the entries of any other operation, left out.
std::vector<AjusteApuracao> AplicarAjustes(LinhaApuracao &l, const std::vector<AjusteApuracao> &ajustes);

// credits (inbound tax, other credits, reversal of debits, balance brought
// forward) less debits (outbound tax, other debits, reversal of credits,
// other additions): a positive difference is the credit balance of the
// period and the final one, otherwise its absolute value is the balance
// payable; deductions and the extra assessment stay out
void CalcularSaldoApuracao(LinhaApuracao &l);

// the calendar quarter that the month closes (months 3, 6, 9 and 12)
std::optional<std::pair<QDate, QDate>> TrimestreDoMes(int mes, int ano);
#pragma GCC visibility pop
