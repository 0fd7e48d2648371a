/*
 * Builds four printed sales statistics for a period, three about one brand and one about a
 * salesperson's promoted products. Each consultas() lists the query of the rows first and the name
 * lookups after it, and cabecalho() reads those names back by position. In the brand reports
 * inicioGrupo prints a heading and clears the group's sums, detalhe adds each row to them and
 * fimGrupo closes them; the promotion report has no groups. The printing methods write at offsets
 * from the shared Linha and then move it past their lines, so offsets and increments must change
 * together. Grouping and order counting rely on the ORDER BY.
 */
#include "brand_statistics.h"

#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"

namespace estatistica_marca {

// the heading of the brand statistics; its 97th character (a blank) is left out
QString colunasMarca()
{
    // Cut to 96 characters, the default width of regua, so that the heading and the rules under it
    // span the same columns.
    return QStringLiteral("      PRODUTO   DESCRICAO                                     QTDD    PCO VENDA                  ")
        .left(96);
}

} // namespace estatistica_marca
using namespace estatistica_marca;

// ------------------------------------------------------------ TRELESTATISTICA_CLIENTE_MARCA

QStringList EstatisticaClienteMarca::cabecalhoColunas() const
{
    return {colunasMarca()};
}

QList<ConsultaRelatorio> EstatisticaClienteMarca::consultas() const
{
    QVariantMap p = parametrosBase();
    // An empty MARCA field makes codigo answer 0, so the query then looks for brand 0; it does not
    // widen to all brands.
    p.insert(QStringLiteral("MARCA"), codigo(QStringLiteral("MARCA")));
    // Gives one row per customer, order and product; the descriptive columns go through MAX
    // because they are not grouping columns. ORDER BY counts select columns: 9 is RAZAO, 1
    // CLIENTE, 2 PEDIDO, 7 QTD, 5 DESCRICAO and 4 PRODUTO, so a column inserted among them shifts
    // the sort. The LEFT JOIN keeps the sales of customers whose city code has no match.
    const QString sql =
        QStringLiteral("SELECT P.CLIENTE, P.PEDIDO, MAX(P.EMISSAO) AS EMISSAO, I.PRODUTO, MAX(PR.DESCRICAO) AS DESCRICAO, "
                       "MAX(PR.MEDIDA) AS MEDIDA, SUM(I.QTD) AS QTD, SUM(")
        + valorItem()
        + QStringLiteral(") AS TOTAL, MAX(C.RAZAO) AS RAZAO, MAX(C.FANTASIA) AS FANTASIA, MAX(C.FONEI) AS FONEI, "
                         "MAX(C.CONTATO) AS CONTATO, MAX(CI.DESCRICAO) AS CIDADE, MAX(CI.UF) AS UF")
        + itensDoPeriodo()
        + QStringLiteral("JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE")
        + pedidosDoPeriodo()
        + QStringLiteral("AND PR.MARCA = :MARCA GROUP BY P.CLIENTE, P.PEDIDO, I.PRODUTO ORDER BY 9, 1, 2, 7, 5, 4");
    // The position in this list is the number of the result: 0 holds the sales rows and 1 the
    // brand name that cabecalho() fetches with nome(1).
    return {consulta(sql, p), consultaNome(QStringLiteral("MARCA"))};
}

GrupoRelatorio EstatisticaClienteMarca::grupo() const
{
    // The query sorts by RAZAO and then by CLIENTE, so each customer's rows arrive together, and
    // two customers of the same name, say codes 5 and 9, still form two groups.
    return porChave(QStringLiteral("CLIENTE"));
}

CabecalhoPadrao EstatisticaClienteMarca::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    // Added to the lines of the base heading, which stay. If the brand code does not exist,
    // nome(1) is empty and only the label is printed.
    c.linhasExtras << LinhaCabecalho{QStringLiteral("MARCA :") + nome(1), Estilo::Negrito | Estilo::Expandido};
    return c;
}

void EstatisticaClienteMarca::configurar(TextReport &)
{
    // Clears the totals of the whole report only; those of a customer are cleared in inicioGrupo.
    // Without this a second run of the same object would continue from the first one's totals.
    pedidos_ = clientes_ = 0;
    qtd_ = total_ = Decimal();
}

