// The issued-cheque forms driven by keys: a cheque issued and printed, a
// cash account refused, the issue form opened for a payment handing the
// cheque back without writing, the reconciliation of a cheque, and the
// printed list of cheques to clear.
#include "cash/cheques/issued_cheque_forms.h"

#include "cash/cheques/cheque_reports.h"

#include "core/access/form_launcher.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include "../../accounting/journal_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Each test sets the globals through which a form receives its account, amount or period, builds
// the form, and drives it by keys and clicks inside FormDriver::run. The outcome is then read from
// three places: the form's fields, the texts recorded by Dialogs, and the rows of CAIXA and
// CONTA_CORRENTE. Answers to questions must be queued before the key that raises them. The
// globals, the form registry and the report mode outlive a test, so the fixture puts back the
// registry, the report mode and the dialogs in TearDown. The last test also runs the printed
// report directly, without its form.
Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

class IssuedChequeForms : public JournalDatabase
{
protected:
    void SetUp() override
    {
        // The base comes first because the inserts below go through its connection, dm.CONEXAO.
        JournalDatabase::SetUp();
        Dialogs::script({});
        // Keeps printing suppressed while the forms run; the mode is static, so TearDown has to
        // set it back to interactive.
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        RegistrarChequesEmitidos();
        EmpresaNomeCidade = QStringLiteral("Curitiba");
        const QString conta = QStringLiteral(
            "INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, ENCERRADA, CHEQUE, "
            "NOME_BANCO, AGENCIA, ABERTURA) VALUES (:CODIGO, 1, :CONTA, :DESCRICAO, :TIPO, 'N', :CHEQUE, 'BANCO A', "
            "'0123', '2020-01-01')");
        exec(conta, {10, "12345-6", "BANCO A", "B", 41});
        exec(conta, {11, "0", "CAIXA DIARIO", "C", 1});
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        // Form instances are released before their classes are taken out of the registry, and the
        // base is torn down last because the earlier steps may still rely on its database.
        FormRegistry::liberarInstancias();
        for (const char *c : {"TEMISSAO_CHEQUE", "TCHEQUE_EMITIDO", "TfrmConsulta_Cheque_Conciliar"})
            FormRegistry::remover(QString::fromLatin1(c));
        ChequeParaPagamento(); // ends a payment mode a failed test left
        Dialogs::reset();
        JournalDatabase::TearDown();
    }
    void exec(const QString &sql, const QVariantList &valores)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.ExecSQL();
    }
    // `campo` must be the object name of a QLineEdit on the form, as the pointer is used at once.
    // setText replaces the whole content without key events and does not emit textEdited, so this
    // does not exercise key handling inside the field. The focus stays on the field, ready for a
    // following Enter.
    static void digitar(FormDriver &d, const char *campo, const QString &texto)
    {
        auto *e = d.find<QLineEdit>(QString::fromLatin1(campo));
        d.focus(QString::fromLatin1(campo));
        e->selectAll();
        e->setText(texto);
    }
    // Joins every text shown so far, so a `contains` check proves that a message appeared at some
    // point, not that it was the latest one.
    static QString textos() { return Dialogs::shownTexts().join(QStringLiteral(" | ")); }
};

TEST_F(IssuedChequeForms, IssueSavesTheChequeAndPrintsIt)
{
    ContaChequeEmitido = 10;
    ValorCheque = dec("150.00");
    NominalCheque = QStringLiteral("fornecedor ltda");
    HistoricoCheque = QStringLiteral("pagto ref: 77/1");
    TEMISSAO_CHEQUE f;
    // An ASSERT that fails inside this lambda returns from the lambda alone; the checks after
    // run() are still executed.
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO DE CHEQUES"));
        d.key(Qt::Key_F2);
        ASSERT_TRUE(f.Editando()) << textos().toStdString();
        EXPECT_EQ(f.txtCheque->text(), QStringLiteral("41")); // the account's next cheque
        // The global was given in small letters, so the form itself puts the payee in capitals
        // before anything is saved.
        EXPECT_EQ(f.txtNominal->text(), QStringLiteral("FORNECEDOR LTDA"));
        EXPECT_EQ(f.lblNomeConta->text(), QStringLiteral("BANCO A"));
        // Enter in the history saves and prints (without the preview)
        Dialogs::addAnswers({Dialogs::No});
        d.focus(QStringLiteral("txtHistorico"));
        d.key(Qt::Key_Return);
        ASSERT_FALSE(f.Editando()) << textos().toStdString();
        // No answer left means that the question was really asked and took the queued No.
        EXPECT_EQ(Dialogs::remainingAnswers(), 0);
        ASSERT_GT(f.Lancamento(), 0);
    });
    // The save hands the number and account back through these globals, for the code that opened
    // the form.
    EXPECT_EQ(NumeroChequeEmitido, 41);
    EXPECT_EQ(ContaChequeEmitido, 10);
    const Row r = linha(QStringLiteral("SELECT CHEQUE, DEBITO, TIPO, CONCILIADO, NOMINAL, HISTORICO FROM CAIXA "
                                       "WHERE CONTA_CORRENTE = 10"));
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(dbvalue::toString(r[0]), QStringLiteral("41"));
    EXPECT_EQ(dbvalue::toDecimal(r[1]), dec("150"));
    EXPECT_EQ(dbvalue::toString(r[3]), QStringLiteral("N"));
    EXPECT_EQ(dbvalue::toString(r[5]), QStringLiteral("PAGTO REF: 77/1"));
    // The form showed 41 from the counter, and the save moved the counter on by one.
    EXPECT_EQ(dbvalue::toInt(linha(QStringLiteral("SELECT CHEQUE FROM CONTA_CORRENTE WHERE CODIGO = 10")).at(0)), 42);
}

