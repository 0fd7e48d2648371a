// The bar code of an instalment's BASA slip, as the slip kit makes it (an
// instalment of 150,00 due 31/03/2024), for the return files of the tests.
#pragma once

#include "banking/slipkit/slip_bank.h"
#include "receivables/slips/slip_preparation.h"

inline QString codigoBarrasBasa(int fatura, const char *convenio = "5678", const char *agencia = "1234")
{
    ParcelaBoleto p;
    p.fatura = fatura;
    p.banco = 3;
    p.valor = Decimal(150);
    p.emissao = QDate(2024, 3, 1);
    p.vencimento = QDate(2024, 3, 31);
    SetupBoleto s;
    s.banco = 3;
    s.agencia = QString::fromLatin1(agencia);
    s.convenio = QString::fromLatin1(convenio);
    return PrepararTituloBoleto(p, s, 3)->GerarCodigoBarra().Codigo;
}
