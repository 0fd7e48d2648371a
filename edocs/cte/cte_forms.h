// The CT-e forms:
//  - TfrmCTe ("Conhecimento de Frete Eletrônico"): one CT-e of the working
//    company on DMCTe's datasets, its pages "Dados", "Total", "Volumes" and
//    "Documentos Originários", the lookups of F1, the tax-book row, the
//    journal entry and the transmission. Saving is one transaction: the
//    CT-e (its number CTE the company's highest plus one, taken in that
//    transaction under the unique key) and its documents; a CT-e without
//    documents or without its cities is not saved.
//  - TPESQUISA_CTe_Modalidade and TPESQUISA_CTe_Servico: the two pick lists.
//  - TfrmSPEDCTe ("Conhecimento Eletrônico de Frete"): assembly, send,
//    receipt query and DACTE of the CT-e current in DMCTe.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/document_form.h"
#include "core/ui/form.h"

#include <QString>

#include <memory>

class CTeUtil;
class GradeEditavel;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QComboBox;

class TfrmCTe : public CadastroDocumento
{
    Q_OBJECT
public:
    explicit TfrmCTe(QWidget *parent = nullptr);
    ~TfrmCTe() override;
    static DefinicaoCadastro definicao();
    static DefinicaoDocumento documento();

    QLineEdit *dbLancamento = nullptr;
    QLabel *pnlUltimo = nullptr;
    GradeEditavel *dbgDocumentos = nullptr;
    QPushButton *cmdCTe = nullptr;
    QPushButton *cmdEscritura = nullptr;
    QPushButton *cmdContabilidade = nullptr;
    QPushButton *cmdIncluir = nullptr;
    QPushButton *cmdExcluir = nullptr;

    bool AbrirDocumento(int numero) override;
    bool Validar() override;
    bool Grava() override;
    void cmdEscrituraClick();
    void cmdContabilidadeClick();
    void cmdIncluirClick();
    void cmdCTeClick();

protected:
    void FormShow() override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void Excluir(ClientDataSet &dados) override;
    std::vector<ClientDataSet *> LinhasDoDocumento() override;
    QString Pesquisar(const QString &classe) override;
    bool EnterNoCabecalho(const QString &controle) override;

private:
    void montarTela();
    int numeroAtual();
};

// a fixed pick list: its items, the code of an item its first characters
class PesquisaListaCTe : public Form
{
    Q_OBJECT
public:
    PesquisaListaCTe(const QString &classe, const QString &titulo, const QStringList &itens, int tamanhoCodigo,
                     bool ordenada);
    QListWidget *lstItens = nullptr;
    void Escolher();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    int tamanhoCodigo_;
};

class TfrmSPEDCTe : public Form
{
    Q_OBJECT
public:
    explicit TfrmSPEDCTe(QWidget *parent = nullptr);
    ~TfrmSPEDCTe() override;

    QTextEdit *rtfRetWS = nullptr;
    QPlainTextEdit *mXML = nullptr;
    QPushButton *cmdEnviar = nullptr;
    QPushButton *cmdDanfe = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QPushButton *cmdFinalizar = nullptr;
    QComboBox *cboEspecie = nullptr;
    QStatusBar *StatusBar = nullptr;

    // the assembly of the CT-e current in DMCTe; false (and why, told) when it failed
    bool GerarXML();
    void cmdEnviarClick();
    bool EnviarCTe();
    void BuscarCTe();
    void AtuliazarCTe(const QString &autorizado, const QString &protocolo);
    void GerarDANFE(const QString &documento);
    void cmdDanfeClick();

    // the component the dialog calls (tests give theirs)
    using FabricaCTeUtil = std::function<std::unique_ptr<CTeUtil>()>;
    static void DefinirFabrica(FabricaCTeUtil fabrica);
    // the wait before the query (3000 ms; tests shorten it)
    static void DefinirEspera(int milissegundos);

protected:
    void FormShow() override;

private:
    struct Ajustes {
        QString certificado, ws, emissor, versao, rodape;
        int ambiente = 2;
    } ajustes_;
    int empresa_ = 0, numero_ = 0, statusCarregado_ = 0;
    QString chave_;
};

// the CT-e forms in the form catalogue, and the DACTE drawer in the component
void RegistrarFormulariosCTe();
#pragma GCC visibility pop
