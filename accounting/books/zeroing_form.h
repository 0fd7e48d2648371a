// TfrmZeramento: the zeroing of the result accounts of a period into a
// closing account ("&OK"), and the undo of the period's closing entries of
// that account (F10).
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TfrmZeramento : public Form
{
    Q_OBJECT
public:
    explicit TfrmZeramento(QWidget *parent = nullptr);

    QLineEdit *txtDTInicio, *txtDTFinal, *txtContaEncarramento, *txtHistorico, *txtDataEncerramento;
    QLabel *pnl_plano;
    QPushButton *cmdOK, *cmdSair;
    QStatusBar *sb;

    void cmdOKClick();
    void CancelarZeramento();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // the typed closing account of the working company's chart, shown in
    // pnl_plano; 0 (and the notice when avisar) when there is none
    int contaEncerramento(bool avisar);
};

inline const QString AvisoContaEncerramento = QStringLiteral("Conta para encerramento não encontrada !!!");
#pragma GCC visibility pop
