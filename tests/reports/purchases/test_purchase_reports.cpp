// The purchase-order reports on two companies that share supplier codes
// and reuse buyer codes: the approved orders of a period and of a
// supplier, what was bought per supplier and product, the pending orders
// whatever their date, and their panels from the main menu.
#include "reports/purchases/purchase_report_forms.h"
#include "reports/reports_registration.h"

#include "tests/reports/support/report_db.h"
#include "tests/reports/support/report_lines.h"

#include "core/access/form_launcher.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/database_rows.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QTime>

using namespace linhas_relatorio;
using relatorio_teste::D;

namespace {

// Checks the four purchase-order reports by their printed lines, then the panels that start them.
// One fixture writes suppliers, buyers, a payment plan and products for two companies, and its
// writers add orders and items on top. The report cases run the report object directly over that
// database, while the form cases add the report registrations and go through the menu and the
// keyboard. The master data is built to collide, with equal trade names and equal buyer codes, so
// that a join or grouping on too few columns shows up as a wrong line.
QString S(const char *s) { return QString::fromUtf8(s); }

QStringList Simples(const QStringList &linhas, const QString &trecho)
{
    // Runs of blanks are made one, so the cases compare content and not column positions.
    QStringList r;
    for (const QString &l : LinhasCom(linhas, trecho))
        r << l.simplified();
    return r;
}

class PurchaseReports : public RelatorioDbTest
{
protected:
    void SetUp() override
    {
        // The base prepares the database that the following inserts write to.
        RelatorioDbTest::SetUp();
        fornecedor(10, "ALFA", "ALFA DISTRIBUIDORA LTDA");
        // With two suppliers called ALFA, grouping by trade name would melt codes 10 and 11 into
        // one block.
        fornecedor(11, "ALFA", "ALFA FILIAL LTDA"); // the same trade name
        fornecedor(12, "BETA", "BETA SA");
        // Buyer 1 exists in both companies; a join on the code alone would print each order twice.
        inserir(S("COMPRADOR"), {{"EMPRESA", 1}, {"COMPRADOR", 1}, {"NOME", "CARLOS COMPRADOR"}});
        inserir(S("COMPRADOR"), {{"EMPRESA", 2}, {"COMPRADOR", 1}, {"NOME", "OUTRO DA OUTRA"}});
        // Plan 3 is the one that compra() puts in PLANO, and its description is what the pending
        // report prints after "Vencimentos:".
        inserir(S("FORMAPGTO"), {{"FORMAPGTO", 3}, {"EMPRESA", 1}, {"TIPO", "N"}, {"DESCRICAO", "30/60 DIAS"},
                                 {"PARCELAS", 2}, {"INTERVALOS", "30,60"}});
        produto(1, 100, S("PARAFUSO"));
        produto(1, 101, S("PORCA"));
        produto(2, 100, S("PARAFUSO DA OUTRA"));
    }
    void fornecedor(int codigo, const char *fantasia, const char *razao)
    {
        inserir(S("FORNECEDOR"), {{"EMPRESA", 1}, {"FORNECEDOR", codigo}, {"FANTASIA", fantasia}, {"RAZAO", razao},
                                  {"CADASTRO", QDate(2020, 1, 1)}, {"ENDERECO", "RUA X"}, {"BAIRRO", "CENTRO"},
                                  {"CEP", "80000-000"}, {"CIDADE", relatorio_teste::kCidade}});
    }
    // an approved order of the working company on 10/03/2026, supplier 10, unless `mais` says otherwise
    void compra(int numero, const QVariantMap &mais = {})
    {
        // `mais` comes last so that a case can replace any default, even the company.
        inserir(S("COMPRA"),
                {{"EMPRESA", 1}, {"COMPRA", numero}, {"TRANSACAO", 1}, {"SITUACAO", "S"}, {"EMISSAO", QDate(2026, 3, 10)},
                 {"FORNECEDOR", 10}, {"PLANO", 3}, {"TRANSPORTADOR", 0}, {"COMPRADOR", 1}, {"TOTAL", D("100")},
                 {"LANCTO_USUARIO", "TESTE"}, {"LANCTO_TERMINAL", "T1"}, {"LANCTO_DATA", QDate(2026, 3, 10)},
                 {"LANCTO_HORA", QTime(10, 0)}},
                mais);
    }
    // `desconto` is taken off the unit price, not off the line: 2.5 units at 4 with 0.40 off make
    // 2.5 x 3.60 = 9.00.
    void itemCompra(int compra, int item, int produto, const char *quant, const char *unit, const char *desconto,
                    int empresa = 1)
    {
        inserir(S("COMPRA_ITEM"), {{"EMPRESA", empresa}, {"COMPRA", compra}, {"ITEM", item}, {"PRODUTO", produto},
                                   {"QUANT", D(quant)}, {"VALOR_UNIT", D(unit)}, {"DESCONTO", D(desconto)}});
    }
    QStringList rodar(RelatorioVendas &r, const QVariantMap &parametros = {}, const char *inicio = "01/03/2026",
                      const char *fim = "31/03/2026")
    {
        // The company and its name are set by hand here, so the result does not hang on the
        // program's shared working context.
        r.contextoDeTrabalho = false;
        r.contexto.EmpresaAtual = 1;
        r.contexto.EmpresaFantasia = S("LOJA TESTE");
        // The source is a local that the report only points to, so it must outlive Imprimir and be
        // detached before this method returns; the cases go on reading the report afterwards.
        FonteBancoDados fonte(&dm.CONEXAO);
        r.setFonte(&fonte);
        r.textoInicio = S(inicio);
        r.textoFinal = S(fim);
        r.Parametros = parametros;
        r.Imprimir();
        r.setFonte(nullptr);
        return Linhas(r.RELATORIO);
    }
};

// Both ends of the period belong to it: order 1 on 31/03 is listed and order 4 on 01/04 is not.
// Situations "N" and "C" and the other company's order are left out too.
TEST_F(PurchaseReports, PeriodListsTheApprovedOrdersUpToItsLastDay)
{
    compra(1, {{"EMISSAO", QDate(2026, 3, 31)}, {"TOTAL", D("250.125")}});
    compra(2, {{"EMISSAO", QDate(2026, 3, 31)}, {"SITUACAO", "N"}});
    compra(3, {{"EMISSAO", QDate(2026, 3, 31)}, {"SITUACAO", "C"}});
    compra(4, {{"EMISSAO", QDate(2026, 4, 1)}});
    compra(5, {{"EMPRESA", 2}});
    compra(6, {{"FORNECEDOR", 12}, {"TOTAL", D("10")}});
    RelComprasPeriodo r;
    const QStringList l = rodar(r);
    EXPECT_TRUE(l.at(2).startsWith(S("RELATORIO DE COMPRAS DE 01/03/2026 ATE 31/03/2026")));
    EXPECT_EQ(l.at(0), QString(95, u'-'));
    // Only orders 1 and 6 remain of the six.
    EXPECT_EQ(r.Registros, 2);
    // one line per order even with a buyer of the same code in the other company
    EXPECT_EQ(Simples(l, S("00012-BETA")), QStringList{S("10/03/2026 6 00012-BETA 10,00")});
    // The total of 250.125 is printed as 250,12, since a tie goes to the even cent.
    EXPECT_EQ(Simples(l, S("00010-ALFA")), QStringList{S("31/03/2026 1 00010-ALFA 250,12")});
    // 250.125 + 10 = 260.125, printed as 260,12.
    EXPECT_EQ(Simples(l, S("REGISTROS LISTADOS")), QStringList{S("2 REGISTROS LISTADOS TOTAL R$ 260,12")});
}

TEST_F(PurchaseReports, SupplierReportHeadsWithTheTypedCodesName)
{
    compra(1);
    compra(2, {{"FORNECEDOR", 12}});
    RelComprasFornecedor r;
    const QStringList l = rodar(r, {{"FORNECEDOR", S("10")}});
    // The heading shows the full company name of the supplier, while the order lines show the
    // trade name.
    EXPECT_EQ(l.at(3), S("FORNECEDOR_: 00010-ALFA DISTRIBUIDORA LTDA"));
    // the buyer's name cut to 15
    EXPECT_EQ(Simples(l, S("CARLOS")), QStringList{S("10/03/2026 1 00010-ALFA 1-CARLOS COMPRADO 100,00")});
    EXPECT_EQ(r.Registros, 1);
    // "1O" ends in the letter O, so it is not a number and must be refused, not read as 1. Each
    // code gets a fresh report, so nothing carries over from a failed run.
    for (const char *codigo : {"", "1O"}) {
        RelComprasFornecedor e;
        EXPECT_THROW(rodar(e, {{"FORNECEDOR", S(codigo)}}), TextReportError) << codigo;
    }
}

TEST_F(PurchaseReports, ProductsPerSupplierWithThePerUnitDiscount)
{
    compra(1);
    // Two items of the same product in one order, with different prices and discounts, must be
    // summed into one product line.
    itemCompra(1, 1, 100, "2.5", "4", "0.40");
    itemCompra(1, 2, 100, "1", "1", "0");
    compra(2, {{"FORNECEDOR", 11}});
    itemCompra(2, 1, 101, "3", "2", "0");
    // Not approved, and large enough that its 100 x 100 would be plain to see in the totals.
    compra(3, {{"SITUACAO", "N"}});
    itemCompra(3, 1, 100, "100", "100", "0");
    RelComprasProduto r;
    const QStringList l = rodar(r);
    // two suppliers of the same trade name are two blocks
    EXPECT_EQ(Simples(l, S("Fornecedor :")), (QStringList{S("Fornecedor :10-ALFA"), S("Fornecedor :11-ALFA")}));
    // Quantity 2.5 + 1 = 3.5; value 2.5 x (4 - 0.40) + 1 x 1 = 9 + 1 = 10,00. A discount taken
    // once per line would give 9.60 + 1 = 10,60.
    EXPECT_EQ(Simples(l, S("PARAFUSO")), QStringList{S("00100-PARAFUSO 3,500 10,00")});
    EXPECT_EQ(Simples(l, S("PORCA")), QStringList{S("00101-PORCA 3,000 6,00")});
    // Each supplier block closes with its own count and sum, and the last line adds them up: 10,00
    // + 6,00 = 16,00.
    EXPECT_EQ(Simples(l, S("REGISTROS LISTADOS")),
              (QStringList{S("1 REGISTROS LISTADOS 10,00"), S("1 REGISTROS LISTADOS 6,00"),
                           S("2 REGISTROS LISTADOS 16,00")}));
    // the 2.5 x (4,00 - 0,40) of the first item alone
    exec(S("DELETE FROM COMPRA_ITEM WHERE COMPRA = 1 AND ITEM = 2"));
    // A second report object, so that the sums of the first run cannot mix with this one.
    RelComprasProduto s;
    EXPECT_EQ(Simples(rodar(s), S("PARAFUSO")), QStringList{S("00100-PARAFUSO 2,500 9,00")});
}

// The run still passes the March 2026 period, but this report must ignore it: an order of 2019 is
// listed as long as its situation is "N".
TEST_F(PurchaseReports, PendingOrdersOfAnyDateWithTheirPlan)
{
    compra(1, {{"SITUACAO", "N"}, {"EMISSAO", QDate(2019, 5, 2)}, {"FRETE", D("12.5")},
               {"PREVISAO_CHEGADA", QDate(2019, 6, 1)}});
    compra(2, {{"SITUACAO", "N"}, {"TOTAL", D("50")}});
    // Approved by default, so it is no longer pending and must not appear.
    compra(3);
    RelComprasPendentes r;
    const QStringList l = rodar(r);
    EXPECT_EQ(r.Registros, 2);
    // The line holds issue date, order, supplier, expected arrival, freight and total.
    EXPECT_EQ(Simples(l, S("02/05/2019")), QStringList{S("02/05/2019 00001 00010-ALFA 01/06/2019 12,50 100,00")});
    // value(0) gives an empty text when no line matched, so a missing plan fails the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(Simples(l, S("Vencimentos:")).value(0), S("Vencimentos:30/60 DIAS"));
    // Freight and totals are summed apart: 12,50 from order 1 alone, and 100 + 50 = 150,00.
    EXPECT_EQ(Simples(l, S("REGISTROS LISTADOS")), QStringList{S("2 REGISTROS LISTADOS TOTAL R$ 12,50 150,00")});
}

// Adds what opening a form by its menu entry needs. It derives from the report fixture, so the
// form cases can use the same suppliers and order writers.
class PurchaseForms : public PurchaseReports
{
protected:
    void SetUp() override
    {
        PurchaseReports::SetUp();
        RegistrarRelatorios();
    }
    void TearDown() override
    {
        // The form instances are released before the base tear-down, while the database still
        // exists.
        FormRegistry::liberarInstancias();
        PurchaseReports::TearDown();
    }
};

// Goes through the menu command itself, so a wrong class name on the entry or a missing
// registration fails here.
TEST_F(PurchaseForms, EveryReportOpensFromItsMenuEntry)
{
    const struct {
        const char *item, *classe, *caption, *titulo;
    } entradas[] = {
        {"MNUComprasPeriodo", "TRELCOMPRAS_PERIODO", "RELATORIO", "Compras"},
        {"MNUComprasFornecedor", "TRELCOMPRAS_FORNECEDOR", "RELATORIO", "Compras"},
        {"MNUComprasProduto", "TRELCOMPRAS_PRODUTO", "RELATÓRIO", "Compras"},
        {"MNUComprasPendentes", "TRELCompras_Pendentes", "RELATÓRIO", "Ordem Compras - Pendente"},
    };
    for (const auto &e : entradas) {
        // These are filled inside the callback and compared after the menu call; if no form opened
        // they stay empty and the comparison fails.
        QString aberto, caption, titulo;
        // Has to be queued before the menu item runs, because that call returns only once the
        // modal window has closed.
        FormDriver::onNextModal([&](FormDriver &d) {
            aberto = d.form().objectName();
            caption = d.form().windowTitle();
            titulo = d.find<QLabel>(S("lblTitulo"))->text();
            // Closes the form so that the menu call can return.
            d.key(Qt::Key_Escape);
        });
        EXPECT_TRUE(ExecutarItemMenu(S(e.item))) << e.item;
        EXPECT_EQ(aberto, S(e.classe));
        EXPECT_EQ(caption, S(e.caption));
        EXPECT_EQ(titulo, S(e.titulo));
    }
}

TEST_F(PurchaseForms, SupplierPanelRunsOnEnterInTheEndDate)
{
    compra(1);
    TRELCOMPRAS_FORNECEDOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        // With the print button hidden, Enter in the end date is how the user starts this report.
        EXPECT_FALSE(d.widget(S("cmdImprimir"))->isVisible());
        // No supplier has code 99, so the panel must say so rather than keep or invent a name.
        d.type(S("txtFornecedor"), S("99"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(S("pnlFornecedor"))->text(), S("SEM CADASTRO"));
        // The edit is emptied first, so that the typed 10 is not added to the rejected 99.
        d.find<QLineEdit>(S("txtFornecedor"))->clear();
        d.type(S("txtFornecedor"), S("10"));
        d.key(Qt::Key_Return);
        // The panel shows the trade name, while the report's Razao, checked further down, takes
        // the full company name.
        EXPECT_EQ(d.find<QLabel>(S("pnlFornecedor"))->text(), S("ALFA"));
        d.find<QLineEdit>(S("txtDTInicial"))->setText(S("01/03/2026"));
        d.find<QLineEdit>(S("txtDTFinal"))->setText(S("31/03/2026"));
        // In place before the Enter that runs the report, so that a message raised by the run
        // would be seen in shownTexts below.
        Dialogs::Script erros;
        d.focus(S("txtDTFinal"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList());
        // Order 1 is dated 10/03/2026 for supplier 10, so it fits both the typed code and the
        // typed dates.
        EXPECT_EQ(f.Relatorio().Registros, 1);
        EXPECT_EQ(f.Relatorio().Razao, S("ALFA DISTRIBUIDORA LTDA"));
        d.key(Qt::Key_Escape);
    });
}

} // namespace
