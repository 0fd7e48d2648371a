// The bank slips of the receivable title form as a clerk uses them: a setup
// picked for the title's instalments, each with its own slip number (two
// workstations never number two slips alike); the preview walking through
// the instalments, the printed run, the slip pictures with their e-mail
// (the slips attached), and the dot-matrix run with its check.
#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"

#include "receivables/receivables_registration.h"
#include "receivables/settlement_form.h"
#include "receivables/slips/slip_preparation.h"
#include "receivables/title_form.h"

#include "banking/banking_registration.h"
#include "banking/slipkit/slip_title.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/forms/edit_grid.h"
#include "core/net/email_registration.h"
#include "core/report/drawing_output.h"
#include "core/report/text_report.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The fixture gives each test a database with company 1, customer 10, one bank setup with code 2
// and title 34, and a settings folder of its own under a temporary directory. The tests drive the
// real forms through FormDriver and then compare what the database, the dialogs or the recorded
// drawing output hold. State passes between test and form through globals such as
// ReceberSelecionado and the e-mail fields, so a test sets them before the form opens and reads
// them after it acts.
class TitleSlips : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        RegistrarFormulariosReceber();
        RegistrarFormulariosBanco();
        RegistrarFormulariosEmail();
        semente::cadastros(dm.CONEXAO);
        exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (104, 'CAIXA ECONOMICA FEDERAL')"));
        // NUMERO is the counter the slip numbers are drawn from. It starts at 1, so the first slip
        // of this setup gets number 1 and the counter then stands at 2. The fee of 2.50 and the
        // message come back later in the grid and on the dot-matrix pages.
        exec(QStringLiteral("INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO, AGENCIA, AGENCIA_DIGITO, "
                            "CONTA, CONTA_DIGITO, CEDENTE, CONVENIO, CARTEIRA, NUMERO, TAXA_COBRANCA, IMP_MSG_1, TEXTO_MSG_1) "
                            "VALUES (1, 2, 'CAIXA', 104, '1234', '5', '12345', '6', '5507', '1234567', 'SR', 1, 2.50, 'S', "
                            "'NAO RECEBER APOS 30 DIAS')"));
        titulo(34);
        // the settings of this run alone: the other test processes keep theirs
        antiga_ = Deployment::current().folder();
        // The old folder has to be read before this load, because afterwards current() answers for
        // the temporary one. The drive root is set on the loaded settings, so it has to follow the
        // load as well.
        Deployment::load(pasta_.path());
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
        QDir().mkpath(PastaImagensBoleto());
        // The title form opens on this title by itself, which is why the tests never type its
        // number.
        ReceberSelecionado = 34;
    }
    void TearDown() override
    {
        // The old settings come back while pasta_ still exists. The temporary directory goes with
        // the fixture object, after TearDown, so the settings never point at a deleted folder.
        Deployment::load(antiga_);
        RegisterFormsTest::TearDown();
    }
    // a title of three instalments of 100,00 without bank, bills receber * 10 + k
    void titulo(int receber)
    {
        // Both %1 markers take the same number, so title 34 carries the document NF34.
        exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                            "PLANO_CONTAS, ANOTACAO, PEDIDO, OS) VALUES (%1, 1, 10, 'NF%1', '2026-01-05', 300, 1, 1, "
                            "100, 'REF', 0, 0)")
                 .arg(receber));
        // Title 34 gets bills 341, 342 and 343, due on 2026-02-04, 2026-03-06 and 2026-04-05. They
        // start with bank 0 and an empty slip number, the state in which the form has to ask for a
        // setup first.
        for (int k = 1; k <= 3; ++k)
            exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                "VALOR_RECEBIDO, VALOR_DESCONTO, BANCO, BOLETO) VALUES (%1, %2, %3, 100, :V, %4, 0, 0, "
                                "0, '')")
                     .arg(receber * 10 + k)
                     .arg(receber)
                     .arg(k)
                     .arg(30 * k)
                     .replace(QStringLiteral(":V"), QStringLiteral("'%1'").arg(QDate(2026, 1, 5).addDays(30 * k).toString(Qt::ISODate))));
    }
    // "&C - Gerar Boleto" with the setup picked in its search
    void gerarBoletos(TLCT_RECEBER &f, int codigo)
    {
        // The handler has to be in place before the action is triggered, since the search is modal
        // and the test gets no other chance to act until it closes. The cast is unchecked, so the
        // next modal has to be a search form.
        FormDriver::onNextModal([codigo](FormDriver &d) {
            auto &s = static_cast<PesquisaBase &>(d.form());
            // The walk ends at Eof when the code is not listed, and OK is clicked all the same. A
            // wrong code therefore shows up in the caller's checks and not here.
            while (s.PESQUISA.FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger() != codigo && !s.PESQUISA.Eof())
                s.PESQUISA.Next();
            d.click(QStringLiteral("cmdOK"));
        });
        f.MNURapido->findChild<QAction *>(QStringLiteral("MNUGerarBoleto"))->trigger();
    }
    // Joins the first column of each row with blanks, in the order of the query, so callers need
    // an ORDER BY and have to concatenate several columns in the SQL itself. No rows give an empty
    // text.
    QString valores(const QString &sql)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.Open();
        QStringList l;
        for (const Row &r : q.rows())
            l << r.front().toString().trimmed();
        return l.join(QLatin1Char(' '));
    }
    QTemporaryDir pasta_;
    QString antiga_;
};

} // namespace

