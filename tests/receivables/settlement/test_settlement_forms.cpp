// The settlement form, the settlement view and the reversal driven by keys
// over the receivable of an approved order: an instalment settled with the
// interest of the days late to the receipt date typed, the receipt
// previewed, and the settlement reversed from the view.
#include "receivables/receivables_registration.h"
#include "receivables/reversal_forms.h"
#include "receivables/settlement_form.h"

#include "settlement_seed.h"

#include "core/access/form_launcher.h"
#include "core/access/user_data_module.h"
#include "core/config/deployment.h"
#include "core/encoding/win1252.h"
#include "core/net/email_registration.h"
#include "core/report/preview_dialog.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"
#include "register_db.h"
#include "sales/order_approval.h"
#include "sales/order_totals.h"

#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The two PrintTo overloads stay outside the anonymous namespace: GoogleTest finds them by
// argument-dependent lookup, which searches the namespace of Decimal and QString. With them a
// failed comparison prints the value instead of raw bytes.
void PrintTo(const Decimal &v, std::ostream *os) { *os << v.toString().toStdString(); }
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

// Takes text, not a double, so that an expected 0.4 is exactly 0.4.
Decimal d(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }

// Each test starts from a bill made by approving an order, not by inserting rows. The forms take
// no argument: they read the bill from the global FaturaReceber, so a test sets it before it runs
// a form, and then checks the result in the database as well as on the screen.
class SettlementForms : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarFormulariosReceber();
        // Only the registers: the fuller seed would also insert titles of its own, while here the
        // title must come from the approval below.
        semente_baixa::registros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 1);
        semente::pedido(dm.CONEXAO, 500);
        // 20.00 times 3 makes an order of 60.00, which the approval splits into three instalments
        // of 20.00.
        semente::item(dm.CONEXAO, 500, 1, 1, QStringLiteral("20.00"), QStringLiteral("3"));
        // The order's total is stored before the approval, which bills the order. A fatal failure
        // in SetUp also keeps the test body from running on a half-made seed.
        ASSERT_TRUE(GravarTotalPedido(dm.CONEXAO, 1, 500).has_value());
        AutorizacaoPedido quem;
        quem.usuario = UsuarioAtual;
        quem.terminal = NomeTerminal;
        quem.supervisor = true;
        // Approved on 02/12/2026, so the first instalment falls due 30 days later, on 01/01/2027.
        // The days late in the tests count from there.
        const ResultadoPedido r = Faturar(dm.CONEXAO, 1, 500, quem, QDate(2026, 12, 2));
        ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('\n')).toStdString();
        // the first of the three instalments of 20.00, due on 01/01/2027
        fatura = scalar(QStringLiteral("SELECT PA.FATURA FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = "
                                       "PA.RECEBER WHERE R.PEDIDO = 500 AND PA.PARCELA = 1"))
                     .toInt();
        // A query without a row would give 0, which no test could tell from a bill number later
        // on.
        ASSERT_GT(fatura, 0);
        ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
        // The document is copied into the fixture because the preview is gone by the time the test
        // looks at the receipt's lines.
        ReportOutput::setPreviewHook([this](PreviewDialog &p) { recibo = p.documento(); });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and is set through a static call, so it must be
        // cleared before the fixture is destroyed. The output mode is put back for the tests that
        // follow.
        ReportOutput::setPreviewHook({});
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    // Reads the instalment's row and not the form, so it shows what was really stored. Interest is
    // not part of it.
    Decimal recebido()
    {
        return dbvalue::toDecimal(
            scalar(QStringLiteral("SELECT VALOR_RECEBIDO FROM RECEBER_PARCELA WHERE FATURA = %1").arg(fatura)));
    }
    int contar(const char *tabela) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }

    int fatura = 0;
    ReportDocument recibo;
};

