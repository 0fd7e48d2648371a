// The inbound invoice form driven by keys on a real database: an invoice
// typed from an NF-e access key with two items, its book rows built by the
// SPED button, approved (stock and payables once), the rows checked at each
// step; the forms of the inbound invoices reached from their menu items.
#include "tests/support/register_db.h"

#include "inbound_seed.h"

#include "core/access/form_launcher.h"
#include "core/forms/edit_grid.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/ui/form_driver.h"
#include "products/products_registration.h"
#include "purchases/inbound/inbound_data_module.h"
#include "purchases/inbound/inbound_invoice_form.h"
#include "purchases/inbound_books/inbound_book_form.h"
#include "purchases/purchases_registration.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

using namespace entrada_semente;

namespace
{

// Building the value from text keeps expected amounts such as 6.3 exact, with no detour through a
// binary double.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// supplier 20 (22.333.444/0001-90), December 2026, model 55, series 1, NF 123
const QString kChave = QStringLiteral("41261222333444000190550010000001231123456780");

// a value as text, numbers without the zeros of their scale ("35", "6.3")
QString texto(const QVariant &v)
{
    // A variant holding text is left as text even if it could convert to a Decimal, so a 44-digit
    // key or a series is compared character by character, without its outer spaces. Dates also
    // take this way and come out as 2026-12-01.
    if (!v.canConvert<Decimal>() || v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    QString t = v.value<Decimal>().toString();
    // Zeros are cut only behind a decimal point, otherwise "20" would become "2". "6.30" gives
    // "6.3"; "35.00" loses its zeros, then the point left over, and gives "35".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

// Seeds the records an invoice refers to and holds the helpers that type into a form or grid and
// read the database back as text. Each expected row is one string with its columns joined by a
// bar.
class InboundInvoiceForm : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarPesquisaProduto();
        RegistrarFormulariosCompras();
        cadastros(dm.CONEXAO);
        for (const char *sql : {
                 "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')",
                 "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')",
             })
            exec(QString::fromLatin1(sql));
        compra_semente::produto(dm.CONEXAO, 1, 2);
        compra_semente::produto(dm.CONEXAO, 2, 2);
        // The working month is the one in kChave, whose digits 2612 follow the leading 41. The
        // entry date expected below falls in this same month.
        MesCompetencia = QStringLiteral("12");
        AnoCompetencia = QStringLiteral("2026");
    }
    void TearDown() override
    {
        // Form instances are released before the base fixture is torn down, so that none outlives
        // what the base takes away.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    Decimal dec(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }
    // Selecting everything first makes the typed text replace the field's content instead of
    // joining it. Being static, it can also be called from a lambda that captures nothing, with
    // the driver of a dialog.
    static void substituir(FormDriver &dr, const char *nome, const QString &texto)
    {
        dr.focus(QString::fromLatin1(nome));
        dr.find<QLineEdit>(QString::fromLatin1(nome))->selectAll();
        dr.type(texto);
    }
    // The second Return is sent only while the cell editor is still open, so a cell that closes on
    // the first one gets no extra key.
    static void celula(TLCT_NFENTRADA &f, FormDriver &dr, const char *campo, const QString &texto)
    {
        f.dbgITEM->focarCampo(QString::fromLatin1(campo));
        dr.type(texto);
        dr.key(Qt::Key_Return);
        if (f.dbgITEM->editandoCelula())
            dr.key(Qt::Key_Return);
    }
    // Joined to the failure messages, so that a failed step also shows which dialogs the form
    // raised on the way.
    static QString vistos() { return Dialogs::shownTexts().join(QStringLiteral(" | ")); }
    // Rows come in the order the query returns them, so a query expecting more than one row needs
    // its own ORDER BY.
    QStringList linhas(const QString &sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.Open();
        QStringList r;
        for (const auto &row : q.rows()) {
            QStringList c;
            for (const QVariant &v : row)
                c << texto(v);
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(InboundInvoiceForm, InvoiceTypedFromItsKeyBookedAndApprovedOnce)
{
    TLCT_NFENTRADA f;
    int numero = 0;
    // An ASSERT that fails in here leaves only this lambda; the database checks after the run are
    // still carried out.
    FormDriver::run(f, [&](FormDriver &dr) {
        dr.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        // The number exists while the record is still being inserted. It is kept outside the
        // lambda because the SQL checks after the run need it.
        numero = f.NumeroAtual();
        ASSERT_GT(numero, 0);
        EXPECT_EQ(dr.focusedName(), QStringLiteral("dbCompra"));
        // the key fills number, series, model, entry month and supplier
        substituir(dr, "dbChave", kChave);
        dr.key(Qt::Key_Return);
        ClientDataSet &t = f.Dados();
        EXPECT_EQ(t.FieldByName(QStringLiteral("NF")).AsInteger(), 123);
        EXPECT_EQ(t.FieldByName(QStringLiteral("SERIE")).AsString().trimmed(), QStringLiteral("1"));
        // The key carries model 55, but the field is expected to hold 36: MODELO does not store
        // the digits of the key.
        EXPECT_EQ(t.FieldByName(QStringLiteral("MODELO")).AsInteger(), 36);
        // The key gives only year and month, so the entry date becomes the first day of December
        // 2026.
        EXPECT_EQ(t.FieldByName(QStringLiteral("ENTRADA")).AsDate(), QDate(2026, 12, 1));
        EXPECT_EQ(t.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger(), 20);
        substituir(dr, "dbEmissao", QStringLiteral("01122026"));
        for (const auto &[campo, valor] : {std::pair{"dbTransacao", "1"}, std::pair{"dbFormaPgto", "1"},
                                           std::pair{"dbTransportador", "1"}})
            substituir(dr, campo, QString::fromLatin1(valor));

        // two lines typed in the grid: the tax set fills CFOP, situations and rates
        dr.focus(QStringLiteral("dbgITEM"));
        // The product goes in first because it brings the CFOP, checked before quantity and value
        // are typed. Return on TOTAL is the last step of a line before the next Insert.
        for (const auto &[produto, qtd, valor] : {std::tuple{"1", "2", "10"}, std::tuple{"2", "3", "5"}}) {
            dr.key(Qt::Key_Insert);
            celula(f, dr, "PRODUTO", QString::fromLatin1(produto));
            EXPECT_EQ(f.ITEM().FieldByName(QStringLiteral("CFOP")).AsInteger(), 1102) << vistos().toStdString();
            celula(f, dr, "QTD", QString::fromLatin1(qtd));
            celula(f, dr, "VALOR", QString::fromLatin1(valor));
            f.dbgITEM->focarCampo(QStringLiteral("TOTAL"));
            dr.key(Qt::Key_Return);
        }
        ASSERT_EQ(f.ITEM().RecordCount(), 2);
        // The grid is still on the second line here: 3 x 5 = 15.
        EXPECT_EQ(f.ITEM().FieldByName(QStringLiteral("TOTAL")).AsDecimal(), d("15")) << vistos().toStdString();
        // the closing totals
        substituir(dr, "dbTotalProdutos", QStringLiteral("35"));
        substituir(dr, "dbTotal", QStringLiteral("35"));
        dr.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();
        // An open popup menu takes the keyboard in Qt; hiding it leaves the following keys to the
        // form.
        f.MNUFerramentas->hide();
        // The bases were not typed: they equal the line totals, 2 x 10 = 20 and 3 x 5 = 15.
        EXPECT_EQ(linhas(QStringLiteral("SELECT ITEM, PRODUTO, QTD, VALOR, TOTAL, CFOP, ALIQUOTA_ICMS, "
                                        "BASE_CALCULO_ICMS, BASE_CALCULO_PIS FROM NF_ENTRADA_ITEM WHERE NUMERO = %1 "
                                        "ORDER BY ITEM")
                             .arg(numero)),
                  (QStringList{QStringLiteral("1|1|2|10|20|1102|18|20|20"),
                               QStringLiteral("2|2|3|5|15|1102|18|15|15")}));
        // SITUACAO is N after saving and turns to S only with the approval below.
        EXPECT_EQ(linhas(QStringLiteral("SELECT NF, SERIE, CHAVE, FORNECEDOR, SITUACAO, EMISSAO, ENTRADA FROM "
                                        "NF_ENTRADA WHERE NUMERO = %1")
                             .arg(numero)),
                  QStringList{QStringLiteral("123|1|") + kChave + QStringLiteral("|20|N|2026-12-01|2026-12-01")});

        // SPED: the invoice has no book rows yet, so they are built, then shown
        FormDriver::onNextModal([&](FormDriver &livro) {
            // The handler is set before F8 because the modal opens during that key press. The cast
            // is unchecked, so the next modal has to be the book form.
            auto &l = static_cast<TfrmNFENTRADA_ESCRITURA &>(livro.form());
            EXPECT_EQ(l.numero(), numero);
            // Both items share CFOP 1102, CST 0 and the 18 % rate, so they make a single row.
            EXPECT_EQ(l.modulo().ICMS.RecordCount(), 1);
        });
        dr.key(Qt::Key_F8);
        // Shows that the handler really ran; if no modal had opened, the expectations inside it
        // would have been skipped without a failure.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        EXPECT_TRUE(Dialogs::shownTexts().contains(
            QStringLiteral("Atenção: Essa Nota Fiscal Não Esta Escriturada \nA Escrituração será gerada.")))
            << vistos().toStdString();
        EXPECT_EQ(f.DMEscrita_Entrada().ICMS.RecordCount(), 1);

        // approval: stock in and the payable with the plan's three instalments
        f.MNUFerramentas->findChild<QAction *>(QStringLiteral("MNUAprovar"))->trigger();
        dr.processEvents();
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("S"));
        // again: asked, confirmed, nothing added
        Dialogs::addAnswers({Dialogs::Yes});
        // The Yes queued above answers this second approval. That nothing was doubled is shown by
        // the stock and payable checks after the run.
        f.MNUFerramentas->findChild<QAction *>(QStringLiteral("MNUAprovar"))->trigger();
        dr.processEvents();
        dr.key(Qt::Key_F9);
    });
    // 35 x 18 % = 6.3, and OUTRAS is 0 because the base covers the whole value.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CFOP, CST_ICMS, VALOR_CONTABIL, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, OUTRAS "
                                    "FROM NF_ENTRADA_ESCRITURA WHERE NUMERO = %1")
                         .arg(numero)),
              QStringList{QStringLiteral("1102|0|35|35|18|6.3|0")});
    // This ICMS was never typed; it reaches the header when the book rows are built.
    EXPECT_EQ(dec(QStringLiteral("SELECT ICMS FROM NF_ENTRADA WHERE NUMERO = %1").arg(numero)), d("6.3"));
    // 102 and 103 are 100 plus the quantities 2 and 3; goods entered twice would give 104 and 106.
    EXPECT_EQ(dec(QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE PRODUTO = 1")), d("102"));
    EXPECT_EQ(dec(QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE PRODUTO = 2")), d("103"));
    // The title is the supplier's NF number, not the internal NUMERO. A second payable would
    // appear here as another row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TITULO, TOTAL, PARCELAS FROM PAGAR WHERE FORNECEDOR = 20")),
              QStringList{QStringLiteral("123|35|3")});
    // Three equal parts in whole cents would give 34.98 or 35.01, yet the instalments must add up
    // to exactly 35. With no filter, a second set would count too.
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(VALOR) FROM PAGAR_PARCELA")), d("35"));
    EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral(
        "Essa nota fiscal já foi aprovada: o estoque e o contas a pagar já foram lançados, nada foi alterado.")))
        << vistos().toStdString();
}

