// Schema check of the NF-e documents the tests build: nfe_v4.00.xsd of the
// folder named by ERP_NFE_SCHEMA_DIR, with a placeholder signature of the
// signature schema's shape put after infNFe (the documents are checked
// before signing; the signature itself is another layer's). Without the
// variable the checks are skipped.
#pragma once

#include <QByteArray>
#include <QString>

// the folder of the schemas, empty when the variable is not set
QString PastaEsquemasNFe();
// the schema's complaints about the document, empty when it is valid
QString ErrosEsquemaNFe(const QByteArray &xml);
