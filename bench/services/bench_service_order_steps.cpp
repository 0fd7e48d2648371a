// The approval and the invoices of a service order at the sizes of a big
// job, on the embedded database:
//  - approving an order of 500 product lines: its sales order with 500
//    items, the stock of 500 products, the receivable with 3 instalments
//    (aim: under 150 ms);
//  - invoicing an order of 2,000 product lines: three invoices at 999 lines
//    each, every line with its tax set (aim: under 500 ms).
// Each run works on a fresh copy of the order, made outside the timing.
#include "bench/bench_database.h"
#include "bench/services/service_bench_seed.h"

#include "services/orders/order_approval.h"
#include "services/orders/order_invoice.h"

#include <benchmark/benchmark.h>

namespace
{

using medicao::bloco;
using medicao::exec;

constexpr int kAprovar = 500;
constexpr int kFaturar = 2000;

struct FixturePassos : ProgramaDeMedicao {
    int proxima = 10;

    FixturePassos() : ProgramaDeMedicao(QStringLiteral("passos_os.fdb"))
    {
        Connection &c = dm.CONEXAO;
        for (const char *sql : {
                 semente_os::kCidade,
                 "UPDATE EMPRESA SET CIDADE = 7, PLANO_RECEBER = 30 WHERE EMPRESA = 1",
                 "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                 "VALUES (1, 30, '1.1.03', '2020-01-01', 'S', 'D', 'A', 'CLIENTES')",
                 semente_os::kCliente,
                 "UPDATE OR INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'GERAL') MATCHING (MARCA)",
                 "UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN') MATCHING (MEDIDA)",
                 "UPDATE OR INSERT INTO ATENDIMENTO (ATENDIMENTO, DESCRICAO) VALUES (1, 'BALCAO') MATCHING (ATENDIMENTO)",
                 "INSERT INTO TECNICO (EMPRESA, TECNICO, NOME) VALUES (1, 1, 'PEDRO ALVES')",
                 "INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, MODELO) "
                 "VALUES (1, 1, 10, '2026-01-05', 'ABC1234', 'CAMINHAO', 'VOLVO', 'FH')",
                 "UPDATE OR INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
                 "VALUES (2, 1, 'N', '30-60-90', 3, '30-60-90') MATCHING (FORMAPGTO)",
                 "UPDATE OR INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO) VALUES (1, 1, 'DINHEIRO', 'S') "
                 "MATCHING (ESPECIE)",
                 "UPDATE OR INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (1, 55, '1', 1) MATCHING (EMPRESA)",
                 "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, ST, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                 "VALUES (91, '18%', 18, 0, 'S', 'N', 'N')",
                 "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
                 "ALIQUOTA, CST_ICMS, DESCRICAO, BC_ICMS, CST_PIS, ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS, CST_IPI) "
                 "VALUES (1, 1, 1, 1, 'PR', 'PR', 5102, 91, 0, 'VENDA', 100, 1, 1.65, 1, 7.6, 99)",
             })
            exec(c, QString::fromLatin1(sql));
        bloco(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                                "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                                "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, PRECO_VENDA, ATIVO, ESTOQUE, "
                                "PESO_BRUTO, PESO_LIQUIDO) VALUES (1, :N, 1, 1, 1, 1, 'PECA ' || :N, 1, 1, 'UN', 1, 1, 10, "
                                "'S', 1000000, 1, 1); N = N + 1; END END")
                     .arg(kFaturar));
    }

    // a new order of `linhas` product lines in the situation given
    int ordem(int linhas, const char *situacao)
    {
        const int numero = ++proxima;
        Connection &c = dm.CONEXAO;
        exec(c, QStringLiteral("INSERT INTO OS (EMPRESA, NUMERO, TRANSACAO, ATENDIMENTO, OBJETO, ENTRADA, SITUACAO, "
                               "CLIENTE, FORMAPGTO, ESPECIE, TECNICO, TOTAL, TOTAL_ENTRADA, TOTAL_DESCONTO, TOTAL_PRODUTO, "
                               "TOTAL_SERVICO) VALUES (1, %1, 1, 1, 1, '2026-12-14', '%2', 10, 2, 1, 1, %3, 0, 0, %3, 0)")
                        .arg(numero)
                        .arg(QString::fromLatin1(situacao))
                        .arg(linhas * 18));
        bloco(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                                "INSERT INTO OS_PRODUTO (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                                "PERCENTUAL_DESCONTO) VALUES (1, %2, :N, :N, 2, 10, 1, 10); N = N + 1; END END")
                     .arg(linhas)
                     .arg(numero));
        return numero;
    }
};

FixturePassos &fixture()
{
    static FixturePassos f;
    return f;
}

AutorizacaoPedido quem()
{
    AutorizacaoPedido a;
    a.usuario = QStringLiteral("BENCH");
    a.terminal = QStringLiteral("CAIXA01");
    return a;
}

void BM_AprovarOrdem500Produtos(benchmark::State &state)
{
    FixturePassos &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        const int numero = f.ordem(kAprovar, "N");
        state.ResumeTiming();
        const ResultadoOS r = AprovarOS(f.conexao(), 1, numero, quem(), QDate(2026, 12, 14));
        if (!r.ok)
            state.SkipWithError("aprovação recusada");
    }
    state.SetItemsProcessed(state.iterations() * kAprovar);
}
BENCHMARK(BM_AprovarOrdem500Produtos)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FaturarOrdem2000Linhas(benchmark::State &state)
{
    FixturePassos &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        const int numero = f.ordem(kFaturar, "S");
        state.ResumeTiming();
        const ResultadoNotaOS r =
            GerarNotaFiscalOS(f.conexao(), 1, numero, CapacidadeNotaOS{}, QStringLiteral("BENCH"),
                              QStringLiteral("CAIXA01"), QDate(2026, 12, 14));
        if (!r.ok || r.numeros.size() != 3)
            state.SkipWithError("notas não geradas");
    }
    state.SetItemsProcessed(state.iterations() * kFaturar);
}
BENCHMARK(BM_FaturarOrdem2000Linhas)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
