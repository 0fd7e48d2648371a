/*
 * Turns the rows of a sales chart into bars, where the chart type decides the label, the figure
 * used, its rounding and the mask of its mark.
 */
#include "month_buckets.h"

#include "core/report/format_float.h"

#include <array>

namespace grafico {

QString RotuloMes(int mes)
{
    static const std::array<const char *, 12> meses{"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                    "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromLatin1(meses[mes - 1]);
}

QString MascaraValor(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Vendas:
    case Tipo::Vendedor:
    case Tipo::Equipe:
        return QStringLiteral("#,###,##0.00");
    case Tipo::Marca:
        return QStringLiteral("#,###,##0.##");
    case Tipo::Produto:
        break;
    }
    return QStringLiteral("#,##0.###");
}

std::vector<Barra> Barras(Tipo tipo, const std::vector<LinhaGrafico> &linhas)
{
    std::vector<Barra> r;
    r.reserve(linhas.size());
    for (const LinhaGrafico &l : linhas) {
        Barra b;
        // The team chart has a bar per salesperson, so its label comes from the row and the month
        // is not used.
        b.rotulo = tipo == Tipo::Equipe ? l.rotulo : RotuloMes(l.mes);
        switch (tipo) {
        case Tipo::Vendas:
        case Tipo::Marca:
            b.valor = l.total.roundHalfEven(0);
            break;
        case Tipo::Produto:
            b.valor = l.qtd.roundHalfEven(0);
            break;
        case Tipo::Vendedor:
        case Tipo::Equipe:
            b.valor = l.total.roundHalfEven(2);
            break;
        }
        // The mark is made from the rounded value, so it agrees with the bar's height: a product
        // quantity of 12.5 gives a bar of 12 and a mark made from 12.
        b.texto = FormatarNaMascara(MascaraValor(tipo), b.valor).trimmed();
        r.push_back(b);
    }
    return r;
}

} // namespace grafico
