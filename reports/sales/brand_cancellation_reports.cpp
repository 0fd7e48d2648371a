/*
 * Prints a period's sales by brand, or by product of one brand when umaMarca_ is set, telling
 * invoiced, returned and cancelled amounts apart. consultas builds the detail and a summary by
 * ESPECIE and status on the same contados fragment, so both cover the same rows. configurar clears
 * the sums, detalhe prints a row and adds to them, and linhasFinais prints the totals and then the
 * summary. The printing methods share Linha, the next free line, and each must move it past what
 * it printed.
 */
#include "brand_cancellation_reports.h"

#include "core/data/query.h"

namespace marca_cancelamentos {

// The text ends with an open WHERE and a space, so callers append AND or GROUP BY directly. It
// relies on itensDoPeriodo for the alias P. The inner join supplies E.OPERACAO to the summary and
// drops rows whose ESPECIE is not registered.
QString contados()
{
    return RelatorioVendasBase::itensDoPeriodo()
           + QStringLiteral("JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO IN "
                            "('S', 'D', 'E') AND P.EMISSAO BETWEEN :INICIO AND :FINAL ");
}

} // namespace marca_cancelamentos
using namespace marca_cancelamentos;

// The spacing is the layout: the headings sit over the print columns used in detalhe, so a column
// moved there has to move here too.
QStringList RelatorioMarcaCancelamentos::cabecalhoColunas() const
{
    if (umaMarca_)
        return {QStringLiteral("PRODUTO     EAN13          DESCRICAO                                  QUANTIDADE          TOTAL ")};
    return {QStringLiteral("MARCA                                         QTDD              TOTAL                           ")};
}

// The order of the returned queries matters: 0 feeds detalhe, 1 is read through tabela(1) by both
// summaries, and 2, present just for a single brand, gives cabecalho its nome(2).
QList<ConsultaRelatorio> RelatorioMarcaCancelamentos::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("MARCA"), codigo(QStringLiteral("MARCA")));
    const QString marca = umaMarca_ ? QStringLiteral("AND PR.MARCA = :MARCA ") : QString();
    // ORDER BY counts columns: 4 is OPERACAO, 2 DESCRICAO, 1 ESPECIE, 3 SITUACAO. A column
    // inserted in the SELECT shifts these numbers.
    const QString resumo = QStringLiteral("SELECT P.ESPECIE, MAX(E.DESCRICAO) AS DESCRICAO, P.SITUACAO, E.OPERACAO, "
                                          "SUM(I.QTD) AS QUANTIDADE, SUM(")
                           + valorItem() + QStringLiteral(") AS TOTAL") + contados() + marca
                           + QStringLiteral("GROUP BY P.ESPECIE, P.SITUACAO, E.OPERACAO ORDER BY 4, 2, 1, 3");
    if (!umaMarca_) {
        // The brand join has to stand before the WHERE, so it is slipped in there. replace changes
        // every match, so the fragment must hold " WHERE " once. The LEFT JOIN keeps products
        // whose brand is not registered, and total_ still includes them.
        const QString marcas = QStringLiteral("SELECT PR.MARCA, MAX(M.DESCRICAO) AS DESCRICAO, SUM(I.QTD) AS QTD, SUM(")
                               + valorItem() + QStringLiteral(") AS TOTAL")
                               + contados().replace(QStringLiteral(" WHERE "),
                                                    QStringLiteral(" LEFT JOIN MARCA M ON M.MARCA = PR.MARCA WHERE "))
                               + QStringLiteral("GROUP BY PR.MARCA ORDER BY 2, 1");
        return {consulta(marcas, p), consulta(resumo, p)};
    }
    // Grouped by status too, so a product invoiced, returned and cancelled in the period gives
    // three rows, which the sort by name keeps together.
    const QString produtos = QStringLiteral("SELECT P.SITUACAO, I.PRODUTO, MAX(PR.CODIGOBARRAS) AS EAN13, "
                                            "MAX(PR.DESCRICAO) AS NOME_PRODUTO, SUM(I.QTD) AS QUANTIDADE, SUM(")
                             + valorItem() + QStringLiteral(") AS TOTAL") + contados() + marca
                             + QStringLiteral("GROUP BY P.SITUACAO, I.PRODUTO ORDER BY 4, 2, 1");
    return {consulta(produtos, p), consulta(resumo, p),
            consultaNome(QStringLiteral("MARCA"))};
}

CabecalhoPadrao RelatorioMarcaCancelamentos::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    if (umaMarca_)
        c.linhasExtras << LinhaCabecalho{QStringLiteral("MARCA : ") + zeros(codigo(QStringLiteral("MARCA")), 3)
                                             + QStringLiteral("-") + nome(2),
                                         Estilo::Negrito};
    return c;
}

