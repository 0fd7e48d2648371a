// Data-aware controls on an in-memory dataset, driven through a form the way
// a user types: masks, case, length, AutoEdit, read-only, bad input, and the
// combo, check box, memo and label.
#include "core/ui/application.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include <QApplication>
#include <QTextCursor>
#include <QClipboard>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "print_qt.h"

namespace {

FieldDef def(const char *name, FieldType type, int size = 0, int scale = 0)
{
    FieldDef d;
    d.name = QString::fromLatin1(name);
    d.type = type;
    d.size = size;
    d.scale = scale;
    return d;
}

// a dataset with one record in browse state, a data source and a form
struct Bench {
    Bench()
    {
        ds.Name = QStringLiteral("CADASTRO");
        ds.CreateDataSet({def("NOME", FieldType::String, 5), def("CEP", FieldType::String, 10),
                          def("DATA", FieldType::Date), def("QTD", FieldType::Integer),
                          def("VALOR", FieldType::Decimal, 0, 2), def("ATIVO", FieldType::String, 1),
                          def("UF", FieldType::String, 2), def("OBS", FieldType::Memo),
                          def("MOMENTO", FieldType::DateTime)});
        ds.Append();
        ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ANA"));
        ds.Post();
        src.setDataSet(&ds);
        form.setObjectName(QStringLiteral("frmTeste"));
        new QVBoxLayout(&form);
    }
    template <class W>
    W *add(W *w)
    {
        form.layout()->addWidget(w);
        return w;
    }
    DBEdit *edit(const char *name, const char *field)
    {
        return add(new DBEdit(QString::fromLatin1(name), &src, QString::fromLatin1(field), &form));
    }
    QString value(const char *field) { return ds.FieldByName(QString::fromLatin1(field)).AsString(); }

