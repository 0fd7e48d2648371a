/*
 * Invoices the approved orders of one shipping list in a single transaction: it locks the list's
 * row, reads the orders still without a valid invoice, and runs GerarNFe on each in order number.
 * The commit comes after the last order, so each earlier return leaves without it and with ok
 * false.
 */
#include "shipping_list_invoices.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"

using namespace sql_nomeado;

ResultadoNotasRomaneio GerarNotaFiscal(Connection &c, int empresa, int romaneio, const AutorNota &autor)
{
    return RepetirEmConflito(c, [&]() -> ResultadoNotasRomaneio {
        TransactionScope ts(c);
        ResultadoNotasRomaneio r;
        // the list first, as its approval and cancel tool lock it: the orders
        // it holds cannot change meanwhile
        if (!TravarLinha(c, "ROMANEIO", "SITUACAO", "EMPRESA = :EMPRESA AND ROMANEIO = :ROMANEIO",
                         {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}})) {
            r.mensagens << QStringLiteral("Romaneio não encontrado !!!");
            return r;
        }
        // A cancelled invoice does not count, so its order is invoiced again; a null CANCELADA is
        // read as not cancelled and keeps the order out.
        auto pedidos = abrir(c,
                             QStringLiteral("SELECT P.PEDIDO FROM PEDIDO P WHERE P.EMPRESA = :EMPRESA AND P.ROMANEIO = "
                                            ":ROMANEIO AND P.SITUACAO = 'S' AND NOT EXISTS (SELECT 1 FROM NF_SAIDA N "
                                            "WHERE N.EMPRESA = P.EMPRESA AND N.PEDIDO = P.PEDIDO AND "
                                            "COALESCE(N.CANCELADA, 'N') <> 'S') ORDER BY P.PEDIDO"),
                             {{"EMPRESA", empresa}, {"ROMANEIO", romaneio}});
        if (pedidos->IsEmpty()) {
            r.mensagens << QStringLiteral("Nenhum pedido faturado deste romaneio sem nota fiscal !!!");
            return r;
        }
        for (int i = 0; i < pedidos->RecordCount(); ++i) {
            const int pedido = inteiro(*pedidos, "PEDIDO", i);
            // inside this transaction the order's invoicing commits nothing of
            // its own: a refusal of any order leaves the whole list as it was
            const ResultadoNFe nota = GerarNFe(c, empresa, pedido, autor);
            if (!nota.ok) {
                r.mensagens << QStringLiteral("Pedido %1:").arg(pedido) << nota.mensagens
                            << QStringLiteral("Nenhuma nota fiscal do romaneio foi gerada.");
                return r;
            }
            r.pedidos.push_back(pedido);
            // An order's answer carries a list of numbers, so numeros can grow longer than
            // pedidos; the closing message counts invoices, not orders.
            r.numeros.insert(r.numeros.end(), nota.numeros.begin(), nota.numeros.end());
            r.fiscais.insert(r.fiscais.end(), nota.fiscais.begin(), nota.fiscais.end());
        }
        ts.commit();
        // Set after the commit, so ok true means the invoices are stored.
        r.ok = true;
        r.mensagens << QStringLiteral("%1 nota(s) fiscal(is) gerada(s) !!!").arg(r.numeros.size());
        return r;
    });
}
