// The base of the forms that edit one row found by the code typed (the
// protest of a bill, a collection note): the code field whose Enter loads
// the row, the buttons Alter (F3), Save (F5), Cancel (F6, "Deseja
// Cancelar?"), Consult (F7) and Exit (F9), each enabled by the state
// (browsing or editing) and told on the status line, and the refusal to
// close while a change is pending. The form lays its fields out on its page
// (the code field among them) and says how its row is read, shown and
// written.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class FormManutencao : public Form
{
    Q_OBJECT
public:
    QLineEdit *txtCodigo;
    QPushButton *cmdAlterar, *cmdGravar, *cmdCancelar, *cmdConsultar, *cmdSair;
    QLabel *lblStatus;

    bool editando() const { return editando_; }
    void Alterar();
    bool Gravar();
    void Cancelar();
    void Consultar();
    // Enter in the code field (false: no row loaded)
    bool CarregarDigitado();

protected:
    struct Opcoes {
        const char *classe, *titulo;
        const char *nomeCodigo;  // the code field's name: "txtCodigo"
        const char *avisoFechar; // closing while editing
        bool fecharComoAlerta = false; // told as a warning (else as information)
        bool comConsultar = true;
    };
    FormManutencao(const Opcoes &o, QWidget *parent);

    // the page under the buttons where the form lays out its fields and
    // the code field (a child of it)
    QWidget *pagina() const { return pagina_; }

    // loads the row of the code (false: none, nothing shown)
    virtual bool carregar(const QString &codigo) = 0;
    // shows the row as loaded; the editable fields follow `editando()`
    virtual void mostrar() = 0;
    // writes the fields; true when the edit ends (the row is read again),
    // false to stay in it (told)
    virtual bool gravar() = 0;
    virtual bool carregado() const = 0;
    // the code the form opens with (empty: none loaded)
    virtual QString codigoInicial() const = 0;
    // F7 while browsing
    virtual void consultar() {}
    // where the focus goes when an edit starts
    virtual void focarAoAlterar() { focusNextChild(); }

    // loads the code a search or a statement handed back (empty: nothing)
    void carregarDevolvido(const QString &codigo);

    void atualizarEstado();
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent *e) override;
    // the focus widget whose keys the form leaves alone (a memo)
    QWidget *memo = nullptr;

private:
    bool editando_ = false;
    QWidget *pagina_;
    QString avisoFechar_;
    bool fecharComoAlerta_, comConsultar_;
};
#pragma GCC visibility pop