    ClientDataSet ds;
    DataSource src;
    Form form;
};

class DBControls : public ::testing::Test
{
protected:
    void TearDown() override { Dialogs::reset(); }
};

TEST_F(DBControls, MaskDecidesWhetherLiteralsAreStored)
{
    struct Case {
        const char *mask, *field, *typed, *stored, *shown;
    } cases[] = {
        {"99.999-999;1;_", "CEP", "86010000", "86.010-000", "86.010-000"},
        {"99.999-999;0;_", "CEP", "86010000", "86010000", "86.010-000"},
        {"!00/00/0000;1;_", "DATA", "15032024", "15/03/2024", "15/03/2024"},
        {"!00/00/0000;0;_", "CEP", "15032024", "15032024", "15/03/2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        Bench b;
        DBEdit *e = b.edit("dbCampo", c.field);
        e->setEditMask(QString::fromLatin1(c.mask));
        FormDriver::run(b.form, [&](FormDriver &d) {
            d.focus(QStringLiteral("dbCampo"));
            d.key(Qt::Key_Home);
            d.type(QString::fromLatin1(c.typed));
            // the record has the value at once, before the field is left
            EXPECT_EQ(b.ds.State(), DataSetState::Edit);
            EXPECT_EQ(b.value(c.field), QString::fromLatin1(c.stored));
        });
        b.ds.Post();
        EXPECT_EQ(e->displayText(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(e->dataLink().pendingError().isEmpty());
    }

    // the date field holds a date, and a cleared mask stores nothing
    Bench b;
    DBEdit *e = b.edit("dbData", "DATA");
    e->setEditMask(QStringLiteral("!00/00/0000;1;_"));
    FormDriver::run(b.form, [&](FormDriver &d) { d.type(QStringLiteral("dbData"), QStringLiteral("15032024")); });
    EXPECT_EQ(b.ds.FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2024, 3, 15));
    FormDriver::run(b.form, [&](FormDriver &d) {
        d.focus(QStringLiteral("dbData"));
        e->selectAll();
        d.key(Qt::Key_Delete);
    });
    EXPECT_TRUE(b.ds.FieldByName(QStringLiteral("DATA")).IsNull());
    EXPECT_TRUE(e->dataLink().pendingError().isEmpty());
}

TEST_F(DBControls, UpperCaseAndLengthFromTheField)
{
    Bench b;
    DBEdit *nome = b.edit("dbNome", "NOME");
    nome->setCharCase(CharCase::UpperCase);
    DBEdit *uf = b.edit("dbUF", "UF");
    uf->setCharCase(CharCase::UpperCase);
    uf->setMaxLength(1); // a length of its own wins over the field's
    EXPECT_EQ(nome->maxLength(), 5);
    FormDriver::run(b.form, [&](FormDriver &d) {
        d.focus(QStringLiteral("dbNome"));
        nome->selectAll();
        d.type(QStringLiteral("são paulo"));
        d.type(QStringLiteral("dbUF"), QStringLiteral("pr"));
    });
    EXPECT_EQ(nome->text(), QStringLiteral("SÃO P"));
    EXPECT_EQ(b.value("NOME"), QStringLiteral("SÃO P"));
    EXPECT_EQ(b.value("UF"), QStringLiteral("P"));

    // pasted text is upper-cased as well
    FormDriver::run(b.form, [&](FormDriver &d) {
        d.focus(QStringLiteral("dbNome"));
        nome->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("çé"));
        d.key(Qt::Key_V, Qt::ControlModifier);
    });
    EXPECT_EQ(b.value("NOME"), QStringLiteral("ÇÉ"));

    DBEdit *senha = b.edit("dbSenha", "NOME");
    senha->setPassword(true);
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
}

// A moment at midnight (a registration day) shows as its date; a moment of
// the day with its time; either typed back is kept whole.
TEST_F(DBControls, DateTimeShowsItsDateAloneAtMidnightAndTakesWhatItShows)
{
    Bench b;
    DBEdit *momento = b.edit("dbMomento", "MOMENTO");
    const struct {
        QDateTime guardado;
        const char *mostrado;
    } casos[] = {{QDateTime(QDate(2026, 3, 15), QTime(0, 0), Qt::UTC), "15/03/2026"},
                 {QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30), Qt::UTC), "15/03/2026 10:20:30"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mostrado);
        b.ds.Edit();
        b.ds.FieldByName(QStringLiteral("MOMENTO")).setAsDateTime(c.guardado);
        b.ds.Post();
        EXPECT_EQ(momento->text(), QString::fromLatin1(c.mostrado));
        FormDriver::run(b.form, [&](FormDriver &d) {
            d.focus(QStringLiteral("dbMomento"));
            momento->selectAll();
            d.type(QString::fromLatin1(c.mostrado));
        });
        EXPECT_EQ(b.ds.FieldByName(QStringLiteral("MOMENTO")).AsDateTime(), c.guardado);
        b.ds.Cancel();
    }
}

TEST_F(DBControls, AutoEditAndReadOnly)
{
    Bench b;
    DBEdit *e = b.edit("dbNome", "NOME");
    EXPECT_FALSE(e->isReadOnly()); // browsing a record with AutoEdit: typing is accepted
    FormDriver::run(b.form, [&](FormDriver &d) {
        d.focus(QStringLiteral("dbNome"));
        d.key(Qt::Key_End);
        d.type(QStringLiteral("X"));
        // Post from anywhere (an action, a shortcut) sees what was typed
        b.ds.Post();
    });
    EXPECT_EQ(b.value("NOME"), QStringLiteral("ANAX"));
    EXPECT_EQ(b.ds.State(), DataSetState::Browse);

    setAutoEdit(&b.src, false);
    b.ds.First(); // any notification refreshes the controls' state
    EXPECT_TRUE(e->isReadOnly());
    FormDriver::run(b.form, [&](FormDriver &d) { d.type(QStringLiteral("dbNome"), QStringLiteral("Y")); });
    EXPECT_EQ(b.value("NOME"), QStringLiteral("ANAX"));
    EXPECT_EQ(b.ds.State(), DataSetState::Browse);
    b.ds.Edit(); // an explicit edit still opens the record
    EXPECT_FALSE(e->isReadOnly());
    b.ds.Cancel();

    // the control's own setting, the field's, and a closed or empty dataset
    setAutoEdit(&b.src, true);
    e->setControlReadOnly(true);
    EXPECT_TRUE(e->isReadOnly());
    e->setControlReadOnly(false);
    b.ds.FieldByName(QStringLiteral("NOME")).ReadOnly = true;
    b.ds.First();
    EXPECT_TRUE(e->isReadOnly());
    b.ds.FieldByName(QStringLiteral("NOME")).ReadOnly = false;
    b.ds.Delete();
    EXPECT_TRUE(b.ds.IsEmpty());
    EXPECT_TRUE(e->isReadOnly());
    b.ds.Append(); // a new record takes typing
    EXPECT_FALSE(e->isReadOnly());
    b.ds.Close();
    EXPECT_TRUE(e->isReadOnly());
    EXPECT_TRUE(e->text().isEmpty());
}

