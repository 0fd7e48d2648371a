// The purchase order form driven by keys on a real database: an order typed
// with two lines added from the product search, closed and approved, the
// rows checked at each step; the registers' menu entries; the prints (the
// text print, the graphical order of 60 lines read back from its PDF, the
// e-mail's HTML with its texts escaped).
#include "core/forms/edit_grid.h"
#include "tests/support/register_db.h"

#include "purchase_seed.h"

#include "core/access/form_launcher.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/report/text_report.h"
#include "core/ui/form_driver.h"
#include "products/products_registration.h"
#include "purchases/orders/purchase_order_closing.h"
#include "purchases/orders/purchase_order_form.h"
#include "purchases/orders/purchase_order_prints.h"
#include "purchases/purchases_registration.h"
#include "purchases/quotations/quotation_forms.h"
#include "tests/support/tax_register_probe.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace compra_semente;

namespace
{

// a cell of a grid as the clerk reads it
QString mostrada(GradeEditavel *g, int linha, const char *campo)
{
    // A field the grid does not show gives a marker such as "<sem TOTAL>", so the comparison fails
    // with the name of the missing column instead of reading an invalid index.
    const int c = g->modeloGrade()->coluna(QLatin1String(campo));
    return c < 0 ? QStringLiteral("<sem %1>").arg(QLatin1String(campo))
                 : g->model()->data(g->model()->index(linha, c)).toString();
}


// Takes a decimal point, as in "12.5", while the texts read from the screen have a comma.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Adds to the register fixture the purchase forms, the product search and the registers that an
// order on screen looks up.
class PurchaseOrderForms : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the rest writes through dm.CONEXAO. cadastros() then
        // brings the company, supplier and plans, and the list below adds the registers the
        // products and the order's fields point to. Transaction 1 has TIPO 'E', inbound, which
        // saving an order demands.
        RegisterDbTest::SetUp();
        RegistrarPesquisaProduto();
        RegistrarFormulariosCompras();
        cadastros(dm.CONEXAO);
        for (const char *sql : {
                 "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')",
                 "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')",
                 "INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'DEPOSITO')",
                 "INSERT INTO GENERO (GENERO, DESCRICAO) VALUES (1, 'GERAL')",
                 "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (1, 1, 'REVENDA')",
                 "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')",
                 "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) "
                 "VALUES (1, 1, 'COMPRA <REVENDA> & CIA', 'E', 'C')",
                 "INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE) "
                 "VALUES (1, 'J', 'TRANSPORTES RAPIDO', 'RUA T', 'CENTRO', '80.000-000', 7)",
                 "INSERT INTO COMPRADOR (EMPRESA, COMPRADOR, NOME, LIMITE) VALUES (1, 1, 'CARLOS', 0)",
             })
            exec(QString::fromLatin1(sql));
        produto(dm.CONEXAO, 1, 1); // package of 3
        produto(dm.CONEXAO, 2, 2);
        // The add dialog proposes MEDIA as the quantity and PRECO_COMPRA as the price, so product
        // 1 comes up as 4 at 50,00 and product 2 as 2 at 12,50.
        exec(QStringLiteral("UPDATE PRODUTO SET MEDIA = 4, PRECO_COMPRA = 50 WHERE PRODUTO = 1"));
        exec(QStringLiteral("UPDATE PRODUTO SET MEDIA = 2, PRECO_COMPRA = 12.5 WHERE PRODUTO = 2"));
    }
    void TearDown() override
    {
        // Releases the form instances held by the registry before the base class takes down what
        // they may still use.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    Decimal dec(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }

    // in the product search: the product whose description is typed, Space,
    // and the add dialog's steps
    static void adicionar(FormDriver &s, const char *descricao, const std::function<void(FormDriver &)> &dialogo)
    {
        // The search form stays open between two products, so the text of the first search has to
        // be cleared before the second is typed.
        s.find<QLineEdit>(QStringLiteral("txtPesquisa"))->clear();
        s.type(QStringLiteral("txtPesquisa"), QString::fromLatin1(descricao));
        s.key(Qt::Key_Return);
        // Return runs the search and moves the focus to the results, where Space adds the current
        // product. A failed ASSERT here leaves this helper, not the test that called it.
        ASSERT_EQ(s.focusedName(), QStringLiteral("dbgPesquisa"));
        // The steps are handed over before the key is pressed, because Space opens a modal dialog
        // and the call does not come back until it closes.
        FormDriver::onNextModal(dialogo);
        s.key(Qt::Key_Space);
        s.processEvents();
    }
};

