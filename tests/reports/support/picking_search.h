// A search form that stands in for a register's own in the panel tests: it
// opens under the class name given and the test's steps pick a code.
#pragma once

#include "core/access/form_launcher.h"
#include "core/ui/form.h"

#include <QString>

inline void RegistrarPesquisaDeTeste(const QString &classe)
{
    FormRegistry::registrar(classe, [classe] {
        auto *f = new Form;
        f->setObjectName(classe);
        return f;
    });
}
