// The printing progress window of the report component (its MostrarProgresso
// setting): a small window with the report's title, what is being done and
// the count of pages while they go to the printer, the printer port or a PDF
// file, and "Cancelar" to stop. It is a house Form shown without a modal
// loop: before each page the window repaints and a click on "Cancelar" (or
// Esc, or its close box) gets through; the rest of the program takes no input
// meanwhile.
//
// The printing routines take an AntesDaPagina and know nothing of windows;
// ProgressoImpressao makes one for them, with the window when the settings
// ask for it and a widget application is running (no window otherwise, the
// pages simply go out).
#pragma once
#pragma GCC visibility push(default)

#include "report_page.h"

#include "core/ui/progress_window.h"

#include <functional>
#include <memory>

class TProgressoImpressao : public JanelaProgresso
{
    Q_OBJECT
public:
    // total: the pages this run sends
    TProgressoImpressao(const QString &titulo, const QString &acao, int total, QWidget *parent = nullptr);

    QLabel *lblAcao;      // "Imprimindo..." / "Gerando o PDF..."
    QLabel *lblProgresso; // "Página 2 de 5"

    // shows the n-th page of the run (1-based) and lets the screen repaint
    void MostrarPagina(int n);
    int Total() const { return total_; }

private:
    int total_;
};

class ProgressoImpressao
{
public:
    enum class Destino { Impressora, PDF };

    // pages primeira..ultima of a report with settings s
    ProgressoImpressao(const ReportSettings &s, int primeira, int ultima, Destino destino,
                       QWidget *parent = nullptr);
    ~ProgressoImpressao();
    ProgressoImpressao(const ProgressoImpressao &) = delete;
    ProgressoImpressao &operator=(const ProgressoImpressao &) = delete;

    // to hand to the printing routines: shows the page and answers false
    // once the user cancelled
    AntesDaPagina antesDaPagina();
    bool cancelado() const;
    // the window; nullptr when none is shown
    TProgressoImpressao *janela() const { return janela_.get(); }

    // tests: called with the window after it shows each page (the n of the
    // run, 1-based), where a test reads it or presses "Cancelar"
    static void setObservador(std::function<void(TProgressoImpressao &, int n)> observador);

private:
    int primeira_;
    std::unique_ptr<TProgressoImpressao> janela_;
};
#pragma GCC visibility pop
