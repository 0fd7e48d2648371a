/*
 * Prints an order in the standard layout: heading, item table, totals with an instalment box,
 * signature and notes. EmitirPedido drives it: CabecalhoPedidoPadrao fills rows 1 to 12, the item
 * loop follows from row 16, and FecharPedidoPadrao prints the rest from the row where the table
 * ended. The current row is kept in estado.LinhaPedido, while the heading works with fixed rows
 * and leaves that counter alone. Page breaks in the table and the instalment box are made here by
 * comparing the counter with fixed limits.
 */
#include "standard_order.h"

#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/utils/nfe_key.h"

#include <QDate>

using namespace impressao_pedido;

namespace
{
// The heading border and title give the description 34 characters and the brand 7; the item border
// and blank row below use 35 and 6. Both shapes are 96 characters wide.
const QString kBordaCabecalhoPadrao = QStringLiteral(
    "+----+------+-------+-----+----------------------------------+-------+-------------+-----------+");
const QString kTituloPadrao = QStringLiteral(
    "|Item|Código|Quant  |MED  |Descrição                         |Marca  | Valor       | Total     |");
const QString kBordaItensPadrao = QStringLiteral(
    "+----+------+-------+-----+-----------------------------------+------+-------------+-----------+");
const QString kLinhaVaziaPadrao = QStringLiteral(
    "|    |      |       |     |                                   |      |             |           |");
// 47 characters, so from column 50 the box ends at column 96, level with the item table.
const QString kBordaParcelasPadrao = QStringLiteral("+--------+-------+----------------------------+");
} // namespace

// Writes rows 1 to 12 and nothing below, so the caller can start its table on row 13. modeloII
// changes only rows 6 and 7: the order of the two customer names and the places of the address and
// the order number.
void CabecalhoPedidoPadrao(TextReport &rel, const DadosPedidoImpressao &dp, bool modeloII)
{
    const EmpresaImpressao &e = dp.empresa;
    const ClienteImpressao &c = dp.cliente;
    const PedidoImpressao &p = dp.pedido;
    // letterhead and customer
    rel.ImpF(1, 1, l(pp(e.fantasia), 40), N, Azul);
    rel.Imp(1, 79, QStringLiteral("Folha..:") + z(1, 3) + QStringLiteral("  ") + r(hora(), 5));
    rel.Imp(2, 1, l(pp(e.endereco), 40));
    rel.Imp(2, 79, QStringLiteral("Emissao:") + data(QDate::currentDate()));
    rel.Imp(2, 45, l(pp(e.bairro), 34));
    rel.Imp(3, 79, QStringLiteral("Usuario:") + UsuarioAtual.left(10));
    rel.Imp(3, 1, l(pp(e.nomeCidade), 25) + QLatin1Char('/') + e.uf);
    rel.Imp(3, 45, QStringLiteral("Fone.: (") + e.ddd + QLatin1Char(')') + e.fone);
    rel.Imp(4, 1, QStringLiteral("CNPJ: ") + l(e.cnpj, 25));
    rel.Imp(4, 45, QStringLiteral("I.E..: ") + l(e.inscricao, 15));
    rel.Imp(5, 1, linhaDe(QLatin1Char('-'), 96));
    if (modeloII) {
        // Here the customer line takes 10 + 5 + 2 + 35 + 3 + 20 = 75 characters, which leaves
        // column 80 of the same row free for the order number.
        rel.ImpF(6, 1,
                 QStringLiteral("Cliente.:[") + z(c.cliente, 5) + QStringLiteral("]-") + l(c.razao, 35) + QStringLiteral(" - ") +
                     l(c.fantasia, 20),
                 N, Verde);
        rel.Imp(6, 80, QStringLiteral("Pedido.:") + fmt(QStringLiteral("#,###,##0"), Decimal(p.pedido)));
        rel.Imp(7, 1, QStringLiteral("Endereço:") + c.endereco + QLatin1Char(',') + c.numero);
    } else {
        // With names of 30 and 45 characters this line reaches column 93, so the order number goes
        // to column 80 of the next row.
        rel.ImpF(6, 1,
                 QStringLiteral("Cliente.:[") + z(c.cliente, 5) + QStringLiteral("]-") + l(pp(c.fantasia), 30) +
                     QLatin1Char('-') + l(pp(c.razao), 45),
                 N, Verde);
        rel.Imp(7, 80, QStringLiteral("Pedido.:") + fmt(QStringLiteral("#,###,##0"), Decimal(p.pedido)));
        rel.Imp(7, 1, pp(l(c.endereco, 60)));
        rel.Imp(7, 65, QStringLiteral("NR:") + c.numero);
    }
    rel.Imp(8, 1, QStringLiteral("Complemento:") + pp(c.complemento));
    rel.ImpF(8, 80, l(p.nomeSituacao, 12), N);
    rel.Imp(9, 1, QStringLiteral("Cidade..:") + l(pp(c.nomeCidade) + QLatin1Char('/') + c.uf, 25));
    rel.Imp(9, 35, QStringLiteral("Bairro..:") + l(c.bairro, 25));
    rel.Imp(9, 80, QStringLiteral("Romaneio:") + QString::number(p.romaneio));
    // The customer has one area code, which is put in front of all three phone numbers.
    const QString ddd = QStringLiteral("(") + c.ddd + QLatin1Char(')');
    rel.Imp(10, 1, QStringLiteral("Fone I  :") + ddd + c.fonei);
    rel.Imp(10, 35, QStringLiteral("Fone II :") + ddd + c.foneii);
    rel.Imp(10, 70, QStringLiteral("Fone III:") + ddd + c.foneiii);
    // A pessoa other than J or F prints no document number, and the left part of row 11 stays
    // blank.
    if (c.pessoa == QLatin1String("J")) {
        rel.Imp(11, 1, QStringLiteral("CNPJ....:") + c.cnpj);
        rel.Imp(11, 35, QStringLiteral("Insc.Est:") + c.inscricao);
    } else if (c.pessoa == QLatin1String("F")) {
        rel.Imp(11, 1, QStringLiteral("CPF.....:") + c.cpf);
    }
    rel.Imp(11, 70, QStringLiteral("Vendedor:") + z(p.vendedor, 2) + QLatin1Char('-') + l(pp(p.nomeVendedor), 15));
    rel.Imp(12, 1, QStringLiteral("email...:") + c.email);
}

