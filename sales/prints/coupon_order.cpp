/*
 * Prints an order as a narrow coupon, 57 condensed columns wide: heading, customer, items,
 * instalments and signature. linhaCupom builds nearly all the lines, while L, a reference to
 * estado.LinhaPedido, carries the position from the first item to the end of the instalment box.
 * The layout must be opened before the first line is written.
 */
#include "coupon_order.h"

#include <QDate>

using namespace impressao_pedido;

void PedidoModeloCupom(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    int &L = estado.LinhaPedido;
    AbrirLayoutPedido(rel, estado, true);
    // Gathers the pieces of a line by column and sends them as a single text from column 1 in C17.
    // Columns given here thus count characters of the condensed line. estilos adds further styles,
    // such as N for the closing notices.
    auto linhaCupom = [&rel](int n, std::initializer_list<std::pair<int, QString>> partes, int estilos = 0) {
        LinhaCondensada t;
        for (const auto &[coluna, texto] : partes)
            t.por(coluna, texto);
        rel.ImpF(n, 1, t.texto(), C17 | estilos);
    };
    const QString traco = linhaDe(QLatin1Char('-'), 57);
    linhaCupom(1, {{1, QStringLiteral("Pedido..:") + QString::number(p.pedido)}, {30, QStringLiteral("Pagina:001")}});
    // The date is that of the printing, not the order's p.emissao.
    linhaCupom(2, {{1, QStringLiteral("Vendedor:") + p.nomeVendedor}, {30, QStringLiteral("Data:") + data(QDate::currentDate())}});
    linhaCupom(3, {{1, traco}});
    rel.Imp(4, 1, QStringLiteral("[CLIENTE]"));
    linhaCupom(5, {{1, QStringLiteral("R.Social.:") + c.razao}});
    linhaCupom(6, {{1, QStringLiteral("Fantasia.:") + c.fantasia}});
    linhaCupom(7, {{1, QStringLiteral("Endereço.:") + c.endereco + QLatin1Char(',') + c.numero + QLatin1Char(' ') + c.bairro}});
    linhaCupom(8, {{1, QStringLiteral("Cidade...:") + c.nomeCidade}});
    linhaCupom(9, {{1, QStringLiteral("CPF/CNPJ.:") + c.cnpj}, {25, QStringLiteral("Fone:") + c.ddd + QLatin1Char(' ') + c.fonei}});
    linhaCupom(10, {{1, traco}});
    linhaCupom(11, {{1, QStringLiteral("Qtde  Un  Descrição                    Vlr Unit     Total")}});
    linhaCupom(12, {{1, traco}});
    L = 13;
    Decimal total;
    for (const ItemImpressao &it : dados.itens) {
        if (L > 57)
            rel.Novapagina();
        linhaCupom(L, {{1, z(fmt(QStringLiteral("###0"), it.qtd), 3)},
                       {5, l(it.medidaCodigo.left(2), 2)},
                       {8, d(QLatin1Char('[') + it.referencia + QLatin1Char(']') + it.descricao, 26)},
                       {27, r(fmt(QStringLiteral("#,##0.00"), it.valorLiquido()), 8)},
                       {34, r(fmt(QStringLiteral("#####0.00"), it.total()), 9)}});
        // Sums just the item totals: 10.00 and 5.50 give 15.50. The discount, freight and down
        // payment held in p are not applied to it.
        total += it.total();
        ++L;
    }
    linhaCupom(L, {{1, traco}});
    // Both pieces start at column 1; the blanks that open the first leave room on the left for the
    // item count.
    linhaCupom(L + 1, {{1, QStringLiteral("                                 TOTAL    R$: ") + fmt(QStringLiteral("###,##0.00"), total)},
                       {1, QStringLiteral("Listados.:") + QString::number(dados.itens.size())}});
    L += 2;
    // The cells are 6, 7, 11 and 28 wide, which with five borders makes 57, the width of traco.
    // The rows below pad their values to the same widths, and left(28) stops a long species name
    // from pushing the last border out.
    const QString borda = QStringLiteral("+------+-------+-----------+----------------------------+");
    linhaCupom(L++, {{1, borda}});
    linhaCupom(L++, {{1, QStringLiteral("|Fatura|Parcela|      Valor|Vencimento                  |")}});
    linhaCupom(L++, {{1, borda}});
    for (const ParcelaImpressao &pa : dados.parcelas)
        linhaCupom(L++, {{1, QLatin1Char('|') + z(pa.fatura, 6) + QLatin1Char('|') + r(z(pa.parcela, 2) + QLatin1Char('/') +
                                                                                        z(p.parcelas, 2), 7) +
                                 QLatin1Char('|') + r(fmt(QStringLiteral("###,##0.00"), pa.valor), 11) + QLatin1Char('|') +
                                 l(data(pa.vencimento) + QStringLiteral("  ") + p.nomeEspecie, 28).left(28) + QLatin1Char('|')}});
    linhaCupom(L++, {{1, borda}});
    // The closing lines are offsets from an L that no longer moves, so estado.LinhaPedido ends on
    // the line right after the box, not below the signature. The gap between L + 3 and L + 6 is
    // room to sign.
    linhaCupom(L + 1, {{1, QStringLiteral("Confira Sua Mercadoria Na Entrega!")}}, N);
    linhaCupom(L + 2, {{1, QStringLiteral("Não Aceitamos Reclamações Posteriores")}}, N);
    linhaCupom(L + 3, {{1, QStringLiteral("Somos Filiados o SPC e SERASA")}});
    linhaCupom(L + 6, {{1, QStringLiteral("__________________________________________________")}});
    linhaCupom(L + 7, {{1, QStringLiteral("           Assinatura do Cliente                  ")}});
}
