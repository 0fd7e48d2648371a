// What the NFC-e form loads of its company before every send and every
// receipt query: the NF-e emission parameters (the NFC-e's own environment
// and the web-service code in lower case) and the NFC-e's QR-code settings.
// The CSC is kept sealed in the company row; it is unsealed here, only to
// be handed to the component, and never shown or logged.
#pragma once
#pragma GCC visibility push(default)

#include "invoicing/nfe/transmission.h"

#include <QString>

class Connection;

struct ParametrosNFCe {
    ParametrosEmissaoNFe emissao; // ambiente from NFCE_AMBIENTE, ws lower-cased
    QString idToken;       // NFCE_ID, the CSC's identifier
    QString csc;           // NFCE_CSC unsealed; empty when none or it does not open
    QString versaoQRCode;  // NFCE_VERSAOQRCODE
    QString enderecoQR;    // NFCE_HTTP: the company's own QR address, else empty
    bool cscIlegivel = false; // a CSC is stored but this installation cannot open it
};

// `encontrada` false (in emissao) when the company has no row
ParametrosNFCe CarregarParametrosNFCe(Connection &c, int empresa);
#pragma GCC visibility pop
