// The areas of the program in one library, opened by the program the first
// time a form or a posting needs one of them (program_forms.cpp): its entry
// registers every area's forms, and the cash book's and the journal's
// writers the shared data modules of the kernel post through.
#include "program_areas.h"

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

[[gnu::cold]] void RegistrarAreasDoPrograma()
{
    RegistrarLancadorCaixa();
    RegistrarLancadorContabil();
    RegistrarFormulariosContabilidade();
    RegistrarConsultasContabeis();
    RegistrarFormulariosCaixa();
    RegistrarFormulariosBanco();
    RegistrarFormulariosCadastros();
    RegistrarFormulariosClientes();
    RegistrarFormulariosCompras();
    RegistrarFormulariosProdutos();
    RegistrarFormulariosVendas();
    RegistrarFormulariosFaturamento();
    RegistrarFormulariosECF();
    RegistrarFormulariosNFCe();
    RegistrarDevolucaoCliente();
    RegistrarFormulariosReceber();
    RegistrarFormulariosEscritaFiscal();
    RegistrarFormulariosTransporte();
    RegistrarFormulariosCTe();
    RegistrarFormulariosMDFe();
    RegistrarFormulariosServicos();
    RegistrarFormulariosProducao();
    RegistrarRelatorios();
}

extern "C" [[gnu::visibility("default")]] void erp_registrar_areas_do_programa() { RegistrarAreasDoPrograma(); }
