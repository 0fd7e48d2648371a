/*
 * Decides what Enter fills in an ICMS book row and which CFOPs the states of partner and company
 * rule out, for the inbound and the outbound form alike. The rules read the row's values and
 * return an effect or a text; writing the row and showing the message are left to the caller. The
 * two message tables differ in wording and share one layout.
 */
#include "book_row_rules.h"

const MensagensLivroFiscal &MensagensLivroEntrada()
{
    // Filled in the member order of MensagensLivroFiscal; all are strings, so a swapped pair would
    // compile and show the wrong text.
    static const MensagensLivroFiscal m{
        QStringLiteral("Atenção: Infomre o CFOP"),
        QStringLiteral("Atenção: A base de cálculo difere do valor contábil !"),
        QStringLiteral("Atenção: CFOP Inválido para operação estadual !\rFORNECEDOR DE OUTRO ESTADO !!!"),
        QStringLiteral("Atenção: CFOP inválido para operação interestadual !\rFORNECEDOR DO MESMO ESTADO !!!"),
        QStringLiteral("Atenção: Grave as informações !"),
    };
    return m;
}

const MensagensLivroFiscal &MensagensLivroSaida()
{
    static const MensagensLivroFiscal m{
        QStringLiteral("Atenção: Informe o CFOP !!!"),
        QStringLiteral("ATENÇÃO: A BASE DE CALCULO DIFERE DO VALOR CONTABIL !!!"),
        QStringLiteral("ATENÇÃO: CFOP INVÁLIDO PARA OPERAÇÃO ESTADUAL \rFORNECEDOR DE OUTRO ESTADO !!!"),
        QStringLiteral("ATENÇÃO: CFOP INVÁLIDO PARA OPERAÇÃO INTERESTADUAL \rFORNECEDOR DO MESMO ESTADO !!!"),
        QStringLiteral("Atenção: Grave as Informações !"),
    };
    return m;
}

EfeitoEnterLivro RegraEnterLivroEntrada(const QString &campo, const LinhaLivroICMS &l, const QString &avisoBase)
{
    EfeitoEnterLivro e;
    const Decimal zero;
    if (campo == QLatin1String("VALOR_CONTABIL")) {
        if (l.valorContabil > zero)
            e.baseCalculo = l.valorContabil;
    } else if (campo == QLatin1String("BASE_CALCULO")) {
        // With an accounting value of 1000 and base 0, ISENTAS gets 1000 and the rate becomes 0.
        if (l.baseCalculo == zero) {
            e.isentas = l.valorContabil;
            e.aliquota = zero;
        } else if (l.baseCalculo != l.valorContabil) {
            e.aviso = avisoBase;
            // Value 1000 and base 600 put 400 in OUTRAS; a base above the value warns too but has
            // no remainder to write.
            if (l.valorContabil > l.baseCalculo)
                e.outras = l.valorContabil - l.baseCalculo;
        }
    } else if (campo == QLatin1String("ALIQUOTA")) {
        // 1000 at rate 18 gives 180.00; at rate zero the ICMS value already in the row is left
        // alone.
        if (l.aliquota > zero)
            e.valorIcms = (l.baseCalculo * l.aliquota).divide(Decimal(100), 2, Decimal::Rounding::HalfEven);
    } else if (campo == QLatin1String("ISENTAS")) {
        if (l.isentas == zero && l.outras == zero && l.valorContabil > l.baseCalculo)
            e.outras = l.valorContabil;
    }
    return e;
}

QString RecusaCFOPEntrada(const QString &cfop, const QString &ufParceiro, const QString &ufEmpresa,
                          const MensagensLivroFiscal &m)
{
    const QString c = cfop.trimmed();
    // Case and outer blanks do not count: "sp " and "SP" are the same state.
    const bool mesmoEstado = ufParceiro.trimmed().compare(ufEmpresa.trimmed(), Qt::CaseInsensitive) == 0;
    if (c.startsWith(QLatin1Char('1')) && !mesmoEstado)
        return m.cfopEstadual;
    if (c.startsWith(QLatin1Char('2')) && mesmoEstado)
        return m.cfopInterestadual;
    return QString();
}
