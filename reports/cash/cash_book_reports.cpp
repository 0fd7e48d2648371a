/*
 * Prints six reports on the CAIXA entries of the working company: account statement, daily book by
 * chart account, day closing, one chart account, one cost centre and the balance of the chart.
 * Each report gives its queries, its page heading and a body that walks the rows and advances the
 * shared print position Linha. Reports on a single code read it in preparar, before the queries
 * and headings that use codigo_ and nome_. Four bodies leave the row loop, page breaks and totals
 * to cadaLancamento and supply only the printing of one row; the daily book and the balance loop
 * by themselves.
 */
#include "cash_book_reports.h"

#include <QColor>

namespace {

// The long mask has 12 characters and the short one 10. Columns that mix them on rows and totals
// are offset to suit.
const QString kMascaraLonga = QStringLiteral("#,###,##0.00");
const QString kMascaraCurta = QStringLiteral("###,##0.00");

// The blanks in these headings set each word over the column its corpo prints at, so text and
// columns change together. Statement, closing and balance put the debit first; the other three put
// the credit first.
const QString kCabExtrato =
    QStringLiteral("data      histórico                                                     débito        crédito  ");
const QString kCabDiario = QStringLiteral(
    "DATA         HISTORICO                                                                        CONTA MOVIMENTO       "
    "CREDITO        DEBITO");
const QString kCabFechamento =
    QStringLiteral("Plano Contas                                                               Débito       Crédito");
const QString kCabPlano =
    QStringLiteral("DATA        HISTORICO                                                     CREDITO        DEBITO");
const QString kCabCusto =
    QStringLiteral("DATA       HISTORICO                                                       CREDITO       DEBITO ");
const QString kCabBalanco =
    QStringLiteral("CONTA        DESCRICAO                                                    DEBITO        CREDITO ");

// a row's amount as the reports print it: null as 0, rounded to cents
Decimal Dinheiro(const ReportRow &r, const QString &campo)
{
    // Rounding each row before it is added makes a total equal the sum of the printed amounts:
    // three rows of 1.004 print as 1.00 each and total 3.00, where the raw sum would print 3.01.
    return ArredondarDinheiro(r.numero(campo));
}

} // namespace

// ------------------------------------------------------------------ shared

void RelatorioCaixaBase::lerCodigo(const QString &parametro, const QString &rotulo, const QString &tabela)
{
    // Fills codigo_ and nome_, which the queries and page headings of the derived reports read, so
    // it has to run before them.
    codigo_ = codigoInteiro(parametro, rotulo);
    // A table name cannot be a bound parameter, so it is pasted into the text. It must be a
    // literal from the code, as the callers here pass; the values themselves are bound.
    const QString sql = QStringLiteral("SELECT DESCRICAO FROM %1 WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO").arg(tabela);
    nome_ = primeiroTexto(ler({sql, {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}, {QStringLiteral("CODIGO"), codigo_}}}),
                          QStringLiteral("DESCRICAO"))
                .trimmed();
}

// Builds the entry query shared by the reports on one code. coluna and condicao become part of the
// SQL text, so they must be literals from the code. A condition such as C.CONCILIADO = 'S' gets a
// leading AND and a trailing blank, to fit before the date test; an empty one leaves no trace.
ConsultaRelatorio RelatorioCaixaBase::lancamentosDoCodigo(const QString &coluna, const QString &condicao) const
{
    QVariantMap p = periodo();
    // periodo supplies company, start and end; the code is the one parameter missing from it.
    p.insert(QStringLiteral("CODIGO"), codigo_);
    return {QStringLiteral("SELECT C.DATA, C.NUMERO, C.HISTORICO, COALESCE(C.CREDITO, 0) AS CREDITO, "
                           "COALESCE(C.DEBITO, 0) AS DEBITO FROM CAIXA C "
                           "WHERE C.EMPRESA = :EMPRESA AND C.%1 = :CODIGO %2"
                           "AND C.DATA BETWEEN :INICIO AND :FINAL ORDER BY C.DATA, C.NUMERO")
                .arg(coluna, condicao.isEmpty() ? QString() : QStringLiteral("AND ") + condicao + QStringLiteral(" ")),
            p};
}

// Walks the rows left in l, has escrever print each one and adds its amounts to the caller's
// totals. The totals are added to and not cleared, so the caller starts them at zero.
void RelatorioCaixaBase::cadaLancamento(LeitorLinhas &l, int limite, const EscreverLancamento &escrever,
                                        Decimal &creditos, Decimal &debitos)
{
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        // The break comes before the row is written, so the row goes to the line that is current
        // afterwards. Linha moves by one per row: escrever must print a single line and leave
        // Linha alone.
        quebrar(limite);
        const Decimal c = credito(r), d = debito(r);
        escrever(r, c, d);
        creditos += c;
        debitos += d;
        ++Linha;
    }
}

