// The payables as a clerk works them, driven by keys: a payable typed with
// its plan and saved with its instalments, the cent a changed instalment
// leaves refused, the duplicate document, the delete guards; an instalment
// paid late with its interest, the notice written escaped for the
// supplier, and the payment reversed from the view.
#include "tests/titles/title_form_fixture.h"

#include "payables_seed.h"

#include "cash/payables/payable_form.h"
#include "cash/payables/payable_registration.h"
#include "cash/payables/reversal_forms.h"
#include "cash/payables/protest_form.h"
#include "cash/payables/settlement_form.h"
#include "cash/payables/supplier_statement_form.h"
#include "core/report/preview_dialog.h"
#include "core/report/report_output.h"
#include "receivables/receivables_registration.h"

#include "cash/cash_registration.h"
#include "cash/cheques/issued_cheque.h"
#include "core/config/deployment.h"
#include "core/encoding/win1252.h"
#include "core/forms/edit_grid.h"
#include "core/forms/small_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

// GoogleTest finds this through the argument's type, so it stays at global scope, outside the
// unnamed namespace. A failed comparison then prints the amount as text and not as raw bytes.
void PrintTo(const Decimal &v, std::ostream *os) { *os << v.toString().toStdString(); }

namespace
{

// Amounts are parsed from text, not from a double literal, so 33.34 is compared to the exact cent.
Decimal dec(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }

// Each test starts from the seeded register. The forms take the record to open from globals such
// as PagarSelecionado and FaturaPagar, so a test sets the global first and only then runs the
// form.
class PayablesForms : public TitleFormsTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the seed below writes through dm.CONEXAO.
        TitleFormsTest::SetUp();
        RegistrarFormulariosPagar();
        RegistrarFormulariosReceber(); // the instalments' alert
        semente_pagar::cadastros(dm.CONEXAO);
        // The selection is a global that the tests below change. Zeroing it keeps one test's
        // payable from being the next one's starting point.
        PagarSelecionado = 0;
    }
    // Reads one value as text. Queries join several columns with '|' so that one comparison covers
    // a whole row; a NULL in any of them makes the joined text NULL, so the comparison fails too.
    QString valor(const QString &sql) { return scalar(sql).toString().trimmed(); }
    Decimal pago() { return dbvalue::toDecimal(scalar(QStringLiteral("SELECT VALOR_PAGO FROM PAGAR_PARCELA WHERE FATURA = 1"))); }
    // Counts the whole table with no company filter, so the other company's seeded rows are
    // included.
    int contar(const char *tabela) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }
};

