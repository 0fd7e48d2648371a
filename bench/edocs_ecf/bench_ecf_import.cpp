// A fiscal printer's month imported: 31 reductions of 2,000 product totals
// each (62,000 day-invoice items), read from the movement file and written
// in the month's one transaction (aim: under 10 s, embedded).
#include "bench/bench_database.h"
#include "tests/edocs/ecf/ecf_seed.h"

#include "edocs/ecf/ecf_import.h"
#include "edocs/ecf/fiscal_printer.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;

constexpr int kDias = 31;
constexpr int kProdutos = 2000;

QString barras(int n) { return QString::number(7890000000000LL + n); }

struct FixtureImportacaoECF : ProgramaDeMedicao {
    FixtureImportacaoECF() : ProgramaDeMedicao(QStringLiteral("ecf_import.fdb"))
    {
        ecf_semente::cadastros(dm.CONEXAO);
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                             "INSERT INTO PRODUTO (EMPRESA, PRODUTO, CODIGOBARRAS, GENERO, GRUPO_TRIBUTACAO, "
                             "TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO) VALUES (1, "
                             "100 + :N, 7890000000000 + :N, 1, 1, 1, 1, 'PRODUTO', 1, 1, '1X1', 1, 1); N = N + 1; "
                             "END END")
                  .arg(kProdutos));
        ImpressoraFiscalFalsa f;
        for (int dia = 1; dia <= kDias; ++dia) {
            const QDate d(2026, 1, dia);
            f.reducao(d, 100 + dia, dia * 1000, dia * 1000 + 999, Decimal(40000), Decimal(40000) * Decimal(dia))
                .totalizador(d, QStringLiteral("1700"), Decimal(30000))
                .totalizador(d, QStringLiteral("I"), Decimal(10000));
            for (int p = 1; p <= kProdutos; ++p)
                f.produto(d, barras(p), Decimal(2), Decimal(20), p % 4 ? QStringLiteral("1700") : QStringLiteral("I"));
        }
        arquivo = pasta.filePath(NomeArquivoMovimentoECF(2026, 1));
        f.gravar(arquivo);
    }
    QTemporaryDir pasta;
    QString arquivo;
};

void BM_ImportacaoDoMes(benchmark::State &st)
{
    static FixtureImportacaoECF f;
    ParametrosImportacaoECF p;
    p.empresa = 1;
    p.ecf = 1;
    p.ano = 2026;
    p.mes = 1;
    p.usuario = QStringLiteral("BENCH");
    p.terminal = QStringLiteral("CAIXA01");
    ResumoImportacaoECF r;
    for (auto _ : st) {
        const MovimentoECF m = ImpressoraFiscalArquivo({}, f.arquivo).movimento();
        r = ImportarMovimentoECF(f.conexao(), p, m);
    }
    st.counters["reducoes"] = r.reducoes;
    st.counters["itens"] = r.produtos;
}
BENCHMARK(BM_ImportacaoDoMes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
