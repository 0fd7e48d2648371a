/*
 * Prints four sales reports by product brand, each a subclass that gives the shared base its SQL,
 * headings, row layout and closing lines. The first query of consultas() supplies the rows that
 * reach detalhe(); the later ones are read by position, through nome(n) or tabela(n), so the order
 * of that list is a contract. configurar() zeroes the totals, detalhe() prints a row and adds to
 * them, and linhasFinais() prints them. Linha is the shared print cursor: code that prints at an
 * offset from it must then move it past what was printed.
 */
#include "brand_sales_reports.h"

#include "core/data/query.h"
#include "core/utils/date_routines.h"

#include <cmath>

// ------------------------------------------------------------ TRELVENDAS_MARCA

QStringList RelatorioVendasMarca::cabecalhoColunas() const
{
    // Laid out by character position: DESCRICAO starts at column 12, where detalhe() prints it, so
    // a column moved there has to move here too.
    return {QStringLiteral("PRODUTO    DESCRICAO                                        QTDD            TOTAL     PCO MEDIO ")};
}

// Groups the period's items by product code. MAX() picks a description without adding it to the
// GROUP BY, and ORDER BY 2, 1 sorts by that description, with the code settling equal names.
QList<ConsultaRelatorio> RelatorioVendasMarca::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("MARCA"), codigo(QStringLiteral("MARCA")));
    // the gross value: quantity x price, discounts not deducted
    const QString sql = QStringLiteral("SELECT I.PRODUTO, MAX(PR.DESCRICAO) AS DESCRICAO, SUM(I.QTD) AS QTD, "
                                       "SUM(I.QTD * I.VALOR) AS TOTAL")
                        + itensDoPeriodo() + QStringLiteral("WHERE") + pedidosDoPeriodo()
                        + QStringLiteral("AND PR.MARCA = :MARCA GROUP BY I.PRODUTO ORDER BY 2, 1");
    return {consulta(sql, p), consultaNome(QStringLiteral("MARCA"))};
}

CabecalhoPadrao RelatorioVendasMarca::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    c.linhasExtras << LinhaCabecalho{QStringLiteral("MARCA : ") + codigoNome(codigo(QStringLiteral("MARCA")), 3, nome(1)),
                                     Estilo::Negrito};
    return c;
}

void RelatorioVendasMarca::configurar(TextReport &)
{
    qtd_ = total_ = Decimal();
}

void RelatorioVendasMarca::detalhe(const ReportRow &row)
{
    const Decimal qtd = row.numero(QStringLiteral("QTD"));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 1, row.texto(QStringLiteral("PRODUTO")).trimmed());
    RELATORIO.Imp(Linha, 12, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 47));
    valor(Linha, 60, qtd, QStringLiteral("####0"));
    valor(Linha, 72, total, QStringLiteral("###,##0.00"));
    // The mean price is total over quantity: 100.00 for 3 units prints 33.33. A quantity of zero
    // or below prints 0 instead of being divided by.
    const Decimal medio = qtd > Decimal() ? total.divide(qtd, 2, Decimal::Rounding::HalfEven) : Decimal();
    valor(Linha, 86, medio, QStringLiteral("###,##0.00"));
    qtd_ += qtd;
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelatorioVendasMarca::linhasFinais()
{
    regua(Linha);
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    valor(Linha + 1, 60, qtd_, QStringLiteral("####0"));
    valor(Linha + 1, 70, total_, QStringLiteral("#,###,##0.00"));
    Linha += 3;
}

// ------------------------------------------------------------ TRELVENDA_VENDEDOR_MARCA

double RelatorioVendedorMarca::diasDesde(const QDateTime &cadastro, const QDateTime &agora)
{
    // msecsTo() counts from registration to now, so 36 hours give 1.5 and a registration later
    // than `agora` gives a negative number.
    return double(cadastro.msecsTo(agora)) / 86400000.0;
}

QString RelatorioVendedorMarca::textoDias(double dias)
{
    // Shortest form means no padding zeros. QString::number() ignores the locale, so the separator
    // to swap is always its dot.
    return QString::number(dias, 'g', QLocale::FloatingPointShortest).replace(u'.', u',');
}

QStringList RelatorioVendedorMarca::cabecalhoColunas() const
{
    return {QStringLiteral("PRODUTO       DESCRICAO                                                 QTD               TOTAL ")};
}