TEST_F(SettlementForms, SettlesWithInterestPrintsTheReceiptAndReversesFromTheView)
{
    FaturaReceber = fatura;
    TBAIXA_RECEBER baixa;
    // The answers are used in the order the questions come. The check for zero remaining answers
    // further down proves that both questions were asked.
    Dialogs::script({Dialogs::Yes, Dialogs::No}); // the receipt, not the notice
    FormDriver::run(baixa, [&](FormDriver &drv) {
        EXPECT_TRUE(baixa.inserindo());
        EXPECT_EQ(drv.focusedName(), QStringLiteral("dbDataRecebimento"));
        EXPECT_EQ(drv.find<QLineEdit>("dbValorRecebido")->text(), QStringLiteral("20,00"));
        EXPECT_TRUE(drv.find<QLineEdit>("dbDataRecebimento")->isReadOnly());
        // a supervisor unlocks the receipt date and types one 10 days past due
        drv.key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_FALSE(drv.find<QLineEdit>("dbDataRecebimento")->isReadOnly());
        // The field already holds a date, so it is emptied before the new one is typed.
        drv.find<QLineEdit>("dbDataRecebimento")->clear();
        drv.type(QStringLiteral("11/01/2027"));
        // Return leaves the field, and that makes the form work out the delay again: 01/01 to
        // 11/01 is 10 days.
        drv.key(Qt::Key_Return);
        EXPECT_EQ(drv.find<QLabel>("lblDiasAtraso")->text(), QStringLiteral("10"));
        EXPECT_EQ(drv.find<QLineEdit>("dbJuros")->text(), QStringLiteral("0,40")); // 10 x 0.2 % x 20.00
        EXPECT_EQ(drv.find<QLabel>("lblTotal")->text(), QStringLiteral("20,40"));
        EXPECT_EQ(drv.focusedName(), QStringLiteral("dbValorRecebido"));
        drv.key(Qt::Key_F5);
        EXPECT_FALSE(baixa.inserindo());
        EXPECT_EQ(drv.find<QLabel>("pnlStatus")->text(), QStringLiteral("Concluído..."));
    });
    EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Baixa com data retroativa liberada !!! !")));
    EXPECT_EQ(Dialogs::remainingAnswers(), 0);

    // The instalment receives 20.00 only; the 0.40 of interest is kept in the settlement's own
    // row.
    EXPECT_EQ(recebido(), d("20"));
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT JUROS FROM RECEBER_BAIXA"))), d("0.4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA_RECEBIMENTO FROM RECEBER_BAIXA")).toDate(), QDate(2027, 1, 11));
    // One cash row for the amount and one for the interest; without a discount there is no third.
    EXPECT_EQ(contar("CAIXA"), 2);
    // The settlement adds two journal rows, like its two cash rows. What is left belongs to the
    // sale, and the reversal must bring the count back to it.
    const int lancamentosDaVenda = contar("CONTABIL") - 2;

    ASSERT_EQ(recibo.pageCount(), 1);
    // The amount stands at column 79 of its line, and the receipt shows what was paid with the
    // interest: 20.00 + 0.40.
    EXPECT_EQ(recibo.pages[0].text(6).mid(79).trimmed(), QStringLiteral("20,40"));
    EXPECT_TRUE(recibo.pages[0].text(10).startsWith(QStringLiteral("A quantia acima (VINTE REAIS E QUARENTA CENTAVOS*")));
    EXPECT_EQ(recibo.pages[0].text(13), QStringLiteral("Referente ao Documento :PD0000500 Parcela:01/03"));

    // the view of the bill lists the settlement; its reversal undoes it
    FaturaReceber = fatura;
    TVISUALISAR_RECEBIMENTO vista;
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(vista, [&](FormDriver &drv) {
        ASSERT_EQ(drv.find<QTableWidget>("dbgRecebimentos")->rowCount(), 1);
        EXPECT_EQ(drv.find<QLabel>("pnlTotal")->text(), QStringLiteral("20,40"));
        // Queued before the click, because the click opens the reversal as a modal window and does
        // not return until it closes.
        FormDriver::onNextModal([&](FormDriver &estorno) {
            EXPECT_EQ(estorno.find<QLineEdit>("txtNumero")->text(), QString::number(vista.baixas().at(0).numero));
            // The reversal shows the amount without interest, while the view's total of 20,40
            // includes it.
            EXPECT_EQ(estorno.find<QLabel>("lblValorRecebido")->text(), QStringLiteral("20,00"));
            estorno.click(QStringLiteral("cmdConfirmar"));
            // The emptied number shows that the form has finished with this settlement.
            EXPECT_TRUE(estorno.find<QLineEdit>("txtNumero")->text().isEmpty());
        });
        drv.click(QStringLiteral("cmdEstornar"));
    });
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Realizado com sucesso !"));
    EXPECT_EQ(recebido(), Decimal());
    EXPECT_EQ(contar("RECEBER_BAIXA"), 0);
    EXPECT_EQ(contar("CAIXA"), 0);
    EXPECT_EQ(contar("CONTABIL"), lancamentosDaVenda); // the sale's own entry stays
}

