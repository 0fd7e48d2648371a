// The Android exchange on the embedded engine: a salesperson's reference
// database built for 20,000 products and 10,000 customers (one SQLite
// transaction, a prepared insert per row), and an order file of 200 orders
// of 20 items imported in one transaction. Aims: under 5 s and under 2 s.
#include "bench/bench_database.h"
#include "sales/android/android_databases.h"
#include "sales/android/android_order_import.h"
#include "tests/sales/orders_logic/order_seed.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// Holds both inputs: the seeded database and the order file. The folder is a member with its own
// initializer, so it exists before the constructor body writes into it.
struct FixtureAndroid : ProgramaDeMedicao {
    // Qt replaces the XXXXXX with random characters, so that runs do not share a folder, and
    // removes the folder with its contents when the fixture is destroyed.
    QTemporaryDir pasta{QStringLiteral("/tmp/erp-bench-android-XXXXXX")};
    QString pedidos;

    FixtureAndroid() : ProgramaDeMedicao(QStringLiteral("android.fdb"))
    {
        Connection &c = dm.CONEXAO;
        // Has to run first: the plain UPDATE statements below only change rows that already exist.
        semente::cadastros(c);
        // UPDATE OR INSERT with MATCHING works whether or not key 1 is already there, where a
        // plain INSERT could hit a duplicate key. The price table goes in before the seller whose
        // TABELA names it.
        for (const char *sql : {
                 "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')",
                 "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')",
                 "UPDATE OR INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'BEBIDAS') MATCHING (GRUPO)",
                 "UPDATE OR INSERT INTO SUBGRUPO (SUBGRUPO, DESCRICAO) VALUES (1, 'REFRIGERANTE') MATCHING (SUBGRUPO)",
                 "UPDATE TRANSACAO SET SFV = 'S'",
                 "UPDATE FORMAPGTO SET SFV = 'S'",
                 "UPDATE ESPECIE SET SFV = 'S'",
                 "INSERT INTO TABELA_PRECO (EMPRESA, TABELA, DESCRICAO, INDEXADOR) VALUES (1, 1, 'MAIS DEZ', 10)",
                 "INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME, SFV, ATIVO, TOLVI_COMPLETO, TABELA) "
                 "VALUES (1, 12, 'BRUNO', 'S', 'S', 'S', 1)",
             })
            medicao::exec(c, QString::fromLatin1(sql));
        // Products 1001 to 21000. The doubled quotes put an apostrophe in each name (PRODUTO '1),
        // so the export has to cope with quotes in text. Stock runs from -5 (I = 50) to 44 (I =
        // 49), which covers negative and zero stock. The bar code is 789 plus ten digits, 13 in
        // all: 7890000000001 for I = 1.
        medicao::bloco(c, QStringLiteral(
                              "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
                              "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                              "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, PRECO_CUSTO, PRECO_VENDA, "
                              "PESO_BRUTO, CODIGOBARRAS, REFERENCIA, TABELA, ATIVO, COMISSAO) VALUES (1, 1000 + :I, 1, "
                              "1, 1, 1, 'PRODUTO ''' || :I, 1, 1, 'UN', 1, 1, MOD(:I, 50) - 5, 4, 10.37, 1.5, "
                              "'789' || LPAD(:I, 10, '0'), 'REF' || :I, 'S', 'S', 2); I = I + 1; END END"));
        // Customers 101 to 10100, all given to seller 12, again with an apostrophe in the company
        // name.
        medicao::bloco(c, QStringLiteral(
                              "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 10000) DO BEGIN "
                              "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, "
                              "BAIRRO, CEP, ATIVO, VENDEDOR, FONEI, EMAIL) VALUES (1, 100 + :I, 'J', 'CLIENTE ' || :I, "
                              "'CLIENTE D''ESTE ' || :I, 7, 'RUA ' || :I, 'CENTRO', '80.000-000', 'S', 12, "
                              "'(41)3333', 'c' || :I || '@x.com'); I = I + 1; END END"));
        // the phone's file: 200 orders of 20 items
        QStringList linhas;
        for (int p = 1; p <= 200; ++p) {
            // Four digits padded with zeros, 0007 for order 7; the item lines repeat it, which
            // ties them to their order line.
            const QString chave = QStringLiteral("%1").arg(p, 4, 10, QLatin1Char('0'));
            // The padding keeps each field in a fixed column: the customer is right-aligned in 7
            // characters, so order 1 has four spaces and then 101. Changing one width shifts the
            // fields after it.
            linhas << QStringLiteral("P") + chave + QStringLiteral("   15/12/2026") +
                          QStringLiteral("%1").arg(100 + p, 7) + QStringLiteral("  1  1  1") + QString(24, QLatin1Char(' ')) +
                          QStringLiteral("%1").arg(QStringLiteral("207.40"), 12) + QStringLiteral(" nota ");
            // Each order takes its own 20 products: 1021 to 1040 for order 1, 5001 to 5020 for
            // order 200, all within the seeded range.
            for (int i = 1; i <= 20; ++i)
                linhas << QStringLiteral("I") + chave + QStringLiteral("%1").arg(1000 + p * 20 + i, 7) +
                              QStringLiteral("%1").arg(QStringLiteral("2"), 10) +
                              QStringLiteral("%1").arg(QStringLiteral("10.37"), 10) + QString(10, QLatin1Char(' ')) +
                              QStringLiteral("%1").arg(QStringLiteral("5"), 10) +
                              QStringLiteral("%1").arg(QStringLiteral("19.70"), 10);
        }
        pedidos = pasta.filePath(QStringLiteral("pedido12.txt"));
        // f is closed and flushed when the constructor ends, before an import can open the path.
        QFile f(pedidos);
        if (f.open(QIODevice::WriteOnly))
            f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    // front() needs a list with at least one seller in it, and takes whichever comes first.
    VendedorAndroid vendedor() { return VendedoresAndroid(dm.CONEXAO, 1).front(); }
};

// Both benchmarks work on this one database; whichever runs first triggers the seeding, before its
// timed loop.
FixtureAndroid &fixture()
{
    static FixtureAndroid f;
    return f;
}

void BM_DatabaseDoVendedor20MilProdutos10MilClientes(benchmark::State &st)
{
    FixtureAndroid &f = fixture();
    const VendedorAndroid v = f.vendedor();
    const QString arquivo = f.pasta.filePath(QStringLiteral("database12.db"));
    ContagemDatabaseAndroid n;
    for (auto _ : st) {
        // Makes each run build the file from nothing. On the first run there is no file and the
        // failed removal is ignored.
        QFile::remove(arquivo);
        n = GerarDatabaseAndroid(f.dm.CONEXAO, 1, v, arquivo, QDate(2026, 12, 17));
    }
    // The counts must match the loops in the fixture exactly, so a change to the seed sizes has to
    // be made here too. Only the last run is checked.
    if (n.produtos != 20000 || n.clientes != 10000)
        st.SkipWithError("rows missing");
    st.counters["produtos"] = n.produtos;
    st.counters["clientes"] = n.clientes;
}
BENCHMARK(BM_DatabaseDoVendedor20MilProdutos10MilClientes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file is imported at each iteration, and nothing here clears the rows of the run before.
void BM_Importar200PedidosDe20Itens(benchmark::State &st)
{
    FixtureAndroid &f = fixture();
    int itens = 0;
    for (auto _ : st) {
        // The date and time are fixed, so the import is given the same input whatever the day of
        // the run.
        const ResultadoImportacaoAndroid r =
            ImportarPedidoAndroid(f.dm.CONEXAO, 1, 12, f.pedidos, 1, QDate(2026, 12, 17), QTime(9, 0));
        itens = r.itens;
    }
    // 200 orders of 20 items make 4000; a short import is reported as an error instead of as a
    // fast time.
    if (itens != 4000)
        st.SkipWithError("items missing");
    st.counters["itens"] = itens;
}
BENCHMARK(BM_Importar200PedidosDe20Itens)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
