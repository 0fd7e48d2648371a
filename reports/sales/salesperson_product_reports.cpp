/*
 * Prints four sales listings for a period: by salesperson and brand, by product, by customer and
 * brand, and by order. In each one consultas() builds the SQL from shared fragments, and detalhe()
 * prints a row at Linha, adds it to the running totals and moves Linha on. The closing method,
 * linhasFinais() or fimGrupo(), prints those totals, so they must be reset before the next run or
 * group. The position of a query in the returned list matters, because tabela(n) and nome(n) fetch
 * its result by that index.
 */
#include "salesperson_product_reports.h"

#include "core/data/query.h"

// ------------------------------------------------------------ TRELVENDA_MEDICAMENTO_VENDEDOR

Decimal RelatorioVendedorComissaoMarca::Comissao(const Decimal &taxa, const Decimal &total)
{
    // A rate of 2.50 on 1001.00 gives 25.025, a tie that goes to the even cent, 25.02; on 1003.00
    // it gives 25.075 and so 25.08.
    return (taxa * total).divide(Decimal(100), 2, Decimal::Rounding::HalfEven);
}

QStringList RelatorioVendedorComissaoMarca::cabecalhoColunas() const
{
    return {QStringLiteral("MARCA                                            %             TOTAL     COMISSAO               ")};
}

// Returns two or three queries over the same orders: the lines per salesperson, brand and rate,
// the totals per salesperson and brand, and, when one salesperson is chosen, that person's
// tele-sales. fimGrupo() reads the second and third as tables 1 and 2, so their order is fixed.
QList<ConsultaRelatorio> RelatorioVendedorComissaoMarca::consultas() const
{
    QVariantMap p = parametrosBase();
    const bool um = temCodigo(QStringLiteral("VENDEDOR"));
    p.insert(QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR")));
    // the orders counted: species that add, salesperson in the register
    const QString pedidos = QStringLiteral("JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE JOIN VENDEDOR V ON V.VENDEDOR = "
                                           "P.VENDEDOR WHERE")
                            + pedidosDoPeriodo() + QStringLiteral("AND E.OPERACAO = '+' ")
                            + (um ? QStringLiteral("AND P.VENDEDOR = :VENDEDOR ") : QString());
    // The fragments are glued together with no space after WHERE or after AS TOTAL, so the helper
    // texts must bring their own spaces at both ends. MARCA is a left join: items whose brand is
    // not registered still count, with no description.
    const QString itens = itensDoPeriodo() + QStringLiteral("LEFT JOIN MARCA M ON M.MARCA = PR.MARCA ") + pedidos;
    // COMISSAO is part of the grouping, so a brand sold at 2% and at 3% by one person gives two
    // rows here but one row in the query below. Both sort by salesperson first, which lets
    // fimGrupo() follow the groups in step.
    const QString comissao = QStringLiteral("SELECT P.VENDEDOR, MAX(V.NOME) AS NOME, PR.MARCA, MAX(M.DESCRICAO) AS "
                                            "DESCRICAO, I.COMISSAO, SUM(I.QTD) AS QTD, SUM(")
                             + valorItem() + QStringLiteral(") AS TOTAL") + itens
                             + QStringLiteral("GROUP BY P.VENDEDOR, PR.MARCA, I.COMISSAO ORDER BY 1, 3, 5");
    const QString marcas = QStringLiteral("SELECT P.VENDEDOR, PR.MARCA, MAX(M.DESCRICAO) AS DESCRICAO, SUM(I.QTD) AS QTD, "
                                          "SUM(")
                           + valorItem() + QStringLiteral(") AS TOTAL") + itens
                           + QStringLiteral("GROUP BY P.VENDEDOR, PR.MARCA ORDER BY 1, 2");
    QList<ConsultaRelatorio> q{consulta(comissao, p), consulta(marcas, p)};
    if (um)
        q << consulta(QStringLiteral("SELECT P.PEDIDO, P.TOTAL, TV.NOME AS TELE_VENDEDOR FROM PEDIDO P "
                                     "JOIN VENDEDOR TV ON TV.VENDEDOR = P.TELE_VENDEDOR ")
                          + pedidos + QStringLiteral("ORDER BY P.PEDIDO"),
                      p);
    return q;
}

GrupoRelatorio RelatorioVendedorComissaoMarca::grupo() const
{
    return porChave(QStringLiteral("VENDEDOR"));
}

void RelatorioVendedorComissaoMarca::inicioGrupo(const ReportRow &row)
{
    verificarPagina();
    // Kept because fimGrupo() gets no row and needs the code to pick out this person's brands.
    vendedor_ = row.valor(QStringLiteral("VENDEDOR"));
    soma_ = comissao_ = Decimal();
    // With Linha at 10, row 10 stays blank, the name goes to 11, the rule to 12 and the first
    // detail to 13.
    RELATORIO.ImpF(Linha + 1, 1,
                   QStringLiteral("vendedor :") + row.texto(QStringLiteral("VENDEDOR")).trimmed() + QStringLiteral("-")
                       + row.texto(QStringLiteral("NOME")).trimmed(),
                   Estilo::Negrito);
    regua(Linha + 2);
    Linha += 3;
}

void RelatorioVendedorComissaoMarca::detalhe(const ReportRow &row)
{
    const Decimal taxa = row.numero(QStringLiteral("COMISSAO"));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    const Decimal comissao = Comissao(taxa, total);
    RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("MARCA")), 3) + QStringLiteral("-"));
    RELATORIO.Imp(Linha, 5, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 35, u'.'));
    valor(Linha, 45, taxa, QStringLiteral("##0.00"));
    valor(Linha, 60, total, QStringLiteral("###,##0.00"));
    valor(Linha, 72, comissao, QStringLiteral("###,##0.00"));
    // The rounded figure is summed, so the total agrees with the printed lines: two commissions of
    // 25.025 print as 25.02 each and add up to 50.04, not 50.05.
    comissao_ += comissao;
    soma_ += total;
    ++Registros;
    ++Linha;
}

