// The movement-account forms on a real database: the register with its
// defaults, checks, keys and listing; the account search and the cash
// chart search with their filters and picks.
#include "cash/account_forms.h"

#include "accounting/chart_search.h"

#include "core/access/form_launcher.h"
#include "core/report/register_listing.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/form_driver.h"

#include "tests/core/forms/forms_fixture.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

// Prepares a chart of accounts for two companies and helpers that insert accounts, read fields and
// walk a search's result. Each test creates a form, lets FormDriver::run show it and sends keys as
// a user would, then checks the form, the database or the globals RetornoPesquisa and
// ContaSelecionada that carry a pick out of a search. Reports are built but not shown, so the
// listing tests read the finished pages from the form. The forms are registered by name in SetUp
// and removed again in TearDown.
class AccountFormsTest : public FormsTest
{
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        RegistrarContasCorrente();
        FormRegistry::registrar(QStringLiteral("TPESQUISA_PLANO_CONTAS"), [] { return new TPESQUISA_PLANO_CONTAS; });
        // With output suppressed, F8 in the register builds the listing without opening a preview
        // or a printer. The tests then read it through Impresso(). The mode is shared by the whole
        // program, so TearDown sets it back.
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        //      company, code, dotted code, name, LANCTO ("S" takes postings), ATIVA
        plano(1, 10, "1", "ATIVO", "N");
        // Of the six accounts, 11, 12 and 14 belong to company 1, are active and take postings. 10
        // takes no postings, 13 is inactive and 15 is company 2's. The expected lists of the cash
        // chart search rest on this.
        plano(1, 11, "1.1.01", "CAIXA GERAL");
        plano(1, 12, "1.1.02", "BANCO DO POVO");
        plano(1, 13, "1.1.03", "BANCO ANTIGO", "S", "N");
        plano(1, 14, "2.1.01", "FORNECEDORES");
        plano(2, 15, "1.1.04", "BANCO DE OUTRA EMPRESA");
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        // Instances go before their factories are removed below, while the database of the base
        // fixture is still there.
        FormRegistry::liberarInstancias();
        // TCONSULTA_RAZAO is registered by a single test, but its name is removed after each one
        // so that it cannot reach the next.
        for (const char *c : {"TCADCONTACORRENTE", "TPESQUISA_CONTA_CORRENTE", "TPESQUISA_PLANO_CONTAS_CAIXA",
                              "TPESQUISA_PLANO_CONTAS", "TCONSULTA_RAZAO"})
            FormRegistry::remover(QString::fromLatin1(c));
        FormsTest::TearDown();
    }
    void plano(int empresa, int codigo, const char *conta, const char *descricao, const char *lancto = "S",
               const char *ativa = "S")
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                                "VALUES (:E, :C, :CONTA, '2026-01-02', :A, 'D', :L, :D)"));
        // Parameters are set by position, in the order of the placeholders in the SQL. There ATIVA
        // comes before LANCTO, while the arguments of plano have lancto first: "S", "N" for
        // account 13 means it takes postings but is inactive.
        q.setParam(0, empresa);
        q.setParam(1, codigo);
        q.setParam(2, QString::fromLatin1(conta));
        q.setParam(3, QString::fromLatin1(ativa));
        q.setParam(4, QString::fromLatin1(lancto));
        q.setParam(5, QString::fromLatin1(descricao));
        q.ExecSQL();
    }
    // ENCERRADA null when `encerrada` is empty
    void conta(int codigo, const QString &numero, const QString &descricao, const QString &encerrada = QStringLiteral("N"),
               int empresa = 1, int planoContas = 11)
    {
        ::Query q(&dm.CONEXAO);
        // The type is fixed to B, so these rows are bank accounts even when their name says CAIXA.
        // Without other arguments an account is open, of company 1 and tied to chart account 11.
        q.setSQL(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, ENCERRADA, "
                                "PLANO_CONTAS, CHEQUE, LIMITE, ABERTURA, BANCO) "
                                "VALUES (:C, :E, :N, :D, 'B', :ENC, :P, 100, 0, '2026-01-05', 'N')"));
        q.setParam(0, codigo);
        q.setParam(1, empresa);
        q.setParam(2, numero);
        q.setParam(3, descricao);
        // An invalid QVariant is stored as NULL, which differs from "N": the account search leaves
        // such a row out.
        q.setParam(4, encerrada.isEmpty() ? QVariant() : QVariant(encerrada));
        q.setParam(5, planoContas);
        q.ExecSQL();
    }
    static QString texto(FormDriver &d, const char *nome) { return d.find<QLineEdit>(QString::fromLatin1(nome))->text(); }
    // the user picks an item of a drop-down
    static void escolher(FormDriver &d, const char *nome, const QString &item)
    {
        d.focus(QString::fromLatin1(nome));
        auto *c = d.find<QComboBox>(QString::fromLatin1(nome));
        const int i = c->findText(item);
        // The assertion leaves just this helper and not the test that called it, so an item that
        // is not found shows up as this failure, followed by others in the caller.
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        // Qt sends activated only when a user picks an item, not when the index is set by code.
        // Without this line, code that listens for the user's choice would not run.
        emit c->activated(i);
        d.processEvents();
    }
    static QStringList coluna(PesquisaBase &f, const char *campo)
    {
        QStringList c;
        for (int r = 1; r <= f.PESQUISA.RecordCount(); ++r) {
            f.PESQUISA.setRecNo(r);
            c << f.PESQUISA.FieldByName(QString::fromLatin1(campo)).AsString();
        }
        // Reading the column moves the current record to the last row. Going back to the first one
        // matters because a later Enter picks the current row.
        f.PESQUISA.First();
        return c;
    }
    static QString contagem(PesquisaBase &f) { return f.SB->findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text(); }
};

