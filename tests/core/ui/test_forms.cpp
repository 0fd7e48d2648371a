// Forms as a user drives them: the navigation keys, key preview, the close
// guards, the action list with its Tags and keys, the tool buttons, forms
// opening forms, and a test driver that cannot hang.
#include "core/ui/actions.h"
#include "core/ui/dialogs.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"
#include "core/ui/tag.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "print_qt.h"

namespace {

class Forms : public ::testing::Test
{
protected:
    void TearDown() override { Dialogs::reset(); }
};

// three plain edits in a column
struct ThreeEdits : Form {
    ThreeEdits()
    {
        setObjectName(QStringLiteral("frmTres"));
        setCaption(QStringLiteral("Três campos"));
        auto *l = new QVBoxLayout(this);
        for (const char *n : {"txtA", "txtB", "txtC"}) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(n));
            l->addWidget(e);
        }
    }
};

TEST_F(Forms, NavigationKeysMoveTheFocusAndEscCloses)
{
    ThreeEdits f;
    f.setNavigationKeys(true);
    EXPECT_TRUE(f.KeyPreview());
    int shown = 0, closed = 0;
    f.OnShow = [&](Form &) { ++shown; };
    f.OnClose = [&](Form &, CloseAction &) { ++closed; };
    const int result = FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(shown, 1);
        d.focus(QStringLiteral("txtA"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtB"));
        d.key(Qt::Key_Down);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtC"));
        d.key(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtA")); // round the focus chain
        d.key(Qt::Key_Up);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtC"));
        d.type(QStringLiteral("abc"));
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("txtC"))->text(), QStringLiteral("abc"));

    // in a combo box Up and Down change the choice and keep the focus;
    // Enter goes on
    ThreeEdits comCombo;
    comCombo.setNavigationKeys(true);
    auto *cb = new QComboBox(&comCombo);
    cb->setObjectName(QStringLiteral("cbTipo"));
    cb->addItems({QStringLiteral("E - Entrada"), QStringLiteral("S - Saída")});
    comCombo.layout()->addWidget(cb);
    FormDriver::run(comCombo, [&](FormDriver &d) {
        d.focus(QStringLiteral("cbTipo"));
        d.key(Qt::Key_Down);
        EXPECT_EQ(d.focusedName(), QStringLiteral("cbTipo"));
        EXPECT_EQ(cb->currentIndex(), 1);
        d.key(Qt::Key_Up);
        EXPECT_EQ(d.focusedName(), QStringLiteral("cbTipo"));
        EXPECT_EQ(cb->currentIndex(), 0);
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtA"));
    });

    // without the conventions Enter stays in the control
    ThreeEdits plain;
    FormDriver::run(plain, [&](FormDriver &d) {
        d.focus(QStringLiteral("txtA"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtA"));
    });
}

TEST_F(Forms, KeyPreviewSeesEveryKeyFirstAndOnce)
{
    ThreeEdits f;
    f.setKeyPreview(true);
    QList<int> seen;
    f.OnKeyDown = [&](Form &, QKeyEvent *e) {
        seen << e->key();
        return e->key() == Qt::Key_X; // the form takes "x"
    };
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtB"), QStringLiteral("axb"));
        d.key(Qt::Key_Return); // ignored by the edit: still seen only once
    });
    EXPECT_EQ(seen, (QList<int>{Qt::Key_A, Qt::Key_X, Qt::Key_B, Qt::Key_Return}));
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("txtB"))->text(), QStringLiteral("ab"));

    // switched off, the form sees nothing
    seen.clear();
    f.setKeyPreview(false);
    FormDriver::run(f, [&](FormDriver &d) { d.type(QStringLiteral("txtA"), QStringLiteral("q")); });
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(Forms, CloseQueryGuardsEveryWayOut)
{
    ThreeEdits f;
    f.setNavigationKeys(true);
    bool editing = true;
    f.OnCloseQuery = [&](Form &) {
        if (editing)
            Dialogs::Warning(QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
        return !editing;
    };
    Dialogs::script({});
    const int result = FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        d.closeWindow();
        EXPECT_TRUE(d.isOpen());
        f.reject();
        EXPECT_TRUE(d.isOpen());
        f.setModalResult(mrOk); // refused: the result is taken back
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(f.ModalResult(), mrNone);
        editing = false;
        f.setModalResult(mrOk);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Dialogs::shown().size(), 4);
    EXPECT_EQ(Dialogs::shown().first().text, QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
}

// the eight actions of a register, one handler keyed on the Tag
struct Register : Form {
    Register()
    {
        setObjectName(QStringLiteral("frmRegistro"));
        auto *l = new QVBoxLayout(this);
        auto *bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("TB_OPCAO"));
        l->addWidget(bar);
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("dbDescricao"));
        l->addWidget(e);
        actions = new ActionList(this, QStringLiteral("ActionList_Botoes"));
        struct A {
            const char *name, *caption, *button;
            int tag;
            Qt::Key key;
            bool enabled;
        } defs[] = {
            {"acNovo", "&Novo", "BT_Novo", 2, Qt::Key_F2, true},
            {"acAlterar", "&Alterar", "BT_Alterar", 3, Qt::Key_F3, false},
            {"acExcluir", "&Excluir", "BT_Excluir", 4, Qt::Key_F4, false},
            {"acGravar", "&Gravar", "BT_Gravar", 5, Qt::Key_F5, false},
            {"acCancelar", "&Cancelar", "BT_Cancelar", 6, Qt::Key_F6, false},
            {"acConsultar", "Con&sultar", "BT_CONSULTA", 7, Qt::Key_F7, true},
            {"acImprimir", "&Imprimir", "BT_IMPRIMIR", 8, Qt::Key_F8, true},
            {"acSair", "&Sair", "BT_Sair", 9, Qt::Key_F9, true},
        };
        for (const A &a : defs) {
            Action *act = actions->add(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), a.tag, QKeySequence(a.key), a.enabled);
            addToolButton(bar, QString::fromLatin1(a.button), act);
        }
        actions->OnExecute = [this](Action &a) {
            tags << a.Tag();
            if (a.Tag() == 2) {
                actions->byTag(2)->setEnabled(false);
                actions->byTag(5)->setEnabled(true);
            } else if (a.Tag() == 5) {
                actions->byTag(2)->setEnabled(true);
                actions->byTag(5)->setEnabled(false);
            } else if (a.Tag() == 9) {
                Close();
            }
        };
    }
    ActionList *actions;
    QList<int> tags;
};

