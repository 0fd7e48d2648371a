// The publisher's key of the update programs' tests, and the files they write, made from a fixed seed
// so that an independent implementation (libsodium) derives the same one.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

inline const QByteArray kSemente = QByteArray::fromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");

struct ChaveDeTeste {
    QByteArray pem;     // the private key, PEM
    QByteArray publica; // the 32 bytes of the public key
};

inline ChaveDeTeste chaveDaSemente(const QByteArray &semente = kSemente)
{
    EVP_PKEY *k = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                               reinterpret_cast<const unsigned char *>(semente.constData()), 32);
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, k, nullptr, nullptr, 0, nullptr, nullptr);
    char *dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    ChaveDeTeste c{QByteArray(dados, int(n)), QByteArray(32, '\0')};
    size_t tamanho = 32;
    EVP_PKEY_get_raw_public_key(k, reinterpret_cast<unsigned char *>(c.publica.data()), &tamanho);
    BIO_free(bio);
    EVP_PKEY_free(k);
    return c;
}


inline void gravar(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(bytes);
}
