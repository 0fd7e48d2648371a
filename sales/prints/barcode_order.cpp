/*
 * Lays out an order on a 66-line page by writing each field at a given line and column. The
 * letterhead has fixed lines; from the items on, L carries the position through items,
 * instalments, totals and notes. L is a reference to estado.LinhaPedido, so the shared state moves
 * with it. AbrirLayoutPedido has to run before anything is written, and the sections test L
 * against limits of their own to decide on a new page.
 */
#include "barcode_order.h"

#include "core/korvat/korvat.h"

using namespace impressao_pedido;

namespace
{
// The borders fall on columns 1, 4, 11, 25 and 56, and so on to 96. The item loop writes its
// fields by number just inside them (item at 2, product at 5, bar code at 12, description at 26),
// so a changed width here means changing the title and those columns too.
const QString kRegraEAN13 = QStringLiteral(
    "+--+------+-------------+------------------------------+---+--------+-------+--------+---------+");
const QString kTituloEAN13 = QStringLiteral(
    "|IT|Codigo|Cod. Barras  |Descricao                     |Med|Marca   |QTD    |Preco   |Total    |");
const QString kRegraParcelasEAN13 =
    QStringLiteral("+---------+-------+-------+--------+-----------+-----------+-----------+----------------+");
// An empty row of the instalment box. The loop prints it first and writes the values over it, so
// the borders stand even where a field is short or, like the bank, left out.
const QString kVaziaParcelasEAN13 =
    QStringLiteral("|         |       |       |        |           |           |           |                |");
} // namespace

// Keeps the digits in their order and drops everything else: "12-34 5" gives "12345". Neither the
// length nor the check digit is tested, and a text without digits gives an empty string.
QString DigitosEAN13(const QString &codigoBarras)
{
    QString s;
    for (QChar ch : codigoBarras)
        if (ch.isDigit())
            s.append(ch);
    return s;
}

