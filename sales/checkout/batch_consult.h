// TCONSULTA_LOTE ("VENDA DE PRODUTOS", title "CONSULTA DE LOTE"): traces a
// batch. For a product found by bar code it lists the inbound invoices that
// brought it in with their batches; for a batch, the sales orders of every
// situation that carried it, with the customers' addresses and phones, and
// prints that list ("Lote"). It reads only.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/ui/form.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Connection;
class QLabel;
class QLineEdit;
class QTableWidget;
class TextReport;

struct EntradaLote {
    int numero = 0, nf = 0, compra = 0, fornecedor = 0;
    QDate entrada;
    QString fantasia, fonei, lote;
    Decimal qtd;
};

struct VendaLote {
    int pedido = 0, cliente = 0;
    QString fantasia, razao, endereco, bairro, fone1, fone2, cidade, uf;
    QDate emissao;
    Decimal qtd;
};

struct ProdutoLote {
    int produto = 0;
    QString descricao;
    Decimal estoque;
};

// the product of the company whose CODIGOBARRAS is the code
std::optional<ProdutoLote> ProdutoDoLotePorCodigoBarras(Connection &c, int empresa, const QString &codigo);
// the inbound invoices of the company's purchases that carried the product,
// latest entry first
std::vector<EntradaLote> EntradasDoProduto(Connection &c, int empresa, int produto);
// the company's orders of every situation whose items carried the product's
// batch, by issue date
std::vector<VendaLote> VendasDoLote(Connection &c, int empresa, int produto, const QString &lote);

struct ImpressaoLote {
    ProdutoLote produto;
    QString lote;
    EntradaLote entrada; // the entries grid's current row (empty without one)
    std::vector<VendaLote> vendas;
};

// The print ("Lote", 66 × 96): the heading on every page, the entry block,
// a line per sale (a new page once a line passes 63), the count and the
// sum of the quantities, each taken as a whole number (rounded half even).
void MontarImpressaoLote(TextReport &rel, const ImpressaoLote &d, const QDate &hoje);

class TCONSULTA_LOTE : public Form
{
    Q_OBJECT
public:
    explicit TCONSULTA_LOTE(QWidget *parent = nullptr);

    QLineEdit *txtProduto, *txtLote;
    QLabel *lblDescricao, *lblEstoque;
    QTableWidget *grdEntradas, *grdVendas;
    QLabel *lblCidade, *lblEndereco, *lblBairro, *lblFone1, *lblFone2, *lblStatus;

    const std::vector<EntradaLote> &Entradas() const { return entradas_; }
    const std::vector<VendaLote> &Vendas() const { return vendas_; }

    void Imprimir();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void consultarProduto();
    void abrirVendas();
    void escolherEntrada(int linha);
    void mostrarVenda(int linha);

    std::optional<ProdutoLote> produto_;
    std::vector<EntradaLote> entradas_;
    std::vector<VendaLote> vendas_;
};
#pragma GCC visibility pop
