// "Nota Fiscal Eletrônica": writes the invoice handed over (NumeroNFSaida
// for TfrmNFE, NumeroNFEntrada for TfrmNFE_Entrada) as the legacy NF-e text
// file for the authorities' free emitter program, and stores the access key
// it made on the invoice once the file is written whole.
#pragma once
#pragma GCC visibility push(default)

#include "nfe_text_layout.h"

#include "core/ui/form.h"

#include <QTime>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class TfrmNFE : public Form
{
    Q_OBJECT
public:
    explicit TfrmNFE(QWidget *parent = nullptr) : TfrmNFE(ArquivoTextoNFe::Origem::Saida, parent) {}

    QLineEdit *txtNumero;
    QLabel *pnl_nf;
    QRadioButton *chkHomologacao;
    QRadioButton *chkProducao;
    QLineEdit *txtVersao;
    QRadioButton *chkRetrato;
    QRadioButton *chkPaisagem;
    QPlainTextEdit *MemoAdicional;
    QPlainTextEdit *MemoFisco;
    QPushButton *cmdOK;
    QPushButton *cmdSair;
    QStatusBar *sb;
    QLabel *pnlStatus;

    void cmdOKClick();

    // the clock of hSaiEnt (tests fix it)
    static void DefinirRelogio(std::function<QTime()> relogio);

protected:
    TfrmNFE(ArquivoTextoNFe::Origem origem, QWidget *parent);
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void status(const QString &texto);
    const ArquivoTextoNFe::Origem origem_;
};

class TfrmNFE_Entrada : public TfrmNFE
{
    Q_OBJECT
public:
    explicit TfrmNFE_Entrada(QWidget *parent = nullptr) : TfrmNFE(ArquivoTextoNFe::Origem::Entrada, parent) {}
};

void RegistrarArquivoTextoNFe();
#pragma GCC visibility pop
