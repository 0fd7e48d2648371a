// Every area's registration routine, for the build's catalogue of which
// area registers which form (the program opens each area's library when it
// first needs it, program_forms.cpp).
#include "program_areas.h"

#include "core/kernel/area_opening.h"

#include "accounting/accounting_registration.h"
#include "accounting/consults/consults_registration.h"
#include "accounting/journal.h"
#include "banking/banking_registration.h"
#include "cash/cash_posting.h"
#include "cash/cash_registration.h"
#include "customers/customers_registration.h"
#include "edocs/transport/transport_forms.h"
#include "edocs/ecf/ecf_register.h"
#include "edocs/cte/cte_forms.h"
#include "edocs/mdfe/mdfe_form.h"
#include "edocs/nfce/nfce_form.h"
#include "invoicing/customer_return/customer_return_form.h"
#include "invoicing/invoicing_registration.h"
#include "products/products_registration.h"
#include "purchases/purchases_registration.h"
#include "receivables/receivables_registration.h"
#include "reports/reports_registration.h"
#include "registers/registers_registration.h"
#include "sales/sales_registration.h"
#include "services/services_registration.h"
#include "production/production_registration.h"
#include "taxbooks/taxbooks_registration.h"

namespace {

using AberturaDasAreas::EtapasArquivo;
using AberturaDasAreas::LancadorCaixa;
using AberturaDasAreas::LancadorContabil;

// each area's registration in the order the program runs them when it opens
// every area, with the keys of what it hands over other than forms
const EntradaDeArea kEntradas[] = {
    {&RegistrarLancadorCaixa, LancadorCaixa},
    {&RegistrarLancadorContabil, LancadorContabil},
    {&RegistrarFormulariosContabilidade, nullptr},
    {&RegistrarConsultasContabeis, nullptr},
    {&RegistrarFormulariosCaixa, nullptr},
    {&RegistrarFormulariosBanco, nullptr},
    {&RegistrarFormulariosCadastros, EtapasArquivo},
    {&RegistrarFormulariosClientes, nullptr},
    {&RegistrarFormulariosCompras, nullptr},
    {&RegistrarFormulariosProdutos, nullptr},
    {&RegistrarFormulariosVendas, nullptr},
    {&RegistrarFormulariosFaturamento, nullptr},
    {&RegistrarFormulariosECF, nullptr},
    {&RegistrarFormulariosNFCe, nullptr},
    {&RegistrarDevolucaoCliente, nullptr},
    {&RegistrarFormulariosReceber, nullptr},
    {&RegistrarFormulariosEscritaFiscal, nullptr},
    {&RegistrarFormulariosTransporte, nullptr},
    {&RegistrarFormulariosCTe, nullptr},
    {&RegistrarFormulariosMDFe, nullptr},
    {&RegistrarFormulariosServicos, nullptr},
    {&RegistrarFormulariosProducao, nullptr},
    {&RegistrarRelatorios, nullptr},
};

} // namespace

std::span<const EntradaDeArea> EntradasDasAreas() { return kEntradas; }
