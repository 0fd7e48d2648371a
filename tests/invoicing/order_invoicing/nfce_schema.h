// The schema check of a consumer invoice's document as it is sent: with
// the QR code of a test CSC after infNFe.
#pragma once

#include "edocs/component/nfce_qrcode.h"
#include "tests/invoicing/nfe/nfe_schema_check.h"

#include <QByteArray>
#include <QString>

// the schema's complaints about the document with its QR code (or why the
// code could not be made), empty when it is valid
inline QString ErrosEsquemaNFCe(const QByteArray &xml, const QString &chave)
{
    const QRCodeNFCe qr = MontarQRCodeNFCe(QStringLiteral("https://www.sefaz.exemplo.gov.br/nfce/qrcode"), chave, 2,
                                           QStringLiteral("000001"), QStringLiteral("SEGREDO-CSC"));
    if (!qr.ok)
        return qr.mensagem;
    return ErrosEsquemaNFe(AcrescentarInfNFeSupl(xml, qr.texto, QStringLiteral("www.sefaz.exemplo.gov.br/nfce/consulta")));
}
