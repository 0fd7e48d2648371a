// The book screens driven by keys: the ledger's account range kept between
// uses, the journal's warning for entries outside the chart, the balance's
// cents correction, the zeroing with its undo, and the terms' file name.
#include "accounting/books/books_forms.h"
#include "accounting/books/terms_forms.h"
#include "accounting/books/zeroing_form.h"

#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/docs/documento_texto.h"
#include "core/report/report_output.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include "tests/accounting/journal_fixture.h"

#include "core/refdata/reference_loader.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

Decimal D(const char *t) { return Decimal::fromInvariantString(QString::fromLatin1(t)); }

// Prepares what the screens take from globals: a signed-in user, a period and an output mode that
// suppresses the reports. Four accounts complete the chart, the two under 4.1 being the result
// accounts.
class BooksForms : public JournalDatabase
{
protected:
    std::unique_ptr<TDMUsuario> usuarios;
    void SetUp() override
    {
        JournalDatabase::SetUp();
        usuarios = std::make_unique<TDMUsuario>(&dm.CONEXAO);
        // DMUsuario is a plain pointer to an object the fixture owns, so it is valid only until
        // TearDown.
        DMUsuario = usuarios.get();
        DefinirSupervisor();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        // The period is kept as text, day first. The screens pick it up from here, which is why
        // the zeroing test can use the end date without typing it.
        DataInicial = QStringLiteral("01/03/2026");
        DataFinal = QStringLiteral("31/03/2026");
        conta(100, "1.1", "1");
        conta(500, "2.9", "2");
        conta(401, "4.1.01", "4");
        conta(402, "4.1.02", "4");
    }
    void TearDown() override
    {
        // Undoes the shared state in reverse. The global pointer is cleared before its object is
        // destroyed, and the object goes before the base fixture, since it was built on that
        // fixture's connection.
        Dialogs::reset();
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        DMUsuario = nullptr;
        usuarios.reset();
        JournalDatabase::TearDown();
    }
    void exec(const QString &sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.ExecSQL();
    }
    void conta(int codigo, const char *conta, const char *grupo)
    {
        // The first arg() fills %1 and the second fills %2 and %3 together. %2 occurs twice, so
        // account 4.1.01 is described as "CONTA 4.1.01", the text the screens are expected to
        // show.
        exec(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO, GRUPO) "
                            "VALUES (1, %1, '%2', '2026-01-01', 'S', 'A', 'S', 'CONTA %2', '%3')")
                 .arg(codigo)
                 .arg(QString::fromLatin1(conta), QString::fromLatin1(grupo)));
    }
    void lancar(const QDate &data, int deb, int cred, const char *valor)
    {
        InserirContabil(1, QStringLiteral("S"), data, QString(), deb, cred, QStringLiteral("H"), D(valor));
    }
    int encerramentos() { return contar(QStringLiteral("CONTABIL WHERE TIPO = 'E'")); }
};

TEST_F(BooksForms, LedgerRangeIsConfirmedByEnterAndKeptForTheNextUse)
{
    // The kept account is static and outlives each form, so a value left by an earlier use has to
    // be cleared before the test starts.
    TRELCONTABILIDADE_RAZAO::ContaInicio().clear();
    {
        TRELCONTABILIDADE_RAZAO f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("txtContaInicial"), QStringLiteral("777"));
            // The answer is scripted before the key is pressed, because the warning opens while
            // the key is being handled.
            Dialogs::script({Dialogs::Ok});
            d.key(QStringLiteral("txtContaInicial"), Qt::Key_Return);
            EXPECT_EQ(Dialogs::shownTexts(), QStringList{AvisoContaNaoEncontradaRazao});
            // An unknown code is refused on the spot: the focus stays in the field and nothing is
            // kept for the next use.
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtContaInicial"));
            EXPECT_TRUE(TRELCONTABILIDADE_RAZAO::ContaInicio().isEmpty());
            f.txtContaInicial->clear();
            d.type(QStringLiteral("txtContaInicial"), QStringLiteral("401"));
            d.key(QStringLiteral("txtContaInicial"), Qt::Key_Return);
            // The user types access code 401, but what is shown and kept is the chart code 4.1.01,
            // the form the ledger's range is compared in.
            EXPECT_EQ(f.pnl_contaInicial->text(), QStringLiteral("4.1.01"));
            EXPECT_EQ(f.pnl_descricaoContaInicial->text(), QStringLiteral("CONTA 4.1.01"));
        });
    }
    // The first form is already destroyed here. Building another one must leave the kept account
    // as it was.
    TRELCONTABILIDADE_RAZAO outra;
    EXPECT_EQ(TRELCONTABILIDADE_RAZAO::ContaInicio(), QStringLiteral("4.1.01"));
}

