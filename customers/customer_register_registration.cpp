/*
 * Ties two class names to functions that build a new form on each call, so the forms open by name.
 */
#include "customers_registration.h"

#include "customer_register.h"
#include "simple_customer.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarCadastroCliente()
{
    FormRegistry::registrar(QStringLiteral("TCADCliente"), [] { return new TCADCliente; });
    FormRegistry::registrar(QStringLiteral("TfrmCadClienteJuridica_Simples"),
                            [] { return new TfrmCadClienteJuridica_Simples; });
}
