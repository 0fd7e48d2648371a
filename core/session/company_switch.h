// "TROCA EMPRESA": the user picks another company of the installation and
// the company values of the working context follow. The caller refreshes
// its header (and, from F2, the module switches) afterwards, switched or
// not.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QStatusBar;

class TTROCA_EMPRESA : public Form
{
    Q_OBJECT
public:
    explicit TTROCA_EMPRESA(QWidget *parent = nullptr);

    QLabel *lblEmpresa;
    QLineEdit *txtEmpresa;
    QLabel *lblContratante;
    QStatusBar *StatusBar1;

    // Enter with a code: looks it up in VIVudorov->EMPRESA; found, the
    // working context takes the company and the form closes; not found,
    // "Empresa Sem Cadastro !!!" and the working company stays
    bool ConsultarEmpresa();
    // whether this form switched the company
    bool Trocou() const { return trocou_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void pesquisar();
    bool trocou_ = false;
};
#pragma GCC visibility pop
