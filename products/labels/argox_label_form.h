// "Etiqueta Argox": price labels (three across) or a box label of a product
// of the working company, written to "c:\etiqueta.txt" in the Argox PPLA
// language and sent to the port LPT1 of the installation.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmEtiquetaArgox : public Form
{
    Q_OBJECT
public:
    explicit TfrmEtiquetaArgox(QWidget *parent = nullptr);

    QLineEdit *txtProduto, *txtPreco, *txtReferencia, *txtQuantidade;
    QLabel *pnlDescricao;
    QComboBox *cboTipo;
    QPushButton *cmdOK, *cmdSair;

    // "OK": the file of the type chosen, then the port
    void cmdOKClick();
    // the label file to LPT1, each line cut to 40 characters
    void EnviarLPT1();
    // the label file of the installation ("c:\etiqueta.txt")
    static QString ArquivoEtiquetas();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool carregar(int produto);
    QString codigo_, ean13_, precoEtiqueta_;
};
#pragma GCC visibility pop
