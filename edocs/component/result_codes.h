// Result codes of the NF-e component, beside those the authority answers
// (cStat: 100 authorised, 103 batch received, 107 service up, 135 event
// registered, 656 too many requests and so on, passed on as they come).
#pragma once
#pragma GCC visibility push(default)

#include <QString>

namespace nfecodigo {

// Assinar
constexpr int Assinado = 5300;
constexpr int AssinaturaDocumentoInvalido = 5301; // empty or not XML
constexpr int AssinaturaElementoAusente = 5302;   // no element of that name with an Id
constexpr int AssinaturaCertificado = 5303;       // certificate missing, expired or its password
constexpr int AssinaturaFalhou = 5304;

// VerificaAssinatura
constexpr int AssinaturaConfere = 5310;
constexpr int AssinaturaNaoConfere = 5311;    // absent, over another element, or the document changed
constexpr int AssinaturaMalFormado = 5312;    // not XML

// ValidaXML
constexpr int Valido = 5501;
constexpr int ValidoEvento = 5506;      // valid event or message other than the NF-e itself
constexpr int Invalido = 5502;          // the document breaks the schema
constexpr int ValidacaoMalFormado = 5503;
constexpr int EsquemaDesconhecido = 5504;

// PegaNomeCertificado: below 5403 a certificate was chosen
constexpr int CertificadoEscolhido = 5400;
constexpr int CertificadoPastaInvalida = 5403;
constexpr int CertificadoNenhum = 5404;
constexpr int CertificadoCancelado = 5405;
constexpr int CertificadoSenhaInvalida = 5406;

// web services: every failure of the call itself is above 1000
constexpr int FalhaRede = 1001;            // no connection, or it was dropped
constexpr int FalhaTempoEsgotado = 1002;
constexpr int FalhaCertificadoServidor = 1003;
constexpr int FalhaCertificadoCliente = 1004;
constexpr int FalhaTls = 1005;             // handshake refused (often our certificate)
constexpr int FalhaEnderecoAusente = 1006; // no address in the table
constexpr int FalhaRespostaInvalida = 1007;
constexpr int FalhaPedidoInvalido = 1008;  // the request cannot be built from the arguments
constexpr int FalhaAssinaturaPedido = 1009;

// IdentaXML
constexpr int Indentado = 7310;
constexpr int NaoIndentado = 7311;

// GeraPDFDANFE
constexpr int DanfeGerado = 7900;
constexpr int DanfeIndisponivel = 7901;
constexpr int DanfeFalhou = 7902;

// DownloadNFWeb: the message starts with the code
constexpr int DownloadConcluido = 8000;

// geraUrlNFCe
constexpr int UrlNFCeGerada = 8400;
constexpr int UrlNFCeDocumentoInvalido = 8401; // not an NFC-e with its key and environment
constexpr int UrlNFCeSemEndereco = 8402;       // no QR address given nor in the table for the state
constexpr int UrlNFCeSemCsc = 8403;            // CSC id or CSC missing
constexpr int UrlNFCeVersaoQRCode = 8404;      // a QR-code version other than 2

// geraQRCode
constexpr int QRCodeGravado = 8420;
constexpr int QRCodeTextoInvalido = 8421;      // empty, or too long for a QR code
constexpr int QRCodeArquivoFalhou = 8422;      // the image file could not be written

} // namespace nfecodigo
#pragma GCC visibility pop
