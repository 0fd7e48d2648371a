/*
 * Prints three reports of reconciled CAIXA rows on a fixed grid of lines and columns: the cheques
 * reconciled on a day, one account's statement, and a statement of the accounts with movements
 * that day. Each one runs its query, sets up the page, installs an OnNewPage handler and only then
 * opens the report. The handler draws the page header and moves the local counter linha to the
 * first free line; the row loops test that counter and call Novapagina before they write. Handler
 * and loop share linha by reference, so a change to a header's height must be matched in the
 * handler's starting line.
 */
#include "cash_book_prints.h"

#include "cash_book.h"

#include "cash/cash_form_support.h"

#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <QTime>

namespace {

using caixa_forms::dataTexto;

const QString kRegua95(95, QLatin1Char('-'));
const QString kRegua96(96, QLatin1Char('-'));
// Column positions count the page's normal columns, while condensed text uses less than one column
// per character. That is how the 30-character payee at column 32 fits before the history at column
// 55.
constexpr int kCondensado = Estilo::Cpi17;

void prepararPagina(TextReport &r, const QString &titulo)
{
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = titulo;
}

// lines 1 to 3 of every page: company, page, time; title and date
void cabecalho(TextReport &r, int pagina, const QString &titulo, int estiloTitulo, int estiloEmpresa)
{
    r.Imp(1, 1, kRegua95);
    r.ImpF(2, 1, EmpresaFantasia, estiloEmpresa);
    // Eleven characters with the padded number, as in PAGINA.:007, so it fills columns 77 to 87
    // and stays clear of the time at 90.
    r.Imp(2, 77, QStringLiteral("PAGINA.:") + PadL(QString::number(pagina), 3, QLatin1Char('0')));
    // Read again for each page, so the pages of a long report can show different times.
    r.Imp(2, 90, QTime::currentTime().toString(QStringLiteral("hh:mm")));
    r.ImpF(3, 1, titulo, estiloTitulo);
    r.Imp(3, 77, QStringLiteral("EMISSÃO:") + dataTexto(QDate::currentDate()));
}

struct Conta {
    QString numero, descricao;
};

// The account is found by CODIGO, the value that CAIXA keeps in its CONTA_CORRENTE column. The
// column of that same name in this table is the account number to print.
Conta lerConta(Connection &c, int empresa, int conta)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT CONTA_CORRENTE, DESCRICAO FROM CONTA_CORRENTE WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), conta);
    q.Open();
    // An unknown account gives two empty texts, and the report still prints with a blank account
    // line.
    if (q.IsEmpty())
        return {};
    return {dbvalue::toString(q.value(QStringLiteral("CONTA_CORRENTE"))),
            dbvalue::toString(q.value(QStringLiteral("DESCRICAO")))};
}

} // namespace

