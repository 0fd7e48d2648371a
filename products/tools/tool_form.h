// The ground of the small tool forms of products and sales: code edits with
// the panel of their description (F1 opens the search, Enter looks the code
// up and confirms it), value edits read with the decimal comma, the status
// line, and errors handed to the application's error handler. A bulk run
// takes only a code confirmed with Enter in the form itself: editing the
// text drops the confirmation.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/ui/form.h"

#include <QString>

#include <exception>
#include <optional>
#include <vector>

class Connection;
class QBoxLayout;
class QFormLayout;
class QLabel;
class QLineEdit;

struct DefinicaoCodigo {
    const char *edit;      // objectName of the edit ("txtMarca")
    const char *painel;    // objectName of the description panel ("pnl_marca")
    QString rotulo;        // caption beside the edit
    QString pesquisa;      // search class F1 opens (empty: none)
    QString sql;           // :CODIGO (and :EMPRESA, the working company) -> one column, the description
    QString nome;          // what the code is, for the refusal ("a marca")
    enum class Aviso { ExibirAviso, Caixa, Nenhum };
    Aviso aviso = Aviso::ExibirAviso;
    QString textoAviso = QStringLiteral("Registro não localizado !!!");
    bool limparPainel = false; // a code with no row empties the panel (else it keeps the last text)
};

class CampoComPainel
{
public:
    CampoComPainel(QWidget *pai, DefinicaoCodigo def);
    QLineEdit *edit;
    QLabel *painel;
    const DefinicaoCodigo &def() const { return def_; }
    // Enter: true when the code has a row (its description shown, the code confirmed)
    bool Localizar(Connection &c);
    // F1: the search; a pick replaces the text
    void Pesquisar();
    // the code confirmed by the last Enter, while the text is unchanged
    std::optional<long long> confirmado() const { return confirmado_; }

private:
    DefinicaoCodigo def_;
    std::optional<long long> confirmado_;
    bool localizando_ = false;
};

class FormFerramenta : public Form
{
    Q_OBJECT
public:
    // conexao: the caller's (a test's second workstation), else the main module's
    explicit FormFerramenta(Connection *conexao, QWidget *parent = nullptr);
    ~FormFerramenta() override;

    QLabel *stbStatus;

    Connection &conexao() const;
    CampoComPainel *codigo(const QString &edit) const;

protected:
    // the layout the fields go into (a form layout above the buttons)
    QFormLayout *campos() const { return campos_; }
    QBoxLayout *botoes() const { return botoes_; }
    CampoComPainel *adicionarCodigo(const DefinicaoCodigo &def);
    QLineEdit *adicionarTexto(const char *nome, const QString &rotulo, const QString &inicial = QString());
    QPushButton *adicionarBotao(const char *nome, const QString &texto);

    // the confirmed code of the field, or the refusal shown and nullopt
    std::optional<long long> exigir(CampoComPainel *c);
    // a typed value: ConvertError when it does not convert; an empty text
    // with vazioZero counts as 0
    static Decimal valor(const QLineEdit *e, bool vazioZero);
    // an exception to the application's error handler (a box when none)
    void tratarErro(std::exception_ptr e);
    void status(const QString &texto);

    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection *conexao_;
    QFormLayout *campos_;
    QBoxLayout *botoes_;
    std::vector<CampoComPainel *> codigos_;
};
#pragma GCC visibility pop
