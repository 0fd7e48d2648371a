// Invoicing an approved order of 500 items on the embedded engine (aim:
// under 200 ms): the order locked, the fiscal number, the header, the 500
// lines with their taxes, the book rows and the header's rewrite, in one
// transaction. Each run invoices a fresh order (its items spread over a
// catalogue of 5,000 products), prepared outside the timing and checked
// afterwards.
//
// The book rows of a month rebuilt (aim: under 2 s): 1,000 invoices of 10
// lines each, every row of the month removed and written again in one
// transaction. And a busy month of 20,000 invoices of 3 lines each (aim:
// under 15 s with forced writes on, as a customer's database has them).
#include "bench/bench_database.h"
#include "invoicing/invoice_book_rows.h"
#include "invoicing/order_invoicing.h"
#include "tests/invoicing/order_invoicing/invoicing_seed.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::scalar;

constexpr int kCatalogo = 5000;
constexpr int kNotasDoMes = 1000;
constexpr int kLinhasPorNota = 10;
constexpr int kNotasDoMesCheio = 20000;
constexpr int kLinhasPorNotaDoMesCheio = 3;

struct Fixture : ProgramaDeMedicao {
    int numero = 1000;

    Fixture() : ProgramaDeMedicao(QStringLiteral("faturamento.fdb"))
    {
        semente::cadastros(dm.CONEXAO);
        semente::faturamento(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 1);
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= %1) DO BEGIN "
                             "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                             "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, PRECO_CUSTO, PRECO_VENDA, "
                             "DESCONTO_MAXIMO, CONVERTER) SELECT EMPRESA, :I, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, "
                             "MARCA, 'PRODUTO ' || :I, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, 100, PRECO_CUSTO, "
                             "PRECO_VENDA, DESCONTO_MAXIMO, CONVERTER FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 1; "
                             "I = I + 1; END END")
                  .arg(kCatalogo));
        semente::exec(dm.CONEXAO, QStringLiteral("UPDATE PRODUTO SET PESO_BRUTO = 1, PESO_LIQUIDO = 1"));
    }

    // a fresh approved order of n items (written as approval leaves it)
    int pedido(int itens)
    {
        ++numero;
        semente::pedido(dm.CONEXAO, numero, semente::kTransacaoSimples);
        bloco(dm.CONEXAO,
              QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                             "INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, VALOR, DESCONTO, QTD, COMISSAO) "
                             "VALUES (1, %2, :I, 1 + MOD(:I * 7, %3), 12.34, 0.5, 2, 0); I = I + 1; END END")
                  .arg(itens)
                  .arg(numero)
                  .arg(kCatalogo));
        semente::exec(dm.CONEXAO, QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'S', DESCONTO_NF = 2 WHERE PEDIDO = %1")
                                      .arg(numero));
        return numero;
    }

    // a month of invoices with their lines (1,000 of 10 lines in November
    // 2026), written once
    void mes() { mes(kNotasDoMes, kLinhasPorNota, 100000, QStringLiteral("2026-11-01")); }
    // the busy month: 20,000 invoices of 3 lines in October 2026
    void mesCheio() { mes(kNotasDoMesCheio, kLinhasPorNotaDoMesCheio, 200000, QStringLiteral("2026-10-01")); }
    void mes(int notas, int linhas, int primeiro, const QString &inicio)
    {
        static QStringList feitos;
        if (feitos.contains(inicio))
            return;
        feitos << inicio;
        bloco(dm.CONEXAO,
              QStringLiteral(
                  "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
                  "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, "
                  "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, LACTO_USUARIO, "
                  "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, IPI, FRETE) VALUES (1, %3 + :N, 2, %3 + :N, 0, 36, "
                  "DATEADD(MOD(:N, 28) DAY TO DATE '%4'), 0, 10, 1, 1, '9', 'N', 'X', 'X', "
                  "DATE '%4', TIME '10:00:00', 1, 2); I = 1; WHILE (I <= %2) DO BEGIN "
                  "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, ALIQUOTA, VALOR, DESCONTO, QTD, CFOP, "
                  "CST_ICMS, ALIQUOTA_ICMS, BASE_CALCULO_ICMS, CST_PIS, ALIQUOTA_PIS, BASE_CALCULO_PIS, CST_COFINS, "
                  "ALIQUOTA_COFINS, BASE_CALCULO_COFINS, CST_IPI, ALIQUOTA_IPI, BASE_CALCULO_IPI, IPI) VALUES (1, "
                  "%3 + :N, :I, 1 + MOD(:N * :I, 5000), 1, 10 + :I, 0, 2, IIF(MOD(:I, 3) = 0, 6102, 5102), "
                  "IIF(MOD(:I, 4) = 0, 20, 0), IIF(MOD(:I, 2) = 0, 12, 18), 20 + 2 * :I, 1, 1.65, 20 + 2 * :I, 1, "
                  "7.6, 20 + 2 * :I, 50, 0, 0, 0); I = I + 1; END N = N + 1; END END")
                  .arg(notas)
                  .arg(linhas)
                  .arg(primeiro)
                  .arg(inicio));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_InvoiceOrder(benchmark::State &st)
{
    Fixture &f = fixture();
    const int itens = int(st.range(0));
    const AutorNota autor{UsuarioAtual, NomeTerminal, QDate::currentDate()};
    for (auto _ : st) {
        st.PauseTiming();
        const int numero = f.pedido(itens);
        st.ResumeTiming();
        const ResultadoNFe r = GerarNFe(f.dm.CONEXAO, 1, numero, autor);
        st.PauseTiming();
        if (!r.ok || scalar(f.dm.CONEXAO, QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE NUMERO = %1")
                                              .arg(r.numero))
                             .toInt() != itens)
            st.SkipWithError("the invoice did not write its rows");
        st.ResumeTiming();
    }
}
BENCHMARK(BM_InvoiceOrder)->Arg(500)->Unit(benchmark::kMillisecond);

// every row of the month in [inicio, fim] rebuilt at each iteration; the
// run must give back notas x linhas rows
void reconstruirMes(benchmark::State &st, QDate inicio, QDate fim, int notas, int linhas)
{
    Fixture &f = fixture();
    for (auto _ : st) {
        const ResultadoReconstrucao r = ReconstruirEscrituracaoPeriodo(f.dm.CONEXAO, 1, inicio, fim);
        if (r.linhas != notas * linhas)
            st.SkipWithError("the month was not rebuilt whole");
    }
    st.counters["notas"] = notas;
    st.counters["linhas"] = notas * linhas;
}

void BM_RebuildMonthOfBookRows(benchmark::State &st)
{
    fixture().mes();
    reconstruirMes(st, QDate(2026, 11, 1), QDate(2026, 11, 30), kNotasDoMes, kLinhasPorNota);
}
BENCHMARK(BM_RebuildMonthOfBookRows)->Unit(benchmark::kMillisecond);

void BM_RebuildBusyMonthOfBookRows(benchmark::State &st)
{
    fixture().mesCheio();
    reconstruirMes(st, QDate(2026, 10, 1), QDate(2026, 10, 31), kNotasDoMesCheio, kLinhasPorNotaDoMesCheio);
}
BENCHMARK(BM_RebuildBusyMonthOfBookRows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
