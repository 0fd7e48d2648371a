// The printed books on volumes of a busy company: the journal book of a
// month of 20,000 entries read, paged and written to PDF (aim: under 3 s),
// and the balance sheet of a 2,000-account chart over 300,000 entries read,
// totalled and paged (aim: under 2 s).
#include "accounting/books/book_data.h"
#include "accounting/books/book_pages.h"
#include "bench/bench_database.h"
#include "core/data/query.h"
#include "core/report/pdf_export.h"
#include "core/report/text_report.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

const QDate kInicio(2026, 3, 1), kFinal(2026, 3, 31);

// the numbers 0 to 999 as a derived table column k
const QString kNumeros = QStringLiteral(
    "(with recursive n as (select 0 as k from rdb$database union all select k + 1 from n where k < 999) select k from n)");

void executar(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.ExecSQL();
}

// 1.1 .. 1.20 synthetic, each with 100 analytic children: 2,021 accounts
void plano(Connection &c)
{
    const QString colunas = QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) ");
    executar(c, colunas + QStringLiteral("VALUES (1, 1, '1', '2020-01-01', 'S', 'A', 'N', 'ATIVO')"));
    executar(c, colunas + QStringLiteral("SELECT 1, 1000 + g.k, '1.' || g.k, '2020-01-01', 'S', 'A', 'N', 'GRUPO ' || g.k FROM %1 g "
                                         "WHERE g.k BETWEEN 1 AND 20").arg(kNumeros));
    executar(c, colunas + QStringLiteral("SELECT 1, 10000 + g.k * 100 + i.k, '1.' || g.k || '.' || lpad(i.k, 3, '0'), '2020-01-01', "
                                         "'S', 'A', 'S', 'CONTA ' || g.k || '.' || i.k FROM %1 g CROSS JOIN %1 i "
                                         "WHERE g.k BETWEEN 1 AND 20 AND i.k BETWEEN 1 AND 100").arg(kNumeros));
}

// n (a multiple of 1,000) entries over the analytic accounts, spread over
// `dias` days from `de`
void lancamentos(Connection &c, int n, const QDate &de, int dias)
{
    executar(c, QStringLiteral(
        "INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, VALOR, "
        "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) "
        "SELECT 1, DATEADD(MOD(x.k, %2) DAY TO DATE '%3'), GEN_ID(GEN_CONTABILIDADE, 1), "
        "10101 + MOD(x.k, 20) * 100 + MOD(x.k, 100), 10101 + MOD(x.k + 7, 20) * 100 + MOD(x.k + 3, 100), "
        "'HISTORICO DO LANCAMENTO CONTABIL NUMERO ' || x.k || ' DA EMPRESA', 10 + MOD(x.k, 997) / 100.0, "
        "'BENCH', 'CAIXA01', CURRENT_DATE, CURRENT_TIME "
        "FROM (SELECT a.k * 1000 + b.k AS k FROM %4 a CROSS JOIN %4 b WHERE a.k < %1) x")
                    .arg(n / 1000)
                    .arg(dias)
                    .arg(de.toString(Qt::ISODate), kNumeros));
}

struct Livros {
    ProgramaDeMedicao programa{QStringLiteral("livros.fdb")};
    Livros()
    {
        Connection &c = programa.dm.CONEXAO;
        TransactionScope tx(c);
        plano(c);
        lancamentos(c, 20000, kInicio, 31);            // the month of the journal book
        lancamentos(c, 280000, QDate(2025, 1, 1), 400); // the rest of the balance's entries
        tx.commit();
    }
};

Livros &livros()
{
    static std::unique_ptr<Livros> l(new Livros);
    return *l;
}

void LivroDiarioDoMesEmPDF20000(benchmark::State &state)
{
    Connection &c = livros().programa.dm.CONEXAO;
    QTemporaryDir pasta;
    for (auto _ : state) {
        const auto l = LivrosContabeis::LerDiario(c, 1, kInicio, kFinal);
        TextReport r;
        LivrosContabeis::EscreverDiario(r, l, 2, QStringLiteral("EMPRESA DE MEDICAO"));
        ExportarPDF(r.Documento(), pasta.filePath(QStringLiteral("diario.pdf")));
        benchmark::DoNotOptimize(r.Documento().pageCount());
    }
}
BENCHMARK(LivroDiarioDoMesEmPDF20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BalancoDe2000ContasSobre300000(benchmark::State &state)
{
    Connection &c = livros().programa.dm.CONEXAO;
    for (auto _ : state) {
        const auto contas = LivrosContabeis::LerBalanco(c, 1, kInicio, kFinal);
        const auto totais = LivrosContabeis::TotalizarContas(contas);
        TextReport r;
        LivrosContabeis::ImprimirBalanco(r, contas, totais, {}, {});
        benchmark::DoNotOptimize(r.Documento().pageCount());
    }
}
BENCHMARK(BalancoDe2000ContasSobre300000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
