// The statement, the protest and the collection notes on a database: the
// statement's lists hold only the working company's rows; deleting a title
// from it takes its instalments, settlements and their postings in one
// transaction, and only for the holder of the right; the statement of 200
// instalments as a PDF read back; the protest and the notes saved from
// their forms, never over another workstation's change; every form of the
// collection opens from its menu item; the title form's documents.
#include "../settlement/settlement_seed.h"

#include "receivables/collection_notes/collection_forms.h"
#include "receivables/protest/consent_letter.h"
#include "receivables/protest/protest_form.h"
#include "receivables/receivables_registration.h"
#include "receivables/settlement_module.h"
#include "receivables/settlement_rules.h"
#include "receivables/statement/statement_form.h"
#include "receivables/title_form.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/encoding/win1252.h"
#include "core/mainmenu/main_menu.h"
#include "core/net/email_registration.h"
#include "core/report/pdf_export.h"
#include "core/report/preview_dialog.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"
#include "register_db.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Parses the amount from dot-decimal text, so an expected 0.6 or 99.995 is compared as an exact
// Decimal and never passes through a double.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }
// Read once, when the test program starts, so due dates, settlement dates and expected delays in
// these tests count from the same day. Due dates are offsets from it: a bill made with `dias` = -5
// is five days late whenever the test runs.
const QDate kHoje = QDate::currentDate();

// Fixture on the test database: it seeds the settlement records, offers builders for titles,
// cheques and settlements, and counts rows straight from the tables. The forms get their subject
// through globals such as ClienteSelecionado, FaturaReceber and ChequeSelecionado, so a test sets
// the global first and runs the form afterwards.
class Collection : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the seed below writes through dm.CONEXAO.
        RegisterDbTest::SetUp();
        RegistrarFormulariosReceber();
        semente_baixa::registros(dm.CONEXAO);
        // Reports are suppressed by default, so no test waits on a preview. The mode is static,
        // which is why TearDown puts it back; a test that needs the preview changes the mode
        // itself.
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        // The form instances held by the registry are released before the base fixture is taken
        // down.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }

    // a title of the company for customer 10 with one instalment per
    // amount, the first due `dias` from today and each next one 30 days
    // later; bills receber * 1000 + instalment
    void titulo(int empresa, int receber, const std::vector<const char *> &valores, int dias, int cliente = 10)
    {
        // The header's TOTAL is summed from the instalments, so the title and its bills agree for
        // whatever list a test passes.
        Decimal total;
        for (const char *v : valores)
            total += d(v);
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                                "PLANO_CONTAS, ANOTACAO, PEDIDO, OS) VALUES (:RECEBER, :EMPRESA, :CLIENTE, :TITULO, "
                                ":EMISSAO, :TOTAL, 1, 1, 100, 'TITULO DE TESTE', 0, 0)"));
        q.setParam(QStringLiteral("RECEBER"), receber);
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("CLIENTE"), cliente);
        q.setParam(QStringLiteral("TITULO"), QStringLiteral("DOC%1").arg(receber));
        // The title is issued 30 days before its first due date: with `dias` = -5 it was issued 35
        // days ago.
        q.setParam(QStringLiteral("EMISSAO"), kHoje.addDays(dias - 30));
        q.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(total));
        q.ExecSQL();
        ::Query p(&dm.CONEXAO);
        // Each bill starts wholly open, with nothing received and no discount. The statement is
        // set once and executed again for each instalment, with its parameters replaced.
        p.setSQL(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                "VALOR_RECEBIDO, VALOR_DESCONTO, BANCO, CODIGO_COBRANCA) VALUES (:FATURA, :RECEBER, "
                                ":PARCELA, :VALOR, :VENCIMENTO, 30, 0, 0, 237, 1)"));
        for (int k = 1; k <= int(valores.size()); ++k) {
            // Title 7 with 200 instalments gets bills 7001 to 7200. The numbers of two titles stay
            // apart as long as a title has no more than 1000 instalments.
            p.setParam(QStringLiteral("FATURA"), receber * 1000 + k);
            p.setParam(QStringLiteral("RECEBER"), receber);
            p.setParam(QStringLiteral("PARCELA"), k);
            // PARCELA counts from 1 and the vector from 0, hence k - 1.
            p.setParam(QStringLiteral("VALOR"), QVariant::fromValue(d(valores[size_t(k - 1)])));
            // With `dias` = -5 the first bill fell due five days ago and the second is due in 25
            // days, so one title gives both an overdue and an undue row.
            p.setParam(QStringLiteral("VENCIMENTO"), kHoje.addDays(dias + 30 * (k - 1)));
            p.ExecSQL();
        }
    }
    // Inserts a cheque of 200 from customer 10, due ten days ago. The parameters come as returned,
    // then settled, but the columns stand as BAIXADO, DEVOLVIDO, so the two are swapped in the
    // last arg() call; keep both orders in step when changing either.
    void cheque(int empresa, int codigo, const char *devolvido, const char *baixado)
    {
        exec(QStringLiteral("INSERT INTO CHEQUE (EMPRESA, CODIGO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, TITULAR, "
                            "EMISSAO, VALOR, VENCIMENTO, BAIXADO, DEVOLVIDO, LIBERADO, LACTO_USUARIO, LACTO_TERMINAL, "
                            "LACTO_DATA, LACTO_HORA) VALUES (%1, %2, '000%2', 1, '1234', '5678', 10, 'JOSE', "
                            "'2026-01-01', 200, '%3', '%4', '%5', 'N', 'A', 'B', '2026-01-01', '10:00:00')")
                 .arg(empresa)
                 .arg(codigo)
                 .arg(kHoje.addDays(-10).toString(Qt::ISODate), QLatin1String(baixado), QLatin1String(devolvido)));
    }
    // a settlement of the bill posting to the journal and the cash book
    int baixar(int fatura, const char *valor)
    {
        TDMReceber dmr;
        DadosBaixa b;
        // The number is drawn once and goes into both the settlement and the account data, so the
        // postings carry the number of the settlement they belong to.
        b.numero = dmr.NumeroBaixa();
        b.fatura = fatura;
        b.valorRecebido = d(valor);
        b.dataRecebimento = kHoje;
        b.especie = 1;
        b.contaCorrente = semente_baixa::kConta;
        b.planoContas = semente::kContaCliente;
        b.historico = QStringLiteral("RECEBIMENTO");
        ContasBaixa c;
        // The company is fixed at 1, so this helper is only for bills of titles created for
        // company 1.
        c.empresa = 1;
        c.numero = b.numero;
        c.dataRecebimento = kHoje;
        c.titulo = QStringLiteral("DOC");
        c.razao = QStringLiteral("MERCADO BOM LTDA");
        c.contaCorrente = semente_baixa::kConta;
        c.planoMovimento = semente_baixa::kPlanoCaixa;
        // The title's account and the settlement's account are both the customer account; only the
        // cash movement, the interest and the discount use accounts of their own.
        c.planoTitulo = semente::kContaCliente;
        c.planoBaixa = semente::kContaCliente;
        c.planoJuro = semente_baixa::kPlanoJuro;
        c.planoDesconto = semente_baixa::kPlanoDesconto;
        c.valorRecebido = b.valorRecebido;
        // The postings are worked out from `c`, so each of its fields must be filled before this
        // line. InserirBaixa then receives them inside the settlement itself.
        b.lancamentos = LancamentosDaBaixa(c);
        return dmr.InserirBaixa(b);
    }
    // A null result, such as MIN over an empty table, converts to 0.
    int contar(const QString &sql) { return scalar(sql).toInt(); }
};

