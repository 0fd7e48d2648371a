/*
 * Signs and verifies published files with Ed25519. Both directions build the same short text from
 * the file's name and SHA-256 (and, for the main program, its version), so the signature covers
 * that text rather than the file's bytes directly. Signing throws when it fails, while
 * verification answers with an invalid result. The verifying functions take the public key as an
 * argument; the key held for the whole process is only read and replaced through its own pair of
 * functions.
 */
#include "updaters/common/update_signature.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>

namespace AssinaturaAtualizacao {

namespace {

// These deleters let unique_ptr release the OpenSSL objects on every way out, the exceptions and
// early returns included.
struct LiberarChave {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct LiberarContexto {
    void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
};
struct LiberarBio {
    void operator()(BIO *b) const { BIO_free(b); }
};
using Chave = std::unique_ptr<EVP_PKEY, LiberarChave>;
using Contexto = std::unique_ptr<EVP_MD_CTX, LiberarContexto>;

// Holds the one key of the process, set up on the first call. It is returned by reference so that
// DefinirChavePublicadora can replace it; without the build setting it starts empty.
QByteArray &chaveDoPrograma()
{
    // the build's key, as hex in ERP_CHAVE_PUBLICADORA (a build setting)
#ifdef ERP_CHAVE_PUBLICADORA
    static QByteArray chave = QByteArray::fromHex(ERP_CHAVE_PUBLICADORA);
#else
    static QByteArray chave;
#endif
    return chave;
}

} // namespace

namespace {
QByteArray assinarTexto(const QByteArray &chavePrivadaPem, const QByteArray &texto)
{
    // The BIO reads the PEM bytes where they lie, without a copy, so chavePrivadaPem must outlive
    // it.
    std::unique_ptr<BIO, LiberarBio> bio(BIO_new_mem_buf(chavePrivadaPem.constData(), int(chavePrivadaPem.size())));
    Chave chave(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!chave || EVP_PKEY_id(chave.get()) != EVP_PKEY_ED25519)
        throw std::runtime_error("A chave de publicação não é uma chave privada Ed25519");
    Contexto ctx(EVP_MD_CTX_new());
    unsigned char assinatura[64];
    // Goes in as the room in the buffer and comes back as the length written; an Ed25519 signature
    // takes exactly 64 bytes.
    size_t tamanho = sizeof assinatura;
    // No digest is named because Ed25519 does its own hashing; OpenSSL accepts it only through the
    // one-shot call, not through updates in pieces.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, chave.get()) != 1 ||
        EVP_DigestSign(ctx.get(), assinatura, &tamanho, reinterpret_cast<const unsigned char *>(texto.constData()),
                       size_t(texto.size())) != 1)
        throw std::runtime_error("Não foi possível assinar o arquivo");
    return QByteArray(reinterpret_cast<const char *>(assinatura), int(tamanho)).toBase64();
}

bool verificarTexto(const QByteArray &chavePublica, const QByteArray &texto, const QByteArray &assinaturaBase64)
{
    // The size is checked here because the length 32 is passed to OpenSSL as a constant below: a
    // shorter key would be read past its end.
    if (chavePublica.size() != 32)
        return false;
    // Trimmed because a signature file may end in a line break, which the strict decoding would
    // otherwise refuse.
    const auto decodificada =
        QByteArray::fromBase64Encoding(assinaturaBase64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificada || decodificada.decoded.size() != 64)
        return false;
    Chave chave(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                            reinterpret_cast<const unsigned char *>(chavePublica.constData()), 32));
    Contexto ctx(EVP_MD_CTX_new());
    if (!chave || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, chave.get()) != 1)
        return false;
    // Only 1 means a match; OpenSSL answers 0 for a mismatch and may answer a negative number for
    // an error, so the result must not be used as a plain truth value.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(decodificada.decoded.constData()), 64,
                            reinterpret_cast<const unsigned char *>(texto.constData()), size_t(texto.size())) == 1;
}
} // namespace

// The first line differs from that of TextoAssinadoPrograma, so a signature of one kind does not
// verify as the other. Changing even one byte of this layout invalidates the signatures already
// made with it.
QByteArray TextoAssinado(const QString &nome, const QByteArray &conteudo)
{
    return QByteArrayLiteral("ERP-ATUALIZACAO-1\n") + nome.toUtf8() + '\n' +
           QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex();
}

