// The customer search over 100,000 customers in 500 cities: typing the
// last letter of the alphabet, which begins a few names only, the list by a
// name prefix (F2), the look-ups by CPF and by CNPJ (F5, F4) with the list
// of the customer found, and the list of a city (F6). A new database with
// the program's schema and its indexes, on the embedded engine; the form on
// the offscreen platform.
#include "bench/bench_database.h"
#include "customers/customer_search.h"

#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "bench_main.h"
#include "core/kernel/working_context.h"
#include "core/ui/application.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kClientes = 100000;
constexpr int kCidades = 500;
constexpr int kUltimaLetra = 20; // customers whose name begins with "Z"

struct Fixture {
    BancoDeMedicao banco{QStringLiteral("clientes.fdb")};
    std::unique_ptr<RAVAzorudi> dm;

    Fixture()
    {
        const NewDatabase::Options &o = banco.opcoes;
        ServidorBanco = o.address;
        UsuarioBanco = QStringLiteral("SYSDBA");
        SenhaBanco = o.dbPassword;
        dm = std::make_unique<RAVAzorudi>();
        VIVudorov = dm.get();
        dm->CONEXAO.params().database = o.address;
        dm->CONEXAO.Open();
        // cities 1..500; customers "MARIA SILVA 004213", every tenth a legal
        // person with a CNPJ, the others with a CPF, both punctuated; each
        // 500th customer's city is missing
        Query q(&dm->CONEXAO);
        q.setParamCheck(false);
        q.setSQL(QStringLiteral(
            "EXECUTE BLOCK AS "
            "DECLARE I INTEGER = 1; DECLARE NOME VARCHAR(70); DECLARE N VARCHAR(14); "
            "DECLARE PRIMEIROS VARCHAR(200) = 'ADRIANA   BRUNO     CARLOS    DANIELA   EDUARDO   FERNANDA  GUSTAVO   "
            "HELENA    IGOR      JULIANA   KLEBER    LUCAS     MARIA     NATALIA   OTAVIO    PAULO     RAFAEL    "
            "SILVIA    TIAGO     VANESSA   '; "
            "DECLARE SOBRENOMES VARCHAR(250) = 'ALMEIDA   BARBOSA   CARDOSO   DIAS      FERREIRA  GOMES     LIMA      "
            "MARTINS   NUNES     OLIVEIRA  PEREIRA   RIBEIRO   SANTOS    SILVA     SOUZA     TEIXEIRA  VIEIRA    "
            "ARAUJO    CASTRO    MENDES    MOURA     PINTO     ROCHA     MACHADO   CAMPOS    '; "
            "BEGIN "
            "  WHILE (I <= %2) DO BEGIN "
            "    INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (:I, 'CIDADE ' || :I, 'PR', :I); "
            "    I = I + 1; "
            "  END "
            "  I = 1; "
            "  WHILE (I <= %1) DO BEGIN "
            "    NOME = TRIM(SUBSTRING(PRIMEIROS FROM MOD(I * 7, 20) * 10 + 1 FOR 10)) || ' ' || "
            "           TRIM(SUBSTRING(SOBRENOMES FROM MOD(I * 11, 25) * 10 + 1 FOR 10)) || ' ' || LPAD(I, 6, '0'); "
            "    N = LPAD(I, 14, '0'); "
            "    INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CPF, CNPJ, "
            "                         ATIVO, BLOQUEADO, VENDEDOR) "
            "    VALUES (1, :I, IIF(MOD(:I, 10) = 0, 'J', 'F'), :NOME, :NOME, "
            "            IIF(MOD(:I, 500) = 0, 9999, MOD(:I, %2) + 1), 'RUA DAS FLORES', 'CENTRO', '80.000-000', "
            "            IIF(MOD(:I, 10) = 0, NULL, SUBSTRING(:N FROM 4 FOR 3) || '.' || SUBSTRING(:N FROM 7 FOR 3) || '.' || "
            "                SUBSTRING(:N FROM 10 FOR 3) || '-' || SUBSTRING(:N FROM 13 FOR 2)), "
            "            IIF(MOD(:I, 10) = 0, SUBSTRING(:N FROM 1 FOR 2) || '.' || SUBSTRING(:N FROM 3 FOR 3) || '.' || "
            "                SUBSTRING(:N FROM 6 FOR 3) || '/' || SUBSTRING(:N FROM 9 FOR 4) || '-' || "
            "                SUBSTRING(:N FROM 13 FOR 2), NULL), 'S', 'N', MOD(:I, 40) + 1); "
            "    I = I + 1; "
            "  END "
            "END").arg(kClientes).arg(kCidades));
        q.ExecSQL();
        // skewed: the last letter of the alphabet begins the names of a few
        // customers only, past all the others
        q.setSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                                "CEP, ATIVO, BLOQUEADO) VALUES (1, %2 + :I, 'F', 'ZULEIDE ' || :I, 'ZULEIDE ' || :I, 1, "
                                "'RUA', 'CENTRO', '80.000-000', 'S', 'N'); I = I + 1; END END")
                     .arg(kUltimaLetra)
                     .arg(kClientes));
        q.ExecSQL();
    }
};