// Puts rows of two companies under the same customer, reads the statement once through
// LerExtratoCliente and once through the form, and expects both to agree.
TEST_F(Collection, TheStatementListsOnlyTheWorkingCompanysRows)
{
    // Bill 1001 is five days late and bill 1002 is due in 25 days.
    titulo(1, 1, {"100", "100"}, -5);
    // Bill 2001 has the same customer and due date as 1001, so only the company filter can keep it
    // out of the list.
    titulo(2, 2, {"300"}, -5);
    cheque(1, 1, "S", "S");  // returned: pending
    cheque(1, 2, "N", "S");  // cashed: not pending
    cheque(2, 3, "S", "S");  // another company's
    // Leaves 60 of the 100 open on bill 1001, which therefore stays on the list and also gives the
    // statement one settlement.
    baixar(1001, "40");
    const ExtratoCliente e = LerExtratoCliente(dm.CONEXAO, 1, 10, kHoje);
    ASSERT_EQ(e.parcelas.size(), 2u);
    EXPECT_EQ(e.parcelas[0].fatura, 1001);
    EXPECT_EQ(e.parcelas[0].valorAberto, d("60"));
    // 60 x 0,2 % x 5 days
    EXPECT_EQ(e.parcelas[0].juros, d("0.6"));
    ASSERT_EQ(e.cheques.size(), 1u);
    EXPECT_EQ(e.cheques[0].codigo, 1);
    EXPECT_EQ(e.baixas.size(), 1);
    // Two bills are open but only 1001 is past its due date, so one is counted.
    EXPECT_EQ(e.totais.vencidas, 1);
    EXPECT_EQ(TaxaJuroChequeDevolvido(dm.CONEXAO, 1), d("0.3"));

    // The form takes its customer from this global, so it is set before the form is built.
    ClienteSelecionado = 10;
    TEXTRATO_CLIENTE extrato;
    FormDriver::run(extrato, [&](FormDriver &drv) {
        EXPECT_EQ(drv.find<QTableWidget>("dbgPendente")->rowCount(), 2);
        EXPECT_EQ(drv.find<QLabel>("pnlPendentes")->text(), QStringLiteral("(001) Fatura(s) pendente !!!"));
        // The overdue total is the open amount alone, without the 0,60 of interest.
        EXPECT_EQ(drv.find<QLabel>("pnlTotalVencido")->text(), QStringLiteral("60,00"));
        // 60,00 overdue + 0,60 interest + 100,00 of the bill not yet due = 160,60.
        EXPECT_EQ(drv.find<QLabel>("pnlTotal")->text(), QStringLiteral("160,60"));
        EXPECT_EQ(drv.find<QTableWidget>("dbgPendente")->item(0, 13)->text(), QStringLiteral("VENCIDA !!!"));
        EXPECT_EQ(drv.find<QTableWidget>("dbgPendente")->item(0, 0)->background().color(), QColor(255, 128, 128));
        EXPECT_EQ(drv.find<QTableWidget>("dbgCheques")->rowCount(), 1);
        EXPECT_EQ(drv.find<QTableWidget>("dbgBaixas")->rowCount(), 1);
        EXPECT_EQ(drv.find<QLabel>("pnlBaixasTotal")->text(), QStringLiteral("40,00"));
        // a code that does not exist keeps what is shown
        drv.find<QLineEdit>("txtCliente")->clear();
        // The old code is cleared above, so that typing 999 does not add to the 10 already in the
        // field.
        drv.type(QStringLiteral("txtCliente"), QStringLiteral("999"));
        drv.key(Qt::Key_Return);
        EXPECT_EQ(drv.find<QTableWidget>("dbgPendente")->rowCount(), 2);
        drv.click(QStringLiteral("cmdFinalizar"));
    });
    EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Atenção: Código Não Localizado !")));
    // the bill of the current row goes back to the form that looked it up
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("1001"));

    // the company's consumer of the NFC-e is nobody's statement
    exec(QStringLiteral("UPDATE EMPRESA SET NFCE_CONSUMIDOR = 10 WHERE EMPRESA = 1"));
    // The same customer is preselected, but it is now the company's NFCE_CONSUMIDOR: the form must
    // open empty and reset the selection to 0.
    ClienteSelecionado = 10;
    TEXTRATO_CLIENTE consumidor;
    FormDriver::run(consumidor, [&](FormDriver &drv) {
        EXPECT_EQ(drv.find<QLineEdit>("txtCliente")->text(), QString());
        EXPECT_EQ(drv.find<QTableWidget>("dbgPendente")->rowCount(), 0);
    });
    EXPECT_EQ(ClienteSelecionado, 0);
}

