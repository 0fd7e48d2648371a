// Loading an order of 10,000 items through the shared ITEM dataset: with
// the calculation handlers of the main data module, with the item's
// calculated fields declared but no handler (what the extra columns cost
// the data layer alone), and without either. The items name 200 products
// (an ordinary order) or 10,000 (every item another product, where no
// product row serves twice). A new database with the program's schema, on
// the embedded engine.
#include "bench/bench_database.h"
#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kItens = 10000;

struct Fixture {
    BancoDeMedicao banco{QStringLiteral("itens.fdb")};
    // the plain chain; the chain with the item's calculated fields declared
    // and no handler (what the extra columns alone cost the data layer); and
    // the module of the program with its handlers
    std::unique_ptr<RAVAzorudi> semCalculo, soColunas, comCalculo;

    Fixture()
    {
        const NewDatabase::Options &o = banco.opcoes;
        ServidorBanco = o.address;
        UsuarioBanco = o.dbUser;
        SenhaBanco = o.dbPassword;
        EmpresaAtual = CodigoEmpresa = 1;

        semCalculo = std::make_unique<RAVAzorudi>();
        semCalculo->CONEXAO.Open();
        comCalculo = std::make_unique<RAVAzorudi>();
        VIVudorov = comCalculo.get();
        InstalarCalculosPrincipais();
        comCalculo->CONEXAO.Open();
        CriarModulosDeArea();
        soColunas = std::make_unique<RAVAzorudi>();
        for (const DeclaracaoCalculo &d : DeclaracoesCalculo())
            if (d.nome == QLatin1String("VIVudorov.ITEM"))
                InstalarCalculo(soColunas->ITEM, DeclaracaoCalculo{QStringLiteral("bench.ITEM"), d.campos, {}, {}});
        soColunas->CONEXAO.Open();

        // 10,000 products in 10 tax groups, and two orders of 10,000 items:
        // order 1 over the first 200 products, order 2 over all of them
        Query q(&semCalculo->CONEXAO);
        q.setParamCheck(false);
        q.setSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
            "  INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME FERRAGENS'); "
            "  INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN'); "
            "  WHILE (I <= 10) DO BEGIN "
            "    INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (:I, 'GRUPO ' || :I); I = I + 1; END "
            "  I = 1; "
            "  WHILE (I <= %1) DO BEGIN "
            "    INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, "
            "      MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, PRECO_VENDA, PRECO_CUSTO, PESO_BRUTO, PESO_LIQUIDO, ESTOQUE) "
            "    VALUES (:I, 1, 0, MOD(:I, 10) + 1, 0, 1, 'PARAFUSO SEXTAVADO ' || :I, 0, 1, 'CX', 0, 0, 10.5, 6.125, "
            "      0.25, 0.2, 100); "
            "    INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, VALOR, DESCONTO, QTD) "
            "    VALUES (1, 1, :I, MOD(:I, 200) + 1, 10.12345, 0.005, 3); "
            "    INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, VALOR, DESCONTO, QTD) "
            "    VALUES (1, 2, :I, :I, 10.12345, 0.005, 3); "
            "    I = I + 1; "
            "  END "
            "END")
                     .arg(kItens));
        q.ExecSQL();
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

void carregar(benchmark::State &st, RAVAzorudi &m)
{
    VIVudorov = fx().comCalculo.get();
    const int pedido = int(st.range(0)) == kItens ? 2 : 1;
    for (auto _ : st) {
        AbrirConsulta(m.SQL_ITEM, m.ITEM, {1, pedido});
        if (m.ITEM.RecordCount() != kItens)
            st.SkipWithError("itens");
    }
}

void BM_LoadItemsWithoutHandlers(benchmark::State &st) { carregar(st, *fx().semCalculo); }
void BM_LoadItemsWithColumnsOnly(benchmark::State &st) { carregar(st, *fx().soColunas); }
void BM_LoadItemsWithHandlers(benchmark::State &st) { carregar(st, *fx().comCalculo); }


BENCHMARK(BM_LoadItemsWithoutHandlers)->Arg(200)->Arg(kItens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadItemsWithColumnsOnly)->Arg(200)->Arg(kItens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadItemsWithHandlers)->Arg(200)->Arg(kItens)->Unit(benchmark::kMillisecond);

} // namespace
