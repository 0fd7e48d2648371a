/*
 * Prints the cash flow of a period, a line per day with a running balance, and then a list of
 * account balances. The two parts get their data differently: corpo fetches the day sums itself
 * through somasDoPeriodo and has MontarFluxo build the days, while the account rows come from the
 * query in consultas and reach corpo through its reader. UltimoFluxo and TotalContas are set anew
 * by each run and keep its figures afterwards.
 */
#include "forecast_report.h"

#include "reports/payables/payables_open.h"

#include "core/korvat/korvat.h"

namespace {

const QString kMascara = QStringLiteral("#,###,##0.00");
const QString kCabA = QStringLiteral(
    "                                CONTAS        CHEQUE             TOTAL           CONTAS       CHEQUES A           "
    "TOTAL                 ");
const QString kCabB = QStringLiteral(
    "DIA                             A RECEBER     PRE DATADO         RECEBER         A PAGAR      CONCILIAR           "
    "PAGAR            SALDO");

QString DiaComNome(const QDate &d) { return DataTexto(d) + QStringLiteral(" - ") + DiaSemana(d); }

// Writes both the day lines and the total line, so a column moved here moves in both. The headings
// in kCabA and kCabB are separate text and have to be shifted by hand to match.
void LinhaFiguras(TextReport &r, int linha, const QString &dia, const FigurasFluxo &f, const Decimal &saldo)
{
    LinhaComprimida()
        .em(1, dia)
        .valor(21, f.receber, kMascara)
        .valor(32, f.cheques, kMascara)
        .valor(43, f.totalReceber(), kMascara)
        .valor(54, f.pagar, kMascara)
        .valor(65, f.conciliar, kMascara)
        .valor(76, f.totalPagar(), kMascara)
        .valor(88, saldo, kMascara)
        .imprimir(r, linha);
}

} // namespace

// The query starts from CAIXA with an inner join, so an account without a reconciled row is not
// listed at all, not even with zero. The code in the ordering settles the order of accounts that
// share a description.
QList<ConsultaRelatorio> RelatorioPrevisaoFinanceira::consultas() const
{
    // the reconciled balance of each account of the financial map, whatever
    // the rows' dates
    return {{QStringLiteral("SELECT CC.CODIGO, CC.DESCRICAO, SUM(COALESCE(C.CREDITO, 0)) AS CREDITO, "
                            "SUM(COALESCE(C.DEBITO, 0)) AS DEBITO FROM CAIXA C "
                            "JOIN CONTA_CORRENTE CC ON CC.EMPRESA = C.EMPRESA AND CC.CODIGO = C.CONTA_CORRENTE "
                            "WHERE CC.EMPRESA = :EMPRESA AND C.CONCILIADO = 'S' AND CC.MAPA = 'S' "
                            "GROUP BY CC.CODIGO, CC.DESCRICAO ORDER BY CC.DESCRICAO, CC.CODIGO"),
             {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}}}};
}

