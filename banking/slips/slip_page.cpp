/*
 * Builds and paints the printed page of a bank slip, which shows the same title in three parts one
 * below the other. A fixed table of boxes becomes a list of named elements, and each TBoleto
 * starts as a copy of it. PrepararBoleto then writes the title's texts, logos and bar pattern into
 * the elements by name, and Desenhar paints them in layout units of 1/96 inch. The functions at
 * the end prepare the slips first and then hand a page-drawing callback to the preview, printer,
 * image or PDF output. Two static caches, of logos and of shaped text lines, are shared by the
 * slips.
 */
#include "slip_page.h"

#include "banking/slipkit/slip_error.h"

#include "core/kernel/startup.h"
#include "core/report/drawing_output.h"
#include "core/report/format_float.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QTextLayout>
#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <algorithm>
#include <stdexcept>

namespace {

// the three parts: the suffix of their element names and how far below the
// first each lies
const char *const kSufixo[3] = {"", "2", "3"};
// Only the ruled lines are moved by these offsets. The element table carries its own y for each
// part, often a pixel or more off the plain sum, so a change here has to be made in the table too.
const int kDeslocamento[3] = {0, 360, 719};

// Tested in y alone: a row with this y makes no element for that part, whatever its x, width and
// height say. Real positions in the table are positive, so -1 cannot clash with one.
constexpr int kNenhum = -1;

// One value for each part of the page, indexed 0 to 2 like kSufixo. There is no range check: an
// index other than 0 or 1 gives the third value.
struct Linha3
{
    int p1, p2, p3;
    int operator[](int i) const { return i == 0 ? p1 : i == 1 ? p2 : p3; }
};

// one row of the element table: per part its x, y (kNenhum where the part
// lacks it), width and height
struct Modelo
{
    const char *nome; // the part-1 name; parts 2 and 3 add "2" and "3" unless `nomes` says
    ElementoBoleto::Tipo tipo;
    Linha3 x, y, w, h;
    // Point size of the text on paper; 0 in the picture rows, which make no font.
    double pontos;
    bool negrito;
    Qt::Alignment alinhamento;
    const char *texto = "";
    // Once one of the three is set, the suffix rule is off for the whole row, and a part left null
    // has no element.
    const char *nomes[3] = {nullptr, nullptr, nullptr};
};

// One-letter names keep the table rows short: E, C and D align left, centre and right, while R, T
// and F are a caption, a data text and a picture. Desenhar paints R and T alike.
constexpr Qt::Alignment E = Qt::AlignLeft, C = Qt::AlignHCenter, D = Qt::AlignRight;
constexpr ElementoBoleto::Tipo R = ElementoBoleto::Rotulo, T = ElementoBoleto::Dado, F = ElementoBoleto::Figura;

// For a measure that is the same in all three parts.
Linha3 todos(int v) { return {v, v, v}; }

// Returns the rows in painting order. PrepararBoleto and the drawing code find elements by these
// names, so renaming a row here without its users makes the lookup throw when a slip is prepared.
std::vector<Modelo> modelos()
{
    // Two rows of boxes share these heights, first for the captions and then, with the V, for the
    // values 11 or 12 units lower: the caption at 84 has its value at 96, the one at 444 has it at
    // 455.
    const Linha3 yDatas{84, 444, 803}, yDatasV{96, 455, 814}, yUso{109, 468, 827}, yUsoV{120, 479, 838};
    std::vector<Modelo> m = {
        {"LogoMarca", F, todos(4), {5, 363, 723}, todos(130), todos(30), 0, false, E, "", {"LogoMarca1", "LogoMarca2", "LogoMarca3"}},
        {"txtCodigoBanco", T, todos(136), {5, 365, 724}, todos(84), todos(30), 18, true, C},
        {"txtNomeBanco", T, {0, 8, 8}, {16, 378, 737}, todos(136), {19, 17, 17}, 8, true, C},
        {"lblReciboSacado", R, todos(224), {14, kNenhum, kNenhum}, todos(481), todos(19), 12, false, D, "Recibo do Sacado"},
        {"lblFichaCaixa", R, todos(224), {kNenhum, 376, kNenhum}, todos(481), todos(19), 12, false, D, "Ficha de Caixa", {nullptr, "lblFichaCaixa", nullptr}},
        {"txtLinhaDigitavel", T, todos(224), {kNenhum, kNenhum, 735}, todos(481), todos(19), 12, false, C},
        {"lblLocalPagamento", R, todos(0), {36, 396, 755}, todos(510), todos(11), 6, false, E, "Local de Pagamento"},
        {"txtLocalPagamento", T, todos(8), {46, 407, 766}, todos(502), todos(15), 8, false, E},
        {"lblDataVencimento", R, todos(516), {36, 396, 755}, {53, 190, 190}, todos(11), 6, false, E, "Vencimento"},
        {"txtDataVencimento", T, {512, 510, 510}, {46, 406, 765}, {177, 179, 179}, {17, 16, 16}, 9, true, D},
        {"lblNomeCedente", R, todos(0), {61, 420, 779}, todos(510), todos(11), 6, false, E, "Cedente"},
        {"txtNomeCedente", T, todos(8), {71, 431, 790}, todos(502), todos(15), 8, false, E},
        {"lblAgenciaCodigoCedente", R, todos(516), {61, 420, 779}, todos(190), todos(11), 6, false, E, "Agência/Código Cedente"},
        {"txtAgenciaCodigoCedente", T, todos(510), {71, 431, 790}, todos(179), todos(15), 8, false, D},
        {"lblDataDocumento", R, todos(0), yDatas, todos(129), todos(11), 6, false, E, "Data do Documento"},
        {"txtDataDocumento", T, todos(8), yDatasV, todos(117), todos(15), 8, false, C},
        {"lblNumeroDocumento", R, todos(132), yDatas, todos(95), todos(11), 6, false, E, "Número do Documento"},
        {"txtNumeroDocumento", T, todos(128), yDatasV, todos(103), todos(15), 8, false, C},
        {"lblEspecieDocumento", R, todos(234), yDatas, todos(69), todos(11), 6, false, E, "Espécie Doc."},
        {"txtEspecieDocumento", T, todos(230), yDatasV, todos(79), todos(15), 8, false, C},
        {"lblAceite", R, todos(314), yDatas, todos(61), todos(11), 6, false, E, "Aceite"},
        {"txtAceite", T, todos(310), yDatasV, todos(71), todos(15), 8, false, C},
        {"lblDataProcessamento", R, todos(386), yDatas, todos(117), todos(11), 6, false, E, "Data do Processamento"},
        {"txtDataProcessamento", T, todos(381), yDatasV, todos(128), todos(15), 8, false, C},
        {"lblNossoNumero", R, todos(516), yDatas, todos(190), todos(11), 6, false, E, "Nosso Número"},
        {"txtNossoNumero", T, todos(510), yDatasV, todos(179), todos(15), 9, false, D},
        {"lblUsoBanco", R, todos(0), yUso, todos(129), todos(11), 6, false, E, "Uso do Banco"},
        {"txtUsoBanco", T, todos(8), yUsoV, todos(117), todos(15), 8, false, C},
        {"lblCarteira", R, todos(132), yUso, todos(45), todos(11), 6, false, E, "Carteira"},
        {"txtCarteira", T, todos(128), yUsoV, todos(53), todos(15), 8, false, C},
        {"lblEspecieMoeda", R, todos(184), yUso, todos(47), todos(11), 6, false, E, "Espécie"},
        {"txtEspecieMoeda", T, todos(179), yUsoV, todos(52), todos(15), 8, false, C},
        {"lblQuantidadeMoeda", R, todos(234), yUso, todos(143), todos(11), 6, false, E, "Quantidade"},
        {"txtQuantidadeMoeda", T, todos(230), yUsoV, todos(153), todos(15), 8, false, C},
        {"lblValorMoeda", R, todos(386), yUso, todos(117), todos(11), 6, false, E, "Valor"},
        {"txtValorMoeda", T, todos(381), yUsoV, todos(128), todos(15), 8, false, C},
        {"lblValorDocumento", R, todos(516), yUso, {101, 190, 190}, todos(11), 6, false, E, "(=) Valor do Documento"},
        {"txtValorDocumento", T, {512, 510, 510}, {118, 478, 837}, {177, 179, 179}, {23, 16, 16}, 9, true, D},
        {"lblInstrucoes", R, todos(0), {132, 492, 851}, todos(510), todos(11), 6, false, E,
         "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"},
        {"txtInstrucoes", ElementoBoleto::Bloco, todos(8), {144, 503, 862}, todos(502), todos(105), 7, false, E},
        {"LogoEmpresa", F, {375, 376, 375}, {144, 504, 864}, todos(130), todos(40), 0, false, E, "", {"LogoEmpresa1", "LogoEmpresa2", "LogoEmpresa3"}},
        {"lblValorDescontoAbatimento", R, todos(516), {133, 492, 851}, todos(190), todos(11), 6, false, E, "(-) Desconto/Abatimento"},
        {"txtValorDescontoAbatimento", T, todos(510), {144, 503, 862}, todos(179), todos(15), 8, false, D},
        {"txtValorDescontoAbatimentoB", T, todos(510), {168, 527, 886}, todos(179), todos(15), 8, false, D},
        {"lblValorMoraMulta", R, todos(516), {181, 540, 899}, todos(190), todos(11), 6, false, E, "(+) Mora/Multa", {"lblValorMoraMulta", "lblMoraMulta2", "lblMoraMulta3"}},
        {"txtValorMoraMulta", T, todos(510), {192, 551, 910}, todos(179), todos(15), 8, false, D},
        {"txtValorMoraMultaB", T, todos(510), {216, 575, 934}, todos(179), todos(16), 8, false, D},
        {"lblValorCobrado", R, todos(516), {229, 588, 947}, todos(190), todos(11), 6, false, E, "(=) Valor Cobrado"},
        {"txtValorCobrado", T, todos(510), {240, 599, 958}, todos(179), todos(15), 8, false, D},
        {"lblSacado", R, todos(0), {253, 612, 971}, todos(510), todos(11), 6, false, E, "Sacado"},
        {"txtSacadoNome", T, todos(8), {264, 623, 982}, todos(502), todos(15), 8, false, E},
        {"txtSacadoRuaNumeroComplemento", T, todos(8), {279, 638, 997}, todos(502), todos(15), 8, false, E},
        {"txtSacadoCEPBairroCidadeEstado", T, todos(8), {294, 653, 1012}, todos(502), todos(16), 8, false, E},
        {"lblSacadoCPFCGC", R, todos(516), {253, 612, 971}, todos(190), todos(11), 6, false, E, "CPF/CNPJ do Sacado"},
        {"txtSacadoCPFCGC", T, todos(528), {264, 623, 982}, todos(181), todos(25), 8, false, E},
        {"lblCodigoBaixa", R, todos(516), {283, 641, 1000}, todos(190), todos(11), 6, false, E, "Código de Baixa"},
        {"txtCodigoBaixa", T, todos(528), {294, 653, 1012}, todos(181), todos(16), 8, false, E},
        {"lblRecebidoComCheque", R, todos(0), {310, kNenhum, kNenhum}, todos(233), todos(11), 6, false, E,
         "Recebimento através do cheque núm.                             do banco"},
        {"lblRecebidoComChequeB", R, todos(0), {318, kNenhum, kNenhum}, todos(233), todos(11), 6, false, E,
         "Esta quitação só terá validade após o pagamento do cheque pelo"},
        {"lblRecebidoComChequeC", R, todos(0), {326, kNenhum, kNenhum}, todos(233), todos(11), 6, false, E, "banco sacado."},
        {"lblAutenticacaoMecanica", R, todos(516), {311, 670, kNenhum}, todos(190), todos(11), 6, false, E, "Autenticação mecânica"},
        {"lblAutenticacaoMecanica3", R, todos(516), {kNenhum, kNenhum, 1029}, todos(190), todos(11), 6, false, E,
         "Autenticação mecânica - Ficha de Compensação", {nullptr, nullptr, "lblAutenticacaoMecanica3"}},
        {"imgCodigoBarras", F, todos(0), {kNenhum, kNenhum, 1034}, todos(389), todos(49), 0, false, E},
    };
    return m;
}

// A rule is kept as a box with no height or no width, and Desenhar draws it from the top left
// corner over that width and height. Font and text keep their defaults, since a rule has neither.
void regua(std::vector<ElementoBoleto> &el, const QString &nome, ElementoBoleto::Tipo tipo, QRect caixa)
{
    ElementoBoleto e;
    e.nome = nome;
    e.tipo = tipo;
    e.caixa = caixa;
    el.push_back(std::move(e));
}

// Adds the grid of each part and then the two dotted lines between the parts. The numbers are
// those of the first part; the offset moves them, so the rule at 35 lies at 395 in the second part
// and at 754 in the third.
void regras(std::vector<ElementoBoleto> &el)
{
    for (int parte = 0; parte < 3; ++parte) {
        const int d = kDeslocamento[parte];
        const QString p = QString::number(parte + 1);
        for (int y : {35, 59, 83, 108, 132, 252, 309})
            regua(el, QStringLiteral("shpH%1_%2").arg(y).arg(p), ElementoBoleto::Linha, QRect(0, y + d, 721, 0));
        // The short rules divide the right-hand column alone: they start at 512 and end at 512 +
        // 209 = 721, where the full-width rules end too.
        for (int y : {156, 180, 204, 228})
            regua(el, QStringLiteral("shpC%1_%2").arg(y).arg(p), ElementoBoleto::Linha, QRect(512, y + d, 209, 0));
        const struct {
            int x, y1, y2;
        } verticais[] = {{512, 36, 252}, {125, 84, 132}, {229, 84, 132}, {381, 84, 132}, {309, 84, 108}, {180, 109, 133}};
        // The table gives start and end, the box wants a height: the rule at x 125 runs from 84 to
        // 132, so in the third part it starts at 803 and is 48 high.
        for (const auto &v : verticais)
            regua(el, QStringLiteral("shpV%1_%2_%3").arg(v.x).arg(v.y1).arg(p), ElementoBoleto::Linha,
                  QRect(v.x, v.y1 + d, 0, v.y2 - v.y1));
    }
    // These two heights repeat kDeslocamento as plain numbers, so they have to follow when the
    // parts are moved.
    regua(el, QStringLiteral("shpCorte1"), ElementoBoleto::Pontilhado, QRect(0, 360, 721, 0));
    regua(el, QStringLiteral("shpCorte2"), ElementoBoleto::Pontilhado, QRect(0, 719, 721, 0));
}

// Gives the element's name in a part, or an empty string when the part has none. txtAceite becomes
// txtAceite, txtAceite2 and txtAceite3, whereas lblFichaCaixa lists a name for the second part
// alone and is left out of the others.
QString nomeNaParte(const Modelo &m, int parte)
{
    if (m.nomes[parte])
        return QString::fromLatin1(m.nomes[parte]);
    if (m.nomes[0] || m.nomes[1] || m.nomes[2])
        return {};
    return QString::fromLatin1(m.nome) + QString::fromLatin1(kSufixo[parte]);
}

// A null date prints as an empty box.
QString dataBoleto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The amount with its currency, for the sentences of the instructions. The value box of the slip
// is filled without this prefix.
QString reais(const Decimal &v) { return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), v); }

