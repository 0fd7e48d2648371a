// Real-shaped authorised documents for the import tests, written by the
// program's own NF-e writer and signed with the test PKI: an NF-e of a
// supplier (or of the company) with n items under the normal regime (CST)
// or the Simples Nacional (CSOSN) and k instalments, bare or inside its
// nfeProc, on one line or indented; a carrier's CT-e; a cancellation.
#pragma once

#include <optional>

#include "core/utils/nfe_key.h"
#include "edocs/cte/cte_document.h"
#include "edocs/component/nfe_util.h"
#include "edocs/component/trust_store.h"
#include "invoicing/nfe/nfe_xml_writer.h"
#include "nfe_test_signature.h"

#include <QDate>
#include <QString>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace xmlteste
{

// the company of the tests (company 1) and the supplier of the documents
inline const QString CnpjEmpresa = QStringLiteral("12345678000195");
inline const QString CnpjFornecedor = QStringLiteral("22333444000190");
// the carrier of the CT-e
inline const QString CnpjTransportador = QStringLiteral("33444555000172");

struct ItemNota {
    QString cProd = QStringLiteral("A-100");
    QString cEAN = QStringLiteral("7891234567895");
    QString xProd = QStringLiteral("PARAFUSO 10MM");
    QString NCM = QStringLiteral("73181500");
    QString uCom = QStringLiteral("CX");
    double qCom = 2, vUnCom = 10, vDesc = 0;
    QString cst = QStringLiteral("00"); // CST, or CSOSN when the note is of the Simples Nacional
    double vBC = 20, pICMS = 18, vICMS = 3.6, vICMSST = 0, vBCST = 0;
    double vIPI = 0; // > 0: an IPI group of CST 50
};

struct Nota {
    QString emitente = CnpjFornecedor;
    QString nomeEmitente = QStringLiteral("DISTRIBUIDORA A & B <SUL> LTDA");
    QString ufEmitente = QStringLiteral("SP");
    QString municipioEmitente = QStringLiteral("3550308");
    QString tpNF = QStringLiteral("1");
    QString mod = QStringLiteral("55");
    int numero = 1001;
    int serie = 1;
    QDate emissao = QDate(2026, 12, 1);
    bool simples = false;
    std::vector<ItemNota> itens{ItemNota()};
    std::vector<std::pair<QDate, double>> parcelas;
    bool nfeProc = true;
    bool indentado = false;
    QString cpfDestinatario; // empty: the company (by CNPJ) receives it
    QString tpAmb = QStringLiteral("2"); // the environment it was issued in
    // the supplier's IBS/CBS totals (IBSCBSTot), when its document carries them
    std::optional<ibscbs::Totais> ibsCbs;

    QString chave() const
    {
        return GerarChaveNFe(ufEmitente == QLatin1String("SP") ? 35 : 41, emitente, mod.toInt(), emissao, serie, numero,
                             1, 10000000 + numero)
            .mid(3);
    }
};

inline double total(const Nota &n)
{
    double t = 0;
    for (const ItemNota &i : n.itens)
        t += i.qCom * i.vUnCom - i.vDesc + i.vIPI + i.vICMSST;
    return t;
}

// the document unsigned, as the writer makes it
inline QByteArray Gerar(const Nota &n)
{
    QString arquivo;
    const QString chave = n.chave();
    TNFe::CriarXML(QString(), chave, chave + QStringLiteral("-NFe.xml"), QStringLiteral("4.00"), arquivo);
    TIDENTIFICACAO ide;
    ide.cUF = chave.left(2);
    ide.cNF = chave.mid(35, 8);
    ide.natOp = QStringLiteral("VENDA");
    ide.indPag = QStringLiteral("0");
    ide.mod = n.mod;
    ide.serie = QString::number(n.serie);
    ide.nNF = QString::number(n.numero);
    ide.dhEmi = ide.dhSaiEnt = n.emissao.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T10:20:30-03:00");
    ide.tpNF = n.tpNF;
    ide.idDest = n.ufEmitente == QLatin1String("PR") ? QStringLiteral("1") : QStringLiteral("2");
    ide.cMunFG = n.municipioEmitente;
    ide.tpImp = ide.tpEmis = QStringLiteral("1");
    ide.cDV = chave.right(1);
    ide.tpAmb = n.tpAmb;
    ide.finNFe = QStringLiteral("1");
    ide.indFinal = QStringLiteral("0");
    ide.indPres = ide.procEmi = QStringLiteral("0");
    ide.verProc = QStringLiteral("teste");
    ide.Gerar();
    TEMITENTE em;
    em.CNPJ = n.emitente;
    em.xNome = n.nomeEmitente;
    em.xLgr = QStringLiteral("RUA DO COMERCIO");
    em.nro = QStringLiteral("55");
    em.xBairro = QStringLiteral("CENTRO");
    em.cMun = n.municipioEmitente;
    em.xMun = QStringLiteral("SAO PAULO");
    em.UF = n.ufEmitente;
    em.CEP = QStringLiteral("01001000");
    em.cPais = QStringLiteral("1058");
    em.xPais = QStringLiteral("BRASIL");
    em.fone = QStringLiteral("1133334444");
    em.IE = QStringLiteral("110042490114");
    em.CRT = n.simples ? QStringLiteral("1") : QStringLiteral("3");
    em.Gerar();
    TDESTINATARIO de;
    if (n.cpfDestinatario.isEmpty()) {
        de.pessoa = QStringLiteral("J");
        de.CNPJ = n.emitente == CnpjEmpresa ? QStringLiteral("11222333000181") : CnpjEmpresa;
        de.indIEDest = QStringLiteral("1");
        de.IE = QStringLiteral("9012345678");
    } else {
        de.pessoa = QStringLiteral("F");
        de.CPF = n.cpfDestinatario;
        de.indIEDest = QStringLiteral("9");
    }
    de.xNome = QStringLiteral("FERRAGENS MODELO LTDA");
    de.xLgr = QStringLiteral("RUA DAS FLORES");
    de.nro = QStringLiteral("100");
    de.xBairro = QStringLiteral("CENTRO");
    de.cMun = QStringLiteral("4115200");
    de.xMun = QStringLiteral("MARINGA");
    de.UF = QStringLiteral("PR");
    de.CEP = QStringLiteral("87010000");
    de.cPais = QStringLiteral("1058");
    de.xPais = QStringLiteral("BRASIL");
    de.fone = QStringLiteral("4432251234");
    de.Gerar();
    TTOTAL tot;
    int nItem = 0;
    for (const ItemNota &i : n.itens) {
        TPRODUTO p;
        p.nItem = ++nItem;
        p.cProd = i.cProd;
        p.cEAN = p.cEANTrib = i.cEAN;
        p.xProd = i.xProd;
        p.NCM = i.NCM;
        p.CFOP = n.ufEmitente == QLatin1String("PR") ? QStringLiteral("5102") : QStringLiteral("6102");
        p.uCom = p.uTrib = i.uCom;
        p.qCom = p.qTrib = i.qCom;
        p.vUnCom = p.vUnTrib = i.vUnCom;
        p.vProd = i.qCom * i.vUnCom;
        p.vDesc = i.vDesc;
        p.indTot = QStringLiteral("1");
        p.Gerar();
        TIMPOSTO imp;
        imp.Abrir();
        TICMS icms;
        icms.orig = QStringLiteral("0");
        icms.modBC = QStringLiteral("3");
        icms.modBCST = QStringLiteral("4");
        icms.CST = i.cst;
        icms.vBC = i.vBC;
        icms.pICMS = i.pICMS;
        icms.vICMS = i.vICMS;
        icms.vBCST = i.vBCST;
        icms.vICMSST = i.vICMSST;
        icms.pICMSST = i.vICMSST > 0 ? 18 : 0;
        icms.Gerar(i.cst);
        if (i.vIPI > 0) {
            TIPI ipi;
            ipi.vBC = p.vProd;
            ipi.pIPI = i.vIPI * 100 / p.vProd;
            ipi.vIPI = i.vIPI;
            ipi.Gerar(QStringLiteral("50"));
            tot.vIPI += i.vIPI;
        }
        TPIS pis;
        pis.vBC = p.vProd;
        pis.pPIS = 1.65;
        pis.vPIS = p.vProd * 0.0165;
        pis.Gerar(QStringLiteral("01"));
        TCOFINS cof;
        cof.vBC = p.vProd;
        cof.pCOFINS = 7.6;
        cof.vCOFINS = p.vProd * 0.076;
        cof.Gerar(QStringLiteral("01"));
        imp.Fechar();
        tot.vBC += i.vBC;
        tot.vICMS += i.vICMS;
        tot.vBCST += i.vBCST;
        tot.vST += i.vICMSST;
        tot.vProd += p.vProd;
        tot.vDesc += i.vDesc;
        tot.vPIS += pis.vPIS;
        tot.vCOFINS += cof.vCOFINS;
    }
    tot.vNF = total(n);
    TIBSCBSTOT ibsCbs;
    if (n.ibsCbs) {
        ibsCbs.totais = *n.ibsCbs;
        tot.ibscbs = &ibsCbs;
    }
    tot.Gerar();
    TTRANSPORTE tr;
    tr.modFrete = QStringLiteral("9");
    tr.Abrir();
    tr.Gerar();
    TVOLUMES vol;
    vol.qVol = 1;
    vol.nVol = 1;
    vol.pesoB = 1.5;
    vol.Gerar();
    tr.Fechar();
    if (!n.parcelas.empty()) {
        TCOBRANCA cobr;
        cobr.nFat = QString::number(n.numero);
        cobr.vOrig = cobr.vLiq = tot.vNF;
        cobr.Abrir();
        cobr.Gerar();
        int k = 0;
        for (const auto &[venc, valor] : n.parcelas) {
            TDUPLICATA d;
            d.nDup = QStringLiteral("%1").arg(++k, 3, 10, QLatin1Char('0'));
            d.dVenc = venc.toString(QStringLiteral("yyyy-MM-dd"));
            d.vDup = valor;
            d.Gerar();
        }
        cobr.Fechar();
    }
    TPAGAMENTO pag;
    pag.tPag = QStringLiteral("15");
    pag.vPag = tot.vNF;
    pag.Gerar();
    TINFORMACAO inf;
    inf.Gerar();
    TNFe::Fechar();
    return TNFe::Documento();
}

// the authorisation of a document: what its protNFe says
struct Protocolo {
    int cStat = 100;
    QString xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    QString chave;   // empty: the document's own key
    QByteArray digVal; // empty: the digest of the document's signature
    QByteArray tpAmb = "2"; // the environment it answers for (the documents are of homologation)
};

// the digest the signature of a signed document holds of its infNFe
inline QByteArray ResumoAssinatura(const QByteArray &assinado)
{
    const qsizetype i = assinado.indexOf("<DigestValue>");
    const qsizetype f = assinado.indexOf("</DigestValue>");
    return i < 0 || f < i ? QByteArray() : assinado.mid(i + 13, f - i - 13);
}

// the NF-e element of a signed document (without declaration) in its nfeProc
inline QByteArray Envolver(const QByteArray &assinado, const QString &chave, const Protocolo &p = {})
{
    QByteArray nfe = assinado;
    if (nfe.startsWith("<?xml"))
        nfe = nfe.mid(nfe.indexOf("?>") + 2).trimmed();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
           "versao=\"4.00\">"
           + nfe
           + "<protNFe versao=\"4.00\"><infProt><tpAmb>" + p.tpAmb + "</tpAmb><verAplic>SP_NFE_PL_009</verAplic><chNFe>"
           + (p.chave.isEmpty() ? chave : p.chave).toLatin1()
           + "</chNFe><dhRecbto>2026-12-01T10:21:00-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>"
           + (p.digVal.isEmpty() ? ResumoAssinatura(assinado) : p.digVal) + "</digVal><cStat>"
           + QByteArray::number(p.cStat) + "</cStat><xMotivo>" + p.xMotivo.toUtf8()
           + "</xMotivo></infProt></protNFe></nfeProc>";
}

// a signer whose test authority the import trusts as it trusts ICP-Brasil
inline AssinadorTeste *NovoAssinadorConfiavel(const QString &documento = CnpjEmpresa)
{
    auto *a = new AssinadorTeste(documento);
    if (a->util)
        confiancanfe::acrescentarArquivo(a->pki.ca());
    return a;
}

// the signer of a CNPJ (or CPF): a test certificate issued to it by a
// trusted test authority, made once per run
inline AssinadorTeste &AssinadorDe(const QString &documento)
{
    static std::map<QString, std::unique_ptr<AssinadorTeste>> assinadores;
    std::unique_ptr<AssinadorTeste> &a = assinadores[documento];
    if (!a)
        a.reset(NovoAssinadorConfiavel(documento));
    return *a;
}

// the file with its protocol's infProt signed by `a` (as the authority
// signs it), under the Id the authority gives it
inline QByteArray ProtocoloAssinadoPor(AssinadorTeste &a, const QByteArray &arquivo)
{
    QByteArray com = arquivo;
    com.replace("<infProt>", "<infProt Id=\"ID135260000000001\">");
    int codigo = 0;
    QString msg;
    return a.util->Assinar(QString::fromUtf8(com), QStringLiteral("infProt"), a.pki.nomeCertificado(), codigo, msg)
        .toUtf8();
}

// the file of a note signed by `a` (whoever its certificate names), wrapped
// in its nfeProc with that protocol
inline QByteArray ArquivoAssinadoPor(AssinadorTeste &a, const Nota &n, const Protocolo &p = {})
{
    QString doc = QString::fromUtf8(Gerar(n));
    if (n.indentado) {
        int codigo = 0;
        QString msg;
        doc = a.util->IdentaXML(doc, codigo, msg);
    }
    int codigo = 0;
    QString msg;
    const QString assinado = a.assinar(doc, codigo, msg);
    const QByteArray b = assinado.toUtf8();
    return n.nfeProc ? Envolver(b, n.chave(), p) : b;
}

// the file of a note: written, indented when asked, signed by its emitter's
// certificate (`a` when it is issued to the emitter), wrapped
inline QByteArray Arquivo(AssinadorTeste &a, const Nota &n, const Protocolo &p = {})
{
    return ArquivoAssinadoPor(a.pki.cnpj() == n.emitente ? a : AssinadorDe(n.emitente), n, p);
}

// a carrier's authorised CT-e of freight `valor`, written by the program's
// own CT-e writer (layout 4.00, road modal), listing the NF-e keys of the
// goods it carries, signed and wrapped in its cteProc with the authority's
// protocol
inline QByteArray ArquivoCTe(AssinadorTeste &a, int numero, const QString &valor, bool comNotas = true)
{
    const QString cnpj = a.pki.cnpj();
    const QDate emissao(2026, 12, 2);
    const QString chave = GerarChaveNFe(35, cnpj, 57, emissao, 1, numero, 1, 20000000 + numero).mid(3);
    cte::TCTe::Cabecalho(chave);
    cte::TIDENTIFICACAO ide;
    ide.cUF = QStringLiteral("35");
    ide.cCT = chave.mid(35, 8);
    ide.CFOP = QStringLiteral("6353");
    ide.natOp = QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE");
    ide.mod = QStringLiteral("57");
    ide.serie = QStringLiteral("1");
    ide.nCT = QString::number(numero);
    ide.dhEmi = QStringLiteral("2026-12-02T08:00:00-03:00");
    ide.tpImp = ide.tpEmis = QStringLiteral("1");
    ide.cDV = chave.right(1);
    ide.tpAmb = QStringLiteral("2");
    ide.tpCTe = ide.procEmi = QStringLiteral("0");
    ide.verProc = QStringLiteral("teste");
    ide.cMunEnv = ide.cMunIni = QStringLiteral("3550308");
    ide.xMunEnv = ide.xMunIni = QStringLiteral("SAO PAULO");
    ide.UFEnv = ide.UFIni = QStringLiteral("SP");
    ide.modal = QStringLiteral("01");
    ide.tpServ = QStringLiteral("0");
    ide.cMunFim = QStringLiteral("4115200");
    ide.xMunFim = QStringLiteral("MARINGA");
    ide.UFFim = QStringLiteral("PR");
    ide.retira = QStringLiteral("0");
    ide.toma = QStringLiteral("3");
    ide.indIEToma = QStringLiteral("1");
    ide.Gerar();
    cte::TEMITENTE em;
    em.CNPJ = cnpj;
    em.IE = QStringLiteral("110042490115");
    em.xNome = QStringLiteral("TRANSPORTES RAPIDOS & CIA");
    em.xLgr = QStringLiteral("RODOVIA BR 116");
    em.nro = QStringLiteral("1");
    em.xBairro = QStringLiteral("INDUSTRIAL");
    em.cMun = QStringLiteral("3550308");
    em.xMun = QStringLiteral("SAO PAULO");
    em.CEP = QStringLiteral("02000000");
    em.UF = QStringLiteral("SP");
    em.CRT = QStringLiteral("3");
    em.Gerar();
    cte::TREMETENTE rem;
    rem.parte = {CnpjFornecedor, {}, QStringLiteral("110042490114"), QStringLiteral("DISTRIBUIDORA A B SUL LTDA"), {},
                 {}, QStringLiteral("RUA DO COMERCIO"), QStringLiteral("55"), {}, QStringLiteral("CENTRO"),
                 QStringLiteral("3550308"), QStringLiteral("SAO PAULO"), QStringLiteral("01001000"), QStringLiteral("SP"),
                 QStringLiteral("1058"), QStringLiteral("BRASIL")};
    rem.Gerar();
    cte::TDESTINATARIO dest;
    dest.parte = {CnpjEmpresa, {}, QStringLiteral("9012345678"), QStringLiteral("FERRAGENS MODELO LTDA"), {}, {},
                  QStringLiteral("RUA DAS FLORES"), QStringLiteral("100"), {}, QStringLiteral("CENTRO"),
                  QStringLiteral("4115200"), QStringLiteral("MARINGA"), QStringLiteral("87010000"), QStringLiteral("PR"),
                  QStringLiteral("1058"), QStringLiteral("BRASIL")};
    dest.Gerar();
    dest.vTPrest = dest.vRec = valor.toDouble();
    dest.GerarPrestacao();
    cte::TIMPOSTO imp;
    imp.vBC = valor.toDouble();
    imp.pICMS = 12;
    imp.vICMS = std::round(imp.vBC * 12) / 100;
    imp.Gerar();
    cte::TCTe::AbrirNormal();
    cte::TINFORMACAO carga;
    carga.vCarga = 20;
    carga.proPred = QStringLiteral("PARAFUSOS");
    carga.cUnid = QStringLiteral("01");
    carga.tpMed = QStringLiteral("QUILOS");
    carga.qCarga = 12.5;
    carga.Gerar();
    cte::TCTe::AbrirDocumentos();
    // the goods' NF-e, by their keys; without them the CT-e still names one
    cte::TDOCUMENTO doc;
    doc.chave = comNotas ? Nota().chave() : GerarChaveNFe(35, CnpjFornecedor, 55, emissao, 1, 999, 1, 10000999).mid(3);
    doc.Gerar();
    if (comNotas) {
        Nota outra;
        outra.numero = 1002;
        doc.chave = outra.chave();
        doc.Gerar();
    }
    cte::TCTe::FecharDocumentos();
    cte::TMODAL modal;
    modal.RNTRC = QStringLiteral("12345678");
    modal.Gerar();
    cte::TCTe::FecharNormal();
    cte::TCTe::Fechar(QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=%1&tpAmb=2").arg(chave));
    int codigo = 0;
    QString msg;
    QByteArray assinado = a.util->Assinar(QString::fromUtf8(cte::TCTe::Documento()), QStringLiteral("infCte"),
                                          a.pki.nomeCertificado(), codigo, msg)
                              .toUtf8();
    if (assinado.startsWith("<?xml"))
        assinado = assinado.mid(assinado.indexOf("?>") + 2).trimmed();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" "
           "versao=\"4.00\">" +
           assinado +
           "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP-CTe-2026</verAplic><chCTe>" +
           chave.toLatin1() + "</chCTe><dhRecbto>2026-12-02T08:01:00-03:00</dhRecbto><nProt>135260000000777</nProt>"
           "<digVal>" + ResumoAssinatura(assinado) + "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e"
           "</xMotivo></infProt></protCTe></cteProc>";
}

// the cancellation of the NF-e of that key, signed
inline QByteArray ArquivoCancelamento(AssinadorTeste &a, const QString &chave)
{
    const QString doc =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procCancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                       "versao=\"2.00\"><cancNFe versao=\"2.00\"><infCanc Id=\"ID%1\"><tpAmb>2</tpAmb>"
                       "<xServ>CANCELAR</xServ><chNFe>%1</chNFe><nProt>135260000000001</nProt>"
                       "<xJust>ERRO NA EMISSAO DO DOCUMENTO</xJust></infCanc></cancNFe></procCancNFe>")
            .arg(chave);
    int codigo = 0;
    QString msg;
    return a.util->Assinar(doc, QStringLiteral("infCanc"), a.pki.nomeCertificado(), codigo, msg).toUtf8();
}

} // namespace xmlteste
