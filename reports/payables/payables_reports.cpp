/*
 * Queries and prints the payables reports: open instalments by period, species, supplier or chart
 * account, balances per supplier, and payments made. In each report consultas() gives the main
 * query and, where the heading shows a name, a second one that cabecalhoPagina() reads as number
 * 1. corpo() then walks the main rows once, turns them into rounded figures and adds those up for
 * the totals. The bodies print at Linha and advance it themselves, checking for room on the page
 * first. Those that group by due date compare neighbouring rows, so they depend on the ORDER BY of
 * their query.
 */
#include "payables_reports.h"

#include "payables_headings.h"

#include "reports/receivables/receivables_headings.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/utils/text_routines.h"

namespace {

QString num(int v, const QString &mascara) { return ValorNaMascara(Decimal(v), mascara); }

bool mesmo(LeitorLinhas &l, const QString &campo, const QVariant &chave)
{
    // valido() is tested first, so no field is read past the last row; a group therefore ends both
    // at a change of key and at the end of the data.
    return l.valido() && ValorDe(l, campo) == chave;
}

// the open instalments of the working company's titles with their supplier,
// species and plan rows (a title without one of them is not listed)
QString SqlListagem(const QString &filtro, const QString &ordem)
{
    // filtro brings its own leading AND and may be empty; a caller that adds a parameter in it
    // must also bind it. T.PLANO leads to the payment form, which gives PARCELAS, and is not the
    // chart account, T.PLANO_CONTAS. ESPECIE gives no column but its join still drops titles
    // without a species. A null VALOR fails the open test, so such a row is not listed, and
    // BETWEEN includes both end dates.
    return QStringLiteral(
               "SELECT T.PAGAR, T.FORNECEDOR, T.TITULO, T.ANOTACAO, F.FANTASIA, P.FATURA, P.PARCELA, FP.PARCELAS, "
               "P.VENCIMENTO, P.VALOR, COALESCE(P.VALOR_PAGO, 0) AS PAGO, COALESCE(P.VALOR_DESCONTO, 0) AS DESCONTO "
               "FROM PAGAR_PARCELA P "
               "JOIN PAGAR T ON T.PAGAR = P.PAGAR "
               "JOIN FORNECEDOR F ON F.FORNECEDOR = T.FORNECEDOR "
               "JOIN ESPECIE E ON E.ESPECIE = T.ESPECIE "
               "JOIN FORMAPGTO FP ON FP.FORMAPGTO = T.PLANO "
               "WHERE T.EMPRESA = :EMPRESA AND %1 AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL %2 "
               "ORDER BY %3")
        .arg(SqlPagarEmAberto(QStringLiteral("P")), filtro, ordem);
}

QString parcelas(const ReportRow &r, int zeros)
{
    // Instalment 3 of 12 gives "3/12" with zeros = 0 and "03/12" with zeros = 2. rightJustified
    // pads but does not cut, so 100 stays "100".
    const QString a = r.texto(QStringLiteral("PARCELA")).trimmed(), b = r.texto(QStringLiteral("PARCELAS")).trimmed();
    return zeros ? a.rightJustified(zeros, u'0') + QStringLiteral("/") + b.rightJustified(zeros, u'0')
                 : a + QStringLiteral("/") + b;
}

QString data(const ReportRow &r, const char *campo) { return DataTexto(r.data(QString::fromLatin1(campo))); }

} // namespace

FigurasPagar RelatorioPagar::figuras(const ReportRow &r) const
{
    // PAGO and DESCONTO are the aliases SqlListagem gives to the null-free amounts, so the row
    // must come from that query.
    return CalcularFigurasPagar(r.numero(QStringLiteral("VALOR")), r.numero(QStringLiteral("PAGO")),
                                r.numero(QStringLiteral("DESCONTO")), r.data(QStringLiteral("VENCIMENTO")), hoje());
}

