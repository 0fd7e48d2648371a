// A small city register on the real database: data-aware edits over the
// CIDADE chain, typed by objectName, saved through ApplyUpdates after a
// confirmation answered by the script, and read back from the table.
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/query.h"
#include "core/ui/actions.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include "testdb.h"

#include <QFormLayout>

#include <gtest/gtest.h>

#include "print_qt.h"

namespace {

class CityForm : public Form
{
public:
    CityForm(Connection &c, int openKey)
        : query(&c), provider(&query), ds(&provider), src(&ds), openKey_(openKey)
    {
        query.setSQL(QStringLiteral("select * from CIDADE Where CIDADE = :CIDADE"));
        ds.Name = QStringLiteral("CIDADE");
        setObjectName(QStringLiteral("TCADCidade"));
        setCaption(QStringLiteral("Cadastro de Cidades"));
        setNavigationKeys(true);

        auto *l = new QFormLayout(this);
        auto *codigo = new DBEdit(QStringLiteral("dbCodigo"), &src, QStringLiteral("CIDADE"), this);
        codigo->setControlReadOnly(true);
        auto *descricao = new DBEdit(QStringLiteral("dbDescricao"), &src, QStringLiteral("DESCRICAO"), this);
        descricao->setCharCase(CharCase::UpperCase);
        auto *uf = new DBEdit(QStringLiteral("dbUF"), &src, QStringLiteral("UF"), this);
        uf->setCharCase(CharCase::UpperCase);
        auto *municipio = new DBEdit(QStringLiteral("dbCodigoMunicipio"), &src, QStringLiteral("CODIGO_MUNICIPIO"), this);
        l->addRow(QStringLiteral("Código"), codigo);
        l->addRow(QStringLiteral("Descrição"), descricao);
        l->addRow(QStringLiteral("UF"), uf);
        l->addRow(QStringLiteral("Código do município"), municipio);

        actions = new ActionList(this, QStringLiteral("ActionList_Botoes"));
        actions->add(QStringLiteral("acNovo"), QStringLiteral("&Novo"), 2, QKeySequence(Qt::Key_F2));
        actions->add(QStringLiteral("acGravar"), QStringLiteral("&Gravar"), 5, QKeySequence(Qt::Key_F5), false);
        actions->OnExecute = [this](Action &a) { Manutencao(a.Tag()); };
        connect(&src, &DataSource::stateChanged, this, [this] {
            const bool editing = ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert;
            actions->byTag(2)->setEnabled(!editing);
            actions->byTag(5)->setEnabled(editing);
        });
    }

    Query query;
    DataSetProvider provider;
    ClientDataSet ds;
    DataSource src;
    ActionList *actions;

protected:
    void FormShow() override
    {
        ds.Close();
        query.setParam(0, openKey_);
        ds.Open();
    }

    bool FormCloseQuery() override
    {
        if (ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert) {
            Dialogs::Warning(QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
            return false;
        }
        return true;
    }

private:
    void Manutencao(int tag)
    {
        if (tag == 2) {
            ds.Append();
            ds.FieldByName(QStringLiteral("CIDADE")).setAsInteger(900);
            findChild<QWidget *>(QStringLiteral("dbDescricao"))->setFocus();
        } else if (tag == 5) {
            FieldDataLink::UpdateRecord(&src);
            if (Dialogs::Confirm(QStringLiteral("Confirma a gravação?"))) {
                ds.Post();
                ds.ApplyUpdates(0);
            }
        }
    }

    int openKey_;
};

class CityFormTest : public ::testing::Test
{
protected:
    void TearDown() override { Dialogs::reset(); }

    QVariantList row(int city)
    {
        Query q(&db.conn());
        q.setSQL(QStringLiteral("select DESCRICAO, UF, CODIGO_MUNICIPIO from CIDADE where CIDADE = :C"));
        q.setParam(0, city);
        q.Open();
        if (q.IsEmpty())
            return {};
        return {q.value(QStringLiteral("DESCRICAO")).toString(), q.value(QStringLiteral("UF")).toString(),
                qlonglong(dbvalue::toInt(q.value(QStringLiteral("CODIGO_MUNICIPIO"))))};
    }

    TestDatabase db;
};

TEST_F(CityFormTest, NewCityIsTypedConfirmedAndSaved)
{
    CityForm f(db.conn(), 0);
    Dialogs::script({Dialogs::Yes});
    const int result = FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_TRUE(f.ds.IsEmpty());
        d.key(Qt::Key_F2);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDescricao"));
        EXPECT_EQ(d.find<DBEdit>(QStringLiteral("dbCodigo"))->text(), QStringLiteral("900"));
        d.type(QStringLiteral("curitiba"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbUF"));
        d.type(QStringLiteral("prx")); // two characters, as the column
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("4106902"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.ds.State(), DataSetState::Browse);
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Confirma a gravação?")});
    EXPECT_EQ(row(900), (QVariantList{QStringLiteral("CURITIBA"), QStringLiteral("PR"), qlonglong(4106902)}));
}

TEST_F(CityFormTest, TypingIntoALoadedCityEditsItUntilSaved)
{
    Query ins(&db.conn());
    ins.setSQL(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (10, 'LONDRINA', 'PR', 4113700)"));
    ins.ExecSQL();

    CityForm f(db.conn(), 10);
    Dialogs::script({Dialogs::No, Dialogs::Yes});
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<DBEdit>(QStringLiteral("dbDescricao"))->text(), QStringLiteral("LONDRINA"));
        d.focus(QStringLiteral("dbDescricao"));
        d.key(Qt::Key_End);
        d.type(QStringLiteral(" - norte"));
        EXPECT_EQ(f.ds.State(), DataSetState::Edit); // AutoEdit
        d.key(Qt::Key_F5); // "No": still editing, nothing written
        EXPECT_EQ(f.ds.State(), DataSetState::Edit);
        EXPECT_EQ(row(10).value(0).toString(), QStringLiteral("LONDRINA"));
        d.key(Qt::Key_Escape); // refused while editing
        EXPECT_TRUE(d.isOpen());
        d.key(Qt::Key_F5); // "Yes"
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma a gravação?"),
                                                  QStringLiteral("Atenção: Grave as Informações Antes de Sair !"),
                                                  QStringLiteral("Confirma a gravação?")}));
    EXPECT_EQ(row(10), (QVariantList{QStringLiteral("LONDRINA - NORTE"), QStringLiteral("PR"), qlonglong(4113700)}));
}

} // namespace