QString NomeAssinatura(const QString &nome) { return nome + QStringLiteral(".sig"); }

QByteArray Assinar(const QByteArray &chavePrivadaPem, const QString &nome, const QByteArray &conteudo)
{
    return assinarTexto(chavePrivadaPem, TextoAssinado(nome, conteudo));
}

bool Verificar(const QByteArray &chavePublica, const QString &nome, const QByteArray &conteudo,
               const QByteArray &assinaturaBase64)
{
    return verificarTexto(chavePublica, TextoAssinado(nome, conteudo), assinaturaBase64);
}

Verificacao VerificarArquivo(const QByteArray &chavePublica, const QString &caminho)
{
    // The name comes from the path on disk, so a file saved under another name than the one signed
    // fails.
    const QString nome = QFileInfo(caminho).fileName();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("O arquivo %1 não pôde ser lido").arg(nome)};
    QFile assinatura(NomeAssinatura(caminho));
    if (!assinatura.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("O arquivo %1 não tem assinatura do publicador").arg(nome)};
    if (chavePublica.isEmpty())
        return {false, QStringLiteral("Esta instalação não tem a chave do publicador: o arquivo %1 não pode ser "
                                      "verificado")
                           .arg(nome)};
    // a signature file is a line of base64; anything larger is not one
    const QByteArray texto = assinatura.read(1024);
    if (!Verificar(chavePublica, nome, arquivo.readAll(), texto))
        return {false, QStringLiteral("A assinatura do arquivo %1 não confere: o arquivo não foi publicado assim")
                           .arg(nome)};
    return {true, QString()};
}

QByteArray TextoAssinadoPrograma(const QString &nome, int versao, const QByteArray &conteudo)
{
    return QByteArrayLiteral("ERP-PROGRAMA-1\n") + nome.toUtf8() + '\n' + QByteArray::number(versao) + '\n' +
           QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex();
}


QByteArray AssinarPrograma(const QByteArray &chavePrivadaPem, const QString &nome, int versao,
                           const QByteArray &conteudo)
{
    return QByteArray::number(versao) + '\n' +
           assinarTexto(chavePrivadaPem, TextoAssinadoPrograma(nome, versao, conteudo)) + '\n';
}

VerificacaoPrograma VerificarPrograma(const QByteArray &chavePublica, const QString &nome, const QByteArray &conteudo,
                                      const QByteArray &arquivoAssinatura)
{
    const QList<QByteArray> linhas = arquivoAssinatura.trimmed().split('\n');
    // Trimming has dropped the final line break AssinarPrograma writes, so exactly two lines
    // remain: version and signature.
    if (linhas.size() != 2)
        return {};
    bool ok = false;
    const int versao = linhas[0].trimmed().toInt(&ok);
    if (!ok || versao <= 0)
        return {};
    // The version read above is only a claim until this passes: it is part of the signed text, so
    // editing the first line alone makes the check fail.
    if (!verificarTexto(chavePublica, TextoAssinadoPrograma(nome, versao, conteudo), linhas[1]))
        return {};
    return {true, versao};
}

int VersaoNoPrograma(const QByteArray &conteudo)
{
    const QByteArray marca(PrefixoVersaoPrograma);
    const qsizetype i = conteudo.indexOf(marca);
    if (i < 0)
        return 0;
    qsizetype f = i + marca.size();
    int versao = 0;
    // The limit keeps the number within an int: 99999999 may still take a ninth digit and become
    // 999999999, and then the loop stops. A mark with no digit after it gives 0, like no mark at
    // all.
    while (f < conteudo.size() && conteudo[f] >= '0' && conteudo[f] <= '9' && versao < 100000000)
        versao = versao * 10 + (conteudo[f++] - '0');
    return versao;
}

QByteArray ChavePublicadora() { return chaveDoPrograma(); }

void DefinirChavePublicadora(const QByteArray &chavePublica) { chaveDoPrograma() = chavePublica; }

} // namespace AssinaturaAtualizacao