FigurasPagamento RelatorioPagar::pagamento(const ReportRow &r) const
{
    // Takes the rows of RelatorioPagas: the amounts and DATA_PAGAMENTO come from the settlement,
    // VENCIMENTO from the instalment it settles.
    return CalcularFigurasPagamento(r.numero(QStringLiteral("VALOR_PAGO")), r.numero(QStringLiteral("JUROS")),
                                    r.numero(QStringLiteral("DESCONTOS")), r.data(QStringLiteral("VENCIMENTO")),
                                    r.data(QStringLiteral("DATA_PAGAMENTO")));
}

QVariantMap RelatorioPagar::parametrosPeriodo() const
{
    // The keys must match the placeholders :EMPRESA, :INICIO and :FINAL. Callers with a filter add
    // their own key to the map returned.
    return {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual},
            {QStringLiteral("INICIO"), DataInicio()},
            {QStringLiteral("FINAL"), DataFinal()}};
}

// ------------------------------------------------------------------ due in a period, of one species

QList<ConsultaRelatorio> RelatorioPagarPeriodo::consultas() const
{
    QVariantMap p = parametrosPeriodo();
    // The due date has to come first, because corpo() starts a new block whenever it changes. The
    // supplier code after the trade name keeps two suppliers with the same name apart.
    const QString ordem = QStringLiteral("P.VENCIMENTO, F.FANTASIA, T.FORNECEDOR, P.FATURA");
    if (!especie_)
        return {{SqlListagem(QString(), ordem), p}};
    const int especie = codigoInteiro(QStringLiteral("ESPECIE"), QStringLiteral("da espécie"));
    p.insert(QStringLiteral("ESPECIE"), especie);
    // The second query is the one nomeDaConsulta(1, ...) reads in the heading. The variant without
    // a species has no such query and must not ask for it.
    return {{SqlListagem(QStringLiteral("AND T.ESPECIE = :ESPECIE"), ordem), p},
            {QStringLiteral("SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :ESPECIE"),
             {{QStringLiteral("ESPECIE"), especie}}}};
}

void RelatorioPagarPeriodo::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal, 95, Estilo::Normal);
    if (especie_) {
        c.linhasExtras = {{QStringLiteral("ESPECIE :") + nomeDaConsulta(1, QStringLiteral("DESCRICAO")), Estilo::Negrito}};
        // Each pair of headings belongs to one layout in corpo(); a column moved there has to be
        // moved here too.
        c.colunas = {kCabDescontoA, kCabPagarEspecieB};
    } else {
        c.formaEmpresa = FormaEmpresa::NegritoAzul;
        c.colunas = {kCabPagarPeriodoA, kCabPagarPeriodoB};
    }
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