// These two expect columns named CREDITO and DEBITO, which a query gets by alias when it sums
// them.
Decimal RelatorioCaixaBase::credito(const ReportRow &r) { return Dinheiro(r, QStringLiteral("CREDITO")); }
Decimal RelatorioCaixaBase::debito(const ReportRow &r) { return Dinheiro(r, QStringLiteral("DEBITO")); }

void RelatorioCaixaBase::valorComprimido(int linha, int coluna, const Decimal &v, const QString &mascara, int estilos)
{
    LinhaComprimida(coluna).valor(coluna, v, mascara).imprimir(RELATORIO, linha, estilos);
}

QVariantMap RelatorioCaixaBase::periodo() const
{
    // The keys are the parameter names in the SQL, and both dates belong to the period. A query
    // without :FINAL builds its own map instead.
    return {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual},
            {QStringLiteral("INICIO"), DataInicio()},
            {QStringLiteral("FINAL"), DataFinal()}};
}

// ------------------------------------------------------------------ statement

void RelatorioExtratoConta::preparar()
{
    lerCodigo(QStringLiteral("CONTA"), QStringLiteral("da conta"), QStringLiteral("CONTA_CORRENTE"));
}

// The order counts: corpo receives the first query as l and fetches the second as tabela(1). The
// opening balance takes dates before INICIO and the entries start on INICIO, so no entry is
// counted in both. Both keep to reconciled entries; dropping the test from one of them would make
// the closing balance disagree with the rows.
QList<ConsultaRelatorio> RelatorioExtratoConta::consultas() const
{
    // every reconciled entry dated before the start, whenever it was
    // reconciled, makes the opening balance
    return {lancamentosDoCodigo(QStringLiteral("CONTA_CORRENTE"), QStringLiteral("C.CONCILIADO = 'S'")),
            {QStringLiteral("SELECT SUM(COALESCE(C.CREDITO, 0) - COALESCE(C.DEBITO, 0)) AS SALDO FROM CAIXA C "
                            "WHERE C.EMPRESA = :EMPRESA AND C.CONTA_CORRENTE = :CONTA AND C.CONCILIADO = 'S' "
                            "AND C.DATA < :INICIO"),
             {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual},
              {QStringLiteral("CONTA"), codigo_},
              {QStringLiteral("INICIO"), DataInicio()}}}};
}

void RelatorioExtratoConta::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" A ") + textoFinal, 95);
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    c.hora = true;
    // The second, empty item leaves a blank line under the account name.
    c.linhasExtras = {{QStringLiteral("CONTA...: ") + nome_, Estilo::Negrito}, {QString()}};
    c.colunas = {kCabExtrato};
    cabecalhoReceber(pagina, c);
}

void RelatorioExtratoConta::corpo(LeitorLinhas &l)
{
    const ReportTable &anterior = tabela(1);
    // With no earlier entries the SUM still returns one row, holding null, which becomes 0. The
    // size test covers a table without rows.
    SaldoAnterior = anterior.size() > 0 ? ArredondarDinheiro(ReportRow(anterior, 0).numero(QStringLiteral("SALDO")))
                                        : Decimal();
    // Printed three lines down, while the entries start five lines down, so one blank line
    // separates the balance from the first entry.
    RELATORIO.ImpF(Linha + 3, 40, QStringLiteral("SALDO ANTERIOR R$:"), Estilo::Negrito);
    RELATORIO.ImpVal(Linha + 3, 60, SaldoAnterior, kMascaraLonga, Estilo::Negrito);
    Linha += 5;
    Decimal creditos, debitos;
    int n = 0;
    // The row count is kept in the lambda, since cadaLancamento returns only the two totals.
    cadaLancamento(
        l, 63,
        [this, &n](const ReportRow &r, const Decimal &c, const Decimal &d) {
            ++n;
            LinhaComprimida()
                .em(1, DataTexto(r.data(QStringLiteral("DATA"))))
                .em(12, r.texto(QStringLiteral("HISTORICO")).trimmed().left(60))
                .valor(70, d, kMascaraLonga)
                .valor(86, c, kMascaraLonga)
                .imprimir(RELATORIO, Linha);
        },
        creditos, debitos);
    // An opening balance of 100.00 with credits of 50.00 and debits of 30.00 closes at 120.00. All
    // three are already rounded to cents.
    SaldoAtual = SaldoAnterior + creditos - debitos;
    // The count goes on Linha and the balance on Linha + 2; reserving three lines keeps them on
    // one page.
    reservarLinhas(3);
    RELATORIO.Imp(Linha, 1, QString::number(n) + QStringLiteral(" Registros"));
    RELATORIO.ImpF(Linha + 2, 58, QStringLiteral("SALDO ATUAL R$:"), Estilo::Negrito);
    valorComprimido(Linha + 2, 84, SaldoAtual, QStringLiteral("###,###,##0.00"));
}