TEST_F(PurchaseOrderForms, OrderTypedFromTheProductSearchClosedAndApproved)
{
    // TLCT_COMPRA runs inside FormDriver::run, and the lambda plays the clerk. The order's number
    // is kept outside the lambda because the rows are checked again once the form has been left.
    TLCT_COMPRA f;
    int compra = 0;
    FormDriver::run(f, [&](FormDriver &dr) {
        dr.key(Qt::Key_F2);
        // F2 starts a new order, and its number is already known before anything is saved.
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        compra = f.CompraAtual();
        ASSERT_GT(compra, 0);
        EXPECT_EQ(dr.focusedName(), QStringLiteral("dbEmissao"));
        // the supplier brings its defaults, the rest is typed
        dr.type(QStringLiteral("dbFornecedor"), QStringLiteral("20"));
        // Return in the supplier's field makes it look the supplier up. The fields typed next are
        // cleared first, since the supplier may have filled them.
        dr.key(QStringLiteral("dbFornecedor"), Qt::Key_Return);
        for (const auto &[campo, valor] : {std::pair{"dbTransacao", "1"}, std::pair{"dbPlano", "1"},
                                           std::pair{"dbEspecie", "1"}, std::pair{"dbTransportador", "1"},
                                           std::pair{"dbComprador", "1"}}) {
            dr.find<QLineEdit>(QString::fromLatin1(campo))->clear();
            dr.type(QString::fromLatin1(campo), QString::fromLatin1(valor));
        }

        // F1 in the empty grid opens the product search; Space adds
        dr.focus(QStringLiteral("dbgITEM"));
        // Two modal levels are nested here: this handler drives the product search, and each
        // adicionar() queues another for the add dialog. It is set before F1 for the same reason
        // as in adicionar().
        FormDriver::onNextModal([&](FormDriver &s) {
            // 10 % on 50.00 x 4: discount 5, total 180
            adicionar(s, "PRODUTO 1", [](FormDriver &a) {
                EXPECT_EQ(a.find<QLineEdit>(QStringLiteral("edtQuantidade"))->text(), QStringLiteral("4"));
                EXPECT_EQ(a.find<QLineEdit>(QStringLiteral("edtValor"))->text(), QStringLiteral("50,00"));
                a.find<QLineEdit>(QStringLiteral("edtPercentual"))->clear();
                a.type(QStringLiteral("edtPercentual"), QStringLiteral("10"));
                a.key(QStringLiteral("edtPercentual"), Qt::Key_Return);
                // The discount is per unit: 10 % of 50 is 5, and (50 - 5) x 4 gives the 180
                // checked next.
                EXPECT_EQ(a.find<QLineEdit>(QStringLiteral("edtDesconto"))->text(), QStringLiteral("5"));
                EXPECT_EQ(a.find<QLabel>(QStringLiteral("pnlTotal"))->text(), QStringLiteral("180"));
                a.click(QStringLiteral("cmdAdicionar"));
            });
            // at full price: 12.50 x 2
            adicionar(s, "PRODUTO 2", [](FormDriver &a) { a.click(QStringLiteral("cmdAdicionar")); });
            // Closes the search, which ends the modal opened by F1 and lets the order's form go
            // on.
            s.key(Qt::Key_Escape);
        });
        dr.key(Qt::Key_F1);
        dr.processEvents();
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("O Produto foi adicionado no pedido de compra !!!")));
        // Gathers the products of the lines for the failure message of the count that follows.
        // Record numbers start at 1.
        QStringList linhas;
        for (int r = 1; r <= f.ITEM.RecordCount(); ++r) {
            f.ITEM.setRecNo(r);
            linhas << f.ITEM.FieldByName(QStringLiteral("PRODUTO")).AsString();
        }
        ASSERT_EQ(f.ITEM.RecordCount(), 2) << linhas.join(QLatin1Char(',')).toStdString() << " | "
                                           << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        // 180 for the first line and 25 for the second.
        EXPECT_EQ(f.CalcularTotal(), d("205"));

        dr.key(Qt::Key_F5);
        // A save that was refused would leave the state at Insert; the dialogs' texts go into the
        // message because they hold the reason.
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        // The quick menu is hidden, yet its actions can still be found by name and triggered, as
        // the closing and the approval below do.
        f.MNURapido->hide();
        EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM COMPRA WHERE COMPRA = %1").arg(compra)), d("205"));
        // The row keeps the discount of one unit, 5, and not the 20 of the whole line.
        EXPECT_EQ(dec(QStringLiteral("SELECT DESCONTO FROM COMPRA_ITEM WHERE COMPRA = %1 AND ITEM = 1").arg(compra)), d("5"));
        EXPECT_EQ(dec(QStringLiteral("SELECT PERCENTUAL_DESCONTO FROM COMPRA_ITEM WHERE COMPRA = %1 AND ITEM = 1").arg(compra)),
                  d("10"));
        EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM COMPRA_ITEM WHERE COMPRA = %1 AND ITEM = 2").arg(compra)), d("25"));
        // the supplier's defaults follow the saved order
        EXPECT_EQ(scalar(QStringLiteral("SELECT COMPRADOR FROM FORNECEDOR WHERE FORNECEDOR = 20")).toInt(), 1);

        // closing: freight 10 into the total (not into the closing dialog's own total)
        FormDriver::onNextModal([](FormDriver &c) {
            c.key(Qt::Key_F3);
            c.find<QLineEdit>(QStringLiteral("dbFrete"))->clear();
            c.type(QStringLiteral("dbFrete"), QStringLiteral("10"));
            c.key(Qt::Key_F5);
            c.key(Qt::Key_F9);
        });
        f.MNURapido->findChild<QAction *>(QStringLiteral("MNUFechamento"))->trigger();
        // 205 of lines and 10 of freight.
        EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM COMPRA WHERE COMPRA = %1").arg(compra)), d("215"));
        EXPECT_EQ(dec(QStringLiteral("SELECT FRETE FROM COMPRA WHERE COMPRA = %1").arg(compra)), d("10"));

        // approval: stock in, the payable with its instalments
        f.MNURapido->findChild<QAction *>(QStringLiteral("MNUAprovar"))->trigger();
        // Lets pending events finish before the form's own copy of the order is read, which must
        // show the new status without being opened again.
        dr.processEvents();
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("S"));
        EXPECT_FALSE(f.acao(3)->isEnabled()); // an approved order is not edited
    });
    // Asks the database once more after the form has closed, as the checks above read the form's
    // data set.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO FROM COMPRA WHERE COMPRA = %1").arg(compra)).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(dec(QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE PRODUTO = 1")), d("112")); // 4 x package of 3
    EXPECT_EQ(dec(QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE PRODUTO = 2")), d("102"));
    // The price kept for the product is the 50 of the line before its discount, not the net 45.
    EXPECT_EQ(dec(QStringLiteral("SELECT PRECO_COMPRA FROM PRODUTO WHERE PRODUTO = 1")), d("50"));
    // The payable follows the order's total with the freight in it, 215, and not the 205 of the
    // products.
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM PAGAR WHERE COMPRA = %1").arg(compra)), d("215"));
    // 215 does not divide by 3 to the cent, so this sum shows that the rounding of the instalments
    // loses nothing.
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(PP.VALOR) FROM PAGAR_PARCELA PP JOIN PAGAR P ON P.PAGAR = PP.PAGAR "
                                 "WHERE P.COMPRA = %1")
                      .arg(compra)),
              d("215"));
    // The approval leaves the payable's number in the global PagarSelecionado, where other forms
    // can pick it up.
    EXPECT_EQ(PagarSelecionado, scalar(QStringLiteral("SELECT PAGAR FROM PAGAR WHERE COMPRA = %1").arg(compra)).toInt());
}