// a file beside the program; a name is reduced to its last component, so
// nothing outside the program's folder is read
QString arquivoDoPrograma(const QString &nome)
{
    // A name such as logos/firm.bmp is cut to firm.bmp. An empty name stays an empty string, which
    // carregar takes as no picture. The folder is joined without a separator, so PastaDoPrograma
    // has to end in one.
    const QString arquivo = QFileInfo(nome.trimmed()).fileName();
    return arquivo.isEmpty() ? QString() : PastaDoPrograma() + arquivo;
}

// A logo read once while its file stays the same: the slips of a batch
// share one picture, which a PDF then holds once instead of once a page.
QImage carregar(const QString &caminho)
{
    // No name and no file both give a null image, which Desenhar leaves unpainted; a missing logo
    // does not stop the slip.
    if (caminho.isEmpty())
        return {};
    const QFileInfo arquivo(caminho);
    if (!arquivo.exists())
        return {};
    struct Lida {
        QDateTime alterado;
        qint64 tamanho = 0;
        QImage imagem;
    };
    // Guards the table of pictures below. The lock is held until the image has been copied for the
    // return, because the reference into the table is only good while nobody else inserts.
    static QMutex trava;
    static QHash<QString, Lida> lidas;
    const QMutexLocker bloqueio(&trava);
    Lida &l = lidas[caminho];
    // A path seen for the first time gets an empty entry, whose null image forces the read. Later
    // the file is read again when its time or size has changed, so a replaced logo shows without a
    // restart. A file that could not be decoded leaves a null image and is tried again at the next
    // call.
    if (l.imagem.isNull() || l.alterado != arquivo.lastModified() || l.tamanho != arquivo.size()) {
        l.imagem.load(caminho);
        l.alterado = arquivo.lastModified();
        l.tamanho = arquivo.size();
    }
    return l.imagem;
}

