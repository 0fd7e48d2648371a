// Schema check of the NF-e documents the tests build: nfe_v4.00.xsd of the
// folder named by ERP_NFE_SCHEMA_DIR (or the schemas vendored in the
// repository), with a placeholder signature of the
// signature schema's shape put after infNFe (the documents are checked
// before signing; the signature itself is another layer's). Without a
// folder the checks are skipped.
#pragma once

#include <QByteArray>
#include <QString>

// the folder of the schemas, empty when there is none
QString PastaEsquemasNFe();
// the schema's complaints about the document, empty when it is valid
QString ErrosEsquemaNFe(const QByteArray &xml);
