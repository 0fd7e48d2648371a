// Santander (former code 353)
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"

using namespace regras;

class TgbBanco353 : public ArquivosFamilia400<353>, public OcorrenciasFamilia400<353>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("Banco Santander"); }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t) { return Modulo11(N(t.NossoNumero, 7), 9, false); }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return N(conta(t).CodigoAgencia, 4) + N(conta(t).NumeroConta, 8) + N(t.NossoNumero, 7) +
               L(CalcularDigitoNossoNumero(t), 1) + QStringLiteral("00000");
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('/') + N(conta(t).NumeroConta, 8) +
                                 QLatin1Char('-') + conta(t).DigitoConta;
        x.NossoNumero = N(t.NossoNumero, 7) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 3);
        x.EspecieDocumento = QString();
    }
};

RegraBanco RegraTgbBanco353() { return RegraDaClasse<TgbBanco353>(); }
