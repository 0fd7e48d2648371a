/*
 * Writes the whole statement into one text report, section after section, against a single shared
 * line counter. The revenue and account figures come from the database through the small query
 * helpers, and AvaliarBase and AvaliarLinha turn each formula into amounts by calling back into a
 * cached account lookup. The base total has to be worked out before the lines, because their
 * percentages divide by it. The operating cost gathers while the lines print, so it can only be
 * shown after them. Monthly instalments and sales per group then follow, each on a new page.
 */
#include "statement_report.h"

#include "cashflow_formula.h"

#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"

#include <QDateTime>
#include <QTime>

#include <map>
#include <stdexcept>

namespace {

const QString kValor = QStringLiteral("##,###,##0.00");
const QString kPct = QStringLiteral("##0.00");

// Binds the values by position, so their order must follow the order of the placeholders in the
// SQL. Finding nothing is no error: it gives back an empty Row, which callers test with empty() or
// pass on to numero.
Row linha(Connection &c, const QString &sql, const QVariantList &valores)
{
    Query q(&c);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    q.Open();
    return q.rows().empty() ? Row{} : q.rows().front();
}

// Binds by position like linha, but returns the complete result in the order the SQL gives it.
std::vector<Row> linhas(Connection &c, const QString &sql, const QVariantList &valores)
{
    Query q(&c);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    q.Open();
    return q.rows();
}

// A column the row doesn't have reads as 0, so the empty Row that linha returns for no result can
// be summed and printed without a test.
double numero(const Row &r, int i)
{
    return r.size() > size_t(i) ? dbvalue::toDecimal(r[size_t(i)]).toDouble() : 0.0;
}

// the sales items that count: approved orders of a species that adds, in
// the period, whose product has a group
const QString kItensVenda = QStringLiteral(
    "FROM PEDIDO P JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
    "JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
    "JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
    "JOIN GRUPO G ON G.GRUPO = PR.GRUPO "
    "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = 'S' AND E.OPERACAO = '+' AND P.EMISSAO BETWEEN :INICIO AND :FIM ");

} // namespace

