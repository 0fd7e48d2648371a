// The certificate picker of the NF-e forms: a list of the folder's
// certificates (holder, CNPJ, validity) and the password prompt.
#pragma once
#pragma GCC visibility push(default)

#include "edocs/component/nfe_util.h"

class QWidget;

class SeletorCertificadoJanela : public SeletorCertificado
{
public:
    explicit SeletorCertificadoJanela(QWidget *pai = nullptr) : pai_(pai) {}
    int escolher(const QList<CertificadoArquivo> &certificados) override;
    bool pedirSenha(const CertificadoArquivo &certificado, bool repetida, QString &senha) override;

private:
    QWidget *pai_;
};

// the installation's settings with this picker: what the forms create the
// component with
AjustesNFeUtil AjustesNFeUtilComSeletor(QWidget *pai);
#pragma GCC visibility pop
