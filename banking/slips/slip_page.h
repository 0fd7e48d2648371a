// The printed bank slip: one A4 page holding the same slip three times (the
// payer's receipt, the cashier's copy and the clearing copy with the
// typeable line and the bar code), separated by dotted cut lines.
//
// TBoleto is the page layout: every rule, caption, data field and picture
// with its box in pixels at 96 per inch from the band's top left corner (the
// band stands at the 10 mm left margin of the sheet). PrepararBoleto writes
// a title into it; the output operations draw it on the preview, the printer,
// a PDF or a monochrome picture. The bar code is drawn as bars (narrow 1,
// wide 3 units), never with a font.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/slip_title.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

struct ElementoBoleto
{
    enum Tipo {
        Rotulo,     // fixed caption
        Dado,       // text written by PrepararBoleto
        Bloco,      // wrapping text block of lines
        Figura,     // picture (logos, bar code)
        Linha,      // thin black rule (the box is the line)
        Pontilhado, // dotted cut line
    };
    QString nome;
    Tipo tipo = Rotulo;
    QRect caixa;
    double pontos = 8;
    bool negrito = false;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString texto;      // caption or data; a block's lines joined by "\n"
    QImage imagem;      // a picture's content (none: an empty box)
    bool esticar = false; // the picture fills its box; otherwise natural size, clipped
    QString barras;     // the bar-code picture: the bar pattern drawn as bars
};

class TBoleto
{
public:
    TBoleto(); // the layout with its design texts cleared

    QString titulo; // the preview's caption and the print job's name
    std::vector<ElementoBoleto> elementos;

    // the element of that name; throws std::out_of_range when there is none
    ElementoBoleto &elemento(const QString &nome);
    const ElementoBoleto &elemento(const QString &nome) const;
    const ElementoBoleto *procurar(const QString &nome) const;

    // the band in pixels at 96 per inch
    static constexpr int LarguraBanda = 718;
    static constexpr int AlturaBanda = 1125;
    static constexpr double MargemEsquerdaMM = 10;

    // draws the page on a painter whose unit is the millimetre from the
    // sheet's top left corner
    void Desenhar(QPainter &p) const;
};

// The kit's own instruction lines (protest, abatement, discount, interest)
// followed by the title's Instrucoes.
QStringList LinhasInstrucao(const TgbTitulo &titulo);

// Fills the layout from the title: the bank's four texts, the logos (the
// bank's "<code>.bmp" and the company's LogoMarcaEmpresa or
// "logo_boleto.bmp" beside the program), the instruction block, the three
// parts and, in the third, the typeable line and the bar code. Throws
// ErroBoleto (bank or operation not available) or ErroConversao.
void PrepararBoleto(const TgbTitulo &titulo, TBoleto &boleto);

// the slip's outputs; each builds a fresh layout and passes on a failure
// with nothing shown or printed
void VisualizarBoleto(const TgbTitulo &titulo);
void ImprimirBoleto(const TgbTitulo &titulo);
// the page as a monochrome picture (only black and white pixels) at `dpi`
QImage GerarImagemBoleto(const TgbTitulo &titulo, int dpi = 200);
// the pictures' resolution: narrow bars of two pixels, so a reader decodes them
inline constexpr int ResolucaoImagemBoleto = 200;

// Several slips as the pages of one PDF file, in order (a batch, a title's
// instalments). Every slip is prepared before the file is written, so a slip
// that fails leaves no file. Throws ErroBoleto, ErroConversao or
// TextReportError (file not writable).
void GerarPDFBoletos(const std::vector<const TgbTitulo *> &titulos, const QString &caminho);
#pragma GCC visibility pop