// Closes a salesperson in three blocks: the commission totals, the list by brand and the
// tele-sales. soma_ serves each block in turn, so it is cleared after being printed and before the
// next block adds to it; comissao_ waits for inicioGrupo().
void RelatorioVendedorComissaoMarca::fimGrupo()
{
    const QString m = QStringLiteral("###,##0.00");
    regua(Linha);
    valor(Linha + 1, 72, comissao_, m, Estilo::Negrito);
    valor(Linha + 1, 60, soma_, m, Estilo::Negrito);
    regua(Linha + 2);
    Linha += 4;
    soma_ = Decimal();

    // the salesperson's brands, one line each
    const ReportTable &marcas = tabela(1);
    const int chave = marcas.indice(QStringLiteral("VENDEDOR"));
    // marca_ carries on from where the previous group stopped and halts at the first row of
    // another salesperson. This holds while both queries sort by salesperson and cover the same
    // people; a row left behind would block the index, and later groups would list no brands.
    while (marca_ < marcas.size() && marcas.linhas[marca_][chave] == vendedor_) {
        const ReportRow row(marcas, marca_++);
        verificarPagina();
        const Decimal total = row.numero(QStringLiteral("TOTAL"));
        RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("MARCA")), 3) + QStringLiteral("-"));
        RELATORIO.Imp(Linha, 5, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 35, u'.'));
        valor(Linha, 60, total, m);
        soma_ += total;
        ++Linha;
    }
    regua(Linha);
    valor(Linha + 1, 60, soma_, m, Estilo::Negrito);
    Linha += 8;

    // the tele-sales of the salesperson chosen
    regua(Linha);
    RELATORIO.Imp(Linha + 1, 1, QStringLiteral("TELE VENDAS NO PERIODO "));
    regua(Linha + 2);
    RELATORIO.Imp(Linha + 3, 1, QStringLiteral("PEDIDO   TELE VENDEDOR                                          TOTAL"));
    regua(Linha + 4);
    Linha += 5;
    soma_ = Decimal();
    const ReportTable &tele = tabela(2);
    // Runs through the table from its start with no test of the salesperson, since the query
    // already restricts the orders to the one chosen.
    for (int i = 0; i < tele.size(); ++i) {
        const ReportRow row(tele, i);
        verificarPagina();
        const Decimal total = row.numero(QStringLiteral("TOTAL"));
        RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("PEDIDO")), 7));
        RELATORIO.Imp(Linha, 10, ajustar(row.texto(QStringLiteral("TELE_VENDEDOR")).trimmed(), 25));
        valor(Linha, 60, total, m);
        soma_ += total;
        ++Linha;
    }
    regua(Linha);
    valor(Linha + 1, 60, soma_, m);
    Linha += 2;
}

