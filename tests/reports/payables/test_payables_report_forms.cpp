// The panels of the payables and cheque reports, the indicators and the
// user movements, driven by keys: each opens from its menu item, the code
// edits look their codes up, each "..." of the indicators opens its report
// with the indicators' period, and the movements mark and print what was
// entered on another day.
#include "payables_seed.h"

#include "reports/payables/indicators_data.h"
#include "reports/payables/indicators_form.h"
#include "reports/payables/trade_bill.h"
#include "reports/payables/user_movements.h"
#include "reports/reports_registration.h"

#include "cash/cash_registration.h"

#include "core/access/form_launcher.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/drawing_output.h"
#include "core/report/preview_dialog.h"
#include "core/report/report_output.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include "register_db.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using namespace semente_pagar;

// Opens the real forms and works them with keys and clicks. A test registers a callback with
// FormDriver::onNextModal and then opens a form by menu item or class name, or runs a form of its
// own with FormDriver::run; the callback acts while the form is up and has to close it. Printed
// reports go to a preview that closes by itself, and the hook set in SetUp copies each document to
// `documentos`, which is checked after the form has closed. DataInicial and DataFinal are globals
// that give the forms their period, so SetUp sets them for each test.
class PayablesReportForms : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarRelatorios();
        RegistrarFormulariosCaixa();
        cadastros(dm.CONEXAO);
        DataInicial = QStringLiteral("01/12/2026");
        DataFinal = QStringLiteral("31/12/2026");
        ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
        // The hook captures the fixture, so TearDown clears it before the object goes away.
        ReportOutput::setPreviewHook([this](PreviewDialog &p) { documentos.push_back(p.documento()); });
    }
    void TearDown() override
    {
        ReportOutput::setPreviewHook({});
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        // Forms kept by the registry are released before the base class undoes its own setup, so
        // none outlives it.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    std::vector<ReportDocument> documentos;
};

TEST_F(PayablesReportForms, EachFormOpensFromItsMenuItemAndEscClosesIt)
{
    const struct {
        const char *item, *classe, *primeiro, *titulo;
    } entradas[] = {
        {"MNUContasaPagarFornecedores", "TRELPAGAR_SINTETICO", "cmdImprimir", "RELATÓRIO"},
        {"MNUContasaPagarPeriodo", "TRELPAGARPERIODO", "txtDTInicial", "RELATÓRIO"},
        {"MNUContasPagarEspecie", "TRELPAGAR_ESPECIE", "txtEspecie", "RELATÓRIO"},
        {"DContasPagarFornecedor1", "TRELPAGAR_FORNECEDOR", "txtFornecedor", "RELATÓRIO"},
        {"MNUContasaPagarPlanoContas", "TRELPAGAR_PLANO_CONTAS", "txtPlano", "RELATÓRIO CONTAS A PAGAR"},
        {"ContasPagasPeriodo1", "TRELPAGASPERIODO", "txtDTInicial", "RELATÓRIO"},
        {"MNUContasPagasFornecedor", "TRELPAGAS_FORNECEDOR", "txtFornecedor", "RELATÓRIO"},
        {"MNURELChequesReceber", "TRELCHEQUERECEBER", "txtDTInicial", "Cheques Receber"},
        {"MNUChequesRecebidos", "TRELLOTE_CHEQUE", "txtDTInicio", "RELATÓRIO"},
        {"MNURelatorioChequesDevolvido", "TRELCHEQUE_DEVOLVIDO", "cmdImprimir", "RELATÓRIO"},
        {"MNUChequeEmitido", "TRelChequeEmitido", "txtConta", "RELATÓRIO"},
        {"MNUChequeCompensado", "TRelCheque_Compensado", "txtConta", "RELATÓRIO"},
        {"MNUChequeVencimento", "TRELCHEQUE_VENCIMENTO", "txtConta", "Cheque - Vencimento"},
        {"MNUIndicadores", "TfrmIndicadores", "txtDataInicial", "Indicadores"},
        {"MUMovimentacao", "TfrmConsulta_usuario", "txtUsuario", "Movimentação"},
    };
    for (const auto &e : entradas) {
        SCOPED_TRACE(e.item);
        QString aberto, foco, titulo;
        // Set before the menu call, which does not return until the form is closed. The values are
        // copied out because the form is not looked at after that; if no form opened, they stay
        // empty and the comparisons fail.
        FormDriver::onNextModal([&](FormDriver &drv) {
            aberto = drv.form().objectName();
            foco = drv.focusedName();
            titulo = drv.form().Caption();
            drv.key(Qt::Key_Escape);
            EXPECT_FALSE(drv.isOpen());
        });
        EXPECT_TRUE(ExecutarItemMenu(QString::fromLatin1(e.item)));
        EXPECT_EQ(aberto, QString::fromLatin1(e.classe));
        EXPECT_EQ(foco, QString::fromLatin1(e.primeiro));
        EXPECT_EQ(titulo, QString::fromUtf8(e.titulo));
    }

    // the returned-cheques query prints through its report
    QString aberto;
    FormDriver::onNextModal([&](FormDriver &q) {
        // Nested, because the report form opens while the query is still on screen: the click
        // returns after the inner callback has closed the report, and then Escape closes the
        // query.
        FormDriver::onNextModal([&](FormDriver &r) {
            aberto = r.form().objectName();
            r.key(Qt::Key_Escape);
        });
        q.click(QStringLiteral("cmdImprimir"));
        q.key(Qt::Key_Escape);
    });
    AbrirFormulario(QStringLiteral("TfrmConsulta_Cheque_Devolvido"));
    EXPECT_EQ(aberto, QStringLiteral("TRELCHEQUE_DEVOLVIDO"));
}

