// A tax register as the launcher opens it, for the forms whose keys open the
// tax registers on a line's set: it keeps the set's key it was handed when it
// is shown ("class:company|transaction|group|origin|destination").
#pragma once

#include "core/kernel/working_context.h"
#include "core/ui/form.h"

#include <QStringList>

class RegistroTributacao : public Form
{
public:
    explicit RegistroTributacao(const QString &classe, QStringList &chaves) : chaves_(chaves)
    {
        setObjectName(classe);
    }

protected:
    void FormShow() override
    {
        chaves_ << objectName() + QLatin1Char(':') +
                       QStringList{TributacaoEmpresa, TributacaoTransacao, TributacaoGrupo, TributacaoUFOrigem,
                                   TributacaoUFDestino}
                           .join(QLatin1Char('|'));
        Form::FormShow();
    }

private:
    QStringList &chaves_;
};