// A line's total follows its quantity and price however they were typed (50
// x 18,00 is 900,00, not 0,00), the order's total follows its lines, and an
// outbound transaction is refused on saving
TEST_F(PurchaseOrderForms, TotalsFollowTheLinesAndTheTransactionMustBeInbound)
{
    // TIPO 'S' makes transaction 2 an outbound one; it is typed into the order on purpose, to be
    // refused at the first save.
    exec(QStringLiteral("INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) "
                        "VALUES (1, 2, 'VENDA', 'S', 'V')"));
    TLCT_COMPRA f;
    int compra = 0;
    FormDriver::run(f, [&](FormDriver &dr) {
        dr.key(Qt::Key_F2);
        compra = f.CompraAtual();
        dr.type(QStringLiteral("dbFornecedor"), QStringLiteral("20"));
        dr.key(QStringLiteral("dbFornecedor"), Qt::Key_Return);
        for (const auto &[campo, valor] : {std::pair{"dbTransacao", "2"}, std::pair{"dbPlano", "1"},
                                           std::pair{"dbEspecie", "1"}, std::pair{"dbTransportador", "1"},
                                           std::pair{"dbComprador", "1"}}) {
            dr.find<QLineEdit>(QString::fromLatin1(campo))->clear();
            dr.type(QString::fromLatin1(campo), QString::fromLatin1(valor));
        }
        dr.focus(QStringLiteral("dbgITEM"));
        // Insert opens a line straight in the grid, without the product search.
        dr.key(Qt::Key_Insert);
        ASSERT_EQ(f.ITEM.RecordCount(), 1);
        // Quantity, price and line total are written with a point for d(), the order's total with
        // a comma as the panel shows it. The three steps rework the same line, so a total left
        // over from the step before would be seen.
        const struct {
            const char *quant, *valor, *total, *pedido;
        } passos[] = {{"50", "18", "900", "900,00"}, {"3", "18", "54", "54,00"}, {"3", "0.34", "1.02", "1,02"}};
        for (const auto &p : passos) {
            SCOPED_TRACE(p.quant);
            // The fields are set by code, not typed, and the line's total must still follow while
            // the line is being edited; the order's total is looked at after Post().
            f.ITEM.Edit();
            f.ITEM.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(1);
            f.ITEM.FieldByName(QStringLiteral("QUANT")).setAsDecimal(d(p.quant));
            f.ITEM.FieldByName(QStringLiteral("VALOR_UNIT")).setAsDecimal(d(p.valor));
            EXPECT_EQ(f.ITEM.FieldByName(QStringLiteral("TOTAL")).AsDecimal(), d(p.total));
            f.ITEM.Post();
            EXPECT_EQ(f.pnlTotal->text(), QString::fromLatin1(p.pedido));
        }
        // the line's price and total with their cents (columns of six places)
        EXPECT_EQ(mostrada(f.dbgITEM, 0, "VALOR_UNIT"), QStringLiteral("0,34"));
        EXPECT_EQ(mostrada(f.dbgITEM, 0, "TOTAL"), QStringLiteral("1,02"));
        // Shows the new price in the grid while the edit is still open, then puts 0.34 back so
        // that the line ends at 1.02, the value the database is asked for at the end.
        f.ITEM.Edit();
        f.ITEM.FieldByName(QStringLiteral("VALOR_UNIT")).setAsDecimal(d("18"));
        EXPECT_EQ(mostrada(f.dbgITEM, 0, "VALOR_UNIT"), QStringLiteral("18,00"));
        f.ITEM.FieldByName(QStringLiteral("VALOR_UNIT")).setAsDecimal(d("0.34"));
        f.ITEM.Post();
        // Starts from a fresh record of dialogs, since the next check compares the whole list and
        // wants the refusal to be its one entry.
        Dialogs::script({});
        dr.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Transação de entrada não encontrada !!!")});
        // A refused save keeps the order in Insert with its fields, so correcting the transaction
        // and pressing F5 again saves the same order.
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        dr.find<QLineEdit>(QStringLiteral("dbTransacao"))->clear();
        dr.type(QStringLiteral("dbTransacao"), QStringLiteral("1"));
        dr.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        f.MNURapido->hide();
    });
    // The line and the header are read back apart, as both have to carry the corrected total.
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM COMPRA_ITEM WHERE COMPRA = %1 AND ITEM = 1").arg(compra)), d("1.02"));
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL_PRODUTO FROM COMPRA WHERE COMPRA = %1").arg(compra)), d("1.02"));
}

