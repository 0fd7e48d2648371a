/*
 * Prints what an order earns: each item with its cost and price on a condensed grid, then the sums
 * of both and their difference. ViabilidadeVenda writes a fixed heading on rows 1 to 11, then
 * prints each item and passes it to SomarViabilidade, which keeps the running sums in one
 * TotaisViabilidade. The row counter is a reference to estado.LinhaPedido, shared with the
 * page-break helper.
 */
#include "sale_viability.h"

#include <QDate>
#include <QTime>

using namespace impressao_pedido;

namespace
{
const QString kRegraViabilidade = QStringLiteral(
    "+-------+---------+---+--------------------------------------------------------+-------------+-----------+-----------+"
    "--------+---------+");
const QString kTituloViabilidade = QStringLiteral(
    "|PRODUTO|     QTD |MED|DESCRICAO DO PRODUTO                                    |MARCA        |CUSTO      |VALOR      |"
    "DESCONTO|TOTAL    |");
const QString kVaziaViabilidade = QStringLiteral(
    "|       |         |   |                                                        |             |           |           |"
    "        |         |");
} // namespace

// Works the profit out anew from the two running sums instead of adding a profit per item, so
// after a call lucro equals produtos minus custos. For 3 units at a net price of 9.50 and a cost
// of 6.00, zeroed sums become 28.50, 18.00 and 10.50.
void SomarViabilidade(TotaisViabilidade &t, const ItemImpressao &it)
{
    t.produtos += it.qtd * it.valorLiquido();
    t.custos += it.qtd * it.custo;
    t.lucro = t.produtos - t.custos;
}

void ViabilidadeVenda(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const EmpresaImpressao &e = dados.empresa;
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    int &L = estado.LinhaPedido;
    AbrirLayoutPedido(rel, estado, false);

    rel.ImpF(1, 20, QStringLiteral("VIABILIDADE DE VENDA"), N | E);
    rel.ImpF(2, 1, QStringLiteral("EMPRESA:") + e.fantasia, N, Azul);
    rel.ImpF(2, 50, QStringLiteral("FONE...: ") + e.fone, N);
    rel.ImpF(3, 1, e.endereco, N);
    rel.ImpF(3, 50, QStringLiteral("BAIRRO.: ") + e.bairro, N);
    rel.Imp(4, 1, linhaDe(QLatin1Char('-'), 96));
    rel.Imp(5, 1, QStringLiteral("CLIENTE.: ") + z(c.cliente, 5) + QLatin1Char('-') + c.fantasia);
    rel.ImpF(5, 75, QStringLiteral("NUMERO.: ") + z(p.pedido, 7), N);
    rel.Imp(6, 1, QStringLiteral("ENDERECO: ") + c.endereco);
    rel.Imp(6, 75, QStringLiteral("FONE...:") + c.fonei);
    rel.Imp(7, 1, QStringLiteral("BAIRRO..: ") + l(c.bairro, 25));
    rel.Imp(7, 40, l(c.nomeCidade, 20) + QLatin1Char('-') + c.uf);
    rel.Imp(7, 75, QStringLiteral("EMISSAO:") + data(QDate::currentDate()).left(5) + QStringLiteral(" HS:") +
                       QTime::currentTime().toString(QStringLiteral("hh:mm")));
    rel.ImpF(8, 1, QStringLiteral("VENDEDOR: ") + l(p.nomeVendedor, 30), N);
    rel.Imp(8, 40, QStringLiteral("CELULAR : ") + p.celularVendedor);
    rel.Imp(8, 75, QStringLiteral("USUARIO: ") + p.usuario.left(12));
    rel.ImpF(9, 1, kRegraViabilidade, C17);
    rel.ImpF(10, 1, kTituloViabilidade, C17);
    rel.ImpF(11, 1, kRegraViabilidade, C17);

    L = 12;
    TotaisViabilidade t;
    for (const ItemImpressao &it : dados.itens) {
        if (L >= 62)
            ContinuarNaProximaPagina(rel, estado, kRegraViabilidade, C17);
        LinhaCondensada linha(kVaziaViabilidade);
        // The price column shows valor before the discount, with the percentage beside it. The
        // line total is quantity times net price, the same product SomarViabilidade adds, so the
        // column and the products total rest on the same figures.
        linha.por(2, z(it.produto, 7))
            .por(8, fmt(QStringLiteral("###0.000"), it.qtd).rightJustified(8))
            .por(15, l(it.medida.left(2), 2))
            .por(18, d(it.descricao, 55))
            .por(58, l(it.marca, 9))
            .por(67, r(fmt(QStringLiteral("##,##0.00"), it.custo), 10))
            .por(76, r(fmt(QStringLiteral("##,##0.00"), it.valor), 10))
            .por(84, r(fmt(QStringLiteral("##0.00"), it.descontoPercentual), 6) + QLatin1Char('%'))
            .por(90, r(fmt(QStringLiteral("##,##0.00"), it.qtd * it.valorLiquido()), 9));
        rel.ImpF(L, 1, linha.texto(), C17);
        SomarViabilidade(t, it);
        ++L;
    }
    rel.ImpF(L, 1, kRegraViabilidade, C17);
    // The grid is already closed on the old page when this test runs. If the closing rule fell on
    // row 61, the five rows below end on row 66; if it fell on row 62, they move to rows 3 to 7 of
    // a new page.
    if (L >= 62) {
        rel.Novapagina();
        L = 2;
    }
    const QString din = QStringLiteral("###,##0.00");
    rel.ImpF(L + 1, 1, p.nomePlano, N | E);
    rel.ImpF(L + 2, 1, p.nomeEspecie, N | E);
    rel.Imp(L + 3, 1, QStringLiteral("TOTAL DE PRODUTOS....:"));
    rel.ImpVal(L + 3, 32, t.produtos, din);
    rel.Imp(L + 4, 1, QStringLiteral("TOTAL DE CUSTOS.......:"));
    rel.ImpVal(L + 4, 32, t.custos, din);
    rel.Imp(L + 5, 1, QStringLiteral("LUCRO LIQUIDO.........:"));
    rel.ImpVal(L + 5, 32, t.lucro, din, N);
}