// ------------------------------------------------------------------ daily cash book

QList<ConsultaRelatorio> RelatorioCaixaDiario::consultas() const
{
    // by the chart account's name and then its code, so that each chart
    // account forms one run
    return {{QStringLiteral("SELECT C.DATA, C.NUMERO, C.PLANO_CONTAS, P.DESCRICAO AS NOME_PLANO, C.HISTORICO, "
                            "CC.CONTA_CORRENTE AS CONTA_MOVIMENTO, COALESCE(C.CREDITO, 0) AS CREDITO, "
                            "COALESCE(C.DEBITO, 0) AS DEBITO FROM CAIXA C "
                            "JOIN CONTA_CORRENTE CC ON CC.EMPRESA = C.EMPRESA AND CC.CODIGO = C.CONTA_CORRENTE "
                            "JOIN PLANO_CONTAS P ON P.EMPRESA = C.EMPRESA AND P.CODIGO = C.PLANO_CONTAS "
                            "WHERE C.EMPRESA = :EMPRESA AND C.DATA BETWEEN :INICIO AND :FINAL "
                            "ORDER BY P.DESCRICAO, C.PLANO_CONTAS, C.DATA, C.NUMERO"),
             periodo()}};
}

void RelatorioCaixaDiario::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" a  ") + textoFinal, 96);
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    c.hora = true;
    c.colunas = {kCabDiario};
    // This heading is far longer than the 96 columns given to the frame, so it is set in the 17
    // cpi style.
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

// Prints one block per chart account, with its own totals, and then the grand totals. Both joins
// of the query are inner, so an entry lacking its current account or chart account is not in the
// rows and not in the totals.
void RelatorioCaixaDiario::corpo(LeitorLinhas &l)
{
    const int iPlano = l.indice(QStringLiteral("PLANO_CONTAS"));
    Decimal creditos, debitos;
    while (l.valido()) {
        // A block lasts while the account code stays the same. The code is compared and not the
        // name, so two accounts with the same name stay apart; this relies on the query's order,
        // as a code that came back later would open a second block.
        const QVariant plano = l.valor(iPlano);
        quebrar(63);
        const ReportRow primeira = l.atual();
        RELATORIO.ImpF(Linha + 1, 1,
                       QStringLiteral("Plano Contas: ") + Zeros(plano, 4) + QStringLiteral("-")
                           + Esq(primeira.texto(QStringLiteral("NOME_PLANO")).trimmed(), 50),
                       Estilo::Negrito);
        // The account line was printed at Linha + 1, so moving by three leaves one blank line
        // above it and one below.
        Linha += 3;
        Decimal c1, d1;
        for (; l.valido() && l.valor(iPlano) == plano; l.avancar()) {
            const ReportRow r = l.atual();
            // A break inside a block does not print the account line again, since that is written
            // only before this loop.
            quebrar(63);
            const Decimal c = credito(r), d = debito(r);
            LinhaComprimida()
                .em(1, DataTexto(r.data(QStringLiteral("DATA"))))
                .campo(10, r.texto(QStringLiteral("HISTORICO")).trimmed(), 80)
                .campo(70, r.texto(QStringLiteral("CONTA_MOVIMENTO")).trimmed(), 12)
                .valor(80, c, kMascaraCurta)
                .valor(90, d, kMascaraCurta)
                .imprimir(RELATORIO, Linha);
            c1 += c;
            d1 += d;
            ++Linha;
        }
        // The rule and the totals line are reserved together, so a block's totals are not parted
        // from their rule.
        reservarLinhas(2);
        regua(Linha, 96);
        LinhaComprimida(79).valor(79, c1, kMascaraLonga).valor(89, d1, kMascaraLonga).imprimir(RELATORIO, Linha + 1);
        Linha += 2;
        // The grand totals are built from the block totals: credits of 10.00 and 15.50 in two
        // accounts give 25.50.
        creditos += c1;
        debitos += d1;
    }
    // Reached without rows too, in which case both totals print as zero.
    reservarLinhas(2);
    regua(Linha, 96);
    LinhaComprimida(79)
        .valor(79, creditos, kMascaraLonga)
        .valor(89, debitos, kMascaraLonga)
        .imprimir(RELATORIO, Linha + 1);
}

