// "MANUTENCAO" (TCONSULTA_BOLETO): finds one instalment of the working
// company from the two values a bank slip carries, the bank code and the
// settlement code (the instalment's bill number), shows it with who entered
// its title, and hands the bill number back in FaturaReceber. It changes no
// data.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/ui/form.h"

#include <QDate>

#include <optional>

class Connection;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// the instalment found by bank and bill number
struct ParcelaDoBoleto
{
    int fatura = 0;
    int cliente = 0;
    QString razao, fantasia, cidade, uf;
    QString usuario, terminal, hora;
    QString titulo;
    QDate emissao, vencimento;
    int parcela = 0, parcelas = 0;
    Decimal valor, recebido;
};

// the working company's instalment of that bank and bill number, or none
std::optional<ParcelaDoBoleto> ProcurarParcelaDoBoleto(Connection &c, int empresa, int banco, int fatura);

class TCONSULTA_BOLETO : public Form
{
    Q_OBJECT
public:
    explicit TCONSULTA_BOLETO(QWidget *parent = nullptr);

    QLineEdit *txtBanco;
    QLabel *lblNomebanco;
    QLineEdit *txtCodigoBaixa;
    QLabel *lblEmissao, *lblCliente, *lblCidade, *lblDocumento, *lblParcela, *lblVencimento, *lblValor,
        *lblValorRecebido, *lblUsuario, *lblHora, *lblTerminal;
    QPushButton *cmdOK;
    QPushButton *cmdSair;
    QStatusBar *StatusBar1;
    QLabel *lblStatus;

    void txtBancoKeyPress();
    void Pesquisar(); // Enter in the settlement-code box
    void cmdOKClick();
    void cmdSairClick();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void limparRotulos();
    std::optional<ParcelaDoBoleto> achada_;
};

void RegistrarConsultaBoleto();
#pragma GCC visibility pop
