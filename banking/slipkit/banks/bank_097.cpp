// CrediSIS
#include "banking/slipkit/banks/bank_rules.h"

using namespace regras;

class TgbBanco097
{
public:
    static QString GetNomeBanco() { return QStringLiteral("CREDISIS"); }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        return restoOuX(Modulo11(N(t.NossoNumero, 20), 9, true));
    }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return QStringLiteral("00000") + N(t.NossoNumero, 20);
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('-') + conta(t).DigitoAgencia +
                                 QLatin1Char('/') + NB(t.Cedente.CodigoCedente, 11) + QLatin1Char('-') +
                                 t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 20);
        x.Carteira = L(t.Carteira, 8);
        x.EspecieDocumento = QStringLiteral("DM");
    }
};

RegraBanco RegraTgbBanco097() { return RegraDaClasse<TgbBanco097>(); }
