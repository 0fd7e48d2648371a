// The statement posted into the cash book: reconciled rows of the account's
// own chart account and no journal row, all or nothing with the file's
// mark, never twice; and the screen driven as a clerk does it.
#include "cash/book/statement_import.h"
#include "cash/book/statement_import_form.h"
#include "cash/cash_posting.h"
#include "cash/cash_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "test_settings.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include "../../accounting/journal_fixture.h"
#include "statement_file.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace ExtratoCNAB240;

// Gives each test a temporary folder that plays the installation's drive C, three bank accounts in
// the database, and helpers to write a statement file and read the cash rows back as text. The
// tests below build statement bytes, parse them with Ler, take the file's mark from the same bytes
// with Marca and hand both to Lancar. Afterwards they compare caixa() with kLancados and count the
// marks in EXTRATO_IMPORTADO. The last test reaches the same posting through the form, which reads
// the file that gravar wrote.
class StatementImport : public JournalDatabase
{
protected:
    QTemporaryDir pasta;
    void SetUp() override
    {
        JournalDatabase::SetUp();
        Deployment::load(pasta.path()); // drive C is <pasta>/C
        // QFile does not create missing folders, so without this gravar could not open the file
        // and its assertion would fail.
        QDir(pasta.path()).mkpath(QStringLiteral("C/banco"));
        // Account 7 is the one the tests post to: company 1, chart account 31. These are the
        // numbers that come back as "31", "e1" and "c7" in kLancados.
        exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, "
                            "PLANO_CONTAS, ABERTURA, AGENCIA) VALUES (7, 1, '12345-6', 'BANCO COOP', 'B', 31, "
                            "'2026-01-01', '3001')"));
        // another company's account with the same bank account
        exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, "
                            "PLANO_CONTAS, ABERTURA, AGENCIA) VALUES (8, 2, '12345-6', 'OUTRA', 'B', 32, "
                            "'2026-01-01', '3001')"));
        // PLANO_CONTAS is left out of the column list here, so account 9 belongs to the right
        // company but has no chart account. The screen must refuse it with AvisoContaSemPlano.
        exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, "
                            "ABERTURA, AGENCIA) VALUES (9, 1, '555', 'SEM PLANO', 'B', '2026-01-01', '3001')"));
    }
    void TearDown() override
    {
        // The deployment is global and the temporary folder is deleted together with the fixture,
        // so the usual folder is put back here. Otherwise later tests would resolve drive C inside
        // a folder that no longer exists.
        Deployment::load(PastaInstalacaoDoTeste());
        FormRegistry::liberarInstancias();
        JournalDatabase::TearDown();
    }
    void exec(const QString &sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.ExecSQL();
    }
    void gravar(const QByteArray &conteudo)
    {
        // This is where the screen's path c:\banco\extrato.txt leads. WriteOnly empties an
        // existing file first, so a shorter statement leaves no tail of a longer one, and the data
        // is flushed when f goes out of scope.
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("C/banco/extrato.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // the cash rows as "date type credit debit chart journal reconciled:date history"
    QStringList caixa()
    {
        Query q(&dm.CONEXAO);
        // NUMERO fixes the order of the rows. The tests compare the whole list at once, so without
        // the ORDER BY an equal set of rows could still fail.
        q.setSQL(QStringLiteral("SELECT DATA, TIPO, CREDITO, DEBITO, PLANO_CONTAS, CONTABILIDADE, CONCILIADO, "
                                "CONCILIADO_DATA, HISTORICO, EMPRESA, CONTA_CORRENTE FROM CAIXA ORDER BY NUMERO"));
        q.Open();
        QStringList r;
        // An arg call fills the lowest placeholders still open, so the calls must keep the order
        // of the columns: four texts for %1 to %4, then %5 and %6, then three for %7 to %9, then
        // company and account. Amounts are written with a point, so 2500.75 does not depend on how
        // the screen shows numbers.
        for (const Row &l : q.rows())
            r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7:%8 %9 e%10 c%11")
                     .arg(dbvalue::toDate(l[0]).toString(QStringLiteral("dd/MM/yyyy")), dbvalue::toString(l[1]),
                          dbvalue::toDecimal(l[2]).toString(2, QLatin1Char('.')),
                          dbvalue::toDecimal(l[3]).toString(2, QLatin1Char('.')))
                     .arg(dbvalue::toInt(l[4]))
                     .arg(dbvalue::toInt(l[5]))
                     .arg(dbvalue::toString(l[6]), dbvalue::toDate(l[7]).toString(QStringLiteral("dd/MM/yyyy")),
                          dbvalue::toString(l[8]))
                     .arg(dbvalue::toInt(l[9]))
                     .arg(dbvalue::toInt(l[10]));
        return r;
    }
    // Date as ddMMyyyy, amount in cents without a separator, D or C, history, document. The second
    // history is in lower case on purpose, as posting turns it into upper case.
    const std::vector<extrato_teste::Entrada> kEntradas{
        {"31122026", "150", "D", "TARIFA PACOTE", "DOC1"},
        {"31122026", "250075", "C", "pix recebido", "DOC2"},
    };
    // What kEntradas must become: 150 cents as a debit of 1.50 and 250075 cents as a credit of
    // 2500.75. The side not used is zero, the journal column reads 0, and the reconciliation date
    // equals the entry's own date.
    const QStringList kLancados{
        QStringLiteral("31/12/2026 D 0.00 1.50 31 0 S:31/12/2026 TARIFA PACOTE e1 c7"),
        QStringLiteral("31/12/2026 C 2500.75 0.00 31 0 S:31/12/2026 PIX RECEBIDO e1 c7"),
    };
};

TEST_F(StatementImport, PostsEachEntryOnceWithTheFileMark)
{
    // The raw bytes are kept beside the parsed statement because Marca works on the bytes, while
    // Lancar takes the entries from what Ler returned.
    const QByteArray f = extrato_teste::arquivo(kEntradas);
    const Arquivo a = Ler(f);
    const Resultado r = Lancar({7, 31}, a, Marca(f), QStringLiteral("c:\\banco\\extrato.txt"));
    EXPECT_EQ(r.lancados, 2);
    EXPECT_FALSE(r.jaImportado);
    EXPECT_EQ(caixa(), kLancados);
    // The cash rows already carry the chart account, yet posting them must leave the journal table
    // empty.
    EXPECT_EQ(contar(QStringLiteral("CONTABIL")), 0);

    // the same file again: nothing more, and who posted it is told
    const Resultado outra = Lancar({7, 31}, a, Marca(f), QStringLiteral("c:\\banco\\extrato.txt"));
    EXPECT_TRUE(outra.jaImportado);
    EXPECT_EQ(outra.lancados, 0);
    EXPECT_EQ(outra.importadoPor, QStringLiteral("Maria Da Silva"));
    EXPECT_EQ(caixa().size(), 2);
    // The refusal has to end its transaction as well. One left open would keep its locks and run
    // into whatever the connection does next.
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
}

// The same statement downloaded again (another generation time in the
// header, LF line ends) and a later one that repeats an entry and adds two
// equal ones: each entry the bank gave is posted once.
TEST_F(StatementImport, TheSameStatementDownloadedAgainPostsItsEntriesOnce)
{
    const QByteArray primeiro = extrato_teste::arquivo(kEntradas);
    ASSERT_EQ(Lancar({7, 31}, Ler(primeiro), Marca(primeiro), QStringLiteral("extrato.txt")).lancados, 2);

    QByteArray outraVez = extrato_teste::arquivo(kEntradas);
    // Offset 143 counts from zero, so the 14 characters at positions 144 to 157 of the first line
    // are replaced: 16122026 is the date and 235959 the time. The new text has the same length, so
    // the fields behind it stay at their positions.
    outraVez.replace(143, 14, "16122026235959"); // the header's generation date and time
    outraVez.replace("\r\n", "\n");
    // Guards the test itself. With equal marks the second import would stop at the mark, and the
    // comparison entry by entry would not be reached.
    ASSERT_NE(Marca(outraVez), Marca(primeiro));
    const Resultado r = Lancar({7, 31}, Ler(outraVez), Marca(outraVez), QStringLiteral("extrato (1).txt"));
    EXPECT_FALSE(r.jaImportado);
    // The mark is new, so the file is not refused as a whole. Its two entries are then found in
    // the cash book, which gives 0 posted and 2 already posted.
    EXPECT_EQ(r.lancados, 0);
    EXPECT_EQ(r.jaLancados, 2);
    EXPECT_EQ(caixa(), kLancados);

    // the next day's statement: yesterday's fee again, and two equal fees of today
    const QByteArray seguinte = extrato_teste::arquivo({kEntradas[0],
                                                        {"01012027", "150", "D", "TARIFA PACOTE", "DOC3"},
                                                        {"01012027", "150", "D", "TARIFA PACOTE", "DOC3"}});
    const Resultado s = Lancar({7, 31}, Ler(seguinte), Marca(seguinte), QStringLiteral("extrato.txt"));
    EXPECT_EQ(s.lancados, 2);
    EXPECT_EQ(s.jaLancados, 1);
    EXPECT_EQ(caixa().size(), 4);

    // a statement of fewer entries than the account already has: the one it
    // repeats is found too
    const QByteArray curto = extrato_teste::arquivo({kEntradas[1], {"02012027", "990", "C", "DEPOSITO", "DOC4"}});
    const Resultado u = Lancar({7, 31}, Ler(curto), Marca(curto), QStringLiteral("extrato.txt"));
    EXPECT_EQ(u.lancados, 1);
    EXPECT_EQ(u.jaLancados, 1);
    EXPECT_EQ(caixa().size(), 5);
    // and each day's stored balance holds what its rows add up to
    EXPECT_EQ(SaldosDiariosGuardados(dm.CONEXAO, 1), SaldosDiariosDasLinhas(dm.CONEXAO, 1));
}

// A line of another length or segment is named, never dropped while the
// rest is posted.
TEST_F(StatementImport, ALineOfAnotherSegmentOrLengthIsRefused)
{
    const struct {
        const char *caso;
        std::function<void(QList<QByteArray> &)> mudar;
        int linha;
        const char *motivo;
    } casos[] = {
        {"segmento A", [](QList<QByteArray> &l) { l[3][13] = 'A'; }, 4, "o segmento \"A\" não é de um extrato"},
        {"linha curta", [](QList<QByteArray> &l) { l[2].truncate(200); }, 3, "o registro tem 200 posições"},
        {"linha longa", [](QList<QByteArray> &l) { l[2] += "X"; }, 3, "o registro tem 241 posições"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Splitting at the line feed leaves a carriage return at the end of each line. It is cut
        // off before the change, so that truncate(200) gives 200 characters and the added X makes
        // 241 rather than landing behind the line end.
        QList<QByteArray> linhas = extrato_teste::arquivo(kEntradas).split('\n');
        for (QByteArray &l : linhas)
            if (l.endsWith('\r'))
                l.chop(1);
        c.mudar(linhas);
        try {
            Ler(linhas.join("\r\n"));
            // Reaching this point means Ler accepted the spoiled file. Without the explicit
            // failure the case would pass although nothing was thrown.
            ADD_FAILURE() << "read";
        } catch (const LinhaInvalida &e) {
            EXPECT_EQ(e.linha(), c.linha);
            EXPECT_TRUE(e.motivo().startsWith(QString::fromUtf8(c.motivo))) << e.motivo().toStdString();
        }
    }
}

// Another workstation imports the same file at the same moment: its mark is
// written and not yet committed when this one starts. This one waits on the
// mark and then posts nothing when the other commits, or the whole file when
// the other gives up.
TEST_F(StatementImport, TwoStationsImportingOneFileAtOnceFilePostsOnce)
{
    const QByteArray f = extrato_teste::arquivo(kEntradas);
    const Arquivo a = Ler(f);
    for (const bool outraConfirma : {true, false}) {
        SCOPED_TRACE(outraConfirma ? "the other commits" : "the other rolls back");
        // A connection of its own with the same parameters acts as the other workstation. Its open
        // transaction holds the mark without showing it to this one, and dm.CONEXAO could not play
        // both parts.
        Connection outra;
        outra.params() = db.params();
        outra.Open();
        outra.StartTransaction();
        Query marca(&outra);
        marca.setSQL(QStringLiteral(
            "INSERT INTO EXTRATO_IMPORTADO (CONTA_CORRENTE, MARCA, EMPRESA, LANCAMENTOS, LACTO_USUARIO, LACTO_TERMINAL, "
            "LACTO_DATA, LACTO_HORA) VALUES (7, :MARCA, 1, 2, 'Outro Usuario', 'Caixa-03', CURRENT_DATE, CURRENT_TIME)"));
        marca.setParam(QStringLiteral("MARCA"), Marca(f));
        marca.ExecSQL();
        // Lancar blocks this thread while it waits on the mark, so the other transaction has to
        // end from a second thread. The 300 milliseconds let Lancar reach the mark first.
        std::thread fim([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (outraConfirma)
                outra.Commit();
            else
                outra.Rollback();
        });
        const Resultado r = Lancar({7, 31}, a, Marca(f), QStringLiteral("c:\\banco\\extrato.txt"));
        // The thread uses outra by reference, so it must have finished before outra is destroyed
        // at the end of the loop body. Destroying a thread that was not joined would also
        // terminate the program.
        fim.join();
        EXPECT_EQ(r.jaImportado, outraConfirma);
        EXPECT_EQ(r.lancados, outraConfirma ? 0 : 2);
        if (outraConfirma) {
            EXPECT_EQ(r.importadoPor, QStringLiteral("Outro Usuario"));
        }
        EXPECT_EQ(caixa().size(), outraConfirma ? 0 : 2);
        // One mark remains either way: the other station's when it commits, this one's when the
        // other rolls back.
        EXPECT_EQ(contar(QStringLiteral("EXTRATO_IMPORTADO")), 1);
        // Both rounds import the same bytes. The mark left by the first round would make the
        // second one look already imported, and its rows would spoil the counts.
        exec(QStringLiteral("DELETE FROM CAIXA"));
        exec(QStringLiteral("DELETE FROM EXTRATO_IMPORTADO"));
    }
}

TEST_F(StatementImport, AFailureOrACancelLeavesNothing)
{
    // the database refuses the second entry
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'recusado'"));
    // The trigger compares with the upper-case history because that is the form in which the row
    // is inserted. It lets TARIFA PACOTE pass and stops the second entry, so an empty CAIXA proves
    // that the first row was taken back.
    dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE TRIGGER T_TESTE FOR CAIXA BEFORE INSERT AS BEGIN "
                                            "IF (NEW.HISTORICO = 'PIX RECEBIDO') THEN EXCEPTION E_TESTE; END"));
    const QByteArray f = extrato_teste::arquivo(kEntradas);
    EXPECT_THROW(Lancar({7, 31}, Ler(f), Marca(f), QString()), DbError);
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_EQ(contar(QStringLiteral("EXTRATO_IMPORTADO")), 0);
    // The refusal has to go before the next two attempts. The cancel must be what stops the second
    // one, and the last one must be able to post both entries.
    dm.CONEXAO.ExecuteDirect(QStringLiteral("DROP TRIGGER T_TESTE"));

    // The callback receives the count done so far and stops the import by returning false. With
    // two entries it lets count 1 go on and cancels at 2, so even a cancel that late must leave no
    // row and no mark.
    EXPECT_THROW(Lancar({7, 31}, Ler(f), Marca(f), QString(), [](int feitos, int) { return feitos < 2; }),
                 ImportacaoCancelada);
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_EQ(contar(QStringLiteral("EXTRATO_IMPORTADO")), 0);
    // and afterwards the file goes in whole
    EXPECT_EQ(Lancar({7, 31}, Ler(f), Marca(f), QString()).lancados, 2);
}