TEST_F(SettlementForms, AnAmountAboveTheOpenIsResetASpeciesWithoutCashPostsNothingAndTheViewAsksTheRight)
{
    // a settlement of 5.00 made by a supervisor, after one above the open
    // value (the receivables' alert when it is there, else a warning)
    const bool alertaProprio = FormRegistry::registrado(QStringLiteral("TfrmErro_Receber"));
    FaturaReceber = fatura;
    {
        TBAIXA_RECEBER baixa;
        // species 2 does not post to the cash book: asked, and settled without postings
        Dialogs::script({Dialogs::Yes, Dialogs::No, Dialogs::No});
        FormDriver::run(baixa, [&](FormDriver &drv) {
            drv.focus(QStringLiteral("dbValorRecebido"));
            drv.find<QLineEdit>("dbValorRecebido")->clear();
            // 25.00 is above the 20.00 open, so the form sets the field to 0,00 and keeps the
            // focus there.
            drv.type(QStringLiteral("25,00"));
            if (alertaProprio)
                FormDriver::onNextModal([](FormDriver &) {});
            drv.key(Qt::Key_Return);
            EXPECT_EQ(drv.find<QLineEdit>("dbValorRecebido")->text(), QStringLiteral("0,00"));
            EXPECT_EQ(drv.focusedName(), QStringLiteral("dbValorRecebido"));
            drv.find<QLineEdit>("dbValorRecebido")->clear();
            drv.type(QStringLiteral("5,00"));
            drv.find<QLineEdit>("dbEspecie")->setText(QStringLiteral("2"));
            drv.key(Qt::Key_F5);
            EXPECT_TRUE(drv.find<QCheckBox>("chkTituloRecebido")->isChecked());
            EXPECT_FALSE(drv.find<QCheckBox>("chkBaixaConfirmada")->isVisible());
        });
        EXPECT_TRUE(Dialogs::shownTexts().contains(
            QStringLiteral("Atenção: Esse recebimento não será creditado na conta!!!\nConfirma a operação ?")));
        // The sale posts nothing to the cash book either, so the count is zero and not merely
        // unchanged.
        EXPECT_EQ(contar("CAIXA"), 0);
        if (!alertaProprio) {
            EXPECT_TRUE(Dialogs::shownTexts().contains(
                QStringLiteral("Atenção: O Valor Recebido Informado é Maior que o Valor Principal !")));
        }
    }
    // Fatal, since the rest needs a settlement that could be reversed.
    ASSERT_EQ(recebido(), d("5"));

    // a clerk without the reversal's right
    UsuarioSuper = QStringLiteral("N");
    TDMUsuario usuarios;
    // The global points at a local object, so it is set back to null before the test ends. The
    // object is declared before the view and therefore outlives it.
    DMUsuario = &usuarios;
    FaturaReceber = fatura;
    TVISUALISAR_RECEBIMENTO vista;
    Dialogs::script({});
    FormDriver::run(vista, [&](FormDriver &drv) { drv.click(QStringLiteral("cmdEstornar")); });
    // The whole list is compared: the refusal is the only dialog, with no question about the
    // reversal before it.
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Acesso Nagado !")});
    EXPECT_EQ(recebido(), d("5"));
    EXPECT_EQ(contar("RECEBER_BAIXA"), 1);
    DMUsuario = nullptr;
}