// ---------------------------------------------------------------- register

TEST_F(AccountFormsTest, NewAccountTakesTheGeneratorCodeAndTheDefaults)
{
    // Code 5 is inserted directly, without the generator. The new account can get 6 only if the
    // form brings the generator up to the highest code.
    conta(5, QStringLiteral("0001"), QStringLiteral("CAIXA LOJA"));
    TCADCONTACORRENTE f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO DE CONTAS CORRENTES"));
        EXPECT_TRUE(f.Dados().IsEmpty()); // opens on no account
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        // the generator was raised to the highest code when the form opened
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("6"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbEncerrada"));
        ClientDataSet &ds = f.Dados();
        EXPECT_EQ(ds.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 1);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("C"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("ENCERRADA")).AsString(), QStringLiteral("N"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("BANCO")).AsString(), QStringLiteral("N"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("ABERTURA")).AsDate(), QDate::currentDate());
        EXPECT_TRUE(ds.FieldByName(QStringLiteral("LIMITE")).AsDecimal().isZero());
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("dbTipo"))->currentText(), QStringLiteral("Caixa"));
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("dbEncerrada"))->currentText(), QStringLiteral("NÃO"));

        // The name and the number are typed in lower case and must be stored in upper case, as the
        // query at the end checks.
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("banco do povo"));
        d.type(QStringLiteral("dbContaCorrente"), QStringLiteral("12345-x"));
        d.type(QStringLiteral("dbPlanoContas"), QStringLiteral("12"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(ds.State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    // The four columns are joined so that one comparison covers them. A NULL in any of them makes
    // the whole SQL text NULL, so an unset column fails the check too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO || '/' || CONTA_CORRENTE || '/' || EMPRESA || '/' || PLANO_CONTAS "
                                    "FROM CONTA_CORRENTE WHERE CODIGO = 6"))
                  .toString(),
              QStringLiteral("BANCO DO POVO/12345-X/1/12"));
}

TEST_F(AccountFormsTest, SaveChecksTheChartAccountFirstThenNumberAndName)
{
    // One row holds what is typed in the three fields, the warning expected and the field that
    // must have the focus after it.
    struct Caso {
        const char *plano, *numero, *descricao;
        const char *aviso; // empty: saved
        const char *foco;
    };
    // The first row leaves all three fields empty, yet only the chart account is complained about.
    // With a valid chart account 11 and the other two empty, the number comes next and the name
    // last. Each failed save shows one warning, not a list.
    const Caso casos[] = {
        // the chart check comes before the other two
        {"", "", "", "Atenção: Plano de Contas não localizado !!!", "dbPlanoContas"},
        {"99", "1", "X", "Atenção: Plano de Contas não localizado !!!", "dbPlanoContas"},
        {"15", "1", "X", "Atenção: Plano de Contas não localizado !!!", "dbPlanoContas"}, // another company's
        {"11", "", "", "Informe a conta corrente !", "dbContaCorrente"},
        {"11", "1", "", "Informe a descrição da conta !", "dbDescricao"},
        {"11", "1", "X", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.plano) + "/" + c.numero + "/" + c.descricao);
        TCADCONTACORRENTE f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            d.type(QStringLiteral("dbPlanoContas"), QString::fromLatin1(c.plano));
            d.type(QStringLiteral("dbContaCorrente"), QString::fromLatin1(c.numero));
            d.type(QStringLiteral("dbDescricao"), QString::fromLatin1(c.descricao));
            Dialogs::script({});
            d.key(Qt::Key_F5);
            if (*c.aviso) {
                EXPECT_EQ(Dialogs::shownTexts(), QStringList{QString::fromUtf8(c.aviso)});
                // A refused save keeps the new record open with what was typed, so the user can
                // correct it.
                EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
                EXPECT_EQ(d.focusedName(), QString::fromLatin1(c.foco));
                // The record is still being inserted and the form does not let itself be closed in
                // that state. F6 cancels it, and the scripted Yes answers its question.
                Dialogs::script({Dialogs::Yes});
                d.key(Qt::Key_F6);
            } else {
                EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
                EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
            }
        });
    }
    // Six attempts and one row: the refused saves wrote nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CONTA_CORRENTE")).toInt(), 1);
}

