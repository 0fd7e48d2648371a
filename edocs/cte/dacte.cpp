#include "dacte.h"

#include "core/config/deployment.h"
#include "core/report/barcode_drawing.h"
#include "core/report/drawing_pdf.h"
#include "core/utils/nfe_key.h"
#include "edocs/component/cte_util.h"
#include "edocs/component/nfce_qrcode.h"
#include "edocs/component/xml_tools.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

#include <libxml/tree.h>

namespace {

QString formatarDocumento(const QString &d)
{
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.left(2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.left(3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    return d;
}

QString dataHora(const QString &iso)
{
    const QDateTime d = QDateTime::fromString(iso.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : iso;
}

DadosDACTE::Parte parte(xmlNode *no, const char *endereco)
{
    DadosDACTE::Parte p;
    if (!no)
        return p;
    p.nome = xmlnfe::texto(no, "xNome");
    const QString cnpj = xmlnfe::texto(no, "CNPJ");
    p.documento = formatarDocumento(cnpj.isEmpty() ? xmlnfe::texto(no, "CPF") : cnpj);
    p.ie = xmlnfe::texto(no, "IE");
    p.fone = xmlnfe::texto(no, "fone");
    if (xmlNode *e = xmlnfe::achar(no, endereco)) {
        p.endereco = xmlnfe::texto(e, "xLgr") + QStringLiteral(", ") + xmlnfe::texto(e, "nro") + QStringLiteral(" - ")
                     + xmlnfe::texto(e, "xBairro");
        p.municipio = xmlnfe::texto(e, "xMun") + QStringLiteral(" - ") + xmlnfe::texto(e, "UF")
                      + QStringLiteral("  CEP ") + xmlnfe::texto(e, "CEP");
    }
    return p;
}

// ---------------------------------------------------------------- drawing

void caixa(QPainter &p, const QRectF &r, const QString &rotulo, const QString &valor, double pontos = 8)
{
    p.drawRect(r);
    p.setFont(FonteDesenho(5.5));
    p.drawText(r.adjusted(1, 0.5, -1, 0), Qt::AlignLeft | Qt::AlignTop, rotulo);
    p.setFont(FonteDesenho(pontos));
    p.drawText(r.adjusted(1, 2.8, -1, -0.3), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, valor);
}


void qrCode(QPainter &p, const QRectF &r, const QString &texto)
{
    const MatrizQR m = MatrizQRCode(texto);
    if (m.lado == 0)
        return;
    const double modulo = std::min(r.width(), r.height()) / (m.lado + 8);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(Qt::black);
    for (int y = 0; y < m.lado; ++y)
        for (int x = 0; x < m.lado; ++x)
            if (m.escuro(x, y))
                p.drawRect(QRectF(r.left() + (x + 4) * modulo, r.top() + (y + 4) * modulo, modulo * 1.01, modulo * 1.01));
    p.restore();
}

void parteNaFolha(QPainter &p, double x, double y, double w, const QString &titulo, const DadosDACTE::Parte &d)
{
    caixa(p, QRectF(x, y, w, 7), titulo, d.nome);
    caixa(p, QRectF(x, y + 7, w, 7), QStringLiteral("ENDEREÇO"), d.endereco);
    caixa(p, QRectF(x, y + 14, w, 7), QStringLiteral("MUNICÍPIO"), d.municipio);
    caixa(p, QRectF(x, y + 21, w / 2, 7), QStringLiteral("CNPJ/CPF"), d.documento);
    caixa(p, QRectF(x + w / 2, y + 21, w / 2, 7), QStringLiteral("INSCRIÇÃO ESTADUAL"), d.ie);
}

void desenhar(QPainter &p, const DadosDACTE &d, const QString &rodape)
{
    p.setPen(QPen(Qt::black, 0.2));
    const double x0 = 8, w = 194;
    double y = 8;
    // the issuer and the DACTE box
    p.drawRect(QRectF(x0, y, 90, 34));
    p.setFont(FonteDesenho(10, true));
    p.drawText(QRectF(x0 + 2, y + 2, 86, 10), Qt::AlignLeft | Qt::TextWordWrap, d.emitNome);
    p.setFont(FonteDesenho(7));
    p.drawText(QRectF(x0 + 2, y + 13, 86, 20), Qt::AlignLeft | Qt::TextWordWrap,
               d.emitEndereco + QStringLiteral("\n") + d.emitMunicipio + QStringLiteral("\nCNPJ: ") + d.emitCNPJ
                   + QStringLiteral("   IE: ") + d.emitIE + QStringLiteral("\nFone: ") + d.emitFone);
    p.drawRect(QRectF(x0 + 90, y, 104, 34));
    p.setFont(FonteDesenho(12, true));
    p.drawText(QRectF(x0 + 92, y + 1, 60, 7), Qt::AlignLeft, QStringLiteral("DACTE"));
    p.setFont(FonteDesenho(6));
    p.drawText(QRectF(x0 + 92, y + 7, 70, 8), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"));
    p.setFont(FonteDesenho(7.5));
    p.drawText(QRectF(x0 + 92, y + 14, 70, 12), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("MODELO 57  SÉRIE %1  NÚMERO %2\nEMISSÃO %3").arg(d.serie, d.nCT, dataHora(d.dhEmi)));
    if (!d.qrCode.isEmpty())
        qrCode(p, QRectF(x0 + 166, y + 2, 27, 27), d.qrCode);
    y += 34;
    // the key
    p.drawRect(QRectF(x0, y, w, 22));
    if (d.chave.size() == 44)
        DesenharCode128C(p, QRectF(x0 + 20, y + 1.5, 154, 11), d.chave);
    p.setFont(FonteDesenho(8, true));
    p.drawText(QRectF(x0, y + 13, w, 4), Qt::AlignHCenter, QStringLiteral("CHAVE DE ACESSO: ") + FormatarChaveNFe(d.chave));
    p.setFont(FonteDesenho(7));
    p.drawText(QRectF(x0, y + 17, w, 4), Qt::AlignHCenter,
               d.protocolo.isEmpty() ? QStringLiteral("SEM PROTOCOLO DE AUTORIZAÇÃO")
                                     : QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: %1  %2")
                                           .arg(d.protocolo, dataHora(d.dhProtocolo)));
    y += 22;
    caixa(p, QRectF(x0, y, 100, 7), QStringLiteral("CFOP - NATUREZA DA PRESTAÇÃO"), d.cfop + QStringLiteral(" - ") + d.natOp);
    caixa(p, QRectF(x0 + 100, y, 47, 7), QStringLiteral("MODAL"), d.modal == QLatin1String("01") ? QStringLiteral("RODOVIÁRIO") : d.modal);
    caixa(p, QRectF(x0 + 147, y, 47, 7), QStringLiteral("TIPO DO SERVIÇO"), d.tpServ);
    y += 7;
    caixa(p, QRectF(x0, y, w / 2, 7), QStringLiteral("INÍCIO DA PRESTAÇÃO"), d.inicio);
    caixa(p, QRectF(x0 + w / 2, y, w / 2, 7), QStringLiteral("TÉRMINO DA PRESTAÇÃO"), d.fim);
    y += 9;
    parteNaFolha(p, x0, y, w / 2, QStringLiteral("REMETENTE"), d.remetente);
    parteNaFolha(p, x0 + w / 2, y, w / 2, QStringLiteral("DESTINATÁRIO"), d.destinatario);
    y += 30;
    caixa(p, QRectF(x0, y, w, 7), QStringLiteral("TOMADOR DO SERVIÇO"),
          d.tomador.nome + (d.tomador.documento.isEmpty() ? QString() : QStringLiteral("  -  ") + d.tomador.documento));
    y += 9;
    const double c = w / 6;
    caixa(p, QRectF(x0, y, c, 8), QStringLiteral("VALOR TOTAL DO SERVIÇO"), d.vTPrest, 9);
    caixa(p, QRectF(x0 + c, y, c, 8), QStringLiteral("VALOR A RECEBER"), d.vRec, 9);
    caixa(p, QRectF(x0 + 2 * c, y, c, 8), QStringLiteral("BASE DE CÁLCULO"), d.vBC, 9);
    caixa(p, QRectF(x0 + 3 * c, y, c, 8), QStringLiteral("ALÍQ. ICMS"), d.pICMS, 9);
    caixa(p, QRectF(x0 + 4 * c, y, c, 8), QStringLiteral("VALOR DO ICMS"), d.vICMS, 9);
    caixa(p, QRectF(x0 + 5 * c, y, c, 8), QStringLiteral("RNTRC"), d.rntrc, 9);
    y += 10;
    caixa(p, QRectF(x0, y, 90, 7), QStringLiteral("PRODUTO PREDOMINANTE"), d.proPred);
    caixa(p, QRectF(x0 + 90, y, 52, 7), QStringLiteral("VALOR DA CARGA"), d.vCarga);
    caixa(p, QRectF(x0 + 142, y, 52, 7), QStringLiteral("QUANTIDADE (%1)").arg(d.tpMed), d.qCarga);
    y += 9;
    p.setFont(FonteDesenho(6.5, true));
    p.drawText(QRectF(x0, y, w, 4), Qt::AlignLeft, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"));
    y += 4;
    p.setFont(FonteDesenho(7));
    for (const QString &chave : d.documentos) {
        p.drawText(QRectF(x0 + 1, y, w, 4), Qt::AlignLeft, QStringLiteral("NF-e  ") + FormatarChaveNFe(chave));
        y += 4;
        if (y > 250)
            break;
    }
    y += 2;
    caixa(p, QRectF(x0, y, w, 16), QStringLiteral("OBSERVAÇÕES"), d.observacoes.join(QStringLiteral("  ")), 7);
    if (d.tpAmb == QLatin1String("2")) {
        p.setFont(FonteDesenho(11, true));
        p.drawText(QRectF(x0, 262, w, 8), Qt::AlignHCenter, QStringLiteral("SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO"));
    }
    p.setFont(FonteDesenho(7));
    p.drawText(QRectF(x0, 280, w, 6), Qt::AlignHCenter, rodape);
}

} // namespace

bool LerDadosDACTE(const QByteArray &xml, DadosDACTE &d, QString &erro)
{
    xmlnfe::Doc doc = xmlnfe::ler(xml, &erro);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNode *inf = raiz ? xmlnfe::achar(raiz, "infCte") : nullptr;
    if (!inf) {
        erro = QStringLiteral("O documento não é um CT-e.");
        return false;
    }
    xmlChar *id = xmlGetProp(inf, BAD_CAST "Id");
    d.chave = QString::fromUtf8(reinterpret_cast<const char *>(id)).mid(3);
    xmlFree(id);
    xmlNode *ide = xmlnfe::achar(inf, "ide");
    d.nCT = xmlnfe::texto(ide, "nCT");
    d.serie = xmlnfe::texto(ide, "serie");
    d.dhEmi = xmlnfe::texto(ide, "dhEmi");
    d.tpAmb = xmlnfe::texto(ide, "tpAmb");
    d.cfop = xmlnfe::texto(ide, "CFOP");
    d.natOp = xmlnfe::texto(ide, "natOp");
    d.modal = xmlnfe::texto(ide, "modal");
    d.tpServ = xmlnfe::texto(ide, "tpServ");
    d.inicio = xmlnfe::texto(ide, "xMunIni") + QStringLiteral(" - ") + xmlnfe::texto(ide, "UFIni");
    d.fim = xmlnfe::texto(ide, "xMunFim") + QStringLiteral(" - ") + xmlnfe::texto(ide, "UFFim");
    d.toma = xmlnfe::texto(ide, "toma");
    xmlNode *emitNo = xmlnfe::achar(inf, "emit");
    d.emitNome = xmlnfe::texto(emitNo, "xNome");
    d.emitFantasia = xmlnfe::texto(emitNo, "xFant");
    d.emitCNPJ = formatarDocumento(xmlnfe::texto(emitNo, "CNPJ"));
    d.emitIE = xmlnfe::texto(emitNo, "IE");
    if (xmlNode *e = xmlnfe::achar(emitNo, "enderEmit")) {
        d.emitEndereco = xmlnfe::texto(e, "xLgr") + QStringLiteral(", ") + xmlnfe::texto(e, "nro") + QStringLiteral(" - ")
                         + xmlnfe::texto(e, "xBairro");
        d.emitMunicipio = xmlnfe::texto(e, "xMun") + QStringLiteral(" - ") + xmlnfe::texto(e, "UF")
                          + QStringLiteral("  CEP ") + xmlnfe::texto(e, "CEP");
        d.emitFone = xmlnfe::texto(e, "fone");
    }
    d.remetente = parte(xmlnfe::achar(inf, "rem"), "enderReme");
    d.destinatario = parte(xmlnfe::achar(inf, "dest"), "enderDest");
    if (xmlNode *t4 = xmlnfe::achar(ide, "toma4"))
        d.tomador = parte(t4, "enderToma");
    else
        d.tomador = d.toma == QLatin1String("3") ? d.destinatario : d.remetente;
    xmlNode *prest = xmlnfe::achar(inf, "vPrest");
    d.vTPrest = xmlnfe::texto(prest, "vTPrest");
    d.vRec = xmlnfe::texto(prest, "vRec");
    xmlNode *icms = xmlnfe::achar(inf, "ICMS");
    d.vBC = xmlnfe::texto(icms, "vBC");
    d.pICMS = xmlnfe::texto(icms, "pICMS");
    d.vICMS = xmlnfe::texto(icms, "vICMS");
    xmlNode *carga = xmlnfe::achar(inf, "infCarga");
    d.vCarga = xmlnfe::texto(carga, "vCarga");
    d.proPred = xmlnfe::texto(carga, "proPred");
    d.qCarga = xmlnfe::texto(carga, "qCarga");
    d.tpMed = xmlnfe::texto(carga, "tpMed");
    d.rntrc = xmlnfe::texto(inf, "RNTRC");
    if (xmlNode *docs = xmlnfe::achar(inf, "infDoc"))
        for (xmlNode *n = docs->children; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "infNFe"))
                d.documentos << xmlnfe::texto(n, "chave");
    if (xmlNode *compl_ = xmlnfe::achar(inf, "compl"))
        for (xmlNode *n = compl_->children; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "ObsCont")) {
                xmlChar *campo = xmlGetProp(n, BAD_CAST "xCampo");
                const QString nome = QString::fromUtf8(reinterpret_cast<const char *>(campo));
                xmlFree(campo);
                d.observacoes << (nome == QLatin1String("nApol") ? QStringLiteral("Apólice: ")
                                  : nome == QLatin1String("respSeg") ? QStringLiteral("Responsável pelo seguro: ")
                                                                     : nome + QStringLiteral(": "))
                                     + xmlnfe::texto(n, "xTexto");
            }
    d.qrCode = xmlnfe::texto(raiz, "qrCodCTe");
    if (xmlNode *prot = xmlnfe::achar(raiz, "protCTe")) {
        d.protocolo = xmlnfe::texto(prot, "nProt");
        d.dhProtocolo = xmlnfe::texto(prot, "dhRecbto");
    }
    return true;
}

void EscreverPDFDACTE(const DadosDACTE &dados, const QString &rodape, const QString &caminho)
{
    ExportarPDFDesenho(
        caminho, QStringLiteral("DACTE ") + dados.chave, false, [](QPaintDevice &) { return 1; },
        [&](QPainter &p, const QRectF &, int) { desenhar(p, dados, rodape); });
}

int GeraPDFDACTE(const QString &xml, const QString &opcoes, QString &mensagem)
{
    DadosDACTE dados;
    if (!LerDadosDACTE(xml.toUtf8(), dados, mensagem))
        return DACTEXmlInvalido;
    QString arquivo, pasta, rodape;
    static const QRegularExpression opcao(QStringLiteral("\\[([A-Za-z]+)(?:=([^\\]]*))?\\]"));
    for (auto m = opcao.globalMatch(opcoes); m.hasNext();) {
        const auto o = m.next();
        const QString nome = o.captured(1).toUpper();
        if (nome == QLatin1String("ARQUIVO"))
            arquivo = o.captured(2).trimmed();
        else if (nome == QLatin1String("PASTA"))
            pasta = o.captured(2).trimmed();
        else if (nome == QLatin1String("RODAPE"))
            rodape = o.captured(2).trimmed();
    }
    if (arquivo.isEmpty())
        arquivo = QStringLiteral("CTe.PDF");
    if (QFileInfo(arquivo).fileName() != arquivo) {
        mensagem = QStringLiteral("Nome de arquivo inválido para o PDF do DACTE: %1").arg(arquivo);
        return DACTEFalhaArquivo;
    }
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    else if (pasta.size() >= 2 && pasta[1] == QLatin1Char(':'))
        pasta = Deployment::current().mapDriveC(pasta);
    QDir().mkpath(pasta);
    arquivo = QDir(pasta).filePath(arquivo);
    try {
        EscreverPDFDACTE(dados, rodape, arquivo);
    } catch (const TextReportError &e) {
        mensagem = e.mensagem();
        return DACTEFalhaArquivo;
    }
    mensagem = QStringLiteral("PDF gerado: ") + QDir::toNativeSeparators(arquivo);
    return DACTEGerado;
}

[[gnu::cold]] void RegistrarGeradorDACTE() { DefinirGeradorDACTE(&GeraPDFDACTE); }