QFont fonteBoleto(const ElementoBoleto &e, double dpi)
{
    // Arial's metrics; the painter's unit is the 96-per-inch pixel of the
    // layout, so the point size is taken against that and not the device's
    QFont f(QStringLiteral("Arial"));
    // Asks for a similar sans-serif face where Arial is not installed.
    f.setStyleHint(QFont::Helvetica);
    // Qt turns points into units as size × dpi / 72, so dividing by the dpi here cancels the
    // device. For 8 points at 600 dpi the font is set to 1.28, which gives 1.28 × 600 / 72 = 10.67
    // units, the same as 8 × 96 / 72.
    f.setPointSizeF(e.pontos * 96.0 / dpi);
    f.setBold(e.negrito);
    return f;
}

// Characters of the pattern stand in turn for a bar and a space, beginning with a bar; '1' is
// three units wide and anything else one. The pattern 10010 has 9 units, so in a box 90 wide the
// bars start at 0, 40 and 80 and are 30, 10 and 10 wide.
void desenharBarras(QPainter &p, const QRect &caixa, const QString &padrao)
{
    int unidades = 0;
    for (QChar c : padrao)
        unidades += c == QLatin1Char('1') ? 3 : 1;
    // An empty pattern would divide by zero below.
    if (unidades == 0)
        return;
    const double unidade = double(caixa.width()) / unidades;
    double x = caixa.left();
    // every bar in one call: one fill of the page for the whole code
    QList<QRectF> barras;
    // With an odd length there is one bar more than there are spaces, hence the extra place.
    barras.reserve(padrao.size() / 2 + 1);
    for (int k = 0; k < padrao.size(); ++k) {
        const double largura = (padrao[k] == QLatin1Char('1') ? 3 : 1) * unidade;
        if (k % 2 == 0)
            barras.append(QRectF(x, caixa.top(), largura, caixa.height()));
        // Spaces move the position too, though nothing is drawn for them.
        x += largura;
    }
    p.save();
    // Smoothed edges would turn grey and an outline would widen the bars at the cost of the
    // spaces, so both are switched off.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRects(barras);
    p.restore();
}

