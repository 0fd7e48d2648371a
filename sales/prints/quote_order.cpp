/*
 * Draws the order as a quote of 96 columns without fiscal value. The header takes rows 1 to 11 and
 * the items run from 12 through the shared cursor L; the row of the closing border is then kept as
 * S. From S the totals go down the left, while the instalment box and the two notices go down the
 * right. The delivery notes close the form below both sides, so their row depends on the number of
 * instalments.
 */
#include "quote_order.h"

#include "order_without_letterhead.h"

#include <QDate>
#include <algorithm>
#include <QTime>

using namespace impressao_pedido;

namespace
{
const QString kBordaOrcamento = QStringLiteral(
    "+------+---------+---+------------------------------------+--------+---------+------+----------+");
// Printed first for each item, it supplies the bars; the values are then written between them and
// must stay inside their cells.
const QString kVaziaOrcamento = QStringLiteral(
    "|      |         |   |                                    |        |         |      |          |");
} // namespace

void EmitirOrcamento(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const EmpresaImpressao &e = dados.empresa;
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    int &L = estado.LinhaPedido;
    AbrirLayoutPedido(rel, estado, false);
    const QString din = QStringLiteral("###,##0.00");

    rel.Imp(1, 1, QStringLiteral("--------------[                                                                  ]--------------"));
    rel.ImpF(1, 17, QStringLiteral("ORCAMENTO - NAO TEM VALOR FISCAL"), E);
    rel.Imp(2, 1, e.fantasia, Vermelho);
    rel.Imp(2, 50, e.fone);
    // Date and time are those of the printing, not of the order.
    rel.Imp(2, 86, data(QDate::currentDate()));
    rel.Imp(3, 1, e.endereco);
    rel.Imp(3, 50, e.bairro);
    rel.Imp(3, 88, hora());
    rel.Imp(4, 1, linhaDe(QLatin1Char('-'), 96));
    rel.ImpF(5, 1, QStringLiteral("CLIENTE.: ") + z(c.cliente, 5) + QLatin1Char('-') + l(c.fantasia, 40), N);
    rel.ImpF(5, 75, QStringLiteral("NUMERO.: ") + r(fmt(QStringLiteral("###,##0"), Decimal(p.pedido)), 7), N);
    rel.Imp(6, 1, QStringLiteral("ENDERECO: ") + c.endereco);
    rel.Imp(6, 75, QStringLiteral("FONE...:") + c.fonei);
    rel.Imp(7, 1, QStringLiteral("BAIRRO..: ") + l(c.bairro, 25));
    rel.Imp(7, 40, l(c.nomeCidade, 20) + QLatin1Char('-') + c.uf);
    rel.Imp(8, 1, QStringLiteral("VENDEDOR: ") + l(p.nomeVendedor, 30));
    rel.Imp(8, 40, QStringLiteral("CELULAR : ") + p.celularVendedor);
    rel.Imp(9, 1, kBordaOrcamento);
    rel.Imp(10, 1, QStringLiteral("|CODIGO|QUANTIA  |MED|DESCRICAO DO PRODUTO                |MARCA   |VALOR    |DSCNTO|TOTAL     |"));
    rel.Imp(11, 1, kBordaOrcamento);

    L = 12;
    Decimal produtos;
    for (const ItemImpressao &it : dados.itens) {
        // Rows 12 to 61 hold 50 items; the 51st goes to the next page.
        if (L >= 62)
            ContinuarNaProximaPagina(rel, estado, kBordaOrcamento, 0);
        rel.Imp(L, 1, kVaziaOrcamento);
        rel.Imp(L, 2, r(QString::number(it.produto), 6));
        rel.Imp(L, 9, r(fmt(QStringLiteral("####0.000"), it.qtd), 9));
        rel.Imp(L, 20, l(it.medida.left(2), 2));
        // the condensed description keeps to the cells of its column
        rel.ImpF(L, 23, d(it.descricao, 52).left(36), C17);
        rel.Imp(L, 60, l(it.marca.left(8), 8));
        rel.Imp(L, 69, r(fmt(QStringLiteral("##,##0.00"), it.valor), 9));
        rel.Imp(L, 79, r(fmt(QStringLiteral("#0.00"), it.descontoPercentual), 5) + QLatin1Char('%'));
        rel.Imp(L, 86, r(fmt(din, it.total()), 10));
        produtos += it.total();
        ++L;
    }
    rel.Imp(L, 1, kBordaOrcamento);
    // The closing block stays on the page up to L = 49 (37 items on one page); at 50, 64 - 50 = 14
    // starts a new one. L is set by hand here, as the items are done and their header is not
    // wanted again.
    if (64 - L < 15) {
        rel.Novapagina();
        L = 2;
    }
    // A copy, because CaixaParcelasResumida moves L.
    const int S = L;
    rel.ImpF(L + 1, 1, p.nomePlano, N);
    rel.ImpF(L + 2, 1, p.nomeEspecie, N);
    rel.Imp(L + 1, 60, QStringLiteral("TOTAL DOS PRODUTOS...:"));
    rel.ImpVal(L + 1, 86, produtos, din);

    int aviso = S + 4;
    // Three instalments close the box on S + 8 and put the notices on S + 10. `quebra` is false
    // since the totals are still to be written from S on this same page.
    if (!dados.parcelas.empty())
        aviso = CaixaParcelasResumida(rel, estado, dados, S + 2, true, false) + 2;
    rel.Imp(aviso, 49, QStringLiteral("ATENCAO: CONFIRA OS PRODUTOS NO ATO DA ENTREGA !"));
    rel.Imp(aviso + 1, 49, QStringLiteral("         NAO ACEITAMOS RECLAMACOES POSTERIORES. "));

    // Labels and values are paired by position. The percentage has to stay fifth, because the "%"
    // below is printed on its row, S + 6.
    const char *rotulos[] = {"TOTAL DE PRODUTOS.....:", "TOTAL DO FRETE........:", "TOTAL DA ENTRADA......:",
                             "TOTAL DO DESCONTO.....:", "PERCENTUAL DE DESCONTO:"};
    const Decimal valores[] = {p.subtotal, p.frete, p.entrada, p.descontoCalculado(), p.descontoPercentualCalculado()};
    for (int k = 0; k < 5; ++k) {
        rel.Imp(S + 2 + k, 1, QString::fromLatin1(rotulos[k]));
        rel.ImpVal(S + 2 + k, 32, valores[k], din);
    }
    rel.Imp(S + 6, 42, QStringLiteral("%"));
    rel.ImpF(S + 7, 1, QStringLiteral("TOTAL DO ORCAMENTO....:"), N);
    rel.ImpVal(S + 7, 32, p.total, din, N);

    // the delivery place comes below the two notices when a long box pushed them down
    L = std::max(S + 9, aviso + 3);
    rel.Imp(L, 1, QStringLiteral("LOCAL DE ENTREGA: "));
    const QStringList notas = dados.anotacoes();
    for (const QString &n : notas)
        rel.Imp(L++, 20, n);
    // The first note shares the row of the label and the loop ends one row below the last note;
    // without notes this step moves the rule below the label.
    if (notas.isEmpty())
        ++L;
    rel.Imp(L, 1, linhaDe(QLatin1Char('-'), 96));
    rel.ImpF(L + 1, 30, QStringLiteral("EXIJA 0 CUPOM FISCAL"), E);
}
