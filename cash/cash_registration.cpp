#include "cash_registration.h"

#include "account_forms.h"
#include "book/cash_book_form.h"
#include "book/cash_book_item_form.h"
#include "book/species_forms.h"
#include "book/statement_import_form.h"
#include "cashflow/statement_forms.h"
#include "cashflow/statement_report_form.h"
#include "cheques/cheque_queries.h"
#include "cheques/issued_cheque_forms.h"
#include "cheques/lot_form.h"
#include "cheques/received_cheque_form.h"
#include "cheques/returned_cheque_form.h"
#include "payables/payable_registration.h"
#include "payables/payment_plan_forms.h"
#include "receipts/receipt_form.h"

[[gnu::cold]] void RegistrarFormulariosCaixa()
{
    RegistrarContasCorrente();
    RegistrarEspecies();
    RegistrarImportacaoExtrato();
    RegistrarPlanosPagamento();
    RegistrarChequesEmitidos();
    RegistrarCaixa();
    RegistrarLancamentoCaixa();
    RegistrarFormulariosPagar();
    RegistrarChequesRecebidos();
    RegistrarLotesCheque();
    RegistrarDemonstrativos();
    RegistrarRelatorioDemonstrativo();
    RegistrarRecibo();
    RegistrarDevolucaoCheques();
    RegistrarConsultasCheque();
}