void EstatisticaClienteMarca::inicioGrupo(const ReportRow &row)
{
    // Name and rule go on the two lines after Linha: from 61 they take 62 and 63, and the first
    // product line goes on 64. From 62 on, a new page is begun first so that the heading is not
    // split.
    if (Linha > 61)
        RELATORIO.Novapagina();
    RELATORIO.ImpF(Linha + 1, 1, ajustar(txt(row, "RAZAO"), 35) + QStringLiteral("/") + ajustar(txt(row, "FANTASIA"), 20),
                   Estilo::Negrito);
    RELATORIO.ImpF(Linha + 1, 60, txt(row, "CIDADE") + QStringLiteral("/") + txt(row, "UF"), Estilo::Negrito);
    regua(Linha + 2);
    Linha += 3;
    // An invalid QVariant differs from a real order number, so the first row of the customer
    // counts as a new order whatever the previous group ended with.
    pedido_ = QVariant();
    pedidosCli_ = 0;
    qtdCli_ = totalCli_ = Decimal();
}

void EstatisticaClienteMarca::detalhe(const ReportRow &row)
{
    const QVariant pedido = row.valor(QStringLiteral("PEDIDO"));
    // Counts changes of the order number, not rows: orders 10, 10, 11 give 2. This holds because
    // the query sorts by PEDIDO within the customer; in the sequence 10, 11, 10 the same test
    // would count 3.
    if (pedido != pedido_) {
        pedido_ = pedido;
        ++pedidosCli_;
    }
    const int f = Estilo::Cpi17;
    // Rounded before it is printed and summed, so the totals equal the sum of the printed
    // quantities: rows of 2.5 and 3.5 print as 2 and 4 and add up to 6. Amounts are summed as they
    // come.
    const Decimal qtd = inteiro(row.numero(QStringLiteral("QTD")));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.ImpF(Linha, 1, zeros(pedido, 7), f);
    RELATORIO.ImpF(Linha, 8, row.data(QStringLiteral("EMISSAO")).toString(QStringLiteral("dd/MM/yy")), f);
    RELATORIO.ImpF(Linha, 16, zeros(row.valor(QStringLiteral("PRODUTO")), 7), f);
    RELATORIO.ImpF(Linha, 22, ajustar(txt(row, "DESCRICAO"), 40), f);
    RELATORIO.ImpF(Linha, 60, FormatarNaMascara(QStringLiteral("#####0"), qtd), f);
    RELATORIO.ImpF(Linha, 70, FormatarNaMascara(QStringLiteral("###,##0.00"), total), f);
    qtdCli_ += qtd;
    totalCli_ += total;
    ++Registros;
    ++Linha;
}

void EstatisticaClienteMarca::fimGrupo()
{
    // The customer's sums must reach the report totals here, because the next inicioGrupo clears
    // them. An order has one customer, so adding the customers' order counts does not count an
    // order twice.
    qtd_ += qtdCli_;
    total_ += totalCli_;
    pedidos_ += pedidosCli_;
    const int f = Estilo::Cpi17;
    regua(Linha);
    RELATORIO.ImpF(Linha + 1, 1, QString::number(pedidosCli_) + QStringLiteral(" Pedido(s) faturado"), Estilo::Negrito);
    RELATORIO.ImpF(Linha + 1, 60, FormatarNaMascara(QStringLiteral("#####0"), qtdCli_), f);
    RELATORIO.ImpF(Linha + 1, 70, FormatarNaMascara(QStringLiteral("###,##0.00"), totalCli_), f);
    ++clientes_;
    // The rule took Linha and the totals Linha + 1. The next heading starts one line below the new
    // Linha, which leaves a blank line between customers.
    Linha += 2;
}

void EstatisticaClienteMarca::linhasFinais()
{
    // The closing block needs two more lines after Linha and must stay in one piece, so the page
    // is changed before its first line and not between them.
    if (Linha > 63)
        RELATORIO.Novapagina();
    const int f = Estilo::Cpi17;
    RELATORIO.ImpF(Linha + 1, 1, QString::number(pedidos_) + QStringLiteral(" PEDIDOS"), Estilo::Negrito);
    RELATORIO.ImpF(Linha + 1, 60, FormatarNaMascara(QStringLiteral("#####0"), qtd_), f);
    RELATORIO.ImpF(Linha + 1, 70, FormatarNaMascara(QStringLiteral("###,##0.00"), total_), f);
    RELATORIO.ImpF(Linha + 2, 1, QString::number(clientes_) + QStringLiteral(" Cliente(s)"), f);
    Linha += 3;
}

