#include "simples_rate.h"

#include "core/data/query.h"

namespace referencias {

Decimal AliquotaEfetivaSimples(const Decimal &receita12Meses, const Decimal &aliquotaNominal, const Decimal &deducao)
{
    if (receita12Meses.sign() <= 0)
        return aliquotaNominal;
    // in percent: (R x N / 100 - D) / R x 100 = (R x N - 100 x D) / R
    const Decimal numerador = receita12Meses * aliquotaNominal - deducao * Decimal(100);
    return numerador.divide(receita12Meses, 6, Decimal::Rounding::HalfEven);
}

Decimal CreditoIcmsSimples(const Decimal &aliquotaEfetiva, const Decimal &participacaoIcms)
{
    return (aliquotaEfetiva * participacaoIcms).divide(Decimal(100), 2, Decimal::Rounding::HalfEven);
}

Decimal CreditoIcmsDaFaixa(Connection &c, int atividade, int faixa)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT RECEITA_INICIAL, ALIQUOTA, DEDUCAO, ICMS FROM SIMPLES_TABELA "
                            "WHERE ATIVIDADE = :ATIVIDADE AND CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("ATIVIDADE"), atividade);
    q.setParam(QStringLiteral("CODIGO"), faixa);
    q.Open();
    if (q.IsEmpty())
        return Decimal();
    const auto valor = [&q](const char *coluna) {
        const QVariant v = q.value(QString::fromLatin1(coluna));
        return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
    };
    return CreditoIcmsSimples(AliquotaEfetivaSimples(valor("RECEITA_INICIAL"), valor("ALIQUOTA"), valor("DEDUCAO")),
                              valor("ICMS"));
}

} // namespace referencias
