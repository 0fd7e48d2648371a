// BANESTES
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/cnab400_own.h"

using namespace regras;

namespace {

// the two check digits that close the free field
QString digitoDuplo(const QString &x)
{
    int d1 = Modulo10(x).toInt();
    for (;;) {
        const int r = Modulo11(x + QString::number(d1), 7, true).toInt();
        if (r == 1) {
            d1 = (d1 + 1) % 10;
            continue;
        }
        return QString::number(d1) + QString::number(r > 1 ? 11 - r : 0);
    }
}

} // namespace

class TgbBanco021 : public ArquivosProprios400<21>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BANESTES"); }

    // two digits: modulus 11 (weights 2 to 9) of the nosso número, then of
    // the nosso número followed by the first digit, with the same weights
    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        const QString n = N(t.NossoNumero, 8);
        const QString d = Modulo11(n, 9, false);
        return d + Modulo11(n + d, 9, false);
    }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        const QString x = N(t.NossoNumero, 8) + N(conta(t).NumeroConta, 11) + QStringLiteral("2021");
        return x + digitoDuplo(x);
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('/') + N(t.Cedente.CodigoCedente, 11) +
                                 QLatin1Char('-') + t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 8) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = N(t.Carteira, 1);
        x.EspecieDocumento = QString();
    }
};

RegraBanco RegraTgbBanco021() { return RegraDaClasse<TgbBanco021>(); }
