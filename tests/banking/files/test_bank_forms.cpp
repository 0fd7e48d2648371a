// The SICOOB remittance form and the order-instalment remittance driven by
// keys: the menu item names the registered form, the setup and period load
// the open instalments, "&Gerar" writes the setup's next file, F10 opens
// the order's remittance, and the return page lists a file on "Carregar"
// and settles its payments on "Confirmar".
#include "banking/banking_registration.h"
#include "banking/files/order_remittance_form.h"
#include "banking/files/sicoob_form.h"

#include "bank_file_db.h"
#include "sicoob_return_file.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Fixture of the form tests: the database of BankFileDb plus a temporary directory that stands for
// both the deployment folder and drive C, so a remittance written by a form ends up in a place the
// test can inspect and that goes away with the fixture.
class BankForms : public BankFileDb
{
protected:
    void SetUp() override
    {
        BankFileDb::SetUp();
        Deployment::ensure(pasta.path());
        Deployment::load(pasta.path());
        // Drive C becomes the folder c inside the temporary directory. remessas() builds its path
        // from the same root, so the two must change together or the checks for remessa7.txt and
        // remessa8.txt look in the wrong place.
        Deployment::current().setDriveCRoot(pasta.filePath(QStringLiteral("c")));
        RegistrarFormulariosBanco();
    }
    QString remessas() const { return pasta.filePath(QStringLiteral("c/remessa")); }
    QTemporaryDir pasta;
};

TEST_F(BankForms, TheMenuItemsOpenRegisteredForms)
{
    // The item's classe is the string by which a form is looked up, so the menu table and the
    // registry must spell the class alike. The pointer is asserted first because the next line
    // dereferences it.
    const ItemMenu *item = ItemMenuPrincipal(QStringLiteral("MNURemessa756"));
    ASSERT_TRUE(item);
    EXPECT_STREQ(item->classe, "TfrmRemessa756");
    for (const char *classe : {"TfrmRemessa756", "TFrmPedidoBoleto"}) {
        SCOPED_TRACE(classe);
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(classe)));
    }
}

TEST_F(BankForms, TheSetupAndPeriodLoadTheOpenInstalmentsAndGerarWritesTheNextFile)
{
    TfrmRemessa756 f;
    // Set before the driver starts, since the order form opened by F10 at the end of this test
    // takes its order from this global and shows it as 700.
    PedidoSelecionado = semente_arquivos::kPedido;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Remessa Banco SICOOB"));
        // Generating stays disabled until a period has loaded instalments; the same button is
        // asserted enabled after Return in txtDTFinal.
        EXPECT_FALSE(f.cmdGerar->isEnabled());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCodigo"));
        d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
        d.key(QStringLiteral("txtCodigo"), Qt::Key_Return);
        EXPECT_EQ(f.pnl_banco->text(), QStringLiteral("SICOOB CENTRO"));
        // Setup 2 holds the next remittance number, 7, and the suggested file name is derived from
        // it: remessa7.txt.
        EXPECT_EQ(f.txtSequencia->text(), QStringLiteral("7"));
        EXPECT_TRUE(f.txtArquivo->text().endsWith(QStringLiteral("remessa7.txt")));

        f.txtDTInicial->setText(QStringLiteral("01/12/2026"));
        f.txtDTFinal->setText(QStringLiteral("31/12/2026"));
        d.focus(QStringLiteral("txtDTFinal"));
        d.key(QStringLiteral("txtDTFinal"), Qt::Key_Return);
        // Fatal on purpose: the next line reads row 1, which exists only if the period loaded.
        // Three instalments are also what makes the file five lines long further down.
        ASSERT_EQ(f.dbgCobranca->rowCount(), 3);
        EXPECT_EQ(f.dbgCobranca->item(1, 4)->text(), QStringLiteral("1.234,50"));
        ASSERT_TRUE(f.cmdGerar->isEnabled());

        // An empty script means no dialog is expected to need an answer, and it also clears the
        // texts shown earlier, so shownTexts() holds just what the next click produced.
        Dialogs::script({});
        d.click(QStringLiteral("cmdGerar"));
        const QString arquivo = QDir(remessas()).filePath(QStringLiteral("remessa7.txt"));
        EXPECT_EQ(Dialogs::shownTexts(),
                  (QStringList{QStringLiteral("Arquivo :") + QDir::toNativeSeparators(arquivo) +
                                   QStringLiteral("\nFoi gerado com sucesso !"),
                               QStringLiteral("CNAB 400 GERADO !")}));
        // CNAB 400 puts one record per instalment between header and trailer: 1 + 3 + 1 = 5 lines.
        EXPECT_EQ(RegistroFixo::LerLinhasArquivo(arquivo).size(), 5);
        EXPECT_EQ(f.txtSequencia->text(), QStringLiteral("8"));
        EXPECT_EQ(f.dbgCobranca->rowCount(), 3); // the selection stays for another file

        // the same selection again, as CNAB 240: its instalments are at the
        // bank already, so nothing is written and the number stays
        f.chkCNAB240->setChecked(true);
        Dialogs::script({});
        d.click(QStringLiteral("cmdGerar"));
        EXPECT_TRUE(Dialogs::shownTexts().join(QLatin1Char('\n')).contains(
            QStringLiteral("A fatura 21 já foi enviada ao banco na remessa 7: nada foi gravado.")))
            << Dialogs::shownTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(remessas()).filePath(QStringLiteral("remessa8.txt"))));
        // The stored number is checked as well as the missing file: the first file took it from 7
        // to 8, and a refused one must not use up 8.
        EXPECT_EQ(remessa(), 8);

        // F10: the order's instalments, the same bills, were sent with the file
        bool abriu = false;
        // The handler has to be in place before F10 is pressed, because the key opens the order
        // form as a modal and control comes back only when it closes. abriu tells a handler that
        // ran from a modal that did not open, in which case the checks inside would be skipped
        // silently.
        FormDriver::onNextModal([&](FormDriver &p) {
            abriu = true;
            auto &pedido = static_cast<TFrmPedidoBoleto &>(p.form());
            EXPECT_EQ(pedido.txtPedido->text(), QStringLiteral("700"));
            p.focus(QStringLiteral("txtPedido"));
            p.key(QStringLiteral("txtPedido"), Qt::Key_Return);
            EXPECT_EQ(pedido.dbgCobranca->rowCount(), 0);
            // Escape closes the modal, which lets the F10 key press below return.
            p.key(Qt::Key_Escape);
        });
        d.focus(QStringLiteral("txtCodigo"));
        d.key(Qt::Key_F10);
        EXPECT_TRUE(abriu);
        EXPECT_EQ(remessa(), 8);
    });
}

