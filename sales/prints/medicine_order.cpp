/*
 * Prints a medicine order on as many pages as its items need, each page complete with header, item
 * grid, totals and a box for separation and checking. The index `proximo` runs on from page to
 * page, while the line and the sums start afresh. Everything below the grid sits on fixed lines,
 * so a short page is filled up with empty rows. The report must be opened through
 * AbrirLayoutPedido before the first page is written.
 */
#include "medicine_order.h"

#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"

#include <QDate>
#include <QTime>

using namespace impressao_pedido;

namespace
{
// This border, the empty row below and the column title share one 136-character grid; a column
// moved in one has to move in the others and in the cells of the item loop.
const QString kBordaMedicamento = QStringLiteral(
    "+--+-------------+----------------------------------------------+----+----------+------------+--------+------------+"
    "-------------+-----+");
const QString kVaziaMedicamento = QStringLiteral(
    "|  |             |                                              |    |          |            |        |            |"
    "             |     |");
// Rates are held as whole percentages, so 5 means 5% and has to be divided by this.
const Decimal kCemMedicamento = Decimal(100);
} // namespace

void PedidoMedicamento(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    int &L = estado.LinhaPedido;
    AbrirLayoutPedido(rel, estado, false);
    const QString din = QStringLiteral("###,##0.00");
    const QStringList notas = dados.anotacoes();
    const size_t total = dados.itens.size();
    size_t proximo = 0;
    int pagina = 0;
    // The test comes last so that an order without items still gets one page, with an empty grid
    // and zero totals.
    do {
        // The first page is already there once the layout is open; a new one is asked for only
        // from the second on.
        if (pagina > 0)
            rel.Novapagina();
        ++pagina;
        rel.ImpF(2, 20, QStringLiteral("PEDIDO DE VENDA ") + fmt(QStringLiteral("###,##0"), Decimal(p.pedido)), N | E);
        rel.ImpF(3, 1, ExtensoMes(QDate::currentDate()) + QStringLiteral("   HS:") + hora().left(5), N);
        rel.Imp(3, 86, QStringLiteral("PAGINA : ") + z(pagina, 2));
        rel.Imp(4, 1, linhaDe(QLatin1Char('-'), 96));
        rel.Imp(5, 1, QStringLiteral("CLIENTE..: [") + z(c.cliente, 5) + QStringLiteral("] - ") + l(c.razao, 40) +
                          QLatin1Char('-') + l(c.fantasia, 20));
        rel.Imp(6, 1, QStringLiteral("ENDERECO.: ") + c.endereco);
        rel.Imp(7, 1, QStringLiteral("CIDADE...: ") + c.nomeCidade);
        rel.Imp(7, 60, QStringLiteral("TELEFONE.: ") + c.fonei);
        rel.Imp(8, 1, QStringLiteral("C.N.P.J..: ") + c.cnpj);
        rel.Imp(8, 60, QStringLiteral("INSCRICAO: ") + c.inscricao);
        rel.Imp(9, 1, QStringLiteral("VENDEDOR.: ") + p.nomeVendedor);
        rel.Imp(10, 1, QStringLiteral("COND PGTO: ") + z(p.plano, 3) + QStringLiteral("-> ") + p.nomePlano);
        rel.Imp(10, 60, QStringLiteral("USUARIO..: ") + UsuarioAtual);
        rel.Imp(11, 1, QStringLiteral("OBS......: "));
        rel.Imp(11, 60, QStringLiteral("TERMINAL.: ") + NomeTerminal);
        rel.ImpF(12, 1, kBordaMedicamento, C17);
        rel.ImpF(13, 1,
                 QStringLiteral("|IT|CODIGO BARRAS|D E S C R I C A O                             |EMB |MARCA     |LOTE        "
                                "|QTDADE  |       PRECO|        TOTAL|DSCTO|"),
                 C17);
        rel.ImpF(14, 1, kBordaMedicamento, C17);

        // Declared inside the page loop, so the totals box adds up the items of its own page, not
        // of the whole order.
        Decimal bruto, desconto, icms;
        L = 15;
        for (int n = 0; n < ItensPorPaginaMedicamento && proximo < total; ++n, ++proximo, ++L) {
            const ItemImpressao &it = dados.itens[proximo];
            const Decimal valor = it.valor * it.qtd;
            LinhaCondensada linha;
            linha.por(1, QLatin1Char('|') + z(it.item, 2) + QLatin1Char('|'))
                .por(4, z(it.produto, 13) + QLatin1Char('|'))
                .por(14, d(it.descricao.left(45), 45) + QLatin1Char('|'))
                .por(46, l(it.medidaCodigo.left(5), 5) + QLatin1Char('|'))
                .por(50, l(it.marca.left(10), 10) + QLatin1Char('|'))
                .por(59, r(it.lote.left(10), 10) + QLatin1Char('|'))
                .por(69, r(fmt(QStringLiteral("####0.####"), it.qtd), 5) + QLatin1Char('|'))
                .por(76, r(fmt(QStringLiteral("#,##0.00"), it.valor), 8) + QLatin1Char('|'))
                .por(85, r(fmt(QStringLiteral("##,##0.00"), valor), 9) + QLatin1Char('|'))
                .por(92, r(fmt(QStringLiteral("##0"), it.descontoPercentual), 5) + QLatin1Char('|'));
            rel.ImpF(L, 1, linha.texto(), C17);
            bruto += valor;
            // Both percentages are taken on the gross value: 2 units at 100.00 give 200.00, a 5%
            // discount takes off 10.00, and an ICMS of 18% adds 36.00, for a net total of 226.00.
            // The ICMS counts only for items marked `substituicao`.
            desconto += (valor * it.descontoPercentual).divide(kCemMedicamento, 6);
            if (it.substituicao)
                icms += (valor * it.icms).divide(kCemMedicamento, 6);
        }
        // L continues from the row after the last item: with 3 items it starts at 18 and fills up
        // to 43.
        for (; L <= 43; ++L)
            rel.ImpF(L, 1, kVaziaMedicamento, C17);
        rel.ImpF(44, 1, kBordaMedicamento, C17);
        // The bar and 62 blanks leave columns 2 to 63 free for the order's notes, with the labels
        // starting at 64.
        const QString margem = QLatin1Char('|') + QString(62, QLatin1Char(' '));
        const char *rotulos[] = {"TOTAL BRUTO    R$: ", "TOTAL DESCONTO R$: ", "TOTAL ICMS     R$: ", "TOTAL LIQUIDO  R$: "};
        const Decimal valores[] = {bruto, desconto, icms, bruto - desconto + icms};
        for (int k = 0; k < 4; ++k)
            rel.Imp(45 + k, 1, margem + QString::fromLatin1(rotulos[k]) + r(fmt(din, valores[k]), 10) + QStringLiteral("   |"));
        rel.ImpF(49, 1, QLatin1Char('+') + linhaDe(QLatin1Char('-'), 134) + QLatin1Char('+'), C17);
        // Written over the blank margin, beside the totals, and repeated on each page. There are
        // four lines for them: a fifth note would land on the rule at 49.
        for (int k = 0; k < notas.size(); ++k)
            rel.Imp(45 + k, 2, notas[k]);

        const QString borda = QStringLiteral("+-------+---------------------------------------------------------------------+");
        rel.ImpF(51, 10, QStringLiteral("               S E P A R A C A O    E   C O N F E R E N C I A               "), N);
        const QString caixa[] = {
            borda,
            QStringLiteral("|       |SEPARADOR..:                    1º CONF.:                            |"),
            QStringLiteral("|  CONF |---------------------------------------------------------------------+"),
            QStringLiteral("|       |EMBALADOR..:                    2º CONF.:                            |"),
            QStringLiteral("|-------+---------------------------------------------------------------------+"),
            QStringLiteral("|  HORA |VOLUME.....:                    QTD CXS.:         QTD PACOTES:       |"),
            QStringLiteral("|       |---------------------------------------------------------------------+"),
            QStringLiteral("| --:-- |QTD VOLUMES:                    P. BRUTO:         P. LIQUIDO.:       |"),
            borda,
        };
        for (int k = 0; k < 9; ++k)
            rel.Imp(52 + k, 10, caixa[k]);
    } while (proximo < total);
}