// A line of text laid out once: its glyphs and its natural width. The
// captions are the same on every slip of a batch, so each text in each font
// is shaped once and its glyphs drawn again.
struct LinhaPreparada
{
    // A list, because a text can need more than one font when the chosen one lacks a character.
    // The positions count from the top left corner of the line.
    QList<QGlyphRun> glifos;
    double largura = 0;
};

// The result points into the static table and holds only until the next call, which may insert an
// entry or empty the table. Use it before asking for another line.
const LinhaPreparada &linhaPreparada(const ElementoBoleto &e, QPaintDevice *dispositivo, double dpi)
{
    static QHash<QString, LinhaPreparada> preparadas;
    // The key has to name everything that changes the shaping: text, size, weight and resolution.
    // A 6-point regular caption at 96 dpi gives Vencimento|6R96. An attribute added to fonteBoleto
    // from the element must be added here as well, or one style would be drawn with the glyphs of
    // another.
    const QString chave = e.texto + QLatin1Char('|') + QString::number(e.pontos) + QLatin1Char(e.negrito ? 'N' : 'R') +
                          QString::number(dpi);
    auto it = preparadas.find(chave);
    if (it != preparadas.end())
        return *it;
    // Names, numbers and dates differ from slip to slip and would make the table grow with every
    // batch. Past the limit it is simply emptied, and the captions are shaped again when next
    // needed.
    if (preparadas.size() > 20000)
        preparadas.clear();
    // laid out for the device drawn on: its font size is taken at the
    // device's resolution, as the painter's own text is (a layout of no
    // device would take the screen's and shrink the glyphs by its ratio)
    QTextLayout layout(e.texto, fonteBoleto(e, dpi), dispositivo);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(opcao);
    layout.beginLayout();
    QTextLine linha = layout.createLine();
    if (linha.isValid())
        linha.setPosition(QPointF(0, 0));
    layout.endLayout();
    LinhaPreparada l;
    // The glyphs can be taken only after endLayout.
    l.glifos = layout.glyphRuns();
    l.largura = linha.isValid() ? linha.naturalTextWidth() : 0;
    return *preparadas.insert(chave, l);
}