TEST_F(AccountFormsTest, BankFieldsShowOnlyOnBankAccountsAndKeepTheirValues)
{
    TCADCONTACORRENTE f;
    FormDriver::run(f, [&](FormDriver &d) {
        const QStringList banco = {QStringLiteral("dbAbertura"), QStringLiteral("dbNomeBanco"), QStringLiteral("dbAgencia"),
                                   QStringLiteral("dbCheque"), QStringLiteral("dbLimite")};
        // Counts how many of the five bank fields can be seen, so 0 and 5 tell that they appear
        // and disappear together.
        auto visiveis = [&] {
            int n = 0;
            for (const QString &c : banco)
                n += d.widget(c)->isVisible() ? 1 : 0;
            return n;
        };
        d.key(Qt::Key_F2);
        EXPECT_EQ(visiveis(), 0); // a new account is a cash box
        // escolher also puts the focus on dbTipo, which is where the Enter below starts from.
        escolher(d, "dbTipo", QStringLiteral("Banco"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("B"));
        EXPECT_EQ(visiveis(), 5);
        // Enter on a bank account goes to the bank's name
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNomeBanco"));
        // Without a field name the text goes to the focused control, here the bank's name that
        // Enter has just reached.
        d.type(QStringLiteral("banco do povo"));
        // Going to Caixa and back hides the field and shows it again. The name typed before must
        // still be there, so a change of type must not clear the hidden values.
        escolher(d, "dbTipo", QStringLiteral("Caixa"));
        EXPECT_EQ(visiveis(), 0);
        escolher(d, "dbTipo", QStringLiteral("Banco"));
        EXPECT_EQ(visiveis(), 5);
        EXPECT_EQ(texto(d, "dbNomeBanco"), QStringLiteral("BANCO DO POVO"));
        // the labels follow their fields
        for (QLabel *l : f.findChildren<QLabel *>()) {
            // A label is tied to its field as its buddy. Labels without one, or with a buddy
            // outside the bank fields, are passed over.
            if (l->buddy() && banco.contains(l->buddy()->objectName())) {
                EXPECT_TRUE(l->isVisible()) << l->text().toStdString();
            }
        }
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

TEST_F(AccountFormsTest, ChartNameBesideTheCodeAndF1PicksTheChartAccount)
{
    conta(1, QStringLiteral("0001"), QStringLiteral("CAIXA LOJA"), QStringLiteral("N"), 1, 11);
    TCADCONTACORRENTE f;
    FormDriver::run(f, [&](FormDriver &d) {
        // The handler has to be queued before the key is sent, because the key call does not
        // return until the search it opens has been closed. Enter then picks the only account
        // there is.
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Return); });
        d.key(Qt::Key_F7);
        ASSERT_EQ(f.Dados().RecordCount(), 1);
        EXPECT_EQ(f.lblNomeConta->text(), QStringLiteral("Caixa Geral"));
        // Loading an account also puts its chart account into the global ContaSelecionada, here
        // the 11 given to conta above.
        EXPECT_EQ(ContaSelecionada, 11);
        // F1 in the chart code opens the chart search only while editing
        d.focus(QStringLiteral("dbPlanoContas"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        // F3 starts editing, which moves the focus, so the chart field is focused again before F1.
        d.key(Qt::Key_F3);
        d.focus(QStringLiteral("dbPlanoContas"));
        // "forn" leads to FORNECEDORES, code 14, and Enter brings that code into the account being
        // edited. The name beside it must change at once, before anything is saved.
        FormDriver::onNextModal([](FormDriver &s) {
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("forn"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("PLANO_CONTAS")).AsInteger(), 14);
        EXPECT_EQ(f.lblNomeConta->text(), QStringLiteral("Fornecedores"));
        // Esc in the chart search leaves the account as it was
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Escape); });
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("PLANO_CONTAS")).AsInteger(), 14);
        d.key(Qt::Key_F5);
    });
    // The form showed 14 before F5, so the value is read from the database to prove that it was
    // stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PLANO_CONTAS FROM CONTA_CORRENTE WHERE CODIGO = 1")).toInt(), 14);
}

