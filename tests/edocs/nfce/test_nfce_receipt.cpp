// The A4 receipt of a full document (a long issuer name and address, items
// with long codes and descriptions, a discount, the IBS and CBS totals, an
// identified consumer, the QR code) laid out on a recording device at the
// resolution of the PDF and at the one of the preview and the printer:
// every text drawn and the QR code lie inside the printable page and no two
// of them overlap; each description is printed whole; the 80 mm roll the same.
#include "edocs/nfce/nfce_receipt.h"

#include "core/report/drawing_pdf.h"
#include "core/report/drawing_output.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QTextItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Caixa {
    QRectF r; // millimetres from the sheet's top left corner
    QString texto;
};

// a paint engine that keeps, in device pixels, the box of each text item
// drawn (from its baseline, ascent, descent and width) and the bounds of the
// filled rectangles (the QR code's modules)
class GravadorEngine : public QPaintEngine
{
public:
    GravadorEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &s) override
    {
        if (s.state() & QPaintEngine::DirtyTransform)
            transformacao_ = s.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &ti) override
    {
        if (ti.text().trimmed().isEmpty())
            return;
        const QRectF local(p.x(), p.y() - ti.ascent(), ti.width(), ti.ascent() + ti.descent());
        textos.push_back({transformacao_.mapRect(local), ti.text()});
    }
    void drawRects(const QRectF *rects, int n) override
    {
        for (int i = 0; i < n; ++i)
            retangulos |= transformacao_.mapRect(rects[i]);
    }
    void drawLines(const QLineF *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    std::vector<Caixa> textos;
    QRectF retangulos;

private:
    QTransform transformacao_;
};

