/*
 * Asks for a period and recomputes the purchase interval of the customers who bought in it. The OK
 * button parses both dates, runs ProcessarMediaCompra behind the progress window and reports in
 * the status panel. The base form supplies the date boxes, while this class adds the read-only
 * text explaining the rule.
 */
#include "purchase_interval_form.h"

#include "batch_progress.h"
#include "purchase_interval.h"

#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <stdexcept>

namespace {

// The text must be a real day in day/month/year order: "31/02/2024" raises the conversion error,
// which ends the click.
QDate dataDigitada(const QLineEdit *e)
{
    const QDate d = QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(e->text()));
    return d;
}

DefinicaoPeriodo definicaoMediaCliente()
{
    DefinicaoPeriodo d;
    d.classe = QStringLiteral("TfrmCalcularMediaCliente");
    d.titulo = QStringLiteral("Média");
    d.rotuloInicial = QStringLiteral("Data incial");
    d.rotuloFinal = QStringLiteral("Data final");
    d.textoOK = QStringLiteral("&OK");
    d.textoSair = QStringLiteral("&Sair");
    d.mesAtual = false;
    d.tamanho = QSize(460, 300);
    return d;
}

} // namespace

TfrmCalcularMediaCliente::TfrmCalcularMediaCliente(QWidget *parent)
    : FormularioPeriodo(definicaoMediaCliente(), parent)
{
    mmoRegra = new QPlainTextEdit(this);
    mmoRegra->setObjectName(QStringLiteral("mmoRegra"));
    mmoRegra->setReadOnly(true);
    // Without focus the explanation stays out of the Tab order between the dates and the buttons.
    mmoRegra->setFocusPolicy(Qt::NoFocus);
    mmoRegra->setPlainText(QStringLiteral(
        "Para cada cliente com pedido aprovado no período, calcula os dias entre as duas últimas compras "
        "do período (30 dias quando houver uma só compra).\n"
        "Grava no cliente a média de dias, a data e o número do último pedido e a projeção da próxima "
        "compra (último pedido + média).\n"
        "Cada cliente é gravado por inteiro: interrompido, o processamento deixa os clientes seguintes como estavam."));
    ColocarAntesDosBotoes(mmoRegra);
}

void TfrmCalcularMediaCliente::cmdOKClick()
{
    // Both dates are read before the database is touched. A start later than the end selects no
    // customer, because the query's `between` is then never true.
    const QDate inicio = dataDigitada(txtDataInicial);
    const QDate final = dataDigitada(txtDataFinal);
    if (!VIVudorov)
        throw std::logic_error("média de compra sem o módulo de dados principal");
    Connection &c = VIVudorov->CONEXAO;
    ResultadoLote r;
    try {
        r = TProgressoLote::Executar(
            Caption(), this, [&](const ProgressoLote &p) { return ProcessarMediaCompra(c, EmpresaAtual, inicio, final, p); },
            [this](const QString &item) { pnlStatus->setText(item); });
    } catch (...) {
        // the customers written before the error stay written
        pnlStatus->setText(QStringLiteral("Interrompido por erro"));
        // Rethrown so that the error is still reported by whoever handles it; the panel only
        // records that the run stopped.
        throw;
    }
    pnlStatus->setText(TextoResultadoLote(r, QStringLiteral("clientes")));
    // The message box appears for a complete run only; an interrupted one is told by the panel
    // text alone.
    if (!r.interrompido)
        Dialogs::Information(QStringLiteral("Concluído !!!"));
}
