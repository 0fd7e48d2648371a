// A small form over the main data module's CIDADE chain: typed by
// objectName, saved through ApplyUpdates after a confirmation, read back.
#include "core/data/datasource.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include "testdb.h"

#include <QFormLayout>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

class CidadeForm : public Form
{
public:
    CidadeForm() : src(&VIVudorov->CIDADE)
    {
        setObjectName(QStringLiteral("TCADCidade"));
        setNavigationKeys(true);
        auto *l = new QFormLayout(this);
        l->addRow(QStringLiteral("Código"), new DBEdit(QStringLiteral("dbCidade"), &src, QStringLiteral("CIDADE"), this));
        auto *d = new DBEdit(QStringLiteral("dbDescricao"), &src, QStringLiteral("DESCRICAO"), this);
        d->setCharCase(CharCase::UpperCase);
        l->addRow(QStringLiteral("Descrição"), d);
        auto *uf = new DBEdit(QStringLiteral("dbUF"), &src, QStringLiteral("UF"), this);
        uf->setCharCase(CharCase::UpperCase);
        l->addRow(QStringLiteral("UF"), uf);
        l->addRow(QStringLiteral("Município"), new DBEdit(QStringLiteral("dbMunicipio"), &src, QStringLiteral("CODIGO_MUNICIPIO"), this));
    }
    DataSource src;

protected:
    bool FormKeyDown(QKeyEvent *e) override
    {
        if (e->key() != Qt::Key_F5)
            return Form::FormKeyDown(e);
        FieldDataLink::UpdateRecord(&src);
        if (Dialogs::Confirm(QStringLiteral("Confirma a gravação?"))) {
            VIVudorov->CIDADE.Post();
            VIVudorov->CIDADE.ApplyUpdates(-1);
        }
        return true;
    }
};

TEST(CidadeDoModuloPrincipal, TypedSavedAndReadBack)
{
    TestDatabase db;
    RAVAzorudi dm;
    VIVudorov = &dm;
    ServidorBanco = db.address();
    UsuarioBanco = db.params().user;
    SenhaBanco = db.params().password;
    dm.CONEXAO.Open();
    ASSERT_FALSE(AbrirConsulta(dm.SQL_CIDADE, dm.CIDADE, {77}));
    dm.CIDADE.Append();
    dm.CIDADE.FieldByName(QStringLiteral("CIDADE")).setAsInteger(77);

    CidadeForm f;
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("maringá"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbUF"));
        d.type(QStringLiteral("pr"));
        d.type(QStringLiteral("dbMunicipio"), QStringLiteral("4115200"));
        d.key(Qt::Key_F5);
        d.closeWindow();
    });
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Confirma a gravação?")});
    Dialogs::reset();

    ASSERT_TRUE(AbrirConsulta(dm.SQL_CIDADE, dm.CIDADE, {77}));
    EXPECT_EQ(dm.CIDADE.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("MARINGÁ"));
    EXPECT_EQ(dm.CIDADE.FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("PR"));
    EXPECT_EQ(dm.CIDADE.FieldByName(QStringLiteral("CODIGO_MUNICIPIO")).AsInteger(), 4115200);
    VIVudorov = nullptr;
    ResetWorkingContext();
}

} // namespace