// Follows the counter through four assignments: title 34 takes 1 to 3, title 35 takes 4 to 6 over
// a second connection, a repeat on title 34 takes nothing, and a missing setup clears bank and
// code. The counter ends at 7, the next free number.
TEST_F(TitleSlips, PickedSetupGivesEveryInstalmentItsBankAndSlipNumbersNoOtherStationRepeats)
{
    TLCT_RECEBER f;
    FormDriver::run(f, [&](FormDriver &) {
        f.MNURapido->hide();
        gerarBoletos(f, 2);
        f.PARCELA.First();
        EXPECT_EQ(f.PARCELA.FieldByName(QStringLiteral("TAXA")).AsDecimal(), Decimal::fromString(QStringLiteral("2.50")));
    });
    EXPECT_EQ(valores(QStringLiteral("SELECT CODIGO_COBRANCA || '/' || BANCO || '/' || BOLETO FROM RECEBER_PARCELA "
                                     "WHERE RECEBER = 34 ORDER BY PARCELA")),
              QStringLiteral("2/104/1 2/104/2 2/104/3"));
    // another workstation numbers another title's slips of the same setup
    Connection outra;
    // A separate connection to the same database stands for the other workstation, so the counter
    // has to be shared through the database and not kept in the memory of the first one.
    outra.params() = db.params();
    outra.Open();
    titulo(35);
    // The setup is read over the same connection that draws the numbers. The result of 3 matches
    // the three instalments of title 35.
    EXPECT_EQ(AtribuirSetupBoleto(outra, 1, 35, LerSetupBoleto(outra, 1, 2)), 3);
    EXPECT_EQ(valores(QStringLiteral("SELECT BOLETO FROM RECEBER_PARCELA WHERE RECEBER = 35 ORDER BY PARCELA")),
              QStringLiteral("4 5 6"));
    // picked again, the instalments keep their numbers; the counter stays
    AtribuirSetupBoleto(dm.CONEXAO, 1, 34, LerSetupBoleto(dm.CONEXAO, 1, 2));
    EXPECT_EQ(valores(QStringLiteral("SELECT BOLETO FROM RECEBER_PARCELA WHERE RECEBER = 34 ORDER BY PARCELA")),
              QStringLiteral("1 2 3"));
    // Seven is 1 plus the six numbers handed out. A counter moved by the repeated pick would stand
    // at 10.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(NUMERO AS INTEGER) FROM BOLETO WHERE EMPRESA = 1 AND CODIGO_COBRANCA = 2"))
                  .toInt(),
              7);
    // a code the company has no setup for takes bank and setup away
    AtribuirSetupBoleto(dm.CONEXAO, 1, 34, std::nullopt);
    EXPECT_EQ(valores(QStringLiteral("SELECT CODIGO_COBRANCA || '/' || BANCO FROM RECEBER_PARCELA WHERE RECEBER = 34 "
                                     "ORDER BY PARCELA")),
              QStringLiteral("0/0 0/0 0/0"));
}

