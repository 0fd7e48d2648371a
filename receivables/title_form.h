// "MANUTENÇÃO DE CONTAS A RECEBER" (TLCT_RECEBER): one receivable title of
// the working company with its instalments, the bills every other part of
// the receivables addresses by FATURA: the receivable side declared on the
// title form (titles/title_form.h), with what is its own: the customer
// rows locked first (the lock order of every writer of receivables), the
// instalments of a new title made from the payment plan when it is saved,
// the order's invoice, the bank slips and the paper documents of the title.
#pragma once
#pragma GCC visibility push(default)

#include "titles/title_form.h"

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

class TLCT_RECEBER : public FormularioTitulo
{
    Q_OBJECT
public:
    explicit TLCT_RECEBER(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TLCT_RECEBER() override;
    static DefinicaoCadastro definicao();

    QLineEdit *dbReceber = nullptr;
    QLabel *pnlTotalParcelas = nullptr;
    QMenu *MNURapido = nullptr;

    bool Validar() override;
    // the instalments of a new title from its plan; false (told) when the
    // plan cannot make them
    bool GerarParcelas();
    // the invoice of the order: NumeroNFTitulo and ChaveNFeTitulo
    void PesquisaNF(int pedido);
    // loads the working company's title; false when it has none of that number
    bool AbrirTitulo(int receber) { return AbrirNumero(receber); }
    void MostrarMenuRapido();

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
    void CalcularTitulo(ClientDataSet &ds) override;
    void CalcularParcela(ClientDataSet &ds) override;
    void NovoTitulo(ClientDataSet &dados) override;
    void TituloAberto(bool achou) override;
    bool AntesDaGravacao(bool novo) override;
    void DepoisDaGravacao(bool atualizouCliente) override;
    bool EnterNoNumero(QKeyEvent *e) override;
    bool TeclaNaGrade(QKeyEvent *e) override;
    void AtualizarTela() override;

private:
    void montarMenu();
    int receberAtual() { return numeroAtual(); }
    void montarBotoesBoleto();
    std::vector<ParcelaBoleto> parcelasBoleto();
    int faturaAtual();
    bool salvarImagem(int fatura, QString &arquivo);
};
#pragma GCC visibility pop