void RelatorioPagarPeriodo::corpo(LeitorLinhas &l)
{
    SomaPagar geral;
    // The key is taken from the current row, so the inner loop consumes at least that row and the
    // outer loop always advances. A null due date cannot occur, as BETWEEN leaves it out.
    while (l.valido()) {
        const QVariant vencimento = ValorDe(l, QStringLiteral("VENCIMENTO"));
        const QDate dia = l.atual().data(QStringLiteral("VENCIMENTO"));
        quebrar(especie_ ? 63 : 64);
        // The current line stays blank above the block: with Linha at 10, the day is printed on
        // 11, the rule on 12 and the first instalment on 13.
        RELATORIO.Imp(Linha + 1, 1, QStringLiteral("VENCIMENTO :") + DataTexto(dia) + QStringLiteral("-") + DiaSemana(dia));
        regua(Linha + 2, 96);
        Linha += 3;
        Decimal totalDia;
        for (; mesmo(l, QStringLiteral("VENCIMENTO"), vencimento); l.avancar()) {
            const ReportRow r = l.atual();
            // Checked for each row, so a long day can run on to another page.
            quebrar(63);
            const FigurasPagar f = figuras(r);
            LinhaComprimida linha;
            linha.em(1, Zeros(r.valor(QStringLiteral("FORNECEDOR")), 5))
                .campo(6, r.texto(QStringLiteral("FANTASIA")), 20);
            // The species layout shows the title number and "3/12"; the period layout shows the
            // note, the invoice number and "03/12" in the narrower space.
            if (especie_)
                linha.em(27, r.texto(QStringLiteral("TITULO")).trimmed()).em(51, parcelas(r, 0));
            else
                linha.campo(27, r.texto(QStringLiteral("ANOTACAO")), 25)
                    .em(46, Zeros(r.valor(QStringLiteral("FATURA")), 7))
                    .em(53, parcelas(r, 2));
            linha.em(58, data(r, "VENCIMENTO"))
                .valor(68, f.saldo, QStringLiteral("##,##0.00"))
                .em(76, num(f.dias, QStringLiteral("####0")))
                .valor(82, f.desconto, QStringLiteral("##0.00"))
                .valor(89, f.total, kMascaraValor)
                .imprimir(RELATORIO, Linha);
            // The day's total adds balances before discount; the discount is taken off only in the
            // total at the end of the report.
            totalDia += f.saldo;
            geral.somar(f);
            ++Linha;
        }
        regua(Linha, 96);
        LinhaComprimida(67).valor(67, totalDia, kMascaraValor).imprimir(RELATORIO, Linha + 1);
        Linha += especie_ ? 1 : 3;
    }
    LinhaComprimida fim(67);
    fim.valor(67, geral.saldo, kMascaraValor).valor(89, geral.saldo - geral.desconto, kMascaraValor);
    // The species layout left Linha on the last day's total and so prints one line further down.
    // It ends here, while the period layout goes on to the sheet of totals per day.
    if (especie_) {
        reservarLinhas(2);
        fim.imprimir(RELATORIO, Linha + 1);
        return;
    }
    quebrar(63);
    fim.imprimir(RELATORIO, Linha);
    PlanilhaDia();
}

void RelatorioPagarPeriodo::PlanilhaDia()
{
    // The rows of corpo() are used up by now, so the sheet runs a query of its own, with the same
    // period and the same open condition, and lets the database add up each day.
    auto dias = lerEmPacotes({QStringLiteral("SELECT P.VENCIMENTO, SUM(%1) AS TOTAL "
                                             "FROM PAGAR_PARCELA P JOIN PAGAR T ON T.PAGAR = P.PAGAR "
                                             "WHERE T.EMPRESA = :EMPRESA AND %2 AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL "
                                             "GROUP BY P.VENCIMENTO ORDER BY P.VENCIMENTO")
                                  .arg(SqlSaldoPagar(QStringLiteral("P")), SqlPagarEmAberto(QStringLiteral("P"))),
                              parametrosPeriodo()});
    RELATORIO.Novapagina();
    RELATORIO.Imp(Linha, 1, kCabPlanilhaDia);
    // 34 dashes match the width of kCabPlanilhaDia.
    RELATORIO.Imp(Linha + 1, 1, QString(34, u'-'));
    Linha += 2;
    Decimal soma;
    for (; dias->valido(); dias->avancar()) {
        const ReportRow r = dias->atual();
        quebrar(63);
        const QDate d = r.data(QStringLiteral("VENCIMENTO"));
        // Rounded before it is added, so the foot agrees with the printed lines: two days of
        // 10.004 print as 10.00 each and add to 20.00, where the raw sum of 20.008 would print as
        // 20.01.
        const Decimal total = ArredondarDinheiro(r.numero(QStringLiteral("TOTAL")));
        RELATORIO.Imp(Linha, 1, DataTexto(d));
        RELATORIO.Imp(Linha, 12, DiaSemana(d));
        RELATORIO.ImpVal(Linha, 25, total, kMascaraValor);
        soma += total;
        ++Linha;
    }
    // Checked before the closing rule and the total, which take this line and the next.
    quebrar(64);
    RELATORIO.Imp(Linha, 1, QString(34, u'-'));
    RELATORIO.ImpVal(Linha + 1, 25, soma, kMascaraValor, Estilo::Negrito);
}

// ------------------------------------------------------------------ balance per supplier