// Tries the deletion in turn without the right, for another company's title and for a title with a
// journal entry, checking that nothing went, and only then lets it through and counts what is
// left.
TEST_F(Collection, DeletingATitleTakesItsSettlementsAndTheirPostingsOnlyForTheHolderOfTheRight)
{
    titulo(1, 1, {"100", "100"}, -5);
    titulo(2, 2, {"300"}, -5);
    // One bill is settled in full and the other in part, so the deletion has to take the
    // settlements of both.
    baixar(1001, "100");
    baixar(1002, "30");
    // Without postings to begin with, the zero counts at the end would prove nothing, so the test
    // stops here if there are none.
    ASSERT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM CAIXA")), 0);
    ASSERT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM CONTABIL")), 0);
    // Adds up the title, its two instalments and the settlements. RECEBER_BAIXA is counted without
    // a filter, which works because only title 1 is settled in this test.
    auto restam = [&] {
        return contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE RECEBER = 1")) +
               contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA WHERE RECEBER = 1")) +
               contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA"));
    };
    const int antes = restam();
    // the login name decides nothing: a user without the right is refused
    UsuarioSuper = QStringLiteral("N");
    UsuarioAtual = QStringLiteral("SUPERVISOR");
    ClienteSelecionado = 10;
    {
        TEXTRATO_CLIENTE extrato;
        FormDriver::run(extrato, [&](FormDriver &drv) {
            // The Delete key goes to the widget with the focus, so the grid needs it first.
            drv.focus(QStringLiteral("dbgPendente"));
            drv.key(Qt::Key_Delete);
        });
    }
    EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Acesso negado !!!")));
    EXPECT_EQ(restam(), antes);
    // another company's title is not reached
    EXPECT_EQ(ExcluirTituloExtrato(dm.CONEXAO, 1, 2), ExclusaoTitulo::NaoEncontrado);
    // a title posted to the journal stays until its entry goes
    const int lancamento = contar(QStringLiteral("SELECT MIN(LANCAMENTO) FROM CONTABIL"));
    exec(QStringLiteral("UPDATE RECEBER SET LOTE_CONTABILIDADE = %1 WHERE RECEBER = 1").arg(lancamento));
    EXPECT_EQ(ExcluirTituloExtrato(dm.CONEXAO, 1, 1), ExclusaoTitulo::LancadoNaContabilidade);
    EXPECT_EQ(restam(), antes);
    // The link is cleared again; otherwise the deletion below would be refused for the journal
    // entry and not reach the part under test.
    exec(QStringLiteral("UPDATE RECEBER SET LOTE_CONTABILIDADE = NULL WHERE RECEBER = 1"));

    // Only the flag changes and the user name stays the same, so the different outcome comes from
    // the right alone.
    UsuarioSuper = QStringLiteral("S");
    // Answers the confirmation that the deletion asks for.
    Dialogs::script({Dialogs::Yes});
    {
        TEXTRATO_CLIENTE extrato;
        FormDriver::run(extrato, [&](FormDriver &drv) {
            drv.focus(QStringLiteral("dbgPendente"));
            drv.key(Qt::Key_Delete);
            EXPECT_EQ(drv.find<QTableWidget>("dbgPendente")->rowCount(), 0);
        });
    }
    EXPECT_EQ(restam(), 0);
    // The cash book and the journal end up wholly empty because no other title had postings.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CAIXA")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTABIL")), 0);
    // The other company's instalment is still there: the deletion did not spread through the
    // shared customer.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA WHERE RECEBER = 2")), 1);
}

