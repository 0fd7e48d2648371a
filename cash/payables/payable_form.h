// "MANUTENÇÃO DE CONTAS A PAGAR" (TLCT_PAGAR): one payable of the working
// company with its instalments, the bills that the settlement, the protest
// and the supplier statement address by FATURA.
//
// A save is one transaction: the payable row and its instalments as stored
// compared with what was read (a payable changed, settled or deleted by
// another workstation meanwhile is refused, nothing written), the
// instalments, the payable and the supplier's defaults. A new payable gets
// its instalments from the payment plan when saved (they add up to the
// total); every save path runs the same checks. A delete is one
// transaction too, refused when a settlement exists.
#pragma once

#include "core/forms/register_form.h"

#include "core/data/decimal.h"

#include <utility>
#include <vector>

class GradeEditavel;
class QLabel;
class QLineEdit;
class QPushButton;

class TLCT_PAGAR : public CadastroBase
{
    Q_OBJECT
public:
    explicit TLCT_PAGAR(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TLCT_PAGAR() override;
    static DefinicaoCadastro definicao();

    QLineEdit *dbPagar = nullptr;
    QLabel *pnlUltimo = nullptr;
    QLabel *pnlTotalCalculado = nullptr;
    QPushButton *cmdCompra = nullptr;
    GradeEditavel *dbgParcela = nullptr;
    ::Query SQL_PARCELA;
    DataSetProvider DSP_PARCELA;
    ClientDataSet PARCELA;
    DataSource *DS_PARCELA = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    bool Grava() override;
    bool ValidarDados() { return Validar(); }
    // the instalments of the payable from its plan, when it has none yet;
    // false (told) when they cannot be made
    bool GerarParcelas();
    long long GeraFatura();
    long long Ultimo() override;
    // the working company's highest payable number, shown in "Último"
    long long MostraUltimo();
    // the instalments that have settlements: instalment number, settlements
    std::vector<std::pair<int, int>> VerificarBaixa();
    // whether the working company's journal holds the entry
    bool ValidarContabilidade(int numero);
    // the payable's plan and species as its supplier's defaults
    void AtualizaParametro(Connection &c);
    // loads the working company's payable; false when it has none of that number
    bool AbrirPagar(int pagar);
    // Enter in a cell of the instalment grid
    void EnterNaGrade(const QString &campo);
    // the sum of the instalments, shown in "Total Calculado"
    Decimal SomaParcelas();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void Excluir(ClientDataSet &dados) override;

private:
    void montarTela();
    void calcularPagar(ClientDataSet &ds);
    void calcularParcela(ClientDataSet &ds);
    void abrirParcelas(int pagar);
    void atualizarTela();
    int pagarAtual();
    void focarCampo(const char *controle);
    bool enterFornecedor();
    void verificarDuplicado();
    void enterPlano();
    void excluirPagar(int pagar);
    void abrirPagamentos();
    Connection &conexao() const { return *conn_; }

    Connection *conn_;
    bool atualizarFornecedor_ = false;
};
