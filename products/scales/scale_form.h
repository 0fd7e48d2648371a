// "Gerar Dados - Balança": writes the price file of the scales, in the
// Filizola or the Toledo layout, for the working company's products marked
// for the scale.
#pragma once
#pragma GCC visibility push(default)

#include "scale_files.h"

#include "core/ui/form.h"

class QLabel;
class QPushButton;
class QRadioButton;

class TfrmBalanca : public Form
{
    Q_OBJECT
public:
    explicit TfrmBalanca(QWidget *parent = nullptr);

    QRadioButton *rbFilizola, *rbToledo;
    QPushButton *cmdOK, *cmdSair;
    QLabel *stbStatus;

    void cmdOKClick();
};

void RegistrarBalancaProduto();
#pragma GCC visibility pop
