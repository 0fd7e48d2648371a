// The two forms around the settlements of a bill, of either side: the
// settlement view (the bill's settlements, its cheque, the way to the
// reversal) and the reversal ("Estorno"). The reversal is governed by one
// right, the one of its menu item, whether it is reached from the menu or
// from the view, and acts on the settlement it shows. Each side declares
// its pair in a LadoEstorno: its settlement tables, its classes, captions,
// labels and texts, its right, and what opening a settlement's cheque does.
#pragma once
#pragma GCC visibility push(default)

#include "title_settlement.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

struct LadoEstorno {
    const LadoBaixa &(*baixa)();
    const char *classeVisao;   // "TVISUALISAR_RECEBIMENTO"
    const char *tituloVisao;   // "RECEBIMENTOS DA FATURA"
    const char *gradeVisao;    // "dbgRecebimentos"
    const char *rotuloConta;   // "Creditado Conta Movimento"
    const char *textoCheque;   // "Abrir Cadastro Cheque"
    const char *textoEstornar; // "Estonar Recebimento"
    // the view's total before its species, its last settlement the current
    // row (else the first), Enter or a double click on a row picking it
    bool totalAntesDaEspecie = false;
    bool ultimaAtual = false;
    bool escolheBaixa = false;
    const char *classeEstorno; // "TfrmEstornoRecebimento"
    const char *acessoNegado;  // "Acesso Nagado !"
    const char *rotuloNumero;  // "Número"
    const char *rotuloParte, *nomeParte;   // "Cliente", "lblCliente"
    const char *rotuloValor, *nomeValor;   // "Valor Recebido", "lblValorRecebido"
    const char *rotuloData, *nomeData;     // "Data Recebimento", "lblDataRecebimento"
    const char *confirmacao;   // "Confirma o estorno do recebimento ?"
    bool (*direito)();         // the right of the reversal
    void (*abrirCheque)(const BaixaDaFaturaTitulo *); // the settlement's cheque (null: none picked)
    int *faturaSelecionada;    // the bill handed over: FaturaReceber
    int *baixaSelecionada;     // the settlement handed over: BaixaReceber
};

class VisaoBaixasTitulo : public Form
{
    Q_OBJECT
public:
    VisaoBaixasTitulo(const LadoEstorno &lado, QWidget *parent);

    QTableWidget *dbgBaixas;
    QLabel *lblContaMovimento, *lblPlanoContas, *lblHistorico, *lblUsuario, *lblTerminal, *lblData, *lblHora;
    QLabel *pnlTotal;
    QPushButton *cmdCheque, *cmdEstornar;

    void Carregar();
    void AbrirCheque();
    void Estornar();
    const std::vector<BaixaDaFaturaTitulo> &baixas() const { return baixas_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrarAtual();
    void escolher();
    const BaixaDaFaturaTitulo *atual() const;
    const LadoEstorno &lado_;
    std::vector<BaixaDaFaturaTitulo> baixas_;
};

class EstornoTitulo : public Form
{
    Q_OBJECT
public:
    EstornoTitulo(const LadoEstorno &lado, QWidget *parent);

    QLineEdit *txtNumero;
    QLabel *lblFatura, *lblParte, *lblTitulo, *lblParcela, *lblVencimento, *lblValor, *lblValorBaixado, *lblDataBaixa;
    QPushButton *cmdConfirmar, *cmdSair;

    // Enter in the number field
    bool Carregar();
    // "&Confirmar"
    void Confirmar();
    const BaixaEstornoTitulo &mostrada() const { return mostrada_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrar(const BaixaEstornoTitulo &b);
    const LadoEstorno &lado_;
    BaixaEstornoTitulo mostrada_;
};
#pragma GCC visibility pop
