// The two twin forms of the collection notes: "COBRANÇA DE TITULOS A
// RECEBER" (TfrmCobranca_Receber) for a bill of the working company and
// "COBRANÇA DE CHEQUES" (TfrmCobranca_Cheque) for a cheque received by it:
// the customer's position on the debt and a free history, stamped with the
// user, workstation, date and time of the save.
#pragma once
#pragma GCC visibility push(default)

#include "collection_data.h"
#include "note_form_base.h"

class TfrmCobranca_Receber : public FormFaturaCobranca
{
    Q_OBJECT
public:
    explicit TfrmCobranca_Receber(QWidget *parent = nullptr);

    QLabel *lblCliente, *lblEmissao, *lblValorReceber, *lblVencimento, *lblAtraso, *lblJuros, *lblProtestado,
        *lblDataProtesto;
    CamposNota nota;

protected:
    void mostrar() override;
    bool gravar() override;
};

class TfrmCobranca_Cheque : public FormNotaCobranca
{
    Q_OBJECT
public:
    explicit TfrmCobranca_Cheque(QWidget *parent = nullptr);

    QLabel *lblCheque, *lblBanco, *lblAgencia, *lblConta, *lblPedido, *lblTitular, *lblEmissao, *lblVencimento,
        *lblDevolucao, *lblMotivo, *lblValor;
    QLineEdit *txtDataCobranca;
    CamposNota nota;

    const ChequeCobranca &cheque() const { return lido_; }

protected:
    bool carregar(const QString &codigo) override;
    void mostrar() override;
    bool gravar() override;
    bool carregado() const override { return lido_.existe; }
    QString codigoInicial() const override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool podeAlterar() const;
    ChequeCobranca lido_;
};
#pragma GCC visibility pop
