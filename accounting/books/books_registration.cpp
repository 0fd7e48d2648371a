/*
 * Registers a factory for each of the six book, term and zeroing screens under its class name, so
 * that a form can be opened by name without its caller including its header.
 */
#include "accounting/accounting_registration.h"

#include "books_forms.h"
#include "terms_forms.h"
#include "zeroing_form.h"

#include "core/access/form_launcher.h"

[[gnu::cold]] void RegistrarLivrosContabeis()
{
    // Each lambda creates a new form without a parent when it is called; registering creates none.
    FormRegistry::registrar(QStringLiteral("TRELCONTABILIDADE_DIARIO"), [] { return new TRELCONTABILIDADE_DIARIO; });
    FormRegistry::registrar(QStringLiteral("TRELCONTABILIDADE_RAZAO"), [] { return new TRELCONTABILIDADE_RAZAO; });
    FormRegistry::registrar(QStringLiteral("TRELBALANCO_PATRIMONIAL"), [] { return new TRELBALANCO_PATRIMONIAL; });
    FormRegistry::registrar(QStringLiteral("TfrmZeramento"), [] { return new TfrmZeramento; });
    FormRegistry::registrar(QStringLiteral("TfrmContabilidade_TermoAbertura"),
                            [] { return new TfrmContabilidade_TermoAbertura; });
    FormRegistry::registrar(QStringLiteral("Tfrmcontabilidade_TermoEncerramento"),
                            [] { return new Tfrmcontabilidade_TermoEncerramento; });
}
