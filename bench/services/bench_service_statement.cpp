// The customer statement of the service-order form at the size of a long
// standing customer, on the embedded database: 5,000 open instalments (500
// receivables of ten) and 200 cheques in hand, read in the working company
// and written as pages (aim: under 1 s), with the read and the layout
// measured apart.
#include "bench/bench_database.h"
#include "bench/services/service_bench_seed.h"

#include "services/prints/service_statement.h"

#include "core/kernel/working_context.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

// The seed divides it by ten for its receivables, so it should stay a multiple of ten: 5,005 would
// still give 500 receivables and 5,000 instalments.
constexpr int kParcelas = 5000;
constexpr int kCheques = 200;

struct FixtureExtrato : ProgramaDeMedicao {
    FixtureExtrato() : ProgramaDeMedicao(QStringLiteral("extrato.fdb"))
    {
        Connection &c = dm.CONEXAO;
        // The city goes in before the customer that names it, and the payment form, document kind
        // and bank before the blocks below that use code 1 of each.
        for (const char *sql : {
                 semente_os::kCidade,
                 semente_os::kCliente,
                 "UPDATE OR INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS, JURO_MORA) "
                 "VALUES (1, 1, 'N', 'A PRAZO', 10, '30', 0.33) MATCHING (FORMAPGTO)",
                 "UPDATE OR INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO) VALUES (1, 1, 'DUPLICATA', 'S') "
                 "MATCHING (ESPECIE)",
                 "UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL') MATCHING (BANCO)",
             })
            exec(c, QString::fromLatin1(sql));
        // FATURA is N * 10 + P, which never repeats because P runs from 1 to 10: receivable 1
        // takes 11 to 20, receivable 2 takes 21 to 30. Even instalments have 4 of their 10
        // received, so 6 stay open. The ten of a receivable share one due date, N days after
        // 2026-01-01: on the statement's date, 2026-12-17, receivable 350 falls due, 349 are
        // overdue and 150 are still to come.
        bloco(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE P INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                                "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                                "PEDIDO) VALUES (:N, 1, 10, 'T', '2025-01-01', 100, 1, 1, 0); P = 1; WHILE (P <= 10) DO "
                                "BEGIN INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                "VALOR_RECEBIDO, VALOR_DESCONTO, BANCO) VALUES (:N * 10 + :P, :N, :P, 10, DATEADD(:N DAY TO "
                                "DATE '2026-01-01'), 30, IIF(MOD(:P, 2) = 0, 4, 0), 0, 1); P = P + 1; END N = N + 1; END END")
                     .arg(kParcelas / 10));
        // Due dates run from 2027-01-02 to 2027-07-20, all after the statement's date, and no
        // cheque is marked settled or returned.
        bloco(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                                "INSERT INTO CHEQUE (EMPRESA, CODIGO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, TITULAR, "
                                "EMISSAO, VALOR, VENCIMENTO, BAIXADO, LOTE, DEVOLVIDO, LIBERADO, LACTO_USUARIO, "
                                "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, :N, :N, 1, '3241', '456789', 10, "
                                "'FULANO DE TAL', '2026-03-01', 30, DATEADD(:N DAY TO DATE '2027-01-01'), 'N', 0, 'N', 'N', "
                                "'A', 'B', '2026-03-01', '10:00:00'); N = N + 1; END END")
                     .arg(kCheques));
    }
};

FixtureExtrato &fixture()
{
    // Built on the first call and kept, since the library may call the benchmark function several
    // times while it settles the number of iterations.
    static FixtureExtrato f;
    return f;
}

void BM_ExtratoFinanceiro(benchmark::State &st)
{
    // Fetched ahead of the loop, where timing starts, so the seeding is not measured.
    FixtureExtrato &f = fixture();
    int paginas = 0, faturas = 0;
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        const DadosExtrato d = LerExtratoCliente(f.dm.CONEXAO, 1, 10);
        // Assigned, not added up: the two millisecond counters show the last pass, while the
        // benchmark's own time covers all of them.
        st.counters["leitura_ms"] = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        TextReport rel;
        ConfigurarExtratoOS(rel);
        // A fixed date keeps the split between overdue and coming instalments the same on whatever
        // day the benchmark runs.
        EscreverExtratoOS(rel, d, QDate(2026, 12, 17));
        st.counters["paginas_ms"] = double(t.nsecsElapsed()) / 1e6;
        paginas = rel.PaginaAtual();
        faturas = int(d.faturas.size());
    }
    st.counters["faturas"] = faturas;
    st.counters["paginas"] = paginas;
}
BENCHMARK(BM_ExtratoFinanceiro)->Unit(benchmark::kMillisecond);

} // namespace
