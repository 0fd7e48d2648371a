#include "order_layout_ii.h"

#include "standard_order.h"

using namespace impressao_pedido;

namespace
{
const QString kTituloPedidoII = QStringLiteral(
    "|Item|Codigo   |Descricao                           |UN|Peso       | Quant|Valor    |Total     |");
} // namespace

void EmitirPedidoII(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    int &L = estado.LinhaPedido;
    estado.FolhaPedido = 1;
    AbrirLayoutPedido(rel, estado, true);
    rel.TamanhoQteLinhas = 66;
    const QString regra = RegraDaGrade(kTituloPedidoII);
    const QString traco = linhaDe(QLatin1Char('-'), 96);
    const QString din = QStringLiteral("###,##0.00");

    CabecalhoPedidoPadrao(rel, dados, true);
    rel.Imp(13, 1, regra);
    rel.Imp(14, 1, kTituloPedidoII);
    rel.Imp(15, 1, regra);

    L = 16;
    Decimal total, peso;
    int contagem = 0;
    for (const ItemImpressao &it : dados.itens) {
        if (L >= 64) {
            rel.Imp(L, 1, regra);
            rel.Novapagina();
            rel.Imp(2, 1, regra);
            L = 3;
        }
        if (contagem > 0)
            rel.Imp(L++, 1, traco);
        rel.Imp(L, 2, z(it.item, 3));
        rel.Imp(L, 6, r(QString::number(it.produto), 10));
        rel.Imp(L, 17, l(it.descricao.left(35), 35));
        rel.Imp(L, 54, l(it.medidaCodigo.left(2), 2));
        rel.ImpVal(L, 57, it.pesoBruto, QStringLiteral("##0.000"));
        rel.ImpVal(L, 68, it.qtd, QStringLiteral("##0.00"));
        rel.ImpVal(L, 77, it.valorLiquido(), QStringLiteral("##,##0.00"));
        rel.ImpVal(L, 88, it.total(), QStringLiteral("##,##0.00"));
        total += it.total();
        // The product's weight is per unit: 0.500 with a quantity of 12 adds 6.000.
        peso += it.pesoBruto * it.qtd;
        ++contagem;
        ++L;
    }
    rel.Imp(L, 1, regra);
    rel.ImpF(L + 1, 1, QString::number(contagem) + QStringLiteral(" ITEM(S)"), N, Vermelho);
    rel.ImpVal(L + 1, 68, peso, QStringLiteral("##0.000"), N, Vermelho);
    rel.ImpVal(L + 1, 87, total, din, N, Vermelho);
    FecharPedidoPadrao(rel, estado, dados, L, peso, QStringLiteral("Não aceitamos devoluções de mercadorias"),
                       QStringLiteral(" Reclamações somente no ato de entrega "));

    // the receipt stub stands at the foot of the last page, below what it holds
    if (L + 1 > 54)
        rel.Novapagina();
    rel.Imp(55, 1, QStringLiteral("-----------------------------------------CANHOTO-----------------------------------------------"));
    rel.Imp(56, 1, QStringLiteral("                     Recebi(emos) a(s) mercadoria(s) constante(s) no pedido:") + z(p.pedido, 6));
    rel.Imp(58, 1, QStringLiteral("Material recebido por:_____________________________________________  em: _____/______/_________"));
    rel.Imp(59, 1, QStringLiteral("                      Assinatura por extenso"));
    rel.Imp(60, 1, linhaDe(QLatin1Char('-'), 95));
    rel.Imp(61, 1, QStringLiteral("Pedido....:") + QString::number(p.pedido));
    rel.Imp(61, 60, QStringLiteral("Emissão...:") + data(p.emissao));
    rel.Imp(62, 1, QStringLiteral("Cliente...:") + z(c.cliente, 5) + QLatin1Char('-') + c.razao);
    rel.Imp(62, 60, QStringLiteral("Fantasia..:") + c.fantasia);
    rel.Imp(63, 1, QStringLiteral("Vendedor..:") + p.nomeVendedor);
    rel.Imp(63, 60, QStringLiteral("Situação..:") + p.nomeSituacao);
    rel.Imp(64, 1, QStringLiteral("Plano PGTO:") + p.nomePlano);
    // This is the TOTAL stored in the order, while the figure under the grid is summed from the
    // items.
    rel.Imp(64, 60, QStringLiteral("Total.....:") + fmt(din, p.total));
}
