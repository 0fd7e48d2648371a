// The cash book TLCT_CAIXA driven by keys: a bank account's day with its
// balances, a new row posted to the journal on Enter in its amount, the
// locked day of a cash box with the supervisor's unlock, the deletion rule,
// the reconciliation toggle, and a stale save refused.
#include "cash/book/cash_book_form.h"
#include "cash/book/cash_book_item_form.h"

#include "cash/book/cash_book_prints.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include "../../accounting/journal_fixture.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// a cell of a grid as the clerk reads it
QString mostrada(GradeEditavel *g, int linha, const char *campo)
{
    // An unknown field yields a text such as "<sem CREDITO>" instead of an invalid cell, so a
    // failed comparison names the missing column. The cell is read through the view's model to get
    // the formatted text, not the stored number.
    const int c = g->modeloGrade()->coluna(QLatin1String(campo));
    return c < 0 ? QStringLiteral("<sem %1>").arg(QLatin1String(campo))
                 : g->model()->data(g->model()->index(linha, c)).toString();
}


Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// Each test seeds accounts and rows by SQL, then lets FormDriver press keys on a real form while
// Dialogs records the messages and supplies queued answers. Results are checked on the form during
// the run and in the database after it.
class CashBookForm : public JournalDatabase
{
protected:
    void SetUp() override
    {
        JournalDatabase::SetUp();
        // Dialogs, report mode, user flag and form registry are shared by the whole process. They
        // are set afresh here because a test may change them, as the deletion test does with
        // UsuarioSuper.
        Dialogs::script({});
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        UsuarioSuper = QStringLiteral("S");
        EmpresaFantasia = QStringLiteral("LOJA TESTE");
        RegistrarLancamentoCaixa();
        // Plan account 45 carries the defaults a new row should take over: type D, the standard
        // history text and cost centre 3. The bank day test expects all three after entering just
        // the account's code.
        exec("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO, "
             "HISTORICO_PADRAO, CENTRO_CUSTO) VALUES (1, 45, '4.1.01', '2020-01-01', 'S', 'D', 'A', 'DESPESAS GERAIS', "
             "'PAGAMENTO DE DESPESA', 3)");
        exec("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 12, '1.1.02', '2020-01-01', 'S', 'D', 'A', 'BANCO MOVIMENTO')");
        // Accounts 7 and 8 differ in TIPO, B for the bank and C for the cash box, and that decides
        // whether a past day locks. Both point to plan account 12, the other side of their journal
        // entries.
        exec("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, ENCERRADA, PLANO_CONTAS, "
             "CHEQUE, ABERTURA) VALUES (7, 1, '12345-6', 'BANCO A', 'B', 'N', 12, 1, '2020-01-01')");
        exec("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, ENCERRADA, PLANO_CONTAS, "
             "CHEQUE, ABERTURA) VALUES (8, 1, '0', 'CAIXA LOJA', 'C', 'N', 12, 1, '2020-01-01')");
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        // Form instances and the registration are dropped before the base class takes down its own
        // part, so no form outlives the test it was made in.
        FormRegistry::liberarInstancias();
        FormRegistry::remover(QStringLiteral("TLCT_CAIXA_ITEM"));
        Dialogs::reset();
        JournalDatabase::TearDown();
    }
    void exec(const char *sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(QString::fromUtf8(sql));
        q.ExecSQL();
    }
    // Rows belong to company 1 and plan account 45. The one date fills DATA, CONCILIADO_DATA and
    // LACTO_DATA alike, so even a row seeded with "N" carries a reconciliation date.
    int lancar(int conta, const QDate &data, const char *tipo, const char *valor, const char *conciliado = "S",
               const QString &cheque = {})
    {
        const int n = ++numero_;
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral(
            "INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, DEBITO, "
            "CONCILIADO, CONCILIADO_DATA, CHEQUE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES "
            "(:N, 1, :D, :C, 45, 'MOVIMENTO', :T, :CR, :DB, :CONC, :D, :CH, 'U', 'T', :D, '10:00:00')"));
        const bool credito = QString::fromLatin1(tipo) == QLatin1String("C");
        q.setParam(QStringLiteral("N"), n);
        q.setParam(QStringLiteral("D"), data);
        q.setParam(QStringLiteral("C"), conta);
        q.setParam(QStringLiteral("T"), QString::fromLatin1(tipo));
        q.setParam(QStringLiteral("CR"), QVariant::fromValue(credito ? dec(valor) : Decimal()));
        q.setParam(QStringLiteral("DB"), QVariant::fromValue(credito ? Decimal() : dec(valor)));
        q.setParam(QStringLiteral("CONC"), QString::fromLatin1(conciliado));
        q.setParam(QStringLiteral("CH"), cheque.isEmpty() ? QVariant() : QVariant(cheque));
        q.ExecSQL();
        return n;
    }
    // the account and the day, typed and entered
    static void abrirDia(FormDriver &d, int conta, const QDate &dia)
    {
        // Setting the text alone does not enter it: Enter in the focused field does. The account
        // goes first, then the day, as a clerk would fill them in.
        d.find<QLineEdit>(QStringLiteral("txtConta"))->setText(QString::number(conta));
        d.focus(QStringLiteral("txtConta"));
        d.key(Qt::Key_Return);
        d.find<QLineEdit>(QStringLiteral("txtData"))->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        d.focus(QStringLiteral("txtData"));
        d.key(Qt::Key_Return);
    }
    // A value is put straight into the dataset field, then Enter is pressed in that cell so that
    // the form's own handling runs. A null value leaves the field as it stands and just presses
    // Enter.
    static void celula(TLCT_CAIXA &f, FormDriver &d, const char *campo, const QVariant &v)
    {
        if (!v.isNull())
            DMCaixa->CAIXA.FieldByName(QString::fromLatin1(campo)).setValue(v);
        f.grdCaixa->focarCampo(QString::fromLatin1(campo));
        d.key(Qt::Key_Return);
    }
    // Joins the messages recorded so far, so finding a text here tells that it was shown at some
    // point, not that the last key caused it.
    static QString textos() { return Dialogs::shownTexts().join(QStringLiteral(" | ")); }
    // Seeded rows are numbered from 101 upwards in each test.
    int numero_ = 100;
};

