/*
 * Lists the cheques of one account that are not yet reconciled, one block per due date, on a text
 * report. The query runs first; then the report is set up, given its page heading and opened, and
 * one pass over the rows writes the blocks. The current line is shared by the heading, the
 * page-break check and the body, which is why the heading must be in place before the report
 * opens.
 */
#include "cheque_reports.h"

#include "cash/cash_form_support.h"

#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"

#include <QTime>

namespace {
QString data(const QDate &d)
{
    return caixa_forms::dataTexto(d);
}
} // namespace

int RelatorioChequesConciliar(Connection &c, TextReport &r, const FiltroChequesConciliar &f)
{
    Query q(&c);
    QString sql = QStringLiteral(
        "SELECT DATA, CHEQUE, HISTORICO, NOMINAL, DEBITO, VENCIMENTO FROM CAIXA WHERE EMPRESA = :EMPRESA "
        "AND CONTA_CORRENTE = :CONTA AND CONCILIADO = 'N' AND COALESCE(CHEQUE, '') <> ''");
    // A condition is added only for a limit that is set, and the same tests guard `setParam`
    // below, so no parameter is bound that the statement lacks.
    if (f.inicio.isValid())
        sql += QStringLiteral(" AND VENCIMENTO >= :INICIO");
    if (f.fim.isValid())
        sql += QStringLiteral(" AND VENCIMENTO <= :FIM");
    // The block loop depends on this order: rows of one due date must follow one another, or the
    // date would get several blocks.
    q.setSQL(sql + QStringLiteral(" ORDER BY VENCIMENTO, CHEQUE"));
    q.setParam(QStringLiteral("EMPRESA"), f.empresa);
    q.setParam(QStringLiteral("CONTA"), f.conta);
    if (f.inicio.isValid())
        q.setParam(QStringLiteral("INICIO"), f.inicio);
    if (f.fim.isValid())
        q.setParam(QStringLiteral("FIM"), f.fim);
    q.Open();

    const QString regua95(95, QLatin1Char('-'));
    const QString regua96(96, QLatin1Char('-'));
    const QString hoje = data(QDate::currentDate());
    const QString hora = QTime::currentTime().toString(QStringLiteral("hh:mm"));
    QString titulo = QStringLiteral("RELATORIO DE CHEQUES A CONCILIAR");
    if (f.inicio.isValid() || f.fim.isValid())
        titulo += QStringLiteral(" PERIODO ") + data(f.inicio) + QStringLiteral(" A ") + data(f.fim);

    int linha = 0;
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = QStringLiteral("Cheques a Conciliar");
    r.OnNewPage = [&](int pagina) {
        r.Imp(1, 1, regua95);
        r.ImpF(2, 1, EmpresaFantasia, Estilo::Negrito);
        r.Imp(2, 77, QStringLiteral("PAGINA.:") + PadL(QString::number(pagina), 3, QLatin1Char('0')));
        r.Imp(2, 90, hora);
        r.ImpF(3, 1, titulo, Estilo::Negrito);
        r.Imp(3, 77, QStringLiteral("EMISSÃO:") + hoje);
        r.ImpF(4, 1, QStringLiteral("CONTA...: ") + f.numeroConta + QStringLiteral(" - ") + f.descricao, Estilo::Negrito);
        r.Imp(5, 1, regua95);
        r.ImpF(6, 1,
               QStringLiteral("CHEQUE       EMISSAO              VALOR      NOMINAL                       HISTORICO           "),
               Estilo::Cpi17);
        r.Imp(7, 1, regua95);
        linha = 8;
    };
    auto quebra = [&] {
        if (linha > 63)
            r.Novapagina();
    };
    r.Abrir();

    const auto &linhas = q.rows();
    Decimal acumulado;
    int total = 0;
    size_t i = 0;
    // The inner loop moves the same `i`, and its first row matches the date just read, so each
    // turn consumes at least one row.
    while (i < linhas.size()) {
        const QDate vencimento = dbvalue::toDate(linhas[i][5]);
        quebra();
        r.ImpF(linha, 1, QStringLiteral("VENCIMENTO : ") + data(vencimento), Estilo::Negrito);
        r.ImpF(linha, 25, QStringLiteral(" - ") + DiaSemana(vencimento), Estilo::Negrito);
        r.Imp(++linha, 1, regua96);
        ++linha;
        Decimal doDia;
        int noDia = 0;
        for (; i < linhas.size() && dbvalue::toDate(linhas[i][5]) == vencimento; ++i) {
            // Fields are read by their position in the SELECT, from 0 DATA to 5 VENCIMENTO;
            // reordering it breaks these reads.
            const Row &l = linhas[i];
            quebra();
            const Decimal valor = dbvalue::toDecimal(l[4]);
            r.ImpF(linha, 1, dbvalue::toString(l[1]), Estilo::Cpi17);
            r.ImpF(linha, 10, data(dbvalue::toDate(l[0])), Estilo::Cpi17);
            r.ImpVal(linha, 22, valor, QStringLiteral("###,##0.00"), Estilo::Cpi17);
            r.ImpF(linha, 32, PadL(dbvalue::toString(l[3]), 30, QLatin1Char('.'), PadDireita), Estilo::Cpi17);
            r.ImpF(linha, 55, PadL(dbvalue::toString(l[2]), 55, QLatin1Char('.'), PadDireita), Estilo::Cpi17);
            ++linha;
            doDia += valor;
            ++noDia;
        }
        // With 2 cheques adding up to 300,00 on the first date and one of 50,00 on the second, the
        // second block shows 50,00 and 1 for the day, 350,00 and 3 accumulated.
        acumulado += doDia;
        total += noDia;
        r.Imp(linha, 1, regua96);
        ++linha;
        r.ImpF(linha, 1, QStringLiteral("TOTAL R$:"), Estilo::Cpi17);
        r.ImpVal(linha, 22, doDia, QStringLiteral("###,##0.00"), Estilo::Cpi17);
        r.ImpF(linha, 38, QStringLiteral("ACUMULADO R$:"), Estilo::Cpi17);
        r.ImpVal(linha, 50, acumulado, QStringLiteral("###,##0.00"), Estilo::Cpi17);
        // one column right of where the old layout had it, whose blank ate the last digit
        r.ImpF(linha, 60, QStringLiteral(" = %1 cheque(s)").arg(total), Estilo::Cpi17);
        r.ImpF(linha, 80, QStringLiteral("%1 cheque(s) no dia").arg(noDia), Estilo::Cpi17);
        linha += 2;
    }
    return total;
}