// a sheet of `folha` millimetres at `dpi`
class Gravador : public QPaintDevice
{
public:
    Gravador(const QSizeF &folha, int dpi) : folha_(folha), dpi_(dpi) {}
    QPaintEngine *paintEngine() const override { return &engine_; }
    GravadorEngine &engine() { return engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        const double px = dpi_ / 25.4;
        switch (m) {
        case PdmWidth: return int(folha_.width() * px);
        case PdmHeight: return int(folha_.height() * px);
        case PdmWidthMM: return int(folha_.width());
        case PdmHeightMM: return int(folha_.height());
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSizeF folha_;
    int dpi_;
    mutable GravadorEngine engine_;
};

struct Pagina {
    std::vector<Caixa> textos;
    QRectF qr;
};

// the resolution of the preview's and the printer's pages
int resolucaoDaImpressora(const DocumentoDesenhado &doc)
{
    QPrinter impressora(QPrinter::HighResolution);
    PrepararImpressoraDesenho(impressora, doc);
    return impressora.resolution();
}

// each page drawn as the PDF (or the printer) draws it at `dpi`, the boxes
// in millimetres
std::vector<Pagina> gravar(const DocumentoDesenhado &doc, int dpi)
{
    std::vector<Pagina> r;
    const double px = dpi / 25.4;
    for (int pagina = 1; pagina <= doc.paginas; ++pagina) {
        Gravador g(doc.folha, dpi);
        {
            QPainter p(&g);
            p.scale(px, px);
            doc.desenhar(p, QRectF(QPointF(0, 0), doc.folha), pagina);
        }
        Pagina pg;
        const QTransform mm = QTransform::fromScale(1 / px, 1 / px);
        for (const Caixa &c : g.engine().textos)
            pg.textos.push_back({mm.mapRect(c.r), c.texto});
        pg.qr = mm.mapRect(g.engine().retangulos);
        r.push_back(pg);
    }
    return r;
}

CupomNFCe cupomCompleto(int itens)
{
    CupomNFCe c;
    DadosDANFE &d = c.dados;
    d.chave = QStringLiteral("41261212345678000195650010000000771123456780");
    d.nNF = QStringLiteral("77");
    d.serie = QStringLiteral("1");
    d.dhEmi = QStringLiteral("2026-12-17T10:15:00-03:00");
    d.protocolo = QStringLiteral("141260000012345");
    d.emitNome = QStringLiteral("COMERCIO DE FERRAGENS E MATERIAIS DE CONSTRUCAO BOA VISTA LTDA"); // 60
    d.emitCNPJ = QStringLiteral("12.345.678/0001-95");
    d.emitIE = QStringLiteral("9012345678");
    d.emitEndereco = QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 12345 - SALA 1201 BLOCO B");
    d.emitBairroCep = QStringLiteral("JARDIM DAS AMERICAS - 81530-000");
    d.emitMunicipio = QStringLiteral("CURITIBA - PR");
    d.destNome = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA");
    d.destDocumento = QStringLiteral("123.456.789-09");
    const QString longa = QStringLiteral(
        "PARAFUSO SEXTAVADO ACO INOX 304 ROSCA INTEIRA M10 X 150 MM COM PORCA E ARRUELA LISA EMBALAGEM COM 50 UNIDADES");
    double total = 0;
    for (int i = 0; i < itens; ++i) {
        DadosDANFE::Item it;
        it.cProd = i % 3 == 0 ? QStringLiteral("7891234567%1").arg(800 + i, 3, 10, QLatin1Char('0'))
                              : QStringLiteral("FER-%1-INOX-AZ").arg(i, 6, 10, QLatin1Char('0'));
        it.xProd = i % 2 == 0 ? longa + QStringLiteral(" LOTE %1").arg(i) : QStringLiteral("CHAVE PHILIPS %1").arg(i);
        it.qCom = 1234.5 + i;
        it.vUnCom = 12345.67;
        it.vProd = it.qCom * it.vUnCom;
        total += it.vProd;
        d.itens.push_back(it);
    }
    d.vProd = total;
    d.vDesc = 1234567.89;
    d.vNF = total - d.vDesc;
    d.comIbsCbs = true;
    d.vBCIBSCBS = d.vNF;
    d.vIBS = d.vNF * 0.001;
    d.vCBS = d.vNF * 0.009;
    c.urlConsulta = QStringLiteral("https://www.fazenda.pr.gov.br/nfce/qrcode?p=") + d.chave +
                    QStringLiteral("|3|2|1|0123456789ABCDEF0123456789ABCDEF01234567");
    c.urlChave = QStringLiteral("http://www.fazenda.pr.gov.br/nfce/consulta");
    c.especie = QStringLiteral("CARTAO DE CREDITO");
    return c;
}

void conferir(const DocumentoDesenhado &doc, double margem, int dpi)
{
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const std::vector<Pagina> paginas = gravar(doc, dpi);
    ASSERT_EQ(int(paginas.size()), doc.paginas);
    const QRectF util = QRectF(QPointF(0, 0), doc.folha).adjusted(margem, margem, -margem, -margem);
    const QRectF folga = util.adjusted(-0.05, -0.05, 0.05, 0.05);
    for (std::size_t n = 0; n < paginas.size(); ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        const Pagina &pg = paginas[n];
        ASSERT_FALSE(pg.textos.empty());
        std::vector<Caixa> caixas = pg.textos;
        if (!pg.qr.isEmpty())
            caixas.push_back({pg.qr, QStringLiteral("[QR code]")});
        for (std::size_t i = 0; i < caixas.size(); ++i) {
            const Caixa &a = caixas[i];
            EXPECT_TRUE(folga.contains(a.r)) << a.texto.toStdString() << " at " << a.r.x() << "," << a.r.y() << " "
                                             << a.r.width() << "x" << a.r.height();
            for (std::size_t j = i + 1; j < caixas.size(); ++j) {
                const QRectF comum = a.r.intersected(caixas[j].r);
                EXPECT_FALSE(comum.width() > 0.05 && comum.height() > 0.05)
                    << '"' << a.texto.toStdString() << "\" overlaps \"" << caixas[j].texto.toStdString() << '"';
            }
        }
    }
}

// the words of every page's texts, in drawing order
QStringList palavras(const DocumentoDesenhado &doc)
{
    QStringList r;
    for (const Pagina &pg : gravar(doc, ResolucaoDesenhoPDF))
        for (const Caixa &c : pg.textos)
            r << c.texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return r;
}

} // namespace

TEST(CupomNFCeA4, TextosDentroDaPaginaSemSobreposicaoEDescricoesInteiras)
{
    for (const int itens : {7, 60}) {
        SCOPED_TRACE(std::to_string(itens) + " items");
        const CupomNFCe cupom = cupomCompleto(itens);
        const DocumentoDesenhado doc = DocumentoCupomNFCe(cupom, FormatoCupomNFCe::A4);
        EXPECT_DOUBLE_EQ(doc.folha.width(), 210);
        EXPECT_DOUBLE_EQ(doc.folha.height(), 297);
        EXPECT_EQ(doc.paginas > 1, itens == 60);
        // the PDF, the preview and the printer
        conferir(doc, 6.35, ResolucaoDesenhoPDF);
        conferir(doc, 6.35, resolucaoDaImpressora(doc));
        // nothing cut: every word of the descriptions, the codes and the
        // totals is drawn whole
        const QStringList escritas = palavras(doc);
        const QString todas = escritas.join(QLatin1Char(' '));
        for (const DadosDANFE::Item &it : cupom.dados.itens) {
            EXPECT_TRUE(escritas.contains(it.cProd)) << it.cProd.toStdString();
            EXPECT_TRUE(todas.contains(it.xProd)) << it.xProd.toStdString();
        }
        for (const QString &trecho : {cupom.dados.emitNome, cupom.dados.emitEndereco, cupom.urlChave,
                                      ChaveEmGruposNFCe(cupom.dados.chave), cupom.especie, cupom.dados.protocolo,
                                      QStringLiteral("1.234.567,89"), QStringLiteral("Consumidor não identificado")})
            EXPECT_TRUE(todas.contains(trecho)) << trecho.toStdString() << "\n" << todas.toStdString();
    }
}

// a receipt of two and of three A4 pages: every page that carries items
// starts with the column headings above its first item, each item is drawn
// once and in order, the totals, the payment and the QR code come once, on
// the last page, and nothing overlaps or leaves the page
TEST(CupomNFCeA4, CadaPaginaComItensComecaPelosTitulosDasColunas)
{
    const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                                 QStringLiteral("Vlr. Unitário"), QStringLiteral("Vlr Total")};
    for (const auto &[itens, folhas] : {std::pair{70, 2}, std::pair{105, 3}}) {
        SCOPED_TRACE(std::to_string(itens) + " items");
        const CupomNFCe cupom = cupomCompleto(itens);
        const DocumentoDesenhado doc = DocumentoCupomNFCe(cupom, FormatoCupomNFCe::A4);
        ASSERT_EQ(doc.paginas, folhas);
        conferir(doc, 6.35, ResolucaoDesenhoPDF);
        conferir(doc, 6.35, resolucaoDaImpressora(doc));

        const std::vector<Pagina> paginas = gravar(doc, ResolucaoDesenhoPDF);
        QStringList codigos;
        for (const DadosDANFE::Item &it : cupom.dados.itens)
            codigos << it.cProd;
        QStringList desenhados;
        int totais = 0, pagamentos = 0;
        for (std::size_t n = 0; n < paginas.size(); ++n) {
            SCOPED_TRACE("page " + std::to_string(n + 1));
            const Pagina &pg = paginas[n];
            double primeiroItem = 1e9, ultimoTitulo = -1;
            QStringList achados;
            for (const Caixa &c : pg.textos) {
                if (codigos.contains(c.texto)) {
                    desenhados << c.texto;
                    primeiroItem = std::min(primeiroItem, c.r.top());
                }
                if (titulos.contains(c.texto)) {
                    achados << c.texto;
                    ultimoTitulo = std::max(ultimoTitulo, c.r.bottom());
                }
                totais += c.texto == QStringLiteral("Valor Total R$");
                pagamentos += c.texto == QStringLiteral("Forma de Pagamento");
            }
            if (primeiroItem < 1e9) {
                EXPECT_EQ(achados, titulos) << "the headings, once, on a page with items";
                EXPECT_LE(ultimoTitulo, primeiroItem + 0.05) << "the headings above the page's first item";
            } else {
                EXPECT_TRUE(achados.isEmpty()) << "no headings on a page without items";
            }
            const bool ultima = n + 1 == paginas.size();
            EXPECT_EQ(!pg.qr.isEmpty(), ultima) << "the QR code on the last page only";
            const bool comTotal = std::any_of(pg.textos.begin(), pg.textos.end(),
                                              [](const Caixa &c) { return c.texto == QStringLiteral("Valor Total R$"); });
            EXPECT_EQ(comTotal, ultima);
        }
        EXPECT_EQ(desenhados, codigos) << "each item once, in order";
        EXPECT_EQ(totais, 1);
        EXPECT_EQ(pagamentos, 1);
    }
}

TEST(CupomNFCeBobina, TextosDentroDaBobinaSemSobreposicao)
{
    for (const int itens : {7, 140}) {
        SCOPED_TRACE(std::to_string(itens) + " items");
        // the roll is one page as long as its content, its headings once
        const DocumentoDesenhado doc = DocumentoCupomNFCe(cupomCompleto(itens), FormatoCupomNFCe::Bobina80);
        EXPECT_EQ(doc.paginas, 1);
        conferir(doc, 4, ResolucaoDesenhoPDF);
        conferir(doc, 4, resolucaoDaImpressora(doc));
        EXPECT_EQ(palavras(doc).count(QStringLiteral("Descrição")), 1);
    }
}
