/*
 * Draws a short order form of 96 columns as text at fixed rows and columns. estado.LinhaPedido is
 * the shared cursor: the page handler sets it below the customer header, the item loop advances
 * it, and the instalment box moves it again. After the items, TotaisResumidos fills the left side
 * from row T and CaixaParcelasResumida the right side from the same row. Both take their start row
 * as a parameter, so other layouts can call them; EmitirOrcamento does so for the box.
 */
#include "order_without_letterhead.h"

#include "core/korvat/korvat.h"
#include "core/utils/text_routines.h"

using namespace impressao_pedido;

namespace
{
// The plus signs stand in columns 1, 4, 11, 54, 58, 69, 77, 86 and 96, and the item rows place
// their bars in the same columns. A new width has to be carried into the title and the row code as
// well.
const QString kBordaSemCabecalho = QStringLiteral(
    "+--+------+------------------------------------------+---+----------+-------+--------+---------+");
// It is 48 characters wide, so from column 49 it ends at 96, flush with the item grid.
const QString kBordaParcelasSemCabecalho = QStringLiteral("+------+-------+-----------+-------------------+");

// PEDRESUMIDONewPage: the customer header of every page; the rows go on at 11
void cabecalhoSemCabecalho(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    rel.Imp(1, 1, linhaDe(QLatin1Char('-'), 96));
    rel.Imp(2, 1, QStringLiteral("CLIENTE.:") + z(c.cliente, 5) + QLatin1Char('-') + l(c.razao, 40) + QStringLiteral(" - ") +
                      l(c.fantasia, 25));
    rel.ImpF(2, 80, QStringLiteral("PEDIDO.:") + r(fmt(QStringLiteral("###,##0"), Decimal(p.pedido)), 7), N);
    rel.Imp(3, 1, QStringLiteral("ENDERECO:") + c.endereco);
    rel.ImpF(3, 80, l(p.nomeSituacao, 12), N);
    rel.Imp(4, 1, QStringLiteral("CIDADE..:") + l(c.nomeCidade, 20));
    rel.Imp(4, 35, QStringLiteral("BAIRRO..:") + l(c.bairro, 25));
    rel.Imp(5, 1, QStringLiteral("FONE I  :") + c.fonei);
    rel.Imp(5, 35, QStringLiteral("FONE II :") + c.foneii);
    // With a pessoa other than J or F the document fields are left out and row 6 carries just the
    // seller.
    if (c.pessoa == QLatin1String("J")) {
        rel.Imp(6, 1, QStringLiteral("CNPJ....:") + c.cnpj);
        rel.Imp(6, 35, QStringLiteral("INSC.EST:") + c.inscricao);
    } else if (c.pessoa == QLatin1String("F")) {
        rel.Imp(6, 1, QStringLiteral("CPF.....:") + c.cpf);
    }
    rel.Imp(6, 70, QStringLiteral("VENDEDOR:") + z(p.vendedor, 2) + QLatin1Char('-') + l(p.nomeVendedor, 15));
    rel.ImpF(7, 1, QStringLiteral("Email...:") + c.email, N);
    rel.Imp(8, 1, kBordaSemCabecalho);
    rel.Imp(9, 1, QStringLiteral("|IT|CODIGO|DESCRICAO DO PRODUTO                      |MED|M A R C A |    QTD|VLR UNIT|    TOTAL|"));
    rel.Imp(10, 1, kBordaSemCabecalho);
    // The item loop and the instalment box hold references to this field, so after Novapagina they
    // go on at row 11 without assigning it themselves.
    estado.LinhaPedido = 11;
}
} // namespace

void PedidoModeloSemCabecalho(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const PedidoImpressao &p = dados.pedido;
    int &L = estado.LinhaPedido;
    estado.FolhaPedido = 0;
    // Set before the report is opened, since nothing else in this function gives L its first row.
    // The handler keeps references and stays in rel after the return, so estado and dados must
    // outlive the printing.
    rel.OnNewPage = [&rel, &estado, &dados](int) { cabecalhoSemCabecalho(rel, estado, dados); };
    AbrirImpressaoPedido(rel);
    const QString din = QStringLiteral("###,##0.00");

    Decimal total, quantidade, pesoBruto, pesoLiquido;
    int contagem = 0;
    for (const ItemImpressao &it : dados.itens) {
        // Rows 11 to 64 hold 54 items; the 55th finds L at 65 and starts a new page.
        if (L >= 65)
            rel.Novapagina();
        // The quantity total and the weights count whole units: 2.5 prints as it is in its row but
        // adds 2 units and twice the unit weights. The money total uses the full it.total().
        const Decimal inteira = it.qtd.truncate(0);
        rel.Imp(L, 1, QLatin1Char('|') + z(it.item, 2) + QLatin1Char('|'));
        rel.Imp(L, 5, r(QString::number(it.produto), 6) + QLatin1Char('|'));
        rel.Imp(L, 12, l(it.descricao.left(42), 42) + QLatin1Char('|'));
        rel.Imp(L, 55, l(it.medida.left(3), 3) + QLatin1Char('|'));
        rel.Imp(L, 59, l(it.marca.left(10), 10) + QLatin1Char('|'));
        rel.Imp(L, 71, r(fmt(QStringLiteral("###0.0"), it.qtd), 6) + QLatin1Char('|'));
        rel.Imp(L, 78, r(fmt(QStringLiteral("#,##0.00"), it.valorLiquido()), 8) + QLatin1Char('|'));
        rel.Imp(L, 87, r(fmt(QStringLiteral("##,##0.00"), it.total()), 9) + QLatin1Char('|'));
        total += it.total();
        quantidade += inteira;
        pesoBruto += it.pesoBruto * inteira;
        pesoLiquido += it.pesoLiquido * inteira;
        ++contagem;
        ++L;
    }
    rel.Imp(L, 1, kBordaSemCabecalho);
    rel.ImpF(L + 1, 1, QString::number(contagem) + QStringLiteral(" Item(S)"), N);
    rel.ImpVal(L + 1, 72, quantidade, QStringLiteral("####0"), N);
    rel.ImpVal(L + 1, 86, total, din, N);
    L += 3;
    // The totals move to a new page once L is 61 or more (66 - 61 = 5). The handler then puts L at
    // 11, so T is read after this test.
    if (66 - L < 6)
        rel.Novapagina();

    const int T = L;
    TotaisResumidos(rel, p, T, pesoBruto, pesoLiquido, false);
    rel.Imp(T + 8, 47, linhaDe(QLatin1Char('_'), 45));
    rel.Imp(T + 9, 47, QStringLiteral("           Assinatura do Cliente             "));
    // Drawn last because it may break the page; totals or signature written after it at T would
    // land on the next page.
    CaixaParcelasResumida(rel, estado, dados, T, false, true);
}

