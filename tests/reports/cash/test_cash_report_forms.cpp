// The panels of the cash-book, forecast and map reports, driven by keys:
// each opens from its menu item or the main form's handler, the statement
// looks its account up and runs from its button, the reports without
// buttons run on Enter in their last date, and the chart-account search's
// pick is looked up at once.
#include "cash_reports_seed.h"

#include "reports/cash/cash_report_forms.h"
#include "reports/reports_registration.h"

#include "core/access/form_launcher.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/preview_dialog.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace semente_caixa;

// The preview hook gathers the printed documents in documentos, so a test proves that a report
// ran, or did not, by the size of that vector, and reads the printed lines from the pages in it.
class CashReportForms : public CaixaDbTest
{
protected:
    void SetUp() override
    {
        // The base part is set up first and the rest builds on it. The two dates are what the
        // panels open with, so a run with nothing typed covers 01/12/2026 to 31/12/2026, as the
        // heading of the daily cash report confirms further down.
        CaixaDbTest::SetUp();
        RegistrarRelatorios();
        DataInicial = QStringLiteral("01/12/2026");
        DataFinal = QStringLiteral("31/12/2026");
        ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
        // The document is stored by value and can be read after the preview dialog is gone. The
        // lambda holds this, so the hook must not outlive the fixture.
        ReportOutput::setPreviewHook([this](PreviewDialog &p) { documentos.push_back(p.documento()); });
    }
    void TearDown() override
    {
        // The hook goes first, since a later preview would otherwise write to a vector that died
        // with the fixture; the registry's form instances follow, and the base part is torn down
        // last.
        ReportOutput::setPreviewHook({});
        FormRegistry::liberarInstancias();
        CaixaDbTest::TearDown();
    }
    std::vector<ReportDocument> documentos;
};

TEST_F(CashReportForms, EachReportOpensFromItsMenuItemOrHandler)
{
    // primeiro is the object name of the edit that has the focus on opening; botoes tells whether
    // cmdImprimir is visible, which it is not on the daily cash and map panels.
    const struct {
        const char *item, *classe, *caption, *titulo, *primeiro;
        bool botoes;
    } entradas[] = {
        {"MNUExtratodeContaCorrente", "TRELEXTRATOCONTACORRENTE", "RELATÓRIO", "Extrato - Conta Corrente", "txtConta", true},
        {"FechamentoCaixaDiario", "TRELCAIXADIARIO", "FECHAMENTO DE CAIXA", "Lançamentos", "txtDTInicial", false},
        {"MNUPrevisaoFinanceira", "TRELPREVISAOFINANCEIRA", "RELATÓRIO", "PREVISAO FINANCEIRA", "txtDTInicial", true},
        {"MNUMapaFinanceiro", "TRELMAPAFINANCEIRO", "MOVIMENTO DIARIO", "Mapa Financeiro", "txtData", false},
        {"MNUFechamentoCaixaDiarioPlanoContas", "TRELCAIXA_FECHAMENTO", "RELATÓRIO", "Caixa Diário", "txtData", true},
        {"MNUExtratoCaixaPlanoContas", "TRELCAIXA_PLANO", "RELATÓRIO", "Caixa - Contas Movimento", "txtPlano", true},
        {"MNURelatorioCaixaCentroCustos", "TRELCAIXA_CCUSTO", "CENTRO DE CUSTOS", "RELATÓRIO - CENTRO CUSTOS",
         "txtCodigo", true},
        {"MNUBalanco", "TRELBALANCO", "RELATÓRIO", "Balanço", "txtDTInicio", true},
    };
    for (const auto &e : entradas) {
        SCOPED_TRACE(e.item);
        QString aberto, foco, caption, titulo, data;
        bool botoes = false;
        // The callback has to be in place before the menu item runs, because the form opens and
        // closes inside that call. What it finds is kept in the locals and compared afterwards; if
        // no form opens, aberto stays empty and the comparison with the class name fails.
        FormDriver::onNextModal([&](FormDriver &d) {
            aberto = d.form().objectName();
            foco = d.focusedName();
            caption = d.form().Caption();
            titulo = d.find<QLabel>(QStringLiteral("lblTitulo"))->text();
            botoes = d.find<QPushButton>(QStringLiteral("cmdImprimir"))->isVisible();
            // The date edit has different object names from panel to panel, so it is read through
            // the member of FormRelatorio. The cast is not checked at run time: a class added to
            // the table must derive from FormRelatorio.
            data = static_cast<FormRelatorio &>(d.form()).txtDTInicio->text();
            d.key(Qt::Key_Escape);
            EXPECT_FALSE(d.isOpen());
        });
        const QString item = QString::fromLatin1(e.item);
        EXPECT_TRUE(item.endsWith(QLatin1String("Click")) ? ExecutarComandoMenu(item) : ExecutarItemMenu(item));
        EXPECT_EQ(aberto, QString::fromLatin1(e.classe));
        EXPECT_EQ(foco, QString::fromLatin1(e.primeiro));
        EXPECT_EQ(caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(titulo, QString::fromUtf8(e.titulo));
        EXPECT_EQ(botoes, e.botoes);
        EXPECT_EQ(data, QStringLiteral("01/12/2026"));
    }
    // Opening the eight panels and leaving them with Escape must not print.
    EXPECT_TRUE(documentos.empty());
}

TEST_F(CashReportForms, StatementLooksItsAccountUpAndRunsFromItsButtonOnly)
{
    caixa(1, QDate(2026, 12, 2), "10.00", "0");
    TRELEXTRATOCONTACORRENTE f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtConta"), QStringLiteral("9")); // the other company's account
        d.key(QStringLiteral("txtConta"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_conta"))->text(), QStringLiteral("SEM CADASTRO"));
        // An unknown account keeps the focus in its edit, so Enter does not lead on to the dates.
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtConta"));
        d.find<QLineEdit>(QStringLiteral("txtConta"))->setText(QStringLiteral("1"));
        d.key(QStringLiteral("txtConta"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_conta"))->text(), QStringLiteral("BANCO DO BRASIL"));
        // With account 1 accepted the focus is on the dates: the first Enter leaves the start
        // date, the second the end date, and the third, on the button, runs the report.
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Return); // the end date only moves on
        EXPECT_EQ(d.focusedName(), QStringLiteral("cmdImprimir"));
        EXPECT_TRUE(documentos.empty());
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Escape);
    });
    // ASSERT ends the test when the count is wrong, as the lines below index the vector.
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_EQ(documentos[0].pages[0].text(4), QStringLiteral("CONTA...: BANCO DO BRASIL"));
    EXPECT_TRUE(documentos[0].pages[0].text(14).startsWith(QStringLiteral("02/12/2026")));
}

TEST_F(CashReportForms, ReportsWithoutButtonsRunOnEnterInTheirLastDate)
{
    caixa(1, QDate(2026, 12, 1), "10.00", "0");
    TRELCAIXADIARIO diario;
    FormDriver::run(diario, [&](FormDriver &d) {
        d.key(Qt::Key_Return); // the start date moves on
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtDTFinal"));
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Escape);
    });
    TRELMAPAFINANCEIRO mapa;
    FormDriver::run(mapa, [&](FormDriver &d) {
        // The map opens with the focus in its last date, so a single Enter runs it.
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Escape);
    });
    TRELPREVISAOFINANCEIRA previsao; // buttons, and Enter in the end date runs it too
    FormDriver::run(previsao, [&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("txtDTFinal"))->setText(QStringLiteral("02/12/2026"));
        d.focus(QStringLiteral("txtDTFinal"));
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Escape);
    });
    // The documents stand in the order of the runs: 0 is the daily cash, 1 the map, 2 the
    // forecast.
    ASSERT_EQ(documentos.size(), 3u);
    EXPECT_TRUE(documentos[0].pages[0].text(3).startsWith(QStringLiteral("LANCAMENTOS DE CAIXA: 01/12/2026 a  31/12/2026")));
    EXPECT_TRUE(documentos[1].pages[0].text(3).startsWith(QStringLiteral("MAPA FINANCEIRO DO DIA :01/12/2026")));
    EXPECT_TRUE(documentos[2].pages[0].text(9).startsWith(QStringLiteral("02/12/2026")));
    EXPECT_TRUE(documentos[2].pages[0].text(10).startsWith(QStringLiteral("-----")));
    EXPECT_EQ(documentos[1].pages[0].text(6), QString(49, u' ') + QStringLiteral("                         TOTAL           TOTAL"));
}

