/*
 * Ties the class names of the company register, its parameter form and their searches to small
 * functions that build the form, so a form can be asked for by text and a new object is allocated
 * without a parent.
 */
#include "registers_registration.h"

#include "company_parameters.h"
#include "company_register.h"
#include "company_search.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarFormulariosEmpresa()
{
    FormRegistry::registrar(QStringLiteral("TCADEMPRESA"), [] { return new TCADEMPRESA; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_EMPRESA"), [] { return new TPESQUISA_EMPRESA; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CNAE"), [] { return new TPESQUISA_CNAE; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_NATUREZA_JURIDICA"), [] { return new TPESQUISA_NATUREZA_JURIDICA; });
    FormRegistry::registrar(QStringLiteral("TCADParametro"), [] { return new TCADParametro; });
}