TEST_F(CashBookForm, BankDayBalancesAndANewRowPostedOnItsAmount)
{
    // The day is counted back from today because the form itself compares with the current date; a
    // past day shows that a bank account stays open.
    const QDate dia = QDate::currentDate().addDays(-3);
    lancar(7, dia.addDays(-10), "C", "1000");
    lancar(7, dia, "C", "200");
    lancar(7, dia, "D", "30", "N", QStringLiteral("55"));
    TLCT_CAIXA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("CONTAS MOVIMENTO"));
        abrirDia(d, 7, dia);
        EXPECT_EQ(f.lblNomeConta->text(), QStringLiteral("BANCO A"));
        EXPECT_FALSE(f.DiaTravado()); // a bank account is never locked
        EXPECT_EQ(DMCaixa->CAIXA.RecordCount(), 2);
        // the day's amounts in the grid with their cents (columns of six places)
        QStringList valores;
        // The two rows are collected before comparing, so the check does not depend on the grid's
        // order. Each entry has to match in full, for example "200,00/0,00".
        for (int r = 0; r < 2; ++r)
            valores << mostrada(f.grdCaixa, r, "CREDITO") + QLatin1Char('/') + mostrada(f.grdCaixa, r, "DEBITO");
        EXPECT_TRUE(valores.contains(QStringLiteral("200,00/0,00"))) << valores.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(valores.contains(QStringLiteral("0,00/30,00"))) << valores.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(f.pnlSaldoAnterior->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(f.pnlCreditos->text(), QStringLiteral("200,00"));
        // 1000 carried over plus 200 in gives 1200. The open cheque of 30 stays out of it and
        // shows as -30 to reconcile.
        EXPECT_EQ(f.pnlSaldoAtual->text(), QStringLiteral("1.200,00"));
        EXPECT_EQ(f.pnlSaldoConciliar->text(), QStringLiteral("-30,00"));

        d.key(Qt::Key_F2);
        // An ASSERT inside the lambda leaves just the lambda; the checks after the run are still
        // carried out.
        ASSERT_TRUE(f.Editando()) << textos().toStdString();
        celula(f, d, "PLANO_CONTAS", 45);
        EXPECT_EQ(DMCaixa->CAIXA.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("D")) << textos().toStdString();
        EXPECT_EQ(DMCaixa->CAIXA.FieldByName(QStringLiteral("HISTORICO")).AsString(),
                  QStringLiteral("PAGAMENTO DE DESPESA"));
        EXPECT_EQ(f.grdCaixa->campoAtual(), QStringLiteral("HISTORICO"));
        celula(f, d, "HISTORICO", {});
        // With type D taken from the plan account, Enter in the history moves on to the debit and
        // passes over the credit.
        EXPECT_EQ(f.grdCaixa->campoAtual(), QStringLiteral("DEBITO"));
        celula(f, d, "DEBITO", QVariant::fromValue(dec("50")));
        // Enter in the amount saved the row, which is why the form is no longer editing although
        // no save key was pressed.
        EXPECT_FALSE(f.Editando()) << textos().toStdString();
        // a second Enter on the saved row posts nothing more
        celula(f, d, "DEBITO", {});
    });
    // The seeded cheque is also a debit on plan account 45, so the amount of 50 is what singles
    // out the new row.
    const Row r = linha(QStringLiteral("SELECT TIPO, DEBITO, CONCILIADO, CONCILIADO_DATA, CONTABILIDADE, CENTRO_CUSTO, "
                                       "EMPRESA FROM CAIXA WHERE CONTA_CORRENTE = 7 AND PLANO_CONTAS = 45 AND DEBITO = 50"));
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(dbvalue::toString(r[0]), QStringLiteral("D"));
    EXPECT_EQ(dbvalue::toString(r[2]), QStringLiteral("S"));
    EXPECT_EQ(dbvalue::toDate(r[3]), dia);
    EXPECT_EQ(dbvalue::toInt(r[5]), 3);
    EXPECT_EQ(dbvalue::toInt(r[6]), 1);
    // The seeded rows went in by SQL without a journal entry, so the single entry is the new
    // row's, and the second Enter added none.
    EXPECT_EQ(contar(QStringLiteral("CONTABIL")), 1);
    // The entry is looked up by the CONTABILIDADE number saved on the cash row, which checks the
    // link as well as the entry.
    const Row j = linha(QStringLiteral("SELECT DATA, CONTA_DEVEDORA, CONTA_CREDORA, VALOR FROM CONTABIL WHERE LANCAMENTO = :L"),
                        {r[4]});
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(dbvalue::toDate(j[0]), dia); // the movement's date, not today's
    EXPECT_EQ(dbvalue::toInt(j[1]), 45);
    EXPECT_EQ(dbvalue::toInt(j[2]), 12);
}

