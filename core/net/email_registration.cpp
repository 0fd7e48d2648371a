/*
 * Connects report previews to the e-mail dialog through the shared presets, which must be filled
 * before the dialog opens because it copies them when it shows.
 */
#include "email_registration.h"

#include "email_form.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/report/preview_dialog.h"

void EnviarRelatorioPorEmail(const QString &titulo, const QString &pdf)
{
    EmailRemetente = EmpresaEmail.trimmed().isEmpty() ? EmpresaFantasia : EmpresaEmail.trimmed();
    EmailDestinatario.clear();
    EmailAssunto = titulo;
    EmailMensagem = QStringLiteral("Segue anexo");
    EmailAnexo1 = pdf;
    // Cleared, like the recipient, so that values from an earlier message do not go out with this
    // report.
    EmailAnexo2.clear();
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}

[[gnu::cold]] void RegistrarFormulariosEmail()
{
    FormRegistry::registrar(QStringLiteral("TfrmEnviarEmail"), [] { return new TfrmEnviarEmail; });
    PreviewDialog::setEmailHandler([](PreviewDialog &preview, const QString &pdf) {
        EnviarRelatorioPorEmail(preview.documento().settings.TitulodoRelatorio, pdf);
    });
}