// what reaches the application's error handler while it is installed
struct CaughtErrors {
    CaughtErrors()
    {
        previous = Application::exceptionHandler();
        Application::setExceptionHandler([this](QObject *, std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const ConvertError &c) {
                messages << c.message();
            } catch (...) {
                messages << QStringLiteral("?");
            }
        });
    }
    ~CaughtErrors() { Application::setExceptionHandler(previous); }
    Application::Handler previous;
    QStringList messages;
};

TEST_F(DBControls, BadInputIsRaisedOnLeavingAndKept)
{
    ASSERT_NE(dynamic_cast<Application *>(qApp), nullptr);
    Bench b;
    DBEdit *data = b.edit("dbData", "DATA");
    DBEdit *qtd = b.edit("dbQtd", "QTD");
    DBEdit *valor = b.edit("dbValor", "VALOR");
    CaughtErrors caught;
    FormDriver::run(b.form, [&](FormDriver &d) {
        d.type(QStringLiteral("dbData"), QStringLiteral("31/02/2024"));
        EXPECT_TRUE(b.ds.FieldByName(QStringLiteral("DATA")).IsNull());
        EXPECT_TRUE(caught.messages.isEmpty()); // nothing while typing
        // leaving the field raises the conversion error and brings the focus back
        d.focus(QStringLiteral("dbQtd"));
        EXPECT_EQ(caught.messages, QStringList{QStringLiteral("'31/02/2024' is not a valid date")});
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbData"));
        EXPECT_EQ(data->text(), QStringLiteral("31/02/2024")); // nothing typed is lost
        // a save checks the controls first
        EXPECT_THROW(FieldDataLink::UpdateRecord(&b.src), ConvertError);
        data->selectAll();
        d.type(QStringLiteral("28/02/2024"));
        EXPECT_NO_THROW(FieldDataLink::UpdateRecord(&b.src));

        // numbers take only what can be a number
        d.type(QStringLiteral("dbQtd"), QStringLiteral("1a2-"));
        d.type(QStringLiteral("dbValor"), QStringLiteral("12,5x"));
    });
    EXPECT_EQ(caught.messages.size(), 1);
    EXPECT_EQ(b.ds.FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2024, 2, 28));
    EXPECT_EQ(qtd->text(), QStringLiteral("12"));
    EXPECT_EQ(b.ds.FieldByName(QStringLiteral("QTD")).AsInteger(), 12);
    EXPECT_EQ(b.ds.FieldByName(QStringLiteral("VALOR")).AsDecimal(), Decimal::fromString(QStringLiteral("12.5")));
    b.ds.Post();
    EXPECT_EQ(valor->text(), QStringLiteral("12,50")); // shown with its cents once posted

    // money is typed the Brazilian way, thousands grouped by dots
    FormDriver::run(b.form, [&](FormDriver &d) {
        valor->selectAll();
        d.type(QStringLiteral("dbValor"), QStringLiteral("1.234,56"));
    });
    EXPECT_EQ(b.ds.FieldByName(QStringLiteral("VALOR")).AsDecimal(), Decimal::fromString(QStringLiteral("1234,56")));

    // a masked value typed halfway is not a value either
    Bench m;
    DBEdit *em = m.edit("dbCep", "CEP");
    em->setEditMask(QStringLiteral("!00/00/0000;1;_"));
    m.edit("dbNome", "NOME");
    FormDriver::run(m.form, [&](FormDriver &d) {
        d.type(QStringLiteral("dbCep"), QStringLiteral("1503"));
        EXPECT_TRUE(em->dataLink().hasPendingError());
        EXPECT_THROW(FieldDataLink::UpdateRecord(&m.src), ConvertError);
        d.focus(QStringLiteral("dbNome"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCep"));
    });
    EXPECT_EQ(caught.messages.size(), 2);
    EXPECT_EQ(caught.messages.value(1), QStringLiteral("'15/03/____' is not a complete value"));
}

// A memo of upper-case notes: what is typed is upper case, the note
// already there keeps its letters, and Tab goes on to the next control.
TEST_F(DBControls, AMemoCasesWhatIsTypedAndPassesTabOn)
{
    Bench b;
    b.ds.Edit();
    b.ds.FieldByName(QStringLiteral("OBS")).setAsString(QStringLiteral("nota antiga"));
    b.ds.Post();
    auto *memo = b.add(new DBMemo(QStringLiteral("dbObs"), &b.src, QStringLiteral("OBS"), &b.form));
    memo->setCharCase(CharCase::UpperCase);
    b.edit("dbNome", "NOME");
    FormDriver::run(b.form, [&](FormDriver &d) {
        d.focus(QStringLiteral("dbObs"));
        memo->moveCursor(QTextCursor::End);
        d.type(QStringLiteral(" e nova"));
        d.key(Qt::Key_Tab);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
    });
    EXPECT_EQ(b.value("OBS"), QStringLiteral("nota antiga E NOVA"));
}

TEST_F(DBControls, ComboCheckMemoAndLabel)
{
    Bench b;
    auto *ativo = b.add(new DBComboBox(QStringLiteral("cbAtivo"), &b.src, QStringLiteral("ATIVO"),
                                       {QStringLiteral("Sim"), QStringLiteral("Não")}, &b.form));
    auto *uf = b.add(new DBComboBox(QStringLiteral("cbUF"), &b.src, QStringLiteral("UF"),
                                    {QStringLiteral("PR - PARANÁ"), QStringLiteral("SP - SÃO PAULO")}, &b.form));
    uf->setValueLength(2);
    auto *check = b.add(new DBCheckBox(QStringLiteral("chkCep"), QStringLiteral("Ativo"), &b.src, QStringLiteral("CEP"), &b.form));
    b.add(new DBMemo(QStringLiteral("dbObs"), &b.src, QStringLiteral("OBS"), &b.form));
    auto *label = b.add(new DBText(QStringLiteral("lblNome"), &b.src, QStringLiteral("NOME"), &b.form));
    EXPECT_EQ(label->text(), QStringLiteral("ANA"));
    EXPECT_EQ(ativo->currentIndex(), -1);
    // an item written with a trailing blank still shows the stored value
    auto *nome = b.add(new DBComboBox(QStringLiteral("cbNome"), &b.src, QStringLiteral("NOME"),
                                      {QStringLiteral("BETO"), QStringLiteral("ANA ")}, &b.form));
    nome->setValueLength(4);
    EXPECT_EQ(nome->currentIndex(), 1);
    EXPECT_FALSE(check->isChecked());

    b.form.setNavigationKeys(true);
    FormDriver::run(b.form, [&](FormDriver &d) {
        d.type(QStringLiteral("cbAtivo"), QStringLiteral("N"));
        d.type(QStringLiteral("cbUF"), QStringLiteral("S"));
        d.click(QStringLiteral("chkCep"));
        d.type(QStringLiteral("dbObs"), QStringLiteral("linha 1"));
        d.key(Qt::Key_Return); // the memo keeps Enter for its own lines
        d.type(QStringLiteral("linha 2"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbObs"));
    });
    EXPECT_EQ(b.value("ATIVO"), QStringLiteral("N"));
    EXPECT_EQ(b.value("UF"), QStringLiteral("SP"));
    EXPECT_EQ(b.value("CEP"), QStringLiteral("S"));
    EXPECT_EQ(b.value("OBS"), QStringLiteral("linha 1\nlinha 2"));

    // the controls show what the record holds
    b.ds.FieldByName(QStringLiteral("ATIVO")).setAsString(QStringLiteral("S"));
    b.ds.FieldByName(QStringLiteral("UF")).setAsString(QStringLiteral("PR"));
    b.ds.FieldByName(QStringLiteral("CEP")).setAsString(QStringLiteral("N"));
    b.ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("BETO"));
    EXPECT_EQ(ativo->currentText(), QStringLiteral("Sim"));
    EXPECT_EQ(uf->currentText(), QStringLiteral("PR - PARANÁ"));
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(label->text(), QStringLiteral("BETO"));
    b.ds.Post();

    // other stored values for the check box; a record that cannot be
    // edited puts a user's change back
    check->setValues(QStringLiteral("T"), QStringLiteral("F"));
    setAutoEdit(&b.src, false);
    b.ds.First();
    FormDriver::run(b.form, [&](FormDriver &d) {
        d.click(QStringLiteral("chkCep"));
        d.type(QStringLiteral("cbAtivo"), QStringLiteral("N"));
    });
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(ativo->currentText(), QStringLiteral("Sim"));
    EXPECT_EQ(b.ds.State(), DataSetState::Browse);
    b.ds.Edit();
    FormDriver::run(b.form, [&](FormDriver &d) { d.click(QStringLiteral("chkCep")); });
    EXPECT_EQ(b.value("CEP"), QStringLiteral("T"));
}

// The column's size holds whatever length a form gives: a text longer than
// the column would be refused by the database at the save.
TEST_F(DBControls, NoLengthAboveTheColumnsSize)
{
    Bench b;
    DBEdit *nome = b.edit("dbNome", "NOME");
    nome->setMaxLength(40);
    EXPECT_EQ(nome->maxLength(), 5);
    FormDriver::run(b.form, [&](FormDriver &d) {
        nome->selectAll();
        d.type(QStringLiteral("dbNome"), QStringLiteral("ABCDEFGH"));
    });
    EXPECT_EQ(b.value("NOME"), QStringLiteral("ABCDE"));

    // a combo stores no more letters of its item than the column holds
    auto *ativo = b.add(new DBComboBox(QStringLiteral("cbAtivo"), &b.src, QStringLiteral("ATIVO"),
                                       {QStringLiteral("SIM"), QStringLiteral("NÃO")}, &b.form));
    ativo->setValueLength(3);
    FormDriver::run(b.form, [&](FormDriver &d) { d.type(QStringLiteral("cbAtivo"), QStringLiteral("N")); });
    EXPECT_EQ(b.value("ATIVO"), QStringLiteral("N"));
    EXPECT_EQ(ativo->currentText(), QStringLiteral("NÃO"));
}

// NUL and the other control characters never reach a one-line field, typed
// or pasted, and a pasted tab or line break parts the words there with one
// space; a memo keeps its line breaks and tabs.
TEST_F(DBControls, ControlCharactersAreDroppedTabsAndBreaksBecomeSpacesExceptInAMemo)
{
    const QString colado = QStringLiteral("1\r\n2") + QChar(0) + QStringLiteral("3\t4") + QChar(0x1B) + QChar(0x2028);
    const struct {
        const char *controle;
        QString esperado;
    } casos[] = {
        {"dbNome", QStringLiteral("1 23 ")}, // as much as the column holds
        {"dbObs", QStringLiteral("1\n23\t4\n")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.controle);
        Bench b;
        b.edit("dbNome", "NOME");
        b.add(new DBMemo(QStringLiteral("dbObs"), &b.src, QStringLiteral("OBS"), &b.form));
        const QString nome = QString::fromLatin1(c.controle);
        const char *campo = nome == QLatin1String("dbNome") ? "NOME" : "OBS";
        FormDriver::run(b.form, [&](FormDriver &d) {
            d.focus(nome);
            d.key(Qt::Key_A, Qt::ControlModifier);
            d.key(Qt::Key_Delete);
            // a NUL typed (a key whose text is the character itself)
            QKeyEvent nul(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0)));
            QApplication::sendEvent(d.focused(), &nul);
            QApplication::clipboard()->setText(colado);
            d.key(Qt::Key_V, Qt::ControlModifier);
        });
        EXPECT_EQ(b.value(campo), c.esperado);
    }
    EXPECT_EQ(TypableText(colado), QStringLiteral("1 23 4 "));
    EXPECT_EQ(TypableText(QStringLiteral("A\n\nB\rC")), QStringLiteral("A  B C"));
    EXPECT_EQ(TypableText(QStringLiteral("€ Ł ✓ ção")), QStringLiteral("€ Ł ✓ ção"));
}

} // namespace