// ------------------------------------------------------------------ day closing

QList<ConsultaRelatorio> RelatorioFechamentoCaixa::consultas() const
{
    // Covers the single day in INICIO; the end date is not used. The query starts from CAIXA, so
    // accounts without an entry that day do not appear.
    return {{QStringLiteral("SELECT C.PLANO_CONTAS, P.DESCRICAO, SUM(COALESCE(C.CREDITO, 0)) AS CREDITO, "
                            "SUM(COALESCE(C.DEBITO, 0)) AS DEBITO FROM CAIXA C "
                            "JOIN PLANO_CONTAS P ON P.EMPRESA = C.EMPRESA AND P.CODIGO = C.PLANO_CONTAS "
                            "WHERE C.EMPRESA = :EMPRESA AND C.DATA = :INICIO "
                            "GROUP BY C.PLANO_CONTAS, P.DESCRICAO ORDER BY P.DESCRICAO, C.PLANO_CONTAS"),
             {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}, {QStringLiteral("INICIO"), DataInicio()}}}};
}

void RelatorioFechamentoCaixa::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio, 95, Estilo::Normal);
    c.hora = true;
    c.rotuloPagina = QStringLiteral("Página.:");
    c.rotuloEmissao = QStringLiteral("Emissão:");
    c.colunas = {kCabFechamento};
    cabecalhoReceber(pagina, c);
}

void RelatorioFechamentoCaixa::corpo(LeitorLinhas &l)
{
    Decimal creditos, debitos;
    // The rows are sums per account rather than entries, but the query names them CREDITO and
    // DEBITO, so the shared loop adds them up just the same. The lambda receives the credit first
    // and prints the debit first, as the heading has it.
    cadaLancamento(
        l, 63,
        [this](const ReportRow &r, const Decimal &c, const Decimal &d) {
            RELATORIO.Imp(Linha, 1, Zeros(r.valor(QStringLiteral("PLANO_CONTAS")), 5));
            RELATORIO.Imp(Linha, 7, Esq(r.texto(QStringLiteral("DESCRICAO")).trimmed(), 60));
            RELATORIO.ImpVal(Linha, 71, d, kMascaraLonga);
            RELATORIO.ImpVal(Linha, 84, c, kMascaraLonga);
        },
        creditos, debitos);
    reservarLinhas(2);
    regua(Linha, 96);
    RELATORIO.ImpVal(Linha + 1, 71, debitos, kMascaraLonga);
    RELATORIO.ImpVal(Linha + 1, 84, creditos, kMascaraLonga);
}

// ------------------------------------------------------------------ one chart account

void RelatorioCaixaPlano::preparar()
{
    lerCodigo(QStringLiteral("PLANO"), QStringLiteral("do plano de contas"), QStringLiteral("PLANO_CONTAS"));
}

// Without a condition, entries count whether reconciled or not, unlike in the account statement.
QList<ConsultaRelatorio> RelatorioCaixaPlano::consultas() const { return {lancamentosDoCodigo(QStringLiteral("PLANO_CONTAS"))}; }

void RelatorioCaixaPlano::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" a  ") + textoFinal, 95);
    c.hora = true;
    // Shows the code as it was entered, only trimmed, so leading zeros stay, followed by the name
    // found by lerCodigo.
    c.linhasExtras = {{QStringLiteral("PLANO CONTAS :") + Parametros.value(QStringLiteral("PLANO")).toString().trimmed()
                           + QStringLiteral("-") + nome_,
                       Estilo::Negrito}};
    c.colunas = {kCabPlano};
    cabecalhoReceber(pagina, c);
}

void RelatorioCaixaPlano::corpo(LeitorLinhas &l)
{
    Decimal creditos, debitos;
    cadaLancamento(
        l, 63,
        [this](const ReportRow &r, const Decimal &c, const Decimal &d) {
            LinhaComprimida()
                .em(1, DataTexto(r.data(QStringLiteral("DATA"))))
                .campo(13, r.texto(QStringLiteral("HISTORICO")).trimmed(), 70)
                .valor(75, c, kMascaraCurta)
                .valor(89, d, kMascaraCurta)
                .imprimir(RELATORIO, Linha);
        },
        creditos, debitos);
    // One line for the rule and one for the totals, kept on the same page.
    reservarLinhas(2);
    regua(Linha, 96);
    LinhaComprimida(74).valor(74, creditos, kMascaraLonga).valor(88, debitos, kMascaraLonga).imprimir(RELATORIO, Linha + 1);
}

