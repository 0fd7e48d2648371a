// The slip rules that BICBANCO, BMC and UNIBANCO share: the banks differ
// only by name.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/banks/bank_rules.h"

namespace regras {

class RegraCodigo5Nosso15
{
public:
    static QString CalcularDigitoNossoNumero(const TgbTitulo &t) { return Modulo11(N(t.NossoNumero, 14), 9, false); }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return QLatin1Char('5') + N(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente, 7) +
               QStringLiteral("00") + N(t.NossoNumero, 15);
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = conta(t).CodigoAgencia + QLatin1Char('/') + t.Cedente.CodigoCedente;
        x.NossoNumero = N(t.NossoNumero, 15) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 3);
        x.EspecieDocumento = QString();
    }
};

} // namespace regras
#pragma GCC visibility pop
