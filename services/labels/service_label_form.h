// "Etiqueta de rastro" (TfrmEtiquetaOS): the traceability labels of the
// service order on show (DMServico.ORDEM), written to "c:\os.txt" under the
// installation's drive-C root and sent as they stand to the port chosen.
#pragma once
#pragma GCC visibility push(default)

#include "service_label.h"

#include "core/ui/form.h"

class QComboBox;
class QPushButton;
class QSpinBox;

class TfrmEtiquetaOS : public Form
{
    Q_OBJECT
public:
    explicit TfrmEtiquetaOS(QWidget *parent = nullptr);

    QSpinBox *txtQuantidade;
    QComboBox *cboPorta;
    QPushButton *cmdGerar, *cmdEnviar, *cmdFinalizar;

    static QString ArquivoEtiqueta();
    // the label of the order on show as the form stands
    EtiquetaOS Etiqueta() const;
    void cmdGerarClick();
    void cmdEnviarClick();
    // the up (true) or down button: one more or one less, never below 1
    void UpDown1Click(bool acima);
};

void RegistrarEtiquetaOS();
#pragma GCC visibility pop
