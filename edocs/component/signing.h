// Enveloped XMLDSig as the NF-e layout asks: inclusive C14N, RSA-SHA1,
// SHA-1 digest, the enveloped-signature and C14N transforms, the signer's
// certificate in KeyInfo/X509Data, no whitespace between the tags.
#pragma once
#pragma GCC visibility push(default)

#include "edocs/component/certificates.h"

#include <QString>

#include <libxml/tree.h>
#include <openssl/x509.h>

namespace assinaturanfe {

// signs the first element of that local name (by its Id attribute); the
// Signature goes last into the element's parent. Answers a code of
// nfecodigo (5300 signed) and, on failure, why.
int assinar(xmlDoc *doc, const char *elemento, const certnfe::CertificadoA1 &c, QString &mensagem);

// Checks the enveloped signature of the first element of that local name:
// the Signature beside it must reference exactly that element (by its Id),
// the digest must match the element as it stands and the signature value
// must verify with the certificate carried in KeyInfo. Whose certificate it
// is (its chain) is not judged here. True when it verifies; else false and
// why, in Portuguese. `signatario`, when given, receives whose
// certificate signed (documentoDoCertificado) and `resumo` the digest the
// signature holds of the element (DigestValue, base64).
// `cadeia`, when given, receives the certificates the signature carries:
// the signer's first, then the others of its X509Data, to be judged
// against the trust store (trust_store.h).
struct CertificadosAssinatura {
    X509 *signatario = nullptr;
    STACK_OF(X509) *outros = nullptr;
    CertificadosAssinatura() = default;
    CertificadosAssinatura(const CertificadosAssinatura &) = delete;
    CertificadosAssinatura &operator=(const CertificadosAssinatura &) = delete;
    ~CertificadosAssinatura();
};
bool verificar(xmlDoc *doc, const char *elemento, QString &mensagem, QString *signatario = nullptr,
               QString *resumo = nullptr, CertificadosAssinatura *cadeia = nullptr);

// The CNPJ (or CPF) a certificate is issued to: the ICP-Brasil field of the
// subject's alternative name (OID 2.16.76.1.3.3, the company's CNPJ; or
// 2.16.76.1.3.1, a person's CPF after the birth date), else the digits and
// capitals after the last ':' of the common name ("NAME:CNPJ"); empty when
// it names none.
QString documentoDoCertificado(X509 *x509);

} // namespace assinaturanfe
#pragma GCC visibility pop