// ------------------------------------------------------------ TRELESTATISTICA_MARCA_CIDADE

QStringList EstatisticaMarcaCidade::cabecalhoColunas() const
{
    return {colunasMarca()};
}

QList<ConsultaRelatorio> EstatisticaMarcaCidade::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("MARCA"), codigo(QStringLiteral("MARCA")));
    p.insert(QStringLiteral("CIDADE"), codigo(QStringLiteral("CIDADE")));
    // The PEDIDOS subselect repeats these conditions under the aliases P2 and PR2. Change both
    // together, or the order count stops covering the same sales as the product rows. C.CLIENTE
    // stands in the GROUP BY because that subselect refers to it.
    const QString filtro = pedidosDoPeriodo() + QStringLiteral("AND PR.MARCA = :MARCA ");
    // PEDIDOS: the customer's distinct orders of the brand in the period
    const QString sql =
        QStringLiteral("SELECT P.CLIENTE, I.PRODUTO, MAX(PR.DESCRICAO) AS DESCRICAO, SUM(I.QTD) AS QTD, SUM(")
        + valorItem()
        + QStringLiteral(") AS TOTAL, MAX(C.RAZAO) AS RAZAO, MAX(C.FANTASIA) AS FANTASIA, MAX(C.ATIVO) AS ATIVO, "
                         "MAX(C.ULTIMO_PEDIDO) AS ULTIMA_COMPRA, MAX(C.ULTIMO_PEDIDO_DATA) AS ULTIMA_COMPRA_DATA, "
                         "MAX(C.ULTIMO_PEDIDO_TOTAL) AS ULTIMA_COMPRA_TOTAL, MAX(C.FONEI) AS FONEI, MAX(C.FONEII) AS "
                         "FONEII, MAX(C.ENDERECO) AS ENDERECO, MAX(C.BAIRRO) AS BAIRRO, MAX(C.CONTATO) AS CONTATO, "
                         "(SELECT COUNT(DISTINCT P2.PEDIDO) FROM PEDIDO_ITEM I2 JOIN PEDIDO P2 ON P2.EMPRESA = "
                         "I2.EMPRESA AND P2.PEDIDO = I2.PEDIDO JOIN PRODUTO PR2 ON PR2.EMPRESA = I2.EMPRESA AND "
                         "PR2.PRODUTO = I2.PRODUTO WHERE P2.EMPRESA = :EMPRESA AND P2.SITUACAO = :SITUACAO AND "
                         "P2.EMISSAO BETWEEN :INICIO AND :FINAL AND PR2.MARCA = :MARCA AND P2.CLIENTE = C.CLIENTE) "
                         "AS PEDIDOS")
        + itensDoPeriodo()
        + QStringLiteral("JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE WHERE") + filtro
        + QStringLiteral("AND C.CIDADE = :CIDADE GROUP BY P.CLIENTE, C.CLIENTE, I.PRODUTO ORDER BY 6, 1, 4, 3, 2");
    return {consulta(sql, p), consultaNome(QStringLiteral("MARCA")),
            consultaNome(QStringLiteral("CIDADE"))};
}

GrupoRelatorio EstatisticaMarcaCidade::grupo() const
{
    return porChave(QStringLiteral("CLIENTE"));
}

CabecalhoPadrao EstatisticaMarcaCidade::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    // nome(1) and nome(2) follow the order of the list in consultas(); swapping the lookups there
    // would print the city under the brand's label.
    c.linhasExtras << LinhaCabecalho{QStringLiteral("MARCA :") + nome(1), Estilo::Negrito | Estilo::Expandido}
                   << LinhaCabecalho{QStringLiteral("CIDADE:") + nome(2), Estilo::Negrito | Estilo::Expandido};
    return c;
}

void EstatisticaMarcaCidade::configurar(TextReport &)
{
    pedidos_ = clientes_ = 0;
    qtd_ = total_ = Decimal();
}

