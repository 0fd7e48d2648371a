// HSBC
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/banks/bank_rules.h"
#include "banking/slipkit/slip_error.h"

using namespace regras;

namespace {

qint64 valorInteiro(const QString &digitos)
{
    bool ok = false;
    const qint64 v = digitos.toLongLong(&ok);
    for (QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            ok = false;
    if (!ok)
        FalhaNaoInteiro(digitos);
    return v;
}

} // namespace

class TgbBanco399
{
public:
    static QString GetNomeBanco() { return QStringLiteral("HSBC"); }
    // no bank files for this bank
    static bool GerarRemessa(TgbCobranca &, QStringList &)
    {
        arquivos_kit::FalhaRemessaIndisponivel(QStringLiteral("399"), GetNomeBanco());
    }
    static bool LerRetorno(TgbCobranca &, const QStringList &)
    {
        arquivos_kit::FalhaRetornoIndisponivel(QStringLiteral("399"), GetNomeBanco());
    }

    // three characters: the nosso número's digit, the due-date flag ("4"
    // with a due date, "5" without) and a digit over the sum of nosso
    // número, beneficiary code and due date
    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        const QString n = N(t.NossoNumero, 13);
        const QString c = N(t.Cedente.CodigoCedente, 7);
        const QString d1 = Modulo11(n, 9, false);
        const bool comVencimento = t.DataVencimento.isValid();
        const QString tipo = comVencimento ? QStringLiteral("4") : QStringLiteral("5");
        qint64 soma = valorInteiro(n + d1 + tipo) + valorInteiro(c);
        if (comVencimento)
            soma += valorInteiro(t.DataVencimento.toString(QStringLiteral("ddMMyy")));
        return d1 + tipo + Modulo11(QString::number(soma), 9, false);
    }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return N(t.Cedente.CodigoCedente, 7) + N(t.NossoNumero, 13) + parteVencimento(t) + QLatin1Char('2');
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = conta(t).CodigoAgencia + QLatin1Char('/') + t.Cedente.CodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 13) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 3);
        x.EspecieDocumento = QString();
    }

private:
    // day of the year in three digits and the last digit of the year
    // ("0000" without a due date)
    static QString parteVencimento(const TgbTitulo &t)
    {
        if (!t.DataVencimento.isValid())
            return QStringLiteral("0000");
        return N(QString::number(t.DataVencimento.dayOfYear()), 3) +
               QString::number(t.DataVencimento.year() % 10);
    }
};

RegraBanco RegraTgbBanco399() { return RegraDaClasse<TgbBanco399>(); }
