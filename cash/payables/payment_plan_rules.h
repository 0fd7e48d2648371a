// The rules of a payment plan's due-day list (FORMAPGTO.INTERVALOS): whole
// numbers of days counted from the document's issue date, separated by "-",
// one per instalment ("30-60-90"). Pure text rules, no widgets.
#pragma once
#pragma GCC visibility push(default)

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

// the size of FORMAPGTO.INTERVALOS and of FORMAPGTO.DESCRICAO
constexpr int TamanhoIntervalos = 255;
constexpr int TamanhoDescricao = 100;
// the longest term a due day may have, in days from the issue date
constexpr int MaximoDias = 3650;

// the fill's list cannot be written: it does not fit its column (the list is
// left as it is and the user told so)
bool IntervalosCabem(const QString &intervalos);
QString TextoNaoCabe(int parcelas, int dias);

// the description cut to its column
QString DescricaoQueCabe(const QString &descricao);

// why a plan is refused on save, in the order the checks run
enum class Recusa {
    Nenhuma,
    SemParcelas,  // instalments not above 0
    Separador,    // a character of the trimmed list that is neither a digit nor "-"
    Contagem,     // the list names another number of instalments
    Vazio,        // an empty due day: "-" first or two in a row (a last "-" is let be)
    ForaDoLimite, // a due day above MaximoDias
    Crescente,    // a due day not after the one before it
    Tamanho,      // the list longer than its column
};

Recusa ValidarDados(int parcelas, const QString &intervalos);

// the message of a refusal (empty for Nenhuma)
QString TextoRecusa(Recusa recusa);

} // namespace PlanoPagamento
#pragma GCC visibility pop
