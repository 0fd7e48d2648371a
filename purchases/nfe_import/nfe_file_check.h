// The check every XML file passes before the import writes anything from
// it. An NF-e (or a CT-e) is trusted only when it is proven:
// - it is the authorised document (nfeProc, cteProc), valid against its
//   schema;
// - the enveloped signature over its own infNFe (infCte) verifies, the
//   certificate that signed is the issuer's (its CNPJ root is emit/CNPJ's,
//   or its CPF the emitter's CPF) and chains to a root of ICP-Brasil, each
//   certificate valid at the document's emission;
// - its protocol is of the document's key and environment (tpAmb), its
//   digVal is the signature's digest, a signature of the authority over
//   infProt (when the reply carries one) verifies by an ICP-Brasil
//   certificate that is not the issuer's, and its cStat authorises the use
//   (100, or 150 out of time);
// - the instalments of an NF-e's billing add up to its total.
// A cancellation (the old infCanc or the cancellation event) cancels the
// key inside what was signed, and is signed by an ICP-Brasil certificate of
// the CNPJ of that key.
#pragma once
#pragma GCC visibility push(default)

#include "nfe_xml_reader.h"

#include <QByteArray>
#include <QString>

struct VerificacaoArquivoXML {
    bool ok = false;
    QString motivo;    // why the file is refused, in Portuguese
    int cStat = 0;     // the authorisation's status (of the NF-e's protocol)
    QString protocolo; // its number (nProt)
    QString chave;     // the key proven: the document's, or the one a cancellation cancels
};

// `texto` is the document in UTF-8, as LerDocumentoXML keeps it
VerificacaoArquivoXML VerificarArquivoXML(const QByteArray &texto, TipoArquivoXML tipo);
#pragma GCC visibility pop
