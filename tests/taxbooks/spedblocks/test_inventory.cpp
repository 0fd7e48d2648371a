// The inventory snapshot: generated from the products in stock (fractions
// kept, prices to cents), a second snapshot of a date replacing the first in
// one transaction, two stations generating the same date at once; the
// inventory book's pages; and the form by keys.
#include "spedblocks_fixture.h"

#include "taxbooks/inventory/inventory_book.h"
#include "taxbooks/inventory/inventory_form.h"
#include "taxbooks/inventory/inventory_snapshot.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/data/datasource.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include "main_module_db.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <ostream>
#include <thread>

// It stands outside the unnamed namespace because gtest finds it by argument-dependent lookup, in
// the global namespace of QString. With it, a failed comparison prints readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

constexpr int kEmpresa = 1;
const QDate kData(2023, 12, 31);

// Every test gets a new database and a main module connected to it. The forms also read global
// state, such as the current company and period, so SetUp fills those globals and TearDown puts
// them back for the next test.
class Inventario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The connection comes first, as the inserts at the end of SetUp go through it.
        ConectarModuloPrincipal(db, dm);
        EmpresaAtual = kEmpresa;
        EmpresaFantasia = QStringLiteral("LOJA TESTE");
        EmpresaInscricao = QStringLiteral("9012345678");
        EmpresaCNPJ = QStringLiteral("11.444.777/0001-61");
        UsuarioAtual = QStringLiteral("JOAO");
        UsuarioSuper = QStringLiteral("S");
        // The form derives its proposed date from this year: 2025 leads to 31/12/2024 when the
        // company has no snapshot.
        AnoCompetencia = QStringLiteral("2025");
        Dialogs::script({});
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        RegistrarFormulariosEscritaFiscal();
        // the product search of the products area, answered by the tests
        FormRegistry::registrar(QStringLiteral("TPESQUISA_PRODUTO"), [] { return new Form; });
        // InserirProduto gives its products group 1 and unit 1, so both rows are put in before any
        // test adds a product.
        inserir("GRUPO", {{"GRUPO", 1}, {"DESCRICAO", "GERAL"}});
        inserir("MEDIDA", {{"MEDIDA", 1}, {"DESCRICAO", "KG"}});
    }
    void TearDown() override
    {
        // Form instances are released while the connection is still open, and before the search
        // form is taken out of the registry.
        FormRegistry::liberarInstancias();
        FormRegistry::remover(QStringLiteral("TPESQUISA_PRODUTO"));
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        Dialogs::reset();
        // A test that failed midway may leave a transaction open; it is undone before the
        // connection is closed.
        if (c().InTransaction())
            c().Rollback();
        c().Close();
        VIVudorov = nullptr;
        ResetWorkingContext();
    }
    Connection &c() { return dm.CONEXAO; }
    void inserir(const char *tabela, const ColunasTeste &colunas) { InserirLinha(c(), tabela, colunas); }
    // the snapshot of a date: product -> stock, cost, sale price
    std::map<int, QStringList> snapshot(int empresa, const QDate &data)
    {
        Query q(&c());
        q.setSQL(QStringLiteral("SELECT PRODUTO, ESTOQUE, PCUSTO, PVENDA FROM INVENTARIO WHERE EMPRESA = :E AND DATA = :D"));
        q.setParam(QStringLiteral("E"), empresa);
        q.setParam(QStringLiteral("D"), data);
        q.Open();
        // The map puts the rows in product order, so the query needs no ORDER BY. The values are
        // kept as text, so a comparison also checks the number of decimals.
        std::map<int, QStringList> r;
        for (const Row &l : q.rows())
            r[int(dbvalue::toInt(l[0]))] = {dbvalue::toDecimal(l[1]).toString(), dbvalue::toDecimal(l[2]).toString(),
                                            dbvalue::toDecimal(l[3]).toString()};
        return r;
    }

    // The database is declared before the module that connects to it, so it is destroyed after it.
    TestDatabase db;
    RAVAzorudi dm;
};

