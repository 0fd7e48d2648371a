/*
 * Draws the order as a proposal in two widths: header boxes of 95 columns in normal type and an
 * item grid in condensed type (C17). Rows 2 to 16 are fixed, the items run from 17 through the
 * shared cursor L, and the row that closes the grid becomes R. From R the totals go down the left
 * and the payment schedule down the right. The carrier and the volumes come last, placed by the
 * longer of the two.
 */
#include "proposal_layout.h"

#include "promissory_note.h"

#include <QDate>

using namespace impressao_pedido;

namespace
{
// The rule and the blank row of the grid are both derived from this title, so they follow a change
// of its columns. The positions given to por in the item loop do not and have to be changed by
// hand.
const QString kTituloProposta = QStringLiteral(
    "|ITM|QUANTIA|MED|PRODUTO|DESCRICAO DO PRODUTO                       |M A R C A          |VLR UNITARIO|% DESCONTO|"
    "VLR LIQUIDO|TOTAL     |");

// a line of the header boxes: "|" + the text in 93 + "|"
QString caixaProposta(const QString &texto) { return QLatin1Char('|') + l(texto, 93).left(93) + QLatin1Char('|'); }
} // namespace

void PedidoProposta(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const EmpresaImpressao &e = dados.empresa;
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    int &L = estado.LinhaPedido;
    AbrirLayoutPedido(rel, estado, true);
    // The same limit of 60 is tested in the item loop; change the two together.
    rel.TamanhoQteLinhas = 60;
    const QString din = QStringLiteral("###,##0.00");
    const QString regra = RegraDaGrade(kTituloProposta);
    const QString borda = QLatin1Char('+') + linhaDe(QLatin1Char('-'), 93) + QLatin1Char('+');

    rel.ImpF(2, 20, QStringLiteral("P  R  O  P  O  S  T  A   ") + QString::number(p.pedido), N | E);
    rel.Imp(3, 1, borda);
    rel.Imp(4, 1, caixaProposta(l(e.fantasia, 50) + QStringLiteral("  FONE:") + l(e.fone, 15) + QStringLiteral("  FAX:")));
    rel.Imp(5, 1, caixaProposta(e.endereco + QLatin1Char(',') + e.numero));
    rel.Imp(6, 1, caixaProposta(l(e.bairro, 30) + l(e.nomeCidade, 30) + QStringLiteral(" UF:") + e.uf));
    rel.Imp(7, 1, QStringLiteral("|CNPJ:") + l(e.cnpj, 20) + QStringLiteral(" I.E:") + l(e.inscricao, 20) + QStringLiteral(" SUFRAMA:"));
    // Row 7 is not padded to the box width, so its right bar is set separately in column 95 (1 +
    // 93 + 1).
    rel.Imp(7, 95, QStringLiteral("|"));
    rel.Imp(8, 1, borda);
    rel.Imp(9, 1, QStringLiteral("|CLIENTE_: ") + z(c.cliente, 5) + QLatin1Char('-') + l(c.razao, 35) + QLatin1Char('-') +
                      l(c.fantasia, 20) + QStringLiteral("  ***") + p.nomeSituacao + QStringLiteral("*** |"));
    // Here a pessoa other than J gets the C.P.F. row, so row 10 is filled in all cases.
    if (c.pessoa == QLatin1String("J"))
        rel.Imp(10, 1, QStringLiteral("|C.N.P.J_: ") + l(c.cnpj, 20) + QStringLiteral(" INSC.: ") + l(c.inscricao, 15) +
                           QStringLiteral(" INSC. PRODUTOR:") + QStringLiteral(" SUFRAMA:"));
    else
        rel.Imp(10, 1, QStringLiteral("|C.P.F.__: ") + l(c.cpf, 20) + QStringLiteral("      R.G: ") + QString(15, QLatin1Char(' ')) +
                           QStringLiteral("     INSC. PRODUTOR:"));
    rel.Imp(11, 1, QStringLiteral("|ENDERECO: ") + l(c.endereco + QLatin1Char(',') + c.numero, 50) + QStringLiteral(" FONE...: ") + c.fonei);
    rel.Imp(12, 1, QStringLiteral("|BAIRRO__: ") + l(c.bairro, 25) + l(c.nomeCidade + QLatin1Char('-') + c.uf, 25) +
                       QStringLiteral("EMISSAO: ") + data(p.emissao));
    rel.Imp(13, 1, QStringLiteral("|VENDEDOR: ") + l(p.nomeVendedor, 30) + QStringLiteral(" FONE: ") + p.foneVendedor +
                       QLatin1Char('/') + p.celularVendedor);
    // Row 9 already ends in its own bar; rows 10 to 13 vary in length and get theirs here in
    // column 95.
    for (int n = 9; n <= 13; ++n)
        if (n != 9)
            rel.Imp(n, 95, QStringLiteral("|"));
    rel.ImpF(14, 1, regra, C17);
    rel.ImpF(15, 1, kTituloProposta, C17);
    rel.ImpF(16, 1, regra, C17);

    L = 17;
    const QString vazia = LinhaVaziaDaGrade(kTituloProposta);
    Decimal soma;
    for (const ItemImpressao &it : dados.itens) {
        // Rows 17 to 59 take 43 items on the first page and the 44th opens another. L is not
        // assigned here, so its new row comes from the page handling set up by AbrirLayoutPedido.
        // The next page starts with the rule alone, without the titles.
        if (L >= 60) {
            rel.Novapagina();
            rel.ImpF(L, 1, regra, C17);
            ++L;
        }
        // Starting from the blank grid row supplies the bars, so the fields carry none.
        LinhaCondensada linha(vazia);
        linha.por(2, z(it.item, 3))
            .por(5, r(fmt(QStringLiteral("###0.0"), it.qtd), 7))
            .por(10, l(it.medidaCodigo, 3))
            .por(13, z(it.produto, 7))
            .por(19, d(it.descricao, 42))
            .por(50, l(it.marca, 17))
            .por(65, r(fmt(din, it.valor), 12))
            .por(75, r(fmt(QStringLiteral("#0.00"), it.descontoPercentual), 10))
            .por(81, r(fmt(din, it.valorLiquido()), 11))
            .por(89, r(fmt(din, it.total()), 10));
        rel.ImpF(L, 1, linha.texto(), C17);
        // Feeds the TOTAL line below, which is this sum less p.desconto.
        soma += it.total();
        ++L;
    }
    // Five items leave L at 22, so rows 22 to 40 are filled with empty cells and the rule closes
    // at 41. With L already past 40 nothing is added.
    for (; L <= 40; ++L)
        rel.ImpF(L, 1, vazia, C17);
    rel.ImpF(L, 1, regra, C17);

    const int R = L;
    rel.Imp(R + 2, 1, QStringLiteral("FORMA PAGTO_: ") + p.nomePlano);
    rel.Imp(R + 3, 1, QStringLiteral("PRODUTOS  R$: ") + r(fmt(din, p.subtotal), 10));
    rel.Imp(R + 3, 32, QStringLiteral("FRETE  R$: ") + r(fmt(din, p.frete), 10));
    rel.Imp(R + 4, 1, QStringLiteral("ENTRADA   R$: ") + r(fmt(din, p.entrada), 10));
    rel.Imp(R + 4, 32, QStringLiteral("SEGURO R$: ") + r(fmt(din, p.seguro), 10));
    rel.Imp(R + 5, 1, QStringLiteral("DESCONTO   %: ") + r(fmt(QStringLiteral("##0.00"), p.descontoPercentual), 10));
    rel.Imp(R + 5, 32, QStringLiteral("OUTROS R$: ") + r(fmt(din, p.outros), 10));
    rel.Imp(R + 6, 1, QStringLiteral("DESCONTO  R$: ") + r(fmt(din, p.desconto), 10));
    rel.ImpF(R + 7, 1, QStringLiteral("TOTAL     R$: ") + r(fmt(din, soma - p.desconto), 10), N);

    // the schedule the plan makes of the total, not the receivables
    const QString bordaPlano = QStringLiteral("+-------+-----+-----------+----------+");
    rel.Imp(R + 2, 59, bordaPlano);
    rel.Imp(R + 3, 59, QStringLiteral("|PARCELA|PRAZO|      VALOR|VENCIMENTO|"));
    rel.Imp(R + 4, 59, bordaPlano);
    L = R + 5;
    const int n = p.parcelas;
    for (int i = 1; i <= n; ++i) {
        // Passing i as the number of instalments picks the i-th offset: "30-60" with three
        // instalments gives 30, 60 and 60 days. The last row therefore matches the due date of the
        // promissory note. Intervals that cannot be read give a term of 0 and a blank date, and
        // the proposal still prints.
        const auto venc = VencimentoNotaPromissoria(p.emissao, i, p.intervalos);
        const int prazo = venc ? int(p.emissao.daysTo(*venc)) : 0;
        // The division by n is reached just when n is at least 1, as the loop does not run for 0.
        // A total of 100.00 in three shows 33.33 in each row.
        rel.Imp(L, 59, QLatin1Char('|') + r(QString::number(i) + QLatin1Char('/') + QString::number(n), 7) + QLatin1Char('|') +
                           r(QString::number(prazo), 5) + QLatin1Char('|') +
                           r(fmt(QStringLiteral("##,###0.00"), p.total.divide(Decimal(n), 2)), 11) + QLatin1Char('|') +
                           l(venc ? data(*venc) : QString(), 10) + QLatin1Char('|'));
        ++L;
    }
    rel.Imp(L, 59, bordaPlano);
    // The minimum of 4 keeps the carrier on R + 9, two rows below TOTAL. With 6 instalments the
    // box closes on R + 11 and the carrier goes on that same row, to its left.
    L = R + std::max(n, 4);
    rel.ImpF(L + 5, 1, QStringLiteral("TRANSPORTADOR :") + p.nomeTransportador, C17);
    LinhaCondensada volumes;
    volumes.por(1, QStringLiteral("QUANTIDADE:") + QString::number(p.volumes))
        .por(40, QStringLiteral("MARCA:") + p.marca)
        .por(60, QStringLiteral("PESO BRUTO:") + fmt(QStringLiteral("#####0.0"), p.pesoBruto))
        .por(80, QStringLiteral("PESO LIQUIDO :") + fmt(QStringLiteral("#####0.0"), p.pesoLiquido));
    rel.ImpF(L + 7, 1, volumes.texto(), C17);
}
