// "Etiquetas - Codigo de Barras": the bar-code labels of the product held by
// the shared product dataset, written to "c:\produto.txt" in the label
// printer's language and sent to a printer port of the installation.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QStringList>

// A label file written whole, with CR LF after each line; false (and the
// reason shown) when it cannot be written.
bool GravarArquivoEtiquetas(const QString &caminho, const QStringList &linhas);

// "Enviar": asks "Confirma a impressão na porta " + the port, then copies
// the label file as it stands to the port; "Enviado !!!" only when the port
// took the bytes, the reason shown otherwise. True when sent.
bool EnviarArquivoEtiquetas(const QString &caminho, const QString &porta);
// the same send with the file's lines cut to 40 characters, each ended by
// CR LF (DadosPortaArgox), as the printers that take short lines read them
bool EnviarLinhasEtiquetas(const QString &caminho, const QString &porta);

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmEtiquetaCodigoBarra : public Form
{
    Q_OBJECT
public:
    explicit TfrmEtiquetaCodigoBarra(QWidget *parent = nullptr);

    QLineEdit *txtProduto, *txtQuantidade;
    QLabel *pnlDescricao;
    QRadioButton *rbInterno, *rbEAN13;
    QComboBox *cboPorta, *cboModelo;
    QPushButton *cmdOK, *cmdEnviar, *cmdSair;

    void cmdOKClick();
    void cmdEnviarClick();
    // the label file of the installation ("c:\produto.txt")
    static QString ArquivoEtiquetas();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // loads the typed product of the working company into the shared dataset
    bool carregar(int produto);
};
#pragma GCC visibility pop
