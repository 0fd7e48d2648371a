// The XML import form driven offscreen on a real database: opened from its
// menu item, a folder listed from its own path, a document read onto the
// tabs with its new products painted, imported with its payables, a
// damaged file listed with its reason, the keys of the file list, and the
// bulk import kept to the holders of the item's super right.
#include "tests/support/register_db.h"

#include "import_seed.h"
#include "xml_fixture.h"

#include "core/access/form_launcher.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/ui/form_driver.h"
#include "purchases/nfe_import/xml_import_form.h"
#include "purchases/purchases_registration.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace xmlteste;
using namespace importacao_semente;

namespace
{

// Drives the XML import form offscreen against a test database. One signer serves the whole suite,
// while each test gets a new temporary folder, its own supplier and product rows, and two files: a
// signed invoice 900 and a cut-off copy of it. The tests act through FormDriver callbacks that run
// while a form is open, and then compare widgets, shared globals and database rows. Handlers for
// nested modal forms and scripted dialog answers have to be set before the click or key that needs
// them.
class XmlImportForm : public RegisterDbTest
{
protected:
    // The signer's test authority joins the trusted ones here, once for the suite. A signer that
    // failed to start has a null util, which SetUp checks before each test.
    static void SetUpTestSuite() { assinador = NovoAssinadorConfiavel(); }
    static void TearDownTestSuite()
    {
        delete assinador;
        assinador = nullptr;
    }
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        ASSERT_TRUE(assinador->util) << assinador->erro.toStdString();
        cadastros(dm.CONEXAO);
        RegistrarFormulariosCompras();
        CompetenciaInformada = true;
        DataFinal = QStringLiteral("31/12/2026");
        // The folder column starts as NULL, so finding the path there at the end of the import
        // test shows that the form stored it.
        exec(QStringLiteral("UPDATE EMPRESA SET FORMAPGTO = 3, PASTA_XML_ENTRADA = NULL WHERE EMPRESA = 1"));
        // a product of the supplier already known by its reference
        exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, "
                            "CEP, CIDADE, PESSOA, CNPJ, FORMAPGTO, ESPECIE) VALUES (1, 50, 'DISTRIBUIDORA', 'D', "
                            "'2026-01-01', 'R', 'B', '0', 1, 'J', '22.333.444/0001-90', 3, 1)"));
        // The pair FORNECEDOR 50 and REFERENCIA 'P1' is what ties the document's first item to
        // product 7. No row carries 'P2', so the second item has to come out as new.
        exec(QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                            "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, FORNECEDOR, REFERENCIA) VALUES (1, 7, "
                            "73, 1, 7, 1, 'PARAFUSO', 1, 1, 'UN', 1, 1, 50, 'P1')"));
        Nota n;
        n.numero = 900;
        // A Nota is born with one default item. Without this clear the document would hold three
        // items and the row counts below would be off.
        n.itens.clear();
        for (int i = 1; i <= 2; ++i) {
            ItemNota it;
            it.cProd = QStringLiteral("P%1").arg(i);
            n.itens.push_back(it);
        }
        // 13.33, 13.33 and 13.34: the instalments add up to the total
        for (int k = 1; k <= 3; ++k)
            n.parcelas.push_back({n.emissao.addDays(30 * k), k < 3 ? 13.33 : total(n) - 2 * 13.33});
        // The tests recompute the access key from this copy. Its total is 2 items x 2 units x
        // 10.00 = 40.00, and its due dates fall 30, 60 and 90 days after 1 December 2026.
        nota = n;
        // The emitter is the supplier, not the company the suite's signer was issued to, so
        // Arquivo signs with a second certificate made for the supplier's CNPJ.
        gravar(QStringLiteral("nfe900.xml"), Arquivo(*assinador, n));
        // The first 300 bytes end inside the document, leaving elements unclosed, so this file
        // cannot be parsed as XML.
        gravar(QStringLiteral("quebrada.xml"), Arquivo(*assinador, n).left(300));
    }
    void TearDown() override
    {
        // Form instances held by the registry are released first, while the base fixture they were
        // used with is still up.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    // The QFile closes when it goes out of scope, so the content is on disk before a form lists or
    // reads the folder.
    void gravar(const QString &nome, const QByteArray &texto)
    {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // lists the folder and reads one of its files
    void carregar(FormDriver &dr, const QString &arquivo)
    {
        // The order matters: the path is set, the listing fills the list, and only then can the
        // file's row be found and selected. Return on the focused list is what reads the document.
        auto *campoPasta = dr.find<QLineEdit>(QStringLiteral("txtPasta"));
        campoPasta->setText(pasta.path());
        dr.click(QStringLiteral("cmdCarregar"));
        auto *lista = dr.find<QListWidget>(QStringLiteral("FileListBox1"));
        const auto achados = lista->findItems(arquivo, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1);
        lista->setCurrentItem(achados.front());
        dr.focus(QStringLiteral("FileListBox1"));
        dr.key(Qt::Key_Return);
    }

    static AssinadorTeste *assinador;
    QTemporaryDir pasta;
    Nota nota;
};
AssinadorTeste *XmlImportForm::assinador = nullptr;

TEST_F(XmlImportForm, OpensFromItsMenuItem)
{
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmConversor")));
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmImportarXML")));
    // The form may be offered either as a command or as an item of the main menu, and one match in
    // either list is enough.
    bool menu = false;
    for (const auto &a : ComandosMenuPrincipal())
        menu |= QLatin1String(a.classe) == QLatin1String("TfrmConversor");
    for (const auto &i : ItensMenuPrincipal())
        menu |= QLatin1String(i.classe) == QLatin1String("TfrmConversor");
    EXPECT_TRUE(menu);
    bool aberto = false;
    // The handler is set before the form opens, because AbrirFormulario returns only after the
    // modal form closes. The flag proves the handler ran; otherwise its caption check could be
    // skipped unnoticed.
    FormDriver::onNextModal([&](FormDriver &dr) {
        aberto = true;
        EXPECT_EQ(dr.form().Caption(), QStringLiteral("Conversor XML"));
        dr.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TfrmConversor")));
    EXPECT_TRUE(aberto);
}

TEST_F(XmlImportForm, TheInboundInvoiceFormsButtonOpensIt)
{
    bool aberto = false;
    // Two modal levels: the outer handler gets the inbound-invoice form and sets the inner one
    // before clicking the button that opens the converter. Both windows are closed from inside,
    // innermost first, so that control comes back here.
    FormDriver::onNextModal([&](FormDriver &nf) {
        FormDriver::onNextModal([&](FormDriver &x) {
            aberto = x.form().Caption() == QStringLiteral("Conversor XML");
            x.closeWindow();
        });
        nf.click(QStringLiteral("cmdConversorXML"));
        nf.closeWindow();
    });
    AbrirFormulario(QStringLiteral("TLCT_NFENTRADA"));
    EXPECT_TRUE(aberto);
}

TEST_F(XmlImportForm, DocumentReadPaintedImportedWithItsPayablesAndADamagedFileListed)
{
    TfrmConversor f;
    FormDriver::run(f, [&](FormDriver &dr) {
        carregar(dr, QStringLiteral("nfe900.xml"));
        // The count covers both files in the folder, so the damaged one is counted even though it
        // can't be read.
        EXPECT_EQ(dr.find<QLabel>(QStringLiteral("pnlContagem"))->text(), QStringLiteral("2 documento(s)"));
        EXPECT_EQ(f.painel(QStringLiteral("pnlChave"))->text(), nota.chave());
        EXPECT_EQ(f.painel(QStringLiteral("pnlTipoNota"))->text(), QStringLiteral("1 - Saida"));
        // The name carries &, < and >, so this also checks that characters escaped in the XML come
        // back as plain text.
        EXPECT_EQ(f.painel(QStringLiteral("pnlEmitRazao"))->text(), QStringLiteral("DISTRIBUIDORA A & B <SUL> LTDA"));
        EXPECT_TRUE(dr.find<QPushButton>(QStringLiteral("cmdCadastrar"))->isEnabled());
        // The register holds the CNPJ with punctuation and the document holds digits only, yet
        // supplier 50 must still be found.
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtFornecedor"))->text(), QStringLiteral("50"));

        // the product grid: the supplier's known product, a new one painted
        auto *grade = dr.find<QTableWidget>(QStringLiteral("dbgProduto"));
        ASSERT_EQ(grade->rowCount(), 2);
        EXPECT_EQ(grade->item(0, ColCodigo)->text(), QStringLiteral("7"));
        EXPECT_EQ(grade->item(1, ColCodigo)->text(), QStringLiteral("Novo"));
        const QColor novo(255, 119, 119), ciano(128, 255, 255), verde(170, 255, 170);
        // Each column of the new product's row is checked: item and description cyan, unit price,
        // ICMS base and ICMS value green, the others in the new-product colour. The known
        // product's row is sampled in one column, which must have no brush.
        for (int col = 0; col < ColunasProduto; ++col) {
            const QColor esperado = col == ColItem || col == ColDescricao ? ciano
                                    : col == ColUnitario || col == ColBcIcms || col == ColValorIcms ? verde
                                                                                                    : novo;
            EXPECT_EQ(grade->item(1, col)->background().color(), esperado) << col;
        }
        EXPECT_EQ(grade->item(0, ColNCM)->background().style(), Qt::NoBrush);
        auto *cobranca = dr.find<QTableWidget>(QStringLiteral("dbgCobranca"));
        ASSERT_EQ(cobranca->rowCount(), 3);
        // Third instalment: 1 December 2026 plus 90 days is 1 March 2027.
        EXPECT_EQ(cobranca->item(2, 3)->text(), QStringLiteral("01/03/2027"));

        // imported: confirmed, then the inbound-invoice form opens on it
        Dialogs::script({Dialogs::Yes});
        int aberta = 0;
        // The number is read from the form that opens after the import and compared below with the
        // stored row, so the form must open on the invoice just saved.
        FormDriver::onNextModal([&](FormDriver &nf) {
            aberta = nf.find<QLineEdit>(QStringLiteral("dbNumero"))->text().toInt();
            nf.closeWindow();
        });
        dr.click(QStringLiteral("cmdCadastrar"));
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Confirma os dados ?")));
        const int numero = int(dbvalue::toInt(scalar(QStringLiteral("SELECT NUMERO FROM NF_ENTRADA WHERE CHAVE = '%1'").arg(nota.chave()))));
        ASSERT_GT(numero, 0);
        EXPECT_EQ(NumeroNFEntrada, numero);
        EXPECT_EQ(aberta, numero);
        EXPECT_EQ(dbvalue::toInt(scalar(QStringLiteral("SELECT PRODUTO FROM NF_ENTRADA_ITEM WHERE NUMERO = %1 AND ITEM = 1").arg(numero))), 7);
        // The count has no filter, so it relies on this import being the only source of
        // instalments: three in the document, three rows.
        EXPECT_EQ(dbvalue::toInt(scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAR_PARCELA"))), 3);
        EXPECT_EQ(dbvalue::toInt(scalar(QStringLiteral("SELECT PAGAR FROM PAGAR"))), PagarSelecionado);

        // the payables button finds the payable and opens nothing on No
        dr.find<QLineEdit>(QStringLiteral("txtPagarPlano"))->setText(QStringLiteral("3"));
        // With No as the answer the payable count must stay at 1, so pressing the button again
        // doesn't duplicate it.
        Dialogs::script({Dialogs::No});
        dr.click(QStringLiteral("cmdPagar"));
        EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QStringLiteral("Atenção: O sistema verificou que essa nota fiscal já foi lançada !")));
        EXPECT_EQ(dbvalue::toInt(scalar(QStringLiteral("SELECT COUNT(*) FROM PAGAR"))), 1);

        // a damaged file: listed with its reason, nothing read
        Dialogs::script({});
        carregar(dr, QStringLiteral("quebrada.xml"));
        auto *resultado = dr.find<QListWidget>(QStringLiteral("lstResultado"));
        ASSERT_GE(resultado->count(), 1);
        EXPECT_TRUE(resultado->item(resultado->count() - 1)->text().startsWith(QStringLiteral("quebrada.xml: ")));
        EXPECT_EQ(f.painel(QStringLiteral("pnlChave"))->text(), nota.chave()); // the last document stays
    });
    // the folder the listing used is kept for the company
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT PASTA_XML_ENTRADA FROM EMPRESA WHERE EMPRESA = 1"))), pasta.path());
}

TEST_F(XmlImportForm, F1OnTheTransactionSearchesInboundOnesOfTheSuppliersState)
{
    // the search stands in for the register's: it answers a code
    FormRegistry::registrar(QStringLiteral("TPESQUISA_TRANSACAO_ENTRADA"), [] { return new Form; });
    TfrmConversor f;
    FormDriver::run(f, [&](FormDriver &dr) {
        carregar(dr, QStringLiteral("nfe900.xml"));
        // The field is emptied so that a code found there later can only come from the search, not
        // from reading the document.
        dr.find<QLineEdit>(QStringLiteral("txtTransacao"))->clear();
        dr.focus(QStringLiteral("txtTransacao"));
        QString tipo, digito;
        // The form passes its filter in the globals TipoTransacao and DigitoCFOP, which are
        // captured while the search is open. The answer goes back through RetornoPesquisa, so it
        // is set before the window closes.
        FormDriver::onNextModal([&](FormDriver &busca) {
            tipo = TipoTransacao;
            digito = DigitoCFOP;
            RetornoPesquisa = QStringLiteral("1");
            busca.closeWindow();
        });
        dr.key(Qt::Key_F1);
        EXPECT_EQ(tipo, QStringLiteral("E"));
        EXPECT_EQ(digito, QStringLiteral("2")); // SP to PR
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtTransacao"))->text(), QStringLiteral("1"));
        EXPECT_EQ(dr.find<QLabel>(QStringLiteral("lblTransacao"))->text(), QStringLiteral("COMPRA"));
    });
}

TEST_F(XmlImportForm, KeysAndTheBulkImportRight)
{
    TfrmConversor f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_TRUE(dr.find<QPushButton>(QStringLiteral("cmdImportarPasta"))->isVisible());
        dr.find<QLineEdit>(QStringLiteral("txtPasta"))->setText(pasta.path());
        dr.click(QStringLiteral("cmdCarregar"));
        dr.focus(QStringLiteral("FileListBox1"));
        // Escape on the file list steps back to the folder field; the form itself must stay open.
        dr.key(Qt::Key_Escape);
        EXPECT_EQ(dr.focusedName(), QStringLiteral("txtPasta"));
        EXPECT_TRUE(f.isVisible());
        // a typed file name is taken inside the folder only
        dr.find<QLineEdit>(QStringLiteral("txtArquivoXML"))->setText(QStringLiteral("../nfe900.xml"));
        // The fixture writes nfe900.xml only in the listed folder, so showing number 900 means the
        // "../" part was not followed.
        dr.click(QStringLiteral("cmdCarregarArquivo"));
        EXPECT_EQ(f.painel(QStringLiteral("pnlNotaFiscal"))->text(), QStringLiteral("900"));
        dr.find<QLineEdit>(QStringLiteral("txtArquivoXML"))->setText(QStringLiteral("nenhum.xml"));
        dr.click(QStringLiteral("cmdCarregarArquivo"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Arquivo não encontrado !"));
        EXPECT_EQ(dr.focusedName(), QStringLiteral("txtArquivoXML"));
    });
    // The right is withdrawn before the second form is created, since the button's visibility is
    // checked as soon as that form is open.
    UsuarioSuper = QStringLiteral("N");
    TfrmConversor g;
    FormDriver::run(g, [&](FormDriver &dr) {
        EXPECT_FALSE(dr.find<QPushButton>(QStringLiteral("cmdImportarPasta"))->isVisible());
        // The handler is called directly because the button is hidden: it must refuse by itself,
        // without relying on the button being out of reach.
        g.cmdImportarPastaClick();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Somente o auditor poderá realizar essa operação !"));
    });
    // Reading a document only fills the form, so neither that nor the refused bulk import may
    // leave an invoice behind.
    EXPECT_EQ(dbvalue::toInt(scalar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA"))), 0);
}

} // namespace
