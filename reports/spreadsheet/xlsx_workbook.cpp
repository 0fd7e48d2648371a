/*
 * Collects cells and formats in memory and writes them out as one .xlsx sheet through
 * libxlsxwriter. Callers register formats first, use the returned indexes when filling cells, and
 * end with gravar, which builds the workbook in a temporary file and then puts it in the place of
 * the target. An error while the workbook is being written therefore leaves an existing target as
 * it was. The free functions choose the file name and folder and open the result, through a
 * replaceable opener if one is set.
 */
#include "xlsx_workbook.h"

#include "core/config/deployment.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>

// The message is stored as UTF-8, so what() has to be decoded as such for its accents to survive.
PlanilhaInvalida::PlanilhaInvalida(const QString &motivo) : std::runtime_error(motivo.toStdString()) {}

// Swaps the outer bytes and keeps the middle one: 0x123456 becomes 0x563412. Bits above the low 24
// are dropped, so a negative "no colour" would turn into a real colour and must be kept out.
int CorDeBGR(int bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); }

// Takes up index 0 as the default format, so the first call of formato returns 1.
PlanilhaXlsx::PlanilhaXlsx(const QString &nomeAba) : aba_(nomeAba) { formatos_.push_back({}); }

PlanilhaXlsx::~PlanilhaXlsx() = default;

// Equal formats are not merged; each call adds one, so ask once and reuse the index.
int PlanilhaXlsx::formato(const FormatoCelula &f)
{
    formatos_.push_back(f);
    return int(formatos_.size()) - 1;
}

// Creates the cell if the position is new; otherwise the next write replaces what was there.
PlanilhaXlsx::Celula &PlanilhaXlsx::celula(int linha, int coluna) { return celulas_[{linha, coluna}]; }

void PlanilhaXlsx::texto(int linha, int coluna, const QString &valor, int formato)
{
    Celula &c = celula(linha, coluna);
    c.tipo = Celula::Tipo::Texto;
    c.texto = valor;
    c.formato = formato;
}

void PlanilhaXlsx::numero(int linha, int coluna, double valor, int formato)
{
    Celula &c = celula(linha, coluna);
    c.tipo = Celula::Tipo::Numero;
    c.numero = valor;
    c.formato = formato;
}

void PlanilhaXlsx::formula(int linha, int coluna, const QString &f, int formato)
{
    Celula &c = celula(linha, coluna);
    // Formulas and plain texts share the field texto; tipo alone tells gravar how to write it.
    c.tipo = Celula::Tipo::Formula;
    c.texto = f;
    c.formato = formato;
}

void PlanilhaXlsx::vazio(int linha, int coluna, int formato)
{
    Celula &c = celula(linha, coluna);
    c.tipo = Celula::Tipo::Vazio;
    c.texto.clear();
    c.formato = formato;
}

// Keeps the value and changes only the format, creating the cell if there is none yet.
void PlanilhaXlsx::formatar(int linha, int coluna, int formato) { celula(linha, coluna).formato = formato; }

namespace {

// Closes the workbook when an exception leaves gravar early, since workbook_close is also what
// frees it.
struct LivroXlsx {
    lxw_workbook *wb = nullptr;
    ~LivroXlsx()
    {
        if (wb)
            workbook_close(wb); // an unfinished workbook: its file is discarded by the caller
    }
};

// The format belongs to the workbook and is freed with it, so it cannot be kept for another save.
lxw_format *FormatoXlsx(lxw_workbook *wb, const FormatoCelula &f)
{
    lxw_format *x = workbook_add_format(wb);
    if (!f.fonte.isEmpty())
        format_set_font_name(x, f.fonte.toUtf8().constData());
    if (f.tamanho > 0)
        format_set_font_size(x, f.tamanho);
    if (f.negrito)
        format_set_bold(x);
    if (f.italico)
        format_set_italic(x);
    // Zero is black, a valid colour; only a negative value leaves the default.
    if (f.corFonte >= 0)
        format_set_font_color(x, lxw_color_t(f.corFonte));
    if (f.corFundo >= 0) {
        format_set_pattern(x, LXW_PATTERN_SOLID);
        format_set_bg_color(x, lxw_color_t(f.corFundo));
    }
    if (!f.numero.isEmpty())
        format_set_num_format(x, f.numero.toUtf8().constData());
    return x;
}

} // namespace

