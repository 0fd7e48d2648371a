// The panels of the receivables reports, driven by keys: each opens from its
// menu item, a customer statement runs from its panel, and the card
// statement opens from the card form's print command with that card.
#include "receivables_reports_seed.h"

#include "reports/receivables/receivables_report_forms.h"
#include "reports/reports_registration.h"

#include "receivables/cards/card_forms.h"
#include "receivables/receivables_registration.h"

#include "core/access/form_launcher.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/preview_dialog.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"

#include "register_db.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

using namespace semente_relatorios;

// Drives the real panels by key presses on a seeded test database. SetUp registers reports and
// forms, fills the registers, sets the default period and replaces the interactive preview by a
// hook that keeps a copy of each finished document. A test then opens a form, presses keys inside
// a FormDriver callback and looks at `documentos` once the form has closed. The output mode, the
// hook and the form instances live outside the fixture, so TearDown has to put them back for the
// next test.
class ReceivablesReportForms : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base comes first because `cadastros` below needs its connection ready.
        RegisterDbTest::SetUp();
        RegistrarRelatorios();
        RegistrarFormulariosReceber();
        cadastros(dm.CONEXAO);
        // The default period is text in day/month/year; the customer statement test finds this
        // very value in the start date field.
        DataInicial = QStringLiteral("01/12/2026");
        DataFinal = QStringLiteral("31/12/2026");
        // No user is there to close a preview, so an interactive one would hold up the run.
        ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
        // The document is copied, because the dialog it belongs to is gone by the time the test
        // reads it.
        ReportOutput::setPreviewHook([this](PreviewDialog &p) { documentos.push_back(p.documento()); });
    }
    void TearDown() override
    {
        // The hook captures `this`, so it must be removed before the fixture is destroyed.
        ReportOutput::setPreviewHook({});
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        // Form instances are released before the base class takes its part of the set-up down.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    std::vector<ReportDocument> documentos;
};

TEST_F(ReceivablesReportForms, EachReportOpensFromItsMenuItemAndEscClosesIt)
{
    // Menu item, expected form and the field that must have the focus on opening. The item names
    // are lookup keys and keep their spelling, odd ones included. Two items lead to
    // TRELRECEBIDAS_VENDEDOR, so the forms are not unique here.
    const struct {
        const char *item, *classe, *primeiro;
    } entradas[] = {
        {"MNUContasReceberSintetico", "TRELRECEBER_SINTETICO", "cmdImprimir"},
        {"MNURelatorioContasReceberCliente", "TRELRECEBER_CLIENTE", "txtCliente"},
        {"MNURelatorioContasReceberClienteEspecie", "TRELRECEBER_CLIENTE_ESPECIE", "txtCliente"},
        {"ContasReceberPeriodo1", "TRELRECEBERPERIODO", "txtDTInicial"},
        {"MNURelatorioContasReceberVendedor", "TRELRECEBER_VENDEDOR", "txtVendedor"},
        {"MNURelatorioContasReceberVendedorEspecie", "TRELRECEBER_VENDEDOR_ESPECIE", "txtVendedor"},
        {"MNURelatorioContasReceberPraca", "TRELRECEBER_PRACA", "txtCidade"},
        {"MNURelatorioContasReceberEspecie", "TRELRECEBER_ESPECIE", "txtEspecie"},
        {"MNURelatrioContaReceberRegiao", "TRELRECEBER_REGIAO", "txtRegiao"},
        {"MNURelatorioContasReceberBanco", "TRELRECEBER_BANCO", "txtBanco"},
        {"MNUContasRecebidasPeriodo", "TRELRECEBIDASPERIODO", "txtDTInicio"},
        {"MNURELContasRecebidasVendedor", "TRELRECEBIDAS_VENDEDOR", "txtVendedor"},
        {"MNURelatorioFaturamentoVendedorComissaoSobreRecebimento", "TRELRECEBIDAS_VENDEDOR", "txtVendedor"},
        {"RelatorioContasRecebidasClientes1", "TRELRECEBIDAS_CLIENTE", "txtCliente"},
        {"MNURelatorioContasRecebidasEspecie", "TRELRECEBIDAS_ESPECIE", "txtEspecie"},
        {"ORelatorioContasVencidasDEPTOCOBRANA1", "TRELRECEBER_VENCIDAS_COBRANCA", "cmdImprimir"},
        {"MNURelatorioContasVencidasPROTESTADA", "TRELRECEBER_PROTESTO", "cmdImprimir"},
        {"MNURelatorioContasReceberVendedorAtrasada", "TRELRECEBER_VENDEDOR_ATRASADA", "txtVendedor"},
        {"MUContasRecebidasAtrasada", "TRELRECEBIDAS_ATRASADO", "txtDTInicio"},
        {"MNURelatrioSaldoFicha", "TRELSALDOFICHA_ANALITICO", "cmdImprimir"},
    };
    for (const auto &e : entradas) {
        SCOPED_TRACE(e.item);
        // Fresh for each entry: if no form opens they stay empty and the comparisons below fail,
        // instead of passing on the previous entry's values.
        QString aberto, foco;
        // The handler must be in place before the menu item runs, because that call does not
        // return until the modal form is closed.
        FormDriver::onNextModal([&](FormDriver &drv) {
            // Name and focus are copied out while the form still exists and compared after it has
            // closed.
            aberto = drv.form().objectName();
            foco = drv.focusedName();
            EXPECT_EQ(drv.form().Caption(), QStringLiteral("RELATÓRIO"));
            drv.key(Qt::Key_Escape);
            EXPECT_FALSE(drv.isOpen());
        });
        // The callback above runs within this call, so by the next line `aberto` and `foco` are
        // filled.
        EXPECT_TRUE(ExecutarItemMenu(QString::fromLatin1(e.item)));
        EXPECT_EQ(aberto, QString::fromLatin1(e.classe));
        EXPECT_EQ(foco, QString::fromLatin1(e.primeiro));
    }
}