// ------------------------------------------------------------ TRELVENDA_MEDICAMENTO_PRODUTO

QStringList RelatorioProdutoResultado::cabecalhoColunas() const
{
    return {QStringLiteral("P R O D U T O                                         QUANTIDADE       CUSTO              TOTAL ")};
}

// One row per product, sorted by description and then by code, so that equal descriptions keep a
// fixed order. Both costs come along for detalhe() to pick from; COALESCE makes the sum 0, not
// null, when no item has a cost, and 0 is the value tested there.
QList<ConsultaRelatorio> RelatorioProdutoResultado::consultas() const
{
    const QString sql = QStringLiteral("SELECT I.PRODUTO, MAX(PR.DESCRICAO) AS DESCRICAO, SUM(I.QTD) AS QTDD, "
                                       "SUM(COALESCE(PR.PRECO_COMPRA, 0) * I.QTD) AS COMPRA, "
                                       "SUM(COALESCE(I.CUSTO, 0) * I.QTD) AS CUSTO, SUM(")
                        + valorItem() + QStringLiteral(") AS TOTAL") + itensDoPeriodo() + QStringLiteral("WHERE")
                        + pedidosDoPeriodo() + QStringLiteral("GROUP BY I.PRODUTO ORDER BY 2, 1");
    return {consulta(sql, parametrosBase())};
}

CabecalhoPadrao RelatorioProdutoResultado::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.rotuloPagina = QStringLiteral("Página.:");
    c.rotuloEmissao = QStringLiteral("Emissão:");
    return c;
}

void RelatorioProdutoResultado::detalhe(const ReportRow &row)
{
    const Decimal custoItens = row.numero(QStringLiteral("CUSTO"));
    // The choice is made on the product's sums, not item by item. Five units without a cost and
    // with a purchase price of 3.20 give CUSTO 0 and so 16.00 from COMPRA; a CUSTO other than zero
    // is used as it is.
    const Decimal custo = custoItens.isZero() ? row.numero(QStringLiteral("COMPRA")) : custoItens;
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    const QString m = QStringLiteral("#,###,##0.00");
    RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("PRODUTO")), 6) + QStringLiteral("-"));
    RELATORIO.Imp(Linha, 8, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 45, u'.'));
    valor(Linha, 55, row.numero(QStringLiteral("QTDD")), QStringLiteral("#####0"));
    valor(Linha, 65, custo, m);
    valor(Linha, 85, total, m);
    custo_ += custo;
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelatorioProdutoResultado::linhasFinais()
{
    const QString m = QStringLiteral("#,###,##0.00");
    regua(Linha);
    RELATORIO.ImpF(Linha + 1, 1, QString::number(Registros) + QStringLiteral(" Registros"), Estilo::Negrito);
    valor(Linha + 1, 65, custo_, m, Estilo::Negrito);
    valor(Linha + 1, 85, total_, m, Estilo::Negrito);
    RELATORIO.ImpF(Linha + 3, 70, QStringLiteral("Resultado R$:"), Estilo::Negrito);
    // Sales less cost: 1,500.00 against 1,100.00 gives 400.00, and the result is negative when the
    // cost is higher.
    valor(Linha + 3, 85, total_ - custo_, m, Estilo::Negrito);
    Linha += 4;
}

// ------------------------------------------------------------ TRELVENDA_MEDICAMENTO_CLIENTE_MARCA

QStringList RelatorioClienteMarcas::cabecalhoColunas() const
{
    return {QStringLiteral("MARCA                                                           TOTAL                           ")};
}

QList<ConsultaRelatorio> RelatorioClienteMarcas::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("CLIENTE"), codigo(QStringLiteral("CLIENTE")));
    const QString sql = QStringLiteral("SELECT PR.MARCA, MAX(M.DESCRICAO) AS DESCRICAO, SUM(I.QTD) AS QTD, SUM(")
                        + valorItem() + QStringLiteral(") AS TOTAL") + itensDoPeriodo()
                        + QStringLiteral("LEFT JOIN MARCA M ON M.MARCA = PR.MARCA WHERE") + pedidosDoPeriodo()
                        + QStringLiteral("AND P.CLIENTE = :CLIENTE GROUP BY PR.MARCA ORDER BY 2, 1");
    // The name query must stay second: cabecalho() reads it with nome(1), while the rows printed
    // by detalhe() come from the first.
    return {consulta(sql, p),
            consultaNome(QStringLiteral("CLIENTE"))};
}

