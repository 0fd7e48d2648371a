/*
 * Enters the purchase forms in FormRegistry, the supplier forms directly and the others through
 * the registering functions of their own areas.
 */
#include "purchases_registration.h"

#include "partners/supplier_register.h"
#include "partners/supplier_search.h"
#include "inbound/inbound_invoice_form.h"
#include "inbound_books/inbound_book_form.h"
#include "orders/purchase_order_form.h"
#include "queries/purchase_query_forms.h"
#include "registers/buyer_forms.h"
#include "quotations/quotation_forms.h"
#include "nfe_import/xml_import_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosCompras()
{
    // The lambda only tells how to build the form: registering creates no widget, and a new form
    // is made whenever the lambda is called.
    FormRegistry::registrar(QStringLiteral("TCADFORNECEDOR"), [] { return new TCADFORNECEDOR; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_FORNECEDOR"), [] { return new TPESQUISA_FORNECEDOR; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_CNPJ_FORNECEDOR"), [] { return new TCONSULTA_CNPJ_FORNECEDOR; });
    RegistrarFormulariosPedidoCompra();
    RegistrarFormulariosCadastrosCompras();
    RegistrarFormulariosCotacao();
    RegistrarFormulariosImportacaoXML();
    RegistrarFormulariosNotaEntrada();
    RegistrarEscrituracaoEntrada();
    RegistrarFormulariosConsultasCompra();
}