// Builds the printed statement, exports it to PDF and reads the text back with an outside program,
// so the check covers the file and not only the report in memory.
TEST_F(Collection, TheStatementOfTwoHundredInstalmentsAsAPdf)
{
    // The program is searched for in the PATH; on a machine without it the test is skipped, not
    // failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    std::vector<const char *> valores(200, "10.00");
    // Only the first bill, three days late, is overdue; the others follow at steps of 30 days. 200
    // x 10,00 gives the 2.000,00 looked for at the end.
    titulo(1, 7, valores, -3);
    const ExtratoCliente e = LerExtratoCliente(dm.CONEXAO, 1, 10, kHoje);
    ASSERT_EQ(e.parcelas.size(), 200u);
    TextReport r;
    ImprimirExtrato(r, e, QStringLiteral("LOJA TESTE"), kHoje, d("0.3"));
    // 54 rows on the first page, 63 on each next one
    ASSERT_EQ(r.Documento().pageCount(), 4);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("extrato.pdf"));
    ASSERT_TRUE(ExportarPDF(r.Documento(), pdf));
    QProcess p;
    // -layout keeps the columns side by side and the final "-" sends the text to standard output,
    // where it is read below.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so four of them mean four pages.
    EXPECT_EQ(texto.count(QLatin1Char('\f')), 4);
    EXPECT_TRUE(texto.contains(QStringLiteral("Extrato de contas a receber")));
    EXPECT_TRUE(texto.contains(QStringLiteral("00010-MERCADO BOM LTDA")));
    // The first and the last bill are looked for, so rows lost at either end would show.
    EXPECT_TRUE(texto.contains(QStringLiteral("7001")));
    EXPECT_TRUE(texto.contains(QStringLiteral("7200")));
    EXPECT_TRUE(texto.contains(QStringLiteral("200 FATURAS"))) << texto.right(2000).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("2.000,00")));
}

