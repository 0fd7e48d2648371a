// Caixa Econômica Federal
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/caixa_kit.h"

using namespace regras;

class TgbBanco104 : public ArquivosCaixa
{
public:
    static QString GetNomeBanco() { return QStringLiteral("Caixa Econ. Federal"); }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t) { return Modulo11(N(t.NossoNumero, 10), 9, false); }

    // nosso número, agency and the beneficiary code (operation and account)
    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return N(t.NossoNumero, 10) + N(conta(t).CodigoAgencia, 4) + N(t.Cedente.CodigoCedente, 11);
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('.') + N(t.Cedente.CodigoCedente, 11) +
                                 QLatin1Char('.') + t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 10) + QLatin1Char('.') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 2);
        x.EspecieDocumento = especieDaTabela(t, especiesTabelaA);
    }
};

RegraBanco RegraTgbBanco104() { return RegraDaClasse<TgbBanco104>(); }