SomasPorVencimento RelatorioPrevisaoFinanceira::somasDoPeriodo()
{
    const QVariantMap p{{QStringLiteral("EMPRESA"), contexto.EmpresaAtual},
                        {QStringLiteral("INICIO"), DataInicio()},
                        {QStringLiteral("FINAL"), DataFinal()}};
    // Inserting into a QMap replaces the value already held for a key, so every query passed here
    // must group by VENCIMENTO and answer one row per date; with two rows for a date only the last
    // would count.
    auto somar = [&](const QString &sql, QMap<QDate, Decimal> &destino) {
        const ReportTable t = ler({sql, p});
        for (int i = 0; i < t.size(); ++i) {
            const ReportRow r(t, i);
            destino.insert(r.data(QStringLiteral("VENCIMENTO")), r.numero(QStringLiteral("VALOR")));
        }
    };
    SomasPorVencimento s;
    // The amount still owed and the test for an open instalment come from the payables helpers,
    // which are given the alias P that this query uses for PAGAR_PARCELA.
    somar(QStringLiteral("SELECT P.VENCIMENTO, SUM(%1) AS VALOR FROM PAGAR_PARCELA P "
                         "JOIN PAGAR G ON G.PAGAR = P.PAGAR "
                         "WHERE G.EMPRESA = :EMPRESA AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL AND %2 "
                         "GROUP BY P.VENCIMENTO")
              .arg(SqlSaldoPagar(QStringLiteral("P")), SqlPagarEmAberto(QStringLiteral("P"))),
          s.pagar);
    // an issued cheque is a row whose CHEQUE is not empty
    somar(QStringLiteral("SELECT C.VENCIMENTO, SUM(COALESCE(C.DEBITO, 0)) AS VALOR FROM CAIXA C "
                         "WHERE C.EMPRESA = :EMPRESA AND C.VENCIMENTO BETWEEN :INICIO AND :FINAL "
                         "AND C.CHEQUE IS NOT NULL AND C.CHEQUE <> '' AND C.CONCILIADO = 'N' "
                         "GROUP BY C.VENCIMENTO"),
          s.conciliar);
    // open while more than 0,01 is left (kResiduoAberto)
    somar(QStringLiteral("SELECT P.VENCIMENTO, SUM(P.VALOR - COALESCE(P.VALOR_RECEBIDO, 0)) AS VALOR "
                         "FROM RECEBER_PARCELA P JOIN RECEBER R ON R.RECEBER = P.RECEBER "
                         "WHERE R.EMPRESA = :EMPRESA AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL "
                         "AND P.VALOR - COALESCE(P.VALOR_RECEBIDO, 0) > 0.01 GROUP BY P.VENCIMENTO"),
          s.receber);
    somar(QStringLiteral("SELECT Q.VENCIMENTO, SUM(Q.VALOR) AS VALOR FROM CHEQUE Q "
                         "WHERE Q.EMPRESA = :EMPRESA AND Q.VENCIMENTO BETWEEN :INICIO AND :FINAL "
                         "AND Q.BAIXADO = 'N' GROUP BY Q.VENCIMENTO"),
          s.cheques);
    return s;
}

void RelatorioPrevisaoFinanceira::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal, 96, Estilo::Normal);
    c.hora = true; // two blanks after the page number
    c.colunas = {kCabA, kCabB};
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

void RelatorioPrevisaoFinanceira::corpo(LeitorLinhas &l)
{
    // The four queries are finished here, before the first day line is printed. The same two dates
    // bound the queries and the list of days, both ends included.
    UltimoFluxo = MontarFluxo(DataInicio(), DataFinal(), somasDoPeriodo());
    TotalContas = Decimal();
    const std::vector<DiaFluxo> &dias = UltimoFluxo.dias;
    for (size_t i = 0; i < dias.size(); ++i) {
        quebrar(59);
        LinhaFiguras(RELATORIO, Linha, DiaComNome(dias[i].dia), dias[i].figuras, dias[i].saldo);
        ++Linha;
        if (OnStatus)
            OnStatus(QStringLiteral("Processando dia ") + DataTexto(dias[i].dia.addDays(1)) + QStringLiteral(" ")
                     + DiaSemana(dias[i].dia.addDays(1)));
    }
    // The block is addressed by offsets from one Linha value: a rule, the sums at + 1, an empty
    // line at + 2, a rule, the heading and a rule at + 5. That makes six lines, so the number
    // reserved and the step added to Linha below must change together with the layout.
    reservarLinhas(6);
    regua(Linha, 96);
    LinhaFiguras(RELATORIO, Linha + 1, QString(), UltimoFluxo.total, UltimoFluxo.saldo);
    regua(Linha + 3, 47);
    RELATORIO.Imp(Linha + 4, 1, QStringLiteral("CONTA                                    SALDO"));
    regua(Linha + 5, 47);
    Linha += 6;
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(61);
        // Each balance is rounded before it is added, so the total agrees with the column above
        // it: two accounts of 10.004 print 10.00 each and total 20.00, where the unrounded sum
        // would print 20.01.
        const Decimal saldo = ArredondarDinheiro(r.numero(QStringLiteral("CREDITO")) - r.numero(QStringLiteral("DEBITO")));
        RELATORIO.Imp(Linha, 1, r.texto(QStringLiteral("DESCRICAO")).trimmed());
        RELATORIO.ImpVal(Linha, 35, saldo, kMascara);
        TotalContas += saldo;
        ++Linha;
    }
    reservarLinhas(2);
    regua(Linha, 47);
    RELATORIO.ImpVal(Linha + 1, 35, TotalContas, kMascara);
}