TEST_F(Collection, TheStatementsEmailWritesTheEscapedPageAndPresetsTheDialog)
{
    QTemporaryDir pasta;
    // The deployment is prepared in the temporary folder and its drive C root moved there before
    // the form runs, so the test does not depend on the machine's own folders.
    Deployment::ensure(pasta.path());
    Deployment::load(pasta.path());
    Deployment::current().setDriveCRoot(pasta.filePath(QStringLiteral("c")));
    ASSERT_TRUE(QDir().mkpath(pasta.filePath(QStringLiteral("c/html"))));
    // The trade name carries angle brackets, so the page shows whether database text is escaped.
    exec(QStringLiteral("UPDATE CLIENTE SET EMAIL = 'compras@mercadobom.com.br', FANTASIA = 'MERCADO <BOM>' "
                        "WHERE CLIENTE = 10"));
    titulo(1, 1, {"100"}, -5);
    // SetUp registers only the receivables forms; the e-mail dialog has to be registered before
    // the button can open it.
    RegistrarFormulariosEmail();
    ClienteSelecionado = 10;
    TEXTRATO_CLIENTE extrato;
    QString destino, anexo;
    FormDriver::run(extrato, [&](FormDriver &drv) {
        // The handler is set before the click because the dialog runs inside it. It copies the
        // fields to outer variables, which are compared after the form has ended.
        FormDriver::onNextModal([&](FormDriver &email) {
            destino = email.find<QLineEdit>("txtDestino")->text();
            anexo = email.find<QLineEdit>("txtAnexoI")->text();
        });
        drv.click(QStringLiteral("cmdEmail"));
    });
    EXPECT_EQ(destino, QStringLiteral("compras@mercadobom.com.br"));
    EXPECT_EQ(anexo, CaminhoExtratoHtml());
    QFile f(CaminhoExtratoHtml());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The page is written in Windows-1252, so the bytes are decoded as such before the texts are
    // compared.
    const QString html = win1252::decode(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<h5>Cliente:MERCADO &lt;BOM&gt;</h5>")));
    EXPECT_TRUE(html.contains(QStringLiteral("1 Faturas")));
}

// Saves the protest once, then enters editing again and changes the same bill over a second
// connection, so the second save must be refused. What is stored in the end is the first save plus
// the other workstation's fee.
TEST_F(Collection, TheProtestIsSavedFromItsFormAndNeverOverAnotherWorkstationsChange)
{
    titulo(1, 1, {"100"}, -10);
    titulo(2, 2, {"300"}, -10);
    exec(QStringLiteral("UPDATE FORMAPGTO SET JURO_MORA = 0.5"));
    // The notary's name and fee belong to the city, and the next statement makes that city the
    // customer's place of protest; the form's labels depend on both.
    exec(QStringLiteral("UPDATE CIDADE SET CARTORIO = '1 TABELIONATO', VLR_PROTESTO = 12 WHERE CIDADE = 7"));
    exec(QStringLiteral("UPDATE CLIENTE SET PROTESTO_CIDADE = 7 WHERE CLIENTE = 10"));
    // A zero fee in the slip settings is what brings up the warning expected in lblAvisos.
    exec(QStringLiteral("UPDATE BOLETO SET TAXA_PROTESTO = 0 WHERE EMPRESA = 1"));
    FaturaReceber = 1001;
    Dialogs::script({Dialogs::Yes}); // the cancel of the refused save
    TPROTESTO_RECEBER protesto;
    FormDriver::run(protesto, [&](FormDriver &drv) {
        EXPECT_EQ(drv.find<QLabel>("lblCliente")->text(), QStringLiteral("00010-MERCADO BOM LTDA"));
        EXPECT_EQ(drv.find<QLabel>("lblAtraso")->text(), QStringLiteral("10"));
        EXPECT_EQ(drv.find<QLabel>("lblJuros")->text(), QStringLiteral("5,00")); // 100 x 0,5 % x 10
        EXPECT_EQ(drv.find<QLabel>("lblPraca")->text(), QStringLiteral("CURITIBA"));
        EXPECT_EQ(drv.find<QLabel>("lblCartorio")->text(), QStringLiteral("1 TABELIONATO"));
        EXPECT_EQ(drv.find<QLabel>("lblVlrTaxaProtesto")->text(), QStringLiteral("12,00"));
        EXPECT_EQ(drv.find<QLabel>("lblAvisos")->text(),
                  QStringLiteral("Falta informar o valor da taxa de emissão de protesto no cadastro de boletos !!!"));
        drv.key(Qt::Key_F3);
        // The first entry of the box is the one stored as "S", as the read at the end shows. Enter
        // on the box then fills in today's date.
        drv.find<QComboBox>("cbProtesto")->setCurrentIndex(0);
        drv.focus(QStringLiteral("cbProtesto"));
        drv.key(Qt::Key_Return);
        EXPECT_EQ(drv.find<QLineEdit>("txtDataProtesto")->text(), kHoje.toString(QStringLiteral("dd/MM/yyyy")));
        drv.find<QLineEdit>("txtTaxaBanco")->setText(QStringLiteral("8,50"));
        drv.find<QLineEdit>("txtTaxaCartorio")->setText(QStringLiteral("12"));
        drv.find<QLineEdit>("txtAnotacao")->setText(QStringLiteral("ENVIADO AO CARTORIO"));
        // F5 saves, and a save that went through leaves the editing state.
        drv.key(Qt::Key_F5);
        EXPECT_FALSE(protesto.editando());

        // another workstation changes the fee after this one read the bill
        drv.key(Qt::Key_F3);
        // A connection of its own with the same parameters stands for the other workstation; the
        // form keeps working on dm.CONEXAO.
        Connection estacao;
        estacao.params() = db.params();
        estacao.Open();
        ::Query outra(&estacao);
        outra.setSQL(QStringLiteral("UPDATE RECEBER_PARCELA SET TAXA_PROTESTO_BANCO = 9 WHERE FATURA = 1001"));
        outra.ExecSQL();
        drv.find<QLineEdit>("txtTaxaBanco")->setText(QStringLiteral("1"));
        drv.key(Qt::Key_F5);
        // A refused save stays in editing, so the user still has what was typed; F6 then cancels
        // it with the scripted Yes.
        EXPECT_TRUE(protesto.editando());
        drv.key(Qt::Key_F6);
        // another company's bill is not found
        drv.find<QLineEdit>("txtCodigo")->setText(QStringLiteral("2001"));
        drv.focus(QStringLiteral("txtCodigo"));
        drv.key(Qt::Key_Return);
        EXPECT_EQ(drv.find<QLabel>("lblCliente")->text(), QString());
    });
    const QStringList textos = Dialogs::shownTexts();
    EXPECT_TRUE(textos.contains(QString::fromUtf8(kAvisoAlteradoOutroUsuario)));
    EXPECT_TRUE(textos.contains(QString::fromUtf8(kAvisoRegistroNaoLocalizado)));
    const FaturaCobranca f = LerFaturaCobranca(dm.CONEXAO, 1, 1001);
    EXPECT_EQ(f.protesto, QStringLiteral("S"));
    EXPECT_EQ(f.protestoData, kHoje);
    // 9 is the other workstation's value: neither the 8,50 saved first nor the 1 of the refused
    // save.
    EXPECT_EQ(f.taxaProtestoBanco, d("9"));
    EXPECT_EQ(f.taxaCartorioCidade, d("12"));
    EXPECT_EQ(f.anotacaoProtesto, QStringLiteral("ENVIADO AO CARTORIO"));
    // the fees reach the statement's amount due once overdue
    const ExtratoCliente e = LerExtratoCliente(dm.CONEXAO, 1, 10, kHoje);
    ASSERT_EQ(e.parcelas.size(), 1u);
    EXPECT_EQ(e.parcelas[0].valorReceber, d("126")); // 100 + 5 + 9 + 12
}

// Saves notes from the bill's form and the cheque's form and reads them back, to see what the save
// writes by itself: user, terminal, day and, where it is missing, the protest date.
TEST_F(Collection, CollectionNotesStampTheBillAndTheCheque)
{
    titulo(1, 1, {"100", "100"}, -10);
    // Bill 1002 already has a protest date and 1001 has none, so the loop covers both cases: the
    // missing one becomes today, the existing one is kept.
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET PROTESTO_DATA = '2026-01-02' WHERE FATURA = 1002"));
    cheque(1, 1, "S", "S");
    Dialogs::script({Dialogs::Yes});
    for (int fatura : {1001, 1002}) {
        FaturaReceber = fatura;
        TfrmCobranca_Receber cobranca;
        FormDriver::run(cobranca, [&](FormDriver &drv) {
            EXPECT_EQ(drv.find<QLabel>("lblValorReceber")->text(), QStringLiteral("100,00"));
            // 100 x 0,2 % x 10 days; the second bill is not due yet
            EXPECT_EQ(drv.find<QLabel>("lblJuros")->text(), fatura == 1001 ? QStringLiteral("2,00") : QStringLiteral("0,00"));
            drv.key(Qt::Key_F3);
            drv.find<QLineEdit>("txtPosicao")->setText(QStringLiteral("VAI PAGAR SEXTA"));
            drv.focus(QStringLiteral("memHistorico"));
            drv.type(QStringLiteral("Ligou"));
            drv.key(Qt::Key_Escape); // the memo keeps the form open
            EXPECT_TRUE(drv.isOpen());
            // F5 works from inside the memo too, and the form leaves editing.
            drv.key(Qt::Key_F5);
            EXPECT_FALSE(cobranca.editando());
        });
    }
    const FaturaCobranca semData = LerFaturaCobranca(dm.CONEXAO, 1, 1001);
    EXPECT_EQ(semData.anotacaoCobranca, QStringLiteral("VAI PAGAR SEXTA"));
    EXPECT_EQ(semData.historicoCobranca, QStringLiteral("Ligou"));
    EXPECT_EQ(semData.protestoData, kHoje);
    // The note gives the bill a protest date without marking it as protested.
    EXPECT_EQ(semData.protesto, QString());
    EXPECT_EQ(semData.usuarioCobranca, QStringLiteral("JOAO SILVA"));
    EXPECT_EQ(semData.terminalCobranca, QStringLiteral("CAIXA01"));
    EXPECT_EQ(semData.dataCobranca, kHoje);
    EXPECT_EQ(LerFaturaCobranca(dm.CONEXAO, 1, 1002).protestoData, QDate(2026, 1, 2));
    // a bill settled but for half a cent is not overdue, whatever its date
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 99.995 WHERE FATURA = 1001"));
    FaturaReceber = 1001;
    TfrmCobranca_Receber quitada;
    FormDriver::run(quitada, [&](FormDriver &drv) {
        EXPECT_EQ(drv.find<QLabel>("lblAtraso")->text(), QStringLiteral("0"));
        EXPECT_EQ(drv.find<QLabel>("lblJuros")->text(), QStringLiteral("0,00"));
    });
    // Consult opens the bill's customer statement and loads the bill picked there
    FaturaReceber = 1002;
    TfrmCobranca_Receber consulta;
    FormDriver::run(consulta, [&](FormDriver &drv) {
        // Set before F7, because the statement opens as a modal inside that key press.
        FormDriver::onNextModal([&](FormDriver &extrato) {
            EXPECT_EQ(extrato.find<QLineEdit>("txtCliente")->text(), QStringLiteral("10"));
            // The first row is bill 1001, and finishing the statement hands the bill of the
            // current row back to this form.
            extrato.find<QTableWidget>("dbgPendente")->setCurrentCell(0, 0);
            extrato.click(QStringLiteral("cmdFinalizar"));
        });
        drv.key(Qt::Key_F7);
        EXPECT_EQ(drv.find<QLineEdit>("txtCodigo")->text(), QStringLiteral("1001"));
        // 100 - 99.995 leaves 0.005, which is shown as 0,01: the display rounds the half cent up,
        // while the same bill counts as not overdue.
        EXPECT_EQ(drv.find<QLabel>("lblValorReceber")->text(), QStringLiteral("0,01"));
    });

    ChequeSelecionado = 1;
    TfrmCobranca_Cheque cheque;
    FormDriver::run(cheque, [&](FormDriver &drv) {
        drv.key(Qt::Key_F3);
        // The date typed here is not what gets stored; the read below finds today, so the save
        // stamps the day itself.
        drv.find<QLineEdit>("txtDataCobranca")->setText(QStringLiteral("01/01/2020"));
        drv.focus(QStringLiteral("txtPosicao"));
        // Typed in small letters and stored as SEM FUNDOS: the position is turned to capitals,
        // while the bill's memo kept "Ligou" as typed.
        drv.type(QStringLiteral("sem fundos"));
        drv.key(Qt::Key_Return); // Enter in the position saves
        EXPECT_FALSE(cheque.editando());
        // a code that is not a number
        drv.find<QLineEdit>("txtCodigo")->setText(QStringLiteral("X1"));
        drv.focus(QStringLiteral("txtCodigo"));
        drv.key(Qt::Key_Return);
    });
    EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("ERRO: ATENÇÃO VERIFIQUE A DIGITAÇÃO")));
    const ChequeCobranca ch = LerChequeCobranca(dm.CONEXAO, 1, 1);
    EXPECT_EQ(ch.anotacaoCobranca, QStringLiteral("SEM FUNDOS"));
    EXPECT_EQ(ch.dataCobranca, kHoje);
    // The cheque belongs to company 1, so a read for company 2 reports that it does not exist.
    EXPECT_EQ(LerChequeCobranca(dm.CONEXAO, 2, 1).existe, false);
}