TEST_F(ReceivablesReportForms, CustomerStatementRunsFromItsPanel)
{
    // One open instalment of 100.00 due today, inside the default period, is enough for one
    // printed row.
    titulo(dm.CONEXAO, 1, 1, 10);
    parcela(dm.CONEXAO, {101, 1, 1, "100.00", "0", "0", 0});
    TRELRECEBER_CLIENTE f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtDTInicio"))->text(), QStringLiteral("01/12/2026"));
        d.type(QStringLiteral("txtCliente"), QStringLiteral("99"));
        // 99 is not among the seeded customers.
        d.key(QStringLiteral("txtCliente"), Qt::Key_Return); // not found: empty, no message
        EXPECT_TRUE(d.find<QLabel>(QStringLiteral("pnl_cliente"))->text().isEmpty());
        // setText replaces whatever the field holds, so the next Return looks up 10 alone.
        d.find<QLineEdit>(QStringLiteral("txtCliente"))->setText(QStringLiteral("10"));
        d.key(QStringLiteral("txtCliente"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_cliente"))->text(), QStringLiteral("ALFA COMERCIO LTDA"));
        // A code that is found moves the focus on to the period.
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtDTInicio"));
        // From the start date to the end date; the second Return goes from there to the button.
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Return); // the end date only moves on
        EXPECT_EQ(d.focusedName(), QStringLiteral("cmdImprimir"));
        // Moving through the fields must not print; that is left to the button.
        EXPECT_TRUE(documentos.empty());
        d.key(Qt::Key_Return); // the button
        // the wait text stays in the bar after the run
        EXPECT_EQ(d.find<QStatusBar>(QStringLiteral("SB"))->currentMessage(), QStringLiteral("Processando... Aguarde por favor."));
        d.key(Qt::Key_Escape);
    });
    // Fatal on purpose, as the lines below index the first document.
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_EQ(documentos[0].pages[0].text(4), QStringLiteral("CLIENTE...: 00010-ALFA COMERCIO LTDA"));
    EXPECT_TRUE(documentos[0].pages[0].text(10).startsWith(QStringLiteral("NF1")));
    // Covers the whole run, the unknown code 99 included; on failure the dialog texts are shown.
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ReceivablesReportForms, TheCardFormPrintsItsCard)
{
    ficha(dm.CONEXAO, 1, 41, 10, QStringLiteral("MENSALIDADE"));
    lancamento(dm.CONEXAO, 41, 1, QDate(2026, 12, 2), "150.00", "0");
    // Selects the card for the form below, so it is set before that form is created.
    FichaSelecionada = 41;
    QString ficha, nome;
    TLCT_FICHA lancamentos;
    FormDriver::run(lancamentos, [&](FormDriver &d) {
        // Registered inside the outer callback, so that it applies to the print panel opened by
        // the keys below and not to the card form itself.
        FormDriver::onNextModal([&](FormDriver &r) {
            EXPECT_EQ(r.form().objectName(), QStringLiteral("TRELFicha"));
            ficha = r.find<QLineEdit>(QStringLiteral("txtFicha"))->text();
            nome = r.find<QLabel>(QStringLiteral("pnl_ficha"))->text();
            // Goes straight to the end date and keeps the period the panel came with; the entry of
            // 02/12 lies within it.
            r.focus(QStringLiteral("txtDTFinal"));
            r.key(Qt::Key_Return); // Enter in the end date prints
            // Unlike the customer statement, this panel replaces its wait text when the run is
            // done.
            EXPECT_EQ(r.find<QStatusBar>(QStringLiteral("SB"))->currentMessage(), QStringLiteral("CONCLUIDO..."));
            r.key(Qt::Key_Escape);
        });
        // The key presses are handled synchronously: the inner callback has run and the print
        // panel is closed when the F9 call returns.
        d.key(Qt::Key_F8);
        d.key(Qt::Key_F9);
    });
    // Checked outside the callbacks; had the panel not opened, both strings would still be empty.
    EXPECT_EQ(ficha, QStringLiteral("41"));
    EXPECT_EQ(nome, QStringLiteral("MENSALIDADE"));
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_TRUE(documentos[0].pages[0].text(10).startsWith(QStringLiteral("02/12/2026")));
}

} // namespace