TEST_F(Inventario, ASnapshotTakesTheProductsInStockWithFractionsAndPricesToCents)
{
    // Both prices sit on a half cent: 3.125 goes down to 3.12 and 4.135 up to 4.14, each to the
    // even digit. The products with zero and negative stock must be left out, and company 2 reuses
    // product number 1 to check the company filter.
    InserirProduto(c(), kEmpresa, 1, QStringLiteral("QUEIJO"), "2.5", "3.125", "4.135");
    InserirProduto(c(), kEmpresa, 2, QStringLiteral("ARROZ"), "10", "1.5", "2");
    InserirProduto(c(), kEmpresa, 3, QStringLiteral("SEM ESTOQUE"), "0", "1", "1");
    InserirProduto(c(), kEmpresa, 4, QStringLiteral("NEGATIVO"), "-3", "1", "1");
    InserirProduto(c(), 2, 1, QStringLiteral("DA FILIAL"), "7", "1", "1");
    QList<int> ouvidos;
    // The callback receives the product number of each row taken, and the return value is the
    // number of rows. ARROZ comes before QUEIJO, so the order is 2, 1.
    EXPECT_EQ(ProcessarInventario(c(), kEmpresa, kData, [&](int p) { ouvidos << p; }), 2);
    // by description; halves to the even neighbour
    EXPECT_EQ(ouvidos, (QList<int>{2, 1}));
    EXPECT_EQ(snapshot(kEmpresa, kData),
              (std::map<int, QStringList>{{1, {"2.500", "3.120000", "4.140000"}}, {2, {"10.000", "1.500000", "2.000000"}}}));
    EXPECT_TRUE(snapshot(2, kData).empty());
}

TEST_F(Inventario, ASecondSnapshotOfADateReplacesItAndLeavesOtherDates)
{
    InserirProduto(c(), kEmpresa, 1, QStringLiteral("QUEIJO"), "2.5", "3");
    InserirProduto(c(), kEmpresa, 2, QStringLiteral("ARROZ"), "10", "1");
    ProcessarInventario(c(), kEmpresa, kData);
    ProcessarInventario(c(), kEmpresa, QDate(2022, 12, 31));
    Query q(&c());
    // Product 1 drops to zero and product 2 to 4. The second run must therefore remove the old row
    // of product 1 as well as update the other.
    q.setSQL(QStringLiteral("UPDATE PRODUTO SET ESTOQUE = CASE PRODUTO WHEN 1 THEN 0 ELSE 4 END WHERE EMPRESA = 1"));
    q.ExecSQL();
    EXPECT_EQ(ProcessarInventario(c(), kEmpresa, kData), 1);
    EXPECT_EQ(snapshot(kEmpresa, kData), (std::map<int, QStringList>{{2, {"4.000", "1.000000", "10.000000"}}}));
    EXPECT_EQ(snapshot(kEmpresa, QDate(2022, 12, 31)).size(), 2u);
    // The two dates were generated with the older one last, so the answer has to come from the
    // latest date and not from the latest run. A company without snapshots gives an invalid date.
    EXPECT_EQ(UltimoInventario(c(), kEmpresa), kData);
    EXPECT_FALSE(UltimoInventario(c(), 2).isValid());
    EXPECT_EQ(DataInventarioPadrao(QStringLiteral("2019")), QDate(2018, 12, 31));
}