// Calls the save functions without the forms. Each save receives the record as it was read, and is
// refused when the stored note has changed since that read.
TEST_F(Collection, ANoteSavedByAnotherWorkstationSinceTheReadIsNotOverwritten)
{
    titulo(1, 1, {"100"}, -10);
    titulo(2, 2, {"100"}, -10);
    cheque(1, 1, "S", "S");
    // Both records are read before the other workstation writes, so they are out of date by the
    // time they are used below.
    const FaturaCobranca fatura = LerFaturaCobranca(dm.CONEXAO, 1, 1001);
    const ChequeCobranca ch = LerChequeCobranca(dm.CONEXAO, 1, 1);
    Connection estacao;
    estacao.params() = db.params();
    estacao.Open();
    CarimboCobranca outra{QStringLiteral("MARIA"), QStringLiteral("CAIXA02"), kHoje, QTime(9, 0, 0)};
    // The other workstation passes a fresh read of its own, so its save must succeed; the rest of
    // the test means nothing without it, hence the ASSERT.
    ASSERT_TRUE(GravarCobrancaFatura(estacao, 1, LerFaturaCobranca(estacao, 1, 1001), QStringLiteral("LIGAR AMANHA"),
                                     QString(), outra));
    ASSERT_TRUE(GravarCobrancaCheque(estacao, 1, LerChequeCobranca(estacao, 1, 1), QStringLiteral("DEPOSITAR"),
                                     QString(), outra));
    // This stamp is one second later than the other, yet the later time does not win: what counts
    // is what was read.
    const CarimboCobranca esta{QStringLiteral("JOAO"), QStringLiteral("CAIXA01"), kHoje, QTime(9, 0, 1)};
    EXPECT_FALSE(GravarCobrancaFatura(dm.CONEXAO, 1, fatura, QStringLiteral("PAGA SEXTA"), QString(), esta));
    EXPECT_FALSE(GravarCobrancaCheque(dm.CONEXAO, 1, ch, QStringLiteral("DEVOLVER"), QString(), esta));
    EXPECT_EQ(LerFaturaCobranca(dm.CONEXAO, 1, 1001).anotacaoCobranca, QStringLiteral("LIGAR AMANHA"));
    EXPECT_EQ(LerChequeCobranca(dm.CONEXAO, 1, 1).usuarioCobranca, QStringLiteral("MARIA"));
    // another company's bill is never written
    FaturaCobranca deOutra = fatura;
    // The copied record dates from before the first note, and bill 2001 has no note either, so the
    // refusal is down to the company and not to a changed note.
    deOutra.fatura = 2001;
    EXPECT_FALSE(GravarCobrancaFatura(dm.CONEXAO, 1, deOutra, QStringLiteral("X"), QString(), esta));
    EXPECT_EQ(LerFaturaCobranca(dm.CONEXAO, 2, 2001).anotacaoCobranca, QString());
}