TEST_F(AccountFormsTest, CodeFieldKeysNotesEscapeAndClosingWhileEditing)
{
    conta(1, QStringLiteral("0001"), QStringLiteral("CAIXA LOJA"));
    conta(2, QStringLiteral("0002"), QStringLiteral("BANCO POVO"));
    conta(3, QStringLiteral("0003"), QStringLiteral("BANCO OUTRA"), QStringLiteral("N"), 2);
    TCADCONTACORRENTE f;
    FormDriver::run(f, [&](FormDriver &d) {
        // F1 in the code: the account search, whose pick is loaded
        d.focus(QStringLiteral("dbCodigo"));
        // Two accounts have names that begin with BANCO, but account 3 is company 2's. The pick
        // must therefore be account 2.
        FormDriver::onNextModal([](FormDriver &s) {
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("banco"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        EXPECT_EQ(texto(d, "dbDescricao"), QStringLiteral("BANCO POVO"));
        // a typed code is loaded; another company's code is not found
        d.find<QLineEdit>(QStringLiteral("dbCodigo"))->clear();
        d.type(QStringLiteral("dbCodigo"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(texto(d, "dbDescricao"), QStringLiteral("CAIXA LOJA"));
        // Editing starts here and lasts until F6. The Esc key is tried twice in between: from the
        // notes it moves to the code, and from the code it asks to leave and is refused.
        d.key(Qt::Key_F3);
        // Esc in the notes goes back to the code instead of closing
        d.focus(QStringLiteral("dbAnotacao"));
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCodigo"));
        // exit is off while editing, and Esc there is refused
        EXPECT_FALSE(f.acao(9)->isEnabled());
        Dialogs::script({});
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Grave as Informações Antes de Sair !")});
        // F6 asks before it drops the changes. The scripted Yes ends the editing, without which
        // another code could not be loaded and F9 could not close the form.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Deseja Cancelar?"));
        // another company's code is not found
        d.find<QLineEdit>(QStringLiteral("dbCodigo"))->clear();
        // Account 3 exists in the table but belongs to company 2. The form ends up with no record
        // instead of keeping the one shown before.
        d.type(QStringLiteral("dbCodigo"), QStringLiteral("3"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(f.Dados().IsEmpty());
        d.key(Qt::Key_F9);
        EXPECT_FALSE(d.isOpen());
    });
}

TEST_F(AccountFormsTest, ListingOfTheCompanysAccountsByNumber)
{
    // The order by number is the reverse of the order by code: 0100 has code 7 and 0200 has code
    // 1. The listing includes the closed account 1 and leaves out account 3 of company 2, whose
    // number would come first.
    conta(1, QStringLiteral("0200"), QStringLiteral("BANCO POVO"), QStringLiteral("S"));
    conta(7, QStringLiteral("0100"), QStringLiteral("CAIXA LOJA"));
    conta(3, QStringLiteral("0050"), QStringLiteral("DE OUTRA EMPRESA"), QStringLiteral("N"), 2);
    TCADCONTACORRENTE f;
    FormDriver::run(f, [&](FormDriver &d) { d.key(Qt::Key_F8); });
    // The form is closed by now but the variable still lives, and with it the report it built.
    ASSERT_NE(f.Impresso(), nullptr);
    const ReportDocument &doc = f.Impresso()->RELATORIO.Documento();
    ASSERT_EQ(doc.pages.size(), 1u);
    const ReportPage &p = doc.pages.at(0);
    const QString regua(96, QLatin1Char('-'));
    EXPECT_EQ(p.text(1), regua);
    EXPECT_TRUE(p.text(2).startsWith(QStringLiteral("LOJA TESTE")));
    // mid counts from zero, so the page number starts at column 77 and the time at column 90.
    EXPECT_EQ(p.text(2).mid(76, 9), QStringLiteral("FOLHA..:1"));
    EXPECT_EQ(p.text(2).mid(89, 5), QTime::currentTime().toString(QStringLiteral("hh:mm")));
    EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("LISTAGEM DE CONTAS CORRENTE")));
    EXPECT_EQ(p.text(3).mid(76), QStringLiteral("EMISSÃO:") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(p.text(4), regua);
    EXPECT_EQ(p.text(5), QStringLiteral("CODIGO  CONTA          DESCRICAO                                    ENCERRADA"));
    EXPECT_EQ(p.text(6), regua);
    // code in three digits at 1, number at 9, name at 24, closed flag at 70
    EXPECT_EQ(p.text(7), QStringLiteral("007     0100           CAIXA LOJA") + QString(36, QLatin1Char(' ')) + QStringLiteral("N"));
    EXPECT_EQ(p.text(8), QStringLiteral("001     0200           BANCO POVO") + QString(36, QLatin1Char(' ')) + QStringLiteral("S"));
    EXPECT_EQ(p.text(9), regua);
    EXPECT_EQ(p.text(10), QStringLiteral("TOTAL DE REGISTROS : 2"));
}

TEST_F(AccountFormsTest, ListingStartsANewPageAfterLine61)
{
    for (int i = 1; i <= 56; ++i)
        conta(i, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("CONTA %1").arg(i));
    TCADCONTACORRENTE f;
    FormDriver::run(f, [&](FormDriver &d) { d.key(Qt::Key_F8); });
    const ReportDocument &doc = f.Impresso()->RELATORIO.Documento();
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_TRUE(doc.pages.at(0).text(61).startsWith(QStringLiteral("055     0055")));
    EXPECT_TRUE(doc.pages.at(1).text(2).contains(QStringLiteral("FOLHA..:2")));
    EXPECT_TRUE(doc.pages.at(1).text(7).startsWith(QStringLiteral("056     0056")));
    EXPECT_EQ(doc.pages.at(1).text(9), QStringLiteral("TOTAL DE REGISTROS : 56"));
}

// ---------------------------------------------------------------- account search

TEST_F(AccountFormsTest, AccountSearchOffersTheCompanysOpenAccountsByName)
{
    // One account for each reason to be left out: 3 is closed, 4 has no closed flag and 5 is
    // another company's. Accounts 2 and 1 remain, in that order because BANCO POVO sorts before
    // CAIXA LOJA.
    conta(1, QStringLiteral("0001"), QStringLiteral("CAIXA LOJA"));
    conta(2, QStringLiteral("0002"), QStringLiteral("BANCO POVO"), QStringLiteral("N"), 1, 12);
    conta(3, QStringLiteral("0003"), QStringLiteral("BANCO FECHADO"), QStringLiteral("S"));
    conta(4, QStringLiteral("0004"), QStringLiteral("BANCO SEM MARCA"), QString());
    conta(5, QStringLiteral("0005"), QStringLiteral("BANCO OUTRA"), QStringLiteral("N"), 2);
    TPESQUISA_CONTA_CORRENTE f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("PESQUISA CONTA CORRENTE"));
        EXPECT_EQ(coluna(f, "CODIGO"), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
        EXPECT_EQ(contagem(f), QStringLiteral("2 Registro(s) "));
        QStringList titulos;
        for (const GridColumn &c : f.definicao().colunas)
            titulos << c.title;
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Conta Corrente"), QStringLiteral("Descrição"),
                                        QStringLiteral("Plano Contas")}));
        // The first row is BANCO POVO. Typing "ca" moves to CAIXA LOJA, so the code 1 returned
        // below shows that Enter takes the row the text led to and not simply the first.
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("ca"));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("1"));

    TPESQUISA_CONTA_CORRENTE g;
    // RetornoPesquisa still holds "1" from the search before. Esc has to empty it, or the caller
    // would take the old pick for a new one.
    FormDriver::run(g, [&](FormDriver &d) { d.key(Qt::Key_Escape); });
    EXPECT_EQ(RetornoPesquisa, QString());
}

TEST_F(AccountFormsTest, AccountSearchF8OpensTheLedgerOfTheAccountsChartAccount)
{
    conta(2, QStringLiteral("0002"), QStringLiteral("BANCO POVO"), QStringLiteral("N"), 1, 12);
    // F8 opens the ledger by its registered name. An empty Form under that name is enough here, as
    // the test looks at what is passed and not at the ledger.
    FormRegistry::registrar(QStringLiteral("TCONSULTA_RAZAO"), [] { return new Form; });
    TPESQUISA_CONTA_CORRENTE f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblF8"))->text(), QStringLiteral("[F8] - Contabilidade"));
        // Checked while the ledger is open, so the chart account must be set before the form is
        // shown. 12 is the chart account of the listed row, whose own code is 2.
        FormDriver::onNextModal([](FormDriver &) { EXPECT_EQ(ContaSelecionada, 12); });
        d.key(Qt::Key_F8);
        // The handler is used up when a modal form opens, so none left means that F8 did open one.
        // The search stays open behind it.
        EXPECT_EQ(FormDriver::pendingModals(), 0); // the ledger was shown
        EXPECT_TRUE(d.isOpen());
        d.key(Qt::Key_Escape);
    });
}