void EmitirPedidoEAN13(TextReport &rel, EstadoImpressaoPedido &estado, const DadosPedidoImpressao &dados)
{
    const EmpresaImpressao &e = dados.empresa;
    const ClienteImpressao &c = dados.cliente;
    const PedidoImpressao &p = dados.pedido;
    int &L = estado.LinhaPedido;
    AbrirLayoutPedido(rel, estado, true);
    rel.TamanhoQteLinhas = 66;
    rel.NumerodeCopias = 1;
    const QString din = QStringLiteral("###,##0.00");
    // Freight adds, discount and down payment subtract: 1000.00 - 50.00 - 200.00 + 30.00 = 780.00.
    // The same figure is printed in the totals and spelled out in words.
    const Decimal total = p.subtotal - p.desconto - p.entrada + p.frete;

    rel.ImpF(1, 1, l(e.fantasia, 40), N | E, Azul);
    rel.Imp(2, 1, e.endereco + QLatin1Char(',') + e.numero);
    rel.Imp(2, 45, l(e.bairro, 25));
    rel.Imp(2, 79, QStringLiteral("Folha..:001  ") + r(hora(), 5));
    rel.Imp(3, 1, l(e.nomeCidade + QStringLiteral(" - ") + e.uf, 25));
    rel.Imp(3, 45, QStringLiteral("Fone: ") + e.fone);
    rel.Imp(3, 79, QStringLiteral("Emissao:") + data(p.emissao));
    rel.Imp(4, 1, linhaDe(QLatin1Char('-'), 96));
    rel.ImpF(5, 1, l(c.fantasia, 40) + QStringLiteral("- [") + z(c.cliente, 5) + QLatin1Char(']'), N);
    rel.Imp(5, 50, QStringLiteral("Fone..: ") + c.fonei + QLatin1Char(' ') + c.foneii);
    rel.Imp(5, 79, QStringLiteral("Pedido..: ") + r(fmt(QStringLiteral("###,##0"), Decimal(p.pedido)), 7));
    rel.ImpF(6, 1, c.razao, N);
    rel.Imp(7, 1, QStringLiteral("CNPJ....:") + (c.pessoa == QLatin1String("J") ? c.cnpj : c.cpf));
    rel.Imp(7, 50, QStringLiteral("CEL...: ") + c.foneiii);
    rel.Imp(7, 79, QStringLiteral("Romaneio: ") + r(QString::number(p.romaneio), 7));
    rel.Imp(8, 1, l(c.endereco, 48));
    rel.Imp(8, 50, QStringLiteral("Numero: ") + c.numero);
    rel.Imp(9, 1, QStringLiteral("Bairro..: ") + l(c.bairro, 25));
    rel.Imp(9, 50, QStringLiteral("Cidade: ") + c.nomeCidade + QLatin1Char('-') + c.uf);
    rel.Imp(10, 1, QStringLiteral("Vendedor: ") + l(p.nomeVendedor, 30));
    rel.Imp(10, 50, QStringLiteral("Fone..: ") + p.celularVendedor);
    rel.Imp(11, 1, kRegraEAN13);
    rel.Imp(12, 1, kTituloEAN13);
    rel.Imp(13, 1, kRegraEAN13);

    L = 14;
    int contagem = 0;
    Decimal peso, soma;
    for (const ItemImpressao &it : dados.itens) {
        if (L >= 64) {
            rel.Novapagina();
            rel.Imp(2, 1, kRegraEAN13);
            L = 3;
        }
        rel.Imp(L, 2, z(it.item, 2));
        rel.Imp(L, 5, z(it.produto, 6));
        rel.Imp(L, 12, r(DigitosEAN13(it.ean13), 13));
        rel.Imp(L, 26, d(it.descricao.left(30), 30));
        rel.Imp(L, 57, l(it.medida.left(2), 2));
        rel.Imp(L, 61, l(it.marca.left(8), 8));
        rel.Imp(L, 67, r(fmt(QStringLiteral("###0.000"), it.qtd), 10));
        rel.Imp(L, 77, r(fmt(QStringLiteral("#,##0.00"), it.valorLiquido()), 9));
        rel.Imp(L, 87, r(fmt(QStringLiteral("##,##0.00"), it.total()), 9));
        ++contagem;
        peso += it.pesoBruto * it.qtd;
        // Adds up the printed item totals, apart from p.subtotal shown further down; nothing here
        // makes the two agree.
        soma += it.total();
        ++L;
    }
    rel.Imp(L, 1, kRegraEAN13);
    rel.Imp(L + 1, 1, QString::number(contagem) + QStringLiteral(" Item(S)"));
    rel.Imp(L + 1, 15, QStringLiteral("Peso Bruto  :") + r(fmt(QStringLiteral("####0.000"), peso), 9));
    rel.ImpVal(L + 1, 86, soma, din);
    L += 3;
    if (L >= 64) {
        L = 2;
        rel.Novapagina();
    }

    rel.ImpF(L + 1, 1, p.nomeEspecie, N);
    rel.ImpF(L + 2, 1, p.nomePlano, N);
    rel.Imp(L + 3, 5, kRegraParcelasEAN13);
    rel.Imp(L + 4, 5, QStringLiteral("|Titulo   |Fatura |Parcela|Prazo   |Valor      |Vencimento | Dia       |Cobranca        |"));
    rel.Imp(L + 5, 5, kRegraParcelasEAN13);
    L += 6;
    for (const ParcelaImpressao &pa : dados.parcelas) {
        if (L >= 64) {
            rel.Novapagina();
            L = 2;
        }
        rel.Imp(L, 5, kVaziaParcelasEAN13);
        rel.Imp(L, 6, z(pa.titulo, 9));
        rel.Imp(L, 16, z(pa.fatura, 7));
        // Instalment 2 of 3 prints as 02/03.
        rel.Imp(L, 26, z(pa.parcela, 2) + QLatin1Char('/') + z(p.parcelas, 2));
        rel.Imp(L, 32, r(QString::number(pa.dias), 3) + QStringLiteral(" dias"));
        rel.ImpVal(L, 41, pa.valor, QStringLiteral("###,###0.00"));
        rel.Imp(L, 54, data(pa.vencimento));
        rel.Imp(L, 65, DiaSemana(pa.vencimento));
        if (!pa.nomeBanco.isEmpty())
            rel.Imp(L, 77, pa.nomeBanco.left(15));
        ++L;
    }
    rel.Imp(L, 5, kRegraParcelasEAN13);

    ++L;
    if (65 - L < 6) {
        rel.Novapagina();
        L = 2;
    }
    // Filling with asterisks up to 180 characters keeps both 65-character slices printed below
    // full, so no blank space follows the amount in words.
    const QString extenso = PadL(Extenso(total), 180, QLatin1Char('*'), PadDireita).toUpper();
    rel.Imp(L + 1, 1, QStringLiteral("Produtos  R$:"));
    rel.ImpVal(L + 1, 15, p.subtotal, din);
    rel.Imp(L + 2, 1, QStringLiteral("Frete     R$:"));
    rel.ImpVal(L + 2, 15, p.frete, din);
    rel.Imp(L + 2, 30, extenso.mid(0, 65));
    rel.Imp(L + 3, 1, QStringLiteral("Entrada   R$:"));
    rel.ImpVal(L + 3, 15, p.entrada, din);
    rel.Imp(L + 3, 30, extenso.mid(65, 65));
    rel.Imp(L + 4, 1, QStringLiteral("Desconto..R$:"));
    rel.ImpVal(L + 4, 15, p.desconto, din);
    rel.Imp(L + 4, 27, QStringLiteral("="));
    rel.ImpVal(L + 4, 29, p.descontoPercentual, QStringLiteral("##0.00"), N);
    rel.ImpF(L + 4, 35, QStringLiteral("%"), N);
    rel.Imp(L + 5, 1, QStringLiteral("Total.....R$:"));
    rel.ImpVal(L + 5, 15, total, din);
    rel.Imp(L + 6, 55, QStringLiteral("_______________________________"));
    rel.Imp(L + 7, 55, QStringLiteral("    Assinatura do cliente.     "));
    rel.ImpF(L + 7, 1, QStringLiteral("Peso bruto  :") + r(fmt(QStringLiteral("######0"), p.pesoBruto), 9) + QStringLiteral(" KILOS"), N);
    L += 8;

    const QStringList notas = dados.anotacoes();
    // An order without notes gets neither the heading nor the closing rule.
    if (!notas.isEmpty()) {
        rel.Imp(L, 1, QStringLiteral("--------------------------------------[A N O T A C O E S]---------------------------------------"));
        ++L;
        for (const QString &n : notas) {
            if (L >= 66) {
                rel.Novapagina();
                L = 2;
            }
            rel.ImpF(L, 10, n, N);
            ++L;
        }
        rel.Imp(L, 1, linhaDe(QLatin1Char('-'), 96));
    }
}
