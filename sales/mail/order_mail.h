// The sales order sent by e-mail: the HTML page of the order (written as the
// customer's and salesperson's mail programs have always received it, with
// every text from the database escaped), the recipient rule, and the
// presets of the shared e-mail dialog for the order's e-mail and for each
// stage of the order's tracking.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;

namespace email_pedido
{

struct ItemHtml {
    int item = 0, produto = 0;
    QString descricao, medida, marca;
    Decimal qtd, valor, desconto, total;
};

struct PedidoHtml {
    int pedido = 0;
    QDate emissao;
    QString empresa, transacao, plano, especie, transportador, vendedor, celularVendedor;
    QString cliente, pessoa, cnpj, cpf, cidade, uf, bairro, endereco, numero;
    QString emailCliente, emailVendedor;
    std::vector<ItemHtml> itens;
};

// the order of the company with its customer, salesperson and items
PedidoHtml LerPedidoHtml(Connection &c, int empresa, int pedido);

// the page's lines, in their order
QStringList LinhasHtmlPedido(const PedidoHtml &p);

// "c:\html\pedido.html" under the installation's drive-C root
QString CaminhoHtmlPedido();
// writes the lines (Windows-1252, CR LF) whole, making the folder when it is
// missing; std::runtime_error with a Portuguese message when it cannot
void GravarHtmlPedido(const QString &caminho, const QStringList &linhas);

struct Destinatarios {
    QString destinatario, copia;
};
// the salesperson when it has an e-mail (the customer in copy only when it
// has one too), else the customer
Destinatarios DestinatariosPedido(const QString &emailCliente, const QString &emailVendedor);

// the stages of the tracking form, and the order's own e-mail
// (the four last ones are senders no button reaches: "Para entrega ",
// "Pedido Entregue ", "Nota Fiscal Emitida " and "Pedido Recebido " with the
// page attached and the sender named by the setting EMAIL/REMETENTE_PEDIDO)
enum class Etapa {
    Email, Recebido, Separado, NotaFiscal, Carregado, Entrega,
    ParaEntrega, EntregueAnexo, NotaFiscalEmitida, RecebidoAnexo
};

// the sender name of the four unbound senders: the setting
// EMAIL/REMETENTE_PEDIDO, or the working company's name
QString RemetenteFixoPedido();

struct Mensagem {
    QString remetente, destinatario, copia, assunto, texto, anexo1, anexo2;
    bool comPagina = false;
};
// what the dialog is preset with; `agora` the subject's date and time
Mensagem MensagemPedido(Etapa etapa, const PedidoHtml &p, const QString &remetente, const QDateTime &agora);

// Writes the page when the stage has one and presets the dialog's globals
// (EmailRemetente ... EmailAnexo2); then the caller opens TfrmEnviarEmail.
void PrepararEmailPedido(Connection &c, int empresa, int pedido, Etapa etapa, const QString &remetente);

} // namespace email_pedido
#pragma GCC visibility pop
