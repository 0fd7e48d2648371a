// The plant's arithmetic of a production order, without the database:
// whole numbers and the rounded amounts of the order's calculated fields,
// the raw-material lengths and areas, the rewinding estimate of the save
// and the stock a raw-material row takes on approval. A value read as a
// whole number, or rounded to n places, goes to the even neighbour on an
// exact half (12,5 gives 12, 13,5 gives 14).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace producao {

// a quantity read as a whole number, half to even
Decimal Inteiro(const Decimal &v);

// the rolls the stock makes: stock / factor to 2 places; none when the
// factor (as a whole number) is not above 0
std::optional<Decimal> Estimativa(const Decimal &estoque, const Decimal &fator);

// a raw-material row: the metres of all its reels, their square metres
// (width in millimetres), the square metres of the leftover
Decimal TotalLinear(const Decimal &quantidade, const Decimal &comprimento);
Decimal MetrosQuadrados(const Decimal &larguraMm, const Decimal &totalLinear);
Decimal SobraM2(const Decimal &larguraMm, const Decimal &sobra);
// the metres the row gives the rewinding: lanes (as a whole number) x metres used
Decimal EntradaRebobinagem(const Decimal &carreiras, const Decimal &aproveitamento);

// what the save writes into a raw-material row
struct Aproveitamento {
    Decimal sobra;          // total linear - metres run
    Decimal aproveitamento; // metres run - setting up
};
Aproveitamento CalcularAproveitamento(const Decimal &totalLinear, const Decimal &metroRodado,
                                      const Decimal &regulagem);

// The rewinding estimate of the save: the rolls the entry makes at the
// order's metres per roll and what is over (or short of) the quantity
// ordered, both to 2 places; 0 and 0 when there are no metres per roll.
struct EstimativaRebobinagem {
    Decimal rolos;
    Decimal sobra;
};
EstimativaRebobinagem CalcularEstimativaRebobinagem(const Decimal &entrada, const Decimal &metroRolo,
                                                   const Decimal &quantidade);

// The stock a raw-material row takes on approval: its square metres, or
// for a material that converts (CONVERTER beginning with "S") with a factor
// above 0, square metres / factor to 3 places.
Decimal ConsumoMateriaPrima(const Decimal &m2, const QString &converter, const Decimal &fator);

// the text of an order's situation ("N" "PENDENTE" ...; "B" and unknown: empty)
QString NomeSituacao(const QString &situacao);

// the process steps an order goes through, as stored (some end in a blank)
const QStringList &Processos();
// the process of an order made by hand for stock
inline const char *ProcessoEstoque = "Estoque";
// the step an order must stand on to be approved (trimmed, upper case)
inline const char *ProcessoFinalizado = "20 - FINALIZADO";

} // namespace producao
#pragma GCC visibility pop