void RelatorioConciliacaoBancaria(Connection &c, TextReport &r, int empresa, int conta, const QDate &dia)
{
    const Conta cc = lerConta(c, empresa, conta);
    Query q(&c);
    // Selects by reconciliation date, not by movement date: a cheque issued on the 3rd and
    // reconciled on the 10th appears in the report of the 10th, with the 3rd under EMISSAO. Rows
    // whose CHEQUE is null fail the comparison and drop out as well.
    q.setSQL(QStringLiteral("SELECT DATA, CHEQUE, HISTORICO, NOMINAL, DEBITO FROM CAIXA WHERE EMPRESA = :EMPRESA "
                            "AND CONTA_CORRENTE = :CONTA AND CONCILIADO = 'S' AND CHEQUE > '0' "
                            "AND CONCILIADO_DATA = :DIA ORDER BY CHEQUE"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.setParam(QStringLiteral("DIA"), dia);
    q.Open();
    prepararPagina(r, QStringLiteral("Conciliação Bancária"));
    int linha = 0;
    // Has to be in place before Abrir: linha is 0 until the first page header sets it to 9, and
    // the loop writes at linha straight away.
    r.OnNewPage = [&](int pagina) {
        cabecalho(r, pagina, QStringLiteral("CONCILIACAO BANCARIA"), Estilo::Negrito | Estilo::Expandido,
                  Estilo::Negrito);
        r.ImpF(4, 1, QStringLiteral("CONTA...: ") + cc.numero + QStringLiteral(" - ") + cc.descricao, Estilo::Negrito);
        r.ImpF(5, 1, QStringLiteral("DATA....: ") + dataTexto(dia), Estilo::Negrito);
        r.Imp(6, 1, kRegua95);
        r.ImpF(7, 1,
               QStringLiteral("CHEQUE       EMISSAO              VALOR      NOMINAL                       HISTORICO           "),
               kCondensado);
        r.Imp(8, 1, kRegua95);
        linha = 9;
    };
    r.Abrir();
    Decimal total;
    int quantos = 0;
    for (const Row &l : q.rows()) {
        if (linha > 63)
            r.Novapagina();
        // Fields are read by their position in the SELECT (0 DATA, 1 CHEQUE, 2 HISTORICO, 3
        // NOMINAL, 4 DEBITO), so a change in the column list must be carried through here.
        const Decimal valor = dbvalue::toDecimal(l[4]);
        r.ImpF(linha, 1, dbvalue::toString(l[1]), kCondensado);
        r.ImpF(linha, 10, dataTexto(dbvalue::toDate(l[0])), kCondensado);
        r.ImpVal(linha, 22, valor, QStringLiteral("###,##0.00"), kCondensado);
        r.ImpF(linha, 32, PadL(dbvalue::toString(l[3]), 30, QLatin1Char('.'), PadDireita), kCondensado);
        r.ImpF(linha, 55, PadL(dbvalue::toString(l[2]), 55, QLatin1Char('.'), PadDireita), kCondensado);
        ++linha;
        total += valor;
        ++quantos;
    }
    if (linha > 63)
        r.Novapagina();
    r.Imp(linha++, 1, kRegua96);
    r.ImpF(linha, 1, QStringLiteral("TOTAL R$:"), kCondensado);
    r.ImpVal(linha, 22, total, QStringLiteral("###,##0.00"), kCondensado);
    r.ImpF(linha, 80, QStringLiteral("%1 cheque(s) no dia").arg(quantos), kCondensado);
}

namespace {
// the statements' own page header
void cabecalhoExtrato(TextReport &r, int pagina, const QDate &dia)
{
    cabecalho(r, pagina, QStringLiteral("EXTRATO DE : ") + dataTexto(dia), Estilo::Negrito, Estilo::Normal);
    r.Imp(4, 1, QStringLiteral("---------------------------------------------------------------------------------[CONCILIADO ?]"));
}
} // namespace

void RelatorioExtratoConta(Connection &c, TextReport &r, int empresa, int conta, const QDate &dia)
{
    const SaldosCaixa s = ProcessarSaldos(c, empresa, conta, dia);
    Query q(&c);
    // The order by NUMERO also fixes the running balance shown beside each row; another order
    // would change those figures, though not the final one.
    q.setSQL(QStringLiteral("SELECT DATA, HISTORICO, CHEQUE, DEBITO, CREDITO, CONCILIADO, CONCILIADO_DATA FROM CAIXA "
                            "WHERE EMPRESA = :EMPRESA AND CONTA_CORRENTE = :CONTA AND CONCILIADO = 'S' AND DATA = :DIA "
                            "ORDER BY NUMERO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.setParam(QStringLiteral("DIA"), dia);
    q.Open();
    prepararPagina(r, QStringLiteral("Extrato"));
    int linha = 0;
    r.OnNewPage = [&](int pagina) {
        cabecalhoExtrato(r, pagina, dia);
        linha = 5;
    };
    r.Abrir();
    r.ImpF(5, 1, QStringLiteral("SALDO ANTERIOR    R$:"), Estilo::Negrito);
    r.ImpVal(5, 23, s.anterior, QStringLiteral("##,###,##0.00"), Estilo::Negrito);
    // Only the first page carries the opening balance, so its rows start at 8 and fill 56 lines up
    // to 63. Later pages start at 5 and hold 59.
    linha = 8;
    // The running balance starts from the opening one and moves with the printed rows: 1,000.00
    // with a debit of 200.00 and then a credit of 50.00 shows 800.00 and 850.00.
    Decimal corrente = s.anterior, debitos, creditos;
    for (const Row &l : q.rows()) {
        if (linha >= 64)
            r.Novapagina();
        const Decimal debito = dbvalue::toDecimal(l[3]);
        const Decimal credito = dbvalue::toDecimal(l[4]);
        corrente += credito - debito;
        debitos += debito;
        creditos += credito;
        r.ImpF(linha, 1, dataTexto(dbvalue::toDate(l[0])), kCondensado);
        r.ImpF(linha, 11, dbvalue::toString(l[1]).left(68), kCondensado);
        r.ImpF(linha, 50, dbvalue::toString(l[2]), kCondensado);
        r.ImpVal(linha, 58, debito, QStringLiteral("###,##0.00"), kCondensado);
        r.ImpVal(linha, 67, credito, QStringLiteral("###,##0.00"), kCondensado);
        r.ImpVal(linha, 76, corrente, QStringLiteral("#,###,##0.00"), kCondensado);
        // after the balance's last digit (the old columns 86 and 88 wrote over it)
        r.ImpF(linha, 89, dbvalue::toString(l[5]), kCondensado);
        r.ImpF(linha, 91, dataTexto(dbvalue::toDate(l[6])), kCondensado);
        ++linha;
    }
    // The totals go one line below linha and the balance three below, so the block stays whole.
    // With linha at 61 they land on 62 and 64; at 62 the block moves to a new page.
    if (linha + 3 > 64)
        r.Novapagina();
    ++linha;
    // The totals' mask is two characters longer than the rows' mask, so they start one column
    // further left to keep the decimals roughly in line.
    r.ImpVal(linha, 57, debitos, QStringLiteral("#,###,##0.00"), kCondensado);
    r.ImpVal(linha, 66, creditos, QStringLiteral("#,###,##0.00"), kCondensado);
    r.ImpVal(linha, 76, corrente, QStringLiteral("#,###,##0.00"), kCondensado);
    linha += 2;
    r.ImpF(linha, 52, QStringLiteral("         SALDO R$:"), Estilo::Negrito);
    r.ImpVal(linha, 72, corrente, QStringLiteral("#,###,##0.00"), Estilo::Negrito);
}

void RelatorioExtratoGeral(Connection &c, TextReport &r, int empresa, const QDate &dia)
{
    Query q(&c);
    // The loop below needs each account's rows side by side, which the order by DESCRICAO gives as
    // long as descriptions differ within the company. The join matches EMPRESA as well as CODIGO,
    // so an equal code in another company does not duplicate rows.
    q.setSQL(QStringLiteral(
        "SELECT C.CONTA_CORRENTE AS CODIGO, C.HISTORICO, C.CHEQUE, C.VENCIMENTO, C.CREDITO, C.DEBITO, C.CONCILIADO, "
        "M.CONTA_CORRENTE AS NUMERO_CONTA, M.DESCRICAO FROM CAIXA C JOIN CONTA_CORRENTE M ON M.CODIGO = C.CONTA_CORRENTE "
        "AND M.EMPRESA = C.EMPRESA WHERE C.EMPRESA = :EMPRESA AND C.CONCILIADO = 'S' AND C.DATA = :DIA "
        "ORDER BY C.DATA, M.DESCRICAO, C.NUMERO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("DIA"), dia);
    q.Open();
    prepararPagina(r, QStringLiteral("Extrato Geral"));
    int linha = 0;
    r.OnNewPage = [&](int pagina) {
        cabecalhoExtrato(r, pagina, dia);
        linha = 5;
    };
    r.Abrir();
    const auto &linhas = q.rows();
    size_t i = 0;
    // The outer loop handles one account per pass and the inner one advances i. The inner loop
    // runs at least once, because conta was taken from row i. With no rows, only the page header
    // is printed.
    while (i < linhas.size()) {
        const int conta = int(dbvalue::toInt(linhas[i][0]));
        // Both balances in the heading come from this call, not from the rows printed below them.
        const SaldosCaixa s = ProcessarSaldos(c, empresa, conta, dia);
        // The heading takes a blank line and six printed ones. With linha at 54 it fills 55 to 60
        // and the first row still fits on 61, so a heading is not left alone at the foot of a
        // page.
        if (linha + 7 > 61)
            r.Novapagina();
        ++linha;
        r.ImpF(linha++, 1,
               QStringLiteral("Conta : ") + dbvalue::toString(linhas[i][7]) + QStringLiteral(" - ") +
                   dbvalue::toString(linhas[i][8]),
               Estilo::Negrito);
        r.ImpF(linha++, 1, QStringLiteral("Saldo Anterior R$ :") + PadL(FormatFloat(QStringLiteral("#,###,##0.00"), s.anterior), 13),
               Estilo::Negrito);
        r.ImpF(linha++, 1, QStringLiteral("Saldo Atual    R$ :") + PadL(FormatFloat(QStringLiteral("#,###,##0.00"), s.atual), 13),
               Estilo::Negrito);
        r.Imp(linha++, 1, kRegua96);
        r.ImpF(linha++, 1,
               QStringLiteral("Histórico                                       Cheque   Vencimento      Crédito       Débito  "),
               Estilo::Negrito);
        r.Imp(linha++, 1, kRegua96);
        Decimal creditos, debitos;
        for (; i < linhas.size() && dbvalue::toInt(linhas[i][0]) == conta; ++i) {
            const Row &l = linhas[i];
            // A page begun here carries the page header only; the account's heading and column
            // titles are not repeated.
            if (linha > 61)
                r.Novapagina();
            const Decimal credito = dbvalue::toDecimal(l[4]);
            const Decimal debito = dbvalue::toDecimal(l[5]);
            creditos += credito;
            debitos += debito;
            r.ImpF(linha, 1, PadL(dbvalue::toString(l[1]), 60, QLatin1Char(' '), PadDireita), kCondensado);
            const QString cheque = dbvalue::toString(l[2]).trimmed();
            // The due date is printed only beside a cheque number; for other rows both columns
            // stay blank.
            if (!cheque.isEmpty()) {
                r.ImpF(linha, 50, QStringLiteral("CH:") + PadL(cheque, 7), kCondensado);
                r.ImpF(linha, 60, QStringLiteral("P/ ") + PadL(dataTexto(dbvalue::toDate(l[3])), 10), kCondensado);
            }
            // Zero amounts are left blank here, while the single-account statement prints both
            // columns for each row.
            if (!credito.isZero())
                r.ImpVal(linha, 70, credito, QStringLiteral("###,##0.00"), kCondensado);
            if (!debito.isZero())
                r.ImpVal(linha, 85, debito, QStringLiteral("###,##0.00"), kCondensado);
            r.ImpF(linha, 96, dbvalue::toString(l[6]), kCondensado);
            ++linha;
        }
        if (linha > 63)
            r.Novapagina();
        r.Imp(linha++, 1, kRegua96);
        r.ImpVal(linha, 68, creditos, QStringLiteral("#,###,##0.00"), Estilo::Negrito);
        r.ImpVal(linha, 83, debitos, QStringLiteral("#,###,##0.00"), Estilo::Negrito);
        // Leaves linha just below the totals; the next account's heading then skips one more line.
        ++linha;
    }
}
