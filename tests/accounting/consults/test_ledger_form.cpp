// The ledger consult driven by keys: the account handed by a search, the
// balances on Enter in the final date, the closing entry's green cell, the
// account looked up again before a computation, the entry form opened
// from the grid, and the menu's print and empty item.
#include "ledger_fixture.h"

#include "accounting/accounting_registration.h"
#include "accounting/consults/consults_registration.h"
#include "accounting/consults/ledger_form.h"
#include "accounting/journal_entry_form.h"

#include "core/access/form_launcher.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

namespace
{

class LedgerForm : public LedgerDatabase
{
protected:
    void SetUp() override
    {
        LedgerDatabase::SetUp();
        RegistrarFormulariosContabilidade();
        RegistrarConsultasContabeis();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        UsuarioSuper = QStringLiteral("S");
        entrada(1, "2026-02-27", 10, 20, "100", QStringLiteral("SALDO INICIAL"));
        entrada(1, "2026-03-01", 10, 30, "50", QStringLiteral("RECEBIMENTO CLIENTE"));
        credito = entrada(1, "2026-03-05", 20, 10, "30", QStringLiteral("PGTO FORNECEDOR"), QStringLiteral("E"));
        ContaSelecionada = 10;
        DataInicial = QStringLiteral("01/03/2026");
        DataFinal = QStringLiteral("31/03/2026");
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        LedgerDatabase::TearDown();
    }
    static QString painel(FormDriver &d, const char *nome) { return d.find<QLabel>(QString::fromLatin1(nome))->text(); }
    int credito = 0;
};

TEST_F(LedgerForm, EnterInTheFinalDateShowsTheBalancesAndTheListOfTheAccountLookedUpFirst)
{
    TCONSULTA_RAZAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtConta"))->text(), QStringLiteral("10"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtInicio"))->text(), QStringLiteral("01/03/2026"));
        EXPECT_TRUE(painel(d, "pnlSaldoAtual").isEmpty()); // nothing before the final date's Enter
        d.focus(QStringLiteral("txtFinal"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(painel(d, "lblDescricaoConta"), QStringLiteral("BANCO DO POVO"));
        EXPECT_EQ(painel(d, "pnlSaldoAnterior"), QStringLiteral("100,00"));
        EXPECT_EQ(painel(d, "pnlDebito"), QStringLiteral("50,00"));
        EXPECT_EQ(painel(d, "pnlCredito"), QStringLiteral("30,00"));
        EXPECT_EQ(painel(d, "pnlSaldoAtual"), QStringLiteral("120,00"));
        auto *g = d.find<QTableWidget>(QStringLiteral("dbgRazao"));
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->item(0, 4)->text(), QStringLiteral("Normal"));
        EXPECT_EQ(g->item(1, 4)->text(), QStringLiteral("Encerramento"));
        EXPECT_EQ(g->item(1, 4)->background().color(), QColor(Qt::green));
        EXPECT_NE(g->item(0, 4)->background().color(), QColor(Qt::green));

        // another code typed but not confirmed: the computation looks it up
        d.find<QLineEdit>(QStringLiteral("txtConta"))->setText(QStringLiteral("99"));
        d.focus(QStringLiteral("txtFinal"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().value(0), QStringLiteral("Conta Não Encontra !!!"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtConta"));
        EXPECT_EQ(painel(d, "pnlSaldoAtual"), QStringLiteral("120,00"));

        // the history filter keeps the account of the last computation
        d.type(QStringLiteral("txtHistorico"), QStringLiteral("pgto"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(g->item(0, 0)->text(), QString::number(credito));

        // the print carries the account and opening balance computed
        TextReport r;
        f.MontarRelatorio(r);
        EXPECT_EQ(r.Documento().pages[0].text(5), QStringLiteral("CONTA : 1.1.01-BANCO DO POVO"));
        EXPECT_TRUE(r.Documento().pages[0].text(9).endsWith(QStringLiteral("100,00")));
        f.findChild<QAction *>(QStringLiteral("mnuImprimir"))->trigger();
        f.findChild<QAction *>(QStringLiteral("mnuFichaArmazenagem"))->trigger();
        EXPECT_EQ(Dialogs::shownTexts().size(), 1);

        // Enter on the grid opens the entry form on that entry
        QString aberto;
        FormDriver::onNextModal([&](FormDriver &e) {
            aberto = e.form().objectName() + QLatin1Char(':') + e.find<QLineEdit>(QStringLiteral("dbHistorico"))->text();
        });
        d.focus(QStringLiteral("dbgRazao"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(aberto, QStringLiteral("TfrmContabilidade:PGTO FORNECEDOR"));
        EXPECT_EQ(LancamentoContabil, credito);
        d.key(Qt::Key_Escape);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtConta"));
    });
}

TEST_F(LedgerForm, TheAccountingFormsOpenThroughTheLauncher)
{
    for (const char *classe : {"TCONSULTA_RAZAO", "TfrmContabilidade", "TfrmConsultaContabilidade", "TfrmContabilidade_Pendente"}) {
        QString aberto;
        FormDriver::onNextModal([&](FormDriver &d) { aberto = d.form().objectName(); });
        EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(classe)));
        EXPECT_EQ(aberto, QString::fromLatin1(classe));
    }
}

} // namespace
