#include "taxbooks_registration.h"

#include "assessment/adjustment_entry_form.h"
#include "assessment/adjustment_forms.h"
#include "assessment/assessment_form.h"
#include "assessment/assessment_screen.h"
#include "assessment/tax_register_form.h"
#include "period/period_dialog.h"
#include "rows/book_rebuild_form.h"
#include "rows/outbound_book_form.h"
#include "sinco/sinco_form.h"

void RegistrarFormulariosEscritaFiscal()
{
    RegistrarCompetencia();
    RegistrarEscrituracaoSaida();
    RegistrarGerarEscritaFiscal();
    RegistrarCadastroImposto();
    RegistrarAjustesImposto();
    RegistrarProcessarImposto();
    RegistrarApuracao();
    RegistrarLancamentoImposto();
    RegistrarSinco();
}
