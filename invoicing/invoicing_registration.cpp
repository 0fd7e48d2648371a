#include "invoicing_registration.h"

#include "invoice_book_rows.h"
#include "invoice_book_rows_form.h"
#include "invoice_closing_forms.h"
#include "invoice_form.h"
#include "models_forms.h"
#include "numbering_confirm.h"
#include "numbering_forms.h"
#include "order_invoicing.h"
#include "order_invoicing_flow.h"
#include "orders_from_invoices_form.h"

#include "correction_letter/correction_letter_form.h"
#include "legacy_text/nfe_text_form.h"
#include "nfe/danfe.h"
#include "nfe/emission_form.h"

#include "core/access/form_launcher.h"
#include "edocs/component/nfe_util.h"
#include "sales/order_form.h"

[[gnu::cold]] void RegistrarFormulariosFaturamento()
{
    RegistrarModelosSeriesMensagens();
    RegistrarNumeracaoNF();
    FormRegistry::registrar(QStringLiteral("TfrmConfirmaNota"), [] { return new TfrmConfirmaNota; });
    RegistrarFechamentoConsultaNF();
    RegistrarFormularioNotaSaida();
    RegistrarFormulariosNFe();
    RegistrarArquivoTextoNFe();
    RegistrarCartaCorrecao();
    // F8 of the invoice form writes its book rows (old ones removed with them)
    TLCT_NFSAIDA::DefinirGeradorEscrituracao(
        [](Connection &c, int empresa, int numero) { ReconstruirEscrituracaoSaida(c, empresa, numero); });
    FormRegistry::registrar(QStringLiteral("TfrmImportarNFPedido"), [] { return new TfrmImportarNFPedido; });
    FormRegistry::registrar(QStringLiteral("TfrmEscrituracaoSaida"), [] { return new TfrmEscrituracaoSaida; });
    // the order form's NFe action, fiscal record and printed invoice reach
    // the invoices; the invoicing of an order confirms the next fiscal number first
    AcoesNotaDoPedido() = {&AbrirNFe, &AbrirLancamentoFiscal, &PesquisaNF, [](int pedido) { AbrirNFCe(pedido); }};
    DefinirConfirmacaoNota([] { return ConfirmarSequenciaNF(); });
    // the component's DANFE is drawn by the report path
    DefinirGeradorDANFE([](const PedidoDANFE &p, QString &mensagem) {
        return GeraPDFDANFE(p.documento, p.logo, p.destino, mensagem);
    });
}
