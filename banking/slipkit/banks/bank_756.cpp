// SICOOB
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/sicoob_kit.h"
#include "banking/slipkit/slip_error.h"

using namespace regras;

class TgbBanco756 : public ArquivosSicoob
{
public:
    static QString GetNomeBanco() { return QStringLiteral("SICOOB"); }

    // cooperative (4), client code with its digit (10) and nosso número (7),
    // weighted 3, 7, 9, 1, ... from the last digit; 11 - remainder, "0" for
    // the remainders 0 and 1
    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        static constexpr int pesos[4] = {3, 7, 9, 1};
        const QString x = N(conta(t).CodigoAgencia, 4) + N(t.Cedente.CodigoCedente, 9) +
                          N(t.Cedente.DigitoCodigoCedente, 1) + N(t.NossoNumero, 7);
        int soma = 0;
        for (qsizetype i = x.size() - 1, k = 0; i >= 0; --i, ++k) {
            if (x[i] < QLatin1Char('0') || x[i] > QLatin1Char('9'))
                FalhaNaoInteiro(QString(x[i]));
            soma += (x[i].unicode() - '0') * pesos[k % 4];
        }
        const int d = 11 - soma % 11;
        return QString::number(d > 9 ? 0 : d);
    }

    // wallet, cooperative, modality "01", client code and digit, nosso número
    // and its digit, instalment "001"
    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return L(t.Carteira, 1) + N(conta(t).CodigoAgencia, 4) + QStringLiteral("01") +
               N(t.Cedente.CodigoCedente, 6) + N(t.Cedente.DigitoCodigoCedente, 1) + N(t.NossoNumero, 7) +
               N(CalcularDigitoNossoNumero(t), 1) + QStringLiteral("001");
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('-') + conta(t).DigitoAgencia +
                                 QLatin1Char('/') + N(t.Cedente.CodigoCedente, 12) + QLatin1Char('-') +
                                 t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 11) + QLatin1Char('.') + CalcularDigitoNossoNumero(t);
        x.Carteira = t.Carteira;
        x.EspecieDocumento = especieDaTabela(t, especiesTabelaA);
    }
};

RegraBanco RegraTgbBanco756() { return RegraDaClasse<TgbBanco756>(); }
