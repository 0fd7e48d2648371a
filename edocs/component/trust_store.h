// The certificates an imported document's signer and the authority that
// authorised it must chain to: the roots of ICP-Brasil (the ITI's public
// certificates, carried inside the program under ":/edocs/icp-brasil/"
// with their origin in its README.md) and the ACs that issue the NF-e
// certificates, used only to build the path. A firm keeps its bundle up to
// date without a new build by putting the ITI's newer certificates (PEM or
// DER, one or many a file) in the folder "ICP-Brasil" beside the program;
// a self-signed certificate there is a root, any other an AC.
#pragma once
#pragma GCC visibility push(default)

#include <QDateTime>
#include <QString>

#include <openssl/x509.h>

namespace confiancanfe {

// Verifies that `certificado` chains through the ACs (the store's and the
// `outros` the document carries, which are never anchors) to a root of the
// store, every certificate of the path valid at `momento`. True when it
// does; else false and why, in Portuguese.
bool verificarCadeia(X509 *certificado, STACK_OF(X509) *outros, const QDateTime &momento, QString &motivo);

// Adds the certificates of a file (PEM with one or many, or one DER) to the
// store: the installation's bundle, or a test's own authority. False when
// the file holds none.
bool acrescentarArquivo(const QString &caminho);

} // namespace confiancanfe
#pragma GCC visibility pop
