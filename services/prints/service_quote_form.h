// "Orçamento" (TfrmImprimirOS): the quote of a service order, typed or
// handed over in OSSelecionada, previewed as an A4 page. Enter in the
// number prints; Esc and "&Sair" close.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class Connection;
class QLineEdit;
class QPushButton;

class TfrmImprimirOS : public Form
{
    Q_OBJECT
public:
    explicit TfrmImprimirOS(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtNumero;
    QPushButton *cmdImprimir, *cmdSair;
    void cmdImprimirClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection *conexao_;
};

void RegistrarImpressoesOS();
#pragma GCC visibility pop