TEST_F(PayablesReportForms, SupplierPanelLooksTheCodeUpAndEnterInTheEndDatePrints)
{
    titulo(dm.CONEXAO, 1, 1, 5);
    parcela(dm.CONEXAO, {101, 1, 1, "100.00", "0", "0", 0});
    FormDriver::onNextModal([&](FormDriver &d) {
        d.key(QStringLiteral("txtFornecedor"), Qt::Key_Return); // empty: stays
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtFornecedor"));
        d.type(QStringLiteral("txtFornecedor"), QStringLiteral("77"));
        // Code 77 has no supplier: the message is shown and the focus stays, so the next step
        // starts from the same control.
        d.key(QStringLiteral("txtFornecedor"), Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtFornecedor"));
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("ATENÇÃO: CODIGO INEXISTENTE !!!")));
        d.find<QLineEdit>(QStringLiteral("txtFornecedor"))->setText(QStringLiteral("5"));
        d.key(QStringLiteral("txtFornecedor"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_fornecedor"))->text(), QStringLiteral("PAPEIS"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtDTInicio"));
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Return); // Enter in the end date prints
        d.key(Qt::Key_Escape);
    });
    ExecutarItemMenu(QStringLiteral("DContasPagarFornecedor1"));
    ASSERT_EQ(documentos.size(), 1u);
    // The code is printed with five digits and the trade name, not the legal one.
    EXPECT_EQ(documentos[0].pages[0].text(5), QStringLiteral("FORNECEDOR : 00005-PAPEIS"));
}

