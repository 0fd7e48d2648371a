// BANESTADO
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/banks/bank_rules.h"

using namespace regras;

class TgbBanco038
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BANESTADO"); }
    // no bank files for this bank
    static bool GerarRemessa(TgbCobranca &, QStringList &)
    {
        arquivos_kit::FalhaRemessaIndisponivel(QStringLiteral("038"), GetNomeBanco());
    }
    static bool LerRetorno(TgbCobranca &, const QStringList &)
    {
        arquivos_kit::FalhaRetornoIndisponivel(QStringLiteral("038"), GetNomeBanco());
    }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t) { return Modulo11(N(t.NossoNumero, 11), 9, false); }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return QLatin1Char('1') + N(conta(t).CodigoAgencia, 3) + N(conta(t).NumeroConta, 6) +
               N(conta(t).DigitoConta, 1) + N(t.NossoNumero, 11) + N(CalcularDigitoNossoNumero(t), 1) +
               QStringLiteral("00");
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 3) + QLatin1Char('/') + N(conta(t).NumeroConta, 6) +
                                 QLatin1Char('-') + conta(t).DigitoConta;
        x.NossoNumero = N(t.NossoNumero, 11) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 3);
        x.EspecieDocumento = QString();
    }
};

RegraBanco RegraTgbBanco038() { return RegraDaClasse<TgbBanco038>(); }