TEST_F(PurchaseOrderForms, EachFormOpensFromItsMenuItem)
{
    // Asks the registry for the class names and builds none of the forms, so a form that fails
    // while opening is not caught here.
    for (const char *classe : {"TLCT_COMPRA", "TfrmCotacao", "TfrmConsultaCotacaoCompra", "TCADCOMPRADOR", "TfrmNaturezaCompra", "TPESQUISA_COMPRADOR",
                               "TPESQUISA_NATUREZA_COMPRA", "TfrmImprimirCompra", "TfrmCompraAdicionar"}) {
        SCOPED_TRACE(classe);
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(classe)));
    }
    // the menu items name the classes registered here
    bool compra = false, comprador = false, natureza = false;
    // The menu is kept in two lists: the order and the buyer are looked for among the items, the
    // nature of purchase among the commands. The comparison is by class name, so renaming a class
    // means changing its menu entry too.
    for (const auto &i : ItensMenuPrincipal()) {
        compra |= QLatin1String(i.classe) == QLatin1String("TLCT_COMPRA");
        comprador |= QLatin1String(i.classe) == QLatin1String("TCADCOMPRADOR");
    }
    for (const auto &a : ComandosMenuPrincipal())
        natureza |= QLatin1String(a.classe) == QLatin1String("TfrmNaturezaCompra");
    EXPECT_TRUE(compra);
    EXPECT_TRUE(comprador);
    EXPECT_TRUE(natureza);
}

// an order of `itens` lines of product 1, saved by SQL
int pedidoImpresso(Connection &c, int itens)
{
    compra(c, 900);
    for (int i = 1; i <= itens; ++i)
        item(c, 900, i, 1, QStringLiteral("2.50"), QString::number(i));
    // The stored total, 100 + 7 = 107, is not the sum of the lines, which for 60 of them is 4575.
    // A print showing 107,00 has therefore read the header and not added up the lines.
    exec(c, QStringLiteral("UPDATE COMPRA SET FRETE = 7, TOTAL = 107, ANOTACAO = 'ENTREGAR DE MANHA' WHERE COMPRA = 900"));
    return 900;
}

