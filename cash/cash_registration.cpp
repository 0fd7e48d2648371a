#include "cash_registration.h"

#include "account_forms.h"
#include "book/cash_book_form.h"
#include "book/cash_book_item_form.h"
#include "book/species_forms.h"
#include "book/statement_import_form.h"
#include "cheques/issued_cheque_forms.h"
#include "payables/payable_registration.h"
#include "payables/payment_plan_forms.h"

void RegistrarFormulariosCaixa()
{
    RegistrarContasCorrente();
    RegistrarEspecies();
    RegistrarImportacaoExtrato();
    RegistrarPlanosPagamento();
    RegistrarChequesEmitidos();
    RegistrarCaixa();
    RegistrarLancamentoCaixa();
    RegistrarFormulariosPagar();
}