TEST_F(PayablesReportForms, AccountOfTheIssuedChequesSetsTheEndDateOrSaysItIsMissing)
{
    caixa(dm.CONEXAO, {1, 1, 1, -2, "0", "100.00", QStringLiteral("000010"), "N", QVariant(), QVariant(kHoje)});
    FormDriver::onNextModal([&](FormDriver &d) {
        d.type(QStringLiteral("txtConta"), QStringLiteral("3")); // the other company's account
        d.key(QStringLiteral("txtConta"), Qt::Key_Return);
        // Account 3 exists but in company 2, so it counts as unknown and the end date stays at
        // DataFinal.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_conta"))->text(), QStringLiteral("SEM CADASTRO"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtConta"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtDTFinal"))->text(), QStringLiteral("31/12/2026"));
        d.find<QLineEdit>(QStringLiteral("txtConta"))->setText(QStringLiteral("1"));
        d.key(QStringLiteral("txtConta"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_conta"))->text(), QStringLiteral("BANCO DO SUL"));
        // Set from the computer's clock, not from kHoje, so it can fall before the seeded cheque.
        // A period from 2020 to 2030 is therefore entered before printing.
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtDTFinal"))->text(),
                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        d.find<QLineEdit>(QStringLiteral("txtDTInicio"))->setText(QStringLiteral("01/01/2020"));
        d.find<QLineEdit>(QStringLiteral("txtDTFinal"))->setText(QStringLiteral("31/12/2030"));
        d.click(QStringLiteral("cmdImprimir"));
        d.key(Qt::Key_Escape);
    });
    ExecutarItemMenu(QStringLiteral("MNUChequeEmitido"));
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_EQ(documentos[0].pages[0].text(4), QStringLiteral("CONTA CORRENTE : BANCO DO SUL"));
    EXPECT_TRUE(documentos[0].pages[0].text(8).startsWith(QStringLiteral("000010")));
}

TEST_F(PayablesReportForms, IndicatorsCountWhatIsOpenAndSettledOfTheCompany)
{
    const QDate dia = kHoje;
    titulo(dm.CONEXAO, 1, 1, 5);
    parcela(dm.CONEXAO, {101, 1, 1, "100.00", "40.00", "0", 0});  // paid in part: 60,00 open
    parcela(dm.CONEXAO, {102, 1, 2, "30.00", "29.99", "0", 0});   // 0,01: settled
    parcela(dm.CONEXAO, {103, 1, 3, "50.00", "0", "0", 1});       // another day
    // The settled figure is what was paid with interest and less discount: 40,00 + 1,00 - 0,50 =
    // 40,50. Instalment 102 has a paid amount but no payment row, so it does not count among the
    // settled ones.
    baixa(dm.CONEXAO, 1, 101, "40.00", "1.00", "0.50", 0);
    titulo(dm.CONEXAO, 2, 2, 9);
    parcela(dm.CONEXAO, {201, 2, 1, "500.00", "0", "0", 0});      // the other company
    // Qualified names, because titulo, parcela and baixa alone mean the payables ones here. 80,00
    // less 20,00 leaves 60,00 to receive, and the 20,00 is what was received today.
    semente_relatorios::titulo(dm.CONEXAO, 1, 1, 10);
    semente_relatorios::parcela(dm.CONEXAO, {301, 1, 1, "80.00", "20.00", "0", 0});
    semente_relatorios::baixa(dm.CONEXAO, 1, 1, 301, "20.00", "0", "0", 0, 0);
    // issued cheques: to clear in the period, to clear another day, cleared
    caixa(dm.CONEXAO, {1, 1, 1, 0, "0", "70.00", QStringLiteral("000010")});
    caixa(dm.CONEXAO, {2, 1, 1, -30, "0", "90.00", QStringLiteral("000011")});
    caixa(dm.CONEXAO, {3, 1, 1, 0, "0", "25.00", QStringLiteral("000012"), "S", QVariant(dia)});
    // A blank cheque number: the row is counted neither as to clear nor as cleared.
    caixa(dm.CONEXAO, {4, 1, 1, 0, "0", "15.00", QStringLiteral("")});
    cheque(dm.CONEXAO, 1, 1, 10, "35.00", 0, "N");
    lote(dm.CONEXAO, 1, 7, 0, "S");
    // Due five days before the period and issued 40 days before, yet counted as settled: the date
    // that decides is that of lot 7, issued today.
    cheque(dm.CONEXAO, 2, 1, 10, "45.00", -5, "S", 7);
    // One product for each company, so a count that ignored the company would give 2 instead of 1.
    for (int p : {1, 2})
        semente_relatorios::exec(dm.CONEXAO,
                                 QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, "
                                                "MARCA, DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ATIVO) "
                                                "VALUES (:E, :P, 1, 1, 1, 1, 'PRODUTO', 1, 1, 'UN', 1, 1, 'S')"),
                                 {{QStringLiteral("E"), p}, {QStringLiteral("P"), p}});

    const Indicadores x = LerIndicadores(dm.CONEXAO, 1, dia, dia);
    const auto d = [](const char *v) { return Decimal::fromString(QString::fromLatin1(v)); };
    EXPECT_EQ(x.contasPagar, (Indicador{1, d("60.00")}));
    EXPECT_EQ(x.contasPagas, (Indicador{1, d("40.50")}));
    EXPECT_EQ(x.chequesCompensar, (Indicador{1, d("70.00")}));
    EXPECT_EQ(x.chequesCompensado, (Indicador{1, d("25.00")}));
    EXPECT_EQ(x.contasReceber, (Indicador{1, d("60.00")}));
    EXPECT_EQ(x.contasRecebidas, (Indicador{1, d("20.00")}));
    EXPECT_EQ(x.chequesPre, (Indicador{1, d("35.00")}));
    EXPECT_EQ(x.chequesBaixado, (Indicador{1, d("45.00")}));
    // Suppliers 5 and 6 are active, and 6 is also the blocked one, so it is in both counts; 9
    // belongs to company 2.
    EXPECT_EQ(x.fornecedoresAtivos, 2);
    EXPECT_EQ(x.fornecedoresBloqueados, 1);
    EXPECT_EQ(x.produtos, 1);
    EXPECT_EQ(x.produtosAtivos, 1);
    EXPECT_EQ(x.produtosInativos, 0);

    // a period without rows shows zeros
    EXPECT_EQ(LerIndicadores(dm.CONEXAO, 1, QDate(2020, 1, 1), QDate(2020, 1, 2)).contasPagar, Indicador{});
}

TEST_F(PayablesReportForms, EachIndicatorButtonOpensItsFormWithTheIndicatorsPeriod)
{
    TfrmIndicadores f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.find<QDateEdit>(QStringLiteral("txtDataInicial"))->setDate(QDate(2026, 11, 2));
        d.find<QDateEdit>(QStringLiteral("txtDataFinal"))->setDate(QDate(2026, 11, 30));
        d.click(QStringLiteral("cmdProcessar"));
        // The weekday is worked out from the start date: 02/11/2026 is a Monday.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlDiaInicial"))->text(), QStringLiteral("Segunda-feira"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblValorContasPagar"))->text(), QStringLiteral("0,00"));
        for (const char *botao : {"cmdContasPagar", "cmdContasPagas", "cmdChequesCompensar", "cmdChequeCompensado",
                                  "cmdContasReceber", "cmdContasRecebidas", "cmdChequePre", "cmdChequeBaixado"}) {
            SCOPED_TRACE(botao);
            // Emptied on each pass, so the dates seen in the opened form must come from the
            // button's click and not from the pass before.
            DataInicial = DataFinal = QString(); // changed elsewhere meanwhile
            QString aberto, inicio;
            FormDriver::onNextModal([&](FormDriver &r) {
                aberto = r.form().objectName();
                inicio = DataInicial + QLatin1Char('-') + DataFinal;
                r.key(Qt::Key_Escape);
            });
            d.click(QString::fromLatin1(botao));
            EXPECT_EQ(aberto, TfrmIndicadores::formularioDoBotao(QString::fromLatin1(botao)));
            // Without this check two empty names, a button with no form and no form opened, would
            // count as equal.
            EXPECT_FALSE(aberto.isEmpty());
            EXPECT_EQ(inicio, QStringLiteral("02/11/2026-30/11/2026"));
        }
        d.key(Qt::Key_Escape);
    });
}

