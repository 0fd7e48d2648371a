/*
 * Prints a register's list under the working company's names, lending it a row source that is
 * withdrawn before it goes out of scope.
 */
#include "cash_listing.h"

#include "core/kernel/working_context.h"
#include "core/report/database_rows.h"
#include "core/report/register_listing.h"

void ImprimirListagemCaixa(ListagemCadastro &lista, Connection *conexao)
{
    lista.contexto.EmpresaAtual = EmpresaAtual;
    lista.contexto.EmpresaFantasia = EmpresaFantasia;
    FonteBancoDados fonte(conexao);
    lista.setFonte(&fonte);
    lista.Imprimir();
    lista.setFonte(nullptr);
}