// ---------------------------------------------------------------- cash chart search

TEST_F(AccountFormsTest, CashChartSearchListsActiveAnalyticAccounts)
{
    TPESQUISA_PLANO_CONTAS_CAIXA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Plano de Contas"));
        EXPECT_EQ(f.Box->title(), QStringLiteral("Pesquisa"));
        // the working company's, active, taking postings, by name
        EXPECT_EQ(coluna(f, "CODIGO"), (QStringList{QStringLiteral("12"), QStringLiteral("11"), QStringLiteral("14")}));
        EXPECT_EQ(contagem(f), QStringLiteral("3 Registro(s) "));
        // typing moves to the first name that begins with the text
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("f"));
        EXPECT_EQ(f.PESQUISA.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 14);
        // F4: by code
        f.txtPesquisa->clear();
        d.type(QStringLiteral("1.1"));
        d.key(Qt::Key_F4);
        // "1.1" fits the dotted codes of 11, 12, 13 and 15, but 13 is inactive and 15 is another
        // company's. The order is now by code, so 11 comes before 12, the reverse of the list by
        // name.
        EXPECT_EQ(coluna(f, "CODIGO"), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
        EXPECT_EQ(contagem(f), QStringLiteral("2 Registro(s) "));
        // F5: by name
        f.txtPesquisa->clear();
        d.type(QStringLiteral("ban"));
        d.key(Qt::Key_F5);
        // Three names begin with BANCO, and the same two accounts drop out again. One row is left
        // for Enter to pick.
        EXPECT_EQ(coluna(f, "CODIGO"), QStringList{QStringLiteral("12")});
        EXPECT_EQ(contagem(f), QStringLiteral("1 Registro(s) "));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("12"));
}