TEST_F(BooksForms, JournalWarnsOfEntriesWhoseAccountIsNotInTheChart)
{
    // Account 999 is not in the chart, while both accounts of the next entry are, so the warning
    // has to count exactly one.
    lancar(QDate(2026, 3, 2), 100, 999, "10");
    lancar(QDate(2026, 3, 3), 100, 401, "10");
    TRELCONTABILIDADE_DIARIO f;
    FormDriver::run(f, [&](FormDriver &d) {
        Dialogs::script({Dialogs::Ok});
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{AvisoLancamentosSemPlano(1)});
    });
    // The warning does not stop the print: the report still comes out, on one page.
    EXPECT_EQ(f.RELATORIO.Documento().pageCount(), 1);
}

TEST_F(BooksForms, CentsCorrectionNeedsTheStartDateAndAsksFirst)
{
    // Inserted directly to control the stored amount, whose third decimal gives the correction
    // something to change.
    exec(QStringLiteral("INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, VALOR, "
                        "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (1, '2026-03-01', 1, 100, 401, 'H', 1.005, "
                        "'U', 'T', CURRENT_DATE, CURRENT_TIME)"));
    TRELBALANCO_PATRIMONIAL f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Without a start date F10 only warns. The single scripted answer covers that warning, and
        // no question follows it.
        f.txtDTInicio->clear();
        Dialogs::script({Dialogs::Ok});
        d.key(Qt::Key_F10);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{AvisoDataInicialBalanco});
        f.txtDTInicio->setText(QStringLiteral("01/03/2026"));
        // Answering No must leave the amount at 1.005.
        Dialogs::script({Dialogs::No});
        d.key(Qt::Key_F10);
        EXPECT_EQ(dbvalue::toDecimal(linha(QStringLiteral("SELECT VALOR FROM CONTABIL")).at(0)), D("1.005"));
        Dialogs::script({Dialogs::Yes, Dialogs::Ok});
        d.key(Qt::Key_F10);
        // The second dialog of this script; the first is the question answered with Yes. value()
        // gives an empty text if no second dialog came up, so the check fails without reading past
        // the list.
        EXPECT_EQ(Dialogs::shownTexts().value(1), QString::fromUtf8("Concluido !!! 1 lançamento(s) corrigido(s)."));
    });
    // Only the change is checked here. The rounding itself is checked in the database tests.
    EXPECT_NE(dbvalue::toDecimal(linha(QStringLiteral("SELECT VALOR FROM CONTABIL")).at(0)), D("1.005"));
}

// the chart an installation ships: a top-level group of analytic accounts
// only (1 RECEITAS), and groups of first-level groups (2 DESPESAS); the
// last group of the chart closes with the print
TEST(BalanceOfTheInstalledChart, EveryGroupPrintsItsTotalUpToTheLastOne)
{
    // Uses a database of its own and not the fixture, whose four accounts would mix with the
    // installed chart. The globals the fixture would set are therefore set by hand.
    TestDatabase db;
    RAVAzorudi dm;
    ConectarModuloPrincipal(db, dm);
    EmpresaAtual = 1;
    UsuarioAtual = QStringLiteral("MARIA");
    NomeTerminal = QStringLiteral("CAIXA01");
    RegistrarLancadorContabil();
    TDMUsuario usuarios(&dm.CONEXAO);
    DMUsuario = &usuarios;
    DefinirSupervisor();
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    // Without a loaded chart the lookups below would find no accounts, so the test stops here.
    ASSERT_GT(referencias::CarregadorReferencias(dm.CONEXAO).PlanoContas(1), 0);
    // Finds an access code by its chart code, so the test does not depend on the numbers the
    // loader hands out. TRIM ignores any blanks stored around the code.
    const auto codigo = [&](const char *conta) {
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT CODIGO FROM PLANO_CONTAS WHERE EMPRESA = 1 AND TRIM(CONTA) = :CONTA"));
        q.setParam(QStringLiteral("CONTA"), QString::fromLatin1(conta));
        q.Open();
        return int(dbvalue::toInt(q.value(QStringLiteral("CODIGO"))));
    };
    // revenue of 157,63 spent on salaries and power
    InserirContabil(1, QStringLiteral("S"), QDate(2026, 3, 5), QString(), codigo("2.1.2"), codigo("1.2"),
                    QStringLiteral("SALARIOS"), D("117.63"));
    // The two entries credit revenue with 117.63 + 40 = 157.63 and debit two different expense
    // groups, so each group has a total of its own.
    InserirContabil(1, QStringLiteral("S"), QDate(2026, 3, 6), QString(), codigo("2.2.5"), codigo("1.3"),
                    QStringLiteral("ENERGIA"), D("40"));
    DataInicial = QStringLiteral("01/03/2026");
    DataFinal = QStringLiteral("31/03/2026");
    TRELBALANCO_PATRIMONIAL f;
    FormDriver::run(f, [&](FormDriver &d) { d.click(QStringLiteral("cmdImprimir")); });
    QStringList linhas;
    // Gathers the text of all the pages and reduces the column gaps to one blank, so a label and
    // its amount compare as a single string.
    for (const ReportPage &p : f.RELATORIO.Documento().pages)
        for (int l = 0; l <= p.lineCount(); ++l)
            if (!p.text(l).trimmed().isEmpty())
                linhas << p.text(l).simplified();
    // Totals are debits less credits, hence -157,63 for revenue. The expense total is that of its
    // two printed groups, 117,63 + 40,00 = 157,63.
    for (const char *esperada : {"RECEITAS", "TOTAL DO RECEITAS -157,63", // analytic accounts right under the group
                                 "DESPESAS", "DESPESAS ADMISTRATIVAS", "TOTAL DO DESPESAS ADMISTRATIVAS 117,63",
                                 "DESPESAS GERAIS", "TOTAL DO DESPESAS GERAIS 40,00",
                                 "TOTAL DO DESPESAS 157,63"}) // the last group of the chart
        EXPECT_TRUE(linhas.contains(QString::fromLatin1(esperada))) << esperada << "\n"
                                                                    << linhas.join(QLatin1Char('\n')).toStdString();
    // a group without a balance prints nothing
    EXPECT_FALSE(linhas.contains(QStringLiteral("DESPESAS FINANCEIRAS")));
    ReportOutput::setModo(ReportOutput::Modo::Interativo);
    // The pointer refers to a local object and would dangle after the test. There is no TearDown
    // to clear it, so it is done here, as is the output mode above.
    DMUsuario = nullptr;
    VIVudorov = nullptr;
}

