// What every e-mail test stands on: an installation folder of its own (key
// and settings, so the CA setting and sealed passwords work), a workstation
// that counts as connected, and message boxes recorded instead of shown.
#pragma once

#include "core/config/deployment.h"
#include "test_settings.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/system_routines.h"

#include <QDir>
#include <QTemporaryDir>

class AmbienteEmail
{
public:
    AmbienteEmail()
    {
        Deployment::ensure(instalacao_.path());
        Deployment::load(instalacao_.path());
        anterior_ = DefinirConsultaConexao([] { return true; });
        EmpresaFantasia = QStringLiteral("Comércio São João");
        Dialogs::script({});
    }
    ~AmbienteEmail()
    {
        Dialogs::reset();
        DefinirConsultaConexao(anterior_);
        Deployment::load(PastaInstalacaoDoTeste());
        ResetWorkingContext();
    }
    AmbienteEmail(const AmbienteEmail &) = delete;
    AmbienteEmail &operator=(const AmbienteEmail &) = delete;

    QString pasta() const { return instalacao_.path(); }

private:
    QTemporaryDir instalacao_;
    ConsultaConexao anterior_;
};
