// The NFC-e's QR code, version 2 of the published rule for a document sent
// on line: the consult address followed by
//     ?p=<key>|2|<environment>|<CSC id>|<hash>
// where the CSC id is written without leading zeros and the hash is the
// SHA-1 (40 hexadecimal capitals) of "<key>|2|<environment>|<CSC id>"
// followed by the CSC itself. The CSC is a secret: it enters only the hash,
// never the text.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>

struct QRCodeNFCe {
    bool ok = false;
    QString texto;    // the qrCode text
    QString mensagem; // why not, in Portuguese
};

// the QR text of the key in environment `ambiente` (1 or 2) with the
// company's CSC id and CSC, on the state's consult address `url`
QRCodeNFCe MontarQRCodeNFCe(const QString &url, const QString &chave, int ambiente, const QString &idCsc,
                            const QString &csc);

// The document with its supplementary group after infNFe: infNFeSupl with
// the qrCode and the key-consult address (urlChave), both written through
// the XML library, in place of an earlier one. Empty when the document is
// not an NFe.
QByteArray AcrescentarInfNFeSupl(const QByteArray &xml, const QString &qrCode, const QString &urlChave);

// the 44-digit key of the document's infNFe (its Id without "NFe"); empty
// when the document is neither an NFe nor an nfeProc, or its Id holds no key
QString ChaveDoDocumentoNFCe(const QByteArray &xml);
// the environment of the document's ide (tpAmb 1 or 2); 0 when it has none
int AmbienteDoDocumentoNFCe(const QByteArray &xml);

// The modules of a QR code (error correction level M, byte mode), row by
// row, `lado` on each side, without the quiet zone; empty (lado 0) when the
// text is empty or too long for a QR code
struct MatrizQR {
    int lado = 0;
    QByteArray modulos; // lado * lado bytes, 1 a dark module
    bool escuro(int x, int y) const { return modulos.at(y * lado + x) != 0; }
};
MatrizQR MatrizQRCode(const QString &texto);
#pragma GCC visibility pop
