// "NFCe": the consumer invoice's form, opened by the sales order with
// NumeroNFSaida of the working company. It loads the company's settings,
// builds the NFC-e of the invoice, has it signed with its QR code, validates
// and sends it, asks for the batch's result by its receipt and stores
// status, receipt, protocol, XML, consult URL and receipt time on the
// invoice; it prints the consumer's receipt (A4 and the 80 mm roll), picks
// the certificate and tests the authority's service.
//
// What it keeps of the NF-e's road: the component's settings of the
// emission form (tests point them at their authority), the send's hold on
// the invoice (ReservarEnvioNFe: two workstations never submit one NFC-e
// twice) and every write through GravarNaNotaNFe, which never touches an
// authorised invoice. The authority is called off the interface thread
// behind a progress window; the waits the authority asks for (its mean
// time, 3 s when it gives none) keep the window alive. The receipt queries
// of a batch still in processing belong to that one send: at most ten.
// An authorisation stores 100; a denial (301, 302) stores its own code with
// its protocol and document ("Uso denegado").
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include "edocs/nfce/nfce_settings.h"

#include <memory>

class NFeUtil;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TfrmNFCe : public Form
{
    Q_OBJECT
public:
    explicit TfrmNFCe(QWidget *parent = nullptr);
    ~TfrmNFCe() override;

    QLineEdit *txtNumero, *txtStatus, *txtRecibo, *txtDHRecibo, *txtPedido;
    QPushButton *cmdConsultarStatus, *cmdTransmitir, *cmdCertificado, *Button4, *cmdTermica, *cmdLaser, *cmdFinalizar;
    QLabel *qrCode, *pnl_tentativa;
    QPlainTextEdit *mErro;
    QLineEdit *edResultado;
    QStatusBar *sb;
    QLabel *pnlTotais;
    // hidden working controls
    QPlainTextEdit *rtfXML, *rtfAssinado, *rtfRetWS;
    QLineEdit *txtCaminho, *txtCertNome;
    QComboBox *cbTpXML, *tpDoc;

    // the company's settings (the Simples warning when its band is missing;
    // the rest still loads) and the invoice's stored status and receipt
    void ParametroWS();
    void cmdTransmitirClick();
    void Transmitir();
    bool AssinarXML();
    bool ValidarXML();
    // the batch sent; true when it was received (103)
    bool EnviarNFE(const QString &assinado);
    // the batch's result by its receipt, asked until it is no longer in
    // processing (at most the attempts left of this send), stored; answers
    // the last code
    int ConsultarRecibo(const QString &recibo);
    // "Consultar Status": the receipt query of a batch left in processing
    void ConsultarStatus();
    // the consumer's consult URL of the authorised document; empty when it
    // cannot be made
    QString URLNFCe(const QString &autorizado);
    void SelecionarCertificado();
    void Button4Click();
    // the QR image of the stored consult URL into qrCode; its file
    // (QRCode.png in the XML folder) made anew, none when it fails
    bool GerarQRCode();
    void ImprimirNFCeLaser();
    void ImprimirNFCeTermica();

    int StatusNFCe = 0;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void log(const QString &linha);
    NFeUtil &util();
    int consultar(const QString &recibo, const QString &documento);
    bool gravarAutorizacao(int status, const QString &recibo, const QString &protocolo, const QString &documento,
                           const QString &motivo);

    std::unique_ptr<NFeUtil> util_;
    ParametrosNFCe parametros_;
    QString xmlAssinado_;
    QString tempoMedio_;
    int tentativa_ = 0; // the receipt queries of the current send
};

// the folder of the NFC-e files (c:\xml\ of the installation), ending in "/"
QString PastaXMLNFCe();
// "NFCe" + the fiscal number in 7 digits + ".xml" in that folder
QString ArquivoNFCeTermica(int nf);

void RegistrarFormulariosNFCe();
#pragma GCC visibility pop