TEST_F(CashBookForm, CashBoxPastDayIsLockedUntilTheSupervisorUnlocksIt)
{
    const QDate ontem = QDate::currentDate().addDays(-1);
    const int velho = lancar(8, ontem, "C", "10");
    TLCT_CAIXA f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrirDia(d, 8, ontem);
        EXPECT_TRUE(f.DiaTravado());
        EXPECT_TRUE(textos().contains(QStringLiteral("O Caixa já foi fechado !")));
        d.key(Qt::Key_F2);
        EXPECT_FALSE(f.Editando());
        EXPECT_TRUE(textos().contains(QStringLiteral("lançamento na data atual[")));
        // Being a super user is not enough while the day is locked: deletion is refused even
        // though UsuarioSuper is "S".
        d.key(Qt::Key_F4);
        EXPECT_TRUE(textos().contains(QStringLiteral("Atenção: Exclusão negada !")));
        // the supervisor (a super user here) unlocks: new rows go in, the old row still may not go
        d.key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_FALSE(f.DiaTravado());
        EXPECT_TRUE(textos().contains(QStringLiteral("O Caixa esta destravado !")));
        d.key(Qt::Key_F2);
        EXPECT_TRUE(f.Editando());
        // The answer is queued before the key because the dialog opens, and has to be answered,
        // while the key is being handled.
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
        EXPECT_FALSE(f.Editando());
        // The same refusal was already shown before the unlock, so searching all texts would prove
        // nothing here. One more dialog than before, with this text last, ties the refusal to this
        // key press.
        const int avisos = int(Dialogs::shown().size());
        d.key(Qt::Key_F4);
        EXPECT_EQ(int(Dialogs::shown().size()), avisos + 1);
        EXPECT_TRUE(Dialogs::shown().last().text.startsWith(QStringLiteral("Atenção: Exclusão negada !")));
    });
    EXPECT_FALSE(linha(QStringLiteral("SELECT NUMERO FROM CAIXA WHERE NUMERO = :N"), {velho}).empty());
}