// Positions matter to the rest of the class: 0 feeds detalhe(), 1 and 2 are the buyers and lapsed
// customers that linhasFinais() takes with tabela(), 3 and 4 are the names in cabecalho().
QList<ConsultaRelatorio> RelatorioVendedorMarca::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR")));
    p.insert(QStringLiteral("MARCA"), codigo(QStringLiteral("MARCA")));
    // Both ends of the period move back 180 days, keeping its length. A period that starts on 1
    // July of a common year looks for last orders from 2 January on.
    p.insert(QStringLiteral("INICIO_180"), DataInicio().addDays(-180));
    p.insert(QStringLiteral("FINAL_180"), DataFinal().addDays(-180));
    const QString itens = itensDoPeriodo() + QStringLiteral("WHERE") + pedidosDoPeriodo()
                          + QStringLiteral("AND P.VENDEDOR = :VENDEDOR AND PR.MARCA = :MARCA ");
    const QString produtos = QStringLiteral("SELECT I.PRODUTO, MAX(PR.DESCRICAO) AS DESCRICAO, SUM(I.QTD) AS QUANTIDADE, "
                                            "SUM(") + valorItem() + QStringLiteral(") AS TOTAL")
                             + itens + QStringLiteral("GROUP BY I.PRODUTO ORDER BY 2, 1");
    // EXISTS lists a customer row once however many matching items were bought; a join to the
    // items would repeat the customer per item.
    const QString clientes = QStringLiteral("SELECT C.CLIENTE, C.RAZAO, C.CADASTRO FROM CLIENTE C WHERE EXISTS "
                                            "(SELECT 1") + itens + QStringLiteral("AND P.CLIENTE = C.CLIENTE) "
                                                                                 "ORDER BY C.RAZAO, C.CLIENTE");
    // Uses the customer's own last order date and salesperson, with no brand condition. BETWEEN
    // also drops customers whose ULTIMO_PEDIDO_DATA is NULL.
    const QString negativados = QStringLiteral(
        "SELECT C.CLIENTE, C.RAZAO, C.ULTIMO_PEDIDO_DATA AS DATA, CI.DESCRICAO, CI.UF FROM CLIENTE C "
        "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE C.EMPRESA = :EMPRESA AND C.VENDEDOR = :VENDEDOR "
        "AND C.ULTIMO_PEDIDO_DATA BETWEEN :INICIO_180 AND :FINAL_180 ORDER BY C.RAZAO, C.CLIENTE");
    return {consulta(produtos, p), consulta(clientes, p), consulta(negativados, p),
            consultaNome(QStringLiteral("VENDEDOR")), consultaNome(QStringLiteral("MARCA"))};
}

CabecalhoPadrao RelatorioVendedorMarca::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    c.linhasExtras << LinhaCabecalho{QStringLiteral("VENDEDOR :") + codigoNome(codigo(QStringLiteral("VENDEDOR")), 3, nome(3)),
                                     Estilo::Negrito}
                   << LinhaCabecalho{QStringLiteral("MARCA....:") + codigoNome(codigo(QStringLiteral("MARCA")), 3, nome(4)),
                                     Estilo::Negrito};
    return c;
}

void RelatorioVendedorMarca::configurar(TextReport &)
{
    qtd_ = total_ = Decimal();
}

void RelatorioVendedorMarca::detalhe(const ReportRow &row)
{
    const Decimal qtd = row.numero(QStringLiteral("QUANTIDADE"));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("PRODUTO")), 10));
    RELATORIO.Imp(Linha, 15, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 50, u'.'));
    valor(Linha, 70, qtd, QStringLiteral("#####0"));
    valor(Linha, 86, total, QStringLiteral("###,##0.00"));
    qtd_ += inteiro(qtd);
    total_ += total;
    ++Registros;
    ++Linha;
}

