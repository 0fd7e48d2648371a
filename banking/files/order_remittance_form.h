// TFrmPedidoBoleto, "Boleto Bancário": the open instalments of one sales
// order with their payer and slip setup, sent as a CNAB 240 remittance by
// the writer of the setup's bank ("Gerar CNAB240"); a bank without such a
// writer sends the CNAB 400 file of the slip kit when the kit writes one.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/remittance_common.h"
#include "core/ui/form.h"

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmPedidoBoleto : public Form
{
    Q_OBJECT
public:
    explicit TFrmPedidoBoleto(QWidget *parent = nullptr);

    QGroupBox *box;
    QLineEdit *txtPedido;
    QLineEdit *txtSequencia;
    QLineEdit *txtArquivo;
    QPushButton *Button1;
    QTableWidget *dbgCobranca;
    QLabel *sb;

    // Enter in the order box
    void CarregarPedido();
    // "Gerar CNAB240"
    void Gerar();

    const std::vector<ParcelaRemessa> &cobranca() const { return cobranca_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    std::vector<ParcelaRemessa> cobranca_;
};

void RegistrarRemessaPedido();
#pragma GCC visibility pop
