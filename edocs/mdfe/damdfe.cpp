#include "damdfe.h"

#include "core/report/drawing_pdf.h"
#include "core/report/text_report.h"
#include "core/utils/code128.h"
#include "core/utils/nfe_key.h"
#include "edocs/component/nfce_qrcode.h"
#include "edocs/component/xml_tools.h"

#include <QPainter>

#include <exception>

namespace {

constexpr double Margem = 8;
constexpr double Largura = 210 - 2 * Margem;

QString t(xmlNode *raiz, const char *nome) { return raiz ? xmlnfe::texto(raiz, nome) : QString(); }

void caixa(QPainter &p, const QRectF &r, const QString &rotulo, const QString &valor, double pontos = 9)
{
    p.drawRect(r);
    p.setFont(FonteDesenho(6));
    p.drawText(r.adjusted(1, 0.5, -1, 0), Qt::AlignLeft | Qt::AlignTop, rotulo);
    p.setFont(FonteDesenho(pontos, true));
    p.drawText(r.adjusted(1, 3, -1, -0.5), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, valor);
}

void codigoDeBarras(QPainter &p, const QRectF &r, const QString &chave)
{
    const std::vector<int> larguras = Code128C(chave);
    const double modulo = r.width() / ModulosCode128(larguras);
    double x = r.left();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (size_t i = 0; i < larguras.size(); ++i) {
        const double w = larguras[i] * modulo;
        if (i % 2 == 0)
            p.drawRect(QRectF(x, r.top(), w, r.height()));
        x += w;
    }
    p.restore();
}

void qrCode(QPainter &p, const QRectF &r, const QString &texto)
{
    const MatrizQR m = MatrizQRCode(texto);
    if (m.lado == 0)
        return;
    const double modulo = std::min(r.width(), r.height()) / (m.lado + 8);
    const double x0 = r.left() + 4 * modulo, y0 = r.top() + 4 * modulo;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 0; y < m.lado; ++y)
        for (int x = 0; x < m.lado; ++x)
            if (m.escuro(x, y))
                p.drawRect(QRectF(x0 + x * modulo, y0 + y * modulo, modulo * 1.02, modulo * 1.02));
    p.restore();
}

} // namespace

bool LerDadosDAMDFE(const QByteArray &xml, DadosDAMDFE &d, QString &erro)
{
    xmlnfe::Doc doc = xmlnfe::ler(xml, &erro);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNode *inf = raiz ? xmlnfe::achar(raiz, "infMDFe") : nullptr;
    if (!inf) {
        if (erro.isEmpty())
            erro = QStringLiteral("O documento não é um MDF-e.");
        return false;
    }
    xmlChar *id = xmlGetProp(inf, BAD_CAST "Id");
    d.chave = QString::fromUtf8(reinterpret_cast<const char *>(id)).mid(4);
    xmlFree(id);
    xmlNode *ide = xmlnfe::achar(inf, "ide");
    d.nMDF = t(ide, "nMDF");
    d.serie = t(ide, "serie");
    d.dhEmi = t(ide, "dhEmi");
    d.UFIni = t(ide, "UFIni");
    d.UFFim = t(ide, "UFFim");
    d.tpAmb = t(ide, "tpAmb");
    xmlNode *emitente = xmlnfe::achar(inf, "emit");
    d.emitNome = t(emitente, "xNome");
    d.emitCNPJ = t(emitente, "CNPJ");
    d.emitIE = t(emitente, "IE");
    xmlNode *end = xmlnfe::achar(emitente, "enderEmit");
    d.emitEndereco = QStringLiteral("%1, %2 - %3 - %4/%5 - CEP %6")
                         .arg(t(end, "xLgr"), t(end, "nro"), t(end, "xBairro"), t(end, "xMun"), t(end, "UF"), t(end, "CEP"));
    xmlNode *rodo = xmlnfe::achar(inf, "rodo");
    d.placa = t(xmlnfe::achar(rodo, "veicTracao"), "placa");
    d.RNTRC = t(xmlnfe::achar(rodo, "infANTT"), "RNTRC");
    xmlNode *cond = xmlnfe::achar(rodo, "condutor");
    d.condutor = t(cond, "xNome");
    d.CPF = t(cond, "CPF");
    xmlNode *tot = xmlnfe::achar(inf, "tot");
    d.qCTe = t(tot, "qCTe");
    d.qNFe = t(tot, "qNFe");
    d.vCarga = t(tot, "vCarga");
    d.qCarga = t(tot, "qCarga");
    for (xmlNode *mun = xmlnfe::achar(inf, "infMunDescarga"); mun; mun = mun->next) {
        if (mun->type != XML_ELEMENT_NODE || !xmlStrEqual(mun->name, BAD_CAST "infMunDescarga"))
            continue;
        const QString cidade = t(mun, "xMunDescarga");
        for (xmlNode *n = mun->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (xmlStrEqual(n->name, BAD_CAST "infCTe"))
                d.documentos << QStringLiteral("CTe  %1  %2").arg(FormatarChaveNFe(t(n, "chCTe")), cidade);
            else if (xmlStrEqual(n->name, BAD_CAST "infNFe"))
                d.documentos << QStringLiteral("NFe  %1  %2").arg(FormatarChaveNFe(t(n, "chNFe")), cidade);
        }
    }
    xmlNode *adic = xmlnfe::achar(inf, "infAdic");
    d.infCpl = t(adic, "infCpl");
    d.infAdFisco = t(adic, "infAdFisco");
    xmlNode *prot = xmlnfe::achar(raiz, "protMDFe");
    d.protocolo = t(prot, "nProt");
    d.dhRecbto = t(prot, "dhRecbto");
    d.qrCode = t(raiz, "qrCodMDFe");
    return true;
}

