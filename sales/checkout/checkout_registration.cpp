#include "batch_consult.h"
#include "checkout_customer_dialog.h"
#include "checkout_form.h"
#include "command_card.h"
#include "recipient_label.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosCheckout()
{
    FormRegistry::registrar(QStringLiteral("TfrmCheckOut"), [] { return new TfrmCheckOut; });
    FormRegistry::registrar(QStringLiteral("TFECHAMENTO_PRAZO"), [] { return new TFECHAMENTO_PRAZO; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_LOTE"), [] { return new TCONSULTA_LOTE; });
    FormRegistry::registrar(QStringLiteral("TCORRESPONDENCIA"), [] { return new TCORRESPONDENCIA; });
    FormRegistry::registrar(QStringLiteral("TfrmConsultaFichaComando"), [] { return new TfrmConsultaFichaComando; });
    FormRegistry::registrar(QStringLiteral("TfrmPedidoCaixa"), [] { return new TfrmPedidoCaixa; });
}