TEST_F(SettlementForms, TheNoticeReplacesTheOldFileEscapedAndOpensTheEmailForTheCustomer)
{
    QTemporaryDir pasta;
    Deployment::ensure(pasta.path());
    Deployment::load(pasta.path());
    // Paths on drive C are mapped into the temporary folder, so c:\html\aviso.html is written
    // there and not on the real disk.
    Deployment::current().setDriveCRoot(pasta.filePath(QStringLiteral("c")));
    ASSERT_TRUE(QDir().mkpath(pasta.filePath(QStringLiteral("c/html"))));
    const QString aviso = Deployment::current().mapDriveC(QStringLiteral("c:\\html\\aviso.html"));
    {
        QFile antigo(aviso);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        // Old content that would still be found if the notice were appended to the file instead of
        // replacing it.
        antigo.write("aviso antigo");
    }
    // The angle brackets in the name show whether the notice escapes the text it puts into the
    // HTML.
    exec(QStringLiteral("UPDATE CLIENTE SET EMAIL = 'compras@mercadobom.com.br', FANTASIA = 'MERCADO <BOM>' "
                        "WHERE CLIENTE = 10"));
    RegistrarFormulariosEmail();
    FaturaReceber = fatura;
    TBAIXA_RECEBER baixa;
    QString destino, anexo, assunto;
    Dialogs::script({Dialogs::No, Dialogs::Yes}); // no receipt, the notice
    FormDriver::run(baixa, [&](FormDriver &drv) {
        // The fields are copied while the e-mail window is open and compared after it has closed.
        FormDriver::onNextModal([&](FormDriver &email) {
            destino = email.find<QLineEdit>("txtDestino")->text();
            anexo = email.find<QLineEdit>("txtAnexoI")->text();
            assunto = email.find<QLineEdit>("txtAssunto")->text();
        });
        drv.key(Qt::Key_F5);
    });
    EXPECT_EQ(destino, QStringLiteral("compras@mercadobom.com.br"));
    EXPECT_EQ(anexo, aviso);
    EXPECT_TRUE(assunto.startsWith(QStringLiteral("Aviso de Recebimento "))) << assunto.toStdString();
    QFile f(aviso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The notice is in Windows-1252, so it is decoded as such before the accented text is
    // compared.
    const QString html = win1252::decode(f.readAll());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<html>\r\n"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("MERCADO &lt;BOM&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("Endereço  ")));
    EXPECT_FALSE(html.contains(QStringLiteral("aviso antigo")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td bgcolor=\"00CCCC\">20,00</td>")));
}

TEST_F(SettlementForms, ACompanyWithoutItsSettlementAccountsClosesTheForm)
{
    // Only the interest account is made wrong; the other settlement accounts stay as seeded, so
    // the message must name this one.
    exec(QStringLiteral("UPDATE EMPRESA SET PLANO_JURO_RECEBER = 999 WHERE EMPRESA = 1"));
    FaturaReceber = fatura;
    TBAIXA_RECEBER baixa;
    bool mostrada = false;
    // refused before it is shown: the steps never run and no window is left
    EXPECT_EQ(FormDriver::run(baixa, [&](FormDriver &) { mostrada = true; }), int(mrCancel));
    EXPECT_FALSE(mostrada);
    EXPECT_FALSE(baixa.isVisible());
    EXPECT_FALSE(baixa.inserindo());
    EXPECT_EQ(Dialogs::shownTexts(),
              QStringList{QStringLiteral("Atenção: Plano de Contas RECEBER/JUROS não encontrado nos parametros da empresa !!!\n"
                              "Informe-o em Arquivos > 4 - Configurações, aba \"Contas Receber\".")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")).toInt(), 0);
}

} // namespace
