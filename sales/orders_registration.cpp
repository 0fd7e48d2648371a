/*
 * Ties each order form's class name to a factory, so that a form asked for by its text name is
 * built new at each call; the text must match the name the callers pass.
 */
#include "order_alerts.h"
#include "order_closing_form.h"
#include "order_form.h"
#include "order_item_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosPedidos()
{
    FormRegistry::registrar(QStringLiteral("TLCT_VENDA"), [] { return new TLCT_VENDA; });
    FormRegistry::registrar(QStringLiteral("TLCT_VENDA_ITEM"), [] { return new TLCT_VENDA_ITEM; });
    FormRegistry::registrar(QStringLiteral("TFECHAMENTO_VENDA"), [] { return new TFECHAMENTO_VENDA; });
    FormRegistry::registrar(QStringLiteral("TfrmCliente_bloqueado"), [] { return new TfrmCliente_bloqueado; });
    FormRegistry::registrar(QStringLiteral("TfrmLimite"), [] { return new TfrmLimite; });
}
