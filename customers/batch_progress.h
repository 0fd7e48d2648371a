// The progress window of the customer batch runs: what is being written,
// the count "N de M" with its bar, and "Cancelar" (or Esc, or the close box),
// which stops the run before the next item. Shown without a modal loop while
// the run goes on; the rest of the program takes no input meanwhile.
#pragma once
#pragma GCC visibility push(default)

#include "batch_run.h"

#include "core/ui/progress_window.h"

class TProgressoLote : public JanelaProgresso
{
    Q_OBJECT
public:
    explicit TProgressoLote(const QString &titulo, QWidget *parent = nullptr);

    QLabel *lblItem;
    QLabel *lblContagem; // "3 de 10"

    // what the run calls before each item: shows it, lets the screen repaint
    // and answers false once the user cancelled
    ProgressoLote progresso();

    // tests: called with the window each time it shows a count, where a test
    // reads it or presses "Cancelar"
    static void setObservador(std::function<void(TProgressoLote &, int feitos)> observador);

    // Runs `lote` with the window on screen and closes it when the run ends
    // or fails (the error passes on). `aoItem`, when given, hears each item
    // too (the caller's own status line).
    static ResultadoLote Executar(const QString &titulo, QWidget *pai,
                                  const std::function<ResultadoLote(const ProgressoLote &)> &lote,
                                  const std::function<void(const QString &item)> &aoItem = {});
};
#pragma GCC visibility pop
