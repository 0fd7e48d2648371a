// "Formação de Preços" (the purchase cost and the sale price of a product
// from its percentages, saved in the product row) and "Simulação de Preços"
// (the price of a product in a payment plan, nothing stored).
#pragma once
#pragma GCC visibility push(default)

#include "price_formation.h"

#include "core/ui/form.h"

class ClientDataSet;
class Connection;
class DataSource;
class DBEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// Works on the shared product row (VIVudorov.PRODUTO): the caller's product
// until another is loaded with Enter; what "Sair" leaves unsaved stays
// pending there for the caller.
class TfrmCMV : public Form
{
    Q_OBJECT
public:
    explicit TfrmCMV(QWidget *parent = nullptr);
    ~TfrmCMV() override;

    QLineEdit *txtProduto;
    QLabel *pnlDescricao, *pnlLucro, *pnlMensagem;
    DBEdit *dbPrecoCompra, *dbFreteCompra, *dbImpostoEntrada, *dbCustoCompra, *dbCustoFixo, *dbImpostoSaida,
        *dbMargemLucro, *dbFreteEntrega, *dbComissao, *dbPrecoVenda, *dbPrecoCusto;
    QPushButton *cmdF1, *cmdCalcular, *cmdGravar, *cmdSair;

    ClientDataSet &produto() const;
    // Enter in the product field; false when the code has no row
    bool CarregarProduto();
    void Calcular();
    void AtualizaPreco();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    DataSource *fonte_;
};

class TfrmSimulacaoPreco : public Form
{
    Q_OBJECT
public:
    explicit TfrmSimulacaoPreco(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QLineEdit *txtProduto, *txtPlano;
    QLabel *pnlDescricao, *pnlReferencia, *pnlEstoque;
    QLabel *pnlPlano, *pnlParcelas, *pnlPreco, *pnlParcela;
    QLabel *imgFoto, *stbStatus;
    QPushButton *cmdFoto, *cmdOk, *cmdSair;

    void CarregarProduto();
    void Simular();
    void CarregarFoto();
    const Decimal &base() const { return base_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection &conexao() const;
    Connection *conexao_;
    Decimal base_;
};

void RegistrarFormacaoPreco();
#pragma GCC visibility pop
