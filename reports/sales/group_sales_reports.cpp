/*
 * Defines sales reports by salesperson, product group and species: their SQL, heading lines and
 * column layout. consultas() puts the main rows at index 0 and, where codes are chosen, the
 * queries for their names after it; cabecalho() picks those names up by the same index through
 * nome(). The main rows reach detalhe(), which prints a line, adds it to the running totals and
 * advances Linha, and linhasFinais() prints the totals below a rule. Two of the classes also break
 * the rows by group, which needs SQL that keeps a group's rows together.
 */
#include "group_sales_reports.h"

#include "core/data/query.h"

// ------------------------------------------------------------ TRELVENDA_VENDEDOR_GRUPO

QStringList RelatorioVendedorGrupo::cabecalhoColunas() const
{
    return {QStringLiteral("PRODUTO       DESCRICAO                          MED  MARCA             QTD               TOTAL ")};
}

// Gives one row per product of the seller, with the seller's name as the second query. The inner
// joins to MARCA and GRUPO leave out products that have no matching brand or group, and so keep
// them out of the total as well.
QList<ConsultaRelatorio> RelatorioVendedorGrupo::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR")));
    // the product's unit and brand come with its row
    const QString sql =
        QStringLiteral("SELECT PR.GRUPO, MAX(G.DESCRICAO) AS NOME_GRUPO, I.PRODUTO, MAX(PR.DESCRICAO) AS DESCRICAO, "
                       "MAX(PR.MEDIDA) AS MEDIDA, MAX(M.DESCRICAO) AS NOME_MARCA, SUM(I.QTD) AS QUANTIDADE, SUM(")
        + valorItem() + QStringLiteral(") AS TOTAL") + itensDoPeriodo()
        + QStringLiteral("JOIN MARCA M ON M.MARCA = PR.MARCA JOIN GRUPO G ON G.GRUPO = PR.GRUPO WHERE")
        + pedidosDoPeriodo()
        + QStringLiteral("AND P.VENDEDOR = :VENDEDOR GROUP BY PR.GRUPO, I.PRODUTO ORDER BY 2, 1, 4, 3");
    return {consulta(sql, p), consultaNome(QStringLiteral("VENDEDOR"))};
}

GrupoRelatorio RelatorioVendedorGrupo::grupo() const
{
    return porChave(QStringLiteral("GRUPO"));
}

CabecalhoPadrao RelatorioVendedorGrupo::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    // Shows the seller code as it stands in the parameters, without the padding to 3 that the
    // other seller reports ask of codigoNome(). nome(1) matches the position of the name query in
    // consultas().
    c.linhasExtras << LinhaCabecalho{QStringLiteral("VENDEDOR :") + Parametros.value(QStringLiteral("VENDEDOR")).toString()
                                         + QStringLiteral("-") + nome(1),
                                     Estilo::Normal};
    return c;
}

// Takes two lines, the group name and a rule. No subtotal is reset here because total_ runs on
// across the groups.
void RelatorioVendedorGrupo::inicioGrupo(const ReportRow &row)
{
    RELATORIO.ImpF(Linha, 1,
                   QStringLiteral("GRUPO : ") + codigoNome(int(dbvalue::toInt(row.valor(QStringLiteral("GRUPO")))), 3, row.texto(QStringLiteral("NOME_GRUPO")).trimmed()),
                   Estilo::Negrito | Estilo::Expandido);
    regua(Linha + 1);
    Linha += 2;
}

void RelatorioVendedorGrupo::detalhe(const ReportRow &row)
{
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 1, row.texto(QStringLiteral("PRODUTO")).trimmed());
    // The widths leave a free column before the next field: 15 + 34 = 49 with the unit at 50, then
    // 50 + 3 = 53 with the brand at 55.
    RELATORIO.Imp(Linha, 15, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 34, u'.'));
    RELATORIO.Imp(Linha, 50, ajustar(row.texto(QStringLiteral("MEDIDA")).trimmed(), 3, u'.'));
    RELATORIO.Imp(Linha, 55, ajustar(row.texto(QStringLiteral("NOME_MARCA")).trimmed(), 10));
    valor(Linha, 70, row.numero(QStringLiteral("QUANTIDADE")), QStringLiteral("#####0"));
    valor(Linha, 86, total, QStringLiteral("###,##0.00"));
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelatorioVendedorGrupo::linhasFinais()
{
    regua(Linha);
    // The total starts two columns left of the lines above because its mask is two characters
    // longer: 84 + 12 and 86 + 10 both end at column 95, so the decimals line up.
    valor(Linha + 1, 84, total_, QStringLiteral("#,###,##0.00"));
    Linha += 2;
}

