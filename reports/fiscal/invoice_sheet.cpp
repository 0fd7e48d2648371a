/*
 * Writes one company's invoices of a period to a spreadsheet, one row per invoice, for the inbound
 * or the outbound side. Gerar drives the run: Selecao builds the query, the source opens it,
 * Preencher lays the rows into the workbook, and the workbook is saved under a new name. The same
 * Lado has to go to Selecao and Preencher, because Preencher reads the columns by the aliases of
 * that side's query.
 */
#include "invoice_sheet.h"

#include "fiscal_rules.h"

#include "reports/spreadsheet/xlsx_workbook.h"

#include <QDir>

namespace PlanilhaNotas {

// Inbound invoices are taken by entry date and outbound ones by issue date, both ends included.
// The joins are inner, so an invoice whose partner or model has no row in its table is left out.
// N.NUMERO closes the ordering to keep equal note numbers in a fixed order.
ConsultaRelatorio Selecao(Lado lado, int empresa, const QDate &inicio, const QDate &fim)
{
    const QVariantMap p{{QStringLiteral("EMPRESA"), empresa},
                        {QStringLiteral("INICIO"), inicio},
                        {QStringLiteral("FINAL"), fim}};
    if (lado == Lado::Entrada)
        return {QStringLiteral(
                    "SELECT N.NUMERO AS LANCAMENTO, F.FORNECEDOR AS CODIGO, M.MODELO, N.SERIE, F.RAZAO, N.NF AS NOTA, "
                    "N.EMISSAO, N.ENTRADA, N.TOTAL, N.BASE_CALCULO_ICMS AS BASE_CALCULO, N.ICMS, N.CHAVE FROM "
                    "NF_ENTRADA N JOIN FORNECEDOR F ON F.FORNECEDOR = N.FORNECEDOR JOIN MODELO M ON M.CODIGO = "
                    "N.MODELO WHERE N.EMPRESA = :EMPRESA AND N.ENTRADA BETWEEN :INICIO AND :FINAL ORDER BY F.RAZAO, "
                    "N.NF, N.NUMERO"),
                p};
    return {QStringLiteral(
                "SELECT N.NUMERO AS LANCAMENTO, C.CLIENTE AS CODIGO, C.RAZAO, N.NF AS NOTA, N.NFESTATUS AS STATUS, "
                "M.MODELO, N.SERIE, N.CANCELADA, N.EMISSAO, N.TOTAL, N.BASE_CALCULO_ICMS AS BASE_CALCULO, N.ICMS, "
                "N.CHAVE FROM NF_SAIDA N JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE JOIN MODELO M ON M.CODIGO = "
                "N.MODELO WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY N.NF, "
                "N.NUMERO"),
            p};
}

namespace {

// The position of a title is the column number Preencher writes to, counted from 0. Both sides
// keep the amounts in 8 to 10 and the key in 11, but column 6 is the issue date inbound and the
// cancelled mark outbound.
QStringList CabecalhosPlanilha(Lado lado)
{
    if (lado == Lado::Entrada)
        return {QStringLiteral("Lançamento"), QStringLiteral("Fornecedor"), QStringLiteral("Razão Social"),
                QStringLiteral("Nota Fiscal"), QStringLiteral("Modelo"),      QStringLiteral("Série"),
                QStringLiteral("Emissão"),    QStringLiteral("Entrada"),     QStringLiteral("Valor Contábil"),
                QStringLiteral("Base Cálculo"), QStringLiteral("ICMS"),      QStringLiteral("Chave Acesso")};
    return {QStringLiteral("Lançamento"), QStringLiteral("Cliente"),        QStringLiteral("Razão Social"),
            QStringLiteral("Nota Fiscal"), QStringLiteral("Modelo"),        QStringLiteral("Série"),
            QStringLiteral("Cancelada"),  QStringLiteral("Emissão"),        QStringLiteral("Valor Contábil"),
            QStringLiteral("Base Cálculo"), QStringLiteral("ICMS"),         QStringLiteral("Chave Acesso")};
}

QString TextoPlanilha(const ReportRow &r, const char *campo) { return r.texto(QString::fromLatin1(campo)).trimmed(); }

// The amount is rounded as a Decimal before it becomes a double, so the sheet's sums add rounded
// amounts.
double ValorPlanilha(const ReportRow &r, const char *campo)
{
    return ArredondarDinheiro(r.numero(QString::fromLatin1(campo))).toDouble();
}

} // namespace

void Preencher(PlanilhaXlsx &p, Lado lado, const ReportTable &notas)
{
    FormatoCelula destaque;
    destaque.fonte = QStringLiteral("Arial");
    destaque.tamanho = 10;
    destaque.negrito = destaque.italico = true;
    // The colours are BGR numbers: 65535 is hex 00FFFF, full green and red, which gives yellow;
    // 32768 is hex 008000, a green.
    destaque.corFonte = CorDeBGR(65535);
    destaque.corFundo = CorDeBGR(32768);
    const int cab = p.formato(destaque);
    FormatoCelula moeda;
    moeda.numero = formatoMoeda();
    const int din = p.formato(moeda);

    const QStringList titulos = CabecalhosPlanilha(lado);
    // The header style covers 15 cells, A to O, but there are 12 titles, so the last three are
    // styled and empty.
    for (int c = 0; c < 15; ++c) {
        if (c < titulos.size())
            p.texto(0, c, titulos[c], cab);
        else
            p.vazio(0, c, cab);
    }
    for (int i = 0; i < notas.size(); ++i) {
        const ReportRow r(notas, i);
        const int l = i + 1;
        p.texto(l, 0, TextoPlanilha(r, "LANCAMENTO"));
        p.texto(l, 1, TextoPlanilha(r, "CODIGO"));
        const QString chave = TextoPlanilha(r, "CHAVE");
        const QString modelo = TextoPlanilha(r, "MODELO");
        if (lado == Lado::Entrada) {
            p.texto(l, 2, TextoPlanilha(r, "RAZAO"));
            p.texto(l, 3, TextoPlanilha(r, "NOTA"));
            p.texto(l, 4, modelo);
            p.texto(l, 5, TextoPlanilha(r, "SERIE"));
            p.texto(l, 6, LivrosFiscais::DataPlanilha(r.data(QStringLiteral("EMISSAO"))));
            p.texto(l, 7, LivrosFiscais::DataPlanilha(r.data(QStringLiteral("ENTRADA"))));
            p.numero(l, 8, ValorPlanilha(r, "TOTAL"), din);
            p.numero(l, 9, ValorPlanilha(r, "BASE_CALCULO"), din);
            p.numero(l, 10, ValorPlanilha(r, "ICMS"), din);
            p.texto(l, 11, LivrosFiscais::ChavePlanilha(modelo, chave));
            continue;
        }
        const QDate emissao = r.data(QStringLiteral("EMISSAO"));
        const QString data = emissao.isValid() ? emissao.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        p.texto(l, 3, TextoPlanilha(r, "NOTA"));
        p.texto(l, 4, modelo);
        p.texto(l, 5, TextoPlanilha(r, "SERIE"));
        p.texto(l, 7, data);
        // Only status 100 prints the invoice's own amounts. Another status, or a null one, which
        // converts to 0, marks the name and writes 0 in the three amount columns, so the row is
        // listed without adding to the totals.
        if (r.valor(QStringLiteral("STATUS")).toInt() == 100) {
            p.texto(l, 2, TextoPlanilha(r, "RAZAO"));
            p.texto(l, 6, TextoPlanilha(r, "CANCELADA") == QLatin1String("S") ? QStringLiteral("cancelada") : QString());
            p.numero(l, 8, ValorPlanilha(r, "TOTAL"), din);
            p.numero(l, 9, ValorPlanilha(r, "BASE_CALCULO"), din);
            p.numero(l, 10, ValorPlanilha(r, "ICMS"), din);
            p.texto(l, 11, LivrosFiscais::ChavePlanilha(modelo, chave));
        } else {
            p.texto(l, 2, QStringLiteral("SEM AUTORIZAÇÃO ") + TextoPlanilha(r, "RAZAO"));
            p.texto(l, 6, QString());
            for (int c = 8; c <= 10; ++c)
                p.numero(l, c, 0, din);
            p.texto(l, 11, LivrosFiscais::ChavePlanilhaSemAutorizacao(chave));
        }
    }
    // the totals under the rows; a sheet without rows gets totals of 0
    const int n = notas.size() + 2; // the row of the totals, counted from 1 as the sheet does
    // With 3 invoices n is 5: they fill sheet rows 2 to 4, and the formula over I2:I4 goes to
    // index 4, which is sheet row 5. Without invoices the range would be I2:I1 and include the
    // formula's own cell, hence the plain zeros.
    if (notas.size() > 0) {
        p.formula(n - 1, 8, QStringLiteral("=SUM(I2:I%1)").arg(n - 1));
        p.formula(n - 1, 10, QStringLiteral("=SUM(K2:K%1)").arg(n - 1), cab);
    } else {
        p.numero(n - 1, 8, 0);
        p.numero(n - 1, 10, 0, cab);
    }
    p.ajustarColunas();
}

QString Gerar(FonteRelatorio &fonte, Lado lado, int empresa, const QDate &inicio, const QDate &fim,
              const QString &pasta)
{
    const ReportTable notas = fonte.abrir(Selecao(lado, empresa, inicio, fim));
    PlanilhaXlsx p(lado == Lado::Entrada ? QStringLiteral("Entrada") : QStringLiteral("Saida"));
    Preencher(p, lado, notas);
    // mkpath also succeeds when the folder already exists. It runs after the reading, so a query
    // that throws creates no folder.
    if (!QDir().mkpath(pasta))
        throw PlanilhaInvalida(QStringLiteral("A pasta de exportação %1 não pôde ser criada.").arg(pasta));
    const QString caminho = NovoNomePlanilha(pasta, lado == Lado::Entrada ? QStringLiteral("Entrada") : QStringLiteral("Saida"));
    p.gravar(caminho);
    return caminho;
}

} // namespace PlanilhaNotas