// Two stations generating the same date: the one that meets the other's run
// waits for it and then replaces its rows whole, never refused for rows it
// could not see.
TEST_F(Inventario, TwoStationsSnapshotTheSameDateAtOnceAndTheLastOneStandsWhole)
{
    // The two stations read these products through connections of their own, so the rows must be
    // visible outside this one; the count of 2 from each station depends on it.
    InserirProduto(c(), kEmpresa, 1, QStringLiteral("QUEIJO"), "2.5", "3");
    InserirProduto(c(), kEmpresa, 2, QStringLiteral("ARROZ"), "10", "1");
    Query empresa(&c());
    empresa.setSQL(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, "
                                  "FANTASIA, RAZAO, CNPJ, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (1, 0, 0, "
                                  "0, 7, 'LOJA', 'LOJA LTDA', '11.444.777/0001-61', 'R', 'B', '80.000-000', 0) "
                                  "MATCHING (EMPRESA)"));
    empresa.ExecSQL();
    // Each station opens its own connection inside its own thread, so the two runs meet in the
    // database and share no connection object.
    const auto estacao = [&](std::function<void(int)> aCada) {
        Connection conexao;
        conexao.params() = db.params();
        conexao.Open();
        return ProcessarInventario(conexao, kEmpresa, kData, aCada);
    };
    // One promise reports that the first station is in the middle of its run, the other lets it go
    // on. The test thread stands between them and fixes the order of events.
    std::promise<void> primeiraLinha, seguir;
    auto solta = seguir.get_future().share();
    // The callback runs for every row, but a promise can be set only once and throws the second
    // time. Only the first station's thread touches this flag, so it needs no lock.
    bool avisou = false;
    // the first station stops after its first row, its transaction open
    auto primeira = std::async(std::launch::async, estacao, [&](int) {
        if (!avisou) {
            avisou = true;
            primeiraLinha.set_value();
            solta.wait();
        }
    });
    primeiraLinha.get_future().wait();
    auto segunda = std::async(std::launch::async, estacao, std::function<void(int)>{});
    // The pause gives the second station time to run into the open transaction of the first. The
    // expected result is the same if it arrives later.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The release must come before get() on the first station, which would otherwise wait for a
    // thread that is itself waiting.
    seguir.set_value();
    EXPECT_EQ(primeira.get(), 2);
    EXPECT_EQ(segunda.get(), 2);
    EXPECT_EQ(snapshot(kEmpresa, kData), (std::map<int, QStringList>{{1, {"2.500", "3.000000", "10.000000"}},
                                                                     {2, {"10.000", "1.000000", "10.000000"}}}));
}

