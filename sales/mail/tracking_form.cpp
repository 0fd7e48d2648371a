/*
 * Opens the shared e-mail dialog for one order, either with the order's own e-mail or with the
 * message of a tracking stage. The stage buttons and EnviarEmailPedido go through one helper,
 * which prepares the message and then opens the dialog by its form name. The form keeps only its
 * connection; the order comes from the shared selection.
 */
#include "tracking_form.h"

#include "order_mail.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

#include <QPushButton>
#include <QVBoxLayout>

using email_pedido::Etapa;

namespace
{

void enviar(Connection &c, int pedido, Etapa etapa)
{
    // the working company names the sender
    email_pedido::PrepararEmailPedido(c, EmpresaAtual, pedido, etapa, EmpresaFantasia);
    // Opened last, because the dialog takes its presets from the globals that PrepararEmailPedido
    // has just filled.
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}
} // namespace

void EnviarEmailPedido(Connection &c, int pedido) { enviar(c, pedido, Etapa::Email); }

TfrmPedidoRastreamento::TfrmPedidoRastreamento(Connection *conexao, QWidget *parent)
    : Form(parent), conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TfrmPedidoRastreamento"));
    setCaption(QStringLiteral("Rastreamento"));
    setNavigationKeys(true);
    auto *v = new QVBoxLayout(this);
    auto botao = [&](const char *nome, const QString &texto, Etapa etapa) {
        QPushButton *b = BotaoForm(this, nome, texto);
        // The stage is copied into the handler, which outlives the constructor; PedidoSelecionado
        // is read at the click, so the order selected at that moment is used.
        connect(b, &QPushButton::clicked, this, [this, etapa] { enviar(*conexao_, PedidoSelecionado, etapa); });
        v->addWidget(b);
        return b;
    };
    cmdRecebido = botao("cmdRecebido", QStringLiteral("Pedido Recebido"), Etapa::Recebido);
    cmdSeparado = botao("cmdSeparado", QStringLiteral("Pedido Separado"), Etapa::Separado);
    cmdNotaFiscal = botao("cmdNotaFiscal", QStringLiteral("NFe Emitida"), Etapa::NotaFiscal);
    cmdCarregado = botao("cmdCarregado", QStringLiteral("Transportadora"), Etapa::Carregado);
    cmdEntrega = botao("cmdEntrega", QStringLiteral("Entrega Concluída"), Etapa::Entrega);
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("Finalizar"));
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
    v->addWidget(cmdFinalizar);
}

[[gnu::cold]] void RegistrarFormulariosEmailPedido()
{
    FormRegistry::registrar(QStringLiteral("TfrmPedidoRastreamento"), [] { return new TfrmPedidoRastreamento; });
}
