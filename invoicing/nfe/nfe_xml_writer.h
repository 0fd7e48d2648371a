// The NF-e XML writer: the unsigned document of the published NF-e layout,
// versions "4.00" (the default) and "3.10", written element by element from
// one data object per group. It knows the element names and their order,
// the number formats and the version rules, and nothing of the database.
//
//     QString arquivo;
//     TNFe::CriarXML(pasta, chave, chave + "-NFe.xml", "4.00", arquivo);
//     ide.Gerar(); emit.Gerar(); dest.Gerar();
//     for each item: prod.Gerar(); imposto.Abrir(); icms.Gerar(cst);
//                    [ipi.Gerar(cst);] pis.Gerar(cst); cofins.Gerar(cst); [ufdest.Gerar();]
//                    imposto.Fechar();
//     total.Gerar(); transp.Abrir(); transp.Gerar(); [veic.Gerar();] vol.Gerar(); transp.Fechar();
//     cobr.Abrir(); cobr.Gerar(); dup.Gerar() per instalment; cobr.Fechar();
//     pag.Gerar(); inf.Gerar(); TNFe::Fechar();
//
// The text goes through libxml2, so every value is escaped and the file is
// UTF-8 without a byte-order mark; no blank or line break stands between the
// tags (the authority refuses edit characters there). The writer state (the
// open document, its path and version) is one per thread: one document at a
// time, and a second CriarXML before Fechar starts again on an empty file.
//
// The file is created empty by CriarXML and receives the document at Fechar.
// A file that cannot be created or written throws ErroArquivoNFe; a CST that
// is not an integer text throws ErroConversao. What the layout cannot carry
// (an unknown PIS/COFINS CST, a wrong freight mode, a company recipient
// without CNPJ) is written as far as it goes and reported in Avisos(), for
// the caller to show. A free text longer than its element (xProd 120,
// natOp 60, infCpl 5,000, infAdFisco 2,000, names and addresses 60) is cut
// to it. Every ICMS group writes the item's own base, rate and amount, its
// ST and its retained ST; PIS and COFINS write the CST they are given.
#pragma once
#pragma GCC visibility push(default)

#include "registers/ibscbs_rules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