void EstatisticaMarcaCidade::inicioGrupo(const ReportRow &row)
{
    if (Linha > 61)
        RELATORIO.Novapagina();
    const int b = Estilo::Negrito;
    RELATORIO.ImpF(Linha + 1, 1, ajustar(txt(row, "RAZAO"), 35), b);
    RELATORIO.ImpF(Linha + 1, 60, QStringLiteral("Ativo:") + txt(row, "ATIVO"), b);
    RELATORIO.ImpF(Linha + 1, 72, QStringLiteral("Numero Compra:") + txt(row, "ULTIMA_COMPRA"), b);
    RELATORIO.ImpF(Linha + 2, 1, ajustar(txt(row, "ENDERECO"), 50), b);
    RELATORIO.ImpF(Linha + 2, 72, QStringLiteral("Data Compra..:") + data(row.data(QStringLiteral("ULTIMA_COMPRA_DATA"))), b);
    RELATORIO.ImpF(Linha + 3, 1, ajustar(txt(row, "BAIRRO"), 50), b);
    RELATORIO.ImpF(Linha + 3, 72,
                   QStringLiteral("Total Compra.:")
                       + FormatarNaMascara(QStringLiteral("###,##0.00"), row.numero(QStringLiteral("ULTIMA_COMPRA_TOTAL"))),
                   b);
    RELATORIO.ImpF(Linha + 4, 1, txt(row, "FONEI") + QStringLiteral("/") + txt(row, "FONEII"), b);
    // One blank line and four of heading. Without product lines neither detalhe nor fimGrupo moves
    // Linha, so this step alone sets the distance between customers.
    Linha += 5;
    // Rows here are per product and carry no order number, and an order with three products
    // contributes to three rows, so orders cannot be counted in detalhe. The database's count is
    // the same on every row of the customer and is read once, from the first.
    pedidosCli_ = int(dbvalue::toInt(row.valor(QStringLiteral("PEDIDOS"))));
    qtdCli_ = totalCli_ = Decimal();
}

void EstatisticaMarcaCidade::detalhe(const ReportRow &row)
{
    const Decimal qtd = inteiro(row.numero(QStringLiteral("QTD")));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    // The choice affects printing only: the sums and Registros below go on in both cases, so rows
    // that are not printed are counted too.
    if (produtos()) {
        RELATORIO.Imp(Linha, 6, zeros(row.valor(QStringLiteral("PRODUTO")), 7));
        RELATORIO.Imp(Linha, 15, ajustar(txt(row, "DESCRICAO"), 40));
        valor(Linha, 60, qtd, QStringLiteral("#####0"));
        valor(Linha, 70, total, QStringLiteral("###,##0.00"));
        ++Linha;
    }
    qtdCli_ += qtd;
    totalCli_ += total;
    ++Registros;
}

void EstatisticaMarcaCidade::fimGrupo()
{
    // Counting and carrying over stay outside the test on produtos(), since linhasFinais prints
    // the number of customers in both modes. The rule and the totals line belong to the product
    // lines and are left out with them.
    ++clientes_;
    qtd_ += qtdCli_;
    total_ += totalCli_;
    pedidos_ += pedidosCli_;
    if (produtos()) {
        const int b = Estilo::Negrito;
        regua(Linha);
        RELATORIO.ImpF(Linha + 1, 1, QString::number(pedidosCli_) + QStringLiteral(" PEDIDO(S) FATURADO(S)"), b);
        valor(Linha + 1, 60, qtdCli_, QStringLiteral("#####0"), b);
        valor(Linha + 1, 70, totalCli_, QStringLiteral("###,##0.00"), b);
        Linha += 2;
    }
}

void EstatisticaMarcaCidade::linhasFinais()
{
    if (Linha > 61)
        RELATORIO.Novapagina();
    const int b = Estilo::Negrito;
    // Printed in both modes, at column 30, which leaves the start of the line and the columns from
    // 60 on for the order count and the totals when products are shown.
    RELATORIO.ImpF(Linha + 1, 30, QString::number(clientes_) + QStringLiteral(" CLIENTE(S)"), b);
    if (produtos()) {
        RELATORIO.ImpF(Linha + 1, 1, QString::number(pedidos_) + QStringLiteral(" PEDIDOS"), b);
        valor(Linha + 1, 60, qtd_, QStringLiteral("#####0"), b);
        valor(Linha + 1, 70, total_, QStringLiteral("###,##0.00"), b);
    }
    Linha += 2;
}

