// Banco Cidade
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/banks/bank_rules.h"

using namespace regras;

class TgbBanco244
{
public:
    static QString GetNomeBanco() { return QStringLiteral("Banco Cidade"); }
    // no bank files for this bank
    static bool GerarRemessa(TgbCobranca &, QStringList &)
    {
        arquivos_kit::FalhaRemessaIndisponivel(QStringLiteral("244"), GetNomeBanco());
    }
    static bool LerRetorno(TgbCobranca &, const QStringList &)
    {
        arquivos_kit::FalhaRetornoIndisponivel(QStringLiteral("244"), GetNomeBanco());
    }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t) { return Modulo11(N(t.NossoNumero, 6), 7, false); }

    // wallet 80 carries the beneficiary's own number where the others carry
    // nosso número, its digit and "000"
    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        const QString carteira = N(t.Carteira, 2);
        const QString final = carteira == QLatin1String("80")
                                  ? N(t.SeuNumero, 13)
                                  : N(t.NossoNumero, 9) + N(CalcularDigitoNossoNumero(t), 1) + QStringLiteral("000");
        return N(conta(t).CodigoAgencia, 3) + N(t.Cedente.CodigoCedente, 6) + N(t.Cedente.DigitoCodigoCedente, 1) +
               carteira + final;
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('.') + N(t.Cedente.CodigoCedente, 11) +
                                 QLatin1Char('.') + t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 10) + QLatin1Char('.') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 2);
        x.EspecieDocumento = especieDaTabela(t, especiesTabelaC);
    }
};

RegraBanco RegraTgbBanco244() { return RegraDaClasse<TgbBanco244>(); }