TEST_F(CashReportForms, ADateThatIsNotOneStopsTheRunWithAMessageAndPrintsNothing)
{
    TRELCAIXA_FECHAMENTO f;
    FormDriver::run(f, [&](FormDriver &d) {
        // An empty edit serves as the invalid date; the run must stop before any preview comes up.
        d.find<QLineEdit>(QStringLiteral("txtData"))->clear();
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_TRUE(d.isOpen()); // the panel stays for another run
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(documentos.empty());
    EXPECT_FALSE(Dialogs::shownTexts().isEmpty());
}

// the chart-account search as F1 opens it: picks account 200
class PesquisaPlano : public Form
{
protected:
    // The form puts its pick in RetornoPesquisa and closes itself with mrOk as soon as it is
    // shown, as if the user had chosen a row.
    void FormShow() override
    {
        RetornoPesquisa = QStringLiteral("200");
        Form::FormShow();
        setModalResult(mrOk);
    }
};

TEST_F(CashReportForms, TheChartAccountSearchPickIsLookedUpAtOnceAndTheRunTakesTheEditsCode)
{
    // F1 finds the search by this class name, so it has to be registered before the key is
    // pressed.
    FormRegistry::registrar(QStringLiteral("TPESQUISA_PLANO_CONTAS_CAIXA"), [] { return new PesquisaPlano; });
    caixa(1, QDate(2026, 12, 2), "10.00", "0");
    // Entry 2 is put on account 200, while entry 1 keeps the helper's default, which the last
    // check shows to be 100.
    caixa(2, QDate(2026, 12, 2), "0", "7.00", {{"PLANO_CONTAS", 200}});
    TRELCAIXA_PLANO f;
    FormDriver::run(f, [&](FormDriver &d) {
        // The search ends by itself in FormShow, so the callback for that modal has no key to
        // press.
        FormDriver::onNextModal([](FormDriver &) {});
        d.key(Qt::Key_F1);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtPlano"))->text(), QStringLiteral("200"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_descricao"))->text(), QStringLiteral("ALUGUEL"));
        // another code typed without Enter: the run lists and heads that one
        d.find<QLineEdit>(QStringLiteral("txtPlano"))->setText(QStringLiteral("100"));
        d.click(QStringLiteral("cmdImprimir"));
        d.key(Qt::Key_Escape);
    });
    ASSERT_EQ(documentos.size(), 1u);
    // A heading taken from the last lookup would show 200 and ALUGUEL here; both code and name
    // must follow the 100 in the edit.
    EXPECT_EQ(documentos[0].pages[0].text(4), QStringLiteral("PLANO CONTAS :100-VENDAS"));
    EXPECT_TRUE(documentos[0].pages[0].text(8).contains(QStringLiteral("LANCAMENTO 1")));
}

} // namespace