// linha is the row of the table's closing border. The invoice number is written on the row below
// it, between the item count and the total that EmitirPedido has already printed there. The row
// counter is moved on through estado as the blocks are printed.
void FecharPedidoPadrao(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dp, int linha,
                        const Decimal &pesoBruto, const QString &avisoDevolucao, const QString &avisoReclamacao)
{
    const PedidoImpressao &p = dp.pedido;
    int &L = estado.LinhaPedido;
    L = linha;
    if (dp.notaFiscal > 0) {
        rel.Imp(L + 1, 42, QStringLiteral("NFe:") + fmt(QStringLiteral("###,##0"), Decimal(dp.notaFiscal)));
        rel.Imp(L + 2, 42, FormatarChaveNFe(dp.chaveNFe));
    }
    // The three rows are skipped with or without an invoice, so its number and key never shift the
    // totals.
    L += 3;
    if (rel.TamanhoQteLinhas - L < 6) {
        L = 2;
        rel.Novapagina();
    }

    // totals, with the instalment box beside them
    const int T = L;
    const QString din = QStringLiteral("###,##0.00");
    rel.Imp(T, 1, QStringLiteral("Data  Venda..: ") + data(p.emissao) + QLatin1Char('-') + DiaSemana(p.emissao));
    rel.Imp(T + 1, 1, QStringLiteral("Forma Pgto...: ") + p.nomePlano);
    rel.Imp(T + 2, 1, QStringLiteral("Espécie......: ") + p.nomeEspecie);
    // The amounts in this column come from the order itself, not from the sums EmitirPedido built;
    // only the gross weight is handed over.
    rel.Imp(T + 3, 1, QStringLiteral("Vlr Produtos.: ") + r(fmt(din, p.subtotal), 10));
    rel.Imp(T + 4, 1, QStringLiteral("Vlr Frete....: ") + r(fmt(din, p.frete), 10));
    rel.Imp(T + 5, 1, QStringLiteral("Vlr Entrada..: ") + r(fmt(din, p.entrada), 10));
    rel.Imp(T + 6, 1, QStringLiteral("Vlr Desconto.: ") + r(fmt(din, p.descontoCalculado()), 10) + QStringLiteral(" = ") +
                          r(fmt(QStringLiteral("##0.00"), p.descontoPercentualCalculado()), 6) + QLatin1Char('%'));
    rel.ImpF(T + 7, 1, QStringLiteral("Vlr Total....: ") + r(fmt(din, p.total), 10), N, Vermelho);
    rel.Imp(T + 8, 1, QStringLiteral("Peso Bruto...:") + r(fmt(QStringLiteral("####0.000"), pesoBruto), 9));

    rel.Imp(T, 50, kBordaParcelasPadrao);
    rel.ImpF(T + 1, 50, QStringLiteral("|Fatura  |Parcela|      Valor|Vencimento      |"), N, Azul);
    rel.Imp(T + 2, 50, kBordaParcelasPadrao);
    // The left column is complete before this loop starts. A page break among the instalments
    // would otherwise put the remaining totals on the wrong page.
    L = T + 3;
    for (const ParcelaImpressao &pa : dp.parcelas) {
        if (L >= 66) {
            L = 2;
            rel.Novapagina();
        }
        rel.Imp(L, 52, z(pa.fatura, 6));
        // The instalment number over the order's number of instalments, such as 01/03 for the
        // first of three.
        rel.Imp(L, 61, z(pa.parcela, 2) + QLatin1Char('/') + z(p.parcelas, 2));
        rel.Imp(L, 68, r(fmt(din, pa.valor), 10));
        rel.Imp(L, 80, data(pa.vencimento) + QLatin1Char('-') + l(DiaSemana(pa.vencimento).left(3), 3));
        ++L;
    }
    // The row after the last instalment. Without instalments B is T + 3, so the two notices land
    // on T + 9 and T + 10, just below the gross weight on T + 8.
    const int B = L;
    rel.Imp(B, 50, kBordaParcelasPadrao);

    // footer
    if (dp.tarefa > 0)
        rel.Imp(B + 1, 85, QStringLiteral("Tarefa:") + QString::number(dp.tarefa));
    rel.Imp(B + 3, 47, linhaDe(QLatin1Char('_'), 50));
    rel.Imp(B + 4, 47, QStringLiteral("           Assinatura do Cliente                  "));
    rel.ImpF(B + 6, 10, avisoDevolucao, N | E, Azul);
    rel.ImpF(B + 7, 10, avisoReclamacao, N | E, Azul);
    L = B + 8;
    if (L > 52)
        rel.Novapagina();

    // notes
    const QStringList notas = dp.anotacoes();
    // With no notes, neither of the dashed rules is printed.
    if (!notas.isEmpty()) {
        rel.Imp(L, 1, linhaDe(QLatin1Char('-'), 96));
        ++L;
        for (const QString &n : notas) {
            if (L >= 66)
                rel.Novapagina();
            rel.ImpF(L, 1, n, N);
            ++L;
        }
        rel.Imp(L, 1, linhaDe(QLatin1Char('-'), 96));
    }
}

