/*
 * Builds the printed purchase-order reports: SQL text with its parameters, page headings, detail
 * lines and closing totals. The base class drives a run; these overrides hand it the queries, then
 * place text at the current line Linha and move that line on themselves. The reports of a period
 * and of one supplier share one SQL text and the common columns, while the report per supplier and
 * product walks the rows itself to break on the supplier. Amounts are rounded to money before they
 * are printed and summed, so the totals agree with the printed rows. The totals are cleared in
 * configurar and grow as rows are printed.
 */
#include "purchase_reports.h"

#include "core/report/condensed_line.h"

using relestoque::Regua;
using relestoque::Zeros;

namespace {

QString Texto(const ReportRow &r, const char *campo) { return r.texto(QString::fromLatin1(campo)).trimmed(); }
Decimal Numero(const ReportRow &r, const char *campo) { return r.numero(QString::fromLatin1(campo)); }
// An invalid date, such as one from an empty column, prints as blank.
QString DataDMY(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Only the name is cut, to largura characters. With a five-digit code and largura 25 the text is
// at most 5 + 1 + 25 = 31 characters, so printed at column 25 it ends at column 55, clear of the
// buyer at column 60.
QString Fornecedor(const ReportRow &r, int largura)
{
    return Zeros(Numero(r, "FORNECEDOR"), 5) + QStringLiteral("-") + Texto(r, "FANTASIA").left(largura);
}

// the approved orders with their supplier and buyer (the buyer of the
// order's own company)
const char *const kSqlAprovadas =
    "SELECT C.EMISSAO, C.COMPRA, C.FORNECEDOR, F.FANTASIA, C.COMPRADOR, B.NOME AS NOME_COMPRADOR, C.TOTAL "
    "FROM COMPRA C JOIN FORNECEDOR F ON F.FORNECEDOR = C.FORNECEDOR "
    "JOIN COMPRADOR B ON B.EMPRESA = C.EMPRESA AND B.COMPRADOR = C.COMPRADOR "
    "WHERE C.EMPRESA = :EMPRESA AND C.SITUACAO = 'S' AND C.EMISSAO BETWEEN :INICIO AND :FINAL";

} // namespace

// ------------------------------------------------------------ by period

QStringList RelComprasPeriodo::cabecalhoColunas() const
{
    return {QStringLiteral(" EMISSAO      COMPRA    FORNECEDOR                         NOTA FISCAL                    TOTAL")};
}

CabecalhoPadrao RelComprasPeriodo::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.larguraRegua = 95;
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    c.hora = false;
    return c;
}

QList<ConsultaRelatorio> RelComprasPeriodo::consultas() const
{
    // The shared SQL stops inside its WHERE clause without a trailing space, so whatever is
    // appended must begin with a space and may add further AND conditions before the ORDER BY.
    return {{QString::fromLatin1(kSqlAprovadas) + QStringLiteral(" ORDER BY C.EMISSAO, F.FANTASIA, C.COMPRA"),
             relvendas::periodo(*this, empresa())}};
}

// Prints on the current line and adds to Total, but neither counts the row nor moves Linha. The
// calling detalhe does both, after adding its own columns to the same line.
void RelComprasPeriodo::colunasComuns(const ReportRow &row)
{
    // Rounded once and used for both the print and the sum. Two rows of 10.004 print as 10.00 each
    // and add up to 20.00, not 20.01.
    const Decimal total = ArredondarDinheiro(Numero(row, "TOTAL"));
    RELATORIO.Imp(Linha, 2, DataDMY(row.data(QStringLiteral("EMISSAO"))));
    RELATORIO.Imp(Linha, 15, Texto(row, "COMPRA"));
    RELATORIO.Imp(Linha, 25, Fornecedor(row, 25));
    RELATORIO.Imp(Linha, 84, ValorNaMascara(total, QStringLiteral("#,###,##0.00")));
    Total += total;
}

void RelComprasPeriodo::detalhe(const ReportRow &row)
{
    colunasComuns(row);
    ++Registros;
    ++Linha;
}