bool GerarDAMDFE(const QByteArray &xml, const QString &caminho, QString &mensagem, bool cancelado)
{
    DadosDAMDFE d;
    if (!LerDadosDAMDFE(xml, d, mensagem))
        return false;
    // the documents that fit on the first page, the rest on the pages after
    constexpr int PorPaginaPrimeira = 30, PorPagina = 80;
    const int resto = std::max(0, int(d.documentos.size()) - PorPaginaPrimeira);
    const int paginas = 1 + (resto + PorPagina - 1) / PorPagina;
    const auto desenhar = [&](QPainter &p, const QRectF &, int pagina) {
        p.setPen(QPen(Qt::black, 0.2));
        double y = Margem;
        if (pagina == 1) {
            caixa(p, QRectF(Margem, y, 120, 24), QStringLiteral("EMITENTE"),
                  d.emitNome + QLatin1Char('\n') + d.emitEndereco + QStringLiteral("\nCNPJ: ") + d.emitCNPJ +
                      QStringLiteral("  IE: ") + d.emitIE,
                  8);
            p.drawRect(QRectF(Margem + 120, y, Largura - 120, 24));
            p.setFont(FonteDesenho(11, true));
            p.drawText(QRectF(Margem + 121, y + 1, Largura - 122, 10), Qt::AlignCenter, QStringLiteral("DAMDFE"));
            p.setFont(FonteDesenho(6.5));
            p.drawText(QRectF(Margem + 121, y + 10, Largura - 122, 12), Qt::AlignCenter | Qt::TextWordWrap,
                       QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"));
            y += 26;
            codigoDeBarras(p, QRectF(Margem + 2, y, 130, 13), d.chave);
            qrCode(p, QRectF(Margem + Largura - 40, y - 1, 40, 40), d.qrCode);
            y += 15;
            caixa(p, QRectF(Margem, y, 145, 9), QStringLiteral("CHAVE DE ACESSO"), FormatarChaveNFe(d.chave));
            y += 10;
            caixa(p, QRectF(Margem, y, 145, 9), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
                  d.protocolo.isEmpty() ? QStringLiteral("SEM AUTORIZAÇÃO") : d.protocolo + QStringLiteral("  ") + d.dhRecbto);
            y += 14;
            const double w = Largura / 6;
            caixa(p, QRectF(Margem, y, w, 9), QStringLiteral("MODELO"), QStringLiteral("58"));
            caixa(p, QRectF(Margem + w, y, w, 9), QStringLiteral("SÉRIE"), d.serie);
            caixa(p, QRectF(Margem + 2 * w, y, w, 9), QStringLiteral("NÚMERO"), d.nMDF);
            caixa(p, QRectF(Margem + 3 * w, y, w * 1.5, 9), QStringLiteral("EMISSÃO"), d.dhEmi.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')), 8);
            caixa(p, QRectF(Margem + 4.5 * w, y, w * 0.75, 9), QStringLiteral("UF CARREG."), d.UFIni);
            caixa(p, QRectF(Margem + 5.25 * w, y, w * 0.75, 9), QStringLiteral("UF DESCARREG."), d.UFFim);
            y += 12;
            p.setFont(FonteDesenho(8, true));
            p.drawText(QRectF(Margem, y, Largura, 5), Qt::AlignLeft, QStringLiteral("MODAL RODOVIÁRIO DE CARGA"));
            y += 5;
            const double q = Largura / 4;
            caixa(p, QRectF(Margem, y, q, 9), QStringLiteral("QTDE CT-e"), d.qCTe.isEmpty() ? QStringLiteral("0") : d.qCTe);
            caixa(p, QRectF(Margem + q, y, q, 9), QStringLiteral("QTDE NF-e"), d.qNFe.isEmpty() ? QStringLiteral("0") : d.qNFe);
            caixa(p, QRectF(Margem + 2 * q, y, q, 9), QStringLiteral("VALOR DA CARGA"), d.vCarga);
            caixa(p, QRectF(Margem + 3 * q, y, q, 9), QStringLiteral("PESO TOTAL (KG)"), d.qCarga);
            y += 10;
            caixa(p, QRectF(Margem, y, q, 9), QStringLiteral("PLACA"), d.placa);
            caixa(p, QRectF(Margem + q, y, q, 9), QStringLiteral("RNTRC"), d.RNTRC);
            caixa(p, QRectF(Margem + 2 * q, y, q * 2, 9), QStringLiteral("CONDUTOR"),
                  d.CPF + QStringLiteral("  ") + d.condutor, 8);
            y += 12;
        }
        p.setFont(FonteDesenho(8, true));
        p.drawText(QRectF(Margem, y, Largura, 5), Qt::AlignLeft, QStringLiteral("DOCUMENTOS VINCULADOS"));
        y += 5;
        p.setFont(FonteDesenho(7.5));
        const int inicio = pagina == 1 ? 0 : PorPaginaPrimeira + (pagina - 2) * PorPagina;
        const int fim = std::min(int(d.documentos.size()), inicio + (pagina == 1 ? PorPaginaPrimeira : PorPagina));
        for (int i = inicio; i < fim; ++i) {
            p.drawText(QRectF(Margem + 1, y, Largura, 3.4), Qt::AlignLeft, d.documentos[i]);
            y += 3.4;
        }
        if (pagina == paginas) {
            y += 3;
            caixa(p, QRectF(Margem, y, Largura, 22), QStringLiteral("OBSERVAÇÕES"),
                  (d.infAdFisco.isEmpty() ? QString() : d.infAdFisco + QLatin1Char('\n')) + d.infCpl, 8);
            if (d.tpAmb == QLatin1String("2")) {
                p.setFont(FonteDesenho(9, true));
                p.drawText(QRectF(Margem, y + 24, Largura, 6), Qt::AlignCenter,
                           QStringLiteral("EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
            }
        }
        if (cancelado) {
            p.save();
            p.setPen(QPen(Qt::red, 0.6));
            p.setFont(FonteDesenho(40, true));
            p.translate(105, 150);
            p.rotate(-35);
            p.drawText(QRectF(-100, -15, 200, 30), Qt::AlignCenter, QStringLiteral("CANCELADO"));
            p.restore();
        }
        p.setFont(FonteDesenho(6));
        p.drawText(QRectF(Margem, 287, Largura, 4), Qt::AlignRight,
                   QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas));
    };
    try {
        ExportarPDFDesenho(caminho, QStringLiteral("DAMDFE ") + d.chave, false, [&](QPaintDevice &) { return paginas; },
                           desenhar);
    } catch (const std::exception &e) {
        mensagem = QStringLiteral("Não foi possível gravar o DAMDFE em %1: %2").arg(caminho, QString::fromUtf8(e.what()));
        return false;
    }
    mensagem = caminho;
    return true;
}
