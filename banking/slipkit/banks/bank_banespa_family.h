// The slip rules that BANESPA and BCN share: the banks differ only by name.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/banks/bank_rules.h"

namespace regras {

class RegraBanespaBcn
{
public:
    static QString CalcularDigitoNossoNumero(const TgbTitulo &t) { return Modulo11(N(t.NossoNumero, 7), 9, false); }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return N(conta(t).CodigoAgencia, 3) + N(t.Cedente.CodigoCedente, 7) + N(t.NossoNumero, 13) +
               QStringLiteral("17");
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 3) + QLatin1Char('/') + N(t.Cedente.CodigoCedente, 6) +
                                 QLatin1Char('-') + t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 7) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 3);
        x.EspecieDocumento = QString();
    }
};

} // namespace regras
#pragma GCC visibility pop
