// The product search "PESQUISA DE PRODUTOS" (TPESQUISA_PRODUTO): the one
// product picker of the system, and a small desk over the current product.
//
// The list holds the products of the working company with their brand,
// group, unit, sector, genre, tax group and product type. A product whose
// brand, group or unit row is missing is still listed (those names come out
// empty); one whose sector, genre, tax group or product type row is missing
// is not. The lists of the description, reference, brand and group are in
// description order, the others in no order; each is read a packet at a
// time, and its count comes once the rows are on show.
//
// Search keys (handled at form level, whatever control has the focus):
//   F2  the brand picked in the brand search      F3  the reference, whole
//   F5 / Enter in the search box: description prefix
//   F6  bar code containing the text              F7  the group picked
//   F8  active-principle prefix                   F9  the sector picked
//       (active and inactive products)
//   F10 application-text prefix                   Ctrl+A the code (active
//       and inactive products)
//   Enter in the EAN-13 box: the bar code, whole (the box is emptied)
// All but F9 and Ctrl+A take active products only. The typed text is bound,
// never written into the statement, and matched as typed ("%" and "_" are
// not wildcards). A search picked from the brand, group or sector search
// that was left without an answer keeps the list as it is.
//
// A pick (Enter in the grid, double click) answers the code in
// RetornoPesquisa and the caller's focused control receives a Return; Esc
// answers "". The grid keys (Space, Ctrl+T, F10, F11, F12) run after the
// form-level key, on the row current by then.
//
//     const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
//     if (!codigo.isEmpty()) ...
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/search_form.h"

#include <QVariantMap>

class QLineEdit;
class QPushButton;

class TPESQUISA_PRODUTO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_PRODUTO(Connection *conexao = nullptr, QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

    QLineEdit *txtEAN13;
    QPushButton *cmdUltimaCompra;
    QPushButton *cmdUltimaVenda;

    // the searches of the keys; each answers whether it ran (an empty input
    // is refused with its message) and leaves the row count in the status bar
    bool PesquisarDescricao(const QString &texto);   // F5
    bool PesquisarReferencia(const QString &texto);  // F3
    bool PesquisarCodigoBarras(const QString &texto); // F6
    bool PesquisarComposicao(const QString &texto);  // F8
    bool PesquisarAplicacao(const QString &texto);   // F10
    bool PesquisarCodigo(const QString &texto);      // Ctrl+A
    bool PesquisarEAN13(const QString &texto);       // Enter in the EAN-13 box
    void PesquisarMarca(int marca);                  // F2
    void PesquisarGrupo(int grupo);                  // F7
    void PesquisarSetor(int setor);                  // F9

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // the list of the products the condition takes, in description order
    // unless not `ordenada`, and its count in the status bar once the rows
    // are on show; `todos`: the opening list of every active product
    void listar(const QString &condicao, const QVariantMap &parametros, bool todos = false, bool ordenada = true);
    void focarGradeSeAchou();
    int produtoAtual() const;
    // the grid's own keys; true when taken
    bool teclaGrade(QKeyEvent *e);
    // a picker of the classification, then its list; false (the list kept)
    // when it answered nothing
    bool porClassificacao(const char *pesquisa, void (TPESQUISA_PRODUTO::*listagem)(int));
};
#pragma GCC visibility pop
