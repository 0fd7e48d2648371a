// The rules of a payment plan's due-day list (FORMAPGTO.INTERVALOS): whole
// numbers of days counted from the document's issue date, separated by "-",
// one per instalment ("30-60-90"). Pure text rules, no widgets.
#pragma once

#include <QString>

namespace PlanoPagamento {

// the list that "Dias Intervalos " fills: dias x 1, dias x 2 ... dias x
// parcelas joined by "-" (3 and 30 give "30-60-90"; no instalment gives "")
QString PreencherIntervalos(int parcelas, int dias);

// the description the fill writes: "3 Parcelas 30-60-90 Dias"
QString DescricaoPlano(int parcelas, const QString &intervalos);

// the instalments a list names: the "-" among the characters of the trimmed
// list except its last one, plus one ("30-60-" names 2, "" names 1)
int VerificarParcelas(const QString &intervalos);

// why a plan is refused on save, in the order the checks run
enum class Recusa {
    Nenhuma,
    SemParcelas,  // instalments not above 0
    Separador,    // a character of the trimmed list that is neither a digit nor "-"
    Contagem,     // the list names another number of instalments
};

Recusa ValidarDados(int parcelas, const QString &intervalos);

// the message of a refusal (empty for Nenhuma)
QString TextoRecusa(Recusa recusa);

} // namespace PlanoPagamento