QList<ConsultaRelatorio> RelatorioPagarSintetico::consultas() const
{
    // summed per supplier first, then joined to the supplier and its city
    return {{QStringLiteral("SELECT F.FORNECEDOR, F.FANTASIA, F.FONEI, CI.DESCRICAO AS CIDADE_NOME, S.TOTAL "
                            "FROM (SELECT T.FORNECEDOR, SUM(%1) AS TOTAL "
                            "      FROM PAGAR_PARCELA P JOIN PAGAR T ON T.PAGAR = P.PAGAR "
                            "      WHERE T.EMPRESA = :EMPRESA AND %2 GROUP BY T.FORNECEDOR) S "
                            "JOIN FORNECEDOR F ON F.FORNECEDOR = S.FORNECEDOR "
                            "LEFT JOIN CIDADE CI ON CI.CIDADE = F.CIDADE "
                            "ORDER BY F.FANTASIA, F.FORNECEDOR")
                 .arg(SqlSaldoPagar(QStringLiteral("P")), SqlPagarEmAberto(QStringLiteral("P"))),
             {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}}}};
}

void RelatorioPagarSintetico::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo(), 96, Estilo::Normal);
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    c.hora = true;
    c.colunas = {kCabSintetico};
    cabecalhoReceber(pagina, c);
}

void RelatorioPagarSintetico::corpo(LeitorLinhas &l)
{
    int n = 0;
    Decimal soma;
    // The query gives one row per supplier, so n counts suppliers and not instalments.
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(59);
        // The database sum is rounded before it is printed and added, so the final total is the
        // sum of the printed lines.
        const Decimal total = ArredondarDinheiro(r.numero(QStringLiteral("TOTAL")));
        // the trade name starts on the code's separator, so the code keeps
        // its "-" before it
        RELATORIO.Imp(Linha, 1, Zeros(r.valor(QStringLiteral("FORNECEDOR")), 5) + QStringLiteral("-"));
        RELATORIO.Imp(Linha, 7, Esq(r.texto(QStringLiteral("FANTASIA")), 30));
        // CIDADE is left-joined, so a supplier without a city is still listed and its city name
        // comes back null.
        RELATORIO.Imp(Linha, 42, Esq(NomeProprio(r.texto(QStringLiteral("CIDADE_NOME"))), 15));
        RELATORIO.Imp(Linha, 60, Esq(r.texto(QStringLiteral("FONEI")).trimmed(), 15));
        RELATORIO.ImpVal(Linha, 86, total, kMascaraValor);
        ++n;
        soma += total;
        ++Linha;
    }
    // Asks for the two lines used next, so that the rule and the total stay together.
    reservarLinhas(2);
    regua(Linha, 96);
    RELATORIO.Imp(Linha + 1, 1, QString::number(n) + QStringLiteral(" Registro(s)"));
    RELATORIO.ImpVal(Linha + 1, 84, soma, kMascaraValorLonga);
}

// ------------------------------------------------------------------ one supplier

QList<ConsultaRelatorio> RelatorioPagarFornecedor::consultas() const
{
    QVariantMap p = parametrosPeriodo();
    const int fornecedor = codigoInteiro(QStringLiteral("FORNECEDOR"), QStringLiteral("do fornecedor"));
    p.insert(QStringLiteral("FORNECEDOR"), fornecedor);
    // Due date first again, for the blocks of corpo(); the supplier is fixed, so its name is not
    // part of the order. The second query gives the name for the heading.
    return {{SqlListagem(QStringLiteral("AND T.FORNECEDOR = :FORNECEDOR"), QStringLiteral("P.VENCIMENTO, P.FATURA")), p},
            {QStringLiteral("SELECT FANTASIA FROM FORNECEDOR WHERE FORNECEDOR = :FORNECEDOR"),
             {{QStringLiteral("FORNECEDOR"), fornecedor}}}};
}

