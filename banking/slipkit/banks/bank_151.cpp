// Nossa Caixa
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/banks/bank_rules.h"
#include "banking/slipkit/slip_error.h"

using namespace regras;

class TgbBanco151
{
public:
    static QString GetNomeBanco() { return QStringLiteral("Nossa Caixa"); }
    // no bank files for this bank
    static bool GerarRemessa(TgbCobranca &, QStringList &)
    {
        arquivos_kit::FalhaRemessaIndisponivel(QStringLiteral("151"), GetNomeBanco());
    }
    static bool LerRetorno(TgbCobranca &, const QStringList &)
    {
        arquivos_kit::FalhaRetornoIndisponivel(QStringLiteral("151"), GetNomeBanco());
    }

    // weighted modulus 10 over agency, account, its digit and nosso número
    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        static const QLatin1StringView pesos("31973197319731319731973");
        const QString x = N(conta(t).CodigoAgencia, 4) + N(conta(t).NumeroConta, 9) + N(conta(t).DigitoConta, 1) +
                          N(t.NossoNumero, 9);
        int soma = 0;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (x[i] < QLatin1Char('0') || x[i] > QLatin1Char('9'))
                FalhaNaoInteiro(QString(x[i]));
            soma += (x[i].unicode() - '0') * (pesos[i].unicode() - '0');
        }
        const int r = soma % 10;
        return QString::number(r == 0 ? 0 : 10 - r);
    }

    // no slip of this bank can be produced
    static QString GetCampoLivreCodigoBarra(const TgbTitulo &)
    {
        throw ErroBoleto(QStringLiteral("Geração de boleto bancário não está disponível para o banco %1 - %2")
                             .arg(QStringLiteral("151"), GetNomeBanco()));
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('.') + N(t.Cedente.CodigoCedente, 11) +
                                 QLatin1Char('.') + t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 10) + QLatin1Char('.') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 2);
        x.EspecieDocumento = especieDaTabela(t, especiesTabelaB);
    }
};

RegraBanco RegraTgbBanco151() { return RegraDaClasse<TgbBanco151>(); }