TEST_F(Forms, ActionsByTagKeyAndButton)
{
    Register f;
    f.setNavigationKeys(true);
    auto *novo = f.findChild<QToolButton *>(QStringLiteral("BT_Novo"));
    ASSERT_NE(novo, nullptr);
    EXPECT_EQ(Tag(novo), 2);
    EXPECT_EQ(novo->defaultAction(), f.actions->find(QStringLiteral("acNovo")));
    EXPECT_EQ(novo->text(), QStringLiteral("Novo")); // the caption, "&" shown as the underline
    EXPECT_EQ(Tag(f.actions->find(QStringLiteral("acGravar"))), 5);
    EXPECT_EQ(f.actions->find(QStringLiteral("acGravar"))->ShortCut(), QKeySequence(Qt::Key_F5));

    FormDriver::run(f, [&](FormDriver &d) {
        d.focus(QStringLiteral("dbDescricao"));
        d.key(Qt::Key_F5); // disabled: nothing
        d.key(Qt::Key_F3);
        EXPECT_TRUE(f.tags.isEmpty());
        d.key(Qt::Key_F2);
        EXPECT_EQ(f.tags, QList<int>{2});
        EXPECT_FALSE(novo->isEnabled()); // the button follows its action
        d.click(QStringLiteral("BT_Novo")); // disabled button: nothing
        d.click(QStringLiteral("BT_Gravar"));
        EXPECT_EQ(f.tags, (QList<int>{2, 5}));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDescricao")); // tool buttons leave the focus alone
        EXPECT_FALSE(f.actions->byTag(5)->Execute());
        EXPECT_TRUE(f.actions->byTag(7)->Execute());
        d.key(Qt::Key_F9);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(f.tags, (QList<int>{2, 5, 7, 9}));

    // an action's own handler wins over the list's
    Register g;
    int own = 0;
    g.actions->byTag(8)->OnExecute = [&](Action &) { ++own; };
    FormDriver::run(g, [&](FormDriver &d) { d.key(Qt::Key_F8); });
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(g.tags.isEmpty());
}

TEST_F(Forms, FormsOpenedByFormsAndADriverThatCannotHang)
{
    // a search opened by a key of the register: its steps come from the queue
    ThreeEdits reg;
    reg.setKeyPreview(true);
    QString picked;
    reg.OnKeyDown = [&](Form &, QKeyEvent *e) {
        if (e->key() != Qt::Key_F1)
            return false;
        ThreeEdits search;
        search.setObjectName(QStringLiteral("frmPesquisa"));
        search.OnKeyDown = [&](Form &s, QKeyEvent *k) {
            if (k->key() != Qt::Key_Return)
                return false;
            picked = s.findChild<QLineEdit *>(QStringLiteral("txtA"))->text();
            s.setModalResult(mrOk);
            return true;
        };
        search.setKeyPreview(true);
        EXPECT_EQ(search.ShowModal(), mrOk);
        return true;
    };
    FormDriver::onNextModal([](FormDriver &d) {
        EXPECT_EQ(d.form().objectName(), QStringLiteral("frmPesquisa"));
        d.type(QStringLiteral("txtA"), QStringLiteral("42"));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.isOpen());
    });
    FormDriver::run(reg, [&](FormDriver &d) {
        d.focus(QStringLiteral("txtB"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtB"));
    });
    EXPECT_EQ(picked, QStringLiteral("42"));
    EXPECT_EQ(FormDriver::pendingModals(), 0);

    // a second form without steps, or a box without an answer, fails the
    // test at once; the form is taken down
    EXPECT_THROW(FormDriver::run(reg, [](FormDriver &d) { d.key(Qt::Key_F1); }), FormDriver::Error);
    EXPECT_FALSE(reg.isVisible());
    ThreeEdits asks;
    asks.setKeyPreview(true);
    asks.OnKeyDown = [](Form &, QKeyEvent *e) {
        return e->key() == Qt::Key_F5 && Dialogs::Confirm(QStringLiteral("Confirma a gravação?"));
    };
    EXPECT_THROW(FormDriver::run(asks, [](FormDriver &d) { d.key(Qt::Key_F5); }), Dialogs::ScriptError);
    EXPECT_FALSE(asks.isVisible());
    EXPECT_THROW(FormDriver::run(asks, [](FormDriver &d) { d.widget(QStringLiteral("txtZ")); }), FormDriver::Error);
    EXPECT_FALSE(Dialogs::scripted()); // the driver's own script ends with it
}

} // namespace
