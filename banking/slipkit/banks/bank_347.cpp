// Sudameris
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/banks/bank_rules.h"

using namespace regras;

class TgbBanco347
{
public:
    static QString GetNomeBanco() { return QStringLiteral("SUDAMERIS"); }
    // no bank files for this bank
    static bool GerarRemessa(TgbCobranca &, QStringList &)
    {
        arquivos_kit::FalhaRemessaIndisponivel(QStringLiteral("347"), GetNomeBanco());
    }
    static bool LerRetorno(TgbCobranca &, const QStringList &)
    {
        arquivos_kit::FalhaRetornoIndisponivel(QStringLiteral("347"), GetNomeBanco());
    }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        return Modulo11(N(t.Carteira, 2) + N(t.NossoNumero, 6), 9, false);
    }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return N(conta(t).CodigoAgencia, 3) + N(t.Cedente.CodigoCedente, 8) + N(t.NossoNumero, 9) +
               QStringLiteral("00000");
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('.') + N(t.Cedente.CodigoCedente, 11) +
                                 QLatin1Char('.') + t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 10) + QLatin1Char('.') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 2);
        x.EspecieDocumento = especieDaTabela(t, especiesTabelaD);
    }
};

RegraBanco RegraTgbBanco347() { return RegraDaClasse<TgbBanco347>(); }
