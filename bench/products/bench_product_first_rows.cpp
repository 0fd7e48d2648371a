// The product search's first rows against the plain read of the same rows,
// at 10,000 and at 100,000 products: the list as it opens (every active
// product) and a description prefix taken by a twentieth of them. "Raw"
// runs the search's own statement on the same connection and fetches its
// first packet; "Busca" drives the form (shown again, or F5 with the text)
// and stops once its first packet is in the grid, the count that follows
// waited for outside the time. "ComContagem" leaves the count running: the
// next list starts while the last one's count is still on, as when the user
// types again. A new database with the program's schema, forced writes on,
// on the embedded engine; the form on the offscreen platform. The aims are
// told at the end of the report.
#include "bench/bench_database.h"
#include "bench_main.h"
#include "products/product_search.h"

#include "core/data/query.h"
#include "core/ui/application.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

struct Produtos {
    ProgramaDeMedicao programa{QStringLiteral("primeiros_produtos.fdb")};
    int quantos = 0;

    Produtos()
    {
        for (const char *sql : {"INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'LOJA')",
                                "INSERT INTO GENERO (GENERO, DESCRICAO) VALUES (1, 'GERAL')",
                                "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')",
                                "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (1, 1, 'REVENDA')",
                                "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'GERAL')",
                                "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'GERAL')",
                                "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN')"})
            medicao::exec(programa.conexao(), QString::fromLatin1(sql));
    }

    // products up to `total`, their descriptions spread over 20 first
    // words; one in thirteen inactive
    void ate(int total)
    {
        if (total <= quantos)
            return;
        medicao::bloco(programa.conexao(),
                       QStringLiteral(
                           "EXECUTE BLOCK AS DECLARE I INTEGER = %1; "
                           "DECLARE NOMES VARCHAR(200) = 'ARRUELA   BUCHA     CABO      DISJUNTOR ENGATE    FITA      "
                           "GRAMPO    HASTE     ISOLANTE  JOELHO    LIXA      MANGUEIRA NIPLE     ORELHA    PARAFUSO  "
                           "REBITE    SIFAO     TOMADA    UNIAO     VERNIZ    '; "
                           "BEGIN WHILE (I <= %2) DO BEGIN "
                           "INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, MARCA, GRUPO, MEDIDA, SETOR, GRUPO_TRIBUTACAO, "
                           "GENERO, TIPO_PRODUTO, EMBALAGEM, SUBGRUPO, ATIVO, PRECO_VENDA, ESTOQUE) VALUES (1, :I, "
                           "TRIM(SUBSTRING(:NOMES FROM MOD(:I * 7, 20) * 10 + 1 FOR 10)) || ' ' || LPAD(:I, 6, '0'), "
                           "1, 1, 1, 1, 1, 1, 1, 'CX', 0, IIF(MOD(:I, 13) = 0, 'N', 'S'), 10, 1); I = I + 1; END END")
                           .arg(quantos + 1)
                           .arg(total));
        quantos = total;
    }
};

Produtos &produtos(int total)
{
    static Produtos p;
    p.ate(total);
    return p;
}

const QString kPrefixo = QStringLiteral("MANGUEIRA");

void esperarContagem()
{
    QApplication::processEvents();
    while (TrabalhosDeFundoPendentes() > 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void Raw(benchmark::State &st, const QString &prefixo)
{
    Produtos &p = produtos(int(st.range(0)));
    Query q(&p.programa.conexao());
    q.setSQL(TPESQUISA_PRODUTO::definicao().sql);
    for (auto _ : st) {
        q.setParam(QStringLiteral("EMPRESA"), 1);
        q.setParam(QStringLiteral("ATIVO"), QStringLiteral("S"));
        q.setParam(QStringLiteral("DESCRICAO"), prefixo);
        q.OpenCursor(TPESQUISA_PRODUTO::definicao().pacote);
        if (q.rows().size() != 100)
            st.SkipWithError("primeiras linhas");
        q.Close();
    }
}

// the form shown again: its opening list
void BM_BuscaAbertura(benchmark::State &st)
{
    Produtos &p = produtos(int(st.range(0)));
    TPESQUISA_PRODUTO f(&p.programa.conexao());
    for (auto _ : st) {
        f.show();
        if (f.PESQUISA.RecordCount() != 100)
            st.SkipWithError("primeiras linhas na grade");
        st.PauseTiming();
        esperarContagem();
        f.hide();
        QApplication::processEvents();
        st.ResumeTiming();
    }
}

// F5 with the prefix; `esperar`: the count waited for between the lists
void Busca(benchmark::State &st, bool esperar)
{
    Produtos &p = produtos(int(st.range(0)));
    TPESQUISA_PRODUTO f(&p.programa.conexao());
    f.show();
    esperarContagem();
    for (auto _ : st) {
        if (!f.PesquisarDescricao(kPrefixo) || f.PESQUISA.RecordCount() != 100)
            st.SkipWithError("primeiras linhas na grade");
        st.PauseTiming();
        if (esperar)
            esperarContagem();
        else
            QApplication::processEvents(); // the count asked for, still running
        st.ResumeTiming();
    }
    esperarContagem(); // the loop over: not timed
}

void BM_RawAbertura(benchmark::State &st) { Raw(st, QString()); }
void BM_RawPrefixo(benchmark::State &st) { Raw(st, kPrefixo); }
void BM_BuscaPrefixo(benchmark::State &st) { Busca(st, true); }
void BM_BuscaPrefixoComContagem(benchmark::State &st) { Busca(st, false); }

// every benchmark at 10,000 products first, then the same at 100,000
#define ERP_PRIMEIROS_PRODUTOS(n)                                                        \
    BENCHMARK(BM_RawAbertura)->Arg(n)->Unit(benchmark::kMillisecond);                    \
    BENCHMARK(BM_BuscaAbertura)->Arg(n)->Unit(benchmark::kMillisecond);                  \
    BENCHMARK(BM_RawPrefixo)->Arg(n)->Unit(benchmark::kMillisecond);                     \
    BENCHMARK(BM_BuscaPrefixo)->Arg(n)->Unit(benchmark::kMillisecond);                   \
    BENCHMARK(BM_BuscaPrefixoComContagem)->Arg(n)->Unit(benchmark::kMillisecond);
ERP_PRIMEIROS_PRODUTOS(10000)
ERP_PRIMEIROS_PRODUTOS(100000)

const bool metas[] = {
    medicao::Meta("prefixo da descrição, 100.000 produtos, contra a consulta pura", {"BM_BuscaPrefixo/100000"}, 5.0,
                  {"BM_RawPrefixo/100000"}),
    medicao::Meta("prefixo da descrição, 100.000 contra 10.000 produtos", {"BM_BuscaPrefixo/100000"}, 1.3,
                  {"BM_BuscaPrefixo/10000"}),
    medicao::Meta("primeiro pacote com a contagem em curso, contra sem ela (10.000)", {"BM_BuscaPrefixoComContagem/10000"},
                  1.3, {"BM_BuscaPrefixo/10000"}),
    medicao::Meta("primeiro pacote com a contagem em curso, contra sem ela (100.000)",
                  {"BM_BuscaPrefixoComContagem/100000"}, 1.3, {"BM_BuscaPrefixo/100000"}),
    medicao::Meta("abertura, 100.000 contra 10.000 produtos", {"BM_BuscaAbertura/100000"}, 1.2,
                  {"BM_BuscaAbertura/10000"}),
};

} // namespace