// The statement is read before the report is opened, so an unknown one throws while `r` is still
// untouched. `avisos` may be null, in which case the reasons for failed formulas are dropped and
// the print goes on.
void ImprimirDemonstrativo(Connection &c, TextReport &r, const PedidoDemonstrativo &p, QStringList *avisos)
{
    const Row dre = linha(c, QStringLiteral("SELECT TITULO, OPERACAO, COMANDO FROM DRE_CAIXA WHERE EMPRESA = :EMPRESA AND DRE = :DRE"),
                          {p.empresa, p.dre});
    if (dre.empty())
        throw std::runtime_error("Registro não localizado !!!");
    const QString titulo = dbvalue::toString(dre[0]);
    const QString sinalDemonstrativo = dbvalue::toString(dre[1]);
    const QString geral = dbvalue::toString(dre[2]).trimmed();

    // The order is company, start, end, matching :EMPRESA, :INICIO, :FIM in the three queries that
    // take this list. A query with another placeholder order needs its own list.
    const QVariantList periodo{p.empresa, p.inicio, p.fim};
    const double produtos = numero(
        linha(c, QStringLiteral("SELECT SUM((I.VALOR - COALESCE(I.DESCONTO, 0)) * I.QTD) ") + kItensVenda, periodo), 0);
    const double servicos = numero(linha(c, QStringLiteral("SELECT SUM(TOTAL_SERVICO) FROM OS WHERE EMPRESA = :EMPRESA "
                                                           "AND SITUACAO = 'S' AND SAIDA BETWEEN :INICIO AND :FIM"),
                                         periodo),
                                   0);
    // This total is the divisor for the operating cost percentage only. The shares of the single
    // lines use `base` instead.
    const double bruta = produtos + servicos;

    // one procedure call per account, whatever number of lines names it
    std::map<long long, double> saldos;
    // Passed to both formula evaluators. An account the procedure returns no row for is stored as
    // 0 as well, so it isn't asked for again. The lambda refers to locals of this function and
    // must not be kept beyond it.
    const SaldoConta saldo = [&](long long conta) {
        auto i = saldos.find(conta);
        if (i != saldos.end())
            return i->second;
        const Row s = linha(c, QStringLiteral("SELECT SALDO_ATUAL FROM SP_DRE_CONTA_CAIXA(:EMPRESA, :CONTA, :INICIO, :FIM)"),
                            {p.empresa, conta, QDateTime(p.inicio, QTime(0, 0)), QDateTime(p.fim, QTime(0, 0))});
        const double v = s.empty() ? 0.0 : dbvalue::toDecimal(s[0]).toDouble();
        saldos.emplace(conta, v);
        return v;
    };

    const QString regua96 = Replicate(QLatin1Char('-'), 96);
    int contador = 6;
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    // Has to be set before Abrir and the first Novapagina. Besides drawing the header it resets
    // `contador`, and without that reset the rows after a page break would go on from the old
    // position.
    r.OnNewPage = [&](int pagina) {
        r.Imp(1, 1, Replicate(QLatin1Char('-'), 95));
        r.Imp(2, 1, p.fantasia);
        r.Imp(2, 77, QStringLiteral("PAGINA.:") + PadL(QString::number(pagina), 3, QLatin1Char('0')));
        r.Imp(2, 90, QTime::currentTime().toString(QStringLiteral("hh:mm")));
        r.Imp(3, 1, p.endereco);
        r.Imp(3, 77, QStringLiteral("EMISSÃO:") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        r.ImpF(4, 1,
               QStringLiteral("Demonstrativo ") + p.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ") +
                   p.fim.toString(QStringLiteral("dd/MM/yyyy")),
               Estilo::Negrito);
        r.Imp(5, 1, regua96);
        contador = 6;
    };
    auto quebra = [&](int limite) {
        if (contador >= limite)
            r.Novapagina();
    };
    auto avisar = [&](const QString &texto) {
        if (avisos)
            *avisos << texto;
    };
    r.Abrir();

    // gross revenue
    r.Imp(contador + 1, 17, QStringLiteral("Receita Operacional Bruta R$:"));
    r.Imp(contador + 2, 17, QStringLiteral("     Produtos             R$:"));
    r.Imp(contador + 3, 17, QStringLiteral("     Serviços             R$:"));
    r.ImpVal(contador + 1, 75, bruta, kValor, Estilo::Negrito);
    r.ImpVal(contador + 2, 75, produtos, kValor, Estilo::Negrito);
    r.ImpVal(contador + 3, 75, servicos, kValor, Estilo::Negrito);
    contador += 5;

    // the base total
    double base = 0;
    // `base` remains 0 both when the statement has no overall formula and when that formula fails,
    // but only the failure is reported.
    if (!geral.isEmpty()) {
        const ResultadoFormula b = AvaliarBase(geral, sinalDemonstrativo, saldo);
        if (b.total)
            base = *b.total;
        else
            avisar(QStringLiteral("Total do demonstrativo: ") + b.erro);
    }
    r.ImpF(contador, 1, titulo, Estilo::Negrito | Estilo::Expandido);
    r.ImpVal(contador, 75, base, kValor, Estilo::Negrito);
    contador += 3;

    // the lines
    double custo = 0;
    // INDICE alone decides the print order. The loop reads the columns by position: title,
    // formula, bold flag, sign.
    const auto comandos = linhas(c, QStringLiteral("SELECT TITULO, COMANDO, NEGRITAR, OPERACAO FROM DRE_CAIXA_COMANDO "
                                                   "WHERE EMPRESA = :EMPRESA AND DRE = :DRE ORDER BY INDICE"),
                                 {p.empresa, p.dre});
    for (const Row &l : comandos) {
        quebra(60);
        const QString tituloLinha = dbvalue::toString(l[0]);
        r.ImpF(contador, 1, tituloLinha, dbvalue::toString(l[2]) == QLatin1String("S") ? Estilo::Negrito : Estilo::Normal);
        ++contador;
        const ResultadoFormula res = AvaliarLinha(dbvalue::toString(l[1]), dbvalue::toString(l[3]), saldo);
        for (const ParcelaLinha &parcela : res.parcelas) {
            // Accounts without movement take no row on the page and cost no lookup in the chart of
            // accounts.
            if (parcela.valor == 0)
                continue;
            quebra(60);
            const Row conta = linha(c, QStringLiteral("SELECT DESCRICAO, CUSTO_OPERACIONAL FROM PLANO_CONTAS "
                                                      "WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
                                    {p.empresa, parcela.termo.conta});
            const QString codigo = PadL(parcela.termo.texto, 6);
            // An account missing from the chart still prints its amount and share below, as it is
            // part of the line's total. It can't count as operating cost, since that flag is
            // stored in the chart.
            if (conta.empty()) {
                r.ImpF(contador, 10, codigo + QStringLiteral("  NAO ENCONTRADA NO PLANO DE CONTA"), Estilo::Negrito);
            } else {
                r.Imp(contador, 10, codigo + QStringLiteral("-") + PadL(dbvalue::toString(conta[0]).left(40), 40,
                                                                        QLatin1Char(' '), PadDireita));
                // The asterisk goes in column 9, just left of the code at column 10, and ties the
                // row to the "* Custo Operacional" total at the end of the lines.
                if (dbvalue::toString(conta[1]).trimmed() == QLatin1String("SIM")) {
                    r.ImpF(contador, 9, QStringLiteral("*"), Estilo::Negrito);
                    custo += parcela.valor;
                }
            }
            r.ImpVal(contador, 75, parcela.valor, kValor);
            if (const auto pct = Percentual(parcela.valor, base)) {
                r.ImpVal(contador, 89, *pct, kPct);
                r.Imp(contador, 95, QStringLiteral("%"));
            }
            ++contador;
        }
        // The rule and the total take two rows. The latest position that passes is 59, which puts
        // the rule on 59 and the total on 60.
        quebra(60);
        r.Imp(contador, 75, QStringLiteral("-------------"));
        // A formula without a total keeps the account rows already printed. Only the amount under
        // the rule stays empty, and the reason is reported with the line's title in front.
        if (res.total) {
            r.ImpVal(contador + 1, 75, *res.total, kValor, Estilo::Negrito);
            if (const auto pct = Percentual(*res.total, base)) {
                r.Imp(contador, 89, QStringLiteral("-------"));
                r.ImpVal(contador + 1, 89, *pct, kPct, Estilo::Negrito);
                r.Imp(contador + 1, 95, QStringLiteral("%"));
            }
        } else {
            avisar(tituloLinha.trimmed() + QStringLiteral(": ") + res.erro);
        }
        contador += 2;
    }

    // the operating cost
    quebra(62);
    r.ImpF(contador + 3, 50, QStringLiteral("* Custo Operacional R$:"), Estilo::Negrito);
    r.ImpVal(contador + 3, 75, custo, kValor, Estilo::Negrito);
    // Guards the division when the period had no revenue. With a cost of 2,500 and a gross revenue
    // of 10,000 it prints 25.00.
    if (bruta > 0) {
        r.ImpVal(contador + 3, 89, custo / bruta * 100.0, kPct, Estilo::Negrito);
        r.Imp(contador + 3, 95, QStringLiteral("%"));
    }

    // the open instalments per month of the financial period
    r.Novapagina();
    const QString regua54 = Replicate(QLatin1Char('-'), 54);
    auto cabecalhoMensal = [&] {
        r.Imp(contador + 1, 1, regua54);
        r.Imp(contador + 2, 1, QStringLiteral("PERIODO                    FORNECEDORES       CLIENTES"));
        r.Imp(contador + 3, 1, QStringLiteral("MES/ANO                    PAGAR              RECEBER "));
        r.Imp(contador + 4, 1, regua54);
        contador += 5;
    };
    cabecalhoMensal();
    const QVariantList financeiro{p.empresa, p.inicioFinanceiro, p.fimFinanceiro};
    // The ordered key prints the months in time order whichever query filled them: (2023, 12)
    // comes before (2024, 1). A month found by only one query shows 0 on the other side.
    std::map<std::pair<int, int>, std::pair<double, double>> meses; // (year, month) -> (pay, receive)
    // The 0.01 limit applies to each instalment before the sum: a remainder of 0.01 is left out,
    // one of 0.02 counts. Receivables go into `second`, payables from the next query into `first`.
    for (const Row &m : linhas(c, QStringLiteral("SELECT EXTRACT(YEAR FROM F.VENCIMENTO), EXTRACT(MONTH FROM F.VENCIMENTO), "
                                                 "SUM(F.VALOR - COALESCE(F.VALOR_RECEBIDO, 0)) FROM RECEBER_PARCELA F "
                                                 "JOIN RECEBER R ON R.RECEBER = F.RECEBER WHERE R.EMPRESA = :EMPRESA "
                                                 "AND F.VENCIMENTO BETWEEN :INICIO AND :FIM "
                                                 "AND F.VALOR - COALESCE(F.VALOR_RECEBIDO, 0) > 0.01 GROUP BY 1, 2"),
                               financeiro))
        meses[{int(dbvalue::toInt(m[0])), int(dbvalue::toInt(m[1]))}].second += numero(m, 2);
    for (const Row &m : linhas(c, QStringLiteral("SELECT EXTRACT(YEAR FROM F.VENCIMENTO), EXTRACT(MONTH FROM F.VENCIMENTO), "
                                                 "SUM(F.VALOR - COALESCE(F.VALOR_PAGO, 0)) FROM PAGAR_PARCELA F "
                                                 "JOIN PAGAR P ON P.PAGAR = F.PAGAR WHERE P.EMPRESA = :EMPRESA "
                                                 "AND F.VENCIMENTO BETWEEN :INICIO AND :FIM "
                                                 "AND F.VALOR - COALESCE(F.VALOR_PAGO, 0) > 0.01 GROUP BY 1, 2"),
                               financeiro))
        meses[{int(dbvalue::toInt(m[0])), int(dbvalue::toInt(m[1]))}].first += numero(m, 2);
    double somaPagar = 0, somaReceber = 0;
    for (const auto &[mes, valores] : meses) {
        if (contador > 63) { // more months than a page holds continue on the next
            r.Novapagina();
            cabecalhoMensal();
        }
        r.Imp(contador, 1, MesExtenso(mes.second));
        r.Imp(contador, 12, QString::number(mes.first));
        r.ImpVal(contador, 27, valores.first, kValor, Estilo::Negrito);
        r.ImpVal(contador, 42, valores.second, kValor, Estilo::Negrito);
        somaPagar += valores.first;
        somaReceber += valores.second;
        ++contador;
    }
    quebra(64);
    r.Imp(contador, 1, regua54);
    r.ImpVal(contador + 1, 27, somaPagar, kValor, Estilo::Negrito);
    r.ImpVal(contador + 1, 42, somaReceber, kValor, Estilo::Negrito);

    // product sales per group
    r.Novapagina();
    r.Imp(contador + 1, 1, regua96);
    r.Imp(contador + 2, 1, QStringLiteral("GRUPO"));
    r.Imp(contador + 2, 57, QStringLiteral("QTDD"));
    r.Imp(contador + 2, 70, QStringLiteral("TOTAL"));
    r.Imp(contador + 3, 1, regua96);
    contador += 4;
    double somaGrupos = 0;
    // Uses the same kItensVenda filter, period and net price as `produtos`, so the groups add up
    // to the product revenue on the first page. Change one query and the other must follow.
    for (const Row &g : linhas(c, QStringLiteral("SELECT G.GRUPO, G.DESCRICAO, SUM(I.QTD), "
                                                 "SUM((I.VALOR - COALESCE(I.DESCONTO, 0)) * I.QTD) ") +
                                      kItensVenda + QStringLiteral("GROUP BY G.GRUPO, G.DESCRICAO ORDER BY G.DESCRICAO"),
                               periodo)) {
        if (contador > 63)
            r.Novapagina();
        r.Imp(contador, 1, PadL(QString::number(dbvalue::toInt(g[0])), 6, QLatin1Char('0')) + QStringLiteral("-"));
        r.Imp(contador, 8, PadL(dbvalue::toString(g[1]).left(50), 50, QLatin1Char('.'), PadDireita));
        r.ImpVal(contador, 55, numero(g, 2), QStringLiteral("#####0"));
        r.ImpVal(contador, 65, numero(g, 3), QStringLiteral("###,##0.00"));
        somaGrupos += numero(g, 3);
        ++contador;
    }
    quebra(64);
    r.Imp(contador, 1, regua96);
    r.ImpVal(contador + 1, 63, somaGrupos, QStringLiteral("#,###,##0.00"));
    // The handler refers to locals of this function, while the caller goes on using the report to
    // close it. Left in place, a later page would call into variables that are gone.
    r.OnNewPage = nullptr;
}