TEST_F(CashBookForm, DeletionNeedsTheSupervisorAndTogglesSkipCheques)
{
    const QDate dia = QDate::currentDate().addDays(-2);
    // Both rows start open, so a toggle that goes through shows as "S". The cheque is inserted
    // first and has the lower number, which matches its place as the first row in the grid.
    const int cheque = lancar(7, dia, "D", "30", "N", QStringLiteral("55"));
    const int outro = lancar(7, dia, "C", "20", "N");
    // The flag is changed before the form is made, so the whole first run happens as an ordinary
    // user.
    UsuarioSuper = QStringLiteral("N");
    TLCT_CAIXA f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrirDia(d, 7, dia);
        ASSERT_EQ(DMCaixa->CAIXA.RecordCount(), 2);
        d.focus(QStringLiteral("grdCaixa"));
        DMCaixa->CAIXA.First(); // the cheque
        d.key(Qt::Key_Space);
        EXPECT_TRUE(textos().contains(QStringLiteral("A Compensação de Cheques  não deverá ser realizada aqui !!!")));
        DMCaixa->CAIXA.Last();
        d.key(Qt::Key_Space);
        // no supervisor's release here: nothing is deleted
        d.key(Qt::Key_F4);
    });
    // The cheque is still open because Space was refused on it, while the credit of 20 was toggled
    // by the same key. That credit also survived F4, pressed while it was the current row.
    EXPECT_EQ(dbvalue::toString(linha(QStringLiteral("SELECT CONCILIADO FROM CAIXA WHERE NUMERO = :N"), {cheque}).at(0)),
              QStringLiteral("N"));
    EXPECT_EQ(dbvalue::toString(linha(QStringLiteral("SELECT CONCILIADO FROM CAIXA WHERE NUMERO = :N"), {outro}).at(0)),
              QStringLiteral("S"));
    EXPECT_FALSE(linha(QStringLiteral("SELECT NUMERO FROM CAIXA WHERE NUMERO = :N"), {outro}).empty());

    // a super user deletes a bank row of a past day after confirming
    UsuarioSuper = QStringLiteral("S");
    // The super user gets a form of their own instead of the first one. The last row is the credit
    // of 20 again, and the queued Yes confirms its deletion.
    TLCT_CAIXA g;
    FormDriver::run(g, [&](FormDriver &d) {
        abrirDia(d, 7, dia);
        DMCaixa->CAIXA.Last();
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F4);
    });
    // An empty row means the query found no record, so here it proves the deletion.
    EXPECT_TRUE(linha(QStringLiteral("SELECT NUMERO FROM CAIXA WHERE NUMERO = :N"), {outro}).empty());
}

TEST_F(CashBookForm, RowChangedByAnotherStationIsNotOverwritten)
{
    const QDate dia = QDate::currentDate().addDays(-2);
    const int n = lancar(7, dia, "C", "20");
    // A second connection to the same database plays the other station, so its change reaches the
    // table without passing through the form's dataset.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    TLCT_CAIXA f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrirDia(d, 7, dia);
        // The order matters: the form has already loaded 20 when the other station writes 25, and
        // editing starts after that. The save therefore rests on an amount that is no longer in
        // the table.
        Query q(&outra);
        q.setSQL(QStringLiteral("UPDATE CAIXA SET CREDITO = 25 WHERE NUMERO = :N"));
        q.setParam(0, n);
        q.ExecSQL();
        d.key(Qt::Key_F3);
        ASSERT_TRUE(f.Editando());
        DMCaixa->CAIXA.FieldByName(QStringLiteral("CREDITO")).setValue(QVariant::fromValue(dec("99")));
        d.key(Qt::Key_F5);
        EXPECT_FALSE(Dialogs::shown().isEmpty());
    });
    // 25 shows that the other station's change survived: 99 would mean it was overwritten.
    EXPECT_EQ(dbvalue::toDecimal(linha(QStringLiteral("SELECT CREDITO FROM CAIXA WHERE NUMERO = :N"), {n}).at(0)),
              dec("25"));
}

