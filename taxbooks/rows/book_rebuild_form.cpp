/*
 * Rebuilds the book rows of the working period's invoices from a single button. Button1Click
 * checks the shared dates, opens a progress window and hands the rebuild a callback that both
 * shows progress and answers whether to go on. The run ends in a result, a result flagged as
 * interrupted, or a DbError, and in each case the progress window is ended before the outcome is
 * shown. The form has no date inputs, so the period must be chosen beforehand.
 */
#include "book_rebuild_form.h"

#include "invoicing/invoice_book_rows.h"

#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/ui/progress_window.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmGerarEscritaFiscal::TfrmGerarEscritaFiscal(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmGerarEscritaFiscal"));
    setCaption(QStringLiteral("Gerar Escrita Fiscal"));
    setNavigationKeys(true);
    Button1 = BotaoForm(this, "Button1", QStringLiteral("Gerar Escrita Fiscal"));
    sb = ComNome(new QStatusBar(this), "sb");
    sb->setSizeGripEnabled(false);
    sbPainel = ComNome(new QLabel(sb), "sbPainel");
    sb->addWidget(sbPainel, 1);
    auto *root = new QVBoxLayout(this);
    root->addWidget(Button1);
    root->addWidget(sb);
    resize(360, 110);
    connect(Button1, &QPushButton::clicked, this, &TfrmGerarEscritaFiscal::Button1Click);
}

void TfrmGerarEscritaFiscal::Button1Click()
{
    const QDate de = QDate::fromString(DataInicial, QStringLiteral("dd/MM/yyyy"));
    const QDate ate = QDate::fromString(DataFinal, QStringLiteral("dd/MM/yyyy"));
    // Empty texts fail here too, as they parse to invalid dates; two equal dates pass as a period
    // of one day.
    if (!de.isValid() || !ate.isValid() || ate < de) {
        Dialogs::Warning(QStringLiteral("Atenção: Selecione a competência (Mês/Ano) antes de gerar a escrita fiscal !"));
        return;
    }
    JanelaProgresso progresso(QStringLiteral("frmProgressoEscritaFiscal"), Caption(), QStringLiteral("lblNotas"),
                              QStringLiteral("lblSituacao"), this);
    progresso.lblLinha1->setText(QStringLiteral("Aguarde Processamento de dados..."));
    progresso.show();
    ResultadoReconstrucao r;
    // the screen repaints some ten times a second, not at every invoice
    QElapsedTimer relogio;
    relogio.start();
    // The first and the last invoice are drawn whatever the clock says, so a short run still shows
    // and the count ends at the total. In between, at 10 ms an invoice, about one in ten is drawn.
    // The lambda captures locals by reference and must not outlive this method.
    const auto aCada = [&](int feitas, int total, int numero) {
        if (feitas == 1 || feitas == total || relogio.elapsed() >= 100) {
            relogio.restart();
            sbPainel->setText(QString::number(numero));
            progresso.lblLinha2->setText(QStringLiteral("Nota %1 de %2").arg(feitas).arg(total));
            progresso.Avancar(feitas, total);
        }
        // Asked at each invoice, drawn or not, so a stop does not wait for the next repaint; false
        // ends the run.
        return !progresso.Cancelado();
    };
    try {
        r = ReconstruirEscrituracaoPeriodoPorNota(VIVudorov->CONEXAO, EmpresaAtual, de, ate, aCada);
    } catch (const DbError &e) {
        // The progress window goes first so that it does not stand behind the error box; the panel
        // is cleared because it still shows the last invoice drawn.
        progresso.Terminar();
        sbPainel->clear();
        Dialogs::Error(e.message());
        return;
    }
    progresso.Terminar();
    // A stopped run returns normally instead of throwing, so the flag must be tested before the
    // count is reported as done.
    if (r.interrompido) {
        sbPainel->setText(QStringLiteral("Interrompido: nada foi alterado"));
        return;
    }
    sbPainel->setText(QStringLiteral("%1 nota(s) escriturada(s)").arg(r.notas));
    Dialogs::Information(QStringLiteral("Concluído !!!"));
}

[[gnu::cold]] void RegistrarGerarEscritaFiscal()
{
    FormRegistry::registrar(QStringLiteral("TfrmGerarEscritaFiscal"), [] { return new TfrmGerarEscritaFiscal; });
}
