// Enveloped XMLDSig as the NF-e layout asks: inclusive C14N, RSA-SHA1,
// SHA-1 digest, the enveloped-signature and C14N transforms, the signer's
// certificate in KeyInfo/X509Data, no whitespace between the tags.
#pragma once

#include "edocs/component/certificates.h"

#include <QString>

#include <libxml/tree.h>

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
// why, in Portuguese.
bool verificar(xmlDoc *doc, const char *elemento, QString &mensagem);

} // namespace assinaturanfe
