// The check every XML file passes before the import writes anything from
// it: a well-formed document, valid against the NF-e schema (the authorised
// nfeProc or the bare signed NF-e), and an enveloped signature over the
// document's information group (infNFe, infCte, infCanc) that verifies.
#pragma once

#include "nfe_xml_reader.h"

#include <QByteArray>
#include <QString>

struct VerificacaoArquivoXML {
    bool ok = false;
    QString motivo; // why the file is refused, in Portuguese
};

VerificacaoArquivoXML VerificarArquivoXML(const QByteArray &texto, TipoArquivoXML tipo);
