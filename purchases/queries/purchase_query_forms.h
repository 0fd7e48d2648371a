// The six purchase and inbound-invoice queries: the orders of a supplier
// in a period (TCONSULTA_COMPRA), the orders in transit
// (TfrmConsulta_Compra), a supplier's pending orders
// (TfrmConsulta_Compra_Fornecedor), the deliveries of a product against an
// order (TCONSULTA_ENTRADA_PRODUTO), and the inbound invoice found by its
// number (TCONSULTA_NFENTRADA) or its access key (TfrmConsultaChaveEntrada),
// which load it into the inbound-invoice form. They write nothing.
#pragma once
#pragma GCC visibility push(default)

#include "purchase_queries.h"

#include "core/ui/form.h"

class Connection;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

class ConsultaCompraBase : public Form
{
    Q_OBJECT
public:
    QTableWidget *dbgConsulta = nullptr;
    QLabel *StatusBar = nullptr;

protected:
    ConsultaCompraBase(const QString &classe, const QString &titulo, const QStringList &colunas, Connection *conexao,
                       QWidget *parent);
    QLineEdit *campo(const char *nome, const QString &rotulo);
    QLabel *painel(const char *nome, const QString &rotulo = {});
    void linhas(const std::vector<QStringList> &valores);
    // Enter in a supplier field: its RAZAO beside it, or empty when not found
    bool mostrarFornecedor(QLineEdit *codigo, QLabel *nome);
    bool pesquisar(QKeyEvent *e, QLineEdit *campo, const char *classe);
    Connection &conexao() const { return *conn_; }
    class QFormLayout *campos_ = nullptr;

private:
    Connection *conn_;
};

class TCONSULTA_COMPRA : public ConsultaCompraBase
{
    Q_OBJECT
public:
    explicit TCONSULTA_COMPRA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtFornecedor, *txtPeriodo, *txtAte;
    QLabel *lblFornecedor;
    void Listar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    std::vector<OrdemListada> ordens_;
};

class TfrmConsulta_Compra : public ConsultaCompraBase
{
    Q_OBJECT
public:
    explicit TfrmConsulta_Compra(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLabel *lblQuantidade, *lblTotal;
    QPlainTextEdit *memAnotacao;
    void Listar();

protected:
    void FormShow() override;
    std::vector<OrdemListada> ordens_;
};

class TfrmConsulta_Compra_Fornecedor : public ConsultaCompraBase
{
    Q_OBJECT
public:
    explicit TfrmConsulta_Compra_Fornecedor(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtFornecedor;
    QLabel *lblFornecedor;
    void Listar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

class TCONSULTA_ENTRADA_PRODUTO : public ConsultaCompraBase
{
    Q_OBJECT
public:
    explicit TCONSULTA_ENTRADA_PRODUTO(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtCompra, *txtProduto;
    QLabel *lblProduto, *pnlComprada, *pnlEntrada, *pnlSaldo;
    void Listar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    EntregasDoPedido entregas_;
};

class TCONSULTA_NFENTRADA : public ConsultaCompraBase
{
    Q_OBJECT
public:
    explicit TCONSULTA_NFENTRADA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtNF, *txtFornecedor;
    void Consultar();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

class TfrmConsultaChaveEntrada : public ConsultaCompraBase
{
    Q_OBJECT
public:
    explicit TfrmConsultaChaveEntrada(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtChave;
    void OK();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

// the number found loaded into the inbound-invoice form open now, if any
void CarregarNotaEntrada(int numero);

void RegistrarFormulariosConsultasCompra();
#pragma GCC visibility pop
