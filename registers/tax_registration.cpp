/*
 * Registers a factory under each tax form's class name, so that forms can be created by name. The
 * searches all share one factory, driven by the list of names.
 */
#include "registers_registration.h"

#include "fiscal_transaction_forms.h"
#include "ibscbs_rate_forms.h"
#include "icms_rate_forms.h"
#include "tax_group_forms.h"
#include "tax_searches.h"
#include "tax_set_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"

[[gnu::cold]] void RegistrarFormulariosTributacao()
{
    // The name is captured by value because the factory outlives the loop; release() hands the new
    // form over as a raw pointer.
    for (const QString &classe : PesquisasFiscais())
        FormRegistry::registrar(classe, [classe]() -> Form * { return CriarPesquisaFiscal(classe).release(); });
    // The data module is tested when the form is created, not at registration, so it may come into
    // being in between.
    FormRegistry::registrar(QStringLiteral("TCADALIQUOTA"), []() -> Form * {
        // the main data module's rate, as the tax-set register left it
        if (VIVudorov)
            return new TCADALIQUOTA(VIVudorov->SQL_ALIQUOTA, VIVudorov->ALIQUOTA);
        return new TCADALIQUOTA;
    });
    // Same choice at creation time: the shared transaction chain when DMEscrita exists, the form's
    // own otherwise.
    FormRegistry::registrar(QStringLiteral("TCADTRANSACAO"), []() -> Form * {
        if (DMEscrita)
            return new TCADTRANSACAO(DMEscrita->SQL_TRANSACAO, DMEscrita->TRANSACAO);
        return new TCADTRANSACAO;
    });
    FormRegistry::registrar(QStringLiteral("TfrmCadGrupoTributacao"), [] { return new TfrmCadGrupoTributacao; });
    FormRegistry::registrar(QStringLiteral("TfrmCadConjuntoTributacao"), [] { return new TfrmCadConjuntoTributacao; });
    FormRegistry::registrar(QStringLiteral("TfrmCadAliquotaIbsCbs"), [] { return new TfrmCadAliquotaIbsCbs; });
}