// Checks which slip is current after each request. The counts are taken as differences from a
// stored value, since the output record keeps counting across preview and print.
TEST_F(TitleSlips, PreviewWalksTheInstalmentsAndThePrintRunGoesFromTheCurrentOneToTheLast)
{
    TLCT_RECEBER f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        // no bank yet: the warning, and the setup search to pick one
        FormDriver::onNextModal([](FormDriver &s) { s.click(QStringLiteral("cmdSair")); });
        d.click(QStringLiteral("cmdBoleto"));
        EXPECT_EQ(Dialogs::shownTexts().value(0), QStringLiteral("Atenção: Informe o código do banco !!!"));
        gerarBoletos(f, 2);
        f.PARCELA.First();
        QStringList vistos;
        const int antes = UltimaSaidaDesenho().pedidos;
        // Three instalments and four clicks: the preview shows the current one and moves on, and
        // on the last it stays, so 343 appears twice instead of the walk starting again at 341.
        for (int i = 0; i < 4; ++i) {
            d.click(QStringLiteral("cmdBoleto"));
            // An ASSERT inside the lambda leaves only the lambda. Here it keeps the next line from
            // reading through a null slip; statements after FormDriver::run would still execute.
            ASSERT_TRUE(f.gbTitulo1);
            vistos << f.gbTitulo1->SeuNumero;
        }
        EXPECT_EQ(vistos.join(QLatin1Char(' ')), QStringLiteral("341 342 343 343"));
        EXPECT_EQ(UltimaSaidaDesenho().pedidos, antes + 4);
        EXPECT_EQ(UltimaSaidaDesenho().tipo, SaidaDesenho::Visualizacao);
        EXPECT_EQ(UltimaSaidaDesenho().titulo, QStringLiteral("Cobrança - ") + f.gbTitulo1->Cedente.ContaBancaria.Banco.Nome() +
                                                   QStringLiteral(" - Sacado: 00010-MERCADO BOM LTDA"));

        // Ctrl+T on the second instalment prints the second and the third
        f.PARCELA.setRecNo(2);
        // An empty script expects no answers and starts the list of shown texts afresh, so the
        // exact comparison below sees the messages of this run alone.
        Dialogs::script({});
        const int impressos = UltimaSaidaDesenho().pedidos;
        f.dbgParcela->setFocus();
        d.key(Qt::Key_T, Qt::ControlModifier);
        // Bills 342 and 343 make two requests, one per slip, while the closing message comes once
        // for the whole run.
        EXPECT_EQ(UltimaSaidaDesenho().pedidos, impressos + 2);
        EXPECT_EQ(UltimaSaidaDesenho().tipo, SaidaDesenho::Impressao);
        EXPECT_EQ(f.gbTitulo1->SeuNumero, QStringLiteral("343"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("CONCLUIDO !!!")});

        // a title being edited is saved first
        d.key(Qt::Key_F3);
        Dialogs::script({});
        d.click(QStringLiteral("cmdBoleto"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Grave as informações !")});
        // Editing is cancelled so that the form does not close with a title still open for
        // changes.
        f.Dados().Cancel();
    });
}

// The setup is assigned and the customer's address stored before the form is created, so it opens
// on instalments that already have their bank.
TEST_F(TitleSlips, SlipPicturesGoToTheSlipFolderAndTheEmailCarriesTheSlips)
{
    AtribuirSetupBoleto(dm.CONEXAO, 1, 34, LerSetupBoleto(dm.CONEXAO, 1, 2));
    exec(QStringLiteral("UPDATE CLIENTE SET EMAIL_FINANCEIRO = 'financeiro@mercado.com.br' WHERE CLIENTE = 10"));
    TLCT_RECEBER f;
    QString anexo, destino, mensagem;
    // Arms the next modal to copy the globals the e-mail window was opened with and to close it
    // without sending. One call serves one window, so it is repeated before each click, and the
    // second call overwrites the values of the first.
    auto capturar = [&] {
        FormDriver::onNextModal([&](FormDriver &d) {
            anexo = EmailAnexo1;
            destino = EmailDestinatario;
            mensagem = EmailMensagem;
            d.closeWindow();
        });
    };
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        f.PARCELA.setRecNo(2);
        Dialogs::script({Dialogs::Yes});
        capturar();
        d.click(QStringLiteral("cmdGerarImagem"));
        // The file name is the bill padded to seven digits: the second instalment of title 34 is
        // bill 342, hence 0000342.
        const QString arquivo = QDir(PastaImagensBoleto()).filePath(QStringLiteral("boleto0000342.jpg"));
        EXPECT_EQ(anexo, QDir::toNativeSeparators(arquivo));
        EXPECT_EQ(destino, QStringLiteral("financeiro@mercado.com.br"));
        QImage imagem;
        // The format is named because the content is a bitmap under a .jpg name. With the format
        // given, Qt reads the file as that and does not go by the extension.
        EXPECT_TRUE(imagem.load(arquivo, "BMP"));
        // in grey, so the small print stays readable
        EXPECT_EQ(imagem.depth(), 8);
        EXPECT_TRUE(imagem.isGrayscale());

        Dialogs::script({Dialogs::Yes});
        capturar();
        d.click(QStringLiteral("cmdImagemTodas"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Deseja enviar no email do cliente ?")});
        for (int k = 1; k <= 3; ++k)
            EXPECT_TRUE(QFileInfo::exists(QDir(PastaImagensBoleto()).filePath(QStringLiteral("boleto000034%1.jpg").arg(k))));
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Segue anexo\r")));
        EXPECT_EQ(mensagem.count(QLatin1Char(';')), 2);
        // the slips themselves go as the attachment: one PDF, a page each
        ASSERT_TRUE(anexo.endsWith(QStringLiteral("boletos34.pdf")));
        QProcess p;
        // pdfinfo has to be installed on the machine that runs the test. If it cannot start, the
        // output is empty and the check for three pages fails.
        p.start(QStringLiteral("pdfinfo"), {QDir::fromNativeSeparators(anexo)});
        p.waitForFinished(20000);
        EXPECT_TRUE(QString::fromLatin1(p.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))));
    });
}