// No title is inserted: the customer comes from the database, while the bill's number, due date
// and value are only what is typed in the form.
TEST_F(Collection, TheLetterOfConsentPrintsTheTypedBill)
{
    // A natural person, so the letter must print the CPF.
    exec(QStringLiteral("UPDATE CLIENTE SET PESSOA = 'F', CPF = '123.456.789-09' WHERE CLIENTE = 10"));
    TfrmCartaAnuencia carta;
    FormDriver::run(carta, [&](FormDriver &drv) {
        drv.type(QStringLiteral("txtCliente"), QStringLiteral("10"));
        drv.key(Qt::Key_Return);
        EXPECT_EQ(drv.find<QLabel>("lblRazao")->text(), QStringLiteral("MERCADO BOM LTDA"));
        drv.find<QLineEdit>("txtDuplicata")->setText(QStringLiteral("1234"));
        drv.find<QLineEdit>("txtVencimento")->setText(QStringLiteral("10/12/2026"));
        // Typed with one decimal and printed as 1.500,50.
        drv.find<QLineEdit>("txtValor")->setText(QStringLiteral("1500,5"));
        drv.click(QStringLiteral("cmdOK"));
    });
    // The report is a member of the form object, which outlives the run, so the page can still be
    // read here.
    const ReportPage &p = carta.CARTA.Documento().pages.at(0);
    // The first nine columns are the left margin and are left out of the comparison.
    EXPECT_EQ(p.text(26).mid(9), QStringLiteral("REF. DUPLICATA    1234  VENCIMENTO: 10/12/2026  VALOR R$: 1.500,50"));
    EXPECT_EQ(p.text(29).mid(9), QStringLiteral("      CPF : 123.456.789-09"));
    EXPECT_TRUE(p.text(37).mid(9).startsWith(QStringLiteral("inscrita no  CPF Nr     123.456.789-09, liquidou")));
    EXPECT_EQ(p.text(55).mid(49), QStringLiteral("LOJA TESTE LTDA"));
    EXPECT_FALSE(carta.CARTA.UsaGerenciadorImpr);
}

