/*
 * Runs the titles' shared settlement routines for payables by passing LadoBaixaPagar() to each.
 */
#include "reversal_module.h"

#include "settlement_module.h"

BaixaPagarEstorno LerBaixaPagarEstorno(Connection &c, int empresa, int numero)
{
    BaixaPagarEstorno b{LerBaixaEstornoTitulo(LadoBaixaPagar(), c, empresa, numero)};
    // These are copies made once: a later change to a base field does not reach its payable-named
    // twin.
    b.fornecedor = b.parte;
    b.valorPago = b.valorBaixado;
    b.dataPagamento = b.dataBaixa;
    return b;
}

bool EstornarBaixaPagar(Connection &c, int empresa, int numero)
{
    return EstornarBaixaTitulo(LadoBaixaPagar(), c, empresa, numero);
}

std::vector<BaixaPagarDaFatura> LerBaixasDaFaturaPagar(Connection &c, int empresa, int fatura)
{
    return LerBaixasDaFaturaTitulo(LadoBaixaPagar(), c, empresa, fatura);
}
