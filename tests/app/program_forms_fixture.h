// The whole program's forms registered over a fresh database, with the
// area data modules and the users' module: the ground of the tests that
// open forms as the main window opens them. The launcher's gate and the
// rights source the catalogue installs are taken away again at the end.
#pragma once

#include "app/ERP/program_forms.h"
#include "core/mainform/main_form.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "main_module_db.h"
#include "register_db.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

class ProgramFormsTest : public RegisterDbTest
{
protected:
    TDMUsuario usuarios{&dm.CONEXAO};

    void SetUp() override
    {
        RegisterDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosDoPrograma();
        DMUsuario = &usuarios;
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        DefinirPortaFormulario(nullptr);
        DefinirMemoriaFormulario(nullptr);
        setFonteDireitosFormulario(nullptr);
        LimparUsuarioConectado();
        DMUsuario = nullptr;
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
};

// the key of the accelerator of a caption ("&B - ..." gives B)
inline Qt::Key TeclaDaLegenda(const ItemMenu &item)
{
    const QString legenda = QString::fromUtf8(item.legenda);
    const qsizetype e = legenda.indexOf(QLatin1Char('&'));
    if (e < 0 || e + 1 >= legenda.size())
        return Qt::Key_unknown;
    const QChar c = legenda.at(e + 1).toUpper();
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
    return Qt::Key_unknown;
}

// what a user types to reach an entry of the main window's bar: Alt and the
// bar's letter, then the letter of each group and of the entry in the open
// menus
inline bool PressionarEntrada(TMenu &menu, const QString &nome)
{
    QList<const ItemMenu *> cadeia;
    for (const ItemMenu *i = ItemMenuPrincipal(nome); i;
         i = *i->pai ? ItemMenuPrincipal(QString::fromUtf8(i->pai)) : nullptr)
        cadeia.prepend(i);
    if (cadeia.isEmpty())
        return false;
    for (const ItemMenu *i : cadeia)
        if (TeclaDaLegenda(*i) == Qt::Key_unknown) {
            ADD_FAILURE() << i->nome << " sem tecla de acesso";
            return false;
        }
    menu.activateWindow();
    QApplication::processEvents();
    QTest::keyClick(menu.MenuP, TeclaDaLegenda(*cadeia.front()), Qt::AltModifier);
    for (qsizetype k = 1; k < cadeia.size(); ++k) {
        QWidget *aberto = QApplication::activePopupWidget();
        if (!aberto) {
            ADD_FAILURE() << "o menu de " << cadeia[k - 1]->nome << " não abriu";
            return false;
        }
        QTest::keyClick(aberto, TeclaDaLegenda(*cadeia[k]));
    }
    // no menu stays open
    while (QWidget *p = QApplication::activePopupWidget())
        p->close();
    return true;
}
