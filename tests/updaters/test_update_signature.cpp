// The signatures of published files: what verifies, what does not, and the
// same signatures checked and made by libsodium through python3-nacl.
#include "updaters/common/update_signature.h"

#include "tests/support/local_server_process.h"
#include "update_test_key.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace AssinaturaAtualizacao;

namespace {

// Runs a short program with `-c` and answers its trimmed standard output; the arguments arrive as
// sys.argv[1] onwards. The checks are EXPECT and not ASSERT because ASSERT returns without a
// value, which a function returning QString cannot do.
QString python(const QString &programa, const QStringList &argumentos)
{
    const QString interpretador = PythonComModulo(QStringLiteral("nacl.signing"));
    EXPECT_FALSE(interpretador.isEmpty()) << "python3-nacl não está instalado (./erp o instala)";
    QProcess p;
    p.start(interpretador, QStringList{QStringLiteral("-c"), programa} + argumentos);
    EXPECT_TRUE(p.waitForFinished(30000));
    // A Python exception ends the process with a code other than 0, so a failed verification shows
    // up here with its traceback.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(UpdateSignature, OnlyTheFileAsPublishedUnderItsOwnNameVerifies)
{
    const ChaveDeTeste chave = chaveDaSemente(kSemente);
    // A second valid key pair from another seed, for the case of a signature checked against the
    // wrong publisher.
    const ChaveDeTeste outra = chaveDaSemente(QByteArray(32, '\x07'));
    const QByteArray script = "alter table CONFIG add C4 char(15);\nupdate CONFIG set C4 = 'x';\n";
    // The name is signed along with the content, so a script cannot be passed off under another
    // number.
    const QByteArray assinatura = Assinar(chave.pem, "20241231.sql", script);

    EXPECT_TRUE(Verificar(chave.publica, "20241231.sql", script, assinatura));
    // Each row spoils one argument and keeps the others valid, so a refusal has a single cause.
    // The one of another size is well-formed base64 but decodes to 32 bytes, where an Ed25519
    // signature has 64.
    const struct {
        const char *caso;
        QByteArray chave;
        QString nome;
        QByteArray conteudo;
        QByteArray assinatura;
    } recusados[] = {
        {"one byte changed", chave.publica, "20241231.sql", QByteArray(script).replace("'x'", "'y'"), assinatura},
        {"cut", chave.publica, "20241231.sql", script.left(20), assinatura},
        {"published under another number", chave.publica, "20250101.sql", script, assinatura},
        {"another publisher's key", outra.publica, "20241231.sql", script, assinatura},
        {"no key", QByteArray(), "20241231.sql", script, assinatura},
        {"not base64", chave.publica, "20241231.sql", script, "@@@@"},
        {"a signature of another size", chave.publica, "20241231.sql", script, QByteArray(32, 'A').toBase64()},
        {"empty signature", chave.publica, "20241231.sql", script, ""},
    };
    for (const auto &r : recusados)
        EXPECT_FALSE(Verificar(r.chave, r.nome, r.conteudo, r.assinatura)) << r.caso;

    // Signing with an unusable key throws, whereas verifying with bad input just answers false.
    EXPECT_THROW(Assinar("not a key", "x", "y"), std::runtime_error);
}

TEST(UpdateSignature, AFileBesideItsSignatureFileIsCheckedAndEveryFailureIsNamed)
{
    const ChaveDeTeste chave = chaveDaSemente(kSemente);
    QTemporaryDir dir;
    const QString script = dir.filePath("20241230.sql");
    gravar(script, "update CONFIG set C1 = 'a';\n");

    // The signature file does not exist yet; the reason must name the script and say that the
    // signature is what is missing.
    Verificacao v = VerificarArquivo(chave.publica, script);
    EXPECT_FALSE(v.valido);
    EXPECT_TRUE(v.motivo.contains("20241230.sql") && v.motivo.contains("assinatura")) << v.motivo.toStdString();

    // The signature file goes beside the script under its full path, but the name that is signed
    // is the bare one, so the folder does not matter to the check.
    gravar(NomeAssinatura(script), Assinar(chave.pem, "20241230.sql", "update CONFIG set C1 = 'a';\n"));
    EXPECT_TRUE(VerificarArquivo(chave.publica, script).valido);
    // a build without the publisher's key verifies nothing
    EXPECT_FALSE(VerificarArquivo(QByteArray(), script).valido);

    // Only the script is rewritten; the signature beside it still belongs to the earlier text.
    gravar(script, "update CONFIG set C1 = 'b';\n");
    v = VerificarArquivo(chave.publica, script);
    EXPECT_FALSE(v.valido);
    EXPECT_TRUE(v.motivo.contains("não confere")) << v.motivo.toStdString();

    // Neither this script nor its signature exists: the answer is again an invalid result, not an
    // exception.
    EXPECT_FALSE(VerificarArquivo(chave.publica, dir.filePath("20241231.sql")).valido);

    DefinirChavePublicadora(chave.publica);
    EXPECT_EQ(ChavePublicadora(), chave.publica);
}

TEST(UpdateSignature, LibsodiumVerifiesOurSignaturesAndWeAcceptItsOwn)
{
    const ChaveDeTeste chave = chaveDaSemente(kSemente);
    // QByteArrayLiteral takes its length from the literal, so the zero byte and what follows are
    // kept. Built from a plain `const char *`, the content would end after "programa".
    const QByteArray conteudo = QByteArrayLiteral("programa\x00\x01\x02 binario");
    const QString nome = QStringLiteral("erp");
    // The exact bytes that get signed, name included. The other library has to be given these and
    // not the bare content.
    const QByteArray texto = TextoAssinado(nome, conteudo);
    const QByteArray nossa = QByteArray::fromBase64(Assinar(chave.pem, nome, conteudo));

    // Prints the public key it derives from the seed before verifying, so the output shows both
    // that the two sides agree on the key and that the signature holds. `verify` raises on a
    // mismatch, and "ok" is then never printed.
    const QString verificar = QStringLiteral(
        "import sys, nacl.signing\n"
        "k = nacl.signing.SigningKey(bytes.fromhex(sys.argv[1]))\n"
        "print(k.verify_key.encode().hex())\n"
        "k.verify_key.verify(bytes.fromhex(sys.argv[2]), bytes.fromhex(sys.argv[3]))\n"
        "print('ok')\n");
    // Everything is passed in hexadecimal because a command-line argument cannot hold the zero
    // byte in the content.
    const QString saida = python(verificar, {QString::fromLatin1(kSemente.toHex()), QString::fromLatin1(texto.toHex()),
                                             QString::fromLatin1(nossa.toHex())});
    EXPECT_EQ(saida, QString::fromLatin1(chave.publica.toHex()) + "\nok");

    const QString assinar = QStringLiteral(
        "import sys, nacl.signing\n"
        "print(nacl.signing.SigningKey(bytes.fromhex(sys.argv[1])).sign(bytes.fromhex(sys.argv[2])).signature.hex())\n");
    // The opposite direction: the other library signs the same bytes, and its hexadecimal output
    // is turned back into raw ones.
    const QByteArray dela = QByteArray::fromHex(
        python(assinar, {QString::fromLatin1(kSemente.toHex()), QString::fromLatin1(texto.toHex())}).toLatin1());
    ASSERT_EQ(dela.size(), 64);
    // `Verificar` expects base64, as `Assinar` produces it, so the raw signature is encoded first.
    EXPECT_TRUE(Verificar(chave.publica, nome, conteudo, dela.toBase64()));
    // The same key, content and signature fail under "erp2", so the name counts for signatures
    // made elsewhere too.
    EXPECT_FALSE(Verificar(chave.publica, QStringLiteral("erp2"), conteudo, dela.toBase64()));
}
