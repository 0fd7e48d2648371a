// The register behind a search's "Cadastrar", opened by Alt+C in the search
// on show: the class of the form that opened (empty when none did), each
// caption of the button checked on the way.
#pragma once

#include "core/forms/search_form.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

inline QString RegistroPorAltC(FormDriver &d, PesquisaBase &s)
{
    if (!s.cmdCadastro) {
        ADD_FAILURE() << "pesquisa sem \"Cadastrar\"";
        return {};
    }
    EXPECT_EQ(s.cmdCadastro->toolTip(), QStringLiteral("[Alt+C]"));
    EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblF2"))->text(), QStringLiteral("[Alt+C]"));
    QString aberto;
    FormDriver::onNextModal([&](FormDriver &r) {
        aberto = r.form().objectName();
        r.closeWindow();
    });
    d.key(Qt::Key_C, Qt::AltModifier);
    // the button's letter clicks it a moment after the key
    (void)QTest::qWaitFor([&] { return !aberto.isEmpty(); }, 2000);
    return aberto;
}
