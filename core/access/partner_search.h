// The search of a register of partners (customers, suppliers): the list by
// name with the code, name, trade name and account columns, "Cadastrar"
// opening the register under its menu right, a panel of the current row's
// values with a button beside its last document, the row of key captions,
// F8's ledger of the row's account, and the pick kept in the working
// context's selected partner when the search closes with one.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/search_form.h"

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

struct DefinicaoParceiro {
    QString classe;       // objectName ("TPESQUISA_CLIENTE")
    QString titulo;       // caption
    QString sql;          // the list by name
    QString colunaCodigo; // "CLIENTE"
    QString rotuloCodigo; // "Cliente"
    QString menuCadastro; // the register's menu item, whose right "Cadastrar" needs
    QString formCadastro; // the register's class
    int largura = 0;
    int altura = 0;
};

// the search declaration of a partners register (the name typed matched
// from its start, Esc answering "0")
DefinicaoPesquisa DefinicaoPesquisaParceiro(const DefinicaoParceiro &p);

class PesquisaParceiro : public PesquisaBase
{
    Q_OBJECT
public:
    // F3: the partners whose trade name begins with the text, ordered by it
    virtual void PesquisarFantasia(const QString &texto) = 0;

protected:
    // `selecionado`: the working context's code of the picked partner
    PesquisaParceiro(DefinicaoPesquisa def, int &selecionado, QWidget *parent);

    // the panel of the current row's values (gbDetalhe) under the list, with
    // a "..." button named `botao` beside the value of ULTIMO_PEDIDO
    QPushButton *PainelDoParceiro(const std::vector<ValorMostrado> &valores, const QString &botao);
    // the captions of the keys in a row under the panel; the row, for a control at its end
    QHBoxLayout *TeclasDoParceiro(std::initializer_list<const char *> teclas);
    // the list by name again: the declaration's statement, a packet at a time
    void ListaPorNome(const QString &texto);
    // F8: the ledger of the current row's account
    void Contabilidade();
    // the current row's last document (ULTIMO_PEDIDO) into `selecionado`, then
    // the form `classe` under the right of the menu item
    void UltimoDocumento(int &selecionado, const QString &item, const QString &classe);

    // F3 and F8, then the search's own keys
    bool FormKeyDown(QKeyEvent *e) override;
    void FormClose(CloseAction &action) override;

private:
    int &selecionado_;
};
#pragma GCC visibility pop
