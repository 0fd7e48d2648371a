// BankBoston
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/cnab400_own.h"

using namespace regras;

class TgbBanco479 : public ArquivosProprios400<479>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("Bank Boston"); }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t) { return Modulo11(N(t.NossoNumero, 8), 9, false); }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return N(t.Cedente.CodigoCedente, 9) + N(t.NossoNumero, 15) + QLatin1Char('9');
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = conta(t).CodigoAgencia + QLatin1Char('/') + t.Cedente.CodigoCedente +
                                 QLatin1Char('-') + t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 14) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 3);
        x.EspecieDocumento = QString();
    }
};

RegraBanco RegraTgbBanco479() { return RegraDaClasse<TgbBanco479>(); }
