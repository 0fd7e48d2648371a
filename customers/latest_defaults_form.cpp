/*
 * Builds the window that copies document defaults into the customer and supplier registers and
 * runs the two batches behind its Processar button. One click first reads both partner lists, then
 * writes the customers and, if that run was not interrupted, the suppliers. Each run shows its
 * progress in a panel of its own, and the run summaries are joined into one result line. An error
 * marks that line and is then passed on.
 */
#include "latest_defaults_form.h"

#include "batch_progress.h"
#include "latest_defaults.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

QLabel *painel(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(320);
    return l;
}

} // namespace

TfrmParametro_Transacao::TfrmParametro_Transacao(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmParametro_Transacao"));
    setCaption(QStringLiteral("Transação Entrada e Saida"));
    auto *raiz = new QVBoxLayout(this);
    auto *paineis = new QFormLayout;
    pnlCliente = painel(this, "pnlCliente");
    pnlFornecedor = painel(this, "pnlFornecedor");
    paineis->addRow(QStringLiteral("Cliente"), pnlCliente);
    paineis->addRow(QStringLiteral("Fornecedor"), pnlFornecedor);
    raiz->addLayout(paineis);
    lblResultado = new QLabel(this);
    lblResultado->setObjectName(QStringLiteral("lblResultado"));
    raiz->addWidget(lblResultado);
    auto *botoes = new QHBoxLayout;
    cmdProcessar = new QPushButton(QStringLiteral("&Processar"), this);
    cmdProcessar->setObjectName(QStringLiteral("cmdProcessar"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    botoes->addStretch();
    botoes->addWidget(cmdProcessar);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);
    connect(cmdProcessar, &QPushButton::clicked, this, [this] { cmdProcessarClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmParametro_Transacao::cmdProcessarClick()
{
    if (!VIVudorov)
        throw std::logic_error("transações dos cadastros sem o módulo de dados principal");
    Connection &c = VIVudorov->CONEXAO;
    std::vector<PadraoParceiro> clientes, fornecedores;
    {
        // The wait window covers just the two reads; its scope ends before a batch brings up the
        // progress window.
        AguardeProcessando aguarde;
        // Both lists are complete before the first write, so a failed read leaves both registers
        // as they were.
        clientes = PadroesClientes(c, EmpresaAtual);
        fornecedores = PadroesFornecedores(c, EmpresaAtual);
    }
    lblResultado->clear();
    // one partner list after the other, each in its panel
    QString resultado;
    // `gravar` is either of the two writing functions, hence the `auto` parameter. Returns false
    // when the run was interrupted.
    const auto executar = [&](const std::vector<PadraoParceiro> &lista, QLabel *pnl, const QString &itens,
                              auto gravar) {
        const ResultadoLote r = TProgressoLote::Executar(
            Caption(), this, [&](const ProgressoLote &p) { return gravar(c, lista, p); },
            [pnl](const QString &item) { pnl->setText(item); });
        // After an interruption the panel keeps the last partner shown instead of the closing
        // text.
        if (!r.interrompido)
            pnl->setText(QStringLiteral("Concluido !!!"));
        resultado += (resultado.isEmpty() ? QString() : QStringLiteral("; ")) + TextoResultadoLote(r, itens);
        return !r.interrompido;
    };
    try {
        // Interrupting the customers also skips the suppliers; the result line then holds one
        // summary.
        if (executar(clientes, pnlCliente, QStringLiteral("clientes"), GravarPadroesClientes))
            executar(fornecedores, pnlFornecedor, QStringLiteral("fornecedores"), GravarPadroesFornecedores);
    } catch (...) {
        // the partners written before the error stay written
        lblResultado->setText(resultado + (resultado.isEmpty() ? QString() : QStringLiteral("; ")) +
                              QStringLiteral("interrompido por erro"));
        throw;
    }
    lblResultado->setText(resultado);
}
