// The customer search over 100,000 customers: opening it (the first packet
// of rows and the count of all), filtering by a name prefix, and typing a
// name a few packets down. A new database with the program's schema and
// its indexes, on the embedded engine; the forms on the offscreen platform.
#include "bench/bench_database.h"
#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/forms/search_form.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kClientes = 100000;

struct Fixture {
    BancoDeMedicao banco{QStringLiteral("clientes.fdb")};
    Connection conn;

    Fixture()
    {
        const NewDatabase::Options &o = banco.opcoes;
        conn.params().database = o.address;
        conn.Open();
        // names "MARIA SILVA 004213": 20 first names by 25 surnames, in one
        // statement and one transaction
        Query q(&conn);
        q.setParamCheck(false);
        q.setSQL(QStringLiteral(
            "EXECUTE BLOCK AS "
            "DECLARE I INTEGER = 1; DECLARE NOME VARCHAR(70); "
            "DECLARE PRIMEIROS VARCHAR(200) = 'ADRIANA   BRUNO     CARLOS    DANIELA   EDUARDO   FERNANDA  GUSTAVO   "
            "HELENA    IGOR      JULIANA   KLEBER    LUCAS     MARIA     NATALIA   OTAVIO    PAULO     RAFAEL    "
            "SILVIA    TIAGO     VANESSA   '; "
            "DECLARE SOBRENOMES VARCHAR(250) = 'ALMEIDA   BARBOSA   CARDOSO   DIAS      FERREIRA  GOMES     LIMA      "
            "MARTINS   NUNES     OLIVEIRA  PEREIRA   RIBEIRO   SANTOS    SILVA     SOUZA     TEIXEIRA  VIEIRA    "
            "ARAUJO    CASTRO    MENDES    MOURA     PINTO     ROCHA     MACHADO   CAMPOS    '; "
            "BEGIN "
            "  WHILE (I <= %1) DO BEGIN "
            "    NOME = TRIM(SUBSTRING(PRIMEIROS FROM MOD(I * 7, 20) * 10 + 1 FOR 10)) || ' ' || "
            "           TRIM(SUBSTRING(SOBRENOMES FROM MOD(I * 11, 25) * 10 + 1 FOR 10)) || ' ' || LPAD(I, 6, '0'); "
            "    INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CPF, ATIVO) "
            "    VALUES (1, :I, 'F', :NOME, :NOME, 1, 'RUA DAS FLORES', 'CENTRO', '80000-000', "
            "            LPAD(:I, 11, '0'), 'S'); "
            "    I = I + 1; "
            "  END "
            "END").arg(kClientes));
        q.ExecSQL();
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

DefinicaoPesquisa clientes()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_CLIENTE");
    d.titulo = QStringLiteral("PESQUISA DE CLIENTES");
    d.sql = QStringLiteral("select * from CLIENTE Where RAZAO STARTING WITH :RAZAO ORDER BY RAZAO");
    d.campoChave = QStringLiteral("CLIENTE");
    d.campoNome = QStringLiteral("RAZAO");
    d.respostaEsc = QStringLiteral("0");
    d.colunas = {{QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 70},
                 {QStringLiteral("RAZAO"), QStringLiteral("Nome"), 300},
                 {QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 200}};
    return d;
}

// the search shown: the first packet in the grid and the count of every customer
void BM_OpenCustomerSearch(benchmark::State &st)
{
    Connection &c = fx().conn;
    for (auto _ : st) {
        PesquisaBase f(clientes(), &c);
        f.show();
        QApplication::processEvents();
        if (f.PESQUISA.RecordCount() != 100 || !f.PESQUISA.HasMoreRecords())
            st.SkipWithError("first packet");
        f.hide();
    }
}

// F5 with a prefix taken by 5,000 customers
void BM_FilterByPrefix(benchmark::State &st)
{
    PesquisaBase f(clientes(), &fx().conn);
    f.show();
    QApplication::processEvents();
    const QString prefixos[] = {QStringLiteral("MARIA"), QStringLiteral("LUCAS"), QStringLiteral("FERNANDA")};
    int i = 0;
    for (auto _ : st) {
        f.Pesquisar(prefixos[i++ % 3]);
        QApplication::processEvents();
        if (f.PESQUISA.RecordCount() != 100)
            st.SkipWithError("filtered packet");
    }
}

// typing a name five packets down the unfiltered list
void BM_PositionFivePacketsDown(benchmark::State &st)
{
    PesquisaBase f(clientes(), &fx().conn);
    f.show();
    QApplication::processEvents();
    // the name in row 550 of the list
    Query q(&fx().conn);
    q.setSQL(QStringLiteral("SELECT RAZAO FROM CLIENTE ORDER BY RAZAO ROWS 550 TO 550"));
    q.Open();
    const QString alvo = q.rows().front().front().toString();
    for (auto _ : st) {
        st.PauseTiming();
        f.Pesquisar(QString());
        QApplication::processEvents();
        st.ResumeTiming();
        f.setTextoPesquisa(alvo);
        f.Posicionar();
        QApplication::processEvents();
        if (f.PESQUISA.FieldByName(QStringLiteral("RAZAO")).AsString() != alvo)
            st.SkipWithError("not found");
    }
}

BENCHMARK(BM_OpenCustomerSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByPrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionFivePacketsDown)->Unit(benchmark::kMillisecond);

} // namespace
