// The forms of the events of an authorised NF-e and of the voiding of a
// number: "Cancelamento" (TfrmNFeCancelamento), "Carta de Correção
// Eletronica" (TfrmNFeCCe), "Inutilização Nota Fiscal Eletrônica"
// (TfrmNFeInutilizacao), and "Download Nota Eletrônica" (TfrmNFeDownload).
//
// An event form works on the invoice its caller names with DefinirNota
// (kind and internal number, through AbrirEventoNFe); opened without one
// (from the main menu) it waits for a number typed in "Número Lançamento"
// and Enter. Before anything is sent the key (and the protocol) in the boxes
// are checked against that invoice's row; what the authority registers is
// recorded on that row (nfe_events.h). When the authority registered an
// event that the database then failed to record, the form shows the event
// and says so; "Consultar pela Chave" asks the authority for the NF-e's
// events and records the ones missing.
//
// The authority is called off the interface thread behind a progress
// window; the database is written after the call returns.
#pragma once
#pragma GCC visibility push(default)

#include "invoicing/nfe/events/nfe_events.h"
#include "invoicing/nfe/transmission.h"

#include "core/ui/form.h"

#include <functional>
#include <memory>

class NFeUtil;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QVBoxLayout;

// Opens the event form `classe` for that invoice; answers as AbrirFormulario
bool AbrirEventoNFe(const QString &classe, OrigemNFe origem, int numero);

class FormEventoNFe : public Form
{
    Q_OBJECT
public:
    explicit FormEventoNFe(QWidget *parent = nullptr);
    ~FormEventoNFe() override;

    // the invoice the form works on, before it is shown
    void DefinirNota(OrigemNFe origem, int numero);
    OrigemNFe origem() const { return origem_; }
    int numero() const { return numero_; }

protected:
    NFeUtil &util();
    // the indented text of a document, or the text itself
    QString indentar(const QString &documento);
    QPlainTextEdit *memo(const char *nome, const QString &titulo, bool visivel = true);
    // the two kinds (display only), the answer's line, and the number box
    // whose typed number designates the invoice
    void montarTipo(QRadioButton *&saida, QRadioButton *&entrada);
    QLineEdit *resultado(const QString &titulo);
    void seguirNumero(QLineEdit *numero, std::function<void()> preencher);
    // the certificate picker; false (its message shown) when none was chosen
    bool selecionarCertificado(QString &certificado);
    // the company's parameters and the invoice's row
    void carregar();
    // the event registered by the authority could not be recorded
    void avisarNaoGravado(const QString &oque, const QString &protocolo, const QString &motivo);

    ParametrosEmissaoNFe parametros_;
    NotaEventoNFe nota_;
    OrigemNFe origem_ = OrigemNFe::Saida;
    int numero_ = 0;
    QVBoxLayout *raiz_ = nullptr;

private:
    std::unique_ptr<NFeUtil> util_;
};

class TfrmNFeCancelamento : public FormEventoNFe
{
    Q_OBJECT
public:
    explicit TfrmNFeCancelamento(QWidget *parent = nullptr);

    QRadioButton *chkSaida, *chkEntrada;
    QLineEdit *txtNumero, *edChaveNFe, *edProtocolo, *edJustificativa, *edResultado;
    QPlainTextEdit *rtfDadosMsg, *rtfRetWS, *rtfProcCancNFe;
    QPushButton *cmdCancelar, *cmdConsultar, *cmdSair;
    QStatusBar *SB;
    QLabel *pnlModelo, *pnlWS;

    void cmdCancelarClick();
    void CancelamentoNFe();
    // the authority's events of the key, the missing ones recorded
    void ConsultarPelaChave();

protected:
    void FormShow() override;

private:
    void preencher();
};

class TfrmNFeCCe : public FormEventoNFe
{
    Q_OBJECT
public:
    explicit TfrmNFeCCe(QWidget *parent = nullptr);

    QRadioButton *chkSaida, *chkEntrada;
    QLineEdit *txtNumero, *EdNome, *edChaveNFe, *edDHCCe, *edResultado;
    QComboBox *cbNroCCe, *cbIndAcentuacao;
    QPlainTextEdit *edTextoCorrecao, *rtfDadosMsg, *rtfRetWS, *rtfProcCCe;
    QPushButton *btEnviaCCe, *btConsultar, *btFechar;

    void btEnviaCCeClick();
    void EnviarCCe();
    void ConsultarPelaChave();

protected:
    void FormShow() override;

private:
    void preencher();
    QString certificado_;
};

class TfrmNFeInutilizacao : public FormEventoNFe
{
    Q_OBJECT
public:
    explicit TfrmNFeInutilizacao(QWidget *parent = nullptr);

    QLineEdit *txtNumero, *txtNFInicial, *txtNFFinal, *txtModelo, *txtSerie, *txtAno, *txtCNPJ, *txtJustificativa,
        *edResultado;
    QPlainTextEdit *rtfProcInutNFe, *rtfDadosMsg, *rtfRetWs;
    QPushButton *cmdOK, *cmdSair;
    QStatusBar *SB;
    QLabel *pnlUsuario, *pnlModelo;

    void cmdOKClick();
    void Inutilizacao();

protected:
    void FormShow() override;

private:
    void preencher();
    void atualizarModelo();
};

class TfrmNFeDownload : public Form
{
    Q_OBJECT
public:
    explicit TfrmNFeDownload(QWidget *parent = nullptr);
    ~TfrmNFeDownload() override;

    QLineEdit *txtChave, *txtArquivo;
    QPlainTextEdit *mNFe;
    QPushButton *cmdDownload, *cmdSalvar, *cmdSair;

    void cmdDownloadClick();
    void cmdSalvarClick();

private:
    std::unique_ptr<NFeUtil> util_;
    QString documento_; // as downloaded, written byte for byte
};

void RegistrarFormulariosEventosNFe();
#pragma GCC visibility pop
