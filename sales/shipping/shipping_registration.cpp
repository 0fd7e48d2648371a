#include "route_forms.h"
#include "shipping_list_form.h"
#include "shipping_tool_forms.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosRomaneio()
{
    FormRegistry::registrar(QStringLiteral("TfrmRota"), [] { return new TfrmRota; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_ROTAS"), [] { return new TPESQUISA_ROTAS; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_ROTA"), [] { return new TPESQUISA_ROTA; });
    FormRegistry::registrar(QStringLiteral("TLCT_ROMANEIO"), [] { return new TLCT_ROMANEIO; });
    FormRegistry::registrar(QStringLiteral("TfrmRomaneioPendente"), [] { return new TfrmRomaneioPendente; });
    FormRegistry::registrar(QStringLiteral("TfrmCancelarRomaneio"), [] { return new TfrmCancelarRomaneio; });
    FormRegistry::registrar(QStringLiteral("TFrmRomaneioMarca"), [] { return new TFrmRomaneioMarca; });
    FormRegistry::registrar(QStringLiteral("TfrmProntoEntrega"), [] { return new TfrmProntoEntrega; });
    FormRegistry::registrar(QStringLiteral("TfrmPedidoFaturar"), [] { return new TfrmPedidoFaturar; });
}