// Closes the report with a rule on the current line and the count and total on the next. Linha is
// not moved, so both offsets count from the line after the last order.
void RelComprasPeriodo::linhasFinais()
{
    RELATORIO.Imp(Linha, 1, Regua());
    RELATORIO.ImpF(Linha + 1, 1, QString::number(Registros) + QStringLiteral(" REGISTROS LISTADOS"), Estilo::Negrito);
    RELATORIO.Imp(Linha + 1, 60, QStringLiteral("TOTAL R$ "));
    RELATORIO.Imp(Linha + 1, 82, ValorNaMascara(Total, QStringLiteral("##,###,##0.00")));
}

// ------------------------------------------------------------ of one supplier

QStringList RelComprasFornecedor::cabecalhoColunas() const
{
    return {QStringLiteral(" EMISSAO      COMPRA    FORNECEDOR                         COMPRADOR                      TOTAL")};
}

CabecalhoPadrao RelComprasFornecedor::cabecalho() const
{
    CabecalhoPadrao c = RelComprasPeriodo::cabecalho();
    // Uses the code and name that preparar stored, so a heading printed before preparar has run
    // would show supplier 0 and an empty name.
    c.linhasExtras = {{QStringLiteral("FORNECEDOR_: ") + Zeros(Decimal(fornecedor_), 5) + QStringLiteral("-") +
                       Razao.left(50)}};
    return c;
}

// Runs the base preparation first, then reads the required supplier code and looks up the name for
// the heading. Without a code it throws, leaving fornecedor_ and Razao as they were.
void RelComprasFornecedor::preparar()
{
    RelComprasPeriodo::preparar();
    const std::optional<qlonglong> f = codigo(QStringLiteral("FORNECEDOR"), QStringLiteral("fornecedor"));
    if (!f)
        throw TextReportError(QStringLiteral("Informe o código do fornecedor."));
    fornecedor_ = *f;
    Razao = primeiro(relestoque::ConsultaNome(RegistroEstoque::Fornecedor, fornecedor_, empresa()),
                     QStringLiteral("NOME"));
}

QList<ConsultaRelatorio> RelComprasFornecedor::consultas() const
{
    // The period map supplies the parameters of the shared SQL; the supplier is added for the
    // extra condition below. The trade name is left out of the ordering because the rows belong to
    // a single supplier.
    QVariantMap p = relvendas::periodo(*this, empresa());
    p.insert(QStringLiteral("FORNECEDOR"), fornecedor_);
    return {{QString::fromLatin1(kSqlAprovadas) +
                 QStringLiteral(" AND C.FORNECEDOR = :FORNECEDOR ORDER BY C.EMISSAO, C.COMPRA"),
             p}};
}

// Same line as the period report plus the buyer at column 60. It does not call the parent's
// detalhe, which would move Linha on before the buyer is printed.
void RelComprasFornecedor::detalhe(const ReportRow &row)
{
    colunasComuns(row);
    RELATORIO.Imp(Linha, 60, Texto(row, "COMPRADOR") + QStringLiteral("-") + Texto(row, "NOME_COMPRADOR").left(15));
    ++Registros;
    ++Linha;
}

void RelComprasFornecedor::linhasFinais()
{
    RELATORIO.Imp(Linha, 1, Regua());
    RELATORIO.ImpF(Linha + 1, 1, QString::number(Registros) + QStringLiteral(" REGISTROS LISTADOS"), Estilo::Negrito);
    RELATORIO.Imp(Linha + 1, 60, QStringLiteral("TOTAL R$ "));
    RELATORIO.Imp(Linha + 1, 82, ValorNaMascara(Total, QStringLiteral("###,###,##0.00")));
}

// ------------------------------------------------------------ per supplier and product

QStringList RelComprasProduto::cabecalhoColunas() const
{
    return {QStringLiteral("FORNECEDOR                          PRODUTO                                QUANTIDADE      TOTAL")};
}

CabecalhoPadrao RelComprasProduto::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    return c;
}

