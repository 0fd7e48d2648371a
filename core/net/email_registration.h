// Makes the e-mail dialog known to the form launcher (TfrmEnviarEmail) and
// installs the report preview's e-mail button: the report goes as a PDF
// attachment through that dialog, from the working company.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

void RegistrarFormulariosEmail();

// what the preview's button does with the report's PDF: fills the e-mail
// presets (sender: the company's address, or its name; subject: the
// report's title; "Segue anexo"; the PDF as the first attachment) and opens
// the dialog
void EnviarRelatorioPorEmail(const QString &titulo, const QString &pdf);
#pragma GCC visibility pop
