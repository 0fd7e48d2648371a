// The alerts the order form shows when the customer is entered: the
// customer is blocked (information only, the order goes on), and the
// customer's limit is below the credit already used.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/small_dialogs.h"

class QLabel;
class QPushButton;

// "Alerta": "Atenção" / "Cliente Bloqueado !", "&OK" closes
class TfrmCliente_bloqueado : public TfrmAlertaFixo
{
    Q_OBJECT
public:
    explicit TfrmCliente_bloqueado(QWidget *parent = nullptr);
};

// "Aviso": "LIMITE INSUFICIENTE !!!", "&OK" or Esc closes
class TfrmLimite : public Form
{
    Q_OBJECT
public:
    explicit TfrmLimite(QWidget *parent = nullptr);
    QLabel *lblMensagem = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