TEST_F(PayablesReportForms, UserMovementsMarkWhatWasEnteredAnotherDayAndPrintIt)
{
    // The register has Joao and the cash rows have JOAO: the search has to match them without
    // regard to case.
    semente_relatorios::exec(dm.CONEXAO, QStringLiteral("INSERT INTO USUARIO (EMPRESA, USUARIO, ATIVO, NOME, SENHA, CADASTRO, SUPER) "
                                                        "VALUES (1, 70, 'S', 'Joao', 'x', '2026-01-01', 'N')"));
    semente_relatorios::titulo(dm.CONEXAO, 1, 1, 10);
    semente_relatorios::parcela(dm.CONEXAO, {301, 1, 1, "100.00", "100.00", "0", -5});
    semente_relatorios::parcela(dm.CONEXAO, {302, 1, 2, "50.00", "50.00", "0", -1});
    // Due 5 days and paid 2 days before today, so 3 days late; the amount shown is 100,00 + 3,00 -
    // 1,00 = 102,00.
    semente_relatorios::baixa(dm.CONEXAO, 1, 1, 301, "100.00", "3.00", "1.00", -2, 3);
    semente_relatorios::baixa(dm.CONEXAO, 2, 1, 302, "50.00", "0", "0", -4, -3); // paid early
    // entered the day after the one it records
    semente_relatorios::exec(dm.CONEXAO, QStringLiteral("UPDATE RECEBER_BAIXA SET LACTO_DATA = LACTO_DATA + 1 WHERE NUMERO = 1"));
    // The last value is lactoData: 1 puts the entry a day after the row's date, 0 on the same day.
    // Row 3 belongs to MARIA and must not show up for JOAO.
    caixa(dm.CONEXAO, {1, 1, 1, -3, "10.00", "0", QVariant(), "N", QVariant(), QVariant(), QStringLiteral("JOAO"), 1});
    caixa(dm.CONEXAO, {2, 1, 1, -3, "20.00", "0", QVariant(), "N", QVariant(), QVariant(), QStringLiteral("JOAO"), 0});
    caixa(dm.CONEXAO, {3, 1, 1, -3, "30.00", "0", QVariant(), "N", QVariant(), QVariant(), QStringLiteral("MARIA"), 0});

    TfrmConsulta_usuario f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtUsuario"), QStringLiteral("71"));
        d.key(QStringLiteral("txtUsuario"), Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Usuário sem cadastro !")));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtUsuario"));
        d.find<QLineEdit>(QStringLiteral("txtDTInicial"))->setText(QStringLiteral("10/12/2026"));
        d.focus(QStringLiteral("txtDTInicial"));
        d.key(Qt::Key_Return); // the start date copied to the end date
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtDTFinal"))->text(), QStringLiteral("10/12/2026"));
        // Has to be set again, as Enter in the start date has just overwritten it.
        d.find<QLineEdit>(QStringLiteral("txtDTFinal"))->setText(QStringLiteral("31/12/2026"));
        d.find<QLineEdit>(QStringLiteral("txtUsuario"))->setText(QStringLiteral("70"));
        d.focus(QStringLiteral("txtUsuario"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_usuario"))->text(), QStringLiteral("Joao"));
        d.click(QStringLiteral("cmdProcessar"));
        auto *r = d.find<QTableWidget>(QStringLiteral("dbgRecebimento"));
        // Ends the test before the cells are read: item() gives a null pointer for a row that is
        // not there.
        ASSERT_EQ(r->rowCount(), 2);
        // ordered by entry date: settlement 2 (on its day), then 1 (a day late, red)
        EXPECT_EQ(r->item(0, 7)->text(), QStringLiteral("50,00"));
        EXPECT_NE(r->item(0, 0)->background().color(), QColor(Qt::red));
        EXPECT_EQ(r->item(1, 7)->text(), QStringLiteral("102,00"));
        EXPECT_EQ(r->item(1, 0)->background().color(), QColor(Qt::red));
        auto *c = d.find<QTableWidget>(QStringLiteral("dbgCaixa"));
        ASSERT_EQ(c->rowCount(), 2);
        // The row entered late comes first here although its entry date is the later one, so the
        // cash grid, unlike the receipts, is not in ascending order of entry.
        EXPECT_EQ(c->item(0, 0)->background().color(), QColor(Qt::red));
        EXPECT_NE(c->item(1, 0)->background().color(), QColor(Qt::red));
        d.find<QTabWidget>(QStringLiteral("pgcMovimento"))->setCurrentIndex(1);
        d.focus(QStringLiteral("dbgCaixa"));
        // Escape in a grid goes back to the user and leaves the form open; the last Escape below
        // closes it.
        d.key(Qt::Key_Escape); // from a grid back to the user
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtUsuario"));
        EXPECT_TRUE(d.isOpen());
        d.click(QStringLiteral("cmdImpirmir"));
        // The second print shows whether the sums start again from zero; if they were kept, they
        // would double.
        d.click(QStringLiteral("cmdImpirmir"));
        d.key(Qt::Key_Escape);
    });
    ASSERT_EQ(documentos.size(), 2u);
    const ReportPage &p = documentos[0].pages[0];
    EXPECT_EQ(p.text(4), QStringLiteral("USUARIO:Joao"));
    // Settlement 2 was paid 4 days before kHoje, on 13/12, and entered that day, so it comes
    // before settlement 1, entered on 16/12.
    EXPECT_EQ(p.text(9).left(25), QStringLiteral("000002 13/12/2026  00010-"));
    EXPECT_EQ(p.text(9).mid(25, 20), QStringLiteral("ALFA COMERCIO LTDA  "));
    // It was due on 16/12, 3 days after the payment; an early payment prints as 0 days and not as
    // -3.
    EXPECT_EQ(p.text(9).mid(47, 13), QStringLiteral("    50,00   0")); // paid early: 0 days
    EXPECT_EQ(p.text(10).left(25), QStringLiteral("000001 16/12/2026  00010-"));
    // A row entered on another day shows the payment date after REC: and 40 stars in place of the
    // usual columns, and stars again where the days late would stand.
    EXPECT_EQ(p.text(10).mid(25), QStringLiteral("REC:15/12/2026") + QString(40, u'*') + QStringLiteral("    102,00 *****"));
    EXPECT_EQ(p.text(11), QString(95, u'-'));
    EXPECT_TRUE(p.text(12).contains(QStringLiteral("BOLETO........................")));
    EXPECT_TRUE(p.text(15).startsWith(QStringLiteral("2 REGISTROS ")));
    // The critical rows are those entered on another day than the one they record: one of the two,
    // with its 102,00.
    EXPECT_EQ(p.text(17).left(11), QStringLiteral("1 Criticas "));
    EXPECT_TRUE(p.text(17).endsWith(QStringLiteral("102,00")));
    // a second print from the same form gives the same sums
    EXPECT_EQ(documentos[1].pages[0].lines(), p.lines());
}

TEST_F(PayablesReportForms, TradeBillPreviewsItsEmptyPage)
{
    // Replaces the mode chosen in SetUp for this test; TearDown sets the interactive one in either
    // case.
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    // Earlier tests may already have raised the count, so the check is made against its value
    // before the form is opened.
    const int antes = UltimaSaidaDesenho().pedidos;
    AbrirFormulario(QStringLiteral("TrelDuplicata"));
    EXPECT_EQ(UltimaSaidaDesenho().pedidos, antes + 1);
    EXPECT_EQ(UltimaSaidaDesenho().tipo, SaidaDesenho::Visualizacao);
    EXPECT_EQ(UltimaSaidaDesenho().titulo, QStringLiteral("Duplicata"));
    // The boxes are in millimetres from the sheet's corner, as the loop below compares them with a
    // sheet of 210 by 297.
    EXPECT_EQ(CaixasDuplicata().size(), 18u);
    // every box lies on the A4 sheet
    for (const QRectF &r : CaixasDuplicata())
        EXPECT_TRUE(QRectF(0, 0, 210, 297).contains(r));
}

} // namespace