// Runs a program and returns its standard output as UTF-8 text, waiting 30 seconds at most. No
// error is raised when it does not start or finish: the caller gets what was written by then,
// perhaps nothing, and has to check the text.
QString saida(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(PurchaseOrderForms, GraphicalOrderOfSixtyLinesHasItsFooterOnEveryPage)
{
    // The PDF is read back with an outside program, so the test is skipped where it is not
    // installed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    const int n = pedidoImpresso(dm.CONEXAO, 60);
    const DadosImpressaoCompra dados = LerImpressaoCompra(dm.CONEXAO, 1, n);
    ASSERT_TRUE(dados.existe);
    // Checked before printing, so that a wrong page count later points to the layout and not to
    // the reading of the lines.
    ASSERT_EQ(int(dados.itens.size()), 60);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ordem.pdf"));
    ExportarOrdemCompraPDF(pdf, dados);
    // The first page holds a number of lines of its own, apart from the later ones, hence the two
    // calls.
    const int primeira = ItensPorPaginaOrdemCompra(true), outras = ItensPorPaginaOrdemCompra(false);
    // One page, plus the remaining lines divided by the capacity of a later page and rounded up.
    // With capacities of 20 and 25, for instance, 40 lines remain and (40 + 24) / 25 = 2, so 3
    // pages.
    const int paginas = 1 + (60 - primeira + outras - 1) / outras;
    // With a single page the check of the footer on every page would prove nothing.
    ASSERT_GE(paginas, 2);
    // The "-" as output name sends the text to standard output, where saida() reads it; -layout
    // keeps the columns of a line together.
    const QString texto = saida(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A form feed closes each page in this text, so the empty piece after the last one is dropped
    // before counting.
    const QStringList folhas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(folhas.size(), paginas) << texto.toStdString();
    for (int p = 0; p < paginas; ++p) {
        SCOPED_TRACE(p + 1);
        const QString &folha = folhas[p];
        EXPECT_TRUE(folha.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas)));
        EXPECT_TRUE(folha.contains(QStringLiteral("Forma de Pagamento : 3X 30")));
        EXPECT_TRUE(folha.contains(QStringLiteral("ENTREGAR DE MANHA")));
        EXPECT_TRUE(folha.contains(QStringLiteral("TRANSPORTES RAPIDO")));
        EXPECT_TRUE(folha.contains(QStringLiteral("107,00"))); // the stored total, freight included
    }
    EXPECT_TRUE(folhas[0].contains(QStringLiteral("DISTRIBUIDORA SUL LTDA")));
    // every line once, in order: line 60 is 60 x 2.50
    int desde = 0;
    for (int i = 1; i <= 60; ++i) {
        // Line numbers are printed with three digits, 7 as "007". Each is sought from where the
        // one before was found, so the numbers must come in ascending order through the pages.
        const int at = texto.indexOf(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), desde);
        ASSERT_GE(at, 0) << i;
        desde = at;
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("150,00")));
}

TEST_F(PurchaseOrderForms, TextPrintAndHtmlOfTheOrder)
{
    const int n = pedidoImpresso(dm.CONEXAO, 70);
    // Turns the supplier into a person with a CPF and puts markup into the trade name. This comes
    // before LerImpressaoCompra, which reads the texts that both prints then use.
    exec(QStringLiteral("UPDATE FORNECEDOR SET FANTASIA = 'SUL <B>&</B>', PESSOA = 'F', CPF = '123.456.789-09' "
                        "WHERE FORNECEDOR = 20"));
    const DadosImpressaoCompra dados = LerImpressaoCompra(dm.CONEXAO, 1, n);
    TextReport rel;
    ImprimirCompraTexto(rel, dados, false);
    const ReportDocument &doc = rel.Documento();
    ASSERT_GE(doc.pageCount(), 2); // 70 lines from line 16: a page turn past line 62
    const ReportPage &p1 = doc.pages.at(0);
    EXPECT_EQ(p1.text(1).trimmed(), QStringLiteral("ORDEM DE COMPRA NR: 0000900"));
    // The text print takes the RAZAO, which the update above leaves alone, while the HTML below
    // shows the FANTASIA.
    EXPECT_TRUE(p1.text(9).startsWith(QStringLiteral("|FORNECEDOR.:00020-DISTRIBUIDORA SUL LTDA")));
    EXPECT_TRUE(p1.text(16).startsWith(QStringLiteral(" 001 000000"))) << p1.text(16).toStdString();
    EXPECT_TRUE(p1.text(16).contains(QStringLiteral("PRODUTO 1......"))) << p1.text(16).toStdString();
    // the last page carries the totals in words
    QString fim;
    for (const ReportPage &p : doc.pages)
        for (int l = 1; l <= 66; ++l)
            fim += p.text(l) + QLatin1Char('\n');
    EXPECT_TRUE(fim.contains(QStringLiteral("PRODUTOS  R$ :")));
    EXPECT_TRUE(fim.contains(QStringLiteral("ENTREGAR DE MANHA")));
    EXPECT_TRUE(fim.contains(QStringLiteral("Transportador:TRANSPORTES RAPIDO")));

    // the e-mail's attachment: every database text escaped, the CPF of a person
    const QString html = HtmlCompra(dados, QStringLiteral("COMPRA <REVENDA> & CIA"));
    // The markup has to arrive as text: "<B>&</B>" becomes "&lt;B&gt;&amp;&lt;/B&gt;". The
    // transaction's description, passed in as a parameter, is escaped in the same way.
    EXPECT_TRUE(html.contains(QStringLiteral("<h5>Fornecedor:SUL &lt;B&gt;&amp;&lt;/B&gt;</h5>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h5>Pedido:000900-COMPRA &lt;REVENDA&gt; &amp; CIA</h5>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h5>CPF:123.456.789-09</h5>")));
    EXPECT_TRUE(html.contains(QStringLiteral("70 Item(s)")));
    EXPECT_FALSE(html.contains(QStringLiteral("<B>")));

    // an order without lines: the heading row only, 0 items and a zero total
    exec(QStringLiteral("DELETE FROM COMPRA_ITEM"));
    // Read again from the database, because dados is a copy that still holds the 70 lines.
    const QString vazio = HtmlCompra(LerImpressaoCompra(dm.CONEXAO, 1, n), QString());
    EXPECT_TRUE(vazio.contains(QStringLiteral("0 Item(s)")));
    EXPECT_TRUE(vazio.contains(QStringLiteral("Total R$: 0,00")));
    // Counts the rows left when there are no lines, so a row printed for a missing item would make
    // it 4.
    EXPECT_EQ(vazio.count(QStringLiteral("<tr>")), 3);
}

