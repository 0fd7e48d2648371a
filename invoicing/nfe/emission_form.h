// "Nota Fiscal Eletrônica": the emission form of an outbound invoice
// (NumeroNFSaida of the working company). It builds the invoice's NF-e,
// signs, validates and sends it through the NF-e component, asks for the
// batch's result by its receipt and stores status, receipt, protocol and
// XML on the invoice; it makes the DANFE and prepares the e-mail of the
// authorised NF-e, tests the service (F11) and picks the certificate (F10).
//
// The authority is called off the interface thread behind a progress
// window, the log keeping its lines; the database is written only between
// the calls. A send takes the invoice under its row lock first: an
// authorised invoice is never sent again, and a second workstation is told
// the invoice is being sent.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include "edocs/component/nfe_util.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TfrmSPEDNFe : public Form
{
    Q_OBJECT
public:
    explicit TfrmSPEDNFe(QWidget *parent = nullptr);
    ~TfrmSPEDNFe() override;

    QPushButton *cmdEnviar, *cmdDANFE, *cmdEmail, *cmdRecibo, *cmdCCe, *cmdCancelar, *cmdInutilizar, *SpeedButton1;
    QLabel *pnl_tentativa;
    QLabel *lblMensagemLogo;
    QPlainTextEdit *mErro;
    QLineEdit *edResultado;
    QPlainTextEdit *rtfXML, *rtfAssinado, *rtfRetWS, *rtfProcNFe; // hidden
    QComboBox *cbTpXML, *tpDoc;                                  // hidden
    QStatusBar *StatusBar1;
    QLabel *pnlTotais, *pnlMensagens, *pnlCertificado, *pnlConexao;

    void CarregarParametros();
    // the company's logo; when missing, lblMensagemLogo says so
    QString LogoNFe();
    void TransmitirNFe();
    // checks, builds, reads back, validates and sends; true when the batch
    // was handed over
    bool ProcessarEnvio(int numero);
    bool CarregarXML(const QString &caminho);
    bool AssinarXML();
    bool ValidarXML();
    void EnviarNFe(const QString &xmlAssinado);
    // the batch's result by its receipt, stored; answers the status
    int ConsultarRecibo(const QString &recibo);
    void ConsultarReciboNFe();
    void StatusServico();
    void SelecionarCertificado();
    void GerarDANFE(int numero);
    void EnviarEmailNFe();
    // whether the invoice's stored status is 100
    bool Autorizada() const;

    // The component's settings (tests point them at their authority); the
    // default is the installation's with the certificate picker window.
    using AjustesComponente = std::function<AjustesNFeUtil(QWidget *)>;
    static void DefinirAjustesComponente(AjustesComponente ajustes);
    // the settings every NF-e form gives its component (the tests' or the
    // installation's with the picker window over `pai`)
    static AjustesNFeUtil AjustesAtuais(QWidget *pai);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void log(const QString &linha);
    // runs `f` off the interface thread behind the progress window
    template <class F>
    auto foraDaTela(const QString &texto, F &&f);
    void aguardar(int segundos);
    NFeUtil &util();
    // the 204 answer: the authorisation the authority already holds
    int autorizacaoExistente(const QString &recibo);

    std::unique_ptr<NFeUtil> util_;
    QString marcaEnvio_;     // this form's hold on the invoice while it sends
    QString xmlAnterior_;    // the XML stored before this send
    QString tempoMedio_;     // the authority's mean time of the last batch
};

// the stored XML of the working company's invoice `numero` (the signed
// document, or the authorised nfeProc), read-only, in a window of its own
void MostrarXMLNFe(QWidget *pai, int numero);

// the registration of the emission form and the e-mail form of an
// authorised NF-e
void RegistrarFormulariosNFe();
#pragma GCC visibility pop
