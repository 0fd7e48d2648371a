#include "accounting_registration.h"

#include "chart_copy_forms.h"
#include "chart_edit.h"
#include "chart_import.h"
#include "chart_register.h"
#include "chart_rfb_search.h"
#include "chart_search.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarPlanoContas()
{
    FormRegistry::registrar(QStringLiteral("TCADPlanoContas"), [] { return new TCADPlanoContas; });
    FormRegistry::registrar(QStringLiteral("TEditarConta"), [] { return new TEditarConta; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_PLANO_CONTAS"), [] { return new TPESQUISA_PLANO_CONTAS; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_PLANO_CONTAS_RFB"), [] { return new TPESQUISA_PLANO_CONTAS_RFB; });
    FormRegistry::registrar(QStringLiteral("TfrmImportar_PlanoContas"), [] { return new TfrmImportar_PlanoContas; });
    FormRegistry::registrar(QStringLiteral("TfrmReplicarPlanoContas"), [] { return new TfrmReplicarPlanoContas; });
    FormRegistry::registrar(QStringLiteral("TEXPORTA_PLANO"), [] { return new TEXPORTA_PLANO; });
}
