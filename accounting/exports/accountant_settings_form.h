// "TRANSMISSÃO DE DADOS - CONTADOR ": the accountant of this installation
// and the tax-book system the export command opens.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmEmailContador : public Form
{
    Q_OBJECT
public:
    explicit TfrmEmailContador(QWidget *parent = nullptr);

    QLineEdit *txtEscritorio;
    QLineEdit *txtContador;
    QLineEdit *txtCRC;
    QLineEdit *txtCodigoEscrita;
    QLineEdit *txtEmail;
    QRadioButton *optSistema[5];
    QPushButton *cmdOK;
    QPushButton *cmdSair;

    void LerArquivo();
    // false when the file cannot be written (the user was told)
    bool GravarArquivo();

protected:
    void FormShow() override;

private:
    QString arquivo_;
};
#pragma GCC visibility pop