// ------------------------------------------------------------------ one cost centre

void RelatorioCaixaCentroCusto::preparar()
{
    lerCodigo(QStringLiteral("CUSTO"), QStringLiteral("do centro de custo"), QStringLiteral("CENTRO_CUSTO"));
}

QList<ConsultaRelatorio> RelatorioCaixaCentroCusto::consultas() const
{
    return {lancamentosDoCodigo(QStringLiteral("CENTRO_CUSTO"))};
}

void RelatorioCaixaCentroCusto::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" A ") + textoFinal, 96, Estilo::Normal);
    c.hora = true;
    c.linhasExtras = {{QStringLiteral("CENTRO CUSTO: ") + nome_, Estilo::Negrito}};
    c.colunas = {kCabCusto};
    cabecalhoReceber(pagina, c);
}

void RelatorioCaixaCentroCusto::corpo(LeitorLinhas &l)
{
    Decimal creditos, debitos;
    // Breaks at 59 where the other users of this loop pass 63.
    cadaLancamento(
        l, 59,
        [this](const ReportRow &r, const Decimal &c, const Decimal &d) {
            RELATORIO.Imp(Linha, 1, DataTexto(r.data(QStringLiteral("DATA"))));
            RELATORIO.Imp(Linha, 12, Esq(r.texto(QStringLiteral("HISTORICO")).trimmed(), 60));
            RELATORIO.ImpVal(Linha, 73, c, kMascaraCurta);
            RELATORIO.ImpVal(Linha, 86, d, kMascaraCurta);
        },
        creditos, debitos);
    // Three lines are needed here: the rule, the two totals and the difference below them.
    reservarLinhas(3);
    regua(Linha, 96);
    // The totals start two columns before the row amounts because their mask is two characters
    // longer: 71 + 12 and 73 + 10 both end at 83, so the cents line up.
    RELATORIO.ImpVal(Linha + 1, 71, creditos, kMascaraLonga, Estilo::Negrito);
    RELATORIO.ImpVal(Linha + 1, 84, debitos, kMascaraLonga, Estilo::Negrito);
    // Debits minus credits, the opposite sign to the account statement: debits of 100.00 and
    // credits of 80.00 print 20.00. It stands under the debit column.
    RELATORIO.ImpVal(Linha + 2, 84, debitos - creditos, kMascaraLonga, Estilo::Negrito);
}

// ------------------------------------------------------------------ balance

QList<ConsultaRelatorio> RelatorioBalancoCaixa::consultas() const
{
    // the working company's chart only, each account with its own rows
    return {{QStringLiteral("SELECT P.CODIGO, P.CONTA, P.DESCRICAO, COALESCE(SUM(C.CREDITO), 0) AS CREDITOS, "
                            "COALESCE(SUM(C.DEBITO), 0) AS DEBITOS FROM PLANO_CONTAS P "
                            "LEFT JOIN CAIXA C ON C.EMPRESA = P.EMPRESA AND C.PLANO_CONTAS = P.CODIGO "
                            "AND C.DATA BETWEEN :INICIO AND :FINAL "
                            "WHERE P.EMPRESA = :EMPRESA "
                            "GROUP BY P.CODIGO, P.CONTA, P.DESCRICAO ORDER BY P.CONTA, P.CODIGO"),
             periodo()}};
}

void RelatorioBalancoCaixa::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" A ") + textoFinal, 96, Estilo::Normal);
    c.hora = true;
    c.colunas = {kCabBalanco};
    cabecalhoReceber(pagina, c);
}

// Prints one line per account of the chart, including accounts without movement. For that the
// query keeps the date range in the LEFT JOIN condition: moved to the WHERE clause, it would drop
// those accounts, whose entry columns are null.
void RelatorioBalancoCaixa::corpo(LeitorLinhas &l)
{
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(59);
        RELATORIO.Imp(Linha, 1, r.texto(QStringLiteral("CONTA")).trimmed());
        RELATORIO.Imp(Linha, 12, r.texto(QStringLiteral("DESCRICAO")).trimmed());
        // Dinheiro is called directly because the sums are named DEBITOS and CREDITOS here, names
        // that debito and credito do not read.
        RELATORIO.ImpVal(Linha, 72, Dinheiro(r, QStringLiteral("DEBITOS")), kMascaraCurta);
        RELATORIO.ImpVal(Linha, 86, Dinheiro(r, QStringLiteral("CREDITOS")), kMascaraCurta);
        ++Linha;
    }
    // The report closes with a rule alone and adds up no totals, so a single line is enough.
    reservarLinhas(1);
    regua(Linha, 96);
}
