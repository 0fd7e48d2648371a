/*
 * Runs the import for the period handed to Executar, with the program's connection and the working
 * company, and passes its progress texts to the status bar; a database error clears the bar and is
 * shown in a box.
 */
#include "orders_from_invoices_form.h"

#include "orders_from_invoices.h"

#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

TfrmImportarNFPedido::TfrmImportarNFPedido(QWidget *parent)
    : FormularioPeriodoFaturamento(QStringLiteral("TfrmImportarNFPedido"), QStringLiteral("Importação NF -> Pedido"),
                                   parent)
{
}

void TfrmImportarNFPedido::Executar(const QDate &de, const QDate &ate)
{
    try {
        ImportarNFPedido(VIVudorov->CONEXAO, EmpresaAtual, de, ate, UsuarioAtual, NomeTerminal,
                         [this](const QString &t) { Status(t); });
    } catch (const DbError &e) {
        // the run is undone whole: the invoices keep waiting for their orders
        Status(QString());
        Dialogs::Error(e.message());
        return;
    }
    // Also shown when the period had no invoice to import.
    Status(QStringLiteral("Concluído !!!"));
}
