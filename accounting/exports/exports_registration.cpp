/*
 * Fills the form registry with one factory per form, keyed by the name of the class it creates. No
 * form is built here: each lambda makes a new one when called and returns it as a raw pointer.
 */
#include "exports_registration.h"

#include "acerra_form.h"
#include "accountant_settings_form.h"
#include "astersoft_form.h"
#include "bts_form.h"
#include "cerprosoft_form.h"
#include "dominio_form.h"
#include "mastermaq_form.h"
#include "nasajon_form.h"

#include "core/access/form_launcher.h"

// The cold attribute tells GCC that the function rarely runs, so it is optimised for size and kept
// apart from hot code.
[[gnu::cold]] void RegistrarExportacoesContador()
{
    FormRegistry::registrar(QStringLiteral("TfrmEmailContador"), [] { return new TfrmEmailContador; });
    FormRegistry::registrar(QStringLiteral("TfrmSerproSoft"), [] { return new TfrmSerproSoft; });
    FormRegistry::registrar(QStringLiteral("TfrmAsterSoft"), [] { return new TfrmAsterSoft; });
    FormRegistry::registrar(QStringLiteral("TfrmDominioSistemas"), [] { return new TfrmDominioSistemas; });
    FormRegistry::registrar(QStringLiteral("TfrmNasajon"), [] { return new TfrmNasajon; });
    FormRegistry::registrar(QStringLiteral("TfrmMasterMaq"), [] { return new TfrmMasterMaq; });
    FormRegistry::registrar(QStringLiteral("TfrmBTS"), [] { return new TfrmBTS; });
    FormRegistry::registrar(QStringLiteral("TfrmAcerra"), [] { return new TfrmAcerra; });
}