// Every row is worth 2 x 1,50 = 3,00, so a total shows at once how many rows went into it.
std::vector<LinhaLivroInventario> linhasLivro(int n)
{
    std::vector<LinhaLivroInventario> l;
    for (int i = 1; i <= n; ++i)
        l.push_back({i, QStringLiteral("PRODUTO %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("UN"),
                     Decimal(2), Decimal::fromString(QStringLiteral("1.5"))});
    return l;
}

TEST(LivroInventario, SixtyRowsFillPageOneToLine63ThenSubtotalAndPageTwoWithTheTotal)
{
    TextReport r;
    ConfigurarLivroInventario(r);
    ImprimirLivroInventario(r, {QStringLiteral("LOJA TESTE"), QStringLiteral("9012345678"),
                                QStringLiteral("11.444.777/0001-61"), QStringLiteral("31/12/2023")},
                            linhasLivro(60));
    const ReportDocument &d = r.Documento();
    ASSERT_EQ(d.pageCount(), 2);
    const QStringList p1 = d.pages[0].lines(66), p2 = d.pages[1].lines(66);
    EXPECT_EQ(p1[0].trimmed(), QStringLiteral("R E G I S T R O  D E  I N V E N T A R I O"));
    EXPECT_EQ(p1[1], QStringLiteral("EMPRESA       :LOJA TESTE"));
    EXPECT_EQ(p1[2], QStringLiteral("Ins. Estadual :9012345678").leftJustified(49) + "CNPJ : 11.444.777/0001-61");
    EXPECT_EQ(p1[3], QStringLiteral("Folha.........:001").leftJustified(49) + "ESTOQUE EXISTENTE EM 31/12/2023");
    EXPECT_EQ(p2[3].left(18), QStringLiteral("Folha.........:002"));
    // line 10 is the first row, 63 the 54th: code at 2, description at 15,
    // unit at 64, quantity to 75, unit cost to 84, total to 94
    const QString l10 = p1[9];
    EXPECT_EQ(l10.left(14), QStringLiteral(" 000001       "));
    EXPECT_EQ(l10.mid(14, 49), QStringLiteral("PRODUTO 01").leftJustified(49));
    EXPECT_EQ(l10.mid(63), QStringLiteral("UN         2     1,50      3,00"));
    EXPECT_EQ(p1[62].mid(1, 6), QStringLiteral("000054"));
    const QString regua(96, QLatin1Char('-'));
    EXPECT_EQ(p1[63], regua);
    // 54 rows of 3,00 give 162,00. The padding, 49 + 13 + 27 here and 49 + 15 + 25 for the grand
    // total, starts both amounts in the same column although their labels differ in length.
    EXPECT_EQ(p1[64], QString(49, ' ') + "Sub Total R$:" + QString(27, ' ') + "162,00");
    EXPECT_EQ(p1[65], regua);
    // page 2: six rows, the rule, the grand total, the rule; no subtotal
    EXPECT_EQ(p2[9].mid(1, 6), QStringLiteral("000055"));
    EXPECT_EQ(p2[14].mid(1, 6), QStringLiteral("000060"));
    EXPECT_EQ(p2[15], regua);
    EXPECT_EQ(p2[16], QString(49, ' ') + "Total Geral R$:" + QString(25, ' ') + "180,00");
    EXPECT_EQ(p2[17], regua);
    EXPECT_EQ(p2.filter(QStringLiteral("Sub Total")).size(), 0);
    // a quantity with fractions keeps them
    TextReport f;
    // A whole quantity prints bare, as the 2 above, and a fractional one with three decimals. The
    // row total is 2.5 x 3.12 = 7,80.
    ConfigurarLivroInventario(f);
    ImprimirLivroInventario(f, {}, {{7, QStringLiteral("QUEIJO"), QStringLiteral("KG"), Decimal::fromString(QStringLiteral("2.5")),
                                     Decimal::fromString(QStringLiteral("3.12"))}});
    EXPECT_EQ(f.Documento().pages[0].lines(10)[9].mid(63), QStringLiteral("KG     2,500     3,12      7,80"));
}

TEST_F(Inventario, TheFormProposesADateGeneratesShowsEditsAndPrintsByKeys)
{
    InserirProduto(c(), kEmpresa, 1, QStringLiteral("QUEIJO"), "2.5", "3");
    InserirProduto(c(), kEmpresa, 2, QStringLiteral("ARROZ"), "10", "1");
    TFrmInventario f;
    // The lambda drives the form while it is open; the check after it sees the state left once the
    // form has closed.
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Inventário de Estoque"));
        // no snapshot yet: the last day of the year before the period's
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("Atenção: Não foi encontrado nenhum inventário para essa empresa !")});
        EXPECT_EQ(f.txtData->text(), QStringLiteral("31/12/2024"));
        EXPECT_EQ(f.pnl_ultima_data->text(), QStringLiteral("31/12/2024"));
        EXPECT_TRUE(DMFaturamento->INVENTARIO.IsEmpty());

        // Answers are scripted before the click that asks for them. Each script call also starts a
        // new list of shown texts, so the next check sees only this step's messages.
        Dialogs::script({Dialogs::Yes});
        dr.click(QStringLiteral("cmdProcessar"));
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma a geração do inventário ?"),
                                                      QStringLiteral("Concluído !!!")}));
        dr.focus(QStringLiteral("txtData"));
        // Generating does not stand in for loading here: Enter on the date is pressed before the
        // grid's two rows are counted.
        dr.key(Qt::Key_Return);
        EXPECT_EQ(DMFaturamento->INVENTARIO.RecordCount(), 2);

        // Enter walks the grid's columns, from the last back to the first
        dr.focus(QStringLiteral("dbgProduto"));
        f.dbgProduto->focarCampo(QStringLiteral("PCUSTO"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(f.dbgProduto->campoAtual(), QStringLiteral("TOTAL"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(f.dbgProduto->campoAtual(), QStringLiteral("PRODUTO"));

        // a row added with Insert: quantity 1, prices 0, the product typed
        dr.focus(QStringLiteral("dbgProduto"));
        dr.key(Qt::Key_Insert);
        ASSERT_TRUE(f.editando());
        ClientDataSet &i = DMFaturamento->INVENTARIO;
        EXPECT_EQ(i.FieldByName(QStringLiteral("ESTOQUE")).AsDecimal(), Decimal(1));
        EXPECT_EQ(i.FieldByName(QStringLiteral("PCUSTO")).AsDecimal(), Decimal());
        EXPECT_EQ(f.dbgProduto->campoAtual(), QStringLiteral("PRODUTO"));
        // F1 while typing searches the product and takes the pick
        FormDriver::onNextModal([](FormDriver &busca) {
            RetornoPesquisa = QStringLiteral("3");
            busca.closeWindow();
        });
        dr.key(Qt::Key_F1);
        // Product 3 is not in the product table of this test, and the row is still accepted and
        // saved below. The pick comes back through the global RetornoPesquisa, set before the
        // search window closes.
        EXPECT_EQ(i.FieldByName(QStringLiteral("PRODUTO")).AsInteger(), 3);
        // closing while a row is being typed is refused
        Dialogs::script({});
        dr.closeWindow();
        EXPECT_TRUE(dr.isOpen());
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Grave as Informações !")});
        dr.focus(QStringLiteral("dbgProduto"));
        dr.key(Qt::Key_F5);
        ASSERT_FALSE(f.editando()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        // F5 writes the typed row to the table at once, so a separate query already finds it with
        // the defaults that Insert gave: stock 1 and prices 0.
        EXPECT_EQ(snapshot(kEmpresa, QDate(2024, 12, 31)).at(3), (QStringList{"1.000", "0.000000", "0.000000"}));

        // Delete in the grid asks and removes the row at once
        Dialogs::script({Dialogs::Yes});
        dr.focus(QStringLiteral("dbgProduto"));
        i.setRecNo(1);
        // The product number is read before the deletion, because afterwards the dataset stands on
        // another row. Of the three rows, two must remain.
        const int removido = int(i.FieldByName(QStringLiteral("PRODUTO")).AsInteger());
        dr.key(Qt::Key_Delete);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Confirma a Exclusão do Item ?")});
        EXPECT_EQ(snapshot(kEmpresa, QDate(2024, 12, 31)).count(removido), 0u);
        EXPECT_EQ(snapshot(kEmpresa, QDate(2024, 12, 31)).size(), 2u);

        // F8 prints the book of the date
        dr.key(Qt::Key_F8);
        ASSERT_EQ(f.RELATORIO.Documento().pageCount(), 1);
        EXPECT_TRUE(f.RELATORIO.Documento().pages[0].text(4).contains(QStringLiteral("ESTOQUE EXISTENTE EM 31/12/2024")));

        // an empty date is refused before anything is asked
        Dialogs::script({});
        f.txtData->clear();
        dr.click(QStringLiteral("cmdProcessar"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Informe a data do inventário !")});
        // The refusal also takes the focus back to the date, so the user can type it straight
        // away.
        EXPECT_EQ(dr.focusedName(), QStringLiteral("txtData"));
        dr.key(Qt::Key_F9);
    });
    EXPECT_FALSE(DMFaturamento->INVENTARIO.Active());
}

TEST_F(Inventario, TheSpedFormsInventoryButtonOpensTheFormThroughTheCatalogue)
{
    // The row goes straight into the snapshot table, with no product behind it, and the form must
    // still list it.
    inserir("INVENTARIO", {{"EMPRESA", kEmpresa}, {"DATA", QDate(2022, 12, 31)}, {"PRODUTO", 1}, {"ESTOQUE", Dec("2")},
                           {"PCUSTO", Dec("1")}, {"PVENDA", Dec("1")}});
    ASSERT_TRUE(FormRegistry::registrado(QStringLiteral("TFrmInventario")));
    // The handler is set up before the form opens, because AbrirFormulario does not return until
    // the modal form is closed. The Escape at its end is what closes it.
    FormDriver::onNextModal([](FormDriver &dr) {
        auto &f = dynamic_cast<TFrmInventario &>(dr.form());
        // the latest snapshot is proposed, without a word
        EXPECT_EQ(f.txtData->text(), QStringLiteral("31/12/2022"));
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
        EXPECT_EQ(DMFaturamento->INVENTARIO.RecordCount(), 1);
        dr.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TFrmInventario")));
}

} // namespace
