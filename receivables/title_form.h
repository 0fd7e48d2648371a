// "MANUTENÇÃO DE CONTAS A RECEBER" (TLCT_RECEBER): one receivable title of
// the working company with its instalments, the bills every other part of
// the receivables addresses by FATURA.
//
// A save is one transaction: the customer row locked first (the lock order
// of every writer of receivables), the title row and its instalments as
// stored compared with what was read (a title changed, settled or deleted by
// another workstation meanwhile is refused, nothing written), the
// instalments, the title and the customer's defaults. A new title gets its
// instalments from the payment plan when saved; they add up to the total.
#pragma once

#include "core/forms/register_form.h"

#include "core/data/decimal.h"

#include <memory>
#include <optional>

class GradeEditavel;
class QPushButton;
class TgbTitulo;
class TextReport;
struct ParcelaBoleto;
class QLabel;
class QLineEdit;
class QMenu;

class TLCT_RECEBER : public CadastroBase
{
    Q_OBJECT
public:
    explicit TLCT_RECEBER(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TLCT_RECEBER() override;
    static DefinicaoCadastro definicao();

    QLineEdit *dbReceber = nullptr;
    QLabel *pnlUltimo = nullptr;
    QLabel *pnlTotalParcelas = nullptr;
    GradeEditavel *dbgParcela = nullptr;
    QMenu *MNURapido = nullptr;
    ::Query SQL_PARCELA;
    DataSetProvider DSP_PARCELA;
    ClientDataSet PARCELA;
    DataSource *DS_PARCELA = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    bool Grava() override;
    // Validar under its published name
    bool ValidarDados() { return Validar(); }
    // the instalments of a new title from its plan; false (told) when the
    // plan cannot make them
    bool GerarParcelas();
    // the next bill number
    long long GeraFatura();
    long long Ultimo() override;
    // the working company's highest title number, shown in "Último"
    long long MostraUltimo();
    // the instalments that have settlements: instalment number, settlements
    std::vector<std::pair<int, int>> VerificarBaixa();
    // whether the working company's journal holds the entry
    bool ValidarContabilidade(int numero);
    // the title's plan and species as its customer's defaults
    void AtualizaParametro(Connection &c);
    // the invoice of the order: NumeroNFTitulo and ChaveNFeTitulo
    void PesquisaNF(int pedido);
    // loads the working company's title; false when it has none of that number
    bool AbrirTitulo(int receber);
    // Enter in a cell of the instalment grid
    void EnterNaGrade(const QString &campo);
    void MostrarMenuRapido();
    // the sum of the instalments as shown in "Total Parcelas"
    Decimal SomaParcelas();

    QString NumeroNFTitulo;
    QString ChaveNFeTitulo;

    // ---- bank slips of the instalments
    QPushButton *cmdBoleto = nullptr;      // "Imprimir Boleto"
    QPushButton *cmdGerarImagem = nullptr; // "Gerar Imagem Boleto JPG"
    QPushButton *cmdImagemTodas = nullptr; // "Gerar Imagem Todas Parcelas"
    // the slip last prepared (none before the first, or after a bank
    // without slips)
    std::unique_ptr<TgbTitulo> gbTitulo1;
    // a slip setup picked in its search for every instalment of the title
    void GerarBoletos();
    // the current instalment's slip for the bank on a fresh title; false
    // (told) when it cannot be made
    bool PreparaTitulo(int banco);
    // preview of the current instalment's slip; the cursor moves on
    void cmdBoletoClick();
    // Ctrl+T: printed slips from the current instalment to the last
    void ImprimirBoletos();
    // the slip's picture into the slip folder, offered by e-mail
    void cmdGerarImagemClick();
    // the pictures of every instalment, and all the slips in one PDF for the e-mail
    void cmdImagemTodasClick();
    // the dot-matrix slips of the title on its bank's pre-printed form
    bool ValidarBoletos();
    void MNUAEmitirBoletoBancarioClick();
    std::unique_ptr<TextReport> BOLETO; // the dot-matrix slips of the last run

    // ---- the paper documents of the title on show, in the preview
    void EmitirDuplicata();
    void DuplicataComercialII();
    void Carnet();
    void NotaPromissoria();
    void NotaPromissaoA4();
    void NPContinuo();
    void CartaDestino();
    void CartaRemetente();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void Excluir(ClientDataSet &dados) override;

private:
    void montarTela();
    void montarMenu();
    void calcularTitulo(ClientDataSet &ds);
    void calcularParcela(ClientDataSet &ds);
    void abrirParcelas(int receber);
    void atualizarTela();
    int receberAtual();
    void focarCampo(const char *controle);
    bool enterCliente();
    void enterTitulo();
    void excluirTitulo(int receber, int cliente);
    void abrirRecebimentos();
    void montarBotoesBoleto();
    std::vector<ParcelaBoleto> parcelasBoleto();
    int faturaAtual();
    bool salvarImagem(int fatura, QString &arquivo);
    Connection &conexao() const { return *conn_; }

    Connection *conn_;
    bool atualizarCliente_ = false;
};


