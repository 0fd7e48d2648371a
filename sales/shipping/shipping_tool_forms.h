// The small forms around the shipping list: the lists waiting for
// approval ("Romaneio a Faturar", TfrmRomaneioPendente), the cancel tool
// ("Cancelamento de Romaneio", TfrmCancelarRomaneio), the brand separation
// ("Produtos Por Marca", TFrmRomaneioMarca), the ready-delivery balance
// ("Pronta Entrega", TfrmProntoEntrega) and the open orders by salesperson
// ("Pedidos a Faturar", TfrmPedidoFaturar).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/query.h"
#include "core/ui/form.h"

#include <QColor>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// one column of a consult grid: the query's column, its title, its mask
// (empty: as read; a date reads dd/mm/yyyy)
struct ColunaConsulta {
    const char *campo;
    const char *titulo;
    const char *mascara = "";
};

// Fills a grid with the rows of `q` (read only, one row per record); `cor`
// gives a row's background (invalid: none).
void PreencherGrade(QTableWidget *grade, const Query &q, const std::vector<ColunaConsulta> &colunas,
                    const std::function<QColor(int linha)> &cor = {});
QTableWidget *NovaGrade(const QString &nome, const std::vector<ColunaConsulta> &colunas, QWidget *pai);

class TfrmRomaneioPendente : public Form
{
    Q_OBJECT
public:
    explicit TfrmRomaneioPendente(QWidget *parent = nullptr);
    QTableWidget *dbgRomaneios;
    void Carregar();
    // double click: RomaneioSelecionado and the shipping-list form
    void AbrirRomaneio();

protected:
    void FormShow() override;

private:
    std::vector<int> numeros_;
};

class TfrmCancelarRomaneio : public Form
{
    Q_OBJECT
public:
    explicit TfrmCancelarRomaneio(QWidget *parent = nullptr);
    QLineEdit *txtRomaneio;
    QLabel *lblPedidos, *lblFinanceiros, *lblFiscais, *lblData, *lblHora, *lblRota, *lblUsuario, *lblTerminal,
        *lblTransportador, *lblStatus;
    QPushButton *cmdOk, *cmdFechar;
    // Enter in the number
    void Resumo();
    // "&Ok"
    void Cancelar();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    int romaneio_ = 0;
};

class TFrmRomaneioMarca : public Form
{
    Q_OBJECT
public:
    explicit TFrmRomaneioMarca(QWidget *parent = nullptr);
    QLineEdit *txtRomaneio;
    QLabel *pnRota;
    QPushButton *cmdImprimir, *cmdSair;
    void MostrarRota();
    void Imprimir();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

class TfrmProntoEntrega : public Form
{
    Q_OBJECT
public:
    explicit TfrmProntoEntrega(QWidget *parent = nullptr);
    QLineEdit *txtPedido;
    QTableWidget *dbgResumo, *dbgPedidos;
    // Enter in the number
    void Carregar();
    // F10
    void Imprimir();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    int pedido_ = 0;
    std::vector<int> vendas_;
};

class TfrmPedidoFaturar : public Form
{
    Q_OBJECT
public:
    explicit TfrmPedidoFaturar(QWidget *parent = nullptr);
    QTableWidget *dbgVendedores, *dbgPedidos;
    void CarregarVendedores();
    // double click on a salesperson
    void CarregarPedidos();

protected:
    void FormShow() override;

private:
    std::vector<int> vendedores_, pedidos_;
};
#pragma GCC visibility pop
