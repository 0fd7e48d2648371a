// "MANUTENÇÃO  DE SAIDA NOTAS FISCAIS" (TLCT_NFSAIDA): one outbound invoice
// of the working company on the shared datasets DMEscrita.SAIDA, SAIDA_ITEM
// and SAIDA_SERVICO, its header in columns, the product lines taking the
// width and the height left, the service lines and the totals below.
//
// Saving is one transaction: the invoice row with its stamp and access key,
// its product and service lines, and the customer's defaults. The invoice
// row is locked first and its NF-e status read under the lock: an invoice
// another workstation authorised (or whose status it changed) since it was
// read, like a row another workstation changed, is refused with the register
// base's "alterado por outro usuário" and nothing is written. A save that
// meets another workstation's transaction runs again.
//
// An authorised invoice (NFESTATUS 100) is locked for every user: its fiscal
// fields and lines never change and it is never deleted. The module's super
// right (the menu item's rights row, or a super user) is what lets a user
// alter such an invoice at all, and then only its other fields.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/document_form.h"

#include <QStringList>

#include <functional>

class GradeEditavel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TLCT_NFSAIDA : public CadastroDocumento
{
    Q_OBJECT
public:
    explicit TLCT_NFSAIDA(QWidget *parent = nullptr);
    ~TLCT_NFSAIDA() override;
    static DefinicaoCadastro definicao();
    static DefinicaoDocumento documento();

    QLineEdit *dbNumero = nullptr;
    GradeEditavel *dbgITEM = nullptr;
    GradeEditavel *dbgSERVICO = nullptr;
    DataSource *DSITEM = nullptr;
    DataSource *DSSERVICO = nullptr;
    QMenu *MNUFerramentas = nullptr;
    QLabel *pnlUltimo = nullptr;
    QPushButton *cmdPedido = nullptr;
    QPushButton *cmdConsultarNFe = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    bool Grava() override;

    void IncluirProduto();
    void IncluirServico();
    long long MostraUltimo() override;
    // stores the invoice's transaction, carrier, model and series as the
    // customer's defaults, on the caller's connection and transaction
    void AtualizarParametro(Connection &conexao);
    // the company's invoice of this number with its lines and book rows (an
    // empty form when the company has none)
    void AbrirNotaFiscal(int numero);
    bool AbrirDocumento(int numero) override;
    // Enter in a cell of a line grid
    void EnterNaGrade(GradeEditavel *grade, const QString &campo);
    void MostrarFerramentas();

    // the controls of the header an authorised invoice keeps as they are
    static const QStringList &CamposFiscais();
    // the shown invoice is authorised (NFESTATUS 100)
    bool autorizada();

    // How the fiscal book rows of an invoice are made (GerarEscrituracaoSaida
    // with the removal of the old rows, in one transaction): installed by the
    // book-rows module; without it F8 on an invoice without rows tells that
    // the routine is not available.
    using GeradorEscrituracao = std::function<void(Connection &, int empresa, int numero)>;
    static void DefinirGeradorEscrituracao(GeradorEscrituracao gerador);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    bool PodeAlterar() override;
    void Excluir(ClientDataSet &dados) override;
    void FocarEdicao() override;
    std::vector<ClientDataSet *> LinhasDoDocumento() override;

private:
    void montarTela();
    void montarFerramentas();
    void atualizarTela();
    int numeroAtual();
    bool podeEditarLinhas();
    void focarCampo(const char *controle);
    void abrirDaNF();
    void enterCliente();
    void buscarNoCabecalho(const QString &controle);
    void buscarNaGrade(GradeEditavel *grade);
    void incluirLinha(GradeEditavel *grade, const QString &codigo, std::initializer_list<const char *> zeros);
    void excluirLinha(GradeEditavel *grade);
    void enterProduto();
    void sped();
    void nfe();
};

// the invoice forms in the form catalogue
void RegistrarFormularioNotaSaida();
#pragma GCC visibility pop
