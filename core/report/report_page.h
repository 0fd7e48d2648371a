// The page of a text-mode report held in memory: a grid of lines and columns
// whose cells carry a character, its styles and its colour, plus the
// component settings that say how the grid is printed. Qt Core/Gui only.
#pragma once
#pragma GCC visibility push(default)

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <stdexcept>
#include <vector>

// Called by the printing routines before each page goes out, with the page's
// number (1-based); false stops the run there (the user cancelled).
using AntesDaPagina = std::function<bool(int pagina)>;

// Style flags of a piece of text, combined with |. Without a pitch flag the
// report's default pitch (FonteTamanhoPadrao) applies.
namespace Estilo {
inline constexpr int Normal = 0;
inline constexpr int Negrito = 1;    // bold
inline constexpr int Italico = 2;    // italic
inline constexpr int Sublinhado = 4; // underline
inline constexpr int Expandido = 8;  // double width
inline constexpr int Cpi10 = 16;
inline constexpr int Cpi12 = 32;
inline constexpr int Cpi17 = 64; // condensed
inline constexpr int Cpi20 = 128;
inline constexpr int Pitches = Cpi10 | Cpi12 | Cpi17 | Cpi20;
} // namespace Estilo

// A write the component refuses (a position outside the grid, a write with no
// report open, a file that is not a report). what() holds the UTF-8 text;
// mensagem() the text as the user reads it.
class TextReportError : public std::runtime_error
{
public:
    explicit TextReportError(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// the refusal of a position outside the grid, as the reports know it
inline const QString MensagemPosicaoInvalida =
    QStringLiteral("RDPRINT: Posição de Impressão inválida ou fora da Faixa permitida");

// ------------------------------------------------------------------ settings

enum class TipoLPP { Seis, Oito };                         // TamanhoQteLPP: 6 or 8 lines per inch
enum class TipoFonteTamanho { S10cpp, S12cpp, S17cpp, S20cpp }; // FonteTamanhoPadrao
enum class TipoOrientacao { Retrato, Paisagem };
enum class TipoImpressora { Epson, Grafico };              // Impressora
// Acentuacao: Transliterate sends accented letters to a text printer as
// their plain letters; Normal sends them in code page 850.
enum class TipoAcentuacao { Transliterate, Normal };

struct MargensRelatorio {
    int Left = 10, Right = 10, Top = 10, Bottom = 10; // millimetres
};

struct OpcoesPreviewRelatorio {
    bool Preview = false;
    int PreviewZoom = 91; // per cent
    QString CaptionPreview = QStringLiteral("Preview");
    // buttons of the preview window
    bool BotaoSetup = true, BotaoImprimir = true, BotaoGravar = true, BotaoLer = true,
         BotaoProcurar = true, BotaoPDF = true, BotaoEMAIL = true;
    QColor CorPapel = Qt::white;
    QColor CorLetra = Qt::black;
};

// The settings of the report component, under the names the reports set.
struct ReportSettings {
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 96;
    TipoLPP TamanhoQteLPP = TipoLPP::Seis;
    TipoFonteTamanho FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    int FonteEstiloPadrao = Estilo::Normal;
    TipoOrientacao Orientacao = TipoOrientacao::Retrato;
    TipoImpressora Impressora = TipoImpressora::Epson;
    QString PortaComunicacao = QStringLiteral("LPT1");
    bool UsaGerenciadorImpr = true;
    TipoAcentuacao Acentuacao = TipoAcentuacao::Transliterate;
    MargensRelatorio Margens;
    int NumerodeCopias = 1;
    bool MostrarProgresso = true;
    QString TitulodoRelatorio = QStringLiteral("Relatório");
    OpcoesPreviewRelatorio OpcoesPreview;

    int pitchPadrao() const; // 10, 12, 17 or 20
    int linhasPorPolegada() const { return TamanhoQteLPP == TipoLPP::Oito ? 8 : 6; }
};

// characters per inch of a style set, the default pitch where it names none
int pitchDoEstilo(int estilos, int pitchPadrao);

// ------------------------------------------------------------------ grid

struct ReportCell {
    char16_t ch = 0;     // 0: nothing was written here
    quint8 estilo = 0;   // the style flags as written
    bool inicio = false; // first cell of a write: stands at its own column
    QRgb cor = 0;        // 0: the letter colour; otherwise an opaque colour

    bool vazia() const { return ch == 0; }
    bool operator==(const ReportCell &) const = default;
};

using ReportLine = std::vector<ReportCell>;

// One page: lines counted from 1, cells from column 1. A line holds as many
// cells as were written on it; a write that runs past the last column keeps
// its characters (condensed text fills more cells than the grid has columns).
class ReportPage
{
public:
    // highest line that holds a cell
    int lineCount() const { return int(lines_.size()); }
    // the cells of a line (an empty line for one never written)
    const ReportLine &line(int n) const;
    // the cell at (line, column); nullptr where nothing stands
    const ReportCell *cell(int linha, int coluna) const;
    // the line as text: a blank for every empty cell, trailing blanks removed
    QString text(int n) const;
    // lines 1..upTo (all written lines when upTo < 0) as text
    QStringList lines(int upTo = -1) const;

    // writes the text from (line, column); positions are not checked here
    void write(int linha, int coluna, QStringView texto, int estilos, QRgb cor);
    // marks the cell as continuing the write to its left (a saved report
    // read back)
    void clearStart(int linha, int coluna);

    bool operator==(const ReportPage &) const = default;

private:
    std::vector<ReportLine> lines_;
};

// A finished report: its pages and the settings that print them.
struct ReportDocument {
    ReportSettings settings;
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // the highest line written on any page, at least the page length
    int gridLines() const;
};
#pragma GCC visibility pop