// The inner SELECT sums the items per supplier and product, and the outer one only adds names and
// sorts. A line is worth (unit price - discount) x quantity, with a null taken as 0: (10.50 -
// 0.50) x 3 gives 30.0000. Sorting by supplier code after the trade name keeps two suppliers of
// the same name in separate blocks, which percorrer relies on.
QList<ConsultaRelatorio> RelComprasProduto::consultas() const
{
    // each item's value at four places before it is summed (the product of
    // two NUMERIC(18,6) would not fit the engine's 18 digits); the items and
    // the products of the order's own company
    return {{QStringLiteral(
                 "SELECT A.FORNECEDOR, F.FANTASIA, A.PRODUTO, P.DESCRICAO, A.QUANTIDADE, A.TOTAL FROM (SELECT "
                 "C.FORNECEDOR, I.PRODUTO, SUM(I.QUANT) AS QUANTIDADE, SUM(CAST(CAST(COALESCE(I.VALOR_UNIT, 0) - "
                 "COALESCE(I.DESCONTO, 0) AS NUMERIC(18,4)) * CAST(COALESCE(I.QUANT, 0) AS NUMERIC(18,4)) AS "
                 "NUMERIC(18,4))) AS TOTAL FROM COMPRA C JOIN COMPRA_ITEM I ON I.EMPRESA = C.EMPRESA AND I.COMPRA = "
                 "C.COMPRA WHERE C.EMPRESA = :EMPRESA AND C.SITUACAO = 'S' AND C.EMISSAO BETWEEN :INICIO AND :FINAL "
                 "GROUP BY C.FORNECEDOR, I.PRODUTO) A JOIN FORNECEDOR F ON F.FORNECEDOR = A.FORNECEDOR JOIN PRODUTO "
                 "P ON P.EMPRESA = :EMPRESA AND P.PRODUTO = A.PRODUTO ORDER BY F.FANTASIA, A.FORNECEDOR, "
                 "P.DESCRICAO, A.PRODUTO"),
             relvendas::periodo(*this, empresa())}};
}

// Walks the rows with a break on the supplier: a changed code closes the open block with its
// subtotal and starts a new one. This works only while the rows of a supplier arrive together, as
// the query's ORDER BY ensures.
void RelComprasProduto::percorrer(LeitorLinhas &linhas)
{
    QVariant fornecedor;
    // Tells the first row apart from a real change of supplier, so that no subtotal is printed
    // before the first block.
    bool aberto = false;
    Decimal subtotal;
    // Closes a block: its subtotal goes into Total, then come the rule and the sums. Moving three
    // lines leaves a blank one before the next supplier. Total grows only here, so skipping this
    // call for a block would lose its value from the report total.
    const auto fimFornecedor = [&] {
        Total += subtotal;
        RELATORIO.Imp(Linha, 1, Regua());
        RELATORIO.ImpF(Linha + 1, 1, QString::number(RegistrosGrupo) + QStringLiteral(" REGISTROS LISTADOS"),
                       Estilo::Negrito);
        RELATORIO.ImpF(Linha + 1, 83, ValorNaMascara(subtotal, QStringLiteral("##,###,##0.00")), Estilo::Negrito);
        Linha += 3;
    };
    while (linhas.valido()) {
        const ReportRow r = linhas.atual();
        if (!aberto || r.valor(QStringLiteral("FORNECEDOR")) != fornecedor) {
            if (aberto)
                fimFornecedor();
            // Checked before the supplier title and again before the product row, because the
            // title moves Linha by two and may itself reach the end of the page.
            verificarPagina();
            RELATORIO.ImpF(Linha, 1,
                           QStringLiteral("Fornecedor :") + Texto(r, "FORNECEDOR") + QStringLiteral("-") +
                               Texto(r, "FANTASIA"),
                           Estilo::Negrito);
            Linha += 2;
            // Only the block's count and subtotal restart; Registros and Total run on through the
            // whole report.
            RegistrosGrupo = 0;
            subtotal = Decimal();
            fornecedor = r.valor(QStringLiteral("FORNECEDOR"));
            aberto = true;
        }
        verificarPagina();
        const Decimal total = ArredondarDinheiro(Numero(r, "TOTAL"));
        RELATORIO.Imp(Linha, 6, Zeros(Numero(r, "PRODUTO"), 5) + QStringLiteral("-"));
        // The last argument makes leftJustified cut as well as pad, so the description takes
        // exactly 28 characters, columns 12 to 39.
        RELATORIO.Imp(Linha, 12, Texto(r, "DESCRICAO").leftJustified(28, u' ', true));
        RELATORIO.Imp(Linha, 74, ValorNaMascara(Numero(r, "QUANTIDADE"), QStringLiteral("#####0.000")));
        RELATORIO.Imp(Linha, 86, ValorNaMascara(total, QStringLiteral("###,##0.00")));
        subtotal += total;
        ++RegistrosGrupo;
        ++Registros;
        ++Linha;
        linhas.avancar();
    }
    // The loop closes a block only when the next supplier turns up, so the last one is closed
    // here. With no rows nothing was opened and no subtotal is printed.
    if (aberto)
        fimFornecedor();
}