TEST_F(AccountFormsTest, CashChartSearchPickRules)
{
    // nothing listed: Enter and F10 tell so and stay
    TPESQUISA_PLANO_CONTAS_CAIXA vazio;
    FormDriver::run(vazio, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("zzz"));
        d.key(Qt::Key_F5);
        d.key(Qt::Key_Return);
        d.focus(QStringLiteral("dbgPesquisa"));
        d.key(Qt::Key_F10);
        EXPECT_TRUE(d.isOpen());
        // Two equal messages, one for Enter in the text field and one for F10 in the grid. Neither
        // closes the search, and the Esc that does leaves the result empty.
        EXPECT_EQ(Dialogs::shownTexts(), QStringList(2, QStringLiteral("NENHUM REGISTRO SELECIONADO !!!")));
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(RetornoPesquisa, QString());

    // a row that takes no postings: Enter refuses it, F10 in the grid picks it
    TPESQUISA_PLANO_CONTAS_CAIXA f;
    FormDriver::run(f, [&](FormDriver &d) {
        Dialogs::script({});
        // The search does not list accounts that take no postings, so the flag is changed on the
        // row already loaded. That is the first one, code 12.
        f.PESQUISA.Edit();
        f.PESQUISA.FieldByName(QStringLiteral("LANCTO")).setAsString(QStringLiteral("N"));
        f.PESQUISA.Post();
        // Enter looks at LANCTO of the current row before it picks. On refusal the focus returns
        // to the text field, which is why F10 is first tried from there, without effect.
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{AvisoContaSintetica});
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtPesquisa"));
        // F10 picks only from the grid
        d.key(Qt::Key_F10);
        EXPECT_TRUE(d.isOpen());
        d.focus(QStringLiteral("dbgPesquisa"));
        // From the grid F10 picks without looking at LANCTO, so the same row that Enter refused is
        // returned as 12.
        d.key(Qt::Key_F10);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("12"));
}

} // namespace
