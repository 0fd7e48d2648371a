// The product search over 100,000 products: typing the last letter of the
// alphabet (a few descriptions begin with it), opening it (the first packet,
// then the count of every active product) and each key that matches the
// start of a text or a whole value: description, reference, active
// principle, application text, code and EAN-13. A prefix is taken by 5,000
// products (one in twenty). A new database with the program's schema and
// its indexes, on the embedded engine; the form on the offscreen platform.
#include "bench/bench_database.h"
#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "products/product_search.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int kProdutos = 100000;

struct Fixture {
    BancoDeMedicao banco{QStringLiteral("produtos.fdb")};
    Connection conn;

    Fixture()
    {
        const NewDatabase::Options &o = banco.opcoes;
        conn.params().database = o.address;
        conn.Open();
        EmpresaAtual = 1;
        // 20 kinds of product by 10 sizes, numbered; 20 active principles and
        // 20 applications; one product in thirteen inactive; 50 brands, 20 groups
        Query q(&conn);
        q.setParamCheck(false);
        q.setSQL(QStringLiteral(
            "EXECUTE BLOCK AS "
            "DECLARE I INTEGER = 1; DECLARE K INTEGER; "
            "DECLARE NOMES VARCHAR(240) = 'PARAFUSO    PORCA       ARRUELA     PREGO       REBITE      BUCHA       "
            "TINTA       VERNIZ      COLA        LIXA        TRINCHA     ROLO        FITA        CABO        "
            "TOMADA      LAMPADA     DISJUNTOR   CANO        JOELHO      REGISTRO    '; "
            "BEGIN "
            "  INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'LOJA'); "
            "  INSERT INTO GENERO (GENERO, DESCRICAO) VALUES (1, 'GERAL'); "
            "  INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO'); "
            "  INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (1, 1, 'REVENDA'); "
            "  INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE'); "
            "  WHILE (I <= 50) DO BEGIN INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (:I, 'MARCA ' || :I); "
            "    IF (I <= 20) THEN INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (:I, 'GRUPO ' || :I); I = I + 1; END "
            "  I = 1; "
            "  WHILE (I <= %1) DO BEGIN "
            "    K = MOD(I * 7, 20); "
            "    INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, REFERENCIA, CODIGOBARRAS, MARCA, GRUPO, SETOR, "
            "      GRUPO_TRIBUTACAO, GENERO, TIPO_PRODUTO, MEDIDA, EMBALAGEM, SUBGRUPO, COMPOSICAO, APLICACAO, ATIVO, "
            "      PRECO_VENDA, ESTOQUE, MEDIA) "
            "    VALUES (1, :I, TRIM(SUBSTRING(:NOMES FROM :K * 12 + 1 FOR 12)) || ' ' || (MOD(:I, 10) * 5) || 'MM ' || "
            "      LPAD(:I, 6, '0'), 'REF-' || :I, '789' || LPAD(:I, 10, '0'), MOD(:I, 50) + 1, MOD(:I, 20) + 1, 1, 1, "
            "      1, 1, 1, 'CX', 0, 'PRINCIPIO ' || CAST(ASCII_CHAR(65 + MOD(:I * 3, 20)) AS VARCHAR(1)) || ' ' || :I, "
            "      'USO ' || CAST(ASCII_CHAR(65 + MOD(:I * 11, 20)) AS VARCHAR(1)) || ' ' || :I, "
            "      IIF(MOD(:I, 13) = 0, 'N', 'S'), 10.5, 100, 120); "
            "    I = I + 1; "
            "  END "
            "END")
                     .arg(kProdutos));
        q.ExecSQL();
        // skewed: a few descriptions begin with the last letter, past all the others
        q.setSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20) DO BEGIN "
                                "INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, MARCA, GRUPO, SETOR, GRUPO_TRIBUTACAO, "
                                "GENERO, TIPO_PRODUTO, MEDIDA, EMBALAGEM, SUBGRUPO, ATIVO, PRECO_VENDA, ESTOQUE, MEDIA) "
                                "VALUES (1, %1 + :I, 'ZARCAO ' || :I, 1, 1, 1, 1, 1, 1, 1, 'CX', 0, 'S', 10, 1, 1); "
                                "I = I + 1; END END")
                     .arg(kProdutos));
        q.ExecSQL();
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