TEST_F(Collection, TheTitleFormsDocumentMenuPrintsTheTitleOnShow)
{
    // Six instalments are one more than a page of the carnet holds, so its page break is tested as
    // well.
    titulo(1, 1, {"10", "10", "10", "10", "10", "10"}, 5);
    std::vector<ReportDocument> documentos;
    // Replaces the fixture's suppressed mode, because here the preview has to open for the hook to
    // see the document; it then closes by itself.
    ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
    // The vector holds documents by value, so they are still there once their previews are gone.
    ReportOutput::setPreviewHook([&](PreviewDialog &p) { documentos.push_back(p.documento()); });
    ReceberSelecionado = 1;
    TLCT_RECEBER tela;
    FormDriver::run(tela, [&](FormDriver &) {
        for (const char *entrada : {"MNUCarnet", "MNUDuplicata", "MNUDestinatrio"})
            tela.MNURapido->findChild<QAction *>(QString::fromLatin1(entrada))->trigger();
    });
    // The hook refers to a local variable of this test and must not stay set after it ends.
    ReportOutput::setPreviewHook({});
    // One document for each menu entry, in the order of the loop above.
    ASSERT_EQ(documentos.size(), 3u);
    EXPECT_EQ(documentos[0].pageCount(), 2); // six instalments: five sections, then one
    EXPECT_EQ(documentos[1].pageCount(), 6);
    EXPECT_EQ(documentos[2].pages.at(0).text(12).mid(4), QStringLiteral("DESTINO.:MERCADO BOM"));
}

TEST_F(Collection, EachFormOfTheCollectionOpensFromItsMenuItem)
{
    // Each pair holds the name of a menu item and the object name of the form it must open.
    const char *entradas[][2] = {{"MNUExtratoCliente", "TEXTRATO_CLIENTE"},
                                 {"MNUProtestoTitulosReceber", "TPROTESTO_RECEBER"},
                                 {"MNUCartadeAnuencia", "TfrmCartaAnuencia"},
                                 {"MNUCobrancaFatura", "TfrmCobranca_Receber"},
                                 {"MNUCobrancaChequeDevolvido", "TfrmCobranca_Cheque"}};
    for (const auto &e : entradas) {
        // Declared inside the loop, so it starts empty each time: an item that opens nothing fails
        // the name comparison instead of passing on the form before it.
        QString aberto;
        FormDriver::onNextModal([&](FormDriver &drv) {
            aberto = drv.form().objectName();
            // The focused field is read before Escape, since a field that keeps the key for itself
            // is what the failure message has to name.
            const QString foco = drv.focusedName();
            drv.key(Qt::Key_Escape);
            EXPECT_FALSE(drv.isOpen()) << e[1] << " Esc in " << foco.toStdString();
        });
        EXPECT_TRUE(ExecutarItemMenu(QString::fromLatin1(e[0]))) << e[0];
        EXPECT_EQ(aberto, QString::fromLatin1(e[1]));
    }
}

} // namespace
