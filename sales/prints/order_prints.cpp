/*
 * Takes a print from database read to preview. The order or customer statement is read once into a
 * local snapshot, a local TextReport is set up for one component, a layout function draws on it
 * with a fresh EstadoImpressaoPedido, and the close comes last, because layouts such as
 * PedidoProposta leave the report open. Prints that differ just in component, item order and
 * layout go through imprimirLayoutPedido. The standard order, the promissory note and the
 * statement have bodies of their own, since they add a check or read other data.
 */
#include "order_prints.h"

#include "barcode_order.h"
#include "coupon_order.h"
#include "customer_statement.h"
#include "factory_reference_order.h"
#include "ledger_order.h"
#include "medicine_order.h"
#include "order_layout_ii.h"
#include "order_without_letterhead.h"
#include "promissory_note.h"
#include "proposal_layout.h"
#include "quote_order.h"
#include "ready_delivery.h"
#include "sale_viability.h"
#include "standard_order.h"

#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"

#include <QDate>

namespace
{
// closes the report (the preview); a refusal of the component reaches the user
void fecharImpressaoPedido(TextReport &rel)
{
    // The try covers the close alone; a TextReportError thrown while a layout is still drawing is
    // not caught here and goes on to the caller.
    try {
        rel.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

// Layout is anything callable with (rel, estado, d), in practice a pointer to one of the layout
// functions. d and estado must still be alive at the close, because a layout may leave an
// OnNewPage handler in rel that refers to them.
template <typename Layout>
void imprimirLayoutPedido(Connection &c, int empresa, int pedido, ComponentePedido componente, OrdemItens ordem,
                          Layout layout)
{
    const DadosPedidoImpressao d = LerPedidoImpressao(c, empresa, pedido, ordem);
    // An order that is not found ends the print silently: no message and no report.
    if (!d.existe)
        return;
    TextReport rel;
    ConfigurarComponentePedido(rel, componente);
    EstadoImpressaoPedido estado;
    layout(rel, estado, d);
    fecharImpressaoPedido(rel);
}
} // namespace

QString MensagemAproveAntesDeImprimir()
{
    return QStringLiteral("Atenção: ") + UsuarioAtual + QStringLiteral(",Aprove o pedido antes de imprimir !!!");
}

bool ImprimirPedidoPadrao(Connection &c, int empresa, int pedido, const PesquisaNotaPedido &pesquisaNF)
{
    const DadosPedidoImpressao d = LerPedidoImpressao(c, empresa, pedido, OrdemItens::PorItem, pesquisaNF);
    // existe is tested first, so the situation of an order that was not found is never consulted;
    // both cases get the same message.
    if (!d.existe || d.pedido.situacao != QLatin1String("S")) {
        Dialogs::Information(MensagemAproveAntesDeImprimir());
        return false;
    }
    TextReport rel;
    ConfigurarComponentePedido(rel, ComponentePedido::PEDIDO);
    EstadoImpressaoPedido estado;
    EmitirPedido(rel, estado, d);
    fecharImpressaoPedido(rel);
    // True says that the order was accepted and drawn. A refusal at the close has been shown to
    // the user by then and does not change the answer.
    return true;
}

void ImprimirPedidoEAN13(Connection &c, int empresa, int pedido)
{
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::PEDIDO, OrdemItens::PorItem, &EmitirPedidoEAN13);
}

void ImprimirNotaPromissoria(Connection &c, int empresa, int pedido)
{
    // The note draws no items, so the default item order will do.
    const DadosPedidoImpressao d = LerPedidoImpressao(c, empresa, pedido);
    if (!d.existe)
        return;
    const auto vencimento = VencimentoNotaPromissoria(d.pedido.emissao, d.pedido.parcelas, d.pedido.intervalos);
    if (!vencimento) {
        Dialogs::Warning(MensagemIntervalosInvalidos(d.pedido.intervalos));
        return;
    }
    TextReport rel;
    ConfigurarComponentePedido(rel, ComponentePedido::NP);
    EstadoImpressaoPedido estado;
    // Dereferencing vencimento is valid because the empty case returned above.
    NotaPromissoria(rel, estado, d, *vencimento, QDate::currentDate());
    fecharImpressaoPedido(rel);
}

void ImprimirViabilidadeVenda(Connection &c, int empresa, int pedido)
{
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::ORCAMENTO, OrdemItens::PorDescricao, &ViabilidadeVenda);
}

void ImprimirExtratoCliente(Connection &c, int empresa, int cliente)
{
    const DadosExtrato d = LerExtratoCliente(c, empresa, cliente);
    TextReport rel;
    ConfigurarComponentePedido(rel, ComponentePedido::EXTRATO);
    EstadoImpressaoPedido estado;
    ExtratoFinanceiro(rel, estado, d, QDate::currentDate());
    fecharImpressaoPedido(rel);
}

void ImprimirPedidoSemCabecalho(Connection &c, int empresa, int pedido)
{
    // The layout prints the items in the sequence it receives and sorts nothing, so PorDescricao
    // here decides the order on paper.
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::PEDRESUMIDO, OrdemItens::PorDescricao,
                         &PedidoModeloSemCabecalho);
}

void ImprimirPedidoMedicamento(Connection &c, int empresa, int pedido)
{
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::MEDICAMENTO, OrdemItens::PorItem, &PedidoMedicamento);
}

void ImprimirPedidoRazaoOrdenadoItem(Connection &c, int empresa, int pedido)
{
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::PEDIDO, OrdemItens::PorItem,
                         &EmitirPedidoRazaoOrdenadoItem);
}

void ImprimirPedidoRazaoOrdenadoMarca(Connection &c, int empresa, int pedido)
{
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::PEDIDO, OrdemItens::PorMarca,
                         &EmitirPedidoRazaoOrdenadoMarca);
}

void ImprimirOrcamento(Connection &c, int empresa, int pedido)
{
    // ORCAMENTO also serves the sale viability and the ready delivery prints; a change to that
    // component's setup reaches all three.
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::ORCAMENTO, OrdemItens::PorItem, &EmitirOrcamento);
}

void ImprimirPedidoProntaEntrega(Connection &c, int empresa, int pedido)
{
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::ORCAMENTO, OrdemItens::PorDescricao, &ImprimirProntaEntrega);
}

void ImprimirPedidoModeloFabrica(Connection &c, int empresa, int pedido)
{
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::PEDIDO, OrdemItens::PorItem, &PedidoModeloFabrica);
}

void ImprimirPedidoModeloProposta(Connection &c, int empresa, int pedido)
{
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::PEDIDO, OrdemItens::PorItem, &PedidoProposta);
}

void ImprimirPedidoModeloCupom(Connection &c, int empresa, int pedido)
{
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::CUPOM, OrdemItens::PorDescricao, &PedidoModeloCupom);
}

void ImprimirPedidoII(Connection &c, int empresa, int pedido)
{
    imprimirLayoutPedido(c, empresa, pedido, ComponentePedido::PEDIDO, OrdemItens::PorItem, &EmitirPedidoII);
}