// Closes the product table and then prints two more lists on the same cursor. Those rows do not
// pass through detalhe(), so each loop calls verificarPagina() itself before a row.
void RelatorioVendedorMarca::linhasFinais()
{
    regua(Linha);
    valor(Linha + 1, 70, qtd_, QStringLiteral("#####0"));
    valor(Linha + 1, 84, total_, QStringLiteral("#,###,##0.00"));
    Linha += 2;

    // the customers who bought the brand
    const QDateTime agora = this->agora();
    const ReportTable &clientes = tabela(1);
    for (int i = 0; i < clientes.size(); ++i) {
        const ReportRow row(clientes, i);
        verificarPagina();
        const QDateTime cadastro = row.valor(QStringLiteral("CADASTRO")).toDateTime();
        // A missing registration date leaves 0 days, which would pass the <= 180 test below, hence
        // the separate isValid() check there.
        const double dias = cadastro.isValid() ? diasDesde(cadastro, agora) : 0;
        // The fraction counts: exactly 180 days is still new, 180 days and 6 hours (180.25) is
        // not.
        if (cadastro.isValid() && dias <= 180)
            RELATORIO.ImpF(Linha, 72, QStringLiteral("Novo !!!"), Estilo::Negrito);
        RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("CLIENTE")), 5));
        RELATORIO.Imp(Linha, 8, ajustar(row.texto(QStringLiteral("RAZAO")).trimmed(), 35, u'.'));
        RELATORIO.Imp(Linha, 50, ajustar(data(cadastro.date()), 10));
        if (cadastro.isValid())
            RELATORIO.Imp(Linha, 62, textoDias(dias) + QStringLiteral(" dia(s)"));
        ++Linha;
    }
    regua(Linha);
    RELATORIO.ImpF(Linha + 1, 1, QString::number(clientes.size()) + QStringLiteral(" Cliente(s)"), Estilo::Negrito);
    Linha += 4;

    // the salesperson's lapsed customers
    const ReportTable &negativados = tabela(2);
    for (int i = 0; i < negativados.size(); ++i) {
        const ReportRow row(negativados, i);
        verificarPagina();
        const QDate ultimo = row.data(QStringLiteral("DATA"));
        RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("CLIENTE")), 5));
        RELATORIO.Imp(Linha, 8, ajustar(row.texto(QStringLiteral("RAZAO")).trimmed(), 35, u'.'));
        RELATORIO.Imp(Linha, 50, ajustar(data(ultimo), 10));
        // Counted from today to the last order, so an order of 200 days ago prints as -200.
        RELATORIO.Imp(Linha, 62, QString::number(hoje().daysTo(ultimo)) + QStringLiteral(" dia(s)"));
        ++Linha;
    }
    regua(Linha);
    RELATORIO.ImpF(Linha + 1, 1, QString::number(negativados.size()) + QStringLiteral(" Negativado(s)"),
                   Estilo::Negrito);
    Linha += 2;
}

// ------------------------------------------------------------ TRELVENDA_MARCA_GERAL

Decimal RelatorioMarcaGeral::Margem(const Decimal &venda, const Decimal &custo)
{
    // The margin is taken over cost, not over the sale: 150 sold at a cost of 120 gives 30 x 100 /
    // 120 = 25.00, and 90 sold at a cost of 120 gives -25.00. The guard also keeps a zero cost out
    // of the divisor.
    if (!(venda > Decimal()) || !(custo > Decimal()))
        return Decimal();
    return ((venda - custo) * Decimal(100)).divide(custo, 2, Decimal::Rounding::HalfEven);
}

Decimal RelatorioMarcaGeral::EntradaMarca(const ReportRow &row)
{
    return row.numero(QStringLiteral("ENTRADA"));
}

QStringList RelatorioMarcaGeral::cabecalhoColunas() const
{
    return {QStringLiteral("                                            PRECO          PRECO          MARGEM                "),
            QStringLiteral("MARCA                         QTDD          VENDA          CUSTO          LUCRO                 ")};
}

