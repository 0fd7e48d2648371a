// The customer search's first rows against the raw read of the same rows,
// at 10,000 and at 100,000 customers: the list opened (every name) and a
// name prefix taken by a twentieth of them. "Raw" runs the search's own
// statement on the same connection and fetches its first packet; "Busca"
// asks the form for the list and stops once its first packet is in the
// grid, before the count that follows it. A new database with the
// program's schema, forced writes on, on the embedded engine; the form on
// the offscreen platform.
#include "bench/bench_database.h"
#include "customers/customer_search.h"

#include "core/data/query.h"
#include "bench_main.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

struct Clientes {
    ProgramaDeMedicao programa{QStringLiteral("primeiras.fdb")};
    int quantos = 0;

    // customers up to `total`, their names spread over the alphabet
    void ate(int total)
    {
        if (total <= quantos)
            return;
        medicao::bloco(programa.conexao(),
                       QStringLiteral(
                           "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE NOME VARCHAR(70); "
                           "DECLARE PRIMEIROS VARCHAR(200) = 'ADRIANA   BRUNO     CARLOS    DANIELA   EDUARDO   "
                           "FERNANDA  GUSTAVO   HELENA    IGOR      JULIANA   KLEBER    LUCAS     MARIA     NATALIA   "
                           "OTAVIO    PAULO     RAFAEL    SILVIA    TIAGO     VANESSA   '; "
                           "BEGIN WHILE (I <= %2) DO BEGIN "
                           "NOME = TRIM(SUBSTRING(PRIMEIROS FROM MOD(I * 7, 20) * 10 + 1 FOR 10)) || ' SILVA ' || "
                           "LPAD(I, 6, '0'); "
                           "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                           "CEP, ATIVO, BLOQUEADO) VALUES (1, :I, 'F', :NOME, :NOME, 1, 'RUA', 'CENTRO', '80.000-000', "
                           "'S', 'N'); I = I + 1; END END")
                           .arg(quantos + 1)
                           .arg(total));
        quantos = total;
    }
};

Clientes &clientes(int total)
{
    static Clientes c;
    c.ate(total);
    return c;
}

const QString kPrefixo = QStringLiteral("MARIA");

void Raw(benchmark::State &st, const QString &prefixo)
{
    Clientes &c = clientes(int(st.range(0)));
    Query q(&c.programa.conexao());
    q.setSQL(TPESQUISA_CLIENTE::definicao().sql);
    for (auto _ : st) {
        q.setParam(QStringLiteral("RAZAO"), prefixo);
        q.OpenCursor(TPESQUISA_CLIENTE::definicao().pacote);
        if (q.rows().size() != 100)
            st.SkipWithError("primeiras linhas");
        q.Close();
    }
}

void Busca(benchmark::State &st, const QString &prefixo)
{
    clientes(int(st.range(0)));
    TPESQUISA_CLIENTE f;
    f.show();
    QApplication::processEvents();
    for (auto _ : st) {
        f.PesquisarRazao(prefixo);
        if (f.dbgPesquisa->dataModel()->rowCount() != 100)
            st.SkipWithError("primeiras linhas na grade");
        st.PauseTiming();
        QApplication::processEvents(); // the count, not timed
        st.ResumeTiming();
    }
}

void BM_RawTodos(benchmark::State &st) { Raw(st, QString()); }
void BM_BuscaTodos(benchmark::State &st) { Busca(st, QString()); }
void BM_RawPrefixo(benchmark::State &st) { Raw(st, kPrefixo); }
void BM_BuscaPrefixo(benchmark::State &st) { Busca(st, kPrefixo); }

// every benchmark at 10,000 customers first, then the same at 100,000
#define ERP_PRIMEIRAS_LINHAS(n)                                                          \
    BENCHMARK(BM_RawTodos)->Arg(n)->Unit(benchmark::kMillisecond);                       \
    BENCHMARK(BM_BuscaTodos)->Arg(n)->Unit(benchmark::kMillisecond);                     \
    BENCHMARK(BM_RawPrefixo)->Arg(n)->Unit(benchmark::kMillisecond);                     \
    BENCHMARK(BM_BuscaPrefixo)->Arg(n)->Unit(benchmark::kMillisecond);
ERP_PRIMEIRAS_LINHAS(10000)
ERP_PRIMEIRAS_LINHAS(100000)

const bool metas[] = {
    medicao::Meta("abertura, 100.000 contra 10.000 clientes", {"BM_BuscaTodos/100000"}, 1.2, {"BM_BuscaTodos/10000"}),
    medicao::Meta("abertura com 100.000 clientes, formulário já montado (ms)", {"BM_BuscaTodos/100000"}, 20.0),
    medicao::Meta("prefixo do nome, 100.000 clientes, contra a consulta pura", {"BM_BuscaPrefixo/100000"}, 5.0,
                  {"BM_RawPrefixo/100000"}),
    medicao::Meta("prefixo do nome, 100.000 contra 10.000 clientes", {"BM_BuscaPrefixo/100000"}, 1.3,
                  {"BM_BuscaPrefixo/10000"}),
};

} // namespace

void DepoisDasMedicoes()
{
    clientes(0).programa.conexao().Close();
    VIVudorov = nullptr;
}
