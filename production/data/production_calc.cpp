/*
 * Works out a production order's amounts as functions of their arguments alone, with no state kept
 * between calls. For a raw-material row, the result of TotalLinear goes on to MetrosQuadrados and
 * CalcularAproveitamento, whose metres used are what EntradaRebobinagem multiplies by the lanes.
 * Each divisor given by the caller is tested to be above zero before the division.
 */
#include "production_calc.h"

namespace producao {

Decimal Inteiro(const Decimal &v) { return v.roundHalfEven(0); }

std::optional<Decimal> Estimativa(const Decimal &estoque, const Decimal &fator)
{
    // The factor is rounded before the test, so 0,5 becomes 0 and gives no estimate, while 2,5
    // becomes 2 and a stock of 100 gives 50,00.
    const Decimal f = Inteiro(fator);
    if (!(f > Decimal()))
        return std::nullopt;
    return estoque.divide(f, 2, Decimal::Rounding::HalfEven);
}

Decimal TotalLinear(const Decimal &quantidade, const Decimal &comprimento) { return quantidade * comprimento; }

Decimal MetrosQuadrados(const Decimal &larguraMm, const Decimal &totalLinear)
{
    // Millimetres times metres over 1000: 250 mm by 2000 m gives 500 square metres.
    return (larguraMm * totalLinear).divide(Decimal(1000), 6, Decimal::Rounding::HalfEven);
}

Decimal SobraM2(const Decimal &larguraMm, const Decimal &sobra)
{
    return (larguraMm * sobra).divide(Decimal(1000), 6, Decimal::Rounding::HalfEven);
}

Decimal EntradaRebobinagem(const Decimal &carreiras, const Decimal &aproveitamento)
{
    return Inteiro(carreiras) * aproveitamento;
}

Aproveitamento CalcularAproveitamento(const Decimal &totalLinear, const Decimal &metroRodado, const Decimal &regulagem)
{
    return {totalLinear - metroRodado, metroRodado - regulagem};
}

EstimativaRebobinagem CalcularEstimativaRebobinagem(const Decimal &entrada, const Decimal &metroRolo,
                                                   const Decimal &quantidade)
{
    if (!(metroRolo > Decimal()))
        return {};
    // Six places are kept here so that both results are rounded from the same finer value: 1000 /
    // 300 = 3,333333 gives 3,33 rolls and, against 5 ordered, -1,67.
    const Decimal rolos = entrada.divide(metroRolo, 6, Decimal::Rounding::HalfEven);
    return {rolos.roundHalfEven(2), (rolos - quantidade).roundHalfEven(2)};
}

Decimal ConsumoMateriaPrima(const Decimal &m2, const QString &converter, const Decimal &fator)
{
    // The test is case-sensitive and reads the first character only. Unlike Estimativa, the factor
    // keeps its decimals: 10 / 2,5 gives 4.
    if (converter.startsWith(QLatin1Char('S')) && fator > Decimal())
        return m2.divide(fator, 3, Decimal::Rounding::HalfEven);
    return m2;
}

QString NomeSituacao(const QString &situacao)
{
    const QString s = situacao.trimmed();
    if (s == QLatin1String("N"))
        return QStringLiteral("PENDENTE");
    if (s == QLatin1String("S"))
        return QStringLiteral("APROVADO");
    if (s == QLatin1String("C"))
        return QStringLiteral("CANCELADA");
    if (s == QLatin1String("D"))
        return QStringLiteral("DEVOLUÇÃO");
    return {};
}

const QStringList &Processos()
{
    static const QStringList p = {
        QStringLiteral("01 - Matéria-Prima"),
        QStringLiteral("02 - Insumo "),
        QStringLiteral("03 - Ferramental/Máquina "),
        QStringLiteral("04 - Refilamento/Repasse"),
        QStringLiteral("05 - Amostra "),
        QStringLiteral("06 - Clichê Terceiro "),
        QStringLiteral("07 - Fotolito "),
        QStringLiteral("08 - Clichê Próprio "),
        QStringLiteral("09 - Chapado "),
        QStringLiteral("10 - Impressão "),
        QStringLiteral("11 - Impressão/Corte "),
        QStringLiteral("12 - Impressão/Corte/Acabamento "),
        QStringLiteral("13 - Impressão/Corte-Hot Stamping"),
        QStringLiteral("14 - Corte"),
        QStringLiteral("15 - Corte-Hot Stamping"),
        QStringLiteral("16 - Acabamento Manual"),
        QStringLiteral("17 - Rebobinagem "),
        QStringLiteral("18 - Embalagem "),
        QStringLiteral("19 - Conferência "),
        QStringLiteral("20 - Finalizado"),
    };
    return p;
}

} // namespace producao
