// The steps of a return reading on a bank-file form: the setup 2, the
// movement account 1 and the species 1 typed, the file given, "Processar";
// with `baixar` a listing pass first, then the settling one.
#pragma once

#include "banking/files/bank_file_form.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>

inline void ProcessarRetornoNoFormulario(FormularioArquivoBanco &f, const QString &arquivo, bool baixar,
                                         const std::function<void(FormularioArquivoBanco &)> &depois = {})
{
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
        d.key(Qt::Key_Return);
        f.Page->setCurrentIndex(1);
        d.type(QStringLiteral("txtConta"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("txtEspecie"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        f.txtRetorno->setText(arquivo);
        d.click(QStringLiteral("cmdProcessar"));
        if (baixar && f.chkBaixar->isEnabled()) {
            d.click(QStringLiteral("chkBaixar"));
            d.click(QStringLiteral("cmdProcessar"));
        }
        if (depois)
            depois(f);
    });
}
