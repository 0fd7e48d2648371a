// The update programs at the size of a long-neglected installation: 200
// signed scripts checked and applied by the database-script updater (each
// a DDL and a DML group, as the runner commits them, forced writes on), and
// a 100 MB program fetched from an FTP server on 127.0.0.1 (pyftpdlib),
// checked and put in place by the program updater.
#include "bench_database.h"

#include "tests/support/local_ftp_server.h"

#include "updaters/common/update_signature.h"
#include "updaters/dravenor/script_run.h"
#include "updaters/lumetra/program_update.h"

#include "core/net/ftp_client.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

// The pair one benchmark signs and checks with: pem is the private key as unencrypted PEM text,
// publica the 32 raw bytes of the matching Ed25519 public key.
struct Chave {
    QByteArray pem, publica;
};

// a throwaway publisher's key for the run
Chave novaChave()
{
    // k must start as null, since that is what makes EVP_PKEY_keygen allocate the key.
    EVP_PKEY *k = nullptr;
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_keygen(ctx, &k);
    EVP_PKEY_CTX_free(ctx);
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, k, nullptr, nullptr, 0, nullptr, nullptr);
    char *dados = nullptr;
    // The BIO keeps ownership of the bytes dados points at, so they are copied into the QByteArray
    // before BIO_free.
    const long n = BIO_get_mem_data(bio, &dados);
    Chave c{QByteArray(dados, int(n)), QByteArray(32, '\0')};
    // tamanho goes in as the capacity of the buffer; a raw Ed25519 public key fills its 32 bytes
    // exactly.
    size_t tamanho = 32;
    EVP_PKEY_get_raw_public_key(k, reinterpret_cast<unsigned char *>(c.publica.data()), &tamanho);
    BIO_free(bio);
    EVP_PKEY_free(k);
    return c;
}

void gravar(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void BM_AplicarDuzentosScriptsAssinados(benchmark::State &state)
{
    const Chave chave = novaChave();
    AssinaturaAtualizacao::DefinirChavePublicadora(chave.publica);
    for (auto _ : state) {
        // Creating the database, signing and writing the files stay outside the measured time.
        state.PauseTiming();
        BancoDeMedicao banco(QStringLiteral("scripts.fdb"));
        Connection c;
        c.params().database = banco.opcoes.address;
        c.Open();
        QTemporaryDir pasta(QStringLiteral("/tmp/erp-bench-XXXXXX"));
        QDate dia(2027, 1, 1);
        int ultimo = 0;
        for (int i = 0; i < 200; ++i, dia = dia.addDays(1)) {
            // The date is the script's number: i = 0 gives 20270101 and i = 199 gives 20270719, so
            // every script is later than release 20261231 and ultimo ends on the last one.
            ultimo = dia.toString(QStringLiteral("yyyyMMdd")).toInt();
            const QString nome = QString::number(ultimo) + QStringLiteral(".sql");
            const QByteArray texto = QStringLiteral("create table ATUALIZACAO_%1 (A integer);\n"
                                                    "insert into ATUALIZACAO_%1 (A) values (%1);\n")
                                         .arg(i)
                                         .toUtf8();
            gravar(QDir(pasta.path()).filePath(nome), texto);
            // The signature is made over the script's name as well as its text, and goes into a
            // file of its own beside it.
            gravar(QDir(pasta.path()).filePath(AssinaturaAtualizacao::NomeAssinatura(nome)),
                   AssinaturaAtualizacao::Assinar(chave.pem, nome, texto));
        }
        // Row 1 gets the same two releases that AplicarScripts is given below, whether or not the
        // row already exists.
        medicao::exec(c, QStringLiteral("update or insert into CONFIG (CODIGO, VERSAO, RELEASE_SYS, RELEASE_DB) "
                                        "values (1, '1', '%1', '20261231') matching (CODIGO)")
                             .arg(ultimo));
        state.ResumeTiming();
        const Dravenor::Execucao e = Dravenor::AplicarScripts(c, pasta.path(), 20261231, ultimo, {});
        // The count is tested too, so a run that ends well but applies fewer than 200 scripts is
        // reported as an error, not as a fast time.
        if (e.fim != Dravenor::Execucao::Fim::Concluida || e.aplicados.size() != 200)
            state.SkipWithError(e.mensagem.toStdString().c_str());
        state.PauseTiming();
        c.Close();
        state.ResumeTiming();
    }
    // The publisher's key outlives this function, so the throwaway one is replaced by an empty one
    // here.
    AssinaturaAtualizacao::DefinirChavePublicadora({});
}
BENCHMARK(BM_AplicarDuzentosScriptsAssinados)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_BaixarEVerificarProgramaDe100MB(benchmark::State &state)
{
    if (LocalFtpServer::python().isEmpty()) {
        state.SkipWithError("python3-pyftpdlib não está instalado");
        return;
    }
    const Chave chave = novaChave();
    AssinaturaAtualizacao::DefinirChavePublicadora(chave.publica);
    LocalFtpServer servidor;
    const QString nome = Lumetra::NomePrograma();
    {
        // One byte in each 4096-byte block is set to the block's number cut to a char, so the
        // pattern repeats every 256 blocks, or 1 MiB. The enclosing braces free this array before
        // the loop.
        QByteArray programa(100 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < programa.size(); i += 4096)
            programa[i] = char(i / 4096);
        servidor.servirEm(QStringLiteral("downloads/") + nome, programa);
        servidor.servirEm(QStringLiteral("downloads/") + AssinaturaAtualizacao::NomeAssinatura(nome),
                          AssinaturaAtualizacao::AssinarPrograma(chave.pem, nome, 20270101, programa));
    }
    Atualizador::ContaFtp conta;
    conta.host = QStringLiteral("127.0.0.1");
    conta.porta = servidor.porta();
    conta.usuario = servidor.opcoes().usuario;
    conta.senha = servidor.opcoes().senha;
    QTemporaryDir pasta(QStringLiteral("/tmp/erp-bench-XXXXXX"));
    for (auto _ : state) {
        // Each iteration starts with a new client, but pasta is shared, so the second and third
        // work in a folder the first has already used.
        FtpClient ftp;
        const Lumetra::Atualizacao a = Lumetra::AtualizarPrograma(ftp, conta, pasta.path(), nome);
        if (a.fim != Lumetra::Atualizacao::Fim::Concluida)
            state.SkipWithError(a.erro.toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * 100LL * 1024 * 1024);
    AssinaturaAtualizacao::DefinirChavePublicadora({});
}
BENCHMARK(BM_BaixarEVerificarProgramaDe100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
