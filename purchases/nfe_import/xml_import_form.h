// "Conversor XML": the workplace of the XML import. The user lists the XML
// files of the company's inbound folder (or names one file of it), reads a
// document onto the tabs, sets the import parameters and imports it as an
// inbound invoice with its payables (nfe_import.h), launches the payables of
// its billing, or, holding the item's super right, imports the whole folder:
// the company's own documents as outbound invoices, the others as inbound
// ones, and the cancellations last. Every file that is refused is listed
// with its reason and writes nothing.
//
// Folders come from the settings (the company's inbound folder, the drive-C
// root of the installation) and files from the folder's listing; a typed
// name is reduced to a file name inside the folder.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include "nfe_import.h"
#include "nfe_xml_reader.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTabWidget;

class TfrmConversor : public Form
{
    Q_OBJECT
public:
    explicit TfrmConversor(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QLineEdit *txtPasta, *txtArquivoXML;
    QPushButton *cmdCarregar, *cmdCarregarArquivo, *cmdImportarPasta, *cmdCadastrar, *cmdFinalizar;
    QListWidget *FileListBox1, *lstResultado;
    QProgressBar *ProgressBar1;
    QLineEdit *txtTransacao, *txtPlano, *txtEspecie, *txtGT, *txtUF_Origem, *txtUF_Destino, *txtCFOP, *txtAliquota,
        *txtDataEntrada, *txtMarca, *txtGrupo, *txtML;
    QCheckBox *chkUsoConsumo, *chkConjunto;
    QLabel *lblClientes, *lblProdutos, *lblCidades, *lblTransportador;
    QTableWidget *dbgProduto, *dbgCobranca;
    QLineEdit *txtFornecedor, *txtPagarPlanoContas, *txtPagarPlano, *txtPagarEspecie, *txtChave;
    QPushButton *cmdPagar, *cmdAtualizarEmitente, *cmdDownloadNFe, *cmdDownloadCTe, *cmdConsultaNFe, *cmdConsultaCTe;
    QStatusBar *StatusBar1;
    QLabel *pnlContagem, *pnlItem;

    // the read-only panel of a value shown (by its objectName, e.g. "pnlChave")
    QLabel *painel(const QString &nome) const;

    // reads one file of the folder onto the tabs; false (with its reason
    // listed) when it cannot be read or fails its check
    bool LerXML(const QString &arquivo);
    const std::optional<DocumentoXML> &documento() const { return documento_; }

    void cmdCarregarClick();
    void cmdCarregarArquivoClick();
    void FileListBox1DblClick();
    void cmdCadastrarClick();
    void cmdPagarClick();
    void cmdImportarPastaClick();
    void cmdAtualizarEmitenteClick();
    void cmdDownloadNFeClick();
    void dbgProdutoDblClick();

    // the folder the listing reads: the folder field under the settings
    QString pastaXML() const;
    ParametrosImportacao parametros() const;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void ConfiguraTitulo();
    void ConfigurarCobranca();
    void mostrarDocumento();
    void pintarProdutos();
    void mostrarContadores();
    void listar(const QString &arquivo, const QString &motivo);
    void focar(const QString &campo);
    bool buscar(QLineEdit *campo);
    void consultar(QLineEdit *campo);

    std::optional<DocumentoXML> documento_;
    QByteArray texto_;
    QString arquivo_;
    QString cnpjEmpresa_;
    ContadoresCadastro contadores_;
    QHash<QLineEdit *, QLabel *> descricoes_;
};

void RegistrarFormulariosImportacaoXML();
#pragma GCC visibility pop
