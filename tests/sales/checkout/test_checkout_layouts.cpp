// The layouts of the counter's prints, from rows made in code: the printed
// checkout order (pages of 29 items, page sums, the approval mark and the
// conference box), the batch consult's list and the recipient label.
#include "sales/checkout/batch_consult.h"
#include "sales/checkout/checkout_order_print.h"
#include "sales/checkout/customer_check_statement.h"
#include "sales/checkout/recipient_label.h"

#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/utils/text_routines.h"

#include <gtest/gtest.h>

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

DadosSaidaCheckout saida(int itens)
{
    DadosSaidaCheckout s;
    s.pedido = 4321;
    s.cliente.cliente = 10;
    s.cliente.razao = QStringLiteral("MERCADO BOM LTDA");
    s.cliente.fantasia = QStringLiteral("MERCADO BOM");
    s.cliente.nomeCidade = QStringLiteral("CURITIBA");
    s.nomeVendedor = QStringLiteral("ANA");
    s.formaPagamento = 1;
    s.nomeFormaPagamento = QStringLiteral("30/60/90");
    s.usuario = QStringLiteral("JOAO SILVA");
    s.terminal = QStringLiteral("CAIXA01");
    for (int i = 1; i <= itens; ++i) {
        ItemSaidaCheckout it;
        it.item = i;
        it.produto = 100 + i;
        it.descricao = QStringLiteral("PRODUTO %1").arg(i, 3, 10, QLatin1Char('0'));
        it.medida = QStringLiteral("UN");
        it.marca = QStringLiteral("ACME");
        it.lote = QStringLiteral("L%1").arg(i);
        it.qtd = d("2");
        it.valor = d("10");
        it.descontoPercentual = i % 2 ? d("10") : d("0");
        s.itens.push_back(it);
    }
    return s;
}

const QDateTime kAgora(QDate(2026, 12, 17), QTime(9, 5));

QString total(const char *rotulo, const char *valor)
{
    return QStringLiteral("|") + QString(62, QLatin1Char(' ')) + QString::fromLatin1(rotulo) +
           QString::fromLatin1(valor).rightJustified(10) + QStringLiteral("   |");
}

} // namespace

TEST(CheckoutOrderPrint, TwentyNineItemsAPageEachPageWithItsOwnSums)
{
    const struct {
        int itens, paginas;
    } casos[] = {{1, 1}, {29, 1}, {30, 2}, {58, 2}, {59, 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.itens);
        TextReport rel;
        ASSERT_TRUE(MontarSaidaCheckout(rel, saida(c.itens), kAgora));
        const ReportDocument &doc = rel.Documento();
        ASSERT_EQ(doc.pageCount(), c.paginas);
        EXPECT_EQ(doc.settings.TitulodoRelatorio, QStringLiteral("Saída"));
        EXPECT_EQ(doc.settings.OpcoesPreview.PreviewZoom, 159);
        for (int p = 0; p < c.paginas; ++p) {
            const ReportPage &pg = doc.pages[size_t(p)];
            EXPECT_TRUE(pg.text(2).contains(QStringLiteral("PEDIDO DE VENDA No . 4321")));
            EXPECT_TRUE(pg.text(3).startsWith(QStringLiteral("17 de dezembro de 2026   HS:09:05")));
            EXPECT_TRUE(pg.text(3).endsWith(QStringLiteral("PAGINA : %1").arg(p + 1, 2, 10, QLatin1Char('0'))));
            EXPECT_TRUE(pg.text(5).startsWith(QStringLiteral("CLIENTE..: [00010] - MERCADO BOM LTDA")));
            EXPECT_TRUE(pg.text(10).startsWith(QStringLiteral("COND PGTO: 001-> 30/60/90")));
            EXPECT_TRUE(pg.text(46).contains(QStringLiteral("AGUARDANDO APROVACAO...")));
            EXPECT_EQ(pg.text(12), QStringLiteral("+--+-------------+----------------------------------------------+----+"
                                                  "----------+------------+--------+------------+-------------+-----+"));
            EXPECT_EQ(pg.text(44), pg.text(12));
            EXPECT_EQ(pg.text(60), pg.text(52)); // the box closes with its top line
        }
    }

    // the second of two pages: item 30 alone, with its own sums
    TextReport rel;
    ASSERT_TRUE(MontarSaidaCheckout(rel, saida(30), kAgora));
    const ReportPage &p2 = rel.Documento().pages[1];
    EXPECT_TRUE(p2.text(15).startsWith(QStringLiteral("|30|0000000000130|PRODUTO 030....")));
    EXPECT_TRUE(p2.text(15).contains(QStringLiteral("|ACME")));
    EXPECT_TRUE(p2.text(15).contains(QStringLiteral("  L30 |")));
    EXPECT_TRUE(p2.text(15).contains(QStringLiteral(" 20,00 |")));
    EXPECT_EQ(p2.text(15).size(), p2.text(13).size()); // the item stays in the grid
    EXPECT_TRUE(p2.text(16).startsWith(QStringLiteral("|  |             |")));
    EXPECT_EQ(p2.text(45), total("TOTAL BRUTO    R$: ", "20,00"));
    EXPECT_EQ(p2.text(47), total("TOTAL ICMS     R$: ", "0,00"));
    EXPECT_EQ(p2.text(48), total("TOTAL LIQUIDO  R$: ", "20,00"));
    // the first page: 29 items of 20,00, the odd ones (15) at 10 %
    const ReportPage &p1 = rel.Documento().pages[0];
    EXPECT_EQ(p1.text(45), total("TOTAL BRUTO    R$: ", "580,00"));
    EXPECT_TRUE(p1.text(46).endsWith(QStringLiteral("TOTAL DESCONTO R$:      30,00   |")));
    EXPECT_EQ(p1.text(48), total("TOTAL LIQUIDO  R$: ", "550,00"));
}