// Without this a second run of the same object would add to the sums of the first.
void RelatorioMarcaCancelamentos::configurar(TextReport &)
{
    qtd_ = total_ = aprovado_ = cancelado_ = devolvido_ = faturado_ = final_ = Decimal();
}

void RelatorioMarcaCancelamentos::detalhe(const ReportRow &row)
{
    const Decimal total = row.numero(QStringLiteral("TOTAL"));
    // This branch feeds total_ alone; the quantity and status sums belong to the single-brand
    // branch.
    if (!umaMarca_) {
        RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("MARCA")), 3) + QStringLiteral("-"));
        RELATORIO.Imp(Linha, 5, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 35, u'.'));
        valor(Linha, 45, row.numero(QStringLiteral("QTD")), QStringLiteral("#####0"));
        valor(Linha, 60, total, QStringLiteral("###,##0.00"));
        total_ += total;
    } else {
        const QString situacao = row.texto(QStringLiteral("SITUACAO")).trimmed();
        const Decimal qtd = row.numero(QStringLiteral("QUANTIDADE"));
        RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("PRODUTO")), 7));
        RELATORIO.Imp(Linha, 10, direita(row.texto(QStringLiteral("EAN13")), 15));
        RELATORIO.Imp(Linha, 28, ajustar(row.texto(QStringLiteral("NOME_PRODUTO")).trimmed(), 46));
        valor(Linha, 75, qtd, QStringLiteral("####0"));
        valor(Linha, 85, total, QStringLiteral("###,##0.00"));
        RELATORIO.Imp(Linha, 96, situacao);
        qtd_ += qtd;
        // contados admits just S, D and E, so each row goes into one of the three sums, and
        // together they make the gross figure in linhasFinais.
        if (situacao == QLatin1String("S"))
            aprovado_ += total;
        else if (situacao == QLatin1String("E"))
            cancelado_ += total;
        else if (situacao == QLatin1String("D"))
            devolvido_ += total;
    }
    ++Registros;
    ++Linha;
}

void RelatorioMarcaCancelamentos::verificarResumo()
{
    if (Linha > 61)
        RELATORIO.Novapagina();
}

void RelatorioMarcaCancelamentos::linhasFinais()
{
    if (!umaMarca_) {
        regua(Linha);
        valor(Linha + 1, 60, total_, QStringLiteral("###,##0.00"));
        // The rule and the total take two lines; the other two stay blank before the summary.
        Linha += 4;
        verificarResumo();
        resumoGeral();
        return;
    }
    const QString m = QStringLiteral("#,###,##0.00");
    regua(Linha);
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    valor(Linha + 1, 75, qtd_, QStringLiteral("####0"));
    RELATORIO.Imp(Linha + 2, 1, QStringLiteral("Legenda:"));
    RELATORIO.Imp(Linha + 2, 12, QStringLiteral("S = Faturado "));
    RELATORIO.Imp(Linha + 3, 12, QStringLiteral("E = Cancelado"));
    RELATORIO.Imp(Linha + 3, 68, QStringLiteral("[=]FATURADO    "));
    // The gross is rebuilt from the three sums. With 900 in S, 200 in E and 50 in D it prints
    // 1150, then takes off 200 and 50, which leaves aprovado_, 900.
    valor(Linha + 3, 84, aprovado_ + cancelado_ + devolvido_, m, Estilo::Negrito);
    RELATORIO.Imp(Linha + 4, 12, QStringLiteral("D = Devolvido"));
    RELATORIO.Imp(Linha + 4, 68, QStringLiteral("[-]CANCELAMENTO"));
    valor(Linha + 4, 84, cancelado_, m, Estilo::Negrito);
    RELATORIO.Imp(Linha + 5, 68, QStringLiteral("[-]DEVOLUCAO   "));
    valor(Linha + 5, 84, devolvido_, m, Estilo::Negrito);
    RELATORIO.Imp(Linha + 6, 70, QStringLiteral("TOTAL R$:"));
    RELATORIO.Imp(Linha + 6, 84, QStringLiteral("------------"));
    valor(Linha + 7, 84, aprovado_, m, Estilo::Negrito);
    // The block reaches Linha + 7, so + 8 is the next free line.
    Linha += 8;
    verificarResumo();
    resumoMarca();
}