// Purchases come from a correlated subquery because joining them to the sales items would multiply
// the quantities of both sides. It reuses :EMPRESA, :SITUACAO, :INICIO and :FINAL as bound by
// parametrosBase(). The rows start from sold items, so a brand that was only purchased has no
// line.
QList<ConsultaRelatorio> RelatorioMarcaGeral::consultas() const
{
    const QVariantMap p = parametrosBase();
    // The join to MARCA is part of the text shared by both queries, so an item whose brand has no
    // MARCA row is left out of the rows and of the totals alike.
    const QString itens = itensDoPeriodo() + QStringLiteral("JOIN MARCA M ON M.MARCA = PR.MARCA WHERE")
                          + pedidosDoPeriodo();
    // the purchased quantity of each brand (EntradaMarca) comes with its row
    const QString marcas =
        QStringLiteral("SELECT PR.MARCA, MAX(M.DESCRICAO) AS DESCRICAO, SUM(I.QTD) AS QTDD, SUM(") + valorItem()
        + QStringLiteral(") AS TOTAL_VENDA, SUM(I.QTD * COALESCE(I.CUSTO, 0)) AS TOTAL_CUSTO, "
                         "(SELECT SUM(CI.QUANT) FROM COMPRA_ITEM CI JOIN COMPRA C ON C.COMPRA = CI.COMPRA "
                         "AND C.EMPRESA = CI.EMPRESA JOIN PRODUTO PC ON PC.EMPRESA = CI.EMPRESA AND PC.PRODUTO = CI.PRODUTO "
                         "WHERE C.EMPRESA = :EMPRESA AND C.SITUACAO = :SITUACAO AND C.EMISSAO BETWEEN :INICIO AND :FINAL "
                         "AND PC.MARCA = PR.MARCA) AS ENTRADA")
        + itens + QStringLiteral("GROUP BY PR.MARCA ORDER BY 2, 1");
    const QString totais = QStringLiteral("SELECT SUM(I.QTD) AS TOTAL_QTDD, SUM(") + valorItem()
                           + QStringLiteral(") AS TOTAL_VENDA, SUM(I.QTD * COALESCE(I.CUSTO, 0)) AS TOTAL_CUSTO") + itens;
    return {consulta(marcas, p), consulta(totais, p)};
}

CabecalhoPadrao RelatorioMarcaGeral::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    return c;
}

void RelatorioMarcaGeral::configurar(TextReport &)
{
    venda_ = custo_ = Decimal();
}

void RelatorioMarcaGeral::detalhe(const ReportRow &row)
{
    const Decimal venda = row.numero(QStringLiteral("TOTAL_VENDA"));
    const Decimal custo = row.numero(QStringLiteral("TOTAL_CUSTO"));
    RELATORIO.Imp(Linha, 1, row.texto(QStringLiteral("MARCA")).trimmed());
    RELATORIO.Imp(Linha, 4, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 20));
    valor(Linha, 25, EntradaMarca(row), QStringLiteral("###0"));
    valor(Linha, 30, inteiro(row.numero(QStringLiteral("QTDD"))), QStringLiteral("###0"));
    valor(Linha, 42, venda, QStringLiteral("###,##0.00"));
    valor(Linha, 54, custo, QStringLiteral("###,##0.00"));
    valor(Linha, 75, Margem(venda, custo), QStringLiteral("##0.00"));
    venda_ += venda;
    custo_ += custo;
    ++Registros;
    ++Linha;
}

// Prints two sets of totals: venda_ and custo_, summed from the printed rows, then in bold, three
// lines further down, the quantity and sale value computed by the totals query.
void RelatorioMarcaGeral::linhasFinais()
{
    regua(Linha);
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    valor(Linha + 1, 40, venda_, QStringLiteral("#,###,##0.00"));
    valor(Linha + 1, 52, custo_, QStringLiteral("#,###,##0.00"));
    const ReportTable &t = tabela(1);
    // Indexes 0 and 1 are TOTAL_QTDD and TOTAL_VENDA, so the SELECT order in consultas() must not
    // change alone. An empty table prints zeros.
    const Decimal qtd = t.size() ? dbvalue::toDecimal(t.linhas[0][0]) : Decimal();
    const Decimal venda = t.size() ? dbvalue::toDecimal(t.linhas[0][1]) : Decimal();
    valor(Linha + 4, 42, qtd, QStringLiteral("####0"), Estilo::Negrito);
    valor(Linha + 4, 52, venda, QStringLiteral("#,###,##0.00"), Estilo::Negrito);
    Linha += 5;
}

// ------------------------------------------------------------ TRELVENDA_CLIENTE_MARCA

QStringList RelatorioClienteMarca::cabecalhoColunas() const
{
    return {QStringLiteral("                                                                         VLR       MEDIA        "),
            QStringLiteral("CLIENTE  RAZAO SOCIAL                                    QUANTIDADE      TOTAL     MENSAL       ")};
}