TEST_F(PurchaseOrderForms, QuotationWithItsItemTypedSavedPrintedAndListedForTheOrder)
{
    // TfrmCotacao gets its items from a dialog of its own, so the test moves from form to dialog
    // and back before it saves.
    TfrmCotacao f;
    int numero = 0;
    FormDriver::run(f, [&](FormDriver &dr) {
        // "(+) Adicionar" asks for the edit first
        dr.click(QStringLiteral("cmdAdicionar"));
        // Outside an edit the button shows a notice and opens no dialog, which is why no modal
        // handler is set before this first click.
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: A cotação precisa esta em modo de edição !"));
        dr.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        numero = f.CotacaoAtual();
        // The quotation names purchase 900, although this test inserts no such order; the list at
        // the end finds the quotation by that number.
        for (const auto &[campo, valor] : {std::pair{"dbFornecedor", "20"}, std::pair{"dbPrazoEntrega", "15"},
                                           std::pair{"dbPrazoPagamento", "1"}, std::pair{"dbEspecie", "1"},
                                           std::pair{"dbCompra", "900"}})
            dr.type(QString::fromLatin1(campo), QString::fromLatin1(valor));
        // the item: 10.00 at 5 % x 3 = 28.50; Enter in the code copies the product's names
        FormDriver::onNextModal([](FormDriver &i) {
            i.key(Qt::Key_F2);
            i.type(QStringLiteral("dbProduto"), QStringLiteral("1"));
            i.key(QStringLiteral("dbProduto"), Qt::Key_Return);
            EXPECT_EQ(i.find<QLineEdit>(QStringLiteral("dbDescricao"))->text(), QStringLiteral("PRODUTO 1"));
            EXPECT_EQ(i.find<QLineEdit>(QStringLiteral("dbMarca"))->text(), QStringLiteral("ACME"));
            for (const auto &[campo, valor] : {std::pair{"dbQuantidade", "3"}, std::pair{"dbPreco", "10"},
                                               std::pair{"dbDesconto", "5"}}) {
                i.find<QLineEdit>(QString::fromLatin1(campo))->clear();
                i.type(QString::fromLatin1(campo), QString::fromLatin1(valor));
            }
            i.key(Qt::Key_F5);
            // 10.00 less 5 % is 9.50, and 9.50 x 3 is 28.50.
            EXPECT_EQ(i.find<QLabel>(QStringLiteral("lblTotal"))->text(), QStringLiteral("28,50"));
            i.key(Qt::Key_F9);
        });
        dr.click(QStringLiteral("cmdAdicionar"));
        ASSERT_EQ(f.ITEM.RecordCount(), 1);
        dr.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        TextReport rel;
        // Prints into a report held in memory, so the lines can be read by their number on the
        // page.
        f.ImprimirCotacao(rel, false);
        const ReportPage &p = rel.Documento().pages.at(0);
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("COTAÇÃO DE PREÇO %1").arg(numero, 6, 10, QLatin1Char('0'))));
        EXPECT_TRUE(p.text(7).contains(QStringLiteral("28,50"))) << p.text(7).toStdString();
        EXPECT_EQ(p.text(9), QStringLiteral("Total de Registros: 1"));
    });
    // The value is compared as a decimal, so 28.5 matches a stored 28.50.
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM COTACAO WHERE NUMERO = %1").arg(numero)), d("28.5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM COTACAO_ITEM WHERE NUMERO = %1").arg(numero)).toString(),
              QStringLiteral("PRODUTO 1"));
    // No step above types the user; the form signs the quotation by itself.
    EXPECT_EQ(scalar(QStringLiteral("SELECT USUARIO FROM COTACAO WHERE NUMERO = %1").arg(numero)).toString(),
              QStringLiteral("JOAO SILVA"));

    // the order's list: the quotations naming it; an order with none lists nothing
    CompraSelecionada = 900;
    // The list takes its order from the global CompraSelecionada, which therefore has to be set
    // before the form is created and run.
    TfrmConsultaCotacaoCompra lista;
    FormDriver::run(lista, [&](FormDriver &) {
        ASSERT_EQ(lista.LISTA.RecordCount(), 1);
        EXPECT_EQ(lista.LISTA.FieldByName(QStringLiteral("NOME_FORNECEDOR")).AsString(),
                  QStringLiteral("DISTRIBUIDORA SUL LTDA"));
    });
    CompraSelecionada = 901;
    // A second form and not the first one again, so the list is built anew for order 901, which no
    // quotation names.
    TfrmConsultaCotacaoCompra vazia;
    FormDriver::run(vazia, [&](FormDriver &) { EXPECT_EQ(vazia.LISTA.RecordCount(), 0); });
}