TEST_F(IssuedChequeForms, CashAccountIsRefusedAndTheCloseWaitsForTheSave)
{
    ContaChequeEmitido = 11;
    TEMISSAO_CHEQUE f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_FALSE(f.Editando());
        EXPECT_TRUE(textos().contains(QStringLiteral("conta de caixa diário")));
        // typed on a bank account, closing before the save is refused
        ContaChequeEmitido = 10;
        // The same form instance accepts F2 once the global names a bank account, so the account
        // is read again at each F2 rather than kept from the opening.
        d.key(Qt::Key_F2);
        ASSERT_TRUE(f.Editando());
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        EXPECT_TRUE(textos().contains(QStringLiteral("Atenção: Gravar as informações !")));
        // an amount of zero is refused by the writer, nothing is written
        d.key(Qt::Key_F5);
        EXPECT_TRUE(f.Editando());
        EXPECT_TRUE(textos().contains(QStringLiteral("Atenção: Informe o valor do cheque !")));
        // F6 asks before dropping the edit; the queued Yes lets it end without saving, and the
        // count after the run confirms that no cash row was left.
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
        EXPECT_FALSE(f.Editando());
    });
    EXPECT_EQ(contar(QStringLiteral("CAIXA")), 0);
}

TEST_F(IssuedChequeForms, OpenedForAPaymentHandsTheChequeBackWithoutWriting)
{
    ContaChequeEmitido = 10;
    NumeroCheque = 0;
    ValorCheque = dec("99.90");
    NominalCheque = QStringLiteral("FORNECEDOR");
    // The mode has to be on before Enter is pressed, since it decides whether the form writes the
    // cheque or hands it back.
    PrepararChequeParaPagamento();
    TEMISSAO_CHEQUE f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        digitar(d, "txtCheque", QStringLiteral("45"));
        d.focus(QStringLiteral("txtHistorico"));
        d.key(Qt::Key_Return); // hands back and closes
        EXPECT_FALSE(d.isOpen());
    });
    // This call takes the cheque and ends the payment mode, so it is kept in a variable for the
    // checks that follow.
    const auto ch = ChequeParaPagamento();
    ASSERT_TRUE(ch.has_value()) << textos().toStdString();
    EXPECT_EQ(ch->contaCorrente, 10);
    EXPECT_EQ(ch->numero, QStringLiteral("45"));
    EXPECT_EQ(ch->valor, dec("99.90"));
    EXPECT_EQ(NumeroChequeEmitido, 45);
    EXPECT_EQ(contar(QStringLiteral("CAIXA")), 0);
    // The counter is still 41 because handing back reserves nothing; neither the number 45 nor a
    // cash row exists in the database at this point.
    EXPECT_EQ(dbvalue::toInt(linha(QStringLiteral("SELECT CHEQUE FROM CONTA_CORRENTE WHERE CODIGO = 10")).at(0)), 41);
}

TEST_F(IssuedChequeForms, ReconcilingNeedsTheClearingDate)
{
    ChequeEmitido ch;
    ch.contaCorrente = 10;
    ch.numero = QStringLiteral("41");
    ch.data = QDate(2024, 5, 2);
    ch.vencimento = QDate(2024, 5, 8);
    ch.valor = dec("70");
    // The cheque is issued by the writer directly, so the test starts from a genuine unreconciled
    // row; `n` is that row's key in CAIXA.
    const int n = GravarChequeEmitido(dm.CONEXAO, 1, ch);
    ContaChequeEmitido = 10;
    // The form finds its cheque by these two globals, account and number, so both are set before
    // it is built.
    NumeroChequeEmitido = 41;
    TCHEQUE_EMITIDO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.lblDescricao->text(), QStringLiteral("BANCO A"));
        EXPECT_EQ(f.lblVencimento->text(), QStringLiteral("08/05/2024"));
        EXPECT_EQ(f.cboCompensado->currentText(), QStringLiteral("NÃO"));
        // The first click comes with the clearing date still blank and must be refused; the
        // second, after the date is typed, completes.
        d.click(QStringLiteral("btnConciliar"));
        EXPECT_TRUE(textos().contains(QStringLiteral("Atenção: Informe a data de compensação do cheque !")));
        digitar(d, "txtCompensacao", QStringLiteral("10/05/2024"));
        d.click(QStringLiteral("btnConciliar"));
        EXPECT_EQ(f.lblStatus->text(), QStringLiteral("CONCLUIDO"));
    });
    const Row r = linha(QStringLiteral("SELECT DATA, CONCILIADO, CONCILIADO_DATA FROM CAIXA WHERE NUMERO = :N"), {n});
    // Reconciling moves DATA from the issue day, 2 May, to the clearing day, 10 May, so the row
    // counts in the account on the day the bank paid it. The due date of 8 May plays no part.
    EXPECT_EQ(dbvalue::toDate(r[0]), QDate(2024, 5, 10));
    EXPECT_EQ(dbvalue::toString(r[1]), QStringLiteral("S"));
    EXPECT_EQ(dbvalue::toDate(r[2]), QDate(2024, 5, 10));
}