// Types a payable of 100,00 on a plan of three instalments, saves it and reads the rows back. A
// second form then reopens it, takes one cent off an instalment to see the save refused, and puts
// it right to see the save go through.
TEST_F(PayablesForms, APayableTypedWithAPlanIsSavedWithItsInstalmentsAndACentOffIsRefused)
{
    TLCT_PAGAR f;
    int numero = 0;
    FormDriver::run(f, [&](FormDriver &d) {
        numero = digitarNovoTitulo(d, f, "dbPagar", "dbFornecedor", "20", "nf555");
        // An ASSERT inside a lambda leaves only the lambda. The checks after the form's run are
        // still made.
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(numero, 101);
        // The document was typed in small letters and comes out in capitals. The supplier's name
        // carries <, > and & on purpose, as the notice is written in HTML.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("ANOTACAO")).AsString(),
                  QStringLiteral("REF: NF555 - DISTRIBUIDORA <SUL> & CIA"));
        // Emptied first, so that the keys typed replace the old text and are not added to it.
        d.find<QLineEdit>(QStringLiteral("dbTotal"))->clear();
        d.type(QStringLiteral("dbTotal"), QStringLiteral("100,00"));
        d.find<QLineEdit>(QStringLiteral("dbPlano"))->clear();
        d.type(QStringLiteral("dbPlano"), QStringLiteral("2"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("PARCELAS")).AsInteger(), 3);
        // A fixed issue date makes the due dates below predictable: 10 January 2024 plus 30 days
        // is 9 February, plus 60 days is 10 March, February having 29 days that year.
        f.Dados().FieldByName(QStringLiteral("EMISSAO")).setAsDate(QDate(2024, 1, 10));
        d.key(Qt::Key_F5);
        // On failure the dialogs shown are printed, which tells why the save was refused.
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.pnlTotalCalculado->text(), QStringLiteral("100,00"));
        EXPECT_EQ(f.pnlUltimo->text(), QStringLiteral("101"));
    });
    const QString chave = QString::number(numero);
    EXPECT_EQ(valor("SELECT EMPRESA || '|' || FORNECEDOR || '|' || TITULO || '|' || PARCELAS || '|' || PLANO || '|' || "
                    "PLANO_CONTAS || '|' || CENTROCUSTO || '|' || COMPRA || '|' || LANCTO_USUARIO FROM PAGAR WHERE PAGAR = " +
                    chave),
              QStringLiteral("1|20|NF555|3|2|710|1|0|Joao Silva"));
    // 100,00 in three parts is 33,33 each with one cent left over, and that cent goes to the first
    // instalment. The last two share the same 60 days, so the equal due dates are expected.
    const std::vector<Row> parcelas =
        parcelasConferidas("PAGAR_PARCELA", "PAGAR", numero, "FATURA",
                           {{"33.34", QDate(2024, 2, 9), 30}, {"33.33", QDate(2024, 3, 10), 60}, {"33.33", QDate(2024, 3, 10), 60}});
    ASSERT_EQ(parcelas.size(), 3u);
    for (size_t r = 0; r < parcelas.size(); ++r)
        EXPECT_GT(dbvalue::toInt(parcelas[r][4]), 1000) << r; // bills from their generator
    // the supplier's defaults follow the saved payable
    EXPECT_EQ(valor("SELECT FORMAPGTO || '|' || ESPECIE FROM FORNECEDOR WHERE FORNECEDOR = 20"), QStringLiteral("2|1"));

    // Set before the second form runs, so that it opens on the payable just saved instead of on
    // nothing.
    PagarSelecionado = numero;
    TLCT_PAGAR g;
    FormDriver::run(g, [&](FormDriver &d) {
        ASSERT_EQ(g.PARCELA.RecordCount(), 3);
        EXPECT_EQ(g.PARCELA.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("Aberto - Vencer"));
        d.key(Qt::Key_F3);
        g.PARCELA.First();
        // The instalment is changed through its dataset, not by keys: 33,34 becomes 33,33, the
        // three add up to 99,99, and one cent is missing from the total of 100,00.
        g.PARCELA.Edit();
        g.PARCELA.FieldByName(QStringLiteral("VALOR")).setAsDecimal(dec("33.33"));
        g.PARCELA.Post();
        QStringList abertos;
        // Registered before F5 because the modal opens inside that key's handling. The list
        // receives the name of the window opened.
        anotarProximo(abertos);
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_TRUE(Dialogs::shownTexts().contains(
            QStringLiteral("Diferença no valor das parcelas com o valor total !!!\nDiferença R$:0,01")))
            << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmErro_Parcelamento")});
        // The refused save leaves the form in edit, so the clerk can correct the instalment
        // without starting over.
        EXPECT_EQ(g.Dados().State(), DataSetState::Edit);
        EXPECT_EQ(g.pnlTotalCalculado->text(), QStringLiteral("99,99"));
        // a new due date typed recomputes the days; put right, it saves
        g.PARCELA.Edit();
        g.PARCELA.FieldByName(QStringLiteral("VALOR")).setAsDecimal(dec("33.34"));
        g.PARCELA.FieldByName(QStringLiteral("VENCIMENTO")).setAsDate(QDate(2024, 2, 24));
        // Setting the field in code passes no key through the grid, so the grid's Enter handling
        // is called by hand. It recounts the days: 10 January to 24 February is 45.
        g.EnterNaGrade(QStringLiteral("VENCIMENTO"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(g.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(valor("SELECT DIAS FROM PAGAR_PARCELA WHERE PARCELA = 1 AND PAGAR = " + chave), QStringLiteral("45"));
    // Still three: saving the edited payable neither doubled its instalments nor dropped one.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PAGAR_PARCELA WHERE PAGAR = " + chave), QStringLiteral("3"));
}

// Types a document the seed already holds and expects the form to leave the insert and show the
// stored payable. The same payable is then used for the delete: refused while a settlement exists,
// done once it is gone.
TEST_F(PayablesForms, ADocumentAlreadyTypedOpensThatPayableAndAPaidOneIsNotDeleted)
{
    // The settlement is written straight to the tables, so both sides have to be set by hand: the
    // PAGAR_BAIXA row the delete guard reports, and below it the instalment's VALOR_PAGO. With 100
    // paid out of 1.000 the status is a partial payment.
    exec(QStringLiteral("INSERT INTO PAGAR_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_PAGO, DATA_PAGAMENTO, CONTA_CORRENTE, "
                        "PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES "
                        "(1, 1, 1, 100, '2024-05-20', 1, 710, 1, 'Ana', 'Caixa01', '2024-05-20', '10:00:00')"));
    exec(QStringLiteral("UPDATE PAGAR_PARCELA SET VALOR_PAGO = 100 WHERE FATURA = 1"));
    TLCT_PAGAR f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbFornecedor"), QStringLiteral("20"));
        d.key(Qt::Key_Return);
        QStringList abertos;
        anotarProximo(abertos);
        d.type(QStringLiteral("dbTitulo"), QStringLiteral("nf100"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmRegistro_Cadastrado")});
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(f.dbPagar->text(), QStringLiteral("1"));
        EXPECT_EQ(f.PARCELA.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("Pagamento Parcial"));

        // a clerk without a supervisor's release: nothing happens
        UsuarioSuper = QStringLiteral("N");
        Dialogs::script({});
        d.key(Qt::Key_F4);
        // Put back at once, since the flag is global and the next attempt has to run as a
        // supervisor.
        UsuarioSuper = QStringLiteral("S");
        // the supervisor is told of the settlement and nothing goes
        Dialogs::script({Dialogs::Yes});
        // The deletion is answered Yes here, so what keeps the payable is the guard and not the
        // clerk's answer.
        d.key(Qt::Key_F4);
        EXPECT_TRUE(Dialogs::shownTexts().join(QLatin1Char('|')).contains(QStringLiteral("A parcela 1 possui 1 baixa(s)")));
    });
    // Two rows in the whole table: this payable's one instalment and the other company's.
    EXPECT_EQ(contar("PAGAR_PARCELA"), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PAGAR WHERE PAGAR = 1"), QStringLiteral("1"));

    // without its settlement the payable and its instalments go in one step
    exec(QStringLiteral("DELETE FROM PAGAR_BAIXA"));
    exec(QStringLiteral("UPDATE PAGAR_PARCELA SET VALOR_PAGO = 0"));
    PagarSelecionado = 1;
    TLCT_PAGAR g;
    // The answer is scripted before the form runs because the question comes up inside the F4 key.
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(g, [&](FormDriver &d) { d.key(Qt::Key_F4); });
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PAGAR WHERE PAGAR = 1"), QStringLiteral("0"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PAGAR_PARCELA WHERE PAGAR = 1"), QStringLiteral("0"));
    EXPECT_EQ(contar("PAGAR_PARCELA"), 1); // the other company's
}

// Pays the seeded instalment ten days late, checks the amounts, postings and notice that follow,
// then reverses the payment and expects each of those tables to be back where it was.
TEST_F(PayablesForms, AnInstalmentPaidLateWithItsInterestIsReversedFromTheView)
{
    // The notice is written to a path on drive C. The deployment is created and loaded in a
    // temporary folder and its drive C root is pointed there, so the file lands inside it. The
    // html folder is made beforehand for the notice to be written into.
    QTemporaryDir pasta;
    Deployment::ensure(pasta.path());
    Deployment::load(pasta.path());
    Deployment::current().setDriveCRoot(pasta.filePath(QStringLiteral("c")));
    ASSERT_TRUE(QDir().mkpath(pasta.filePath(QStringLiteral("c/html"))));
    EmpresaEmail = QStringLiteral("financeiro@loja.example");

    FaturaPagar = semente_pagar::kFatura;
    TBAIXA_PAGAR baixa;
    Dialogs::script({Dialogs::Yes}); // the notice
    FormDriver::run(baixa, [&](FormDriver &drv) {
        EXPECT_TRUE(baixa.inserindo());
        EXPECT_EQ(drv.focusedName(), QStringLiteral("dbDataPagamento"));
        EXPECT_EQ(drv.find<QLineEdit>("dbValorPago")->text(), QStringLiteral("1.000,00"));
        // The payment date is locked until Ctrl+A releases it, so the key has to come before the
        // date is cleared and typed.
        EXPECT_TRUE(drv.find<QLineEdit>("dbDataPagamento")->isReadOnly());
        drv.key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_FALSE(drv.find<QLineEdit>("dbDataPagamento")->isReadOnly());
        drv.find<QLineEdit>("dbDataPagamento")->clear();
        // No field is named, so the keys go to the one with focus, which was checked above to be
        // the payment date.
        drv.type(QStringLiteral("20/05/2024"));
        drv.key(Qt::Key_Return);
        EXPECT_EQ(drv.find<QLabel>("lblDiasAtraso")->text(), QStringLiteral("10"));
        // Due on 10 May and paid on the 20th is ten days late. At 0,33% a day, 1.000,00 x 0,0033 x
        // 10 gives 33,00, and the total is 1.033,00.
        EXPECT_EQ(drv.find<QLineEdit>("dbJuros")->text(), QStringLiteral("33,00"));
        EXPECT_EQ(drv.find<QLabel>("lblTotal")->text(), QStringLiteral("1.033,00"));
        drv.key(Qt::Key_F5);
        EXPECT_FALSE(baixa.inserindo()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(drv.find<QLabel>("pnlStatus")->text(), QStringLiteral("Concluído..."));
        EXPECT_TRUE(drv.find<QCheckBox>("chkTituloPago")->isChecked());
        EXPECT_TRUE(drv.find<QCheckBox>("chkBaixaConfirmada")->isChecked());
    });
    // Only the principal counts as paid on the instalment. The interest is kept apart, in the
    // settlement's own JUROS.
    EXPECT_EQ(pago(), dec("1000.00"));
    EXPECT_EQ(valor("SELECT CAST(JUROS AS NUMERIC(18,2)) || '|' || DATA_PAGAMENTO FROM PAGAR_BAIXA"),
              QStringLiteral("33.00|2024-05-20"));
    // With interest the payment posts two cash rows and two journal rows; the cheque payment
    // further down, which has none, posts one of each.
    EXPECT_EQ(contar("CAIXA"), 2);
    EXPECT_EQ(contar("CONTABIL"), 2);
    // the notice: from the company's own address to the supplier's, every database text escaped
    EXPECT_EQ(EmailRemetente, QStringLiteral("financeiro@loja.example"));
    EXPECT_EQ(EmailDestinatario, QStringLiteral("compras@sul.example"));
    EXPECT_TRUE(EmailAssunto.startsWith(QStringLiteral("Aviso de Pagamento ")));
    // The same mapping as the form's turns the drive C path into the file in the temporary folder.
    QFile f(Deployment::current().mapDriveC(QStringLiteral("c:\\html\\aviso.html")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = win1252::decode(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<h3>Aviso de pagamento</h3>")));
    EXPECT_TRUE(html.contains(QStringLiteral("DIST SUL")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td bgcolor=\"00CCCC\">1.000,00</td>")));

    FaturaPagar = semente_pagar::kFatura;
    TVISUALISAR_PAGAMENTO vista;
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(vista, [&](FormDriver &drv) {
        ASSERT_EQ(drv.find<QTableWidget>("dbgPagamentos")->rowCount(), 1);
        // The view totals principal and interest, while the reversal window below shows the
        // 1.000,00 that will come off the instalment.
        EXPECT_EQ(drv.find<QLabel>("pnlTotal")->text(), QStringLiteral("1.033,00"));
        // Queued before the click: the reversal window is modal, so the click does not return
        // until this callback has confirmed it.
        FormDriver::onNextModal([&](FormDriver &estorno) {
            EXPECT_EQ(estorno.find<QLabel>("lblValorPago")->text(), QStringLiteral("1.000,00"));
            estorno.click(QStringLiteral("cmdConfirmar"));
        });
        drv.click(QStringLiteral("cmdEstornar"));
    });
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Realizado com sucesso !"));
    EXPECT_EQ(pago(), Decimal());
    EXPECT_EQ(contar("PAGAR_BAIXA"), 0);
    // Both cash rows and both journal rows go, the interest's as well as the principal's.
    EXPECT_EQ(contar("CAIXA"), 0);
    EXPECT_EQ(contar("CONTABIL"), 0);
}

// Pays part of the instalment with a cheque issued from inside the settlement form. The risk
// covered is a double debit, once for the payment and once for the cheque.
TEST_F(PayablesForms, AnInstalmentPaidByChequeDebitsTheAccountOnceAndTheReversalTakesTheCheque)
{
    // This kind posts to cash and also issues a cheque, the combination in which one payment could
    // be written twice.
    exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, BAIXA, LANCAR_CAIXA, LANCAR_CHEQUE, "
                        "CONTA_CORRENTE) VALUES (3, 1, 'CHEQUE', 'S', 'S', 'S', 1)"));
    RegistrarFormulariosCaixa(); // the issue form the payment opens
    FaturaPagar = semente_pagar::kFatura;
    TBAIXA_PAGAR baixa;
    Dialogs::script({Dialogs::No}); // no notice
    FormDriver::run(baixa, [&](FormDriver &drv) {
        drv.key(Qt::Key_A, Qt::ControlModifier);
        drv.find<QLineEdit>("dbDataPagamento")->clear();
        // Paid on the due date itself, so there is no interest and the cheque is for the bare
        // amount typed.
        drv.type(QStringLiteral("10/05/2024"));
        drv.key(Qt::Key_Return);
        EXPECT_EQ(drv.find<QLineEdit>("dbJuros")->text(), QStringLiteral("0,00"));
        drv.find<QLineEdit>("dbValorPago")->clear();
        drv.focus(QStringLiteral("dbValorPago"));
        drv.type(QStringLiteral("400,00"));
        drv.find<QLineEdit>("dbEspecie")->clear();
        drv.focus(QStringLiteral("dbEspecie"));
        drv.type(QStringLiteral("3"));
        // Queued before the Return on the payment kind, which is what opens the cheque window.
        FormDriver::onNextModal([&](FormDriver &emissao) {
            ASSERT_EQ(emissao.form().objectName(), QStringLiteral("TEMISSAO_CHEQUE"));
            EXPECT_TRUE(ChequeEmModoPagamento());
            emissao.key(Qt::Key_F2);
            // the payment's proposal: the account's next cheque for the total, to the supplier
            EXPECT_EQ(emissao.find<QLineEdit>("txtConta")->text(), QStringLiteral("1"));
            EXPECT_EQ(emissao.find<QLineEdit>("txtCheque")->text(), QStringLiteral("100"));
            EXPECT_EQ(emissao.find<QLineEdit>("txtValor")->text(), QStringLiteral("400,00"));
            EXPECT_EQ(emissao.find<QLineEdit>("txtNominal")->text(), QStringLiteral("DISTRIBUIDORA <SUL> & CIA"));
            EXPECT_EQ(emissao.find<QLineEdit>("txtHistorico")->text(), QStringLiteral("PAGTO REF: NF100"));
            emissao.key(QStringLiteral("txtConta"), Qt::Key_Return);
            // The due date and payee proposed are both changed, so the cash row read later shows
            // whether the clerk's values or the proposal were kept.
            emissao.find<QLineEdit>("txtVencimento")->clear();
            emissao.type(QStringLiteral("txtVencimento"), QStringLiteral("10/06/2024"));
            emissao.find<QLineEdit>("txtNominal")->clear();
            emissao.type(QStringLiteral("txtNominal"), QStringLiteral("dist sul ltda"));
            emissao.key(Qt::Key_F5); // hands the cheque back and closes
            EXPECT_FALSE(emissao.isOpen()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        });
        drv.key(Qt::Key_Return);
        // No callback left waiting proves the cheque window did open; otherwise its checks would
        // have been skipped without a failure.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        EXPECT_EQ(contar("CAIXA"), 0); // nothing written before the settlement's save
        EXPECT_EQ(drv.find<QLineEdit>("dbCheque")->text(), QStringLiteral("100"));
        EXPECT_EQ(drv.focusedName(), QStringLiteral("dbPlanoContas"));
        drv.key(Qt::Key_F5);
        EXPECT_FALSE(baixa.inserindo()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    });
    // The mode is shared state. Left on, a cheque issued on its own later would be taken for part
    // of a payment.
    EXPECT_FALSE(ChequeEmModoPagamento());
    EXPECT_EQ(pago(), dec("400.00"));
    // the cheque's row is the payment's one cash row, pointing at the journal row of the payment
    EXPECT_EQ(contar("CAIXA"), 1);
    // The row carries the changed payee, in capitals, and the changed due date. It is not
    // reconciled yet.
    EXPECT_EQ(valor("SELECT TIPO || '|' || CONTA_CORRENTE || '|' || CHEQUE || '|' || CONCILIADO || '|' || "
                    "CAST(DEBITO AS NUMERIC(18,2)) || '|' || NOMINAL || '|' || VENCIMENTO FROM CAIXA"),
              QStringLiteral("D|1|100|N|400.00|DIST SUL LTDA|2024-06-10"));
    EXPECT_EQ(contar("CONTABIL"), 1);
    // The join goes through CONTABILIDADE, so a cash row without a valid link gives no row and the
    // comparison fails. The journal keeps the payment's date, 10 May, not the cheque's 10 June.
    EXPECT_EQ(valor("SELECT CAST(J.VALOR AS NUMERIC(18,2)) || '|' || J.DATA FROM CAIXA C JOIN CONTABIL J ON "
                    "J.LANCAMENTO = C.CONTABILIDADE"),
              QStringLiteral("400.00|2024-05-10"));
    EXPECT_EQ(valor("SELECT CHEQUE || '|' || CONTA_CORRENTE || '|' || CAST(VALOR_PAGO AS NUMERIC(18,2)) || '|' || "
                    "DATA_PAGAMENTO FROM PAGAR_BAIXA"),
              QStringLiteral("100|1|400.00|2024-05-10"));
    // The account's next cheque moves from 100 to 101 once the payment is saved.
    EXPECT_EQ(valor("SELECT CHEQUE FROM CONTA_CORRENTE WHERE CODIGO = 1"), QStringLiteral("101"));

    // reversed from the view, the cheque row and the journal row go with the settlement
    FaturaPagar = semente_pagar::kFatura;
    TVISUALISAR_PAGAMENTO vista;
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(vista, [&](FormDriver &drv) {
        ASSERT_EQ(drv.find<QTableWidget>("dbgPagamentos")->rowCount(), 1);
        FormDriver::onNextModal([&](FormDriver &estorno) { estorno.click(QStringLiteral("cmdConfirmar")); });
        drv.click(QStringLiteral("cmdEstornar"));
    });
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Realizado com sucesso !"));
    EXPECT_EQ(pago(), Decimal());
    EXPECT_EQ(contar("PAGAR_BAIXA"), 0);
    EXPECT_EQ(contar("CAIXA"), 0);
    EXPECT_EQ(contar("CONTABIL"), 0);
}

// Lists one supplier's overdue instalment on the screen, prints it twice in different layouts, and
// checks the printed lines by column.
TEST_F(PayablesForms, TheSupplierStatementShowsTheInterestDueAndPrintsTheOpenInstalments)
{
    // The statement counts the delay up to today, so the due date is set relative to today and the
    // ten days hold whenever the test runs.
    const QDate hoje = QDate::currentDate();
    exec(QStringLiteral("UPDATE PAGAR_PARCELA SET VENCIMENTO = '%1' WHERE FATURA = 1").arg(hoje.addDays(-10).toString(Qt::ISODate)));
    std::vector<ReportDocument> impressos;
    ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
    // Keeps a copy of each document previewed. The hook holds a reference to the local list, so it
    // is removed below before the list goes out of scope.
    ReportOutput::setPreviewHook([&](PreviewDialog &p) { impressos.push_back(p.documento()); });
    FornecedorSelecionado = semente_pagar::kFornecedor;
    TEXTRATO_FORNECEDOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        auto *g = d.find<QTableWidget>("dbgPendencia");
        ASSERT_EQ(g->rowCount(), 1); // the other company's bill is not listed
        EXPECT_EQ(g->item(0, 9)->text(), QStringLiteral("10"));
        EXPECT_EQ(g->item(0, 10)->text(), QStringLiteral("33,00"));
        EXPECT_EQ(g->item(0, 12)->text(), QStringLiteral("1.033,00"));
        EXPECT_EQ(g->item(0, 13)->text(), QStringLiteral("VENCIDA !!!"));
        EXPECT_EQ(g->item(0, 0)->background().color(), QColor(255, 127, 128));
        EXPECT_EQ(d.find<QLabel>("pnlTotal")->text(), QStringLiteral("1.033,00"));
        EXPECT_EQ(d.find<QLabel>("pnlFantasia")->text(), QStringLiteral("DIST SUL"));
        // F6 is pressed with the focus in the grid and prints the payment order; the button then
        // prints the statement. This order decides which is impressos[0] and which is
        // impressos[1].
        g->setFocus();
        d.key(Qt::Key_F6);
        d.click(QStringLiteral("cmdImprimir"));
    });
    TEXTRATO_FORNECEDOR outro;
    FormDriver::run(outro, [&](FormDriver &d) {
        Dialogs::script({});
        // An unknown code has to be answered with a message. The Return in the field is what
        // starts the search.
        d.find<QLineEdit>("txtFornecedor")->setText(QStringLiteral("999"));
        d.focus(QStringLiteral("txtFornecedor"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Código Não Localizado !")});
    });
    ReportOutput::setPreviewHook({});
    // Asserted, not expected, because both documents are indexed below.
    ASSERT_EQ(impressos.size(), 2u);
    const ReportPage &extrato = impressos[1].pages.at(0);
    EXPECT_EQ(extrato.text(1), QString(95, QLatin1Char('-')));
    EXPECT_EQ(extrato.text(2).mid(76, 11), QStringLiteral("PAGINA.:001"));
    EXPECT_EQ(extrato.text(4), QStringLiteral("FORNECEDOR :00020-DIST SUL"));
    const QString linha = extrato.text(8);
    EXPECT_EQ(linha.left(5), QStringLiteral("NF100"));
    EXPECT_EQ(linha.mid(14, 5), QStringLiteral("01/01"));
    EXPECT_EQ(linha.mid(21, 6), QStringLiteral("BOLETO"));
    EXPECT_EQ(linha.mid(32, 10), hoje.addDays(-10).toString(QStringLiteral("dd/MM/yyyy")));
    // The blanks belong to the check: amounts are aligned to the right, so 1.000,00 with its eight
    // characters fills a column of nine after one blank.
    EXPECT_EQ(linha.mid(46, 9), QStringLiteral(" 1.000,00"));
    EXPECT_EQ(linha.mid(59, 5), QStringLiteral("   10"));
    EXPECT_EQ(linha.mid(70, 9), QStringLiteral("    33,00"));
    EXPECT_EQ(linha.mid(85, 10), QStringLiteral("  1.033,00"));
    EXPECT_EQ(extrato.text(9), QString(95, QLatin1Char('-')));
    EXPECT_EQ(extrato.text(10).left(12), QStringLiteral("   1 FATURAS"));
    // The total's twelve columns start at 83 and the line's ten start at 85, so both end at 95,
    // the width of the rule.
    EXPECT_EQ(extrato.text(10).mid(83, 12), QStringLiteral("    1.033,00"));
    const ReportPage &ordem = impressos[0].pages.at(0);
    EXPECT_EQ(ordem.text(3).mid(25, 18), QStringLiteral("ORDEM DE PAGAMENTO"));
    EXPECT_EQ(ordem.text(5).mid(13, 8), QStringLiteral("DIST SUL"));
    EXPECT_EQ(ordem.text(9).mid(1, 7), QStringLiteral("0000001"));
    // The payment order asks for the amount with interest, the same 1.033,00 as the statement.
    EXPECT_EQ(ordem.text(18).mid(41, 10), QStringLiteral("  1.033,00"));
    EXPECT_EQ(ordem.text(20).mid(41, 5), QStringLiteral("01/01"));
    EXPECT_EQ(ordem.text(33), QStringLiteral("+---------------------------+-----------------------------+--------------------------------+"));
}

// Records a protest through the form and reads back what was stored, then calls the module
// directly to play two workstations writing the same instalment.
TEST_F(PayablesForms, AProtestIsStoredAsItsFirstLetterWithTheInterestOnTheValue)
{
    const QDate hoje = QDate::currentDate();
    exec(QStringLiteral("UPDATE PAGAR_PARCELA SET VALOR = 500, VENCIMENTO = '%1' WHERE FATURA = 1")
             .arg(hoje.addDays(-10).toString(Qt::ISODate)));
    // The rate is a percentage a day: 500,00 x 0,20% x 10 days gives the 10,00 expected below.
    exec(QStringLiteral("UPDATE FORMAPGTO SET JURO_MORA = 0.20"));
    TPROTESTO_PAGAR f;
    FormDriver::run(f, [&](FormDriver &d) {
        Dialogs::script({});
        d.type(QStringLiteral("txtNumero"), QStringLiteral("2")); // company 2's bill
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Registro não localizado !!!")});
        d.find<QLineEdit>("txtNumero")->setText(QStringLiteral("1"));
        d.focus(QStringLiteral("txtNumero"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>("lblAtraso")->text(), QStringLiteral("10"));
        EXPECT_EQ(d.find<QLabel>("lblJuros")->text(), QStringLiteral("10,00"));
        EXPECT_EQ(d.find<QLabel>("lblFornecedor")->text(), QStringLiteral("00020-DISTRIBUIDORA <SUL> & CIA"));
        d.key(Qt::Key_F3);
        EXPECT_TRUE(f.editando());
        d.find<QLineEdit>("dbDataProtesto")->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
        // The first entry of the list is the affirmative one, stored as the single letter S.
        d.find<QComboBox>("cbProtestado")->setCurrentIndex(0);
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando());
    });
    EXPECT_EQ(valor("SELECT PROTESTO || '|' || DATA_PROTESTO FROM PAGAR_PARCELA WHERE FATURA = 1"),
              QStringLiteral("S|") + hoje.toString(Qt::ISODate));
    // a protest another workstation wrote meanwhile is not written over
    const ParcelaProtesto lida = LerParcelaProtesto(dm.CONEXAO, 1, 1);
    exec(QStringLiteral("UPDATE PAGAR_PARCELA SET PROTESTO = 'N' WHERE FATURA = 1"));
    EXPECT_FALSE(GravarProtesto(dm.CONEXAO, 1, lida, QStringLiteral("S"), hoje.addDays(1)));
    EXPECT_EQ(valor("SELECT PROTESTO FROM PAGAR_PARCELA WHERE FATURA = 1"), QStringLiteral("N"));
}

} // namespace
