/*
 * Fills the form catalogue with the receivable forms, each under its class name and with a
 * function that creates it. Other code opens a form by that name alone, through AbrirFormulario,
 * and so needs neither the form's header nor a link to its class. The registration has to run
 * before the first such call. The name is plain text that the compiler does not check, so renaming
 * a class means changing it here and wherever the text is used.
 */
#include "receivables_registration.h"

#include "reversal_forms.h"
#include "settlement_form.h"
#include "alerts.h"
#include "credit_limit_form.h"
#include "installments_pick_list.h"
#include "title_form.h"
#include "collection_notes/collection_forms.h"
#include "protest/consent_letter.h"
#include "protest/protest_form.h"
#include "statement/statement_form.h"
#include "billing/billing_forms.h"
#include "bordereaux/bordereau_form.h"
#include "cards/card_forms.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosReceber()
{
    // The lambda captures nothing and runs when the catalogue calls it, so registering builds no
    // form; each call gives a new object without a parent.
    FormRegistry::registrar(QStringLiteral("TBAIXA_RECEBER"), [] { return new TBAIXA_RECEBER; });
    // This name and TfrmEstornoRecebimento below are also written in ladoEstornoReceber
    // (classeVisao and classeEstorno); the texts must stay equal.
    FormRegistry::registrar(QStringLiteral("TVISUALISAR_RECEBIMENTO"), [] { return new TVISUALISAR_RECEBIMENTO; });
    FormRegistry::registrar(QStringLiteral("TfrmEstornoRecebimento"), [] { return new TfrmEstornoRecebimento; });
    FormRegistry::registrar(QStringLiteral("TLCT_RECEBER"), [] { return new TLCT_RECEBER; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_TITULO_RECEBER"), [] { return new TCONSULTA_TITULO_RECEBER; });
    FormRegistry::registrar(QStringLiteral("TfrmErro_Parcelamento"), [] { return new TfrmErro_Parcelamento; });
    // The settlement form asks whether this name is registered before it opens the alert; without
    // this entry it falls back to a plain warning dialog.
    FormRegistry::registrar(QStringLiteral("TfrmErro_Receber"), [] { return new TfrmErro_Receber; });
    FormRegistry::registrar(QStringLiteral("TfrmRestricao_Financeira"), [] { return new TfrmRestricao_Financeira; });
    FormRegistry::registrar(QStringLiteral("TfrmAtualizaCredito"), [] { return new TfrmAtualizaCredito; });
    FormRegistry::registrar(QStringLiteral("TEXTRATO_CLIENTE"), [] { return new TEXTRATO_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TPROTESTO_RECEBER"), [] { return new TPROTESTO_RECEBER; });
    FormRegistry::registrar(QStringLiteral("TfrmCartaAnuencia"), [] { return new TfrmCartaAnuencia; });
    FormRegistry::registrar(QStringLiteral("TfrmCobranca_Receber"), [] { return new TfrmCobranca_Receber; });
    FormRegistry::registrar(QStringLiteral("TfrmCobranca_Cheque"), [] { return new TfrmCobranca_Cheque; });
    FormRegistry::registrar(QStringLiteral("TCADFICHA"), [] { return new TCADFICHA; });
    FormRegistry::registrar(QStringLiteral("TLCT_FICHA"), [] { return new TLCT_FICHA; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_FICHA"), [] { return new TPESQUISA_FICHA; });
    FormRegistry::registrar(QStringLiteral("TLCT_BORDERO"), [] { return new TLCT_BORDERO; });
    FormRegistry::registrar(QStringLiteral("TCADCOBRANCA"), [] { return new TCADCOBRANCA; });
    FormRegistry::registrar(QStringLiteral("TfrmCobranca_Cliente"), [] { return new TfrmCobranca_Cliente; });
    FormRegistry::registrar(QStringLiteral("TETIQUETA_CLIENTE"), [] { return new TETIQUETA_CLIENTE; });
    FormRegistry::registrar(QStringLiteral("TfrmEnviarEmail_Cobranca"), [] { return new TfrmEnviarEmail_Cobranca; });
}
