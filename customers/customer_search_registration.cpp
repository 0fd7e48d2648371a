/*
 * Enters the customer search, its two document look-ups and the carrier and plate forms in the
 * form catalogue, each under its class name with a function that builds a new form.
 */
#include "customers_registration.h"

#include "carrier_forms.h"
#include "customer_search.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarPesquisaCliente()
{
    // Callers open the search through AbrirPesquisa with this exact text.
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CLIENTE"), [] { return new TPESQUISA_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_CNPJ"), [] { return new TCONSULTA_CNPJ; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_CPF"), [] { return new TCONSULTA_CPF; });
    FormRegistry::registrar(QStringLiteral("TCADTRANSPORTADOR"), [] { return new TCADTRANSPORTADOR; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_TRANSPORTADOR"), [] { return new TPESQUISA_TRANSPORTADOR; });
    FormRegistry::registrar(QStringLiteral("TCADPlaca"), [] { return new TCADPlaca; });
}
