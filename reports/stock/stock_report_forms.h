// The panels of the price lists, the count sheets, the inventory book, the
// stock assets and the product exception lists, each under its class name.
#pragma once
#pragma GCC visibility push(default)

#include "count_sheets.h"
#include "exception_lists.h"
#include "inventory_reports.h"
#include "price_lists.h"

#include "core/ui/dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

class QCheckBox;
class QPushButton;

// The template argument ties the panel to the report it runs; the other panels here follow the
// same pattern.
class TRELLISTA_PRECO : public FormRelatorioEstoque<RelListaPreco>
{
public:
    explicit TRELLISTA_PRECO(Connection *conexao = nullptr, QWidget *parent = nullptr);
    // The same run as Imprimir, with no setting of its own.
    void ImprimirAtacado() { Imprimir(); }
    // Set in the constructor, like the other widget pointers of these panels, and not to be
    // deleted by callers.
    QLineEdit *txtTabela;
    QCheckBox *chkEstoque;
};

class TRELLISTA_PRECO_GRUPO : public FormRelatorioEstoque<RelListaPrecoGrupo>
{
public:
    explicit TRELLISTA_PRECO_GRUPO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELLISTA_PRECO_GRUPO_ANALITICO : public FormRelatorioEstoque<RelListaPrecoGrupoAnalitico>
{
public:
    explicit TRELLISTA_PRECO_GRUPO_ANALITICO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELLISTA_PRECO_MARCA : public FormRelatorioEstoque<RelListaPrecoMarca>
{
public:
    explicit TRELLISTA_PRECO_MARCA(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELLISTA_PRECO_SUBGRUPO : public FormRelatorioEstoque<RelListaPrecoSubgrupo>
{
public:
    explicit TRELLISTA_PRECO_SUBGRUPO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELLISTA_MEDICAMENTO_GERAL : public FormRelatorioEstoque<RelListaMedicamentoGeral>
{
public:
    explicit TRELLISTA_MEDICAMENTO_GERAL(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

// the brand list and its blank order form, on one selection
class TRELLISTA_MEDICAMENTO_MARCA : public FormRelatorioEstoque<RelListaMedicamentoMarca>
{
public:
    explicit TRELLISTA_MEDICAMENTO_MARCA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TRELLISTA_MEDICAMENTO_MARCA() override;
    // Public, so the order form can be printed without the button; it reads the panel's edits, not
    // arguments.
    void FormularioPedido();
    // A reference to a member, valid only as long as the panel lives.
    RelFormularioPedido &PEDIDO() { return pedido_; }
    QPushButton *cmdFormulario;

protected:
    // Gives Enter on a blank brand the meaning "all brands".
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // Its parameters are replaced on each FormularioPedido call, so values set through PEDIDO()
    // before that call are lost.
    RelFormularioPedido pedido_;
    // Its address is held by the constructor's setFonte call, so it has to be a member and not a
    // local of the constructor.
    FonteBancoDados fontePedido_;
};

// a count sheet whose found code runs it at once
template <class R>
class FormConferencia : public FormRelatorioEstoque<R>
{
public:
    // Subclasses give only their class name; the title and caption are the same for all count
    // sheets.
    FormConferencia(const QString &classe, Connection *conexao, QWidget *parent)
        : FormRelatorioEstoque<R>(classe, QStringLiteral("RELATÓRIO"), QStringLiteral("Conferência"), conexao, parent)
    {
    }

protected:
    // Enter in `edit`: found, the name and the run; not found, the warning
    void imprimirAoLocalizar(const CodigoRelatorio &c) { localizar_ = c; }
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // Empty until imprimirAoLocalizar is called. While it is empty, FormKeyDown hands every key to
    // the base, as in TRELCONFERENCIA_MARCA.
    std::optional<CodigoRelatorio> localizar_;
};

template <class R>
bool FormConferencia<R>::FormKeyDown(QKeyEvent *e)
{
    // The edit is found by the name in the stored definition, so this works for any subclass. The
    // base depends on R, which is why its members need this-> to be found.
    QLineEdit *edit = localizar_ ? this->codigo(localizar_->edit) : nullptr;
    if (edit && this->focusWidget() == edit && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // An empty optional means the code was not found, which keeps that case apart from a
        // record whose name is blank.
        std::optional<QString> nome;
        try {
            nome = localizar_->consulta(edit->text());
        } catch (...) {
            // A failed look-up is reported as an error, not as a missing code, and the sheet is
            // not run.
            this->tratarErro(std::current_exception());
            return true;
        }
        // The blank test is needed as well as nome, because the look-up above runs on blank text
        // too; a blank edit gets the warning even if the look-up gave a name.
        if (nome && !edit->text().trimmed().isEmpty()) {
            // Set before Imprimir, so the panel already shows the name when the run starts.
            this->painel(localizar_->edit)->setText(*nome);
            this->Imprimir();
        } else {
            Dialogs::Warning(localizar_->avisoNaoLocalizado);
            edit->setFocus();
        }
        // Enter in this edit ends here on every path, so the base does not act on the same key a
        // second time.
        return true;
    }
    return FormRelatorioEstoque<R>::FormKeyDown(e);
}

class TRELCONFERENCIA_MARCA : public FormConferencia<RelConferenciaMarca>
{
public:
    explicit TRELCONFERENCIA_MARCA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    // Ticked by the constructor, so the line is printed unless the user clears it.
    QCheckBox *chkLinha;
    // F10: the copy of a brand's products to another company, for who may alter
    void ReplicarProdutos();
};

class TRELCONFERENCIA_GRUPO : public FormConferencia<RelConferenciaGrupo>
{
public:
    explicit TRELCONFERENCIA_GRUPO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELCONFERENCIA_SUBGRUPO : public FormConferencia<RelConferenciaSubgrupo>
{
public:
    explicit TRELCONFERENCIA_SUBGRUPO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELINVENTARIO : public FormRelatorioEstoque<RelInventario>
{
public:
    explicit TRELINVENTARIO(Connection *conexao = nullptr, QWidget *parent = nullptr);
    // txtData points to the same edit as the base's txtDTInicio; txtPagina is an edit of this
    // panel and starts at 1.
    QLineEdit *txtData, *txtPagina;

protected:
    // Runs the base's version, then sets the date to today.
    void FormShow() override;
};

class TRELESTOQUE_PATRIMONIO : public FormRelatorioEstoque<RelEstoquePatrimonio>
{
public:
    explicit TRELESTOQUE_PATRIMONIO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRelProdutoInativo : public FormRelatorioEstoque<RelProdutoInativo>
{
public:
    explicit TRelProdutoInativo(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRelProduto_Negativo : public FormRelatorioEstoque<RelProdutoNegativo>
{
public:
    explicit TRelProduto_Negativo(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRelProduto_MINIMO : public FormRelatorioEstoque<RelProdutoMinimo>
{
public:
    explicit TRelProduto_MINIMO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};
#pragma GCC visibility pop