TEST(CheckoutOrderPrint, AnOrderWithoutItemsPrintsNoPage)
{
    TextReport rel;
    EXPECT_FALSE(MontarSaidaCheckout(rel, saida(0), kAgora));
    EXPECT_FALSE(rel.Aberto());
    EXPECT_EQ(rel.Documento().pageCount(), 0);
}

TEST(BatchConsultPrint, ListsTheSalesAndCountsThem)
{
    EmpresaFantasia = QStringLiteral("LOJA TESTE");
    ImpressaoLote d0;
    d0.produto = {101, QStringLiteral("VACINA X"), d("40")};
    d0.lote = QStringLiteral("L-9");
    d0.entrada.fornecedor = 20;
    d0.entrada.fantasia = QStringLiteral("DISTRIBUIDORA");
    d0.entrada.numero = 9;
    d0.entrada.entrada = QDate(2026, 11, 30);
    d0.entrada.qtd = d("50");

    // nobody sold the batch: heading, entry block, rules and "0 Registro(s)"
    {
        TextReport rel;
        MontarImpressaoLote(rel, d0, QDate(2026, 12, 17));
        const ReportPage &p = rel.Documento().pages.at(0);
        EXPECT_EQ(rel.Documento().settings.TitulodoRelatorio, QStringLiteral("Lote"));
        EXPECT_TRUE(p.text(2).endsWith(QStringLiteral("PAGINA.:001")));
        EXPECT_TRUE(p.text(4).startsWith(QStringLiteral("PRODUTO: 0000101-VACINA X")));
        EXPECT_TRUE(p.text(5).startsWith(QStringLiteral("NR LOTE: L-9")));
        EXPECT_TRUE(p.text(7).startsWith(QStringLiteral("FORNECEDOR: 00020-DISTRIBUIDORA")));
        EXPECT_TRUE(p.text(8).startsWith(QStringLiteral("DATA ENTRADA : 30/11/2026")));
        EXPECT_EQ(p.text(12), QString(96, QLatin1Char('-')));
        EXPECT_TRUE(p.text(13).startsWith(QStringLiteral("0 Registro(s)")));
        EXPECT_TRUE(p.text(13).endsWith(QStringLiteral("     0")));
    }
    // 60 sales: a new page once the line passes 63, the heading again, and
    // the sum of the quantities as whole numbers (2,5 → 2 half even, 3,5 → 4)
    ImpressaoLote d1 = d0;
    for (int i = 0; i < 60; ++i) {
        VendaLote v;
        v.pedido = 500 + i;
        v.cliente = 10;
        v.fantasia = QStringLiteral("MERCADO BOM");
        v.razao = QStringLiteral("MERCADO BOM LTDA");
        v.emissao = QDate(2026, 12, 1);
        v.qtd = i == 0 ? d("2.5") : (i == 1 ? d("3.5") : d("1"));
        d1.vendas.push_back(v);
    }
    TextReport rel;
    MontarImpressaoLote(rel, d1, QDate(2026, 12, 17));
    ASSERT_EQ(rel.Documento().pageCount(), 2);
    const ReportPage &p1 = rel.Documento().pages[0];
    EXPECT_TRUE(p1.text(12).startsWith(QStringLiteral("01/12/2026 500     00010 MERCADO BOM")));
    EXPECT_TRUE(p1.text(63).contains(QStringLiteral("551")));
    const ReportPage &p2 = rel.Documento().pages[1];
    EXPECT_TRUE(p2.text(2).endsWith(QStringLiteral("PAGINA.:002")));
    EXPECT_TRUE(p2.text(7).contains(QStringLiteral("552")));
    const int fim = 7 + 8 + 1; // the 8 remaining sales, the rule, the count
    EXPECT_TRUE(p2.text(fim).startsWith(QStringLiteral("60 Registro(s)")));
    EXPECT_TRUE(p2.text(fim).endsWith(QStringLiteral("    64")));
}

