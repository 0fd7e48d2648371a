// "Devolução - Emissão Própria": the outbound invoice handed over
// (NumeroNFSaida) with its lines, the inbound transaction, payment plan and
// species of the return, and "Gerar Entrada - Emissão Própria", which
// issues the inbound invoice and opens it in the inbound invoice form.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

class TFrmDevolucaoSaida : public Form
{
    Q_OBJECT
public:
    explicit TFrmDevolucaoSaida(QWidget *parent = nullptr);

    QLineEdit *txtNumero;
    QLineEdit *txtTransacao;
    QLabel *pnlTransacao;
    QLineEdit *txtFormaPgto;
    QLabel *pnlFormaPgto;
    QLineEdit *txtEspecie;
    QLabel *pnlEspecie;
    QTableWidget *dbgItens;
    QPushButton *cmdGerar;
    QStatusBar *sb;
    QLabel *pnlStatus;

    // the lines of the invoice typed in txtNumero
    void CarregarItens();
    // the return; the inbound NUMERO, 0 when refused
    int GerarDevolucao();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void descrever(QLineEdit *campo);
};

void RegistrarDevolucaoCliente();
#pragma GCC visibility pop
