// "IP Local": the workstation's public IP address, fetched from the echo
// page of the installation's settings when the form is shown. No answer
// leaves the field empty.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TfrmIPInternet : public Form
{
    Q_OBJECT
public:
    explicit TfrmIPInternet(QWidget *parent = nullptr);

    QLabel *lblIP;
    QLineEdit *txtIP;
    QPushButton *cmdSair;
    QStatusBar *StatusBar1;

    // time limit of the fetch
    static constexpr int TempoLimiteMs = 10000;
    void Consultar();

protected:
    void FormShow() override;
};
#pragma GCC visibility pop
