// The base of the forms that edit one row of a debt under collection (the
// protest and the collection note of a bill, the collection note of a
// cheque): the code field whose Enter loads the row, the function keys
// F3 Alter, F5 Save, F6 Cancel ("Deseja Cancelar?"), F7 Consult and F9 Exit
// on buttons enabled by the state (browsing or editing), and the refusal to
// close while a change is pending.
#pragma once

#include "core/ui/form.h"

#include <QString>

#include "collection_data.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class FormNotaCobranca : public Form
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
    // Enter in the code field
    bool CarregarDigitado();

protected:
    struct Opcoes {
        const char *classe, *titulo, *rotuloCodigo, *avisoFechar;
        bool comConsultar = true;
    };
    FormNotaCobranca(const Opcoes &o, QWidget *parent);

    // the grid of the form's fields under the code
    QGridLayout *campos() const { return campos_; }
    // a read-only value with its caption on the next row of the grid
    QLabel *valor(const char *nome, const char *rotulo);
    void linha(const char *rotulo, QWidget *w);

    // the fields of a collection note: the customer's position, the history
    // memo (whose keys the form leaves alone) and the last note's stamp
    struct CamposNota {
        QLineEdit *posicao;
        QPlainTextEdit *historico;
        QLabel *usuario, *terminal, *data, *hora;
        void mostrar(const QString &u, const QString &t, const QDate &d, const QString &h) const;
    };
    CamposNota camposNota(const char *rotuloPosicao);
    // the working company's bill of the typed code ("Registro não
    // localizado !!!" when a code names none)
    static FaturaCobranca carregarFatura(const QString &codigo);

    // loads the row of the code (false: none, nothing shown)
    virtual bool carregar(const QString &codigo) = 0;
    // shows the row as loaded; the editable fields follow `editando()`
    virtual void mostrar() = 0;
    // writes the fields; false when nothing was written (told)
    virtual bool gravar() = 0;
    virtual bool carregado() const = 0;

    void atualizarEstado();
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent *e) override;
    // the focus widget whose keys the form leaves alone (a memo)
    QWidget *memo = nullptr;
    // the code the form opens with
    virtual QString codigoInicial() const = 0;
    // the customer whose statement Consult opens (0: the last one)
    virtual int clienteCarregado() const { return 0; }

private:
    bool editando_ = false;
    QGridLayout *campos_;
    QString avisoFechar_;
    bool comConsultar_;
};

// the form of a bill of the working company: the bill of FaturaReceber on
// show, another by the number typed, and the bill's customer for Consult
class FormFaturaCobranca : public FormNotaCobranca
{
    Q_OBJECT
public:
    const FaturaCobranca &fatura() const { return lida_; }

protected:
    using FormNotaCobranca::FormNotaCobranca;
    bool carregar(const QString &codigo) override;
    // what the form reads beside a bill just loaded
    virtual void aoCarregar() {}
    bool carregado() const override { return lida_.existe; }
    int clienteCarregado() const override { return lida_.cliente; }
    QString codigoInicial() const override;
    FaturaCobranca lida_;
};

inline constexpr const char *kAvisoRegistroNaoLocalizado = "Registro não localizado !!!";
inline constexpr const char *kAvisoAlteradoOutroUsuario =
    "O registro foi alterado por outro usuário. Consulte-o novamente antes de gravar !!!";
