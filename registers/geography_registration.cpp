/*
 * Makes the forms for cities, municipalities, states, regions, zones and districts, and
 * TCADSimples with them, available by class name. Each name is paired with a function that builds
 * the form, so nothing is constructed until one is asked for.
 */
#include "registers_registration.h"

#include "city_forms.h"
#include "district_forms.h"
#include "municipality_search.h"
#include "region_forms.h"
#include "simples_forms.h"
#include "state_search.h"
#include "zone_forms.h"

#include "core/access/form_launcher.h"

// The cold attribute only tells the compiler that this runs rarely. The texts are not checked
// against the classes, so a misspelt name compiles and shows up only when the form is requested.
[[gnu::cold]] void RegistrarFormulariosGeografia()
{
    FormRegistry::registrar(QStringLiteral("TCADCidade"), [] { return new TCADCidade; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CIDADE"), [] { return new TPESQUISA_CIDADE; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_MUNICIPIO"), [] { return new TPESQUISA_MUNICIPIO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_ESTADO"), [] { return new TPESQUISA_ESTADO; });
    FormRegistry::registrar(QStringLiteral("TfrmREGIAO"), [] { return new TfrmREGIAO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_REGIAO"), [] { return new TPESQUISA_REGIAO; });
    FormRegistry::registrar(QStringLiteral("TCADZona"), [] { return new TCADZona; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_ZONA"), [] { return new TPESQUISA_ZONA; });
    // Building this form throws while the main data module does not exist, but registering it does
    // not, as the constructor runs only inside the lambda.
    FormRegistry::registrar(QStringLiteral("TfrmCadBairro"), [] { return new TfrmCadBairro; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_BAIRRO"), [] { return new TPESQUISA_BAIRRO; });
    FormRegistry::registrar(QStringLiteral("TCADSimples"), [] { return new TCADSimples; });
}
