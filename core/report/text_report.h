// TextReport: the text-mode report component. A report opens it, writes
// texts and masked numbers at (line, column) of a page grid, starts new
// pages and closes it; closing shows the preview (or prints, with the
// preview off). The settings are public members under the names the reports
// set (RELATORIO.TamanhoQteLinhas = 66; RELATORIO.OpcoesPreview.PreviewZoom =
// 159). Qt Core/Gui only: the preview and the printers are reached through
// report_output.h.
//
//     TextReport RELATORIO;
//     RELATORIO.OnNewPage = [&](int Pagina) { ...header...; Linha = 7; };
//     RELATORIO.Abrir();                         // raises OnNewPage(1)
//     RELATORIO.ImpF(Linha, 1, nome, Estilo::Negrito);
//     RELATORIO.ImpVal(Linha, 87, total, "###,##0.00");
//     RELATORIO.Novapagina();                    // raises OnNewPage(2)
//     RELATORIO.Fechar();                        // preview
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "report_page.h"

#include <QColor>

#include <functional>

class TextReport : public ReportSettings
{
public:
    TextReport() = default;
    TextReport(const TextReport &) = delete;
    TextReport &operator=(const TextReport &) = delete;

    // the new-page event, with the 1-based number of the page just started
    std::function<void(int Pagina)> OnNewPage;

    // starts a report in memory (any earlier one is dropped) and raises
    // OnNewPage for page 1
    void Abrir();
    // text at (line, column) in the default style (FonteEstiloPadrao)
    void Imp(int linha, int coluna, const QString &texto, const QColor &cor = QColor());
    // text with style flags (Estilo::Negrito | Estilo::Expandido, 64 for 17 cpi)
    void ImpF(int linha, int coluna, const QString &texto, int estilos, const QColor &cor = QColor());
    // a number formatted with the mask and right-aligned in the mask's width,
    // so that its last character falls at column + width - 1; a longer text
    // runs on from the column
    void ImpVal(int linha, int coluna, double valor, const QString &mascara, int estilos = Estilo::Normal,
                const QColor &cor = QColor());
    void ImpVal(int linha, int coluna, const Decimal &valor, const QString &mascara,
                int estilos = Estilo::Normal, const QColor &cor = QColor());
    // ends the page and raises OnNewPage with the next page number
    void Novapagina();
    // ends the report: with OpcoesPreview.Preview on shows the preview
    // modally, otherwise prints it (see report_output.h). Output errors are
    // thrown as TextReportError; the document stays readable either way.
    void Fechar();

    bool Aberto() const { return aberto_; }
    int PaginaAtual() const { return int(doc_.pages.size()); }
    // the report being written or the last one closed; its settings are
    // those of the component when it was closed
    const ReportDocument &Documento() const { return doc_; }

private:
    void check(int linha, int coluna) const;
    void write(int linha, int coluna, const QString &texto, int estilos, const QColor &cor);

    ReportDocument doc_;
    bool aberto_ = false;
};
#pragma GCC visibility pop