void RelatorioPagarFornecedor::cabecalhoPagina(int pagina)
{
    // This heading is laid out by hand on fixed lines instead of through cabecalhoReceber(), as
    // the supplier stands between two rules of its own.
    tresLinhas(pagina, moldura(titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal, 95, Estilo::Normal));
    regua(4, 95);
    RELATORIO.ImpF(5, 1,
                   QStringLiteral("FORNECEDOR : ") + Zeros(Parametros.value(QStringLiteral("FORNECEDOR")), 5)
                       + QStringLiteral("-") + nomeDaConsulta(1, QStringLiteral("FANTASIA")),
                   Estilo::Negrito);
    regua(6, 95);
    RELATORIO.ImpF(7, 1, kCabPagarFornecedorA, Estilo::Cpi17);
    RELATORIO.ImpF(8, 1, kCabPagarFornecedorB, Estilo::Cpi17);
    regua(9, 95);
    Linha = 10;
}

void RelatorioPagarFornecedor::corpo(LeitorLinhas &l)
{
    int n = 0;
    Decimal geral;
    while (l.valido()) {
        const QVariant vencimento = ValorDe(l, QStringLiteral("VENCIMENTO"));
        int nDia = 0;
        Decimal totalDia;
        for (; mesmo(l, QStringLiteral("VENCIMENTO"), vencimento); l.avancar()) {
            const ReportRow r = l.atual();
            // Must come before anything is printed for the row, because a new page sets Linha
            // again.
            quebrar(64);
            const FigurasPagar f = figuras(r);
            LinhaComprimida()
                .em(1, Zeros(r.valor(QStringLiteral("PAGAR")), 7))
                .campo(14, r.texto(QStringLiteral("TITULO")), 20)
                .em(27, r.texto(QStringLiteral("PARCELA")).trimmed())
                .em(32, data(r, "VENCIMENTO"))
                .valor(43, f.saldo, QStringLiteral("##,##0.00"))
                .em(50, num(f.dias, QStringLiteral("####0")))
                .valor(56, f.desconto, QStringLiteral("##0.00"))
                .valor(63, f.total, kMascaraValor)
                .imprimir(RELATORIO, Linha);
            ++nDia;
            // Unlike the period report, the day's total here adds the amounts after discount.
            totalDia += f.total;
            ++Linha;
        }
        // The rule goes on Linha and the day's count and total on the next line. Moving on by 3
        // leaves one blank line: rule on 20, total on 21, next day from 23.
        reservarLinhas(2);
        regua(Linha, 96);
        RELATORIO.ImpF(Linha + 1, 1, QString::number(nDia) + QStringLiteral(" Registros(s)"), Estilo::Negrito);
        RELATORIO.ImpVal(Linha + 1, 58, totalDia, kMascaraValorLonga, Estilo::Negrito);
        Linha += 3;
        // The grand totals grow by whole days, so they equal the sum of the day totals printed
        // above.
        n += nDia;
        geral += totalDia;
    }
    reservarLinhas(2);
    RELATORIO.ImpF(Linha + 1, 1, QString::number(n) + QStringLiteral(" Registros(s)"), Estilo::Negrito);
    RELATORIO.ImpVal(Linha + 1, 58, geral, kMascaraValorLonga, Estilo::Negrito);
}

// ------------------------------------------------------------------ one chart account

QList<ConsultaRelatorio> RelatorioPagarPlanoContas::consultas() const
{
    QVariantMap p = parametrosPeriodo();
    const int plano = codigoInteiro(QStringLiteral("PLANO"), QStringLiteral("do plano de contas"));
    p.insert(QStringLiteral("PLANO"), plano);
    // The filter uses the chart account of the title, T.PLANO_CONTAS. Its name is looked up by
    // company and code together, as the same lookup in the panel does.
    return {{SqlListagem(QStringLiteral("AND T.PLANO_CONTAS = :PLANO"),
                         QStringLiteral("P.VENCIMENTO, F.FANTASIA, T.FORNECEDOR, P.FATURA")),
             p},
            {QStringLiteral("SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :PLANO"),
             {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}, {QStringLiteral("PLANO"), plano}}}};
}