// ------------------------------------------------------------ TRELVENDA_VENDEDOR_GRUPO_ANALITICO

QStringList RelatorioVendedorGrupoAnalitico::cabecalhoColunas() const
{
    return {QStringLiteral("PRODUTO    DESCRICAO                                                         QTD         TOTAL  ")};
}

// Restricts the rows to one seller and one group, so no group break is needed and the group is
// named in the page heading. An order without a matching ESPECIE row is left out by the inner
// join, while a missing GRUPO row only leaves the group name null.
QList<ConsultaRelatorio> RelatorioVendedorGrupoAnalitico::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR")));
    p.insert(QStringLiteral("GRUPO"), codigo(QStringLiteral("GRUPO")));
    // one line per product, whatever species its orders were paid with
    const QString sql =
        QStringLiteral("SELECT PR.GRUPO, MAX(G.DESCRICAO) AS GRUPO_DESCRICAO, I.PRODUTO, MAX(PR.DESCRICAO) AS "
                       "PRODUTO_DESCRICAO, SUM(I.QTD) AS QTD, SUM(")
        + valorItem() + QStringLiteral(") AS TOTAL") + itensDoPeriodo()
        + QStringLiteral("JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE LEFT JOIN GRUPO G ON G.GRUPO = PR.GRUPO WHERE")
        + pedidosDoPeriodo()
        + QStringLiteral("AND P.VENDEDOR = :VENDEDOR AND PR.GRUPO = :GRUPO GROUP BY PR.GRUPO, I.PRODUTO "
                         "ORDER BY 2, 1, 4, 3");
    // The positions matter: cabecalho() reads the seller as nome(1) and the group as nome(2). A
    // query inserted before them would shift both names.
    return {consulta(sql, p), consultaNome(QStringLiteral("VENDEDOR")),
            consultaNome(QStringLiteral("GRUPO"))};
}

CabecalhoPadrao RelatorioVendedorGrupoAnalitico::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.linhasExtras << LinhaCabecalho{QStringLiteral("VENDEDOR :") + codigoNome(codigo(QStringLiteral("VENDEDOR")), 3, nome(1)),
                                     Estilo::Negrito}
                   << LinhaCabecalho{QStringLiteral("GRUPO....:") + codigoNome(codigo(QStringLiteral("GRUPO")), 3, nome(2)),
                                     Estilo::Negrito};
    return c;
}

void RelatorioVendedorGrupoAnalitico::detalhe(const ReportRow &row)
{
    const Decimal qtd = row.numero(QStringLiteral("QTD"));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("PRODUTO")), 6));
    RELATORIO.Imp(Linha, 12, ajustar(row.texto(QStringLiteral("PRODUTO_DESCRICAO")).trimmed(), 60));
    valor(Linha, 75, qtd, QStringLiteral("#####0"));
    valor(Linha, 85, total, QStringLiteral("###,##0.00"));
    // The quantity passes through inteiro() before it is added, while the line above prints it as
    // read. The sum in linhasFinais() is therefore made of whole units.
    qtd_ += inteiro(qtd);
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelatorioVendedorGrupoAnalitico::linhasFinais()
{
    regua(Linha);
    valor(Linha + 1, 75, qtd_, QStringLiteral("#####0"), Estilo::Negrito);
    valor(Linha + 1, 85, total_, QStringLiteral("###,##0.00"), Estilo::Negrito);
    Linha += 2;
}

// ------------------------------------------------------------ TRELVENDA_VENDEDOR_ESPECIE

QStringList RelatorioVendedorEspecie::cabecalhoColunas() const
{
    return {QStringLiteral("CLIENTE  RAZAO SOCIAL                                                   PEDIDO            TOTAL ")};
}

