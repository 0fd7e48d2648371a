// Safra
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"

using namespace regras;

class TgbBanco422 : public ArquivosFamilia400<422>, public OcorrenciasFamilia400<422>, public RejeicoesFamilia400<422>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("Banco Safra"); }

    // modulus 11 of the nosso número; the bank gives 1 for the remainder 0
    // and 0 for the remainder 1
    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        const int r = Modulo11(N(t.NossoNumero, 8), 9, true).toInt();
        if (r == 0)
            return QStringLiteral("1");
        return QString::number(r == 1 ? 0 : 11 - r);
    }

    // system "7", agency and its digit, the beneficiary code and its digit,
    // the nosso número with its check digit and the collection type "2"
    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return QLatin1Char('7') + N(conta(t).CodigoAgencia, 4) + N(conta(t).DigitoAgencia, 1) +
               N(t.Cedente.CodigoCedente, 8) + N(t.Cedente.DigitoCodigoCedente, 1) + N(t.NossoNumero, 8) +
               CalcularDigitoNossoNumero(t) + QLatin1Char('2');
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = conta(t).CodigoAgencia + QLatin1Char('/') + t.Cedente.CodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 9) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = N(t.Carteira, 1);
        x.EspecieDocumento = QString();
    }
};

RegraBanco RegraTgbBanco422() { return RegraDaClasse<TgbBanco422>(); }