void TotaisResumidos(TextReport &rel, const PedidoImpressao &p, int T, const Decimal &pesoBruto,
                     const Decimal &pesoLiquido, bool maiusculas)
{
    // Decoded as UTF-8 for the accents in the labels. Dropping accents keeps the length, so the
    // values stay aligned in both forms. Plan and species names do not pass through here and print
    // as stored.
    auto rotulo = [maiusculas](const char *t) {
        const QString s = QString::fromUtf8(t);
        return maiusculas ? RemoverAcentos(s).toUpper() : s;
    };
    const QString din = QStringLiteral("###,##0.00");
    rel.ImpF(T, 1, rotulo("Data  Venda: ") + data(p.emissao) + QLatin1Char('-') + DiaSemana(p.emissao), N);
    rel.Imp(T + 1, 1, rotulo("Forma PGTO.: ") + p.nomePlano);
    rel.ImpF(T + 2, 1, rotulo("Espécie....: ") + p.nomeEspecie, N);
    rel.Imp(T + 3, 1, rotulo("Produtos...: ") + r(fmt(din, p.subtotal), 10));
    rel.Imp(T + 4, 1, rotulo("Entrada....: ") + r(fmt(din, p.entrada), 10));
    rel.Imp(T + 5, 1, rotulo("Desconto...: ") + r(fmt(din, p.descontoCalculado()), 10) + QStringLiteral(" = ") +
                          r(fmt(QStringLiteral("##0.00"), p.descontoPercentualCalculado()), 6) + QLatin1Char('%'));
    rel.ImpF(T + 6, 1, rotulo("Total......: ") + r(fmt(din, p.total), 10), N);
    rel.ImpF(T + 8, 1, rotulo("Peso Bruto  :") + r(fmt(QStringLiteral("####0.000"), pesoBruto), 9), N);
    rel.ImpF(T + 9, 1, rotulo("Peso Líquido:") + r(fmt(QStringLiteral("####0.000"), pesoLiquido), 9), N);
}

// With `linha` 20 and three instalments the rows go to 23, 24 and 25, and the closing border and
// the answer are 26. estado.LinhaPedido is left on that row too, so a caller that still needs its
// own row must keep a copy.
int CaixaParcelasResumida(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados, int linha,
                          bool maiusculas, bool quebra)
{
    const QString titulo = QStringLiteral("|Fatura|Parcela|      Valor|Vencimento         |");
    int &L = estado.LinhaPedido;
    rel.Imp(linha, 49, kBordaParcelasSemCabecalho);
    rel.Imp(linha + 1, 49, maiusculas ? titulo.toUpper() : titulo);
    rel.Imp(linha + 2, 49, kBordaParcelasSemCabecalho);
    L = linha + 3;
    for (const ParcelaImpressao &pa : dados.parcelas) {
        // L is not reset here: `quebra` needs a page handler that sets LinhaPedido, or L would
        // stay at 64 or more and each further row would ask for another page.
        if (quebra && L >= 64)
            rel.Novapagina();
        rel.Imp(L, 49, QLatin1Char('|') + z(pa.fatura, 6) + QLatin1Char('|'));
        rel.Imp(L, 59, z(pa.parcela, 2) + QLatin1Char('/') + z(dados.pedido.parcelas, 2) + QLatin1Char('|'));
        rel.Imp(L, 66, r(fmt(QStringLiteral("###,##0.00"), pa.valor), 10) + QLatin1Char('|'));
        rel.Imp(L, 77, r(data(pa.vencimento), 10) + QLatin1Char('-') + l(DiaSemana(pa.vencimento).left(8), 8) + QLatin1Char('|'));
        ++L;
    }
    rel.Imp(L, 49, kBordaParcelasSemCabecalho);
    return L;
}
