// The consumer's receipt of an authorised NFC-e (DANFE NFC-e), drawn from
// the authorised document itself: the issuer, the items (code, description,
// quantity as it stands, unit value and total with two decimals), the item
// count and the total, the payment, number, series and emission, the
// key-consult address and the access key in groups of four, the consumer
// (never named), the QR code of the consult URL drawn from its modules and
// the authorisation protocol. Two formats of the same content: the A4 page
// and the 80 mm roll of the counter's thermal printer.
#pragma once
#pragma GCC visibility push(default)

#include "core/report/drawing_output.h"
#include "invoicing/nfe/danfe.h"

#include <QByteArray>
#include <QString>

struct CupomNFCe {
    DadosDANFE dados;
    QString urlConsulta; // the consult URL the QR code carries
    QString urlChave;    // where the consumer checks the key (infNFeSupl)
    QString especie = QStringLiteral("DINHEIRO");
};

// the receipt of the document (nfeProc, or the NFe as signed); false with
// the reason when it is not an NF-e
bool LerCupomNFCe(const QByteArray &xml, const QString &urlConsulta, CupomNFCe &cupom, QString &erro);

enum class FormatoCupomNFCe { A4, Bobina80 };

// the receipt as a drawn document: preview, print and PDF
DocumentoDesenhado DocumentoCupomNFCe(const CupomNFCe &cupom, FormatoCupomNFCe formato);

// the 44 digits in eleven groups of four joined by single blanks
QString ChaveEmGruposNFCe(const QString &chave);
#pragma GCC visibility pop
