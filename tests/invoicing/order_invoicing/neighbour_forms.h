// The forms of other subsystems that the invoicing opens (the NF-e form,
// the invoice form, the book rows form), as the launcher opens them in a
// test: each notes "class:invoice number" of the invoice it was handed.
#pragma once

#include "core/access/form_launcher.h"
#include "core/ui/form.h"
#include "core/kernel/working_context.h"

#include <QStringList>

class FormularioVizinho : public Form
{
public:
    FormularioVizinho(const QString &classe, QStringList &abertos) : abertos_(abertos) { setObjectName(classe); }

    // registers each class as such a form noting into `abertos`
    static void registrar(std::initializer_list<const char *> classes, QStringList &abertos)
    {
        for (const char *classe : classes)
            FormRegistry::registrar(QString::fromLatin1(classe), [&abertos, classe] {
                return new FormularioVizinho(QString::fromLatin1(classe), abertos);
            });
    }

protected:
    void FormShow() override
    {
        abertos_ << objectName() + QLatin1Char(':') + QString::number(NumeroNFSaida);
        Form::FormShow();
    }

private:
    QStringList &abertos_;
};