// ------------------------------------------------------------ TRELESTATISTICAMARCAII

QStringList EstatisticaMarcaGrupoCidade::cabecalhoColunas() const
{
    return {colunasMarca()};
}

QList<ConsultaRelatorio> EstatisticaMarcaGrupoCidade::consultas() const
{
    QVariantMap p = parametrosBase();
    // Each name serves both as the panel's parameter and as the bind name in the SQL, so it must
    // be spelled alike in both. All four filters apply in every run; an empty field filters by
    // code 0.
    for (const char *c : {"VENDEDOR", "CIDADE", "MARCA", "GRUPO"})
        p.insert(QString::fromLatin1(c), codigo(QString::fromLatin1(c)));
    // Item rows are listed singly, without GROUP BY. In the sort, 5 is ANO and 4 is MES, year
    // before month, so December 2023 comes before January 2024; sorting by month first would mix
    // the years.
    const QString sql =
        QStringLiteral("SELECT C.CIDADE || '/' || C.CLIENTE AS CHAVE, P.PEDIDO, P.EMISSAO, EXTRACT(MONTH FROM P.EMISSAO) "
                       "AS MES, EXTRACT(YEAR FROM P.EMISSAO) AS ANO, C.CLIENTE, C.RAZAO, C.PESSOA, C.CPF, C.CNPJ, "
                       "C.CIDADE, CI.DESCRICAO AS NOME_CIDADE, CI.UF, V.NOME AS VENDEDOR, I.PRODUTO, PR.CODIGOBARRAS AS "
                       "EAN13, PR.DESCRICAO, I.QTD AS QUANTIDADE, (I.VALOR - COALESCE(I.DESCONTO, 0)) AS UNITARIO, ")
        + valorItem() + QStringLiteral(" AS TOTAL") + itensDoPeriodo()
        + QStringLiteral("JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                         "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR WHERE")
        + pedidosDoPeriodo()
        + QStringLiteral("AND P.VENDEDOR = :VENDEDOR AND C.CIDADE = :CIDADE AND PR.MARCA = :MARCA AND PR.GRUPO = :GRUPO "
                         "ORDER BY CI.DESCRICAO, C.CIDADE, C.RAZAO, C.CLIENTE, 5, 4, P.PEDIDO, I.ITEM");
    return {consulta(sql, p), consultaNome(QStringLiteral("MARCA"))};
}

GrupoRelatorio EstatisticaMarcaGrupoCidade::grupo() const
{
    // CHAVE joins city and customer with a slash, which keeps pairs apart: city 1 with customer 23
    // gives 1/23 and city 12 with customer 3 gives 12/3, where bare digits would both read 123.
    return porChave(QStringLiteral("CHAVE"));
}

CabecalhoPadrao EstatisticaMarcaGrupoCidade::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.linhasExtras << LinhaCabecalho{QStringLiteral("MARCA :") + nome(1), Estilo::Negrito | Estilo::Expandido};
    return c;
}

