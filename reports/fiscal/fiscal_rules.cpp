/*
 * Turns invoice and turnover values into the exact texts that the sheets, the CFOP file and the
 * printed statement hold. The functions keep no state between calls apart from the CFOP record
 * layout, which is built once and then shared. A CFOP line takes its layout from RegistroCfopTexto
 * and its amounts from ValorCfopTexto, and an amount that is too wide stops the line with an
 * exception.
 */
#include "fiscal_rules.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"

namespace LivrosFiscais {

QString ChavePlanilha(const QString &modeloFiscal, const QString &chave)
{
    const QString k = chave.trimmed();
    // Tested before the model, so that a blank key never leaves a bare "NFe" or "CTe" in the cell.
    if (k.isEmpty())
        return QString();
    const QString m = modeloFiscal.trimmed();
    if (m == QLatin1String("55"))
        return QStringLiteral("NFe") + k;
    if (m == QLatin1String("57"))
        return QStringLiteral("CTe") + k;
    return QString();
}

QString DataPlanilha(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

const RegistroFixo::Registro &RegistroCfopTexto()
{
    using RegistroFixo::Campo;
    using RegistroFixo::Tipo;
    // The fields touch without gaps: each start is the previous start plus its width, and the last
    // one, 149 + 13 - 1, ends at 161. Widening a field means moving all those after it and the
    // record length.
    static const RegistroFixo::Registro r("CFOP", 161,
                                          {
                                              Campo{"CFOP", 1, 10},
                                              Campo{"NF", 11, 12},
                                              Campo{"DATA", 23, 14},
                                              Campo{"RAZAO", 37, 60, Tipo::Alfa, 0, nullptr, true},
                                              Campo{"VALOR_CONTABIL", 97, 13},
                                              Campo{"BASE_CALCULO", 110, 13},
                                              Campo{"VALOR_ICMS", 123, 13},
                                              Campo{"ISENTAS", 136, 13},
                                              Campo{"OUTRAS", 149, 13},
                                          });
    return r;
}

QString ValorCfopTexto(const Decimal &v)
{
    const QString s = FormatFloat(QStringLiteral("#########0.00"), ArredondarDinheiro(v));
    // 9999999999,99 fills the 13 positions exactly; one more digit, or a minus sign before ten
    // digits, is refused rather than cut.
    if (s.size() > 13)
        throw RegistroFixo::CampoInvalido(QStringLiteral("O valor %1 não cabe nas 13 posições do arquivo.").arg(s));
    return s.rightJustified(13, u' ');
}

QString EscreverLinhaCfopTexto(const LinhaCfopTexto &l)
{
    const RegistroFixo::Registro &r = RegistroCfopTexto();
    RegistroFixo::Linha x = r.nova();
    x.set("CFOP", QString::number(l.cfop));
    x.set("NF", l.nf.trimmed());
    x.set("DATA", l.data.isValid() ? l.data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    x.set("RAZAO", l.razao);
    // The amounts arrive already padded to 13 by ValorCfopTexto, unlike the plain texts set above.
    x.setComoEsta("VALOR_CONTABIL", ValorCfopTexto(l.contabil));
    x.setComoEsta("BASE_CALCULO", ValorCfopTexto(l.base));
    x.setComoEsta("VALOR_ICMS", ValorCfopTexto(l.icms));
    x.setComoEsta("ISENTAS", ValorCfopTexto(l.isentas));
    x.setComoEsta("OUTRAS", ValorCfopTexto(l.outras));
    return r.escrever(x);
}

std::pair<QString, QString> LinhasExtenso(const Decimal &total)
{
    const QString s = PadL(Extenso(total), 200, QLatin1Char('*'), PadDireita);
    return {QStringLiteral("(") + s.mid(0, 80), s.mid(80, 80) + QStringLiteral(")")};
}

int MesesDoPeriodo(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        return 0;
    // Counts calendar months touched and ignores the days: 15/12/2023 to 10/02/2024 gives 12 + 2 -
    // 12 + 1 = 3.
    return (fim.year() - inicio.year()) * 12 + fim.month() - inicio.month() + 1;
}

std::optional<QString> ConferenciaDia(const QDate &data, const QString &reducaoZ, const Decimal &vendaBruta,
                                      const Decimal &cancelamentos, const Decimal &descontos,
                                      const Decimal &totalDia)
{
    // Both sides are rounded to money before they are compared, so fractions of a cent raise no
    // message. With 1000.00 gross, 50.00 cancelled and 10.00 discounted, 940.00 is expected, and a
    // day total of 939.99 is reported.
    const Decimal esperado = ArredondarDinheiro(vendaBruta - cancelamentos - descontos);
    const Decimal diferenca = esperado - ArredondarDinheiro(totalDia);
    if (diferenca.isZero())
        return std::nullopt;
    return QStringLiteral("Diferença No Dia ") + data.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" Redução Z ") + reducaoZ + QLatin1Char('\n') + QStringLiteral("Venda Bruta R$ : ") +
           FormatFloat(QStringLiteral("###,##0.00"), esperado) + QLatin1Char('\n') +
           QStringLiteral("Totalizadores R$ : ") + FormatFloat(QStringLiteral("###,##0.00"), totalDia);
}

QString LinhaCriticaGT(int numero, int item)
{
    // The padding only fills: a number longer than 7 digits is printed whole.
    return QStringLiteral("Lançamento = ") + QString::number(numero).rightJustified(7, u'0') +
           QStringLiteral(" ITEM = ") + QString::number(item).rightJustified(3, u'0');
}

} // namespace LivrosFiscais
