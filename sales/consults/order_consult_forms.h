// The order consult forms: blocked orders with their release, conditional
// sales, proposals, the orders of a period, the orders of a customer, the
// items a customer bought, the orders by document situation and salesperson,
// and the order found by the salesperson's own number. Each opens the order
// form on the row chosen (PedidoSelecionado and TLCT_VENDA).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"
#include "core/ui/db_grid.h"
#include "core/ui/form.h"

#include <memory>
#include <optional>
#include <vector>

class Connection;
class DataSource;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TextReport;

// what the consult forms share: read-only lists over their statements, the
// count in the status bar, the customer-code field, the order opened
class ConsultaPedidoBase : public Form
{
    Q_OBJECT
public:
    struct Lista {
        explicit Lista(Connection &c) : SQL(&c), DSP(&SQL), Dados(&DSP) {}
        Query SQL;
        DataSetProvider DSP;
        ClientDataSet Dados;
        DataSource *DS = nullptr;
        DBGrid *Grade = nullptr;
    };

    QStatusBar *SB;
    QLabel *SB_Panel0;

protected:
    ConsultaPedidoBase(const char *nome, const QString &titulo, Connection *conexao, QWidget *parent);
    Connection &conexao() const { return *conexao_; }

    // a list with its grid; `abreComEnter` also opens the order on Enter
    Lista &novaLista(const char *dados, const char *grade, const QString &sql, const std::vector<GridColumn> &colunas,
                     bool abreComEnter = true);
    static Decimal soma(ClientDataSet &d, const char *campo);
    void contar(int n);
    // PedidoSelecionado := the row's PEDIDO, and the order form
    void abrirPedido(ClientDataSet &d);

    // a customer-code edit (F1 opens the customer search)
    QLineEdit *campoCliente(const char *nome);
    // Enter in a customer field: the RAZAO into `razao` when the code is in
    // the register; nullopt (and `aviso` when given) when it is not
    std::optional<int> localizarCliente(QLineEdit *campo, QLabel *razao, const QString &aviso = QString());

    bool FormKeyDown(QKeyEvent *e) override;
    // Enter in a field of the form's own (true: taken)
    virtual bool enterNoCampo(QWidget *campo) { (void)campo; return false; }

    QWidget *primeiroCampo_ = nullptr; // where Esc in a grid goes back to
    bool escSoFecha_ = false;          // only Esc acts: no Enter/arrow moves
    bool gradesSemTeclas_ = false;     // the grids take none of the form's keys

private:
    Connection *conexao_;
    std::vector<std::unique_ptr<Lista>> listas_;
    std::vector<DBGrid *> abremComEnter_;
    std::vector<QLineEdit *> camposCliente_;
};

class TCONSULTA_PEDIDO_BLOQUEADO : public ConsultaPedidoBase
{
    Q_OBJECT
public:
    explicit TCONSULTA_PEDIDO_BLOQUEADO(Connection *conexao = nullptr, QWidget *parent = nullptr);
    Lista &PEDIDO;
    QLabel *lblAviso;
    QPushButton *btnAtualizar, *btnExtrato;
    void Atualizar();
    // F10: the selected order released (supervisor only)
    void Liberar();
    // F5 and "&Extrato": the customer's statement under its menu right
    void Extrato();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

class TfrmConsulta_Condicional : public ConsultaPedidoBase
{
    Q_OBJECT
public:
    explicit TfrmConsulta_Condicional(Connection *conexao = nullptr, QWidget *parent = nullptr);
    Lista &PEDIDO;
    QLineEdit *txtCliente;
    QLabel *lblRazao, *pnlTotal;
    void Carregar(std::optional<int> cliente);

protected:
    void FormShow() override;
    bool enterNoCampo(QWidget *campo) override;
};

class TfrmConsulta_Proposta : public ConsultaPedidoBase
{
    Q_OBJECT
public:
    explicit TfrmConsulta_Proposta(Connection *conexao = nullptr, QWidget *parent = nullptr);
    Lista &PEDIDO;
    QLineEdit *txtCliente;
    QLabel *lblRazao;
    QPlainTextEdit *memAnotacao;
    void Carregar(std::optional<int> cliente);

protected:
    void FormShow() override;
    bool enterNoCampo(QWidget *campo) override;
};

class TCONSULTA_PEDIDO : public ConsultaPedidoBase
{
    Q_OBJECT
public:
    explicit TCONSULTA_PEDIDO(Connection *conexao = nullptr, QWidget *parent = nullptr);
    Lista &PEDIDO;
    QLineEdit *txtDataInicial, *txtDataFinal;
    QPushButton *btnFaturado, *btnNaoFaturado;
    QLabel *pnlQuantidade, *pnlTotal;
    // "Processar Pedido Faturado" (true) and "Processar Pedido Não Faturado"
    void Processar(bool faturados);
};

class TCONSULTA_VENDA : public ConsultaPedidoBase
{
    Q_OBJECT
public:
    explicit TCONSULTA_VENDA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    Lista &PEDIDO;
    QLineEdit *txtCliente;
    QLabel *lblRazao;

protected:
    bool enterNoCampo(QWidget *campo) override;
};

class TCONSULTA_VENDA_CLIENTE : public ConsultaPedidoBase
{
    Q_OBJECT
public:
    explicit TCONSULTA_VENDA_CLIENTE(Connection *conexao = nullptr, QWidget *parent = nullptr);
    Lista &ITEM;
    QLineEdit *txtCliente, *txtDataInicial, *txtDataFinal;
    QLabel *lblRazao, *pnlTotal;
    QPushButton *btnImprimir;
    // Enter in the customer code: the customer looked up (false: not in the register)
    bool CarregarCliente();
    // Enter in the final date: the items of the customer in the period
    void Carregar();
    void Imprimir();
    void Imprimir(TextReport &rel, bool fechar);

protected:
    void FormShow() override;
    bool enterNoCampo(QWidget *campo) override;

private:
    std::optional<int> cliente_;
};

class TfrmConsulta_Pedido_Situacao : public ConsultaPedidoBase
{
    Q_OBJECT
public:
    explicit TfrmConsulta_Pedido_Situacao(Connection *conexao = nullptr, QWidget *parent = nullptr);
    Lista &VENDEDOR, &PEDIDO, &PRODUTO;
    QLineEdit *txtSituacao, *txtDataInicial, *txtDataFinal;
    QLabel *lblSituacao;
    QPushButton *btnImprimir;
    void CarregarVendedores();
    // the orders and products of the salesperson on the selected row
    void CarregarVendedor();
    void Imprimir();
    void Imprimir(TextReport &rel, bool fechar);

protected:
    bool enterNoCampo(QWidget *campo) override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    std::optional<int> situacao_;
    QString nomeSituacao_;
    QDate inicio_, fim_;
};

class TFrmConsultaPedidoVendedor : public Form
{
    Q_OBJECT
public:
    explicit TFrmConsultaPedidoVendedor(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtPedidoVendedor, *txtPedidoERP;
    QPushButton *btnOK, *btnAbrir, *btnSair;
    void Localizar();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection *conexao_;
};

void RegistrarConsultasPedido();
#pragma GCC visibility pop
