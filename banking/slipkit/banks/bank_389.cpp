// Mercantil do Brasil
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/cnab400_own.h"

using namespace regras;

class TgbBanco389 : public ArquivosProprios400<389>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("Banco Mercantil Brasil"); }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        return Modulo11(N(conta(t).CodigoAgencia, 4) + N(t.NossoNumero, 10), 9, false);
    }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return N(conta(t).CodigoAgencia, 4) + N(t.NossoNumero, 10) + L(CalcularDigitoNossoNumero(t), 1) +
               N(t.Cedente.CodigoCedente, 9) + QLatin1Char('2');
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QStringLiteral(" / ") + N(t.Cedente.CodigoCedente, 9);
        x.NossoNumero = N(t.NossoNumero, 10) + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 3);
        x.EspecieDocumento = QString();
    }
};

RegraBanco RegraTgbBanco389() { return RegraDaClasse<TgbBanco389>(); }
