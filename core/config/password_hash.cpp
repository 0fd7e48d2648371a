#include "password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <nettle/gcm.h>
#include <nettle/memops.h>

#include <QStringList>

#include <stdexcept>

namespace passwords {

namespace {

constexpr int SaltBytes = 16;
constexpr int DigestBytes = 32;
constexpr int MaxIterations = 10000000;

QByteArray pbkdf2(const QByteArray &pw, const QByteArray &salt, int iterations)
{
    QByteArray out(DigestBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(out.size()),
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 falhou");
    return out;
}

int g_testIterations = 0;

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

QByteArray strictBase64(const QString &text, bool &ok)
{
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    ok = ok && r.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
    return r.decoded;
}

bool parse(const QString &stored, Parsed &out)
{
    const QStringList p = stored.split(QLatin1Char('$'));
    if (p.size() != 4 || p[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    out.iterations = p[1].toInt(&ok);
    out.salt = strictBase64(p[2], ok);
    out.digest = strictBase64(p[3], ok);
    return ok && out.iterations >= 1 && out.iterations <= MaxIterations && out.salt.size() >= 8 &&
           out.digest.size() == DigestBytes;
}

} // namespace

QByteArray randomBytes(int n)
{
    QByteArray b(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(b.data()), n) != 1)
        throw std::runtime_error("gerador aleatório indisponível");
    return b;
}

QString randomText(const QString &pattern)
{
    static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    static const char digits[] = "0123456789";
    QString out;
    const QByteArray r = randomBytes(int(pattern.size()));
    for (int i = 0; i < pattern.size(); ++i) {
        const unsigned char v = static_cast<unsigned char>(r[i]);
        QChar p = pattern[i];
        if (p == QLatin1Char('A'))
            out += QLatin1Char(letters[v % (sizeof letters - 1)]);
        else if (p == QLatin1Char('9'))
            out += QLatin1Char(digits[v % 10]);
        else
            out += QLatin1Char((v & 1) ? letters[v % (sizeof letters - 1)] : digits[v % 10]);
    }
    return out;
}

int currentIterations() { return g_testIterations > 0 ? g_testIterations : DefaultIterations; }

void setTestIterations(int iterations) { g_testIterations = iterations; }

QString hash(const QString &password, int iterations)
{
    if (iterations <= 0)
        iterations = currentIterations();
    const QByteArray salt = randomBytes(SaltBytes);
    const QByteArray h = pbkdf2(password.toUtf8(), salt, iterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(h.toBase64()));
}

bool isHash(const QString &stored) { return stored.startsWith(QLatin1String("pbkdf2-sha256$")); }

bool wellFormed(const QString &stored)
{
    Parsed p;
    return parse(stored, p);
}

bool needsRehash(const QString &stored)
{
    Parsed p;
    return parse(stored, p) && (p.iterations < currentIterations() || p.salt.size() < SaltBytes);
}

bool verify(const QString &password, const QString &stored)
{
    Parsed p;
    if (!parse(stored, p))
        return false;
    const QByteArray got = pbkdf2(password.toUtf8(), p.salt, p.iterations);
    return CRYPTO_memcmp(p.digest.constData(), got.constData(), got.size()) == 0;
}

bool isSealed(const QString &text) { return text.startsWith(QLatin1String("aesgcm$")); }

// AES-256-GCM through nettle: a sealed value is read at every start, and
// nettle's few routines are all this needs, where OpenSSL would set up its
// providers and every algorithm they hold to open one cipher. Answers the
// text enciphered or deciphered (`cifrar`) and the tag computed over it.
namespace {
QByteArray aesGcm(const QByteArray &key, const QByteArray &iv, const QByteArray &entrada, bool cifrar, QByteArray &tag)
{
    QByteArray saida(entrada.size(), '\0');
    tag = QByteArray(GCM_DIGEST_SIZE, '\0');
    gcm_aes256_ctx ctx;
    gcm_aes256_set_key(&ctx, reinterpret_cast<const uint8_t *>(key.constData()));
    gcm_aes256_set_iv(&ctx, size_t(iv.size()), reinterpret_cast<const uint8_t *>(iv.constData()));
    const auto para = reinterpret_cast<uint8_t *>(saida.data());
    const auto de = reinterpret_cast<const uint8_t *>(entrada.constData());
    if (cifrar)
        gcm_aes256_encrypt(&ctx, size_t(entrada.size()), para, de);
    else
        gcm_aes256_decrypt(&ctx, size_t(entrada.size()), para, de);
    gcm_aes256_digest(&ctx, GCM_DIGEST_SIZE, reinterpret_cast<uint8_t *>(tag.data()));
    return saida;
}
} // namespace

QString encrypt(const QByteArray &key, const QString &plain)
{
    if (key.size() != 32)
        throw std::runtime_error("chave da instalação inválida");
    const QByteArray iv = randomBytes(12);
    QByteArray tag;
    const QByteArray ct = aesGcm(key, iv, plain.toUtf8(), true, tag);
    return QStringLiteral("aesgcm$%1$%2$%3")
        .arg(QString::fromLatin1(iv.toBase64()), QString::fromLatin1(ct.toBase64()), QString::fromLatin1(tag.toBase64()));
}

QString decrypt(const QByteArray &key, const QString &sealed)
{
    const QStringList p = sealed.split(QLatin1Char('$'));
    if (key.size() != 32 || p.size() != 4 || p[0] != QLatin1String("aesgcm"))
        throw std::runtime_error("segredo em formato inválido");
    const QByteArray iv = QByteArray::fromBase64(p[1].toLatin1());
    const QByteArray ct = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray tag = QByteArray::fromBase64(p[3].toLatin1());
    QByteArray conferir;
    const QByteArray pt = iv.isEmpty() ? QByteArray() : aesGcm(key, iv, ct, false, conferir);
    if (tag.size() != GCM_DIGEST_SIZE || conferir.size() != GCM_DIGEST_SIZE ||
        !memeql_sec(conferir.constData(), tag.constData(), GCM_DIGEST_SIZE))
        throw std::runtime_error("segredo não confere com a chave da instalação");
    return QString::fromUtf8(pt);
}

} // namespace passwords
