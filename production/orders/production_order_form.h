// TfrmOrdemProducao "Ordem de Produção": the job sheet of one production
// order of the working company on DMGrafica's ORDEM with its rewinding and
// raw-material rows. F2 makes an order for stock (its number from
// GEN_PRODUCAO), F3 edits, F4 cancels (refused for an approved order until
// it is returned), F5 saves the order and both grids in one transaction
// (an order changed at another workstation since it was read is refused),
// F6 discards, F8 prints the job sheet, F9 closes. F1 in a code field opens
// its search while editing; the quick menu (F10, and after a number is
// loaded) approves, returns, makes a sales order and opens the plant's
// registers and labels.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/document_form.h"
#include "core/report/text_report.h"

#include "production/orders/job_sheet.h"
#include "production/orders/production_order_stock.h"

#include <functional>
#include <optional>

class GradeEditavel;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

class TfrmOrdemProducao : public CadastroDocumento
{
    Q_OBJECT
public:
    explicit TfrmOrdemProducao(QWidget *parent = nullptr);
    ~TfrmOrdemProducao() override;
    static DefinicaoCadastro definicao();
    static DefinicaoDocumento documento();

    QLineEdit *dbNumero = nullptr;
    QLabel *pnl_ultimo = nullptr;
    QLabel *pnl_Total_EntradaRebobinagem = nullptr;
    QLabel *pnl_estimativa = nullptr;
    QLabel *pnl_sobra = nullptr;
    GradeEditavel *dbgRebobinador = nullptr;
    GradeEditavel *dbgAlmoxarifado = nullptr;
    QPushButton *cmdPedido = nullptr;
    QMenu *MNURapido = nullptr;
    TextReport RELATORIO;

    bool AbrirDocumento(int numero) override;
    long long MostraUltimo() override;
    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    bool Grava() override;
    // the next order number (GEN_PRODUCAO)
    long long Ultimo() override;
    int CalcularCores();
    void dbProcessoClick();
    void cmdPedidoClick();
    void MNUAprovarClick();
    bool Aprovar();
    void MNUDevolucaoClick();
    void GerarPedido();
    void Listagem() override;
    int ConsultarTarefa(int numero);
    // the sheet of the order on show, as Listagem prints it
    FichaOrdemProducao Ficha();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    bool PodeAlterar() override;
    void Excluir(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    std::vector<ClientDataSet *> LinhasDoDocumento() override;
    bool IncluirLinha(GradeEditavel &grade) override;
    std::optional<BuscaDaColuna> BuscaNaColuna(GradeEditavel &grade, const QString &coluna) override;
    QString Pesquisar(const QString &classe) override;
    bool EnterNoCabecalho(const QString &controle) override;

private:
    void montarTela();
    void montarMenu();
    void exigirCampos();
    void avisarPeso();
    void travarFinalizado();
    void mostrarRebobinagem(const Decimal &total);
    int numeroAtual();
    // a routine's transaction on the order: the order opened again after
    // it; none when the database refused it (told)
    std::optional<ResultadoOrdemProducao> executarNaOrdem(int numero,
                                                          const std::function<ResultadoOrdemProducao()> &passo);
    bool finalizadoTravado_ = false;
};

void RegistrarFormulariosOrdemProducao();
#pragma GCC visibility pop