// Prints every row of the summary, but faturado_ adds just the S rows whose operation is +. With
// 800 in S and +, 100 in S and -, and 200 in E, three lines appear and the total is 800.
void RelatorioMarcaCancelamentos::resumoGeral()
{
    const ReportTable &t = tabela(1);
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow row(t, i);
        verificarResumo();
        const QString situacao = row.texto(QStringLiteral("SITUACAO")).trimmed();
        const QString operacao = row.texto(QStringLiteral("OPERACAO")).trimmed();
        const Decimal total = row.numero(QStringLiteral("TOTAL"));
        RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("ESPECIE")), 3));
        RELATORIO.Imp(Linha, 5, ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 20));
        valor(Linha, 35, total, QStringLiteral("###,##0.00"));
        if (situacao == QLatin1String("S")) {
            RELATORIO.Imp(Linha, 45, QStringLiteral("[") + operacao + QStringLiteral("]"));
            RELATORIO.Imp(Linha, 50, QStringLiteral("[FATURADO]"));
            if (operacao == QLatin1String("+"))
                faturado_ += total;
        } else if (situacao == QLatin1String("E")) {
            RELATORIO.Imp(Linha, 50, QStringLiteral("[CANCELAMENTO]"));
        } else if (situacao == QLatin1String("D")) {
            RELATORIO.Imp(Linha, 50, QStringLiteral("[DEVOLUCAO]"));
        }
        ++Linha;
    }
    regua(Linha, 65);
    valor(Linha + 1, 35, faturado_, QStringLiteral("###,##0.00"), Estilo::Negrito);
    Linha += 2;
}

void RelatorioMarcaCancelamentos::resumoMarca()
{
    Decimal geral, subtracao, cancelado, devolvido;
    const ReportTable &t = tabela(1);
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow row(t, i);
        verificarResumo();
        const QString situacao = row.texto(QStringLiteral("SITUACAO")).trimmed();
        const QString operacao = row.texto(QStringLiteral("OPERACAO")).trimmed();
        const Decimal total = row.numero(QStringLiteral("TOTAL"));
        const QString descricao = ajustar(row.texto(QStringLiteral("DESCRICAO")).trimmed(), 20);
        RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("ESPECIE")), 3));
        valor(Linha, 35, total, QStringLiteral("###,##0.00"));
        if (situacao == QLatin1String("S")) {
            RELATORIO.Imp(Linha, 45, QStringLiteral("[") + operacao + QStringLiteral("]"));
            // Any operation other than +, an empty one included, counts as a subtraction.
            if (operacao != QLatin1String("+")) {
                RELATORIO.ImpF(Linha, 5, descricao, Estilo::Negrito);
                RELATORIO.Imp(Linha, 50, QStringLiteral("[SUBTRACAO]"));
                subtracao += total;
            } else {
                RELATORIO.Imp(Linha, 5, descricao);
                RELATORIO.Imp(Linha, 50, QStringLiteral("[FATURADO]"));
            }
        } else if (situacao == QLatin1String("E")) {
            RELATORIO.ImpF(Linha, 5, descricao, Estilo::Negrito);
            RELATORIO.ImpF(Linha, 50, QStringLiteral("[CANCELAMENTO]"), Estilo::Negrito);
            cancelado += total;
        } else if (situacao == QLatin1String("D")) {
            RELATORIO.ImpF(Linha, 5, descricao, Estilo::Negrito);
            RELATORIO.ImpF(Linha, 50, QStringLiteral("[DEVOLUCAO]"), Estilo::Negrito);
            devolvido += total;
        }
        geral += total;
        ++Linha;
    }
    // geral holds every row, so the S rows with + remain. With 800 in S and +, 100 in S and -, 200
    // in E and 50 in D, geral is 1150 and final_ is 1150 - 100 - 50 - 200 = 800. linhasFinais
    // shows 900 for the same rows, because aprovado_ takes S rows of any operation.
    final_ = geral - subtracao - devolvido - cancelado;
    regua(Linha, 65);
    const QString m = QStringLiteral("###,##0.00");
    // The first number is the offset from Linha. Offset 5 is skipped to leave a blank line above
    // the total, and the += 7 below steps past offset 6.
    const std::pair<int, std::pair<const char *, Decimal>> linhas[] = {
        {1, {"GERAL        R$:", geral}},      {2, {"SUBTRACAO    R$:", subtracao}},
        {3, {"DEVOLUCAO    R$:", devolvido}},  {4, {"CANCELAMENTO R$:", cancelado}},
        {6, {"TOTAL        R$:", final_}},
    };
    for (const auto &[n, l] : linhas) {
        RELATORIO.ImpF(Linha + n, 15, QString::fromLatin1(l.first), Estilo::Negrito);
        valor(Linha + n, 35, l.second, m, Estilo::Negrito);
    }
    Linha += 7;
}
