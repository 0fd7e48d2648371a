// "Menu" / "INTEGRAÇÃO SISTEMA - BTS": the closed service orders of a
// period in the file of the BTS franchise system.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QString>

class QLineEdit;
class QPushButton;

class TfrmBTS : public Form
{
    Q_OBJECT
public:
    explicit TfrmBTS(QWidget *parent = nullptr);

    QLineEdit *txtCodigo;
    QLineEdit *txtInicio;
    QLineEdit *txtFinal;
    QLineEdit *txtPasta;
    QPushButton *cmdOK;
    QPushButton *cmdFechar;

    // the run; the file written, empty when refused or failed (the user was
    // told)
    QString cmdOKClick();

protected:
    void FormShow() override;
};
#pragma GCC visibility pop