TEST_F(StatementImport, TheScreenPostsListsAndRefuses)
{
    RegistrarFormulariosCaixa();
    ASSERT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmImportarExtratoCNAB240")));
    gravar(extrato_teste::arquivo(kEntradas));
    TfrmImportarExtratoCNAB240 t;
    FormDriver::run(t, [&](FormDriver &d) {
        EXPECT_EQ(t.Caption(), QStringLiteral("Auditoria Digital"));
        EXPECT_EQ(t.txtArquivo->text(), QStringLiteral("c:\\banco\\extrato.txt"));
        EXPECT_TRUE(t.chkLancar->isChecked());
        // The button stays off until an account has been accepted. Ticking the box or having a
        // path filled in is not enough.
        EXPECT_FALSE(t.btnProcessar->isEnabled());

        // another company's account and one without a chart account are refused
        Dialogs::script({});
        t.txtConta->clear();
        d.type(QStringLiteral("txtConta"), QStringLiteral("8"));
        d.key(QStringLiteral("txtConta"), Qt::Key_Return);
        t.txtConta->clear();
        d.type(QStringLiteral("txtConta"), QStringLiteral("9"));
        d.key(QStringLiteral("txtConta"), Qt::Key_Return);
        // script({}) starts the list of shown texts afresh, so exactly these two warnings, in this
        // order, belong to accounts 8 and 9. After a refusal the focus stays in the account field.
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{AvisoContaNaoEncontrada, AvisoContaSemPlano}));
        EXPECT_FALSE(t.btnProcessar->isEnabled());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtConta"));

        // listed only
        Dialogs::script({});
        t.txtConta->clear();
        d.type(QStringLiteral("txtConta"), QStringLiteral("7"));
        d.key(QStringLiteral("txtConta"), Qt::Key_Return);
        EXPECT_EQ(t.lblNomeConta->text(), QStringLiteral("BANCO COOP"));
        ASSERT_TRUE(t.btnProcessar->isEnabled());
        // Without the tick the file is read and shown in the grid, but nothing goes to the cash
        // book. The tick is back on after the run, so listing without posting has to be chosen
        // anew each time.
        t.chkLancar->setChecked(false);
        d.click(QStringLiteral("btnProcessar"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{AvisoImportado});
        EXPECT_TRUE(caixa().isEmpty());
        EXPECT_TRUE(t.chkLancar->isChecked());
        EXPECT_FALSE(t.btnProcessar->isEnabled());
        // Entries start at row 1, so two entries make three rows. The amount cell carries its
        // leading blanks as part of the text.
        ASSERT_EQ(t.grdLancamentos->rowCount(), 3);
        EXPECT_EQ(t.grdLancamentos->item(1, 0)->text(), QStringLiteral("31/12/2026"));
        EXPECT_EQ(t.grdLancamentos->item(1, 3)->text(), QStringLiteral("Débito"));
        EXPECT_EQ(t.grdLancamentos->item(2, 4)->text(), QStringLiteral("      2.500,75"));
        EXPECT_EQ(t.lblStatus->text(), QStringLiteral("[2] Lançamentos "));

        // posted
        Dialogs::script({});
        // A run switches the button off again. Enter on the account number still in the field
        // checks the account anew and switches it on, which is why the later runs begin with this
        // key too.
        d.key(QStringLiteral("txtConta"), Qt::Key_Return);
        d.click(QStringLiteral("btnProcessar"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{AvisoImportado});
        // The run that only listed the file must not have stored its mark, or this posting of the
        // same bytes would be refused.
        EXPECT_EQ(caixa(), kLancados);

        // the same file again posts nothing
        Dialogs::script({});
        d.key(QStringLiteral("txtConta"), Qt::Key_Return);
        d.click(QStringLiteral("btnProcessar"));
        ASSERT_EQ(Dialogs::shownTexts().size(), 1);
        EXPECT_TRUE(Dialogs::shownTexts().front().startsWith(QStringLiteral("Este extrato já foi lançado")));
        EXPECT_EQ(caixa().size(), 2);

        // a file of another bank account, a bad line, a missing file: nothing posted
        const struct {
            QByteArray conteudo;
            QString aviso;
        } recusas[] = {
            {extrato_teste::arquivo({{"01012027", "1", "C", "X", ""}}, "3001", "99999", "1"), QString()},
            {extrato_teste::arquivo({{"01012027", "1", "T", "X", ""}}), QString()},
            {QByteArray(), AvisoArquivoNaoEncontrado},
        };
        for (const auto &c : recusas) {
            // The file of the round before is removed first. Otherwise the last case, which writes
            // nothing, would find the statement with the bad line.
            QFile::remove(QDir(pasta.path()).filePath(QStringLiteral("C/banco/extrato.txt")));
            if (!c.conteudo.isEmpty())
                gravar(c.conteudo);
            Dialogs::script({});
            d.key(QStringLiteral("txtConta"), Qt::Key_Return);
            d.click(QStringLiteral("btnProcessar"));
            ASSERT_EQ(Dialogs::shownTexts().size(), 1);
            if (!c.aviso.isEmpty()) {
                EXPECT_EQ(Dialogs::shownTexts().front(), c.aviso);
            }
            // The two rows posted earlier are still there and no refused file has added to them.
            EXPECT_EQ(caixa().size(), 2);
        }
        d.click(QStringLiteral("btnFinalizar"));
        EXPECT_FALSE(d.isOpen());
    });
}

} // namespace