// Opening an order leaves the supplier's CFOP digit and the transaction's
// debit account for the searches and the journal entry; Ctrl+T opens the
// tax-set register only on the line's set (the order's transaction, the
// product's group, the supplier's state to the company's), Ctrl+C the group.
TEST_F(PurchaseOrderForms, OrderSetsTheCfopDigitAndDebitAccountAndTaxKeysOpenTheLinesSet)
{
    // The company's state is given through this global; the supplier's comes from its city, which
    // the cases below change.
    EmpresaUF = QStringLiteral("PR");
    // Cities 8 and 9 put the supplier in another state (SP) and abroad (EX), next to city 7 in the
    // company's own PR. 4100 is the debit account that opening the order must pass on.
    for (const char *sql : {
             "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (8, 'SAO PAULO', 'SP', 2)",
             "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (9, 'EXTERIOR', 'EX', 3)",
             "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, ST, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
             "VALUES (1, '12%', 12, 0, 'S', 'N', 'N')",
             "UPDATE TRANSACAO SET CONTA_DEBITO = 4100 WHERE TRANSACAO = 1",
         })
        exec(QString::fromLatin1(sql));
    compra(dm.CONEXAO, 900);
    item(dm.CONEXAO, 900, 1, 1, QStringLiteral("10"), QStringLiteral("1"));
    QStringList abertos;
    // Small test forms take the place of the two tax registers. The creators hold a reference to
    // abertos, so they must be removed at the end of the test, before the list goes out of scope.
    for (const char *classe : {"TfrmCadConjuntoTributacao", "TfrmCadGrupoTributacao"})
        FormRegistry::registrar(QString::fromLatin1(classe),
                                [&abertos, classe] { return new RegistroTributacao(QString::fromLatin1(classe), abertos); });
    // The digit tells where the goods come from: 1 the company's own state, 2 another state, 3
    // abroad. The set is looked up from the supplier's state to the company's, so for a supplier
    // in SP the set PR-SP does not count and SP-PR does.
    struct Caso {
        const char *nome;
        int cidade;           // the supplier's
        const char *digito;   // DigitoCFOP left by the order
        const char *conjunto; // the set in the data, from-to (empty: none)
        Qt::Key tecla;
        const char *aberto; // empty: no register opens, the notice shows
    } casos[] = {
        {"same state, the set exists", 7, "1", "PR-PR", Qt::Key_T, "TfrmCadConjuntoTributacao:1|1|1|PR|PR"},
        {"other state, only the reverse set", 8, "2", "PR-SP", Qt::Key_T, ""},
        {"other state, its set", 8, "2", "SP-PR", Qt::Key_T, "TfrmCadConjuntoTributacao:1|1|1|SP|PR"},
        {"abroad, no set", 9, "3", "", Qt::Key_T, ""},
        {"Ctrl+C needs no set", 9, "3", "", Qt::Key_C, "TfrmCadGrupoTributacao:1|1|1|EX|PR"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the set of the case before, which could otherwise be found in a case that wants
        // none.
        exec(QStringLiteral("DELETE FROM CONJUNTO_TRIBUTACAO"));
        exec(QStringLiteral("UPDATE FORNECEDOR SET CIDADE = %1 WHERE FORNECEDOR = 20").arg(c.cidade));
        // "SP-PR" gives the two states; the empty text gives an empty list, as empty parts are
        // skipped, and then no set is inserted.
        const QStringList uf = QString::fromLatin1(c.conjunto).split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (!uf.isEmpty())
            exec(QStringLiteral("INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, "
                                "UF_DESTINO, CFOP, ALIQUOTA, CST_ICMS, DESCRICAO, BC_ICMS, CST_PIS, CST_COFINS, CST_IPI) "
                                "VALUES (1, 1, 1, 1, '%1', '%2', 1102, 1, 0, 'SET', 100, 50, 50, 49)")
                     .arg(uf[0], uf[1]));
        // The list and both globals are emptied, so what the checks see was left by this case's
        // order. The form is new each time as well and reads the supplier's changed city.
        abertos.clear();
        DigitoCFOP.clear();
        ContaDevedora = 0;
        TLCT_COMPRA f;
        FormDriver::run(f, [&](FormDriver &dr) {
            // Opening the order is enough to set the digit and the account; no key has been
            // pressed yet.
            ASSERT_TRUE(f.AbrirCompra(900));
            f.MNURapido->hide();
            EXPECT_EQ(DigitoCFOP, QString::fromLatin1(c.digito));
            EXPECT_EQ(ContaDevedora, 4100);
            Dialogs::script({});
            dr.focus(QStringLiteral("dbgITEM"));
            // A handler is set just where a register should open, to close it again; in the other
            // cases there is no register for it to act on.
            if (*c.aberto)
                FormDriver::onNextModal([](FormDriver &) {});
            dr.key(c.tecla, Qt::ControlModifier);
            EXPECT_EQ(abertos, *c.aberto ? QStringList{QString::fromLatin1(c.aberto)} : QStringList());
            // The notice and the register exclude each other: it must show when no set was found
            // and be absent when a register opened.
            EXPECT_EQ(Dialogs::shownTexts().contains(QStringLiteral("Conjunto de tributação não encontrado !!!")),
                      !*c.aberto);
        });
    }
    // Takes the test's creators out again, as the registry outlives this test and their reference
    // to abertos does not.
    for (const char *classe : {"TfrmCadConjuntoTributacao", "TfrmCadGrupoTributacao"})
        FormRegistry::remover(QString::fromLatin1(classe));
}

// The separation list: one row per sector and product (lines of a product
// summed), sectors in
// the order of their names two lines apart, a page turn past line 63 without
// a heading, and the totals of quantity and gross weight.
TEST_F(PurchaseOrderForms, SeparationListGroupsBySectorAndProductAndTurnsItsPages)
{
    // BALCAO has the higher code but the earlier name, so its coming first shows that the sectors
    // are sorted by name.
    exec(QStringLiteral("INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (2, 'BALCAO')"));
    // With products 1 and 2 from the set-up this makes 60, enough to run past one page.
    for (int p = 3; p <= 60; ++p)
        produto(dm.CONEXAO, p, 2);
    exec(QStringLiteral("UPDATE PRODUTO SET PESO_BRUTO = 2, DESCRICAO = 'ITEM ' || LPAD(PRODUTO, 3, '0')"));
    exec(QStringLiteral("UPDATE PRODUTO SET SETOR = 2 WHERE PRODUTO = 2"));
    compra(dm.CONEXAO, 900);
    item(dm.CONEXAO, 900, 1, 1, QStringLiteral("10"), QStringLiteral("2"));
    item(dm.CONEXAO, 900, 2, 1, QStringLiteral("10"), QStringLiteral("3"));
    item(dm.CONEXAO, 900, 3, 2, QStringLiteral("5"), QStringLiteral("4"));
    for (int p = 3; p <= 60; ++p)
        item(dm.CONEXAO, 900, p + 1, p, QStringLiteral("1"), QStringLiteral("1"));
    const std::vector<LinhaSeparacao> linhas = LerSeparacao(dm.CONEXAO, 1, 900);
    ASSERT_EQ(int(linhas.size()), 60);
    EXPECT_EQ(linhas[0].nomeSetor, QStringLiteral("BALCAO"));
    EXPECT_EQ(linhas[0].produto, 2);
    // Product 2 alone in its sector: 5 x 4.
    EXPECT_EQ(linhas[0].valor, d("20"));
    EXPECT_EQ(linhas[1].produto, 1);
    EXPECT_EQ(linhas[1].quantidade, d("5"));
    // Weight follows the summed quantity: 5 units at 2 each.
    EXPECT_EQ(linhas[1].pesoBruto, d("10"));

    TextReport rel;
    ImprimirSeparacao(rel, linhas, 900, false);
    const ReportDocument &doc = rel.Documento();
    ASSERT_EQ(doc.pageCount(), 2);
    const ReportPage &p1 = doc.pages.at(0), &p2 = doc.pages.at(1);
    EXPECT_TRUE(p1.text(3).startsWith(QStringLiteral("COMPRA : 900")));
    EXPECT_TRUE(p1.text(8).contains(QStringLiteral("000000002-ITEM 002...."))) << p1.text(8).toStdString();
    EXPECT_TRUE(p1.text(8).contains(QStringLiteral("002-BALCAO")));
    EXPECT_TRUE(p1.text(9).trimmed().isEmpty()); // two lines between sectors
    EXPECT_TRUE(p1.text(11).contains(QStringLiteral("000000001-ITEM 001"))) << p1.text(11).toStdString();
    EXPECT_TRUE(p1.text(11).trimmed().startsWith(QStringLiteral("5,000"))) << p1.text(11).toStdString();
    // lines 11 to 63 hold 53 rows of the second sector; its other 6 go on at line 2
    EXPECT_TRUE(p1.text(63).contains(QStringLiteral("-ITEM 054"))) << p1.text(63).toStdString();
    EXPECT_TRUE(p2.text(1).trimmed().isEmpty());
    EXPECT_TRUE(p2.text(2).contains(QStringLiteral("-ITEM 055"))) << p2.text(2).toStdString();
    EXPECT_TRUE(p2.text(7).contains(QStringLiteral("-ITEM 060")));
    // the last sector is followed by two blank lines too
    EXPECT_TRUE(p2.text(8).trimmed().isEmpty());
    EXPECT_TRUE(p2.text(10).startsWith(QStringLiteral("-----")));
    EXPECT_TRUE(p2.text(11).startsWith(QStringLiteral("VOLUMES....:"))) << p2.text(11).toStdString();
    EXPECT_TRUE(p2.text(11).contains(QStringLiteral("67,000"))) << p2.text(11).toStdString(); // 2 + 3 + 4 + 58
    EXPECT_TRUE(p2.text(12).contains(QStringLiteral("134"))) << p2.text(12).toStdString();  // 67 x 2 kg
    EXPECT_FALSE(p2.text(12).contains(QStringLiteral("PESO CONFERIDO")));
    EXPECT_TRUE(p2.text(21).contains(QStringLiteral("Conferente")));
}

} // namespace
