#include "invoicing_registration.h"

#include "invoice_book_rows_form.h"
#include "orders_from_invoices_form.h"

#include "core/access/form_launcher.h"

void RegistrarFormulariosFaturamento()
{
    FormRegistry::registrar(QStringLiteral("TfrmImportarNFPedido"), [] { return new TfrmImportarNFPedido; });
    FormRegistry::registrar(QStringLiteral("TfrmEscrituracaoSaida"), [] { return new TfrmEscrituracaoSaida; });
}
