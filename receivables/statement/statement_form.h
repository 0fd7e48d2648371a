// "Extrato de Contas a Receber" (TEXTRATO_CLIENTE): everything the working
// company has open or has done with one customer, in seven lists, with the
// way to settle a bill, record collection notes and protests, open the
// documents, print the statement and e-mail it. The holder of the super
// right of the statement's menu item may delete a whole title from it.
//
// When the form closes, the bill of the open list's current row is left in
// RetornoPesquisa (empty when none), so that the forms that open the
// statement to look a bill up can load it.
#pragma once
#pragma GCC visibility push(default)

#include "statement_data.h"

#include "core/report/text_report.h"
#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TEXTRATO_CLIENTE : public Form
{
    Q_OBJECT
public:
    explicit TEXTRATO_CLIENTE(QWidget *parent = nullptr);

    QLineEdit *txtCliente;
    QPushButton *cmdCliente;
    QLabel *lblFantasia, *lblEndereco, *lblBairro, *lblCidade, *lblFones, *lblContato;
    QTabWidget *pgcExtrato;
    QTableWidget *dbgPendente, *dbgCheques, *dbgBaixas, *dbgNotas, *dbgPedidos, *dbgOrdens, *dbgFichas;
    QLabel *lblHistorico, *lblCobranca, *lblCobrancaCheque, *lblHistoricoBaixa;
    QLabel *pnlPendentes, *pnlTotalVencido, *pnlTotalJuros, *pnlTotalVencidoJuros, *pnlTotal, *pnlTotalCheques;
    QLabel *pnlBaixasTotal, *pnlBaixasJuros, *pnlBaixasDescontos, *pnlBaixasTotalGeral;
    QLabel *pnlNotasTotal, *pnlPedidosTotal, *pnlOrdensTotal;
    QPushButton *cmdRegistrarCobranca, *cmdRegistrarProtesto, *cmdCobrancaCheque, *cmdImprimir, *cmdEmail,
        *cmdFinalizar;

    // loads the customer of the code; false (told) when there is none
    bool CarregarCliente(int cliente);
    const ExtratoCliente &extrato() const { return extrato_; }
    // the open instalment of the current row (none when the list is empty)
    const ParcelaExtrato *parcelaAtual() const;

    void BaixarFatura();          // Enter in the open list
    void VisualizarBaixas();      // F10
    void AbrirTitulo();           // F11
    void ExcluirTitulo();         // Delete
    void RegistrarCobranca();
    void RegistrarProtesto();
    void RegistrarCobrancaCheque();
    void ImprimirExtrato();       // "&Imprimir Extrato"
    void EnviarEmail();           // "Enviar email"

    TextReport RELATORIO; // the printed statement of the last print

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrar();
    void mostrarAtual();
    void recarregar();
    int clienteCarregado_ = 0;
    ExtratoCliente extrato_;
};
#pragma GCC visibility pop