void RelatorioPagarPlanoContas::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal, 95, Estilo::Normal);
    c.linhasExtras = {{QStringLiteral("PLANO DE CONTAS :") + nomeDaConsulta(1, QStringLiteral("DESCRICAO")), Estilo::Negrito}};
    c.colunas = {kCabDescontoA, kCabPagarPlanoB};
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

void RelatorioPagarPlanoContas::corpo(LeitorLinhas &l)
{
    SomaPagar s;
    // The rows come in due date order but are printed as one block, with no total per day, so s
    // holds all that the end needs.
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(63);
        const FigurasPagar f = figuras(r);
        LinhaComprimida()
            .em(1, Zeros(r.valor(QStringLiteral("FORNECEDOR")), 5))
            .campo(6, r.texto(QStringLiteral("FANTASIA")), 20)
            .em(27, r.texto(QStringLiteral("TITULO")).trimmed())
            .em(51, parcelas(r, 0))
            .em(58, data(r, "VENCIMENTO"))
            .valor(68, f.saldo, QStringLiteral("##,##0.00"))
            .em(76, num(f.dias, QStringLiteral("####0")))
            .valor(82, f.desconto, QStringLiteral("##0.00"))
            .valor(89, f.total, kMascaraValor)
            .imprimir(RELATORIO, Linha);
        s.somar(f);
        ++Linha;
    }
    reservarLinhas(2);
    // Printed one line below Linha, which stays blank after the last row; both lines were reserved
    // above.
    LinhaComprimida(67)
        .valor(67, s.saldo, kMascaraValor)
        .valor(89, s.saldo - s.desconto, kMascaraValor)
        .imprimir(RELATORIO, Linha + 1);
}

// ------------------------------------------------------------------ payments made

QList<ConsultaRelatorio> RelatorioPagas::consultas() const
{
    QVariantMap p = parametrosPeriodo();
    QString filtro;
    QList<ConsultaRelatorio> nome;
    if (fornecedor_) {
        const int fornecedor = codigoInteiro(QStringLiteral("FORNECEDOR"), QStringLiteral("do fornecedor"));
        p.insert(QStringLiteral("FORNECEDOR"), fornecedor);
        // The trailing blank is needed: the query has ORDER BY directly after %1, and without it
        // the parameter name and ORDER would run together. With an empty filter, the blank before
        // %1 does that work.
        filtro = QStringLiteral("AND T.FORNECEDOR = :FORNECEDOR ");
        nome = {{QStringLiteral("SELECT RAZAO FROM FORNECEDOR WHERE FORNECEDOR = :FORNECEDOR"),
                 {{QStringLiteral("FORNECEDOR"), fornecedor}}}};
    }
    // One row per settlement, so an instalment paid in two parts is listed twice, each time with
    // its own date and amounts. The period applies to the payment date, not the due date, and
    // there is no test of the open balance.
    return QList<ConsultaRelatorio>{
               {QStringLiteral("SELECT B.NUMERO, B.DATA_PAGAMENTO, P.VENCIMENTO, T.FORNECEDOR, F.RAZAO, T.ANOTACAO, "
                               "COALESCE(B.VALOR_PAGO, 0) AS VALOR_PAGO, COALESCE(B.JUROS, 0) AS JUROS, "
                               "COALESCE(B.DESCONTOS, 0) AS DESCONTOS "
                               "FROM PAGAR_BAIXA B "
                               "JOIN PAGAR_PARCELA P ON P.FATURA = B.FATURA "
                               "JOIN PAGAR T ON T.PAGAR = P.PAGAR "
                               "JOIN FORNECEDOR F ON F.FORNECEDOR = T.FORNECEDOR "
                               "WHERE T.EMPRESA = :EMPRESA AND B.DATA_PAGAMENTO BETWEEN :INICIO AND :FINAL %1"
                               "ORDER BY B.DATA_PAGAMENTO, F.RAZAO, T.FORNECEDOR, B.NUMERO")
                    .arg(filtro),
                p}}
           + nome;
}