// Compares class names with the registry and the menu list without creating a form. The names are
// plain strings, so a renamed class has to be changed here by hand.
TEST_F(InboundInvoiceForm, EachFormOpensFromItsMenuItem)
{
    for (const char *classe : {"TLCT_NFENTRADA", "TfrmEntradaCFOP", "TfrmEntradaGT", "TfrmImportarSaida",
                               "TCONSULTA_COMPRA", "TfrmConsulta_Compra", "TfrmConsulta_Compra_Fornecedor",
                               "TCONSULTA_ENTRADA_PRODUTO", "TCONSULTA_NFENTRADA", "TfrmConsultaChaveEntrada"}) {
        SCOPED_TRACE(classe);
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(classe)));
    }
    QStringList noMenu;
    for (const auto &i : ItensMenuPrincipal())
        noMenu << QString::fromLatin1(i.classe);
    // Only these three are looked for in the main menu; the longer list above needs just to be
    // registered.
    for (const char *classe : {"TLCT_NFENTRADA", "TCONSULTA_COMPRA", "TfrmConsulta_Compra"})
        EXPECT_TRUE(noMenu.contains(QString::fromLatin1(classe))) << classe;
}

TEST_F(InboundInvoiceForm, ClosingDialogNeedsATotalAndKeepsAnAuthorisedXml)
{
    nota(dm.CONEXAO, 1, 10, compra_semente::kFornecedor, 123);
    exec(QStringLiteral("UPDATE NF_ENTRADA SET NFESTATUS = 100, XML = '<nfeProc/>' WHERE NUMERO = 10"));
    // Set before the form is built, since the form starts on the invoice this global names.
    NumeroNFEntrada = 10;
    TLCT_NFENTRADA f;
    FormDriver::run(f, [&](FormDriver &dr) {
        ASSERT_EQ(f.NumeroAtual(), 10);
        FormDriver::onNextModal([](FormDriver &fc) {
            fc.key(Qt::Key_F3);
            substituir(fc, "dbTotal", QStringLiteral("0"));
            fc.key(Qt::Key_F5);
            EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Informe o valor contábil !")));
            // The refused F5 leaves the dialog in editing, so the new total is typed without
            // another F3.
            substituir(fc, "dbTotal", QStringLiteral("120"));
            substituir(fc, "dbFrete", QStringLiteral("5"));
            fc.key(Qt::Key_F5);
            fc.click(QStringLiteral("cmdLimparXML"));
            EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Atenção NFe com STATUS[100] !")));
            fc.key(Qt::Key_F9);
        });
        f.MNUFerramentas->findChild<QAction *>(QStringLiteral("MNUFechamento"))->trigger();
        dr.processEvents();
        // The new total is seen in the main form's own dataset once the dialog is done, with no
        // reload by the test.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("TOTAL")).AsDecimal(), d("120"));
        dr.key(Qt::Key_F9);
    });
    // TOTAL stays as typed, the freight of 5 not added to it, and the XML is still there after the
    // attempt to clear it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOTAL, FRETE, XML FROM NF_ENTRADA WHERE NUMERO = 10")),
              QStringList{QStringLiteral("120|5|<nfeProc/>")});
}