CabecalhoPadrao RelatorioClienteMarcas::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.linhasExtras << LinhaCabecalho{
        QStringLiteral("CLIENTE : ") + codigoNome(codigo(QStringLiteral("CLIENTE")), 3, nome(1)), Estilo::Negrito};
    return c;
}

void RelatorioClienteMarcas::detalhe(const ReportRow &row)
{
    const Decimal qtd = row.numero(QStringLiteral("QTD"));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("MARCA")), 3) + QStringLiteral("-"));
    RELATORIO.Imp(Linha, 5, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 35, u'.'));
    valor(Linha, 45, qtd, QStringLiteral("#####0"));
    valor(Linha, 60, total, QStringLiteral("###,##0.00"));
    qtd_ += inteiro(qtd);
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelatorioClienteMarcas::linhasFinais()
{
    regua(Linha);
    valor(Linha + 1, 45, qtd_, QStringLiteral("#####0"));
    valor(Linha + 1, 60, total_, QStringLiteral("###,##0.00"));
    Linha += 2;
}

// ------------------------------------------------------------ TRELVENDA_MEDICAMENTO_PRODUTO_CLIENTE

QStringList RelatorioVendedorProdutoPedidos::cabecalhoColunas() const
{
    return {QStringLiteral("PEDIDO   CLIENTE RAZAO SOCIAL                                QTDD               TOTAL           ")};
}

// An order with the product on two lines, of 3 and 5 units, gives one row with 8. RAZAO goes
// through MAX because it is not in the GROUP BY. The inner join to CLIENTE leaves out orders whose
// customer is not registered.
QList<ConsultaRelatorio> RelatorioVendedorProdutoPedidos::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR")));
    p.insert(QStringLiteral("PRODUTO"), codigo(QStringLiteral("PRODUTO")));
    // one line per order, however many item lines carry the product
    const QString sql = QStringLiteral("SELECT P.PEDIDO, P.CLIENTE, MAX(C.RAZAO) AS RAZAO, SUM(I.QTD) AS QTD, SUM(")
                        + valorItem() + QStringLiteral(") AS TOTAL") + itensDoPeriodo()
                        + QStringLiteral("JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE WHERE") + pedidosDoPeriodo()
                        + QStringLiteral("AND P.VENDEDOR = :VENDEDOR AND I.PRODUTO = :PRODUTO "
                                         "GROUP BY P.PEDIDO, P.CLIENTE ORDER BY 3, 2, 1");
    return {consulta(sql, p), consultaNome(QStringLiteral("VENDEDOR"))};
}

CabecalhoPadrao RelatorioVendedorProdutoPedidos::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.linhasExtras << LinhaCabecalho{
        QStringLiteral("VENDEDOR : ") + codigoNome(codigo(QStringLiteral("VENDEDOR")), 3, nome(1)), Estilo::Negrito};
    return c;
}

void RelatorioVendedorProdutoPedidos::detalhe(const ReportRow &row)
{
    const Decimal qtd = row.numero(QStringLiteral("QTD"));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 1, direita(row.texto(QStringLiteral("PEDIDO")), 7));
    RELATORIO.Imp(Linha, 10, zeros(row.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-"));
    RELATORIO.Imp(Linha, 16, ajustar(row.texto(QStringLiteral("RAZAO")).trimmed(), 40, u'.'));
    valor(Linha, 60, qtd, QStringLiteral("#####0"));
    valor(Linha, 76, total, QStringLiteral("###,##0.00"));
    qtd_ += inteiro(qtd);
    total_ += total;
    ++Registros;
    ++Linha;
}

// The columns 60 and 76 and the masks repeat those of detalhe(), so the totals stand under their
// figures; a change to one needs the same change in the other.
void RelatorioVendedorProdutoPedidos::linhasFinais()
{
    regua(Linha);
    valor(Linha + 1, 60, qtd_, QStringLiteral("#####0"), Estilo::Negrito);
    valor(Linha + 1, 76, total_, QStringLiteral("###,##0.00"), Estilo::Negrito);
    Linha += 2;
}
