#include "book_row_rules.h"

EfeitoEnterLivro RegraEnterLivroEntrada(const QString &campo, const LinhaLivroICMS &l)
{
    EfeitoEnterLivro e;
    const Decimal zero;
    if (campo == QLatin1String("VALOR_CONTABIL")) {
        if (l.valorContabil > zero)
            e.baseCalculo = l.valorContabil;
    } else if (campo == QLatin1String("BASE_CALCULO")) {
        if (l.baseCalculo == zero) {
            e.isentas = l.valorContabil;
            e.aliquota = zero;
        } else if (l.baseCalculo != l.valorContabil) {
            e.aviso = QStringLiteral("Atenção: A base de cálculo difere do valor contábil !");
            if (l.valorContabil > l.baseCalculo)
                e.outras = l.valorContabil - l.baseCalculo;
        }
    } else if (campo == QLatin1String("ALIQUOTA")) {
        if (l.aliquota > zero)
            e.valorIcms = (l.baseCalculo * l.aliquota).divide(Decimal(100), 2, Decimal::Rounding::HalfEven);
    } else if (campo == QLatin1String("ISENTAS")) {
        if (l.isentas == zero && l.outras == zero && l.valorContabil > l.baseCalculo)
            e.outras = l.valorContabil;
    }
    return e;
}

QString RecusaCFOPEntrada(const QString &cfop, const QString &ufFornecedor, const QString &ufEmpresa)
{
    const QString c = cfop.trimmed();
    const bool mesmoEstado = ufFornecedor.trimmed().compare(ufEmpresa.trimmed(), Qt::CaseInsensitive) == 0;
    if (c.startsWith(QLatin1Char('1')) && !mesmoEstado)
        return QStringLiteral("Atenção: CFOP Inválido para operação estadual !\rFORNECEDOR DE OUTRO ESTADO !!!");
    if (c.startsWith(QLatin1Char('2')) && mesmoEstado)
        return QStringLiteral("Atenção: CFOP inválido para operação interestadual !\rFORNECEDOR DO MESMO ESTADO !!!");
    return QString();
}