// The page's lines of text gathered by font and drawn at the end, each
// font's glyphs in one run: the page then holds one text object a font
// instead of one a caption (a PDF page of slips is mostly captions, and
// every object costs its own state, font and position operators).
class TextoDaPagina
{
public:
    // Adds the origin to each position, so that lines from different boxes can share one run drawn
    // at (0, 0). Glyphs and positions are parallel lists and must grow together. All lines
    // gathered here must belong to the same painter scale.
    void juntar(const QGlyphRun &g, const QPointF &origem)
    {
        // A linear search is enough, as a page uses few fonts.
        auto it = std::find_if(fontes_.begin(), fontes_.end(),
                               [&](const PorFonte &f) { return f.fonte == g.rawFont(); });
        if (it == fontes_.end()) {
            fontes_.push_back({g.rawFont(), {}, {}});
            it = fontes_.end() - 1;
        }
        it->glifos += g.glyphIndexes();
        for (const QPointF &posicao : g.positions())
            it->posicoes.append(posicao + origem);
    }
    void desenhar(QPainter &p)
    {
        p.setPen(Qt::black);
        for (const PorFonte &f : fontes_) {
            QGlyphRun r;
            r.setRawFont(f.fonte);
            r.setGlyphIndexes(f.glifos);
            r.setPositions(f.posicoes);
            p.drawGlyphRun(QPointF(0, 0), r);
        }
        // The gathered text is used up, so a second call would paint nothing.
        fontes_.clear();
    }

private:
    struct PorFonte {
        QRawFont fonte;
        QList<quint32> glifos;
        QList<QPointF> posicoes;
    };
    std::vector<PorFonte> fontes_;
};

// One line of text in its box, as its alignment says. A text wider than its
// box is narrowed to fit, never cut or wrapped (the typeable line must stay
// whole); the others join the page's text.
void desenharLinha(QPainter &p, const ElementoBoleto &e, double dpi, TextoDaPagina &texto)
{
    const LinhaPreparada &l = linhaPreparada(e, p.device(), dpi);
    const QRectF caixa(e.caixa);
    double x = caixa.left();
    if (l.largura > caixa.width() && l.largura > 0) {
        p.save();
        p.translate(caixa.left(), 0);
        p.scale(caixa.width() / l.largura, 1);
        for (const QGlyphRun &g : l.glifos)
            p.drawGlyphRun(QPointF(0, caixa.top()), g);
        p.restore();
        return;
    }
    if (e.alinhamento & Qt::AlignRight) {
        // The edge of a QRectF is left plus width, unlike that of a QRect. In the box at 510 with
        // width 179 it is 689, so a text 60 wide starts at 629.
        x = caixa.right() - l.largura;
    } else if (e.alinhamento & Qt::AlignHCenter) {
        x = caixa.left() + (caixa.width() - l.largura) / 2;
    }
    for (const QGlyphRun &g : l.glifos)
        texto.juntar(g, QPointF(x, caixa.top()));
}

