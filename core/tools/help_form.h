// "Ajuda na Célula": the help text of a form (object "FORM") or of one of its
// controls, kept in AJUDA. The main form fills FormularioAtivo and
// ControleAtivo before it opens this form.
//
// Everyone reads the texts; writing them takes a super user or the
// supervisor's release (F3 or "&Editar" opens it). For a user who may write,
// a pair without a row gets one at once ("Digite o Texto Aqui...", the memo
// left empty) and Esc saves the memo and closes; for the others the memo is
// read-only, nothing is written and Esc just closes.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class Connection;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TAjuda : public Form
{
    Q_OBJECT
public:
    // the main data module's connection unless given
    explicit TAjuda(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QPlainTextEdit *memAjuda;
    QPushButton *cmdEditar;
    QStatusBar *StatusBar1;
    QLabel *pnlSituacao, *pnlCaps, *pnlNum, *pnlInsert, *pnlLinha, *pnlColuna;

    bool Editando() const { return editando_; }
    // F3 / "&Editar": asks the release; true when the text may now be written
    bool Editar();
    // Esc: saves (when writing is allowed) and closes
    void Sair();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection *conexao() const;
    bool ler();
    void inserir();
    void permitirEdicao();
    void atualizarTeclas();
    void atualizarPosicao();

    Connection *conexao_;
    QString form_, objeto_;
    bool existe_ = false;
    bool editando_ = false;
};
#pragma GCC visibility pop
