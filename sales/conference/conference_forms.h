// The picking conference of a sales order: the form "Conferência Pedido"
// (TFrmConferenciaPedido) with the items waiting for the count and those
// counted, and the item dialog "Conferência" (TFrmConferenciaItem) that
// takes a product by bar code or code and the quantity counted. The writes
// are the routines of order_conference.h.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"
#include "core/ui/form.h"

class Connection;
class DataSource;
class DBGrid;
class DBEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TextReport;

class TFrmConferenciaPedido : public Form
{
    Q_OBJECT
public:
    explicit TFrmConferenciaPedido(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QLineEdit *edtPedido;
    DBGrid *dbgItem, *dbgConferencia;
    DBEdit *dbUsuario, *dbTerminal, *dbData, *dbHora, *dbConferencia;
    QPushButton *btnConfirmar, *btnCancelar, *btnSeparacao;

    Query SQL_PEDIDO, SQL_ITEM, SQL_CONFERENCIA;
    DataSetProvider DSP_PEDIDO, DSP_ITEM, DSP_CONFERENCIA;
    ClientDataSet PEDIDO, ITEM, CONFERENCIA;

    // reloads the three datasets for PedidoSelecionado
    void Carregar();
    void ConfirmarConferencia();
    void CancelarConferencia();
    // Delete in the counted grid
    void DesfazerConferencia();
    // the separation list of the form's order on ROMANEIO (preview)
    void Separacao();
    // the separation list written into `rel`, left open
    void Separacao(TextReport &rel, bool fechar);
    int Pedido() const { return pedido_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection &conexao() const { return *conexao_; }
    void abrirItem();
    int pedido_ = 0;
    Connection *conexao_;
};

class TFrmConferenciaItem : public Form
{
    Q_OBJECT
public:
    explicit TFrmConferenciaItem(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QLineEdit *edtCodigoBarras, *edtProduto, *edtPedido, *edtQuantidade;
    QLabel *lblDescricao, *lblMarca, *lblQtdPedido, *lblQtdConferida, *imgFoto;
    QPushButton *btnConfirmar, *btnSair;

    // the product photo: the first of imagem/produto/<6 digits>.jpg,
    // <code>.jpg and foto.jpg in the program's picture folder, or none
    void CarregarFoto(const QString &produto);
    QString FotoMostrada;
    void Confirmar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // the lookup of steps 2 and 3: by bar code or by code
    void localizar(bool porCodigoBarras);
    void voltarAoCodigoBarras();
    Connection &conexao() const { return *conexao_; }
    Connection *conexao_;
    int produtoLocalizado_ = 0; // the last lookup's product; 0: none found
};

void RegistrarFormulariosConferencia();
#pragma GCC visibility pop
