// "Processamento": the DOMINIO files of a period in c:\sped, one per box
// ticked, with the run's progress lines.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QStringList>

namespace Dominio {
struct Parametros;
}

class Connection;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfrmDominioSistemas : public Form
{
    Q_OBJECT
public:
    explicit TfrmDominioSistemas(QWidget *parent = nullptr);

    QLineEdit *txtCodigoEmpresa;
    QLineEdit *txtInicial;
    QLineEdit *txtFInal;
    QLineEdit *txtEntrada;
    QCheckBox *chkCliente;
    QCheckBox *chkFornecedores;
    QCheckBox *chkGrupo;
    QCheckBox *chkProduto;
    QCheckBox *chkSaida;
    QCheckBox *chkEntrada;
    QCheckBox *chkUnidade;
    QPlainTextEdit *Processo;
    QPlainTextEdit *mEntrada;
    QPlainTextEdit *mSaida;
    QProgressBar *Progresso;
    QStatusBar *SB;
    QPushButton *cmdOK;
    QPushButton *cmdSair;

    // the run; the files written, none when the period is not valid or the
    // run failed (the user was told)
    QStringList cmdOKClick();

protected:
    void FormShow() override;

private:
    void progresso(const QString &linha);
    // Lists the period's invoices without bookkeeping rows in mSaida
    // (outbound) or mEntrada; true when there is none and the file may be
    // written.
    bool validar(Connection &c, bool saida, const Dominio::Parametros &p);
};
#pragma GCC visibility pop
