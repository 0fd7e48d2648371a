// The DACTE: the printed form of a CT-e, drawn from its XML (the signed CTe
// or the authorised cteProc) on one A4 page: the issuer and the DACTE box
// with the access key as a Code 128C bar code and the QR code of
// infCTeSupl, the service's start and end, the sender, recipient and taker,
// the values of the service and its ICMS, the cargo, the documents carried,
// the observations and the footer. Written as a PDF through the report
// layer's drawing path.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>
#include <QStringList>

inline constexpr int DACTEGerado = 7900;
inline constexpr int DACTEXmlInvalido = 7901;  // the text is no CT-e
inline constexpr int DACTEFalhaArquivo = 7902; // the PDF could not be written

struct DadosDACTE {
    QString chave, nCT, serie, dhEmi, tpAmb, protocolo, dhProtocolo, cfop, natOp, modal, tpServ, qrCode;
    QString emitNome, emitFantasia, emitEndereco, emitMunicipio, emitCNPJ, emitIE, emitFone;
    QString inicio, fim;
    struct Parte {
        QString nome, documento, ie, endereco, municipio, fone;
    };
    Parte remetente, destinatario, tomador;
    QString toma;
    QString vTPrest, vRec, vBC, pICMS, vICMS, vCarga, proPred, qCarga, tpMed, rntrc;
    QStringList documentos;
    QStringList observacoes;
};

// Reads the document (CTe or cteProc); false with the reason when it is not a CT-e.
bool LerDadosDACTE(const QByteArray &xml, DadosDACTE &dados, QString &erro);

// Writes the DACTE with the footer text into the PDF file; throws
// TextReportError when the file cannot be written.
void EscreverPDFDACTE(const DadosDACTE &dados, const QString &rodape, const QString &caminho);

// The component's call: the document and the bracketed options
// [RODAPE=text][ARQUIVO=name.pdf][PASTA=folder] (a Windows folder of drive C
// is the installation's). DACTEGerado and the path written in `mensagem`, or
// another code with the reason.
int GeraPDFDACTE(const QString &xml, const QString &opcoes, QString &mensagem);

// hands GeraPDFDACTE to the CT-e component (DefinirGeradorDACTE)
void RegistrarGeradorDACTE();
#pragma GCC visibility pop