// Prints the whole order and leaves the report open. The heading is written once, and a table that
// runs over gets a border at the top of the next page.
void EmitirPedido(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dp)
{
    int &L = estado.LinhaPedido;
    estado.FolhaPedido = 1;
    AbrirLayoutPedido(rel, estado, true);
    // Set after the layout is opened, so this value holds from here on. FecharPedidoPadrao reads
    // it to decide whether the totals need a new page.
    rel.TamanhoQteLinhas = 66;

    CabecalhoPedidoPadrao(rel, dp, false);
    rel.Imp(13, 1, kBordaCabecalhoPadrao);
    rel.Imp(14, 1, kTituloPadrao);
    rel.Imp(15, 1, kBordaCabecalhoPadrao);

    // items
    L = 16;
    Decimal total, quantidade, pesoBruto, pesoLiquido;
    int contagem = 0;
    for (const ItemImpressao &it : dp.itens) {
        // The first page takes items on rows 16 to 63, which is 48 of them. Item 49 closes the
        // table on row 64 and starts again on row 3 of a new page, where 61 fit. With exactly 48
        // items the loop makes no break, and the closing border below falls on row 64.
        if (L >= 64) {
            rel.Imp(L, 1, kBordaItensPadrao);
            rel.Novapagina();
            rel.Imp(2, 1, kBordaItensPadrao);
            L = 3;
        }
        // The blank grid row goes down first, and the fields are then written over it.
        rel.Imp(L, 1, kLinhaVaziaPadrao);
        rel.Imp(L, 2, z(it.item, 3));
        rel.Imp(L, 7, z(it.produto, 6));
        rel.ImpVal(L, 13, it.qtd, QStringLiteral("###0.000"));
        rel.Imp(L, 22, l(it.medida.left(5), 5));
        // Description, one blank and brand make 43 characters: columns 28 to 62, 63, and 64 to 70.
        rel.Imp(L, 28, d(it.descricao.left(35), 35) + QLatin1Char(' ') + l(it.marca.left(7), 7));
        rel.ImpVal(L, 74, it.valorLiquido(), QStringLiteral("###,##0.00"));
        rel.ImpVal(L, 86, it.total(), QStringLiteral("###,##0.00"));
        total += it.total();
        quantidade += it.qtd;
        // The item holds the weight of one unit: 2.500 times a quantity of 4 adds 10.000.
        pesoBruto += it.pesoBruto * it.qtd;
        pesoLiquido += it.pesoLiquido * it.qtd;
        ++contagem;
        ++L;
    }
    rel.Imp(L, 1, kBordaItensPadrao);
    rel.ImpF(L + 1, 1, QString::number(contagem) + QStringLiteral(" ITEM(S)"), N, Vermelho);
    // Fractions are added in full and dropped only by the print format, so 1.5 and 1.5 show as 3.
    rel.ImpVal(L + 1, 15, quantidade, QStringLiteral("#####0"), N, Vermelho);
    rel.ImpF(L + 1, 22, QStringLiteral("Volumes"), N, Vermelho);
    rel.ImpVal(L + 1, 86, total, QStringLiteral("###,##0.00"), N, Vermelho);
    // L still holds the border's row, not that of the count below it, and FecharPedidoPadrao
    // relies on this for its spacing.
    FecharPedidoPadrao(rel, estado, dp, L, pesoBruto, QStringLiteral("Nao aceitamos devoluções de mercadorias"),
                       QStringLiteral("Reclamacoes somente no ato de entrega. "));
}