Fixture &fx()
{
    static Fixture f;
    return f;
}

// the search shown, as a caller opens it
struct Pesquisa {
    Fixture &base = fx(); // the module the search reads through, first
    TPESQUISA_CLIENTE f;
    Pesquisa()
    {
        f.show();
        QApplication::processEvents();
    }
    QString contagem() const { return f.findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text(); }
};

// the events, until the count asked off the interface thread is shown
void esperarContagem()
{
    QApplication::processEvents();
    while (TrabalhosDeFundoPendentes() > 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// F2 with a prefix taken by 5,000 customers: the first packet and the count
void BM_F2NamePrefix(benchmark::State &st)
{
    Pesquisa p;
    const QString prefixos[] = {QStringLiteral("MARIA"), QStringLiteral("LUCAS"), QStringLiteral("FERNANDA")};
    int i = 0;
    for (auto _ : st) {
        p.f.PesquisarRazao(prefixos[i++ % 3]);
        esperarContagem();
        if (p.f.PESQUISA.RecordCount() != 100 || p.contagem() != QStringLiteral("5000 Registro(s) "))
            st.SkipWithError("filtered packet");
    }
}

// F5 / F4: the look-up by the punctuated document, then the list of the
// customer it found
template <bool Cnpj>
void BM_LookupByDocument(benchmark::State &st)
{
    Pesquisa p;
    int i = 0;
    for (auto _ : st) {
        const int cliente = Cnpj ? (i++ % 9000 + 1) * 10 : (i++ % 9000) * 10 + 3;
        std::unique_ptr<ConsultaDocumentoCliente> d;
        if (Cnpj)
            d = std::make_unique<TCONSULTA_CNPJ>(&p.f);
        else
            d = std::make_unique<TCONSULTA_CPF>(&p.f);
        d->edtDocumento->setText(QString::number(cliente).rightJustified(14, QLatin1Char('0')).right(Cnpj ? 14 : 11));
        if (!d->Localizar())
            st.SkipWithError("not found");
        p.f.PesquisarCodigo(cliente);
        QApplication::processEvents();
        if (p.f.PESQUISA.RecordCount() != 1)
            st.SkipWithError("one customer");
    }
}

// F6: the customers of one city (200 of them), by name
void BM_F6City(benchmark::State &st)
{
    Pesquisa p;
    int i = 0;
    for (auto _ : st) {
        p.f.PesquisarCidade(i++ % (kCidades - 1) + 2); // city 1 took the customers whose city is missing
        esperarContagem();
        if (p.f.PESQUISA.RecordCount() != 100 || !p.contagem().endsWith(QStringLiteral(" Registro(s) ")))
            st.SkipWithError(("city packet: " + QString::number(p.f.PESQUISA.RecordCount()) + " " + p.contagem())
                                 .toStdString()
                                 .c_str());
    }
}

// the search opened and closed: every customer by name (the first packet,
// and the count on its own connection, which the closing waits for)
void BM_Open(benchmark::State &st)
{
    fx();
    for (auto _ : st) {
        TPESQUISA_CLIENTE f;
        f.show();
        esperarContagem();
        if (f.PESQUISA.RecordCount() != 100)
            st.SkipWithError("first packet");
    }
}

// typing "Z" in the opened list: the first of the few names past all the
// others (the list at its start again between the keys, not timed)
void BM_TypeAheadLastLetter(benchmark::State &st)
{
    Pesquisa p;
    for (auto _ : st) {
        st.PauseTiming();
        p.f.PesquisarRazao(QString());
        QApplication::processEvents();
        st.ResumeTiming();
        p.f.setTextoPesquisa(QStringLiteral("Z"));
        p.f.Posicionar();
        QApplication::processEvents();
        if (!p.f.PESQUISA.FieldByName(QStringLiteral("RAZAO")).AsString().startsWith(QLatin1Char('Z')))
            st.SkipWithError("not on the last letter");
    }
}

BENCHMARK(BM_TypeAheadLastLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F2NamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupByDocument<false>)->Name("BM_F5Cpf")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupByDocument<true>)->Name("BM_F4Cnpj")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F6City)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

} // namespace

void DepoisDasMedicoes()
{
    fx().dm->CONEXAO.Close();
    VIVudorov = nullptr;
}