TEST(RecipientLabel, CentredLinesAndEmptyFields)
{
    DadosCorrespondencia d;
    d.remetente = QStringLiteral("LOJA TESTE");
    d.fone = QStringLiteral("3333-4444");
    d.fax = QStringLiteral("3333-5555");
    d.destinatario.cliente = 10;
    d.destinatario.razao = QStringLiteral("MERCADO BOM LTDA");
    d.destinatario.cidade = QStringLiteral("CURITIBA");
    d.destinatario.uf = QStringLiteral("PR");
    TextReport rel;
    MontarCorrespondencia(rel, d);
    const ReportDocument &doc = rel.Documento();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.settings.TamanhoQteLinhas, 33);
    EXPECT_EQ(doc.settings.TitulodoRelatorio, QStringLiteral("Correspondência"));
    const ReportPage &p = doc.pages[0];
    const struct {
        int linha;
        QString texto;
        int largura;
    } centradas[] = {{3, QStringLiteral("LOJA TESTE"), 96},
                     {5, QStringLiteral("FONE:3333-4444/3333-5555"), 80},
                     {30, QStringLiteral("U R G E N T E !!!"), 80}};
    for (const auto &c : centradas) {
        SCOPED_TRACE(c.linha);
        const int coluna = ColunaCentralizada(c.texto, c.largura);
        EXPECT_EQ(p.text(c.linha), QString(coluna - 1, QLatin1Char(' ')) + c.texto);
        ASSERT_NE(p.cell(c.linha, coluna), nullptr);
        EXPECT_TRUE(p.cell(c.linha, coluna)->inicio);
    }
    EXPECT_NE(p.cell(3, ColunaCentralizada(d.remetente, 96))->cor, 0u); // red
    EXPECT_EQ(p.text(8), QStringLiteral("DESTINATARIO:MERCADO BOM LTDA"));
    EXPECT_EQ(p.text(10), QStringLiteral("FANTASIA....:")); // no FANTASIA
    EXPECT_EQ(p.text(16), QStringLiteral("CIDADE......:") + QStringLiteral("CURITIBA").leftJustified(25) +
                              QStringLiteral("  UF: PR"));
    EXPECT_EQ(p.text(23), QStringLiteral("   VOLUMES")); // no volumes typed
    EXPECT_EQ(p.text(26), QStringLiteral("OBS.:"));
    EXPECT_EQ(p.text(28), QString(96, QLatin1Char('_')));
}

TEST(CustomerCheckStatement, NothingOpenOrOverTheLimit)
{
    DadosVerificacaoCliente dv;
    dv.cliente = 10;
    dv.razao = QStringLiteral("MERCADO BOM LTDA");
    dv.limite = Decimal(100);
    {
        TextReport rel;
        EXPECT_FALSE(MontarVerificacaoCliente(rel, dv, QDate(2026, 12, 17)));
        const ReportPage &p = rel.Documento().pages.at(0);
        EXPECT_EQ(rel.Documento().settings.TitulodoRelatorio, QStringLiteral("EXTRATO"));
        EXPECT_EQ(p.text(4), QStringLiteral("**************NADA CONSTA****************"));
        EXPECT_FALSE(p.lines().join(QLatin1Char('\n')).contains(QStringLiteral("EXCEDIDO !")));
    }
    // 80 open instalments of 1,50 and a returned cheque of 5: over the
    // limit, on two pages
    for (int i = 1; i <= 80; ++i)
        dv.parcelas.push_back({QStringLiteral("PD%1").arg(i), 1, d("1.5"), QStringLiteral("BOL"), QDate(2026, 12, 1), 16});
    dv.chequesDevolvidos.push_back({QStringLiteral("000123"), QStringLiteral("JOSE"), QDate(2026, 11, 1), d("5")});
    TextReport rel;
    EXPECT_TRUE(MontarVerificacaoCliente(rel, dv, QDate(2026, 12, 17)));
    ASSERT_EQ(rel.Documento().pageCount(), 2);
    EXPECT_EQ(rel.Documento().pages[0].text(4), QStringLiteral("CONTAS A RECEBER"));
    const QString fim = rel.Documento().pages[1].lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(fim.contains(QStringLiteral("TOTAL GERAL:              125,00")));
    EXPECT_TRUE(fim.contains(QStringLiteral("VALOR  EXCEDIDO  R$ :      25,00")));
    EXPECT_TRUE(fim.contains(QStringLiteral("CHEQUE DEVOLVIDO")));
    EXPECT_TRUE(fim.contains(QStringLiteral("ATENÇÃO ESTA COMPRA SERÁ BLOQUEADA...")));
}