TEST_F(BankForms, AnOrderWithoutInstalmentsIsNotProgrammed)
{
    TFrmPedidoBoleto f;
    // Order 0 has no instalments and so no bank to choose a layout by; that is why the expected
    // message ends right after the colon, with no bank name.
    PedidoSelecionado = 0;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.txtPedido->text(), QStringLiteral("0"));
        d.focus(QStringLiteral("txtPedido"));
        d.key(QStringLiteral("txtPedido"), Qt::Key_Return);
        Dialogs::script({});
        d.click(QStringLiteral("Button1"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("CNAB Não Programado para o banco :")});
    });
}

TEST_F(BankForms, TheReturnPageListsOnCarregarAndSettlesOnConfirmar)
{
    const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
    // One title for each outcome: bill 21 paid 102.50 of which 2.50 is interest, bill 22 with
    // movement 02, which is not a payment, and bill 25, which the database does not have. They
    // account for the later summary of 1 settled, 2 ignored and 0 refused.
    retorno_teste::gravar(arquivo, retorno_teste::linhas({{"21", "06", "102.50", "2.50"}, {"22", "02"}, {"25", "06"}}));
    TfrmRemessa756 f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
        d.key(QStringLiteral("txtCodigo"), Qt::Key_Return);
        f.pgcPaginas->setCurrentIndex(1);
        Dialogs::script({});
        d.click(QStringLiteral("cmdCarregar"));
        // Without a current account the click stops at this message; the file name has not been
        // filled in yet either, so the account is asked for first.
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Informe a conta corrente !")});

        d.type(QStringLiteral("txtConta"), QStringLiteral("1"));
        d.focus(QStringLiteral("txtConta"));
        d.key(QStringLiteral("txtConta"), Qt::Key_Return);
        EXPECT_EQ(f.pnl_conta->text(), QStringLiteral("CAIXA GERAL"));
        EXPECT_EQ(f.txtDataRecebimento->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        d.type(QStringLiteral("txtEspecie"), QStringLiteral("1"));
        d.focus(QStringLiteral("txtEspecie"));
        d.key(QStringLiteral("txtEspecie"), Qt::Key_Return);
        EXPECT_EQ(f.pnl_especie->text(), QStringLiteral("BOLETO"));

        f.txtArquivoRetorno->setText(arquivo);
        Dialogs::script({});
        d.click(QStringLiteral("cmdCarregar"));
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(f.Boleto->rowCount(), 3);
        EXPECT_EQ(f.Boleto->item(0, 3)->text(), QStringLiteral("MERCADO BOM LTDA"));
        // The amount is padded on the left to 12 characters, so the leading blanks are part of the
        // expected text.
        EXPECT_EQ(f.Boleto->item(0, 11)->text(), QStringLiteral("        2,50"));
        EXPECT_EQ(f.Boleto->item(0, 15)->text(), QStringLiteral("Pendente..."));
        EXPECT_EQ(f.Boleto->item(2, 15)->text(), QStringLiteral("Fatura não encontrada : 0000000025"));
        // Listing alone settles nothing: bill 21 still has zero received until the confirmation.
        EXPECT_EQ(recebido(21), Decimal());
        ASSERT_TRUE(f.cmdConfirmar->isEnabled());

        // Yes answers the question asked before settling. That question is the first of the two
        // texts counted below, the summary the second.
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdConfirmar"));
        // The bill receives the principal only: 102.50 paid less 2.50 of interest gives 100.
        EXPECT_EQ(recebido(21), dec("100"));
        ASSERT_EQ(Dialogs::shownTexts().size(), 2);
        EXPECT_TRUE(Dialogs::shownTexts()[1].startsWith(QStringLiteral("1 baixado(s), 2 ignorado(s), 0 recusado(s)")));
        EXPECT_TRUE(f.Boleto->item(0, 15)->text().startsWith(QStringLiteral("Recebido !!!")));
        EXPECT_FALSE(f.cmdConfirmar->isEnabled());

        // Enter on a row opens the settlement form for its bill
        Dialogs::script({});
        // Row 0 is the title of bill 21, the number expected in FaturaReceber once Return is
        // pressed.
        f.Boleto->setCurrentCell(0, 0);
        d.focus(QStringLiteral("Boleto"));
        d.key(QStringLiteral("Boleto"), Qt::Key_Return);
        EXPECT_EQ(FaturaReceber, 21);
    });
}
