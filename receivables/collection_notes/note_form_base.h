// The base of the forms of the collection notes (of a bill, of a cheque):
// the edit of one row by its code (core/forms/maintenance_form.h) on a grid
// of captions and values, the note's fields and stamp, and Consult opening
// the customer's statement, whose bill picked is loaded.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/maintenance_form.h"

#include <QString>

#include "collection_data.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

class FormNotaCobranca : public FormManutencao
{
    Q_OBJECT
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

    // the customer's statement; a bill picked in it is loaded
    void consultar() override;
    // the customer whose statement Consult opens (0: the last one)
    virtual int clienteCarregado() const { return 0; }

private:
    QGridLayout *campos_;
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
#pragma GCC visibility pop
