// The DAMDFE: the printed companion of an authorised manifest, drawn on A4
// from its document (mdfeProc, or the manifest alone): the issuer, the key
// in Code 128C and in groups of four, the authorisation protocol, the QR
// code of infMDFeSupl, the road modal (vehicle, driver), the totals, the
// documents carried and the additional information.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>
#include <QStringList>

struct DadosDAMDFE {
    QString chave, nMDF, serie, dhEmi, UFIni, UFFim, tpAmb;
    QString emitNome, emitCNPJ, emitIE, emitEndereco;
    QString placa, RNTRC, condutor, CPF;
    QString qCTe, qNFe, vCarga, qCarga;
    QString protocolo, dhRecbto;
    QString qrCode;
    QStringList documentos; // "NFe <key>" / "CTe <key>", with the unloading city
    QString infCpl, infAdFisco;
};

// the values of the document; false (with why) when it is not a manifest
bool LerDadosDAMDFE(const QByteArray &xml, DadosDAMDFE &dados, QString &erro);

// the PDF at `caminho`; `cancelado` prints the cancellation mark. False,
// with why, when the document is not a manifest or the file cannot be written.
bool GerarDAMDFE(const QByteArray &xml, const QString &caminho, QString &mensagem, bool cancelado = false);
#pragma GCC visibility pop
