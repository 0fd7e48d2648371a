// "Nota Fiscal Eletrônica" of an own-issued inbound invoice
// (TfrmSPEDNFeEntrada, NumeroNFEntrada of the working company): builds the
// invoice's NF-e of entry type, signs, validates and sends it through the
// NF-e component, asks for the batch's result by its receipt and stores it
// on NF_ENTRADA (inbound_nfe.h); the DANFE, the e-mail of the authorised
// document to the supplier, and its cancellation and correction letters
// through the event forms, opened on this invoice.
//
// The authority is called off the interface thread behind a progress
// window; a batch still in processing is stored as 105, which sends the
// user to "Consultar Recibo" instead of sending the invoice again.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <memory>

class NFeUtil;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TfrmSPEDNFeEntrada : public Form
{
    Q_OBJECT
public:
    explicit TfrmSPEDNFeEntrada(QWidget *parent = nullptr);
    ~TfrmSPEDNFeEntrada() override;

    QPushButton *cmdNFe, *cmdDANFE, *cmdEmail, *cmdConsultarRecibo, *cmdCancelar, *cmdCCe, *cmdFechar;
    QLineEdit *edResultado;
    QPlainTextEdit *mErro;
    QLabel *pnl_tentativa;
    QPlainTextEdit *rtfXML, *rtfAssinado, *rtfRetWS, *rtfProcNFe; // hidden
    QStatusBar *StatusBar1;
    QLabel *pnlTotais;

    void Transmitir();
    // answers whether the send step ran
    bool TransmitirNFe(int numero);
    int ConsultarRecibo(const QString &recibo);
    bool StatusServico();
    void DANFE();
    void EnviarEmail();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    NFeUtil &util();
    void log(const QString &linha);
    bool assinarEValidar();
    void gerarPDF(const QString &documento, bool comLogo, int nf);

    std::unique_ptr<NFeUtil> util_;
    int tentativa_ = 0;
    int ultimoCodigo_ = 0;
};

void RegistrarFormularioNFeEntrada();
#pragma GCC visibility pop
