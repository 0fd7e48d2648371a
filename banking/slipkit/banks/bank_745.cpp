// Citibank
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"

using namespace regras;

class TgbBanco745 : public ArquivosFamilia400<745>, public OcorrenciasFamilia400<745>, public RejeicoesFamilia400<745>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("CITIBANK"); }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t) { return Modulo11(N(t.NossoNumero, 14), 9, false); }

    // The bank's layout: product "3", the wallet (portfolio, 3 digits), the
    // account code without its leading index digit (base, sequence and
    // digit: the last 9 of the beneficiary code and its digit), the nosso
    // número in 11 digits and its check digit.
    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return QLatin1Char('3') + N(t.Carteira, 3) + N(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente, 9) +
               N(t.NossoNumero, 11) + CalcularDigitoNossoNumero(t);
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = conta(t).CodigoAgencia + QLatin1Char('/') + t.Cedente.CodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 15) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 3);
        x.EspecieDocumento = QString();
    }
};

RegraBanco RegraTgbBanco745() { return RegraDaClasse<TgbBanco745>(); }