// Lists orders instead of products, one row each, and takes P.TOTAL from the order itself, so no
// items are joined or summed. Since the statement has only PEDIDO and CLIENTE, the text from
// pedidosDoPeriodo() must not refer to item or product columns.
QList<ConsultaRelatorio> RelatorioVendedorEspecie::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR")));
    p.insert(QStringLiteral("ESPECIE"), codigo(QStringLiteral("ESPECIE")));
    const QString sql = QStringLiteral("SELECT P.PEDIDO, P.CLIENTE, C.RAZAO, P.TOTAL FROM PEDIDO P "
                                       "JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE WHERE")
                        + pedidosDoPeriodo()
                        + QStringLiteral("AND P.VENDEDOR = :VENDEDOR AND P.ESPECIE = :ESPECIE ORDER BY P.EMISSAO, P.PEDIDO");
    // Seller at index 1 and species at index 2, as cabecalho() expects them.
    return {consulta(sql, p), consultaNome(QStringLiteral("VENDEDOR")),
            consultaNome(QStringLiteral("ESPECIE"))};
}

CabecalhoPadrao RelatorioVendedorEspecie::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.linhasExtras << LinhaCabecalho{QStringLiteral("VENDEDOR.:") + codigoNome(codigo(QStringLiteral("VENDEDOR")), 3, nome(1)),
                                     Estilo::Negrito}
                   << LinhaCabecalho{QStringLiteral("ESPECIE..:") + codigoNome(codigo(QStringLiteral("ESPECIE")), 3, nome(2)),
                                     Estilo::Negrito};
    return c;
}

void RelatorioVendedorEspecie::detalhe(const ReportRow &row)
{
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-"));
    RELATORIO.Imp(Linha, 10, ajustar(row.texto(QStringLiteral("RAZAO")).trimmed(), 50));
    RELATORIO.Imp(Linha, 75, direita(row.texto(QStringLiteral("PEDIDO")), 4));
    valor(Linha, 86, total, QStringLiteral("###,##0.00"));
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelatorioVendedorEspecie::linhasFinais()
{
    regua(Linha);
    // Registros went up once per row and a row is one order, so this is the number of orders
    // listed.
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    valor(Linha + 1, 84, total_, QStringLiteral("#,###,##0.00"));
    Linha += 2;
}

// ------------------------------------------------------------ TRelFaturamentoGrupo

QString RelatorioFaturamentoGrupo::sqlItens()
{
    // summed per product first, so that only one row per product carries
    // its names into the sort
    return QStringLiteral("SELECT PR.GRUPO, G.DESCRICAO AS NOME_GRUPO, X.PRODUTO, PR.DESCRICAO, X.QUANTIDADE, X.TOTAL "
                          "FROM (SELECT I.PRODUTO, SUM(I.QTD) AS QUANTIDADE, SUM(")
           + valorItem()
           + QStringLiteral(") AS TOTAL FROM PEDIDO P JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
                            "WHERE")
           + pedidosDoPeriodo()
           + QStringLiteral("GROUP BY I.PRODUTO) X JOIN PRODUTO PR ON PR.EMPRESA = :EMPRESA AND PR.PRODUTO = X.PRODUTO "
                            "JOIN GRUPO G ON G.GRUPO = PR.GRUPO ORDER BY 2, 1, 4, 3");
}

// The column positions in this text are matched by hand to those in detalhe(), so moving a field
// means changing both.
QStringList RelatorioFaturamentoGrupo::cabecalhoColunas() const
{
    return {QStringLiteral("PRODUTO  DESCRICAO                                                       QTDD             TOTAL ")};
}

// The only query here: no code is chosen for this report, so there are no names to look up. The
// parameters must include EMPRESA, because the outer part of sqlItens() uses it to find the
// product; the inner sum passes on just the product number.
QList<ConsultaRelatorio> RelatorioFaturamentoGrupo::consultas() const
{
    return {consulta(sqlItens(), parametrosBase())};
}

// A new group starts when GRUPO changes between rows. The sort by group name and then code in
// sqlItens() keeps a group in one piece even if another has the same name.
GrupoRelatorio RelatorioFaturamentoGrupo::grupo() const
{
    return porChave(QStringLiteral("GRUPO"));
}

// Clears both sums along with setting the title, so that a repeated run does not start from the
// previous totals.
void RelatorioFaturamentoGrupo::configurar(TextReport &r)
{
    r.TitulodoRelatorio = QStringLiteral("Faturamento");
    grupo_ = total_ = Decimal();
}

// Starts the group's sum at zero and leaves the line at Linha blank. With Linha at 20 the name
// goes on 21, the rule on 22 and the first product on 23.
void RelatorioFaturamentoGrupo::inicioGrupo(const ReportRow &row)
{
    grupo_ = Decimal();
    RELATORIO.ImpF(Linha + 1, 1, QStringLiteral("GRUPO :") + row.texto(QStringLiteral("NOME_GRUPO")).trimmed(),
                   Estilo::Negrito);
    regua(Linha + 2);
    Linha += 3;
}

void RelatorioFaturamentoGrupo::detalhe(const ReportRow &row)
{
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("PRODUTO")), 7));
    RELATORIO.Imp(Linha, 10, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 40, u'.'));
    valor(Linha, 72, inteiro(row.numero(QStringLiteral("QUANTIDADE"))), QStringLiteral("#####0"));
    valor(Linha, 83, total, QStringLiteral("##,###,##0.00"));
    // Goes into the group's sum alone; fimGrupo() carries it to the grand total. Adding to total_
    // here as well would count each sale twice.
    grupo_ += total;
    ++Registros;
    ++Linha;
}

