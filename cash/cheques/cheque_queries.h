// The read-only queries of received cheques, all of the working company:
//  - TCONSULTA_CHEQUE "CONSULTA DE CHEQUE": the cheques of one customer with
//    the counts of issued, returned, settled and still-to-clear cheques, rows
//    painted by state;
//  - TCONSULTA_CHEQUE_VALOR "CONSULTA CHEQUE": the cheques of an amount among
//    those deposited in the company's lots, with the lot's history;
//  - TfrmConsulta_Cheque_Devolvido "Cheques Delvolvidos": the returned
//    cheques not yet released, with their count and sum.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QStatusBar;
class QTableWidget;

class TCONSULTA_CHEQUE : public Form
{
    Q_OBJECT
public:
    explicit TCONSULTA_CHEQUE(QWidget *parent = nullptr);
    QLineEdit *edCliente;
    QLabel *lblFantasia, *lblTotal;
    QTableWidget *dbgCheques;
    QStatusBar *SB;
    // Enter in "Cliente"
    void Consultar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

class TCONSULTA_CHEQUE_VALOR : public Form
{
    Q_OBJECT
public:
    explicit TCONSULTA_CHEQUE_VALOR(QWidget *parent = nullptr);
    QLineEdit *edValor;
    QLabel *lblTitular, *lblEmissao, *lblBanco, *lblNomeBanco, *lblAgencia, *lblConta, *lblCheque;
    QTableWidget *dbgCheques;
    QStatusBar *SB;
    void Consultar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrarLinha();
};

class TfrmConsulta_Cheque_Devolvido : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsulta_Cheque_Devolvido(QWidget *parent = nullptr);
    QTableWidget *dbgCheques;
    QLabel *lblQuantidade, *lblTotal;

protected:
    void FormShow() override;
};

void RegistrarConsultasCheque();
#pragma GCC visibility pop
