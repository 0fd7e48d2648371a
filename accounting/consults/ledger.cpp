/*
 * Computes an account's balances over a period, lists its entries and lays them out as a paged
 * ledger. Balances and list are separate reads of CONTABIL: the first needs all movements up to
 * the end date, the second only those within the period. The printing does no reading of its own;
 * it takes the opening balance and the entries from the caller and carries the balance forward
 * line by line. Both must therefore come from the same account and period, with the entries in
 * date order, for the running balance to make sense.
 */
#include "ledger.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/forms/search_sql.h"
#include "core/report/text_report.h"
#include "core/korvat/korvat.h"

// One pass over the movements fills four sums: debits and credits before inicio, and debits and
// credits from inicio to fim. The balances are then derived from these.
SaldosRazao CalcularSaldosRazao(Connection &c, int empresa, int conta, const QDate &inicio, const QDate &fim)
{
    // every movement of the account up to the end, each amount rounded on
    // its own before it is summed; the two sides as two index reads
    Query q(&c);
    // UNION ALL matters: a plain UNION would merge movements equal in amount, date and side, and
    // two separate entries would count as one. An entry with the account on both sides comes back
    // twice, once as D and once as C.
    q.setSQL(QStringLiteral(
        "SELECT VALOR, DATA, 'D' AS LADO FROM CONTABIL WHERE EMPRESA = :EMPRESA AND CONTA_DEVEDORA = :CONTA AND "
        "DATA <= :FIM UNION ALL SELECT VALOR, DATA, 'C' FROM CONTABIL WHERE EMPRESA = :EMPRESA AND CONTA_CREDORA = "
        ":CONTA AND DATA <= :FIM"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.setParam(QStringLiteral("FIM"), fim);
    q.Open();
    Decimal dp, cp, d, cr;
    const int iValor = q.fieldIndex(QStringLiteral("VALOR"));
    const int iData = q.fieldIndex(QStringLiteral("DATA"));
    const int iLado = q.fieldIndex(QStringLiteral("LADO"));
    for (const Row &r : q.rows()) {
        // Rounding first can change the sum: two amounts of 0.125 count as 0.12 each, 0.24
        // together, not 0.25.
        const Decimal v = ArredondarDinheiro(dbvalue::toDecimal(r.at(iValor)));
        // The start date belongs to the period. With inicio on 1 March, a debit of 28 February
        // goes to dp and one of 1 March to d.
        const bool periodo = dbvalue::toDate(r.at(iData)) >= inicio;
        const bool debito = dbvalue::toString(r.at(iLado)) == QLatin1String("D");
        (debito ? (periodo ? d : dp) : (periodo ? cr : cp)) += v;
    }
    SaldosRazao s;
    // Debits raise the balance and credits lower it. Earlier debits of 100 and credits of 30 open
    // at 70; 50 debited and 20 credited in the period then close at 100.
    s.anterior = dp - cp;
    s.debito = d;
    s.credito = cr;
    s.atual = s.anterior + d - cr;
    return s;
}

// Trimming lets a padded "N " match. The ledger form compares the returned "Encerramento" to
// colour its cell, so a change of wording must be made there too.
QString TipoLancamentoRazao(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("N"))
        return QStringLiteral("Normal");
    if (t == QLatin1String("E"))
        return QStringLiteral("Encerramento");
    return {};
}

std::vector<LinhaRazao> ListarRazao(Connection &c, int empresa, int conta, const QDate &inicio, const QDate &fim,
                                    const FiltroRazao &filtro)
{
    QString filtros;
    // The amount filter needs both bounds; with only one given, it is left out altogether.
    if (filtro.valorDe && filtro.valorAte)
        filtros += QStringLiteral(" AND L.VALOR BETWEEN :DE AND :ATE");
    const QString historico = filtro.historico.trimmed();
    if (!historico.isEmpty())
        filtros += QStringLiteral(" AND L.HISTORICO LIKE :HISTORICO ESCAPE '\\'");
    // the account on either side, each entry once: two index reads, the
    // second leaving out the entries the first has (the account on both
    // sides)
    const QString lado = QStringLiteral(
        "SELECT L.LANCAMENTO, L.DATA, L.TIPO, L.CONTA_DEVEDORA, L.CONTA_CREDORA, D.CONTA AS CONTA_DEBITO, D.DESCRICAO "
        "AS DEBITO_DESCRICAO, C.CONTA AS CONTA_CREDITO, C.DESCRICAO AS CREDITO_DESCRICAO, L.HISTORICO, L.VALOR, "
        "L.LCT_USUARIO, L.LCT_TERMINAL, L.LCT_DATA, L.LCT_HORA FROM CONTABIL L "
        "LEFT JOIN PLANO_CONTAS D ON D.EMPRESA = L.EMPRESA AND D.CODIGO = L.CONTA_DEVEDORA "
        "LEFT JOIN PLANO_CONTAS C ON C.EMPRESA = L.EMPRESA AND C.CODIGO = L.CONTA_CREDORA "
        "WHERE L.EMPRESA = :EMPRESA AND %1 AND L.DATA BETWEEN :INICIO AND :FIM") + filtros;
    Query q(&c);
    // The union is sorted by column position: 2 is DATA and 1 is LANCAMENTO. Moving columns in the
    // select list would change the order.
    q.setSQL(lado.arg(QStringLiteral("L.CONTA_DEVEDORA = :CONTA")) + QStringLiteral(" UNION ALL ") +
             lado.arg(QStringLiteral("L.CONTA_CREDORA = :CONTA AND L.CONTA_DEVEDORA <> :CONTA")) +
             QStringLiteral(" ORDER BY 2, 1"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.setParam(QStringLiteral("INICIO"), inicio);
    q.setParam(QStringLiteral("FIM"), fim);
    // Same test as the one that added the condition, so that :DE and :ATE are bound exactly when
    // the SQL has them.
    if (filtro.valorDe && filtro.valorAte) {
        q.setParam(QStringLiteral("DE"), QVariant::fromValue(*filtro.valorDe));
        q.setParam(QStringLiteral("ATE"), QVariant::fromValue(*filtro.valorAte));
    }
    // The typed text is escaped with the backslash named in the ESCAPE clause, and only then
    // wrapped in wildcards. A search for "10%" thus looks for those three characters anywhere in
    // the history.
    if (!historico.isEmpty())
        q.setParam(QStringLiteral("HISTORICO"), QStringLiteral("%") + EscaparLike(historico) + QStringLiteral("%"));
    q.Open();
    std::vector<LinhaRazao> linhas;
    linhas.reserve(size_t(q.RecordCount()));
    // the columns by position, looked up once
    const QStringList nomes{QStringLiteral("LANCAMENTO"), QStringLiteral("DATA"), QStringLiteral("TIPO"),
                            QStringLiteral("CONTA_DEVEDORA"), QStringLiteral("CONTA_CREDORA"), QStringLiteral("CONTA_DEBITO"),
                            QStringLiteral("DEBITO_DESCRICAO"), QStringLiteral("CONTA_CREDITO"),
                            QStringLiteral("CREDITO_DESCRICAO"), QStringLiteral("HISTORICO"), QStringLiteral("VALOR"),
                            QStringLiteral("LCT_USUARIO"), QStringLiteral("LCT_TERMINAL"), QStringLiteral("LCT_DATA"),
                            QStringLiteral("LCT_HORA")};
    std::vector<int> indices;
    for (const QString &n : nomes)
        indices.push_back(q.fieldIndex(n));
    for (const Row &linha : q.rows()) {
        auto v = [&](const char *campo) -> const QVariant & {
            return linha.at(indices[size_t(nomes.indexOf(QLatin1String(campo)))]);
        };
        LinhaRazao l;
        l.lancamento = int(dbvalue::toInt(v("LANCAMENTO")));
        l.data = dbvalue::toDate(v("DATA"));
        l.tipo = dbvalue::toString(v("TIPO")).trimmed();
        l.contaDevedora = int(dbvalue::toInt(v("CONTA_DEVEDORA")));
        l.contaCredora = int(dbvalue::toInt(v("CONTA_CREDORA")));
        l.contaDebito = dbvalue::toString(v("CONTA_DEBITO")).trimmed();
        l.debitoDescricao = dbvalue::toString(v("DEBITO_DESCRICAO")).trimmed();
        l.contaCredito = dbvalue::toString(v("CONTA_CREDITO")).trimmed();
        l.creditoDescricao = dbvalue::toString(v("CREDITO_DESCRICAO")).trimmed();
        l.historico = dbvalue::toString(v("HISTORICO")).trimmed();
        l.valor = dbvalue::toDecimal(v("VALOR"));
        l.usuario = dbvalue::toString(v("LCT_USUARIO")).trimmed();
        l.terminal = dbvalue::toString(v("LCT_TERMINAL")).trimmed();
        l.lctData = dbvalue::toDate(v("LCT_DATA"));
        l.lctHora = v("LCT_HORA").toTime();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// The report must be open before the entries are written, and its size and page callback are set
// before that, so that pages begun from then on carry the heading.
void ImprimirRazao(TextReport &r, const RazaoImpresso &dados)
{
    const QString regua(96, QLatin1Char('-'));
    const QString dataBr = QStringLiteral("dd/MM/yyyy");
    // Captured by reference in OnNewPage, which sets it back to 11, the first line below the
    // heading.
    int linha = 11;
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.OpcoesPreview.CaptionPreview = QStringLiteral("Razão");
    r.OpcoesPreview.PreviewZoom = 159;
    r.OnNewPage = [&](int pagina) {
        r.Imp(1, 1, regua);
        r.ImpF(2, 1, QStringLiteral("RELATORIO CONTABILIDADE - RAZAO ANALITICO"), Estilo::Negrito);
        // The page number is filled with zeros to three digits: page 7 prints as 007.
        r.Imp(2, 77, QStringLiteral("PAGINA.:") + PadL(QString::number(pagina), 3, QLatin1Char('0')));
        r.Imp(2, 90, dados.emissao.time().toString(QStringLiteral("hh:mm")));
        r.ImpF(3, 1,
               QStringLiteral("PERIODO DE ") + dados.inicio.toString(dataBr) + QStringLiteral(" ATE ") +
                   dados.fim.toString(dataBr),
               Estilo::Negrito);
        r.Imp(3, 77, QStringLiteral("EMISSAO:") + dados.emissao.date().toString(dataBr));
        r.Imp(4, 1, regua);
        r.ImpF(5, 1, QStringLiteral("CONTA : ") + dados.contaPlano + QLatin1Char('-') + dados.descricao, Estilo::Negrito);
        r.Imp(6, 1, regua);
        r.Imp(7, 1, QStringLiteral("DATA    C.PARTIDA  HISTORICO                                       DEBITO     "
                                   "CREDITO      SALDO"));
        r.Imp(8, 1, regua);
        r.Imp(9, 16, QStringLiteral("SALDO ANTERIOR R$:"));
        r.ImpVal(9, 87, dados.saldoAnterior, QStringLiteral("##,###,##0.00"));
        linha = 11;
    };
    r.Abrir();
    Decimal saldo = dados.saldoAnterior;
    for (const LinhaRazao &l : dados.linhas) {
        // The side holding the account decides three things: the other account shown, the sign,
        // and the column (67 for debits, 77 for credits). From an opening 100, a debit of 50 shows
        // 150 and a credit of 30 then shows 120. An entry that does not touch the account uses no
        // line.
        int contrapartida = 0, coluna = 0;
        if (l.contaDevedora == dados.conta) {
            contrapartida = l.contaCredora;
            saldo += l.valor;
            coluna = 67;
        } else if (l.contaCredora == dados.conta) {
            contrapartida = l.contaDevedora;
            saldo -= l.valor;
            coluna = 77;
        } else
            continue;
        if (linha > 63)
            r.Novapagina();
        const int c = Estilo::Cpi17;
        r.ImpF(linha, 1, l.data.toString(QStringLiteral("dd/MM/yy")), c);
        r.ImpF(linha, 10, PadL(QString::number(contrapartida), 6, QLatin1Char('0')), c);
        // Padded on the right and cut to exactly 60 characters, so a long history cannot run on
        // into the amounts.
        r.ImpF(linha, 16, PadL(l.historico, 60, QLatin1Char(' '), PadDireita).left(60), c);
        r.ImpVal(linha, 87, saldo, QStringLiteral("##,###,##0.00"), c);
        r.ImpVal(linha, coluna, l.valor, QStringLiteral("#,###,##0.00"), c);
        ++linha;
    }
}