// F12 opens the single-movement form on the cash book's rows: its saves run
// the amount check (F5 and Enter in the debit alike), and on a locked day a
// row of that day is not altered there either.
TEST_F(CashBookForm, SingleMovementFormRunsTheSameChecks)
{
    const QDate ontem = QDate::currentDate().addDays(-1);
    lancar(8, ontem, "C", "10");
    TLCT_CAIXA f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrirDia(d, 8, QDate::currentDate());
        EXPECT_FALSE(f.DiaTravado());
        // The callback has to be registered before F12, because the modal form runs inside that
        // key press and the call returns after it closes.
        FormDriver::onNextModal([&](FormDriver &item) {
            auto &i = static_cast<TLCT_CAIXA_ITEM &>(item.form());
            EXPECT_EQ(i.Caption(), QStringLiteral("MANUTENÇÃO DE CAIXA"));
            item.key(Qt::Key_F2);
            ASSERT_TRUE(i.Editando());
            // Both forms work on the same DMCaixa dataset, so values set here belong to the row
            // under edit, and the grid behind shows it once it is saved.
            DMCaixa->CAIXA.FieldByName(QStringLiteral("PLANO_CONTAS")).setValue(45);
            DMCaixa->CAIXA.FieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("TROCO"));
            // Saving without an amount keeps the row in editing, shows the message and moves the
            // focus to the credit field.
            item.key(Qt::Key_F5);
            EXPECT_TRUE(i.Editando());
            EXPECT_TRUE(textos().contains(QStringLiteral("Informe o valor do lançamento !!!")));
            EXPECT_EQ(item.focusedName(), QStringLiteral("dbCredito"));
            DMCaixa->CAIXA.FieldByName(QStringLiteral("DEBITO")).setValue(QVariant::fromValue(dec("30")));
            item.focus(QStringLiteral("dbDebito"));
            item.key(Qt::Key_Return);
            EXPECT_FALSE(i.Editando()) << textos().toStdString();
        });
        d.key(Qt::Key_F12);
        // No modal left waiting proves that the callback ran; if F12 had opened nothing, its
        // checks would have been skipped silently.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        // The seeded movement belongs to yesterday, so today's list was empty and the one row is
        // the new one.
        EXPECT_EQ(DMCaixa->CAIXA.RecordCount(), 1); // the grid shows the row made there

        // yesterday, locked: the single-movement form does not alter its rows either
        abrirDia(d, 8, ontem);
        ASSERT_TRUE(f.DiaTravado());
        FormDriver::onNextModal([&](FormDriver &item) {
            auto &i = static_cast<TLCT_CAIXA_ITEM &>(item.form());
            item.key(Qt::Key_F3);
            EXPECT_FALSE(i.Editando());
        });
        d.key(Qt::Key_F12);
    });
    const Row r = linha(QStringLiteral("SELECT TIPO, DEBITO, DATA FROM CAIXA WHERE CONTA_CORRENTE = 8 AND HISTORICO = 'TROCO'"));
    ASSERT_FALSE(r.empty());
    // The test did not set TIPO anywhere; the saved row has D along with its debit of 30.
    EXPECT_EQ(dbvalue::toString(r[0]), QStringLiteral("D"));
    EXPECT_EQ(dbvalue::toDecimal(r[1]), dec("30"));
}

TEST_F(CashBookForm, StatementOfTheAccountRunsTheBalance)
{
    // The statements take their day as an argument, so a fixed date can be used and printed text
    // such as 03/06/2024 compared literally.
    const QDate dia(2024, 6, 3);
    lancar(7, dia.addDays(-1), "C", "100");
    lancar(7, dia, "D", "100");
    lancar(7, dia, "C", "40.50");
    TextReport r;
    RelatorioExtratoConta(dm.CONEXAO, r, 1, 7, dia);
    const QStringList l = r.Documento().pages.front().lines();
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("EXTRATO DE : 03/06/2024")));
    EXPECT_TRUE(l[4].startsWith(QStringLiteral("SALDO ANTERIOR    R$:")));
    // The amount is right-aligned in 13 characters from column 22, counted from 0: seven blanks
    // and the six characters of "100,00".
    EXPECT_EQ(l[4].mid(22, 13), QStringLiteral("       100,00"));
    // The running balance stands in 12 characters from column 75. It starts from the 100 carried
    // over: the debit of 100 takes it to 0,00 and the credit of 40.50 to 40,50, which is also the
    // closing balance.
    EXPECT_EQ(l[7].mid(75, 12).trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(l[8].mid(75, 12).trimmed(), QStringLiteral("40,50"));
    EXPECT_TRUE(l.last().contains(QStringLiteral("SALDO R$:")));
    EXPECT_TRUE(l.last().trimmed().endsWith(QStringLiteral("40,50")));

    // all accounts: an account whose day debits its whole previous balance ends at 0
    TextReport g;
    RelatorioExtratoGeral(dm.CONEXAO, g, 1, dia.addDays(1));
    // Account 7 still has a balance on the next day, but without movement on that day it is left
    // out, so four header lines remain.
    EXPECT_EQ(g.Documento().pages.front().lineCount(), 4); // no movement: the header only
    TextReport h;
    lancar(8, dia.addDays(-1), "C", "100");
    lancar(8, dia, "D", "100");
    RelatorioExtratoGeral(dm.CONEXAO, h, 1, dia);
    const QString todo = h.Documento().pages.front().lines().join(QLatin1Char('\n'));
    // The 0 printed here is the account's CONTA_CORRENTE text, not its code 8.
    EXPECT_TRUE(todo.contains(QStringLiteral("Conta : 0 - CAIXA LOJA")));
    // Account 8 ends at 100 - 100 = 0 and must still be printed. Account 7 ends at 40,50 on the
    // same page, so this line can come from account 8 alone.
    EXPECT_TRUE(todo.contains(QStringLiteral("Saldo Atual    R$ :         0,00")));
}

} // namespace