class ErroArquivoNFe : public std::runtime_error
{
public:
    explicit ErroArquivoNFe(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

namespace nfe {
// the namespace of the published NF-e schema
inline const char *const NamespaceNFe = "http://www.portalfiscal.inf.br/nfe";
// the recipient's name in homologation
inline const QString TextoHomologacao =
    QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

// a number in the layout's format: `casas` decimals (0: an integer without
// a point), a point as separator, no thousands separator, half away from zero
QString Numero(double valor, int casas);
// a GTIN of 8, 12, 13 or 14 digits with a right check digit
bool GTINValido(const QString &codigo);
// A free text as the layout takes it (the characters from the blank to
// "ÿ"): accented letters and punctuation kept; tabs and line breaks as a
// blank; dashes as "-", curly quotes as straight ones, "€" as "EUR", "…" as
// "..."; a letter with a mark outside that range as its plain letter;
// controls and anything else left out. Every text the writer writes passes
// through it.
QString TextoLeiaute(const QString &texto);
} // namespace nfe

class TNFe
{
public:
    // Pasta + NomeArquivo: the file is removed and created empty; Cabecalho
    // opens the document; Arquivo receives the path. Pasta empty: the
    // document is kept in memory only (Documento()).
    static void CriarXML(const QString &Pasta, const QString &Chave, const QString &NomeArquivo,
                         const QString &Versao, QString &Arquivo);
    // the declaration, the NFe root and the infNFe start tag
    static void Cabecalho(const QString &Chave, const QString &Versao);
    // closes infNFe and NFe and writes the file
    static void Fechar();

    // the layout version of the document being written
    static QString Versao();
    // the last document closed, as written to its file
    static QByteArray Documento();
    // the messages of the document being written (or of the last one)
    static QStringList Avisos();
};

// ------------------------------------------------------------------ groups

class TIDENTIFICACAO : public TNFe
{
public:
    QString cUF, cNF, natOp, indPag, mod, serie, nNF, dhEmi, dhSaiEnt, tpNF, idDest, cMunFG, refNFe, tpImp,
        tpEmis, cDV, tpAmb, finNFe, procEmi, indFinal, indPres, verProc;
    void Gerar();
};

class TEMITENTE : public TNFe
{
public:
    QString CNPJ, xNome, xFant, xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone, IE, CRT;
    void Gerar();
};

class TDESTINATARIO : public TNFe
{
public:
    QString pessoa, CNPJ, CPF, xNome, xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone, indIEDest,
        IE;
    // the recipient abroad (UF "EX") is identified by idEstrangeiro (this
    // text, empty when the customer has none)
    QString idEstrangeiro;
    void Gerar();
};

class TPRODUTO : public TNFe
{
public:
    int nItem = 0;
    QString cProd, cEAN, xProd, NCM, CEST, CFOP, uCom;
    double qCom = 0, vUnCom = 0, vProd = 0;
    QString cEANTrib, uTrib;
    double qTrib = 0, vUnTrib = 0, vFrete = 0, vSeg = 0, vDesc = 0, vOutro = 0;
    QString indTot;
    void Gerar();
};

class TIMPOSTO : public TNFe
{
public:
    QString infAdProd;
    void Abrir();
    void Fechar(); // closes imposto, writes infAdProd, closes det
};

class TICMS : public TNFe
{
public:
    QString orig, modBC, CST;
    double pICMS = 0, vBC = 0, vICMS = 0, pFCP = 0, vFCP = 0, pRedBC = 0;
    QString modBCST;
    double vBCST = 0, pMVAST = 0, pRedBCST = 0, pICMSST = 0, vICMSST = 0, pCredSN = 0, vCredICMSSN = 0,
           vBCSTRet = 0, vICMSSTRet = 0, vBCFCPSTRet = 0, pFCPSTRet = 0, vFCPSTRet = 0, pST = 0;
    void Gerar(const QString &cst);
};

class TICMSUFDEST : public TNFe
{
public:
    double vBCUFDest = 0, pFCPUFDest = 0, pICMSUFDest = 0, pICMSInter = 0, pICMSInterPart = 0, vFCPUFDest = 0,
           vICMSUFDest = 0, vICMSUFRemet = 0;
    void Gerar();
};

// the item's IPI: the taxed group (CST 00, 49, 50, 99: base, rate, amount)
// or the untaxed one (CST 01-05, 51-55); another CST writes nothing and is
// reported in Avisos()
class TIPI : public TNFe
{
public:
    QString cEnq = QStringLiteral("999"); // the legal framework code ("999": none of the others)
    QString CST;
    double vBC = 0, pIPI = 0, vIPI = 0;
    void Gerar(const QString &cst);
    // true when the CST is of the taxed group
    static bool Tributado(const QString &cst);
};

class TPIS : public TNFe
{
public:
    QString CST;
    double vBC = 0, pPIS = 0, vPIS = 0;
    void Gerar(const QString &cst);
};

class TCOFINS : public TNFe
{
public:
    QString CST;
    double vBC = 0, pCOFINS = 0, vCOFINS = 0;
    void Gerar(const QString &cst);
};

// the ISSQN of a service item of a conjugated NF-e, in imposto in place of
// the ICMS: base, rate, amount, the municipality of the service and its item
// of the LC 116/2003 list ("14.01"), payable ISS (indISS 1), no incentive
class TISSQN : public TNFe
{
public:
    double vBC = 0, vAliq = 0, vISSQN = 0;
    QString cMunFG, cListServ;
    void Gerar();
};

// the services' totals of a conjugated NF-e (ISSQNtot, after ICMSTot): the
// services' value, the ISS base and amount, the PIS and COFINS of the
// service items (which ICMSTot leaves out), and the date of the service
struct TISSQNTOT {
    double vServ = 0, vBC = 0, vISS = 0, vPIS = 0, vCOFINS = 0;
    QString dCompet; // yyyy-mm-dd
};

// the item's IBS and CBS, after ICMSUFDest inside imposto: the situation
// code and classification, then the group the code calls for (gIBSCBS with
// its reduction, deferral and tributação regular; the monofásico one; the
// transfer of credit; the adjustment), then the operation's presumed credit
class TIBSCBS : public TNFe
{
public:
    ibscbs::ValoresItem valores;
    void Gerar() const;
};

// the document's IBSCBSTot, written inside total after ICMSTot: the base,
// and the IBS and CBS subgroups when either carries an amount
class TIBSCBSTOT : public TNFe
{
public:
    ibscbs::Totais totais;
    void Gerar() const;
};

class TTOTAL : public TNFe
{
public:
    // the IBS and CBS totals, written after ICMSTot when given
    const TIBSCBSTOT *ibscbs = nullptr;
    // the services' totals, written after ICMSTot when the document has services
    const TISSQNTOT *issqn = nullptr;
    double vBC = 0, vICMS = 0, vICMSDeson = 0, vFCPUFDest = 0, vICMSUFDest = 0, vICMSUFRemet = 0, vFCP = 0,
           vBCST = 0, vST = 0, vFCPST = 0, vFCPSTRet = 0, vProd = 0, vFrete = 0, vSeg = 0, vDesc = 0, vII = 0,
           vIPI = 0, vIPIDevol = 0, vPIS = 0, vCOFINS = 0, vOutro = 0, vNF = 0;
    void Gerar();
};

class TTRANSPORTE : public TNFe
{
public:
    QString modFrete, pessoa, CNPJ, CPF, xNome, IE, xEnder, xMun, UF;
    void Abrir();
    void Gerar();
    void Fechar();
};

class TVEICULO : public TNFe
{
public:
    QString placa, UF, RNTC;
    void Gerar();
};

class TVOLUMES : public TNFe
{
public:
    double qVol = 0;
    QString esp, marca;
    double nVol = 0, pesoL = 0, pesoB = 0;
    void Gerar();
};

class TCOBRANCA : public TNFe
{
public:
    QString nFat;
    double vOrig = 0, vDesc = 0, vLiq = 0;
    void Abrir();
    void Gerar();
    void Fechar();
};

class TDUPLICATA : public TNFe
{
public:
    QString nDup, dVenc; // dVenc as yyyy-mm-dd
    double vDup = 0;
    void Gerar();
};

class TPAGAMENTO : public TNFe
{
public:
    QString tPag;
    double vPag = 0;
    // a card or PIX payment: the card group, not integrated (tpIntegra 2)
    bool cartao = false;
    double vTroco = 0; // the change given, written when above 0
    void Gerar();
};

class TINFORMACAO : public TNFe
{
public:
    QString infAdFisco, infCpl;
    void Gerar();
};
#pragma GCC visibility pop