TEST_F(IssuedChequeForms, ListAndReportOfChequesToClear)
{
    // Two cheques share a due day, one falls on the next day and one lies outside May. This gives
    // the report a day with two lines, a change of day, and a row to leave out. The selection goes
    // by due date, as the four have the same issue date.
    struct {
        const char *numero;
        QDate vencimento;
        const char *valor;
    } cheques[] = {{"41", QDate(2024, 5, 8), "10.00"}, {"42", QDate(2024, 5, 8), "20.00"},
                   {"43", QDate(2024, 5, 9), "30.50"}, {"44", QDate(2024, 7, 1), "5.00"}};
    for (const auto &k : cheques) {
        ChequeEmitido ch;
        ch.contaCorrente = 10;
        ch.numero = QString::fromLatin1(k.numero);
        ch.data = QDate(2024, 5, 1);
        ch.vencimento = k.vencimento;
        ch.valor = dec(k.valor);
        ch.nominal = QStringLiteral("FORNECEDOR");
        GravarChequeEmitido(dm.CONEXAO, 1, ch);
    }
    DataInicial = QStringLiteral("01/05/2024");
    DataFinal = QStringLiteral("31/05/2024");
    TfrmConsulta_Cheque_Conciliar f;
    FormDriver::run(f, [&](FormDriver &d) {
        digitar(d, "txtConta", QStringLiteral("10"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.lblDescricao->text(), QStringLiteral("BANCO A"));
        d.focus(QStringLiteral("txtFim"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(f.grdCheques->rowCount(), 3); // July's cheque is outside the period
        // Grid rows count from zero, so row 2 is the third cheque, after 41 and 42 in due date
        // order.
        EXPECT_EQ(f.grdCheques->item(2, 1)->text(), QStringLiteral("43"));
    });

    TextReport r;
    const int n = RelatorioChequesConciliar(dm.CONEXAO, r, {1, 10, QStringLiteral("12345-6"), QStringLiteral("BANCO A"),
                                                            QDate(2024, 5, 1), QDate(2024, 5, 31)});
    EXPECT_EQ(n, 3);
    const QStringList l = r.Documento().pages.front().lines();
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("RELATORIO DE CHEQUES A CONCILIAR PERIODO 01/05/2024 A 31/05/2024")));
    EXPECT_EQ(l[3], QStringLiteral("CONTA...: 12345-6 - BANCO A"));
    EXPECT_TRUE(l[7].startsWith(QStringLiteral("VENCIMENTO : 08/05/2024")));
    EXPECT_TRUE(l[9].startsWith(QStringLiteral("41       01/05/2024")));
    // Amounts are right-aligned in ten columns with a decimal comma: five spaces and "10,00".
    EXPECT_EQ(l[9].mid(21, 10), QStringLiteral("     10,00"));
    // the first day's foot, then the second day's with the running total
    EXPECT_TRUE(l[12].startsWith(QStringLiteral("TOTAL R$:")));
    // The foot of the day adds 10.00 and 20.00.
    EXPECT_EQ(l[12].mid(21, 10), QStringLiteral("     30,00"));
    EXPECT_TRUE(l[12].contains(QStringLiteral(" = 2 cheque(s)")));
    EXPECT_TRUE(l[12].contains(QStringLiteral("2 cheque(s) no dia")));
    const int ultimo = int(l.size()) - 1;
    EXPECT_TRUE(l[ultimo].startsWith(QStringLiteral("TOTAL R$:")));
    // The running total stands at column 49, apart from the day's at column 21: 10.00 + 20.00 +
    // 30.50 = 60.50. July's 5.00 is not in it.
    EXPECT_EQ(l[ultimo].mid(49, 10), QStringLiteral("     60,50"));
    EXPECT_TRUE(l[ultimo].contains(QStringLiteral(" = 3 cheque(s)")));

    // a period with none: the page header only
    TextReport vazio;
    EXPECT_EQ(RelatorioChequesConciliar(dm.CONEXAO, vazio, {1, 10, QStringLiteral("12345-6"), QStringLiteral("BANCO A"),
                                                            QDate(2025, 1, 1), QDate(2025, 1, 31)}),
              0);
    // The same seven header lines that come before the first day in the filled report.
    EXPECT_EQ(vazio.Documento().pages.front().lineCount(), 7);
}

} // namespace
