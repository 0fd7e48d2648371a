// Bradesco
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/bradesco_kit.h"

using namespace regras;

class TgbBanco237 : public ArquivosBradesco
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BRADESCO"); }

    // modulus 11 with weights up to 7 over wallet and nosso número: the
    // remainder 1 gives "P", 0 gives "0", any other 11 - remainder
    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        const int r = Modulo11(N(t.Carteira, 2) + N(t.NossoNumero, 11), 7, true).toInt();
        if (r == 1)
            return QStringLiteral("P");
        return QString::number(r == 0 ? 0 : 11 - r);
    }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return N(conta(t).CodigoAgencia, 4) + N(t.Carteira, 2) + N(t.NossoNumero, 11) + N(conta(t).NumeroConta, 7) +
               QLatin1Char('0');
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('-') + conta(t).DigitoAgencia +
                                 QLatin1Char('/') + N(t.Cedente.CodigoCedente, 7) + QLatin1Char('-') +
                                 t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.Carteira, 2) + QLatin1Char('/') + N(t.NossoNumero, 11) + QLatin1Char('-') +
                        CalcularDigitoNossoNumero(t);
        x.Carteira = N(t.Carteira, 2);
        x.EspecieDocumento = QString();
    }
};

RegraBanco RegraTgbBanco237() { return RegraDaClasse<TgbBanco237>(); }
