/*
 * Enters the general registers' forms in the catalogue, the bank forms directly and the others
 * through one function per area.
 */
#include "registers_registration.h"

#include "bank_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/area_data_modules.h"

[[gnu::cold]] void RegistrarFormulariosCadastros()
{
    RegistrarFormulariosTabelasReceita();
    // DMCheque is tested when the form is created, not at registration, so the module may be made
    // later.
    FormRegistry::registrar(QStringLiteral("TCADBANCO"), []() -> Form * {
        // the cheque data module's bank dataset, as the cheque forms left it
        if (DMCheque)
            return new TCADBANCO(DMCheque->SQL_BANCO, DMCheque->BANCO);
        return new TCADBANCO;
    });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_BANCO"), [] { return new TPESQUISA_BANCO; });
    RegistrarFormulariosGeografia();
    RegistrarFormulariosEmpresa();
    RegistrarFormulariosTributacao();
}