void RelatorioPagas::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal, 95, Estilo::Normal);
    // The supplier layout leaves estiloColunas at its default because corpo() prints its rows with
    // plain Imp calls; the period layout prints compressed rows and needs Cpi17 headings to match.
    if (fornecedor_) {
        c.linhasExtras = {{QStringLiteral("FORNECEDOR:") + Zeros(Parametros.value(QStringLiteral("FORNECEDOR")), 5)
                               + QStringLiteral("-") + nomeDaConsulta(1, QStringLiteral("RAZAO")),
                           Estilo::Negrito}};
        c.colunas = {kCabPagasFornecedorA, kCabPagasFornecedorB};
    } else {
        c.formaEmpresa = FormaEmpresa::NegritoAzul;
        c.colunas = {kCabPagasPeriodoA, kCabPagasPeriodoB};
        c.estiloColunas = Estilo::Cpi17;
    }
    cabecalhoReceber(pagina, c);
}

void RelatorioPagas::corpo(LeitorLinhas &l)
{
    SomaPagamentos s;
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(62);
        // Both layouts print from the same figures, and the same figures go into s, so the totals
        // do not depend on the layout.
        const FigurasPagamento f = pagamento(r);
        if (fornecedor_) {
            RELATORIO.Imp(Linha, 1, Zeros(r.valor(QStringLiteral("NUMERO")), 6));
            RELATORIO.Imp(Linha, 12, data(r, "DATA_PAGAMENTO"));
            RELATORIO.ImpVal(Linha, 32, f.valor, kMascaraValor);
            RELATORIO.Imp(Linha, 48, num(f.atraso, QStringLiteral("##0")));
            RELATORIO.ImpVal(Linha, 55, f.juros, kMascaraValor);
            RELATORIO.ImpVal(Linha, 68, f.descontos, kMascaraValor);
            RELATORIO.ImpVal(Linha, 80, f.total, kMascaraValor);
        } else {
            LinhaComprimida()
                .em(1, data(r, "DATA_PAGAMENTO"))
                .em(9, Zeros(r.valor(QStringLiteral("FORNECEDOR")), 5) + QStringLiteral("-"))
                .campo(13, r.texto(QStringLiteral("RAZAO")), 22)
                .campo(30, r.texto(QStringLiteral("ANOTACAO")), 44)
                .valor(62, f.valor, QStringLiteral("##,##0.00"))
                .em(70, num(f.atraso, QStringLiteral("###0")))
                .valor(74, f.juros, QStringLiteral("##,##0.00"))
                .valor(82, f.descontos, QStringLiteral("##,##0.00"))
                .valor(90, f.total, QStringLiteral("##,##0.00"))
                .imprimir(RELATORIO, Linha);
        }
        s.somar(f);
        ++Linha;
    }
    // Reserved once for both layouts: the rule takes the first line, the count and the totals
    // share the second.
    reservarLinhas(2);
    regua(Linha, 95);
    RELATORIO.Imp(Linha + 1, 1, QString::number(s.n) + QStringLiteral(" REGISTROS "));
    if (fornecedor_) {
        RELATORIO.ImpVal(Linha + 1, 32, s.valor, kMascaraValor);
        RELATORIO.ImpVal(Linha + 1, 55, s.juros, kMascaraValor);
        RELATORIO.ImpVal(Linha + 1, 68, s.descontos, kMascaraValor);
        // total() is worked out from the three sums: 100.00 paid, 2.00 interest and 5.00 discount
        // give 97.00.
        RELATORIO.ImpVal(Linha + 1, 80, s.total(), kMascaraValor);
    } else {
        // Columns 61, 73, 81 and 89 lie one to the left of the rows' 62, 74, 82 and 90, and go
        // with kMascaraValor in place of the rows' ##,##0.00. Change mask and column together.
        LinhaComprimida(61)
            .valor(61, s.valor, kMascaraValor)
            .valor(73, s.juros, kMascaraValor)
            .valor(81, s.descontos, kMascaraValor)
            .valor(89, s.total(), kMascaraValor)
            .imprimir(RELATORIO, Linha + 1);
    }
}
