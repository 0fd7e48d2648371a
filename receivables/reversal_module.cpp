/*
 * Forwards to the titles' shared settlement routines with LadoBaixaReceber as the side.
 */
#include "reversal_module.h"

#include "settlement_module.h"

BaixaEstorno LerBaixaEstorno(Connection &c, int empresa, int numero)
{
    // The shared part is read first, then its generic fields are copied to the receivable names;
    // both sets hold the same values.
    BaixaEstorno b{LerBaixaEstornoTitulo(LadoBaixaReceber(), c, empresa, numero)};
    b.cliente = b.parte;
    b.valorRecebido = b.valorBaixado;
    b.dataRecebimento = b.dataBaixa;
    return b;
}

bool EstornarBaixa(Connection &c, int empresa, int numero)
{
    return EstornarBaixaTitulo(LadoBaixaReceber(), c, empresa, numero);
}

std::vector<BaixaDaFatura> LerBaixasDaFatura(Connection &c, int empresa, int fatura)
{
    return LerBaixasDaFaturaTitulo(LadoBaixaReceber(), c, empresa, fatura);
}
