/*
 * Prints the two ledger-style orders through one routine, emitirRazao, whose `porMarca` flag
 * changes spacing, a few header details and the place of the signature. It does not sort: the
 * items must already arrive in the order wanted. One pass over the items prints the rows and
 * gathers the sums, which are then printed under the grid and passed on to TotaisResumidos. The
 * running line is estado.LinhaPedido, shared with the helpers that receive `estado`.
 */
#include "ledger_order.h"

#include "order_without_letterhead.h"

#include "core/kernel/working_context.h"

#include <QDate>

using namespace impressao_pedido;

namespace
{
// The item cells rely on these positions: the description starts at column 12, is cut to 42
// characters and puts its bar at 54, under the plus sign. Changing a width means changing this
// border, the title and the cells together.
const QString kBordaRazao = QStringLiteral(
    "+--+------+------------------------------------------+---+-------------+----+--------+---------+");

void emitirRazao(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados, bool porMarca)
{
    const EmpresaImpressao &e = dados.empresa;
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    int &L = estado.LinhaPedido;
    estado.FolhaPedido = 1;
    AbrirLayoutPedido(rel, estado, true);
    rel.TamanhoQteLinhas = dados.itens.size() >= 3 ? 66 : 33;

    rel.ImpF(1, 1, l(e.fantasia, 40), porMarca ? N | E : N, Azul);
    rel.Imp(1, 79, QStringLiteral("FOLHA..:") + z(estado.FolhaPedido, 3) + QStringLiteral("  ") + r(hora(), 5));
    rel.Imp(2, 1, l(e.endereco, 40));
    rel.Imp(2, 45, QStringLiteral("BAIRRO: ") + l(e.bairro, 20));
    rel.Imp(2, 79, QStringLiteral("EMISSAO:") + data(QDate::currentDate()));
    rel.Imp(3, 1, l(e.nomeCidade, 25));
    rel.Imp(3, 45, QStringLiteral("FONE.: ") + e.fone);
    rel.Imp(4, 1, QStringLiteral("C.N.P.J: ") + l(e.cnpj, 25));
    rel.Imp(4, 45, QStringLiteral("I.E..: ") + l(e.inscricao, 15));
    rel.Imp(5, 1, linhaDe(QLatin1Char('-'), 96));
    rel.ImpF(6, 1, QStringLiteral("CLIENTE.:") + z(c.cliente, 5) + QLatin1Char('-') + l(porMarca ? c.razao : c.fantasia, 45), N);
    rel.Imp(6, 82, QStringLiteral("PEDIDO.:") + r(fmt(QStringLiteral("###,##0"), Decimal(p.pedido)), 7));
    rel.Imp(7, 1, QStringLiteral("ENDERECO:") + c.endereco);
    rel.ImpF(7, 82, l(p.nomeSituacao, 12), N);
    rel.Imp(8, 1, QStringLiteral("CIDADE..:") + l(c.nomeCidade, 20));
    rel.Imp(8, 35, QStringLiteral("BAIRRO..:") + l(c.bairro, 25));
    rel.Imp(9, 1, QStringLiteral("FONE I  :") + c.fonei);
    rel.Imp(9, 35, QStringLiteral("FONE II :") + c.foneii);
    rel.Imp(9, 70, QStringLiteral("FONE III:") + c.foneiii);
    // A customer who is neither "J" nor "F" gets no document on this line, only the seller.
    if (c.pessoa == QLatin1String("J")) {
        rel.Imp(10, 1, QStringLiteral("CNPJ....:") + c.cnpj);
        rel.Imp(10, 35, QStringLiteral("INSC.EST:") + c.inscricao);
    } else if (c.pessoa == QLatin1String("F")) {
        rel.Imp(10, 1, QStringLiteral("CPF.....:") + c.cpf);
    }
    rel.Imp(10, 70, QStringLiteral("VENDEDOR:") + z(p.vendedor, 2) + QLatin1Char('-') + l(p.nomeVendedor, 15));
    rel.Imp(11, 1, kBordaRazao);
    rel.Imp(12, 1, QStringLiteral("|IT|CODIGO|DESCRICAO DO PRODUTO                      |MED|M A R C A    | QTD|VLR UNIT|    TOTAL|"));
    rel.Imp(13, 1, kBordaRazao);

    L = 14;
    Decimal total, quantidade, pesoBruto, pesoLiquido;
    int contagem = 0;
    for (const ItemImpressao &it : dados.itens) {
        if (L >= 64) {
            rel.Imp(L, 1, kBordaRazao);
            rel.Novapagina();
            rel.Imp(2, 1, kBordaRazao);
            L = 3;
        }
        // The quantity total and the weights count whole units only: 2.7 units of 1.5 each add 2
        // to the quantity and 3.0 to the weight. The amount still comes from it.total().
        const Decimal inteira = it.qtd.truncate(0);
        rel.Imp(L, 1, QLatin1Char('|') + z(it.item, 2) + QLatin1Char('|'));
        rel.Imp(L, 5, r(QString::number(it.produto), 6) + QLatin1Char('|'));
        rel.Imp(L, 12, l(it.descricao.left(42), 42) + QLatin1Char('|'));
        rel.Imp(L, 55, l(it.medidaCodigo.left(3), 3) + QLatin1Char('|'));
        rel.Imp(L, 59, l(it.marca.left(13), 13) + QLatin1Char('|'));
        rel.Imp(L, 73, r(fmt(QStringLiteral("###0"), it.qtd), 4) + QLatin1Char('|'));
        rel.Imp(L, 78, r(fmt(QStringLiteral("#,##0.00"), it.valorLiquido()), 8) + QLatin1Char('|'));
        rel.Imp(L, 87, r(fmt(QStringLiteral("##,##0.00"), it.total()), 9) + QLatin1Char('|'));
        total += it.total();
        quantidade += inteira;
        pesoBruto += it.pesoBruto * inteira;
        pesoLiquido += it.pesoLiquido * inteira;
        ++contagem;
        L += porMarca ? 2 : 1;
    }
    if (porMarca && contagem > 0)
        --L;
    rel.Imp(L, 1, kBordaRazao);
    rel.ImpF(L + 1, 1, QString::number(contagem) + QStringLiteral(" ITEM(S)"), N);
    rel.ImpVal(L + 1, 72, quantidade, QStringLiteral("####0"), N);
    rel.ImpVal(L + 1, 86, total, QStringLiteral("###,##0.00"), N);
    L += 3;
    // On a 66-line page, L = 60 leaves 6 lines and stays, while 61 leaves 5 and turns the page.
    if (rel.TamanhoQteLinhas - L < 6)
        rel.Novapagina();

    // Read after the possible page turn, because the totals and the instalment box both start from
    // this line.
    const int T = L;
    TotaisResumidos(rel, p, T, pesoBruto, pesoLiquido, true);
    if (!porMarca) {
        rel.Imp(T + 8, 47, linhaDe(QLatin1Char('_'), 45));
        rel.Imp(T + 9, 47, QStringLiteral("           ASSINATURA DO CLIENTE             "));
    }
    const int B = CaixaParcelasResumida(rel, estado, dados, T, true, false);
    // By brand the signature follows the end of the box, wherever that falls; by item it was
    // already placed at a fixed distance from T.
    if (porMarca) {
        rel.Imp(B + 3, 50, linhaDe(QLatin1Char('_'), 45));
        rel.Imp(B + 4, 50, QStringLiteral("           ASSINATURA DO CLIENTE.            "));
    }
}
} // namespace

void EmitirPedidoRazaoOrdenadoItem(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d)
{
    emitirRazao(rel, estado, d, false);
}

void EmitirPedidoRazaoOrdenadoMarca(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &d)
{
    emitirRazao(rel, estado, d, true);
}