TPESQUISA_PRODUTO &pesquisa()
{
    static TPESQUISA_PRODUTO *f = [] {
        fx();
        auto *p = new TPESQUISA_PRODUTO(&fx().conn);
        p->show();
        QApplication::processEvents();
        return p;
    }();
    return *f;
}

void medir(benchmark::State &st, const std::function<bool(TPESQUISA_PRODUTO &)> &busca, int minimo)
{
    TPESQUISA_PRODUTO &f = pesquisa();
    for (auto _ : st) {
        if (!busca(f) || f.PESQUISA.RecordCount() < minimo)
            st.SkipWithError("rows");
    }
    st.SetLabel(f.SB->findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text().toStdString());
}

// the form shown with its first packet of the 92,328 active products (the
// count follows once the form is up)
void BM_OpenProductSearch(benchmark::State &st)
{
    fx();
    for (auto _ : st) {
        TPESQUISA_PRODUTO f(&fx().conn);
        f.show();
        if (f.PESQUISA.RecordCount() != 100)
            st.SkipWithError("first packet");
        st.PauseTiming();
        f.hide();
        QApplication::processEvents();
        st.ResumeTiming();
    }
}

// the same until the count of those products is on show
void BM_OpenProductSearchAndCount(benchmark::State &st)
{
    fx();
    for (auto _ : st) {
        TPESQUISA_PRODUTO f(&fx().conn);
        f.show();
        auto *contagem = f.SB->findChild<QLabel *>(QStringLiteral("SB_Panel0"));
        while (contagem->text().isEmpty())
            QApplication::processEvents();
        if (contagem->text() != QStringLiteral("92328 Registro(s) ")) {
            static std::string lido;
            lido = "count: " + contagem->text().toStdString();
            st.SkipWithError(lido.c_str());
        }
        f.hide();
    }
}

void BM_F5_DescriptionPrefix(benchmark::State &st)
{
    medir(st, [](TPESQUISA_PRODUTO &f) { return f.PesquisarDescricao(QStringLiteral("PARAFUSO")); }, 100);
}
void BM_F3_Reference(benchmark::State &st)
{
    medir(st, [](TPESQUISA_PRODUTO &f) { return f.PesquisarReferencia(QStringLiteral("REF-54321")); }, 1);
}
void BM_F8_ActivePrinciplePrefix(benchmark::State &st)
{
    medir(st, [](TPESQUISA_PRODUTO &f) { return f.PesquisarComposicao(QStringLiteral("PRINCIPIO C")); }, 100);
}
void BM_F10_ApplicationPrefix(benchmark::State &st)
{
    medir(st, [](TPESQUISA_PRODUTO &f) { return f.PesquisarAplicacao(QStringLiteral("USO D")); }, 100);
}
void BM_CtrlA_Code(benchmark::State &st)
{
    medir(st, [](TPESQUISA_PRODUTO &f) { return f.PesquisarCodigo(QStringLiteral("77777")); }, 1);
}
void BM_EAN13(benchmark::State &st)
{
    medir(st, [](TPESQUISA_PRODUTO &f) { return f.PesquisarEAN13(QStringLiteral("7890000054321")); }, 1);
}

// typing "Z" in the opened list of every active product (the list at its
// start again between the keys, not timed)
void BM_TypeAheadLastLetter(benchmark::State &st)
{
    TPESQUISA_PRODUTO &f = pesquisa();
    for (auto _ : st) {
        st.PauseTiming();
        f.PesquisarDescricao(QStringLiteral("A"));
        f.Pesquisar(QString());
        QApplication::processEvents();
        st.ResumeTiming();
        f.setTextoPesquisa(QStringLiteral("Z"));
        f.Posicionar();
        QApplication::processEvents();
        if (!f.PESQUISA.FieldByName(QStringLiteral("DESCRICAO")).AsString().startsWith(QLatin1Char('Z')))
            st.SkipWithError("not on the last letter");
    }
}

BENCHMARK(BM_TypeAheadLastLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProductSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProductSearchAndCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F5_DescriptionPrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F3_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F8_ActivePrinciplePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F10_ApplicationPrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlA_Code)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EAN13)->Unit(benchmark::kMillisecond);

} // namespace