TEST_F(BooksForms, ZeroingRefusesWithoutAClosingAccountThenPostsAndTheUndoAsksWithTheCount)
{
    // Leaves 150 debit on 401 and 80 credit on 402, which means two closing entries.
    lancar(QDate(2026, 3, 10), 401, 100, "150");
    lancar(QDate(2026, 3, 11), 100, 402, "80");
    TfrmZeramento f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.txtHistorico->text(), QString::fromUtf8("TRANSFERÊNCIA PARA ENCERRAMENTO"));
        // Enter on the end date makes it the closing date
        d.focus(QStringLiteral("txtDTFinal"));
        d.key(QStringLiteral("txtDTFinal"), Qt::Key_Return);
        EXPECT_EQ(f.txtDataEncerramento->text(), QStringLiteral("31/03/2026"));
        // Code 9999 is not in the chart, so OK must stop at the warning and post nothing.
        d.type(QStringLiteral("txtContaEncarramento"), QStringLiteral("9999"));
        Dialogs::script({Dialogs::Ok});
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{AvisoContaEncerramento});
        EXPECT_EQ(encerramentos(), 0);

        f.txtContaEncarramento->clear();
        d.type(QStringLiteral("txtContaEncarramento"), QStringLiteral("500"));
        d.key(QStringLiteral("txtContaEncarramento"), Qt::Key_Return);
        // Enter looks the code up and shows the account's description, so the user can see which
        // account will receive the balances.
        EXPECT_EQ(f.pnl_plano->text(), QStringLiteral("CONTA 2.9"));
        // Yes answers the question and Ok closes the message that follows. Posting depends on the
        // Yes.
        Dialogs::script({Dialogs::Yes, Dialogs::Ok});
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(encerramentos(), 2);

        // The undo names the number of entries before it removes them; after No both must still be
        // there.
        Dialogs::script({Dialogs::No});
        d.key(Qt::Key_F10);
        EXPECT_TRUE(Dialogs::shownTexts().constLast().startsWith(QString::fromUtf8("Serão excluídos 2 lançamento(s)")));
        EXPECT_EQ(encerramentos(), 2);
        Dialogs::script({Dialogs::Yes, Dialogs::Ok});
        d.key(Qt::Key_F10);
        EXPECT_EQ(Dialogs::shownTexts().constLast(), QString::fromUtf8("Concluido !!! 2 lançamento(s) excluído(s)."));
    });
    EXPECT_EQ(encerramentos(), 0);
}

TEST_F(BooksForms, TermFileIsNamedByTheBookKindAndTheDate)
{
    QStringList caminhos;
    // The form gets its document from this factory, so the test can note the path and hand back a
    // recorder in place of a real document.
    FormTermoLivro::setFabricaDocumento([&](const QString &caminho) -> std::unique_ptr<DocumentoTexto> {
        caminhos << caminho;
        return std::make_unique<DocumentoTextoGravado>();
    });
    Tfrmcontabilidade_TermoEncerramento f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.txtData->setText(QStringLiteral("31/12/2026"));
        // Choosing the ledger is what puts Razao in the file name; the date typed above gives
        // 20261231.
        f.opRazao->setChecked(true);
        d.click(QStringLiteral("cmdImprimir"));
    });
    // The factory is static and its lambda refers to the local list of paths, so it is removed
    // before that list goes out of scope.
    FormTermoLivro::setFabricaDocumento({});
    ASSERT_EQ(caminhos.size(), 1);
    // Only the end of the path is compared, because the folder is chosen by the form and not by
    // the test.
    EXPECT_TRUE(caminhos[0].endsWith(QStringLiteral("/TermoEncerramento_Razao_20261231.odt"))) << caminhos[0].toStdString();
}

} // namespace
