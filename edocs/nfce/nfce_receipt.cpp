#include "nfce_receipt.h"

#include "edocs/component/nfce_qrcode.h"
#include "edocs/component/xml_tools.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// the quantity as the document holds it, without a display format
QString quantidade(double q) { return QString::number(q, 'g', 15); }

QString emissao(const QString &dhEmi)
{
    const QDateTime d = QDateTime::fromString(dhEmi, Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : dhEmi;
}

// the measures of one format: the sheet, the margins, the fonts and the
// item columns (fractions of the width)
struct Formato {
    double largura, altura; // the sheet; altura 0: as long as the content (a roll)
    double margem;
    double corpo, pequeno, titulo; // font sizes in points
    double linhaItem;              // the height of an item line
    double qr;                     // the QR code's side
    bool colunasSeparadas;         // A4: one line per item; the roll: description above the numbers
};

const Formato kA4{210, 297, 6.35, 10, 6, 12, 3.7, 44.2, true};
const Formato kBobina{80, 0, 4, 8, 7, 9, 3.6, 40, false};

// the receipt as a column of blocks, each drawn at its top
struct Bloco {
    double altura;
    std::function<void(QPainter &, double x, double y, double largura)> desenhar;
    bool item = false; // an item line: a page that starts with one repeats the column headings
};

class DesenhoCupom
{
public:
    DesenhoCupom(const CupomNFCe &c, const Formato &f) : c_(c), f_(f), matriz_(MatrizQRCode(c.urlConsulta))
    {
        montar();
        paginas_ = paginacao();
    }

    double larguraUtil() const { return f_.largura - 2 * f_.margem; }
    double alturaUtil() const { return f_.altura > 0 ? f_.altura - 2 * f_.margem : conteudo(); }
    QSizeF folha() const { return QSizeF(f_.largura, f_.altura > 0 ? f_.altura : conteudo() + 2 * f_.margem); }

    // the blocks of each page: a block never splits
    int paginas() const { return int(paginas_.size()); }
    void desenhar(QPainter &p, int pagina) const
    {
        if (pagina < 1 || pagina > int(paginas_.size()))
            return;
        p.setRenderHint(QPainter::Antialiasing, false);
        double y = f_.margem;
        for (const std::size_t i : paginas_[std::size_t(pagina - 1)]) {
            blocos_[i].desenhar(p, f_.margem, y, larguraUtil());
            y += blocos_[i].altura;
        }
    }

private:
    double conteudo() const
    {
        double h = 0;
        for (const Bloco &b : blocos_)
            h += b.altura;
        return h;
    }
    // the blocks of each page, in order: a page that goes on with the items
    // starts with the column headings again, and the headings never stand
    // at the foot of a page without an item under them
    std::vector<std::vector<std::size_t>> paginacao() const
    {
        std::vector<std::vector<std::size_t>> r(1);
        const double limite = alturaUtil();
        const double cabecalho = cabecalhoItens_ ? blocos_[*cabecalhoItens_].altura : 0;
        double h = 0;
        for (std::size_t i = 0; i < blocos_.size(); ++i) {
            if (h + blocos_[i].altura > limite + 0.01 && !r.back().empty()) {
                std::vector<std::size_t> nova;
                if (blocos_[i].item && cabecalhoItens_) {
                    if (r.back().back() == *cabecalhoItens_)
                        r.back().pop_back();
                    if (r.back().empty())
                        r.pop_back();
                    nova.push_back(*cabecalhoItens_);
                }
                r.push_back(std::move(nova));
                h = blocos_[i].item ? cabecalho : 0;
            }
            r.back().push_back(i);
            h += blocos_[i].altura;
        }
        return r;
    }

    static QFont fonte(double pontos, bool negrito = false) { return FonteDesenho(pontos, negrito); }
    // the height of a text line of that font, in millimetres
    static double alturaLinha(double pontos) { return pontos * 0.3528 * 1.45; }

    void texto(const QString &t, double pontos, bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft)
    {
        const double h = alturaLinha(pontos);
        blocos_.push_back({h, [=](QPainter &p, double x, double y, double w) {
                               p.setFont(fonte(pontos, negrito));
                               p.drawText(QRectF(x, y, w, h), int(alinhamento | Qt::AlignVCenter), t);
                           }});
    }
    // the width of a text in millimetres, measured at the drawing's resolution
    static double largura(const QString &t, double pontos, bool negrito)
    {
        static const QImage medidor = [] {
            QImage i(1, 1, QImage::Format_Mono);
            i.setDotsPerMeterX(int(ResolucaoDesenhoPDF / 0.0254 + 0.5));
            i.setDotsPerMeterY(int(ResolucaoDesenhoPDF / 0.0254 + 0.5));
            return i;
        }();
        return QFontMetricsF(fonte(pontos, negrito), &medidor).horizontalAdvance(t);
    }
    // a text in lines of `limite` millimetres, broken between words; a word
    // longer than the line is broken where the line ends
    static QStringList quebrar(const QString &t, double pontos, bool negrito, double limite)
    {
        QStringList r;
        QString linha;
        for (QString palavra : t.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString junta = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
            if (largura(junta, pontos, negrito) <= limite) {
                linha = junta;
                continue;
            }
            if (!linha.isEmpty())
                r << linha;
            while (palavra.size() > 1 && largura(palavra, pontos, negrito) > limite) {
                qsizetype cabe = palavra.size() - 1;
                while (cabe > 1 && largura(palavra.left(cabe), pontos, negrito) > limite)
                    --cabe;
                r << palavra.left(cabe);
                palavra = palavra.mid(cabe);
            }
            linha = palavra;
        }
        if (!linha.isEmpty() || r.isEmpty())
            r << linha;
        return r;
    }
    // a text in as many lines of the width as it needs, broken between words
    void paragrafo(const QString &t, double pontos, bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft)
    {
        for (const QString &linha : quebrar(t, pontos, negrito, larguraUtil()))
            if (!linha.isEmpty())
                texto(linha, pontos, negrito, alinhamento);
    }
    // a text kept on one line: the font made smaller until it fits
    void linhaInteira(const QString &t, double pontos, bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft)
    {
        while (pontos > 4 && largura(t, pontos, negrito) > larguraUtil())
            pontos -= 0.5;
        texto(t, pontos, negrito, alinhamento);
    }
    void regua()
    {
        blocos_.push_back({2.0, [](QPainter &p, double x, double y, double w) {
                               p.save();
                               p.setPen(QPen(Qt::black, 0.2));
                               p.drawLine(QPointF(x, y + 1.0), QPointF(x + w, y + 1.0));
                               p.restore();
                           }});
    }
    void espaco(double h)
    {
        blocos_.push_back({h, [](QPainter &, double, double, double) {}});
    }
    // label on the left, value on the right
    void par(const QString &rotulo, const QString &valor, double pontos, bool negrito = false)
    {
        const double h = alturaLinha(pontos);
        blocos_.push_back({h, [=](QPainter &p, double x, double y, double w) {
                               p.setFont(fonte(pontos, negrito));
                               p.drawText(QRectF(x, y, w, h), int(Qt::AlignLeft | Qt::AlignVCenter), rotulo);
                               p.drawText(QRectF(x, y, w, h), int(Qt::AlignRight | Qt::AlignVCenter), valor);
                           }});
    }

    void itens()
    {
        const double pc = f_.pequeno;
        const double h = f_.linhaItem;
        if (f_.colunasSeparadas) {
            // code, description, quantity, unit value, total
            const double cols[] = {0.0, 0.12, 0.62, 0.74, 0.87};
            const double fim[] = {0.12, 0.62, 0.74, 0.87, 1.0};
            cabecalhoItens_ = blocos_.size();
            blocos_.push_back({h, [=](QPainter &p, double x, double y, double w) {
                                   p.setFont(fonte(pc, true));
                                   const char *t[] = {"Código", "Descrição", "Qtde", "Vlr. Unitário", "Vlr Total"};
                                   for (int i = 0; i < 5; ++i)
                                       p.drawText(QRectF(x + cols[i] * w, y, (fim[i] - cols[i]) * w, h),
                                                  int((i >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter),
                                                  QString::fromUtf8(t[i]));
                               }});
            // each column's text in as many lines of its width as it needs:
            // a long description or code goes on below, never over the next column
            for (const DadosDANFE::Item &it : c_.dados.itens) {
                const QString v[] = {it.cProd, it.xProd, quantidade(it.qCom), dinheiro(it.vUnCom), dinheiro(it.vProd)};
                std::vector<QStringList> linhas;
                std::size_t n = 1;
                for (int i = 0; i < 5; ++i) {
                    linhas.push_back(quebrar(v[i], pc, false, (fim[i] - cols[i]) * larguraUtil() - 1));
                    n = std::max<std::size_t>(n, linhas.back().size());
                }
                blocos_.push_back({h * double(n), [=](QPainter &p, double x, double y, double w) {
                                       p.setFont(fonte(pc));
                                       for (int i = 0; i < 5; ++i)
                                           for (qsizetype l = 0; l < linhas[std::size_t(i)].size(); ++l)
                                               p.drawText(QRectF(x + cols[i] * w, y + double(l) * h,
                                                                 (fim[i] - cols[i]) * w - 1, h),
                                                          int((i >= 2 ? Qt::AlignRight : Qt::AlignLeft) |
                                                              Qt::AlignVCenter),
                                                          linhas[std::size_t(i)][l]);
                                   },
                                   true});
            }
            return;
        }
        // the roll: code and description on one line, the numbers below
        texto(QStringLiteral("Código Descrição"), pc, true);
        par(QStringLiteral("Qtde x Vlr. Unitário"), QStringLiteral("Vlr Total"), pc, true);
        for (const DadosDANFE::Item &it : c_.dados.itens) {
            paragrafo(it.cProd + QLatin1Char(' ') + it.xProd, pc);
            par(quantidade(it.qCom) + QStringLiteral(" x ") + dinheiro(it.vUnCom), dinheiro(it.vProd), pc);
        }
    }

    void qr()
    {
        const double lado = f_.qr;
        const MatrizQR m = matriz_;
        blocos_.push_back({lado + 2, [=](QPainter &p, double x, double y, double w) {
                               if (m.lado == 0)
                                   return; // no consult URL: the receipt without its QR code
                               // the quiet zone of four modules inside the side
                               const double modulo = lado / (m.lado + 8);
                               const double x0 = x + (w - lado) / 2 + 4 * modulo, y0 = y + 1 + 4 * modulo;
                               p.save();
                               p.setPen(Qt::NoPen);
                               p.setBrush(Qt::black);
                               // each run of dark modules of a row as one rectangle
                               for (int r = 0; r < m.lado; ++r)
                                   for (int col = 0; col < m.lado;) {
                                       if (!m.escuro(col, r)) {
                                           ++col;
                                           continue;
                                       }
                                       int fimRun = col;
                                       while (fimRun < m.lado && m.escuro(fimRun, r))
                                           ++fimRun;
                                       p.drawRect(QRectF(x0 + col * modulo, y0 + r * modulo, (fimRun - col) * modulo,
                                                         modulo));
                                       col = fimRun;
                                   }
                               p.restore();
                           }});
    }

    void montar()
    {
        const DadosDANFE &d = c_.dados;
        const double n = f_.corpo;
        const Qt::Alignment centro = Qt::AlignHCenter;
        paragrafo(d.emitNome, n, true, f_.colunasSeparadas ? Qt::AlignLeft : centro);
        texto(QStringLiteral("CNPJ: ") + d.emitCNPJ + QStringLiteral("   IE: ") + d.emitIE, n, false,
              f_.colunasSeparadas ? Qt::AlignLeft : centro);
        paragrafo(d.emitEndereco + QStringLiteral(" - ") + d.emitBairroCep + QStringLiteral(" - ") + d.emitMunicipio,
                  f_.pequeno + 1, false, f_.colunasSeparadas ? Qt::AlignLeft : centro);
        regua();
        paragrafo(QStringLiteral("DANFE NFC-e Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), n, true,
                  centro);
        texto(QStringLiteral("Não permite aproveitamento de crédito de ICMS"), f_.pequeno + 1, false, centro);
        regua();
        itens();
        regua();
        par(QStringLiteral("Qtde Total Itens:"), QString::number(d.itens.size()), n);
        // the items are printed at their price; what their discounts take off follows
        if (d.vDesc > 0.004)
            par(QStringLiteral("Desconto R$"), dinheiro(d.vDesc), n);
        par(QStringLiteral("Valor Total R$"), dinheiro(d.vNF), n, true);
        // the IBS and CBS of the document, in its tax information
        if (d.comIbsCbs)
            paragrafo(InformacaoIbsCbs(d.vBCIBSCBS, d.vIBS, d.vCBS), f_.pequeno + 1);
        regua();
        par(QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago R$"), n, true);
        par(c_.especie, dinheiro(d.vNF), n);
        regua();
        paragrafo(QStringLiteral("Número NFCe : ") + d.nNF + QStringLiteral("   Série ") + d.serie +
                      QStringLiteral("   Data Emissão ") + emissao(d.dhEmi),
                  n);
        if (!c_.urlChave.isEmpty()) {
            texto(QStringLiteral("Consulte pela Chave de Acesso em"), f_.pequeno + 1, false, centro);
            paragrafo(c_.urlChave, n, true, centro);
        }
        texto(QStringLiteral("Chave de Acesso"), f_.titulo, true, centro);
        linhaInteira(ChaveEmGruposNFCe(d.chave), n, false, centro);
        regua();
        texto(QStringLiteral("Consumidor"), f_.titulo, true, centro);
        texto(QStringLiteral("Consumidor não identificado"), n, false, centro);
        espaco(1);
        texto(QStringLiteral("Consulte via leitor QRCODE"), n, false, centro);
        qr();
        regua();
        texto(QStringLiteral("Protocolo Autorização"), n, true, centro);
        texto(d.protocolo, n, false, centro);
    }

    CupomNFCe c_;
    Formato f_;
    MatrizQR matriz_;
    std::vector<Bloco> blocos_;
    std::optional<std::size_t> cabecalhoItens_; // the block of the A4 item column headings
    std::vector<std::vector<std::size_t>> paginas_;
};

} // namespace

QString ChaveEmGruposNFCe(const QString &chave)
{
    QStringList grupos;
    for (int i = 0; i < chave.size(); i += 4)
        grupos << chave.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

bool LerCupomNFCe(const QByteArray &xml, const QString &urlConsulta, CupomNFCe &cupom, QString &erro)
{
    cupom = CupomNFCe{};
    if (!LerDadosDANFE(xml, cupom.dados, erro))
        return false;
    cupom.urlConsulta = urlConsulta.trimmed();
    if (xmlnfe::Doc doc = xmlnfe::ler(xml))
        if (xmlNode *supl = xmlnfe::achar(xmlDocGetRootElement(doc.get()), "infNFeSupl"))
            cupom.urlChave = xmlnfe::texto(supl, "urlChave").trimmed();
    return true;
}

DocumentoDesenhado DocumentoCupomNFCe(const CupomNFCe &cupom, FormatoCupomNFCe formato)
{
    auto desenho = std::make_shared<DesenhoCupom>(cupom, formato == FormatoCupomNFCe::A4 ? kA4 : kBobina);
    DocumentoDesenhado doc;
    doc.titulo = QStringLiteral("NFCe ") + cupom.dados.chave;
    doc.paginas = desenho->paginas();
    doc.folha = desenho->folha();
    doc.desenhar = [desenho](QPainter &p, const QRectF &, int pagina) { desenho->desenhar(p, pagina); };
    return doc;
}
