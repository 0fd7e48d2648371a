// The e-mail of an authorised NF-e to its partner: the authorised XML and
// the DANFE PDF written into c:\NFe\Autorizada\ (names from the fiscal
// number), and the presets of the shared e-mail dialog, which sends them
// with the company's account. The emission form's "e-mail" button and the
// form "Email Nota Fiscal Eletronica" (TfrmEnviarNFe) go through here. Only
// an authorised NF-e (stored status 100) is prepared, for every user.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include "transmission.h"

class NFeUtil;
class QCheckBox;
class QLineEdit;
class QPushButton;

// the invoice customer's e-mail (CLIENTE.EMAIL), trimmed
QString EmailClienteNFe(Connection &c, int cliente);

struct ArquivosEmailNFe {
    bool pronto = false;   // the XML file is there
    QString xml, pdf;      // their paths
    int codigoPDF = 0;     // the DANFE call's code (7900 made)
    QString mensagemPDF;
};
// Writes the stored XML into its file unless it is there already, and the
// DANFE PDF beside it (with the company's logo when its file exists).
// `erro` tells why the files are not ready, or why the PDF failed.
ArquivosEmailNFe PrepararArquivosEmailNFe(NFeUtil &util, const EstadoNFe &nota, QString &erro);

// The presets of the shared dialog: the program's sender name, no copy, the
// recipients as typed, "Segue anexo", "Nota Fiscal Eletronica", the PDF
// first and the XML second.
void PrepararEmailNFe(const QString &destinatarios, const ArquivosEmailNFe &arquivos);

class TfrmEnviarNFe : public Form
{
    Q_OBJECT
public:
    explicit TfrmEnviarNFe(QWidget *parent = nullptr);
    ~TfrmEnviarNFe() override;

    QLineEdit *edEmailDestinatario, *edAssunto, *EdNomeRemetente, *edEmailRemetente, *edAnexos;
    QLineEdit *edSMTPCliente, *edSMTPPorta, *edSMTPUsuario, *edSMTPSenha;
    QCheckBox *ckBoxSSL, *ckBoxHTML, *ckBoxConfirmacao;
    QPushButton *btnEnviarEmail, *btFechar;

    // "&Enviar e-mail"
    void btnProcClick();
    // the own-issued inbound invoice of that number instead of the outbound
    // NumeroNFSaida (before the form is shown)
    void DefinirNotaEntrada(int numero) { entrada_ = numero; }

protected:
    void FormShow() override;

private:
    EstadoNFe lerNota() const;
    int entrada_ = 0;
    EstadoNFe nota_;
    std::unique_ptr<NFeUtil> util_;
};
#pragma GCC visibility pop