void EstatisticaMarcaGrupoCidade::inicioGrupo(const ReportRow &row)
{
    if (Linha > 61)
        RELATORIO.Novapagina();
    const int b = Estilo::Negrito;
    RELATORIO.ImpF(Linha + 1, 1,
                   zeros(row.valor(QStringLiteral("CIDADE")), 5) + QStringLiteral("/") + ajustar(txt(row, "NOME_CIDADE"), 20), b);
    RELATORIO.ImpF(Linha + 2, 1,
                   zeros(row.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("/") + ajustar(txt(row, "RAZAO"), 40), b);
    regua(Linha + 3);
    Linha += 4;
    // These sums belong to one customer, and the report prints no overall total, so clearing them
    // at each heading is enough.
    qtd_ = total_ = Decimal();
}

void EstatisticaMarcaGrupoCidade::detalhe(const ReportRow &row)
{
    const int f = Estilo::Cpi17;
    const Decimal qtd = inteiro(row.numero(QStringLiteral("QUANTIDADE")));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    // The month's text is padded or cut to ten characters so that the slash and the year stand in
    // the same place on every line.
    RELATORIO.ImpF(Linha, 3,
                   ajustar(MesExtenso(int(dbvalue::toInt(row.valor(QStringLiteral("MES"))))), 10) + QStringLiteral("/")
                       + txt(row, "ANO"),
                   f);
    // Shorter bar codes are filled with zeros to 13 digits, so a code of 12 digits gains one in
    // front and an empty text prints as thirteen zeros.
    RELATORIO.ImpF(Linha, 15, zeros(row.valor(QStringLiteral("EAN13")), 13), f);
    RELATORIO.ImpF(Linha, 26, ajustar(txt(row, "DESCRICAO"), 40), f);
    RELATORIO.ImpF(Linha, 60, FormatarNaMascara(QStringLiteral("#####0"), qtd), f);
    RELATORIO.ImpF(Linha, 67, FormatarNaMascara(QStringLiteral("###,##0.00"), total), f);
    // after the amount, so that the name does not cover its cents
    RELATORIO.ImpF(Linha, 78, ajustar(txt(row, "VENDEDOR"), 12), f);
    qtd_ += qtd;
    total_ += total;
    ++Registros;
    ++Linha;
}

void EstatisticaMarcaGrupoCidade::fimGrupo()
{
    const int f = Estilo::Cpi17;
    regua(Linha);
    // Uses the columns and masks of detalhe, 60 and 67, so the totals stand under their figures;
    // move them together.
    RELATORIO.ImpF(Linha + 1, 60, FormatarNaMascara(QStringLiteral("#####0"), qtd_), f);
    RELATORIO.ImpF(Linha + 1, 67, FormatarNaMascara(QStringLiteral("###,##0.00"), total_), f);
    Linha += 2;
}

// ------------------------------------------------------------ TRELVENDA_VENDEDOR_PROMOCAO

QStringList RelatorioVendedorPromocao::cabecalhoColunas() const
{
    return {QStringLiteral("PRODUTO       DESCRICAO                                                 QTD               TOTAL ")};
}

QList<ConsultaRelatorio> RelatorioVendedorPromocao::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR")));
    // A product counts as on promotion when its DESCONTO_MAXIMO is above 0; a null fails the
    // comparison and is left out. The value is read from the product's record at the time of the
    // run, so changing it also changes the report of a past period. Rows come one per product, by
    // description and then by code.
    const QString sql = QStringLiteral("SELECT I.PRODUTO, MAX(PR.DESCRICAO) AS DESCRICAO, SUM(I.QTD) AS QUANTIDADE, SUM(")
                        + valorItem() + QStringLiteral(") AS TOTAL") + itensDoPeriodo() + QStringLiteral("WHERE")
                        + pedidosDoPeriodo()
                        + QStringLiteral("AND P.VENDEDOR = :VENDEDOR AND PR.DESCONTO_MAXIMO > 0 GROUP BY I.PRODUTO "
                                         "ORDER BY 2, 1");
    return {consulta(sql, p),
            consultaNome(QStringLiteral("VENDEDOR"))};
}

CabecalhoPadrao RelatorioVendedorPromocao::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    // The code shown is the one typed in the panel, filled to three digits (7 becomes 007), so it
    // appears even when the lookup finds no name.
    c.linhasExtras << LinhaCabecalho{QStringLiteral("VENDEDOR :") + zeros(codigo(QStringLiteral("VENDEDOR")), 3)
                                         + QStringLiteral("-") + nome(1),
                                     Estilo::Negrito};
    return c;
}

void RelatorioVendedorPromocao::detalhe(const ReportRow &row)
{
    const Decimal qtd = row.numero(QStringLiteral("QUANTIDADE"));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("PRODUTO")), 6));
    // Filled with dots as a leader towards the figures: a name of 3 letters is followed by 47
    // dots, and one longer than 50 characters is cut.
    RELATORIO.Imp(Linha, 15, ajustar(txt(row, "DESCRICAO"), 50, u'.'));
    valor(Linha, 70, qtd, QStringLiteral("#####0"));
    valor(Linha, 86, total, QStringLiteral("###,##0.00"));
    qtd_ += inteiro(qtd);
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelatorioVendedorPromocao::linhasFinais()
{
    regua(Linha);
    valor(Linha + 1, 70, qtd_, QStringLiteral("#####0"));
    // This mask is two characters longer than the one in detalhe, so it starts at 84 instead of 86
    // and both fields end at column 95.
    valor(Linha + 1, 84, total_, QStringLiteral("#,###,##0.00"));
    Linha += 2;
}
