/*
 * Prints an order as a letterhead, a condensed grid of items, an optional instalment box, a
 * signature line and a column of totals. The grid's rule and its empty row are both derived from
 * the title text, and each item is laid over a copy of that empty row. The running line lives in
 * estado.LinhaPedido; once the grid is closed it stays put, and everything below is placed
 * relative to it.
 */
#include "factory_reference_order.h"

#include "order_without_letterhead.h"

#include <QTime>

using namespace impressao_pedido;

namespace
{
// RegraDaGrade and LinhaVaziaDaGrade take the grid from this text, so a changed column width
// reaches the rules and empty rows by itself. The positions given to `por` in the item loop do not
// follow and must be changed by hand.
const QString kTituloFabrica = QStringLiteral(
    "|ITM|QUANTIA |UNID|REF. FABRICA       |DESCRICAO DO PRODUTO                 |MARCA         |VALOR      |DESCONTO|"
    "VAL LIQ    |TOTAL     |");
} // namespace

void PedidoModeloFabrica(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const EmpresaImpressao &e = dados.empresa;
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    int &L = estado.LinhaPedido;
    AbrirLayoutPedido(rel, estado, true);
    rel.TamanhoQteLinhas = 62;
    const QString din = QStringLiteral("###,##0.00");
    const QString regra = RegraDaGrade(kTituloFabrica);

    rel.Imp(1, 1, linhaDe(QLatin1Char('-'), 95));
    rel.ImpF(2, 1, e.fantasia, N | E);
    rel.Imp(2, 77, QStringLiteral("EMISSAO: ") + data(p.emissao));
    rel.Imp(3, 1, e.endereco);
    rel.Imp(3, 40, QStringLiteral("I.E:") + e.inscricao);
    rel.Imp(3, 77, QStringLiteral("HORAS..: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    rel.Imp(4, 1, e.bairro);
    rel.Imp(4, 40, e.nomeCidade + QLatin1Char('-') + e.uf);
    rel.ImpF(4, 65, e.fone, N | E);
    rel.Imp(5, 1, linhaDe(QLatin1Char('-'), 95));
    rel.Imp(6, 1, QStringLiteral("CLIENTE.: ") + z(c.cliente, 5) + QLatin1Char('-') + l(c.fantasia, 30));
    rel.ImpF(6, 77, QStringLiteral("PEDIDO.: ") + QString::number(p.pedido), N);
    rel.Imp(7, 1, QStringLiteral("RAZAO...: ") + l(c.razao, 50));
    rel.Imp(8, 1, QStringLiteral("CPF/CPNJ: "));
    // Any kind of person other than "J", an empty one included, prints the CPF.
    rel.ImpF(8, 11, c.pessoa == QLatin1String("J") ? c.cnpj : c.cpf, N);
    rel.Imp(9, 1, QStringLiteral("ENDERECO: ") + c.endereco);
    rel.Imp(9, 73, QStringLiteral("FONE...: ") + c.fonei);
    rel.Imp(10, 1, QStringLiteral("BAIRRO..: ") + l(c.bairro, 25));
    rel.Imp(10, 40, c.nomeCidade + QLatin1Char('-') + c.uf);
    rel.Imp(11, 1, QStringLiteral("VENDEDOR: ") + l(p.nomeVendedor, 30));
    rel.Imp(11, 40, QStringLiteral("FONE: ") + p.foneVendedor + QLatin1Char('/') + p.celularVendedor);
    rel.ImpF(12, 1, regra, C17);
    rel.ImpF(13, 1, kTituloFabrica, C17);
    rel.ImpF(14, 1, regra, C17);

    L = 15;
    const QString vazia = LinhaVaziaDaGrade(kTituloFabrica);
    for (const ItemImpressao &it : dados.itens) {
        if (L >= 64) {
            rel.ImpF(L, 1, regra, C17);
            rel.Novapagina();
            rel.ImpF(L, 1, regra, C17);
            ++L;
        }
        // Positions here are not character counts in the title: UNID begins at its 15th character
        // but is placed at 11. Starting from the empty row keeps the bars between the cells.
        LinhaCondensada linha(vazia);
        linha.por(2, z(it.item, 3))
            .por(5, r(fmt(QStringLiteral("####0.0"), it.qtd), 7))
            .por(11, l(it.medidaCodigo, 4))
            .por(15, l(it.referencia, 18))
            .por(29, d(it.descricao, 36))
            .por(56, l(it.marca, 12))
            .por(66, r(fmt(din, it.valor), 10))
            .por(74, r(fmt(QStringLiteral("##0.00"), it.descontoPercentual), 6) + QLatin1Char('%'))
            .por(81, r(fmt(din, it.valorLiquido()), 10))
            .por(89, r(fmt(din, it.total()), 10));
        rel.ImpF(L, 1, linha.texto(), C17);
        ++L;
    }
    rel.ImpF(L, 1, regra, C17);
    // Without instalments the signature hangs from the grid's last rule; otherwise it hangs from
    // the line the box returns, so a longer box pushes it down. It starts at column 59, clear of
    // the totals on the left.
    int ultima = L;
    if (!dados.parcelas.empty())
        ultima = CaixaParcelasResumida(rel, estado, dados, L + 1, true, false);
    rel.Imp(ultima + 5, 59, QStringLiteral("_______________________________"));
    rel.Imp(ultima + 6, 59, QStringLiteral("     ASSINATURA DO CLIENTE.    "));
    rel.ImpF(L + 1, 1, p.nomePlano, N);
    rel.ImpF(L + 2, 1, p.nomeEspecie, N);
    const char *rotulos[] = {"PRODUTOS  R$:", "DESCONTO  R$:", "ENTRADA   R$:", "FRETE     R$:",
                             "SEGURO    R$:", "OUTRAS    R$:", "TOTAL     R$:"};
    // Paired with `rotulos` by position: a new amount needs its label at the same index, and the
    // loop's 7 and the bold index 6 must change with it.
    const Decimal valores[] = {p.subtotal, p.descontoCalculado(), p.entrada, p.frete, p.seguro, p.outros, p.totalCalculado()};
    for (int k = 0; k < 7; ++k) {
        rel.ImpF(L + 4 + k, 1, QString::fromLatin1(rotulos[k]), k == 6 ? N : 0);
        rel.ImpVal(L + 4 + k, 15, valores[k], din, k == 6 ? N : 0);
    }
}
