// "Atualização de Crédito" (TfrmAtualizaCredito): the credit-limit run over
// the period typed, for the working company's orders.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/edit_mask.h"
#include "core/ui/form.h"

class QLineEdit;
class QPushButton;
class QStatusBar;

class TfrmAtualizaCredito : public Form
{
    Q_OBJECT
public:
    explicit TfrmAtualizaCredito(QWidget *parent = nullptr);
    QLineEdit *txtDataInicial = nullptr;
    QLineEdit *txtDataFinal = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSair = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    // "&OK": true when the run went through
    bool Processar();

protected:
    void FormShow() override;

private:
    EditMask mascara_;
};
#pragma GCC visibility pop
