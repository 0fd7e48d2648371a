// The service-order form "MANUTENÇÃO DE SERVIÇOS" (TLCT_SERVICO): one order
// of the working company on the service data module's ORDEM, with its
// service lines (dbgServico, OSSERVICO) and product lines (dbgProduto,
// OSPRODUTO), the customer's financial check, the supervisor release, the
// exclusion into "E" and the quick menu MNURapido of the order's further
// steps. Opened on OSSelecionada.
//
// The save writes the order and both line lists in one transaction, with
// the totals worked out from the lines; the order's row is locked first and
// its situation read under the lock, so an order another workstation
// approved, returned or cancelled since it was read is not saved over. The
// release and the exclusion are one transaction each on the same lock. An
// invoiced order ("S") is neither released nor excluded (it is returned
// first); the release authorises the one action and the clerk stays the
// signed-in user.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/document_form.h"

#include <functional>

class DBText;
class GradeEditavel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TLCT_SERVICO : public CadastroDocumento
{
    Q_OBJECT
public:
    explicit TLCT_SERVICO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
    static DefinicaoDocumento documento();

    QLineEdit *dbNumero = nullptr;
    QLabel *pnlUltimo = nullptr;
    GradeEditavel *dbgServico = nullptr;
    GradeEditavel *dbgProduto = nullptr;
    QMenu *MNURapido = nullptr;
    QPushButton *cmdPedido = nullptr;
    QPushButton *cmdEmail = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    // the order's codes in their lookups, the first one missing told
    bool Validar() override;
    bool Grava() override;
    // the customer may be served: not blocked, nothing overdue, no returned cheque
    bool ValidarCliente();
    bool AbrirDocumento(int numero) override;
    // the next number of GEN_OS (consumed whether or not the order is saved)
    long long Ultimo() override;
    // the supervisor release into "L"
    void MNULiberarClick();
    void MostrarMenuRapido();
    // the order's approval, receivable, return and invoices
    // (service_order_steps.cpp)
    void MNUAprovarClick();
    void MNUFinanceiroClick();
    void MNUDevolucaoClick();
    void MNUGerarNotaFiscalProdutosServicosClick();
    void MNUAbrirNotaFiscal1Click();
    // the service invoice on the pre-printed form "Modelo A"
    void MNUEmitirNotaFiscalServioModeloAClick();
    void NFModeloServico();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    std::vector<ClientDataSet *> LinhasDoDocumento() override;
    bool IncluirLinha(GradeEditavel &grade) override;
    std::optional<BuscaDaColuna> BuscaNaColuna(GradeEditavel &grade, const QString &coluna) override;
    QString Pesquisar(const QString &classe) override;
    bool EnterNoCabecalho(const QString &controle) override;
    void EnterNaLinha(GradeEditavel &grade, const QString &campo) override;

private:
    void montarTela();
    void montarMenu();
    void atualizarTela();
    QString situacao();
    void focarCampo(const char *controle);
    bool enterCliente();
    bool enterCodigo(const char *sql, const char *coluna, const char *controle);
    bool enterObjeto();
    void excluir();
    // the order's row locked and its situation read under the lock in the
    // caller's transaction; a row gone or changed in situation since it was
    // read refuses (the situation answered)
    QString situacaoSobTrava(Connection &c);
    // the order's situation set in one transaction, with the audit stamp, on
    // that lock; the order is read again either way (true: written)
    bool gravarSituacao(const QString &nova);
    void abrirRegistro(const char *classe, const char *controle);
    // run by the save in its transaction after the order's rows (an
    // approval of an order being edited)
    std::function<void(Connection &)> tambemAoGravar_;
};

void RegistrarFormularioOrdemServico();
#pragma GCC visibility pop
