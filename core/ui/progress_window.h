// The small progress window of a run (printing, a batch): two lines of text,
// a bar and "Cancelar". It is shown without a modal loop: each step of the
// run moves the bar and lets the screen repaint, so a click on "Cancelar"
// (or Esc, or the close box) gets through and the run stops before its next
// step; the rest of the program takes no input meanwhile.
#pragma once
#pragma GCC visibility push(default)

#include "form.h"

class QLabel;
class QProgressBar;
class QPushButton;

class JanelaProgresso : public Form
{
    Q_OBJECT
public:
    // nome: the window's objectName; linhas: the objectNames of its two lines
    JanelaProgresso(const QString &nome, const QString &titulo, const QString &linha1, const QString &linha2,
                    QWidget *parent = nullptr);

    QLabel *lblLinha1;
    QLabel *lblLinha2;
    QProgressBar *pbProgresso;
    QPushButton *cmdCancelar;

    // the bar at `feitos` of `total`; the screen repaints when it is shown
    void Avancar(int feitos, int total);
    bool Cancelado() const { return cancelado_; }
    // ends the run's window (the close box no longer cancels)
    void Terminar();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
    void FormClose(CloseAction &action) override;

private:
    bool cancelado_ = false;
    bool terminando_ = false;
};
#pragma GCC visibility pop
