// The company's A1 certificates: PKCS#12 files in a folder, opened with
// OpenSSL. A certificate is named by its subject's common name, as the
// company row keeps it (NFE_CERTIFICADO).
#pragma once
#pragma GCC visibility push(default)

#include "edocs/component/nfe_util.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace certnfe {

struct LiberaChave {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct LiberaX509 {
    void operator()(X509 *x) const { X509_free(x); }
};

// an opened certificate: its key, its certificate and where it came from
struct CertificadoA1 {
    QByteArray pkcs12;
    QString senha;
    std::unique_ptr<EVP_PKEY, LiberaChave> chave;
    std::unique_ptr<X509, LiberaX509> x509;
    CertificadoArquivo dados;
    QDateTime validoDe, validoAte;
};

enum class Abertura { Aberto, SenhaErrada, NaoPkcs12 };

// opens the PKCS#12 bytes with the password (OpenSSL's legacy ciphers are
// tried as well, for files made by older tools)
Abertura abrir(const QByteArray &pkcs12, const QString &senha, CertificadoA1 &c);

// what the picker shows of a certificate
CertificadoArquivo descrever(X509 *x509, const QString &arquivo);

// the .pfx and .p12 files of the folder, sorted by name
QStringList arquivos(const QString &pasta);

// the certificate's base64 DER (for the signature's X509Certificate)
QByteArray base64Der(X509 *x509);

} // namespace certnfe
#pragma GCC visibility pop
