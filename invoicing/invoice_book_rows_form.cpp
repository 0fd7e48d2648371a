/*
 * Rebuilds the fiscal book rows of the outbound invoices in a chosen period, once the user has
 * confirmed the two dates. The rebuild runs inside the call, while a lambda moves the progress
 * window and hands a cancel back to it. The result ends in one of three ways: an error dialog, a
 * status line for a stopped run, or the invoice count with a closing message.
 */
#include "invoice_book_rows_form.h"

#include "invoice_book_rows.h"

#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/ui/progress_window.h"

#include <QLabel>

TfrmEscrituracaoSaida::TfrmEscrituracaoSaida(QWidget *parent)
    : FormularioPeriodoFaturamento(QStringLiteral("TfrmEscrituracaoSaida"),
                                   QStringLiteral("Escrituração Fiscal - Notas de Saída"), parent)
{
}

void TfrmEscrituracaoSaida::Executar(const QDate &de, const QDate &ate)
{
    if (!Dialogs::Confirm(QStringLiteral("Refazer a escrituração das notas fiscais de saída de ") +
                          de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                          ate.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ?")))
        return;
    JanelaProgresso progresso(QStringLiteral("frmProgressoEscrituracao"), Caption(), QStringLiteral("lblNotas"),
                              QStringLiteral("lblSituacao"), this);
    progresso.lblLinha1->setText(QStringLiteral("Aguarde Processamento de dados..."));
    progresso.show();
    ResultadoReconstrucao r;
    try {
        // The lambda's answer steers the run: false, once the user has cancelled, asks the rebuild
        // to stop, and that comes back as r.interrompido.
        r = ReconstruirEscrituracaoPeriodo(VIVudorov->CONEXAO, EmpresaAtual, de, ate, [&](int feitas, int total) {
            progresso.lblLinha2->setText(QStringLiteral("Nota %1 de %2").arg(feitas).arg(total));
            progresso.Avancar(feitas, total);
            return !progresso.Cancelado();
        });
    } catch (const DbError &e) {
        progresso.Terminar();
        // Cleared so that the count of an earlier run does not stand beside this failure.
        Status(QString());
        Dialogs::Error(e.message());
        return;
    }
    progresso.Terminar();
    if (r.interrompido) {
        Status(QStringLiteral("Interrompido: nada foi alterado"));
        return;
    }
    Status(QStringLiteral("%1 nota(s) escriturada(s)").arg(r.notas));
    Dialogs::Information(QStringLiteral("Concluído !!!"));
}