void RelComprasProduto::linhasFinais()
{
    RELATORIO.Imp(Linha, 1, Regua());
    RELATORIO.ImpF(Linha + 1, 1, QString::number(Registros) + QStringLiteral(" REGISTROS LISTADOS"), Estilo::Negrito);
    RELATORIO.ImpF(Linha + 1, 83, ValorNaMascara(Total, QStringLiteral("##,###,##0.00")), Estilo::Negrito);
}

// ------------------------------------------------------------ pending

QStringList RelComprasPendentes::cabecalhoColunas() const
{
    return {QStringLiteral(" EMISSAO      COMPRA    FORNECEDOR                         PREV. CHEGADA      FRETE       TOTAL")};
}

CabecalhoPadrao RelComprasPendentes::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.larguraRegua = 95;
    c.hora = false;
    c.estiloTitulo = Estilo::Negrito;
    return c;
}

// Selects by status 'N' and company only, without dates, in line with usaPeriodo being false. No
// column of COMPRADOR is selected, yet its inner join still counts: an order without a matching
// buyer, supplier or payment plan is not listed.
QList<ConsultaRelatorio> RelComprasPendentes::consultas() const
{
    return {{QStringLiteral("SELECT C.EMISSAO, C.COMPRA, C.FORNECEDOR, F.FANTASIA, C.PREVISAO_CHEGADA, C.FRETE, "
                            "C.TOTAL, FP.DESCRICAO AS VENCIMENTOS FROM COMPRA C JOIN FORNECEDOR F ON F.FORNECEDOR = "
                            "C.FORNECEDOR JOIN FORMAPGTO FP ON FP.FORMAPGTO = C.PLANO JOIN COMPRADOR B ON B.EMPRESA = "
                            "C.EMPRESA AND B.COMPRADOR = C.COMPRADOR WHERE C.EMPRESA = :EMPRESA AND C.SITUACAO = "
                            ":SITUACAO ORDER BY C.EMISSAO, F.FANTASIA, C.COMPRA"),
             {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("SITUACAO"), QStringLiteral("N")}}}};
}

void RelComprasPendentes::detalhe(const ReportRow &row)
{
    const Decimal frete = ArredondarDinheiro(Numero(row, "FRETE"));
    const Decimal total = ArredondarDinheiro(Numero(row, "TOTAL"));
    RELATORIO.Imp(Linha, 2, DataDMY(row.data(QStringLiteral("EMISSAO"))));
    RELATORIO.Imp(Linha, 15, Zeros(Numero(row, "COMPRA"), 5));
    RELATORIO.Imp(Linha, 25, Zeros(Numero(row, "FORNECEDOR"), 5) + QStringLiteral("-") +
                                 Texto(row, "FANTASIA").leftJustified(25, u' ', true));
    RELATORIO.Imp(Linha, 60, DataDMY(row.data(QStringLiteral("PREVISAO_CHEGADA"))));
    RELATORIO.Imp(Linha, 72, ValorNaMascara(frete, QStringLiteral("#,###,##0.00")));
    RELATORIO.Imp(Linha, 84, ValorNaMascara(total, QStringLiteral("#,###,##0.00")));
    RELATORIO.ImpF(Linha + 1, 60, QStringLiteral("Vencimentos:") + Texto(row, "VENCIMENTOS"), Estilo::Negrito);
    Frete += frete;
    Total += total;
    ++Registros;
    Linha += 3;
}

// Freight and order value are totalled apart, under their own columns 72 and 84; freight is not
// added into the order total.
void RelComprasPendentes::linhasFinais()
{
    RELATORIO.Imp(Linha, 1, Regua());
    RELATORIO.ImpF(Linha + 1, 1, QString::number(Registros) + QStringLiteral(" REGISTROS LISTADOS"), Estilo::Negrito);
    RELATORIO.Imp(Linha + 1, 60, QStringLiteral("TOTAL R$ "));
    RELATORIO.Imp(Linha + 1, 72, ValorNaMascara(Frete, QStringLiteral("#,###,##0.00")));
    RELATORIO.Imp(Linha + 1, 84, ValorNaMascara(Total, QStringLiteral("#,###,##0.00")));
}