// the layout with its design texts, built once: every slip starts from a
// copy of it (its texts and pictures are shared until a slip writes them)
const std::vector<ElementoBoleto> &elementosDoModelo()
{
    // The rules go in first, then the rows of the table part by part, leaving out the parts a row
    // does not have. Data rows carry no design text, and Desenhar passes over an empty text until
    // a slip fills it.
    static const std::vector<ElementoBoleto> modelo = [] {
        std::vector<ElementoBoleto> v;
        regras(v);
        for (const Modelo &m : modelos()) {
            for (int parte = 0; parte < 3; ++parte) {
                const QString nome = nomeNaParte(m, parte);
                if (m.y[parte] == kNenhum || nome.isEmpty())
                    continue;
                ElementoBoleto e;
                e.nome = nome;
                e.tipo = m.tipo;
                e.caixa = QRect(m.x[parte], m.y[parte], m.w[parte], m.h[parte]);
                e.pontos = m.pontos;
                e.negrito = m.negrito;
                e.alinhamento = m.alinhamento;
                e.texto = QString::fromUtf8(m.texto);
                // the bank logos stretch; the company's only in the second part
                e.esticar = m.tipo == F && (m.nome != std::string_view("LogoEmpresa") || parte == 1);
                v.push_back(std::move(e));
            }
        }
        return v;
    }();
    return modelo;
}

} // namespace

// The copy lets each slip write its own values without touching the shared layout.
TBoleto::TBoleto() : elementos(elementosDoModelo()) {}

// Compares the whole name, suffix included, and gives null when there is no such element. The
// pointer goes into the slip's own list, so it holds while no element is added or removed.
const ElementoBoleto *TBoleto::procurar(const QString &nome) const
{
    for (const ElementoBoleto &e : elementos)
        if (e.nome == nome)
            return &e;
    return nullptr;
}

// Throws for an unknown name, so that a mistyped name is noticed at once and not printed as an
// empty box.
const ElementoBoleto &TBoleto::elemento(const QString &nome) const
{
    if (const ElementoBoleto *e = procurar(nome))
        return *e;
    throw std::out_of_range("elemento do boleto: " + nome.toStdString());
}

// Shares the lookup of the const version; the cast only takes back the const added on the same
// line.
ElementoBoleto &TBoleto::elemento(const QString &nome)
{
    return const_cast<ElementoBoleto &>(static_cast<const TBoleto &>(*this).elemento(nome));
}

// Expects a painter whose unit is the millimetre. After the left margin the scale of 25.4 / 96
// makes the unit one layout pixel, so the 721-wide grid measures about 190.8 mm on any device. The
// painter's state is restored at the end.
void TBoleto::Desenhar(QPainter &p) const
{
    p.save();
    p.translate(MargemEsquerdaMM, 0);
    p.scale(25.4 / 96, 25.4 / 96);
    // Needed to cancel the device's resolution in the font sizes, see fonteBoleto.
    const double dpi = p.device()->logicalDpiY();
    // the rules first, each kind in one path
    QPen fina(Qt::black);
    fina.setWidthF(1);
    QList<QLine> linhas, pontilhados;
    // The end point is built from width and height because bottomRight of a QRect lies one unit
    // short: for the rule at 35 it would be (720, 34), a slanted line instead of a level one.
    for (const ElementoBoleto &e : elementos)
        if (e.tipo == ElementoBoleto::Linha || e.tipo == ElementoBoleto::Pontilhado)
            (e.tipo == ElementoBoleto::Linha ? linhas : pontilhados)
                .append(QLine(e.caixa.topLeft(), e.caixa.topLeft() + QPoint(e.caixa.width(), e.caixa.height())));
    p.setPen(fina);
    p.drawLines(linhas);
    QPen pontos = fina;
    pontos.setStyle(Qt::DotLine);
    p.setPen(pontos);
    p.drawLines(pontilhados);
    p.setPen(Qt::black);
    TextoDaPagina texto;
    for (const ElementoBoleto &e : elementos) {
        switch (e.tipo) {
        case ElementoBoleto::Linha:
        case ElementoBoleto::Pontilhado:
            break;
        case ElementoBoleto::Figura:
            // A bar pattern goes before a picture, and a figure with neither stays blank.
            if (!e.barras.isEmpty()) {
                desenharBarras(p, e.caixa, e.barras);
            } else if (!e.imagem.isNull()) {
                p.save();
                p.setClipRect(e.caixa);
                // Without stretching, one image pixel takes one layout unit from the top left
                // corner, and the clip cuts off what reaches beyond the box.
                if (e.esticar)
                    p.drawImage(QRectF(e.caixa), e.imagem);
                else
                    p.drawImage(QRectF(e.caixa.topLeft(), QSizeF(e.imagem.size())), e.imagem);
                p.restore();
            }
            break;
        default:
            if (e.texto.isEmpty())
                break;
            // Only a block wraps, and lines that do not fit its height are cut by the clip. Other
            // texts stay on one line, narrowed if they must be.
            if (e.tipo == ElementoBoleto::Bloco) {
                p.save();
                p.setFont(fonteBoleto(e, dpi));
                p.setClipRect(e.caixa);
                p.drawText(QRectF(e.caixa), int(e.alinhamento | Qt::AlignTop | Qt::TextWordWrap), e.texto);
                p.restore();
            } else {
                desenharLinha(p, e, dpi, texto);
            }
        }
    }
    // Has to come before the restore, since the gathered positions are in layout units.
    texto.desenhar(p);
    p.restore();
}

