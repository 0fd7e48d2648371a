// The check every XML file passes before the import writes anything from
// it. An NF-e is trusted only when it is proven:
// - it is the authorised document (nfeProc), valid against the NF-e schema;
// - the enveloped signature over its infNFe verifies, and the certificate
//   that signed is the issuer's (its CNPJ root is emit/CNPJ's, or its CPF
//   the emitter's CPF);
// - its protNFe is of the document's key, its digVal is the signature's
//   digest of infNFe, and its cStat authorises the use (100, or 150 out of
//   time).
// A cancellation is signed by the issuer of the NF-e it cancels (the CNPJ
// root of its key); a CT-e passes the signature check over infCte.
#pragma once

#include "nfe_xml_reader.h"

#include <QByteArray>
#include <QString>

struct VerificacaoArquivoXML {
    bool ok = false;
    QString motivo;    // why the file is refused, in Portuguese
    int cStat = 0;     // the authorisation's status (of the NF-e's protocol)
    QString protocolo; // its number (nProt)
};

// `texto` is the document in UTF-8, as LerDocumentoXML keeps it
VerificacaoArquivoXML VerificarArquivoXML(const QByteArray &texto, TipoArquivoXML tipo);
