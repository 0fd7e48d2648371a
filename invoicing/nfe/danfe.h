// The DANFE: the printed form of an NF-e, drawn from its XML (the signed
// document or the authorised nfeProc with its protocol) in the published
// portrait layout: receipt stub, issuer, DANFE box and the access key as a
// Code 128C bar code, recipient, instalments, tax totals, carrier and
// volumes, the items over as many pages as they need (the header again on
// every page) and the additional information. Written as a PDF through the
// report layer's drawing path.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// the result codes of the DANFE call
inline constexpr int DANFEGerado = 7900;
inline constexpr int DANFEXmlInvalido = 7901;   // the text is no NF-e
inline constexpr int DANFEFalhaArquivo = 7902;  // the PDF could not be written

// what the DANFE shows, read from the document
struct DadosDANFE {
    struct Item {
        QString cProd, xProd, infAdProd, NCM, CST, CFOP, uCom;
        double qCom = 0, vUnCom = 0, vProd = 0, vBC = 0, vICMS = 0, vIPI = 0, pICMS = 0, pIPI = 0;
    };
    struct Duplicata {
        QString nDup, dVenc;
        double vDup = 0;
    };
    QString chave, nNF, serie, tpNF, natOp, tpAmb, dhEmi, dhSaiEnt, protocolo;
    // issuer
    QString emitNome, emitFantasia, emitEndereco, emitBairroCep, emitMunicipio, emitFone, emitIE, emitIEST, emitCNPJ;
    // recipient
    QString destNome, destDocumento, destEndereco, destBairro, destCEP, destMunicipio, destUF, destFone, destIE;
    std::vector<Duplicata> duplicatas;
    // totals
    double vBC = 0, vICMS = 0, vBCST = 0, vST = 0, vProd = 0, vFrete = 0, vSeg = 0, vDesc = 0, vOutro = 0,
           vIPI = 0, vNF = 0, vICMSUFDest = 0, vICMSUFRemet = 0, vFCPUFDest = 0;
    // carrier and volumes
    QString modFrete, transpNome, transpDocumento, transpRNTC, transpPlaca, transpPlacaUF, transpEndereco,
        transpMunicipio, transpUF, transpIE, volQuantidade, volEspecie, volMarca, volNumeracao;
    double pesoB = 0, pesoL = 0;
    std::vector<Item> itens;
    QString infCpl, infAdFisco;
    // the IBS and CBS totals (IBSCBSTot), when the document carries them
    bool comIbsCbs = false;
    double vBCIBSCBS = 0, vIBS = 0, vCBS = 0;
};

// The line of the IBS and CBS totals in a document's tax information (the
// DANFE's additional data, the NFC-e receipt), until a layout is published
// for them: "IBS/CBS: base R$ 1.000,00; IBS R$ 1,00; CBS R$ 9,00".
QString InformacaoIbsCbs(double base, double ibs, double cbs);

// Reads the document (NFe or nfeProc); false with the reason in `erro` when
// the text is not an NF-e.
bool LerDadosDANFE(const QByteArray &xml, DadosDANFE &dados, QString &erro);

// Writes the DANFE of the data into the PDF file; the logo file (may be
// empty or missing: then there is none) stands in the issuer's box. Throws
// TextReportError when the file cannot be written. Answers the page count.
int EscreverPDFDANFE(const DadosDANFE &dados, const QString &logo, const QString &caminho);

// The component's call: the document, the logo (empty for none) and the
// destination, either a PDF path or a text of bracketed options:
// [ARQUIVO=name.pdf] [PASTA=folder] (a Windows folder of drive C is the
// installation's) [VISUALIZAR] (the PDF is shown when written). The
// remaining layout flags of the call are accepted and not read. Answers
// DANFEGerado with the path written in `mensagem`, or another code with the
// reason.
int GeraPDFDANFE(const QString &xml, const QString &logo, const QString &destino, QString &mensagem);
int GeraPDFDANFE(const QString &xml, const QString &logo, const QString &, const QString &, const QString &,
                 const QString &, const QString &, const QString &destino, QString &mensagem);

// how a PDF is shown ([VISUALIZAR]); the default opens it with the system's
// viewer. It answers whether a viewer took the file: when none did, the
// message of GeraPDFDANFE ends with AvisoSemVisualizadorPDF. Answers the
// previous one.
using VisualizadorPDF = std::function<bool(const QString &caminho)>;
inline const char *const AvisoSemVisualizadorPDF =
    "Nenhum visualizador de PDF abriu o arquivo: abra-o pela pasta acima.";
VisualizadorPDF DefinirVisualizadorDANFE(VisualizadorPDF visualizador);
#pragma GCC visibility pop