// Builds the sentences for the instructions box in a fixed order: protest, rebate, discount,
// interest, then the title's own lines. A null protest date or a zero amount leaves its sentence
// out.
QStringList LinhasInstrucao(const TgbTitulo &t)
{
    QStringList linhas;
    if (t.DataProtesto.isValid())
        linhas << QStringLiteral("Protestar em ") + dataBoleto(t.DataProtesto);
    // A rebate without a date of its own is offered until the due date, while the discount and
    // interest sentences below just drop their date.
    if (!t.ValorAbatimento.isZero())
        linhas << QStringLiteral("Conceder abatimento de ") + reais(t.ValorAbatimento) +
                      QStringLiteral(" para pagamento até ") +
                      dataBoleto(t.DataAbatimento.isValid() ? t.DataAbatimento : t.DataVencimento);
    if (!t.ValorDesconto.isZero())
        linhas << QStringLiteral("Conceder desconto de ") + reais(t.ValorDesconto) +
                      QStringLiteral(" por dia de antecipação") +
                      (t.DataDesconto.isValid() ? QStringLiteral(" para pagamento até ") + dataBoleto(t.DataDesconto)
                                                : QString());
    if (!t.ValorMoraJuros.isZero())
        linhas << QStringLiteral("Cobrar juros de ") + reais(t.ValorMoraJuros) + QStringLiteral(" por dia de atraso") +
                      (t.DataMoraJuros.isValid()
                           ? QStringLiteral(" para pagamento a partir de ") + dataBoleto(t.DataMoraJuros)
                           : QString());
    linhas << t.Instrucoes;
    return linhas;
}

// Fills a slip from a title and leaves the title as it was. Every data text is written, the blank
// ones too, so nothing of an earlier title would remain in a reused slip. An exception on the way
// leaves the slip partly filled, and it should then be dropped.
void PrepararBoleto(const TgbTitulo &t, TBoleto &b)
{
    // the bank's texts first: the nosso-número digit is the first lookup that can fail
    const TextosBoleto textos = t.TextosDoBanco();
    // Names the bank's logo file beside the program: code 999 looks for 999.bmp.
    const QString codigo = FormatarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, QLatin1Char('0'));

    const QImage logoBanco = carregar(arquivoDoPrograma(codigo + QStringLiteral(".bmp")));
    // The title's own logo comes first, then the common logo_boleto.bmp when no name is given or
    // the file does not exist. If that is missing too, the box stays blank.
    QString arquivoEmpresa = arquivoDoPrograma(t.LogoMarcaEmpresa);
    if (arquivoEmpresa.isEmpty() || !QFileInfo::exists(arquivoEmpresa))
        arquivoEmpresa = arquivoDoPrograma(QStringLiteral("logo_boleto.bmp"));
    const QImage logoEmpresa = carregar(arquivoEmpresa);
    for (int i = 1; i <= 3; ++i) {
        b.elemento(QStringLiteral("LogoMarca%1").arg(i)).imagem = logoBanco;
        b.elemento(QStringLiteral("LogoEmpresa%1").arg(i)).imagem = logoEmpresa;
    }

    const QString instrucoes = LinhasInstrucao(t).join(QLatin1Char('\n'));
    const QString nomeBanco = t.Cedente.ContaBancaria.Banco.Nome();
    // Becomes the document's title when the slip is output alone.
    b.titulo = QStringLiteral("Cobrança - ") + nomeBanco + QStringLiteral(" - Sacado: ") + t.Sacado.Nome;

    const TgbBanco &banco = t.Cedente.ContaBancaria.Banco;
    const TgbEndereco &end = t.Sacado.Endereco;
    // A payer of type tiOutro keeps the bare number, with no label before it.
    QString inscricao = t.Sacado.NumeroCPFCGC;
    if (t.Sacado.TipoInscricao == tiPessoaFisica)
        inscricao = QStringLiteral("CPF: ") + inscricao;
    else if (t.Sacado.TipoInscricao == tiPessoaJuridica)
        inscricao = QStringLiteral("CNPJ: ") + inscricao;

    // The values are built anew for each part because the blanks between the address pieces
    // differ: two before the city in the first part, four in the others.
    for (int parte = 0; parte < 3; ++parte) {
        const QString s = QString::fromLatin1(kSufixo[parte]);
        const QString brancos = parte == 0 ? QStringLiteral("  ") : QStringLiteral("    ");
        const struct {
            const char *campo;
            QString valor;
        } campos[] = {
            {"txtNomeBanco", nomeBanco},
            {"txtCodigoBanco", banco.Codigo() + QLatin1Char('-') + banco.Digito()},
            {"txtLocalPagamento", t.LocalPagamento.toUpper()},
            {"txtDataVencimento", dataBoleto(t.DataVencimento)},
            {"txtNomeCedente", t.Cedente.Nome.toUpper()},
            {"txtAgenciaCodigoCedente", textos.AgenciaCodigoCedente},
            {"txtDataDocumento", dataBoleto(t.DataDocumento)},
            {"txtNumeroDocumento", t.NumeroDocumento},
            {"txtEspecieDocumento", textos.EspecieDocumento},
            {"txtAceite", t.AceiteDocumento == adNao ? QStringLiteral("N") : QStringLiteral("S")},
            {"txtDataProcessamento", QString()},
            {"txtUsoBanco", QString()},
            {"txtQuantidadeMoeda", QString()},
            {"txtValorMoeda", QString()},
            {"txtNossoNumero", textos.NossoNumero},
            {"txtCarteira", textos.Carteira},
            {"txtEspecieMoeda", QStringLiteral("R$")},
            {"txtValorDocumento", FormatFloat(QStringLiteral("###,##0.00"), t.ValorDocumento)},
            {"txtInstrucoes", instrucoes},
            {"txtValorDescontoAbatimento", QString()},
            {"txtValorDescontoAbatimentoB", QString()},
            {"txtValorMoraMulta", QString()},
            {"txtValorMoraMultaB", QString()},
            {"txtValorCobrado", QString()},
            {"txtSacadoNome", t.Sacado.Nome.toUpper()},
            {"txtSacadoCPFCGC", inscricao},
            {"txtSacadoRuaNumeroComplemento",
             (end.Rua + QStringLiteral(", ") + end.Numero + (parte == 0 ? QStringLiteral("  ") : QStringLiteral("   ")) +
              end.Complemento)
                 .toUpper()},
            {"txtSacadoCEPBairroCidadeEstado",
             (end.CEP() + (parte == 0 ? QStringLiteral("     ") : QStringLiteral("    ")) + end.Bairro + brancos +
              end.Cidade + brancos + end.Estado())
                 .toUpper()},
            {"txtCodigoBaixa", t.SeuNumero},
        };
        // The suffix is added here, so a field listed above must be a table row without names of
        // its own. A field that lacks one of the three parts would throw; the typeable line and
        // the bar code are therefore set separately below.
        for (const auto &c : campos)
            b.elemento(QString::fromLatin1(c.campo) + s).texto = c.valor;
    }

    // The typeable line and the bars come from this one object, so the two always describe the
    // same code. Only the third part has places for them.
    const TgbCobCodBar codigoBarras = t.GerarCodigoBarra();
    b.elemento(QStringLiteral("txtLinhaDigitavel3")).texto = codigoBarras.GerarLinhaDigitavel();
    ElementoBoleto &barras = b.elemento(QStringLiteral("imgCodigoBarras3"));
    // the picture holds the bar pattern, drawn as bars on every device
    barras.barras = codigoBarras.GerarBarras();
    barras.esticar = true;
}

