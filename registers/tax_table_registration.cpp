#include "registers_registration.h"
#include "tax_table_download_form.h"

#include "core/access/form_launcher.h"

// the official tax-table download ("Contador | Sincronizar Tabela Receita
// Federal") and the reference-table loader's file buttons
[[gnu::cold]] void RegistrarFormulariosTabelasReceita()
{
    FormRegistry::registrar(QStringLiteral("TfrmTabela_RFB"), [] { return new TfrmTabela_RFB; });
    RegistrarEtapasImportacaoReferencias();
}