// Closes a group: prints its sum and moves it into total_. The mask is one character longer than
// in the lines, so it starts one column earlier: 82 + 14 and 83 + 13 both end at column 95.
void RelatorioFaturamentoGrupo::fimGrupo()
{
    regua(Linha);
    RELATORIO.ImpF(Linha + 1, 60, QStringLiteral("T O T A L :"), Estilo::Negrito);
    valor(Linha + 1, 82, grupo_, QStringLiteral("###,###,##0.00"), Estilo::Negrito);
    total_ += grupo_;
    Linha += 2;
}

// total_ holds the groups closed so far, so this has to run after the last fimGrupo().
void RelatorioFaturamentoGrupo::linhasFinais()
{
    regua(Linha);
    valor(Linha + 1, 82, total_, QStringLiteral("###,###,##0.00"), Estilo::Negrito);
    Linha += 2;
}

// ------------------------------------------------------------ TRELVENDA_PRODUTO_GRUPO

QStringList RelatorioProdutoGrupo::cabecalhoColunas() const
{
    return {QStringLiteral("GRUPO                                                   QTDD         TOTAL                      ")};
}

// Sums all products of a group into one row, sorted by group name and then code. Only orders whose
// species has the operation '+' are counted; those with another or a null operation, or with no
// species row, drop out. A null item cost counts as zero.
QList<ConsultaRelatorio> RelatorioProdutoGrupo::consultas() const
{
    const QString sql =
        QStringLiteral("SELECT PR.GRUPO, MAX(G.DESCRICAO) AS DESCRICAO, SUM(I.QTD) AS QUANTIDADE, SUM(") + valorItem()
        + QStringLiteral(") AS TOTAL, SUM(I.QTD * COALESCE(I.CUSTO, 0)) AS CUSTO") + itensDoPeriodo()
        + QStringLiteral("JOIN GRUPO G ON G.GRUPO = PR.GRUPO JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE WHERE")
        + pedidosDoPeriodo() + QStringLiteral("AND E.OPERACAO = '+' GROUP BY PR.GRUPO ORDER BY 2, 1");
    return {consulta(sql, parametrosBase())};
}

// A row is already a whole group here, so Registros counts groups and there is no break or
// subtotal.
void RelatorioProdutoGrupo::detalhe(const ReportRow &row)
{
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("GRUPO")), 6) + QStringLiteral("-"));
    RELATORIO.Imp(Linha, 8, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 50, u'.'));
    valor(Linha, 55, row.numero(QStringLiteral("QUANTIDADE")), QStringLiteral("#####0"));
    valor(Linha, 65, total, QStringLiteral("###,##0.00"));
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelatorioProdutoGrupo::linhasFinais()
{
    regua(Linha);
    // Starts two columns before the totals above for its longer mask: 63 + 12 and 65 + 10 both end
    // at column 74.
    valor(Linha + 1, 63, total_, QStringLiteral("#,###,##0.00"));
    Linha += 2;
}