void PlanilhaXlsx::gravar(const QString &caminho) const
{
    // Kept beside the target, so the final rename stays inside one folder.
    const QString temporario = caminho + QStringLiteral(".tmp");
    // Clears what an interrupted save may have left.
    QFile::remove(temporario);
    {
        LivroXlsx livro;
        livro.wb = workbook_new(QFile::encodeName(temporario).constData());
        if (!livro.wb)
            throw PlanilhaInvalida(QStringLiteral("Não foi possível criar a planilha %1.").arg(caminho));
        lxw_worksheet *ws = workbook_add_worksheet(livro.wb, aba_.toUtf8().constData());
        std::vector<lxw_format *> fx;
        // Same order as formatos_, so the stored indexes work unchanged; the null at 0 means the
        // library's default format.
        for (size_t i = 0; i < formatos_.size(); ++i)
            fx.push_back(i == 0 ? nullptr : FormatoXlsx(livro.wb, formatos_[i]));
        std::map<int, int> larguras;
        for (const auto &[pos, c] : celulas_) {
            const auto [l, col] = pos;
            // An index that formato never returned throws here instead of reading past the vector.
            lxw_format *f = fx.at(size_t(c.formato));
            switch (c.tipo) {
            case Celula::Tipo::Vazio:
                // Needed for cells that carry only a format, such as a fill; a blank without one
                // is not stored in the sheet.
                worksheet_write_blank(ws, lxw_row_t(l), lxw_col_t(col), f);
                break;
            case Celula::Tipo::Texto:
                worksheet_write_string(ws, lxw_row_t(l), lxw_col_t(col), c.texto.toUtf8().constData(), f);
                larguras[col] = std::max(larguras[col], int(c.texto.size()));
                break;
            case Celula::Tipo::Numero:
                worksheet_write_number(ws, lxw_row_t(l), lxw_col_t(col), c.numero, f);
                // Measured with two decimals plus 5 characters of room for separators and symbols:
                // 1234.5 becomes "1234.50", 7 + 5 = 12.
                larguras[col] = std::max(larguras[col], int(QString::number(c.numero, 'f', 2).size()) + 5);
                break;
            // Adds nothing to the column width, because the result is not known until a
            // spreadsheet program calculates it.
            case Celula::Tipo::Formula:
                worksheet_write_formula(ws, lxw_row_t(l), lxw_col_t(col), c.texto.toUtf8().constData(), f);
                break;
            }
        }
        // A longest content of 12 gives 12 * 1.1 + 1 = 14.2; one of 5 gives 6.5 and is raised to
        // 8.43, the usual default width.
        if (ajustar_)
            for (const auto &[col, w] : larguras)
                worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), std::max(8.43, w * 1.1 + 1), nullptr);
        // The library writes the file on closing, so a full disk or a denied path shows up here.
        const lxw_error erro = workbook_close(livro.wb);
        // The workbook is freed even when closing fails; without the null the destructor would
        // close it again.
        livro.wb = nullptr;
        if (erro != LXW_NO_ERROR) {
            QFile::remove(temporario);
            throw PlanilhaInvalida(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                                       .arg(caminho, QString::fromUtf8(lxw_strerror(erro))));
        }
    }
    // QFile::rename does not overwrite, so the old file has to go first; when it cannot be
    // removed, the new one is discarded.
    if (QFile::exists(caminho) && !QFile::remove(caminho)) {
        QFile::remove(temporario);
        throw PlanilhaInvalida(QStringLiteral("A planilha %1 está em uso e não pode ser substituída.").arg(caminho));
    }
    if (!QFile::rename(temporario, caminho)) {
        QFile::remove(temporario);
        throw PlanilhaInvalida(QStringLiteral("Não foi possível gravar a planilha %1.").arg(caminho));
    }
}

QString NovoNomePlanilha(const QString &pasta, const QString &base)
{
    const QString carimbo = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    const QDir d(pasta);
    QString nome = d.filePath(base + QLatin1Char('_') + carimbo + QStringLiteral(".xlsx"));
    // The stamp goes down to the second, so a second export within it gets the suffix _2, then _3.
    for (int n = 2; QFileInfo::exists(nome); ++n)
        nome = d.filePath(base + QLatin1Char('_') + carimbo + QLatin1Char('_') + QString::number(n) +
                          QStringLiteral(".xlsx"));
    return nome;
}

QString PastaExportacaoInstalacao()
{
    const Deployment &d = Deployment::current();
    const QString pasta = d.value(QStringLiteral("PASTAS/EXPORTACAO"));
    // Without a configured export folder, the root of the installation's drive C is used.
    return pasta.isEmpty() ? d.driveCRoot() : pasta;
}

namespace {
// A local static exists from its first use, so an opener can be set even during static
// initialisation.
AbridorPlanilha &AbridorAtualPlanilha()
{
    static AbridorPlanilha a;
    return a;
}
} // namespace

// Hands back the previous opener so the caller can restore it; an empty one brings back the
// desktop's.
AbridorPlanilha DefinirAbridorPlanilha(AbridorPlanilha abridor)
{
    AbridorPlanilha anterior = std::move(AbridorAtualPlanilha());
    AbridorAtualPlanilha() = std::move(abridor);
    return anterior;
}

void AbrirPlanilha(const QString &caminho)
{
    if (AbridorAtualPlanilha())
        AbridorAtualPlanilha()(caminho);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}