TEST_F(TitleSlips, DotMatrixRunNeedsABankAndSetupOnEveryInstalment)
{
    // Bill 343 is left without bank and setup on purpose: one incomplete instalment has to stop
    // the whole run, and BOLETO then stays null.
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET BANCO = 104, CODIGO_COBRANCA = 2 WHERE FATURA IN (341, 342)"));
    TLCT_RECEBER f;
    FormDriver::run(f, [&](FormDriver &) {
        f.MNURapido->hide();
        QAction *matricial = f.MNURapido->findChild<QAction *>(QStringLiteral("MNUAEmitirBoletoBancario"));
        ASSERT_TRUE(matricial);
        matricial->trigger();
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Verifique a Sequencia dos Boletos !!!")});
        EXPECT_FALSE(f.BOLETO);
        // The row is completed in the database while the form stays open, so the second trigger
        // passes only if the check sees the stored rows and not those the form loaded at the
        // start.
        exec(QStringLiteral("UPDATE RECEBER_PARCELA SET BANCO = 104, CODIGO_COBRANCA = 2 WHERE FATURA = 343"));
        matricial->trigger();
        ASSERT_TRUE(f.BOLETO);
        const ReportDocument &doc = f.BOLETO->Documento();
        ASSERT_EQ(doc.pageCount(), 3);
        for (int k = 0; k < 3; ++k) {
            // mid() without a length takes the rest of the line, so the text has to start at that
            // column and nothing may follow it. The first page expects 04/02/2026, which is 30
            // days after the issue.
            EXPECT_EQ(doc.pages[size_t(k)].text(2).mid(61), QDate(2026, 1, 5).addDays(30 * (k + 1)).toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_EQ(doc.pages[size_t(k)].text(20).mid(59), QStringLiteral("COD. BAIXA %1").arg(341 + k));
            // the instalment with its setup's collection fee
            EXPECT_EQ(doc.pages[size_t(k)].text(7).mid(63), QStringLiteral("    102,50"));
            EXPECT_EQ(doc.pages[size_t(k)].text(8).mid(4), QStringLiteral("NAO RECEBER APOS 30 DIAS"));
        }
        EXPECT_EQ(f.PARCELA.RecNo(), 3); // the check leaves the cursor on the last instalment
    });
}

TEST_F(TitleSlips, SettlementMenuOpensTheSlipLookup)
{
    // the settlement opens only where the company names its accounts
    for (int plano : {600, 500, 400})
        exec(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                            "VALUES (1, %1, '9.9.%1', '2026-01-01', 'S', 'A', 'S', 'CONTA %1')")
                 .arg(plano));
    exec(QStringLiteral("UPDATE EMPRESA SET PLANO_BAIXA_RECEBER = 600, PLANO_JURO_RECEBER = 400, "
                        "PLANO_DESCONTO_RECEBER = 500 WHERE EMPRESA = 1"));
    QString aberta;
    TBAIXA_RECEBER baixa;
    FormDriver::run(baixa, [&](FormDriver &) {
        QAction *consultar = nullptr;
        // The action is looked up by its text, and text() keeps the mnemonic sign, so the "&" is
        // part of the comparison. Without a match the pointer stays null and the ASSERT ends the
        // lambda before a modal handler is armed for nothing.
        for (QAction *a : baixa.MNURapido->actions())
            if (a->text() == QStringLiteral("&C - Consultar Boleto Bancário"))
                consultar = a;
        ASSERT_TRUE(consultar);
        FormDriver::onNextModal([&](FormDriver &d) {
            // The name is copied while the window is open and compared after the settlement form
            // has closed.
            aberta = d.form().objectName();
            d.click(QStringLiteral("cmdSair"));
        });
        consultar->trigger();
    });
    EXPECT_EQ(aberta, QStringLiteral("TCONSULTA_BOLETO"));
}
