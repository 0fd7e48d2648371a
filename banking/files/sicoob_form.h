// TfrmRemessa756, "Remessa Banco SICOOB": the remittance page selects the
// open instalments of a slip setup issued in a period and writes them as the
// setup's next CNAB 400 (or CNAB 240) file; the return page reads SICOOB's
// CNAB 400 return, lists its titles and, on "Confirmar", settles the paid
// ones. F10 opens the order-instalment remittance.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/remittance_common.h"
#include "banking/files/return_settlement.h"
#include "core/ui/form.h"

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TfrmRemessa756 : public Form
{
    Q_OBJECT
public:
    explicit TfrmRemessa756(QWidget *parent = nullptr);

    QTabWidget *pgcPaginas;
    // remittance
    QLineEdit *txtCodigo;
    QLabel *pnl_banco;
    QLineEdit *txtDTInicial;
    QLineEdit *txtDTFinal;
    QLineEdit *txtSequencia;
    QPushButton *cmdCadSequencia;
    QLineEdit *txtArquivo;
    QCheckBox *chkCNAB240;
    QTableWidget *dbgCobranca;
    QPushButton *cmdGerar;
    QPushButton *cmdSair;
    // return
    QLineEdit *txtArquivoRetorno;
    QPushButton *cmdCarregar;
    QLineEdit *txtConta;
    QLabel *pnl_conta;
    QLineEdit *txtEspecie;
    QLabel *pnl_especie;
    QLineEdit *txtDataRecebimento;
    QPushButton *cmdConfirmar;
    QTableWidget *Boleto;
    QLabel *lblResumo;

    // Enter in the code box: the working company's setup of that code
    void CarregarCobranca();
    // Enter in "Data Final": the open instalments of the setup and period
    void CarregarSelecao();
    // "&Gerar": the file of the selection; the setup's number advances
    void Gerar();
    void CarregarConta();
    void CarregarEspecie();
    // "Carregar": the return file read, checked and listed
    void CarregarRetorno();
    // "Confirmar": the paid titles of the listed file settled
    void ConfirmarBaixa();
    // double click or Enter on a row of the return grid
    void AbrirBaixa(int linha);

    const std::vector<ParcelaRemessa> &selecao() const { return selecao_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrarCobranca();
    void mostrarRetorno(const ResultadoRetorno &r);
    QString caminhoRetorno() const;

    BoletoArquivo boleto_;
    std::vector<ParcelaRemessa> selecao_;
    int conta_ = 0;
    int especie_ = 0;
    QString arquivoListado_; // the return file "Carregar" listed
};

void RegistrarRemessaSicoob();
#pragma GCC visibility pop
