// Banco Real
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/cnab400_own.h"

using namespace regras;

class TgbBanco275 : public ArquivosProprios400<275>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("Banco Real S.A."); }

    // the collection digit ("dígitão"): modulus 10 of nosso número, agency
    // and account
    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        return Modulo10(N(t.NossoNumero, 15) + N(conta(t).CodigoAgencia, 4) + N(conta(t).NumeroConta, 7));
    }

    // agency, account, the collection digit and the nosso número; the bank
    // reads the collection digit here, not the account's own digit
    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return N(conta(t).CodigoAgencia, 4) + N(conta(t).NumeroConta, 7) + CalcularDigitoNossoNumero(t) +
               N(t.NossoNumero, 13);
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('/') + N(conta(t).NumeroConta, 7) +
                                 QLatin1Char('-') + conta(t).DigitoConta;
        x.NossoNumero = N(t.NossoNumero, 15) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = N(t.Carteira, 1);
        x.EspecieDocumento = QString();
    }
};

RegraBanco RegraTgbBanco275() { return RegraDaClasse<TgbBanco275>(); }
