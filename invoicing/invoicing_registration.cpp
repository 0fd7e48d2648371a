#include "invoicing_registration.h"

#include "invoice_book_rows_form.h"
#include "order_invoicing_flow.h"
#include "orders_from_invoices_form.h"

#include "core/access/form_launcher.h"
#include "sales/order_form.h"

void RegistrarFormulariosFaturamento()
{
    FormRegistry::registrar(QStringLiteral("TfrmImportarNFPedido"), [] { return new TfrmImportarNFPedido; });
    FormRegistry::registrar(QStringLiteral("TfrmEscrituracaoSaida"), [] { return new TfrmEscrituracaoSaida; });
    // the order form's NFe action and fiscal record reach the invoices
    AcoesNotaDoPedido() = {&AbrirNFe, &AbrirLancamentoFiscal};
}
