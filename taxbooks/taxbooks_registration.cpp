/*
 * Runs the registration function of each tax-bookkeeping form in turn, from one entry point, so
 * that a caller needs to know neither the forms nor their headers.
 */
#include "taxbooks_registration.h"

#include "assessment/adjustment_entry_form.h"
#include "assessment/adjustment_forms.h"
#include "assessment/assessment_form.h"
#include "assessment/assessment_screen.h"
#include "assessment/tax_register_form.h"
#include "dctf/dctf_form.h"
#include "inventory/inventory_form.h"
#include "contribuicoes/contribuicoes_form.h"
#include "books/tax_book_forms.h"
#include "period/period_dialog.h"
#include "rows/book_rebuild_form.h"
#include "rows/outbound_book_form.h"
#include "spedform/sped_fiscal_form.h"
#include "giam/giam_form.h"
#include "sintegra/sintegra_form.h"
#include "sinco/sinco_form.h"

// The cold attribute tells GCC that this runs rarely, so it is optimised for size and kept away
// from hot code. A form added here needs both its include and its call.
[[gnu::cold]] void RegistrarFormulariosEscritaFiscal()
{
    RegistrarCompetencia();
    RegistrarEscrituracaoSaida();
    RegistrarGerarEscritaFiscal();
    RegistrarCadastroImposto();
    RegistrarAjustesImposto();
    RegistrarProcessarImposto();
    RegistrarApuracao();
    RegistrarLancamentoImposto();
    RegistrarDCTF();
    RegistrarInventario();
    RegistrarSPEDContribuicoes();
    // the entry and exit tax books
    RegistrarLivrosFiscais();
    RegistrarSpedFiscal();
    RegistrarSintegra();
    RegistrarGiam();
    RegistrarSinco();
}