// ORDER BY 5, 1 puts customers in name order and uses the code to separate two with the same name,
// which keeps a customer's rows together for the break in grupo(). Then 4, 3 order the product
// groups. The LEFT JOIN keeps products without a GRUPO row.
QList<ConsultaRelatorio> RelatorioClienteMarca::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("MARCA"), codigo(QStringLiteral("MARCA")));
    const QString sql =
        QStringLiteral("SELECT P.CLIENTE, PR.MARCA, PR.GRUPO, MAX(G.DESCRICAO) AS NOME_GRUPO, MAX(C.RAZAO) AS RAZAO, "
                       "SUM(I.QTD) AS QTDD, SUM(") + valorItem() + QStringLiteral(") AS TOTAL")
        + itensDoPeriodo()
        + QStringLiteral("JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE LEFT JOIN GRUPO G ON G.GRUPO = PR.GRUPO WHERE")
        + pedidosDoPeriodo()
        + QStringLiteral("AND PR.MARCA = :MARCA GROUP BY P.CLIENTE, PR.MARCA, PR.GRUPO ORDER BY 5, 1, 4, 3");
    return {consulta(sql, p), consultaNome(QStringLiteral("MARCA"))};
}

// A change of CLIENTE between consecutive rows closes one block and opens the next, through
// fimGrupo() and inicioGrupo().
GrupoRelatorio RelatorioClienteMarca::grupo() const
{
    return porChave(QStringLiteral("CLIENTE"));
}

CabecalhoPadrao RelatorioClienteMarca::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    // meses_ is set by configurar(), so that has to run before this heading is built.
    c.linhasExtras << LinhaCabecalho{QStringLiteral("ULTIMO(S) ") + QString::number(meses_) + QStringLiteral(" MESES"),
                                     Estilo::Negrito}
                   << LinhaCabecalho{QStringLiteral("MARCA : ") + codigoNome(codigo(QStringLiteral("MARCA")), 3, nome(1)),
                                     Estilo::Negrito};
    return c;
}

void RelatorioClienteMarca::configurar(TextReport &)
{
    meses_ = MesesEntre(DataInicio(), DataFinal());
    qtd_ = total_ = Decimal();
}

Decimal RelatorioClienteMarca::media(const Decimal &total) const
{
    // Total over months, as in 100.00 over 3 months = 33.33; a count of zero gives 0 rather than a
    // division by zero.
    return meses_ > 0 ? total.divide(Decimal(meses_), 2, Decimal::Rounding::HalfEven) : Decimal();
}

void RelatorioClienteMarca::inicioGrupo(const ReportRow &row)
{
    verificarPagina();
    qtdCli_ = totalCli_ = Decimal();
    RELATORIO.ImpF(Linha + 1, 1,
                   QStringLiteral("CLIENTE : ") + zeros(row.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-")
                       + ajustar(row.texto(QStringLiteral("RAZAO")).trimmed(), 40),
                   Estilo::Negrito);
    regua(Linha + 2);
    Linha += 3;
}

void RelatorioClienteMarca::detalhe(const ReportRow &row)
{
    const Decimal qtd = inteiro(row.numero(QStringLiteral("QTDD")));
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    RELATORIO.Imp(Linha, 5, zeros(row.valor(QStringLiteral("GRUPO")), 4) + QStringLiteral("-"));
    RELATORIO.Imp(Linha, 10, ajustar(row.texto(QStringLiteral("NOME_GRUPO")).trimmed(), 49));
    valor(Linha, 60, qtd, QStringLiteral("####0"));
    valor(Linha, 70, total, QStringLiteral("###,##0.00"));
    valor(Linha, 80, media(total), QStringLiteral("###,##0.00"));
    // Rows add to the customer's totals only; fimGrupo() passes them on to the report's totals, so
    // a customer counts there once the block closes.
    qtdCli_ += qtd;
    totalCli_ += total;
    ++Registros;
    ++Linha;
}

void RelatorioClienteMarca::fimGrupo()
{
    qtd_ += qtdCli_;
    total_ += totalCli_;
    regua(Linha);
    valor(Linha + 1, 60, qtdCli_, QStringLiteral("####0"), Estilo::Negrito);
    valor(Linha + 1, 70, totalCli_, QStringLiteral("###,##0.00"), Estilo::Negrito);
    // The mean comes from the customer's total, not from the row means: two rows of 100.00 over 3
    // months print 33.33 each, yet 200.00 gives 66.67 here.
    valor(Linha + 1, 80, media(totalCli_), QStringLiteral("###,##0.00"), Estilo::Negrito);
    Linha += 2;
}

void RelatorioClienteMarca::linhasFinais()
{
    regua(Linha);
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    valor(Linha + 2, 60, qtd_, QStringLiteral("####0"), Estilo::Negrito);
    valor(Linha + 2, 70, total_, QStringLiteral("###,##0.00"), Estilo::Negrito);
    Linha += 3;
}