namespace {

// The callback keeps a reference to the vector, not a copy, so the vector must outlive the
// document and keep its size. Pages count from 1: page 1 draws the slip at index 0.
DocumentoDesenhado documento(std::vector<TBoleto> &boletos)
{
    DocumentoDesenhado doc;
    doc.titulo = boletos.size() == 1 ? boletos.front().titulo : QStringLiteral("Boletos");
    doc.paginas = int(boletos.size());
    doc.desenhar = [&boletos](QPainter &p, const QRectF &, int pagina) { boletos[size_t(pagina - 1)].Desenhar(p); };
    return doc;
}

// A vector of one slip, so that a single slip and a batch go through the same document.
std::vector<TBoleto> umBoleto(const TgbTitulo &t)
{
    std::vector<TBoleto> v(1);
    PrepararBoleto(t, v.front());
    return v;
}

} // namespace

// The slip lives in this call, and the document only refers to it, so the preview must be finished
// with the document when it returns.
void VisualizarBoleto(const TgbTitulo &titulo)
{
    auto boletos = umBoleto(titulo);
    VisualizarDesenho(documento(boletos));
}

// The same holds for printing: the slip is gone once this call ends.
void ImprimirBoleto(const TgbTitulo &titulo)
{
    auto boletos = umBoleto(titulo);
    ImprimirDesenho(documento(boletos));
}

// Renders page 1, the only one, at the given resolution.
QImage GerarImagemBoleto(const TgbTitulo &titulo, int dpi)
{
    auto boletos = umBoleto(titulo);
    const QImage pagina = RenderizarPaginaDesenho(documento(boletos), 1, dpi);
    // in grey: one bit a pixel loses the small print and the logo
    return pagina.convertToFormat(QImage::Format_Grayscale8);
}

// Prepares all slips before any output, so a title that cannot be prepared throws before the
// export begins. The pointers must not be null and are used only during the call; each title
// becomes one page, in the given order.
void GerarPDFBoletos(const std::vector<const TgbTitulo *> &titulos, const QString &caminho)
{
    // Sized once and filled in place, so the vector does not move after the document refers to it.
    std::vector<TBoleto> boletos(titulos.size());
    for (size_t i = 0; i < titulos.size(); ++i)
        PrepararBoleto(*titulos[i], boletos[i]);
    // With no titles the export is not called.
    if (boletos.empty())
        return;
    ExportarPDFDesenhado(documento(boletos), caminho);
}