TEST_F(InboundInvoiceForm, KeyFinderLoadsTheInvoiceIntoTheOpenForm)
{
    nota(dm.CONEXAO, 1, 10, compra_semente::kFornecedor, 123);
    exec(QStringLiteral("UPDATE NF_ENTRADA SET CHAVE = '%1' WHERE NUMERO = 10").arg(kChave));
    TLCT_NFENTRADA f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(f.NumeroAtual(), 0);
        FormDriver::onNextModal([](FormDriver &k) {
            k.type(QStringLiteral("txtChave"), kChave);
            k.key(Qt::Key_Return);
            // The finder shows the internal number 10, not the NF number 123.
            EXPECT_EQ(k.find<QLabel>(QStringLiteral("StatusBar"))->text(), QStringLiteral("10"));
            k.key(Qt::Key_Escape);
        });
        dr.click(QStringLiteral("cmdChave"));
        dr.processEvents();
        // Leaving the finder with Escape does not discard the result: the invoice it found is now
        // the form's current one.
        EXPECT_EQ(f.NumeroAtual(), 10);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NOME_FORNECEDOR")).AsString(),
                  QStringLiteral("Distribuidora Sul Ltda"));
        dr.key(Qt::Key_F9);
    });
    EXPECT_EQ(NumeroNFEntrada, 10);
}

} // namespace
