/*
 * Prints the items of one order as a 137-character condensed grid under a short company heading,
 * followed by a single summary line. ImprimirProntaEntrega opens the report, fills one template
 * row per item while adding up the sums, then closes the grid. The current row lives in
 * estado.LinhaPedido, which the page-break helper also receives, so both work on the same counter.
 */
#include "ready_delivery.h"

#include <QDate>

using namespace impressao_pedido;

namespace
{
const QString kRegraProntaEntrega = QStringLiteral(
    "+-------+---------+---+----------------------------------------------------------------+----------------+-----------+"
    "--------+----------+");
const QString kTituloProntaEntrega = QStringLiteral(
    "|PRODUTO|     QTD |MED|DESCRICAO DO PRODUTO                                            | MARCA          |VALOR      |"
    "DESCONTO|TOTAL     |");
// Blank item row that each LinhaCondensada starts from. Its bars must stand at the same characters
// as those of the rule and the title, so a column width has to be changed in all three strings.
const QString kVaziaProntaEntrega = QStringLiteral(
    "|       |         |   |                                                                |                |           |"
    "        |          |");
} // namespace

void ImprimirProntaEntrega(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const EmpresaImpressao &e = dados.empresa;
    int &L = estado.LinhaPedido;
    AbrirLayoutPedido(rel, estado, false);
    rel.ImpF(1, 1, QStringLiteral("PRONTA ENTREGA : ") + r(fmt(QStringLiteral("###,##0"), Decimal(dados.pedido.pedido)), 7), N | E);
    rel.Imp(1, 86, data(QDate::currentDate()));
    rel.ImpF(2, 1, QStringLiteral("EMPRESA: ") + e.fantasia, N, Azul);
    rel.ImpF(2, 50, QStringLiteral("FONE...: ") + e.fone, N);
    rel.Imp(2, 88, hora());
    rel.ImpF(3, 1, e.endereco, N);
    rel.ImpF(3, 50, QStringLiteral("BAIRRO.: ") + e.bairro, N);
    rel.ImpF(4, 1, kRegraProntaEntrega, C17);
    rel.ImpF(5, 1, kTituloProntaEntrega, C17);
    rel.ImpF(6, 1, kRegraProntaEntrega, C17);
    L = 7;
    Decimal volumes, total;
    int contagem = 0;
    for (const ItemImpressao &it : dados.itens) {
        if (L >= 62)
            ContinuarNaProximaPagina(rel, estado, kRegraProntaEntrega, C17);
        LinhaCondensada linha(kVaziaProntaEntrega);
        // The positions are on a coarser scale than the template's characters: the total cell
        // begins at character 127 and is addressed here as 89.
        linha.por(2, z(it.produto, 7))
            .por(8, fmt(QStringLiteral("###0.000"), it.qtd).rightJustified(8))
            .por(15, l(it.medida.left(2), 2))
            .por(18, d(it.descricao, 63))
            .por(63, l(it.marca, 15))
            .por(75, r(fmt(QStringLiteral("##,##0.00"), it.valor), 10))
            .por(84, r(fmt(QStringLiteral("##0.00"), it.descontoPercentual), 6) + QLatin1Char('%'))
            .por(89, r(fmt(QStringLiteral("###,##0.00"), it.total()), 10));
        rel.ImpF(L, 1, linha.texto(), C17);
        // Volumes count whole units per item, cut before adding: quantities 2.750 and 1.500 add 2
        // and 1, giving 3 and not 4.
        volumes += it.qtd.truncate(0);
        total += it.total();
        ++contagem;
        ++L;
    }
    rel.ImpF(L, 1, kRegraProntaEntrega, C17);
    LinhaCondensada resumo;
    resumo.por(1, r(QString::number(contagem), 3) + QStringLiteral(" ITEM"))
        .por(8, fmt(QStringLiteral("####0.000"), volumes) + QStringLiteral(" VOLUMES "))
        .por(88, r(fmt(QStringLiteral("###,##0.00"), total), 12));
    rel.ImpF(L + 1, 1, resumo.texto(), C17);
}
