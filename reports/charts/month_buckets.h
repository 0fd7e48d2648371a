// The monthly sales charts without widgets: the month labels, the bar of
// each month as each chart rounds and formats it, and the texts above them.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <vector>

namespace grafico {

enum class Tipo { Vendas, Vendedor, Produto, Marca, Equipe };

// "JAN" .. "DEZ" for 1 .. 12 ("" outside)
QString RotuloMes(int mes);

// one row of the chart's query: a month (or, in the team chart, a salesperson)
struct LinhaGrafico {
    int ano = 0, mes = 0;
    QString rotulo; // the team chart's salesperson
    Decimal total, qtd;
};

struct Barra {
    QString rotulo;
    Decimal valor; // as the chart rounds it
    QString texto; // the value mark on the bar
};

// a bar per row in the rows' order: the month's total rounded half even to
// a whole number (sales and brand charts), with its decimals (salesperson
// and team charts), or its quantity rounded to a whole number (product chart)
std::vector<Barra> Barras(Tipo tipo, const std::vector<LinhaGrafico> &linhas);

// the value mask of each chart's marks
QString MascaraValor(Tipo tipo);

} // namespace grafico
#pragma GCC visibility pop
