// The composition of a product, "COMPOSICAO DE PRODUTO" (TLCT_COMPOSTO): the
// raw materials of the product typed in Produto, kept through the toolbar in
// the shared dataset VIVudorov.COMPOSICAO, each row applied on Gravar,
// Excluir and Delete, with the production cost (the sum of quantity times
// purchase price) and the printed composition. A change the database
// refuses (a raw material already in the composition) is shown and the
// rows are back as they were read.
//
// The grid only shows the rows; the current row's raw material and quantity
// are typed in the two edits under it.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/forms/register_form.h"
#include "core/report/register_listing.h"

class DBGrid;
class QLabel;
class QLineEdit;
class QMenu;

class TLCT_COMPOSTO : public ManutencaoBase
{
    Q_OBJECT
public:
    explicit TLCT_COMPOSTO(QWidget *parent = nullptr);
    ~TLCT_COMPOSTO() override;

    QLineEdit *txtProduto = nullptr;
    QLabel *lblDescricao = nullptr;
    QLabel *lblCusto = nullptr; // "Custo Produção"
    DBGrid *dbgComposicao = nullptr;
    DataSource *DATASOURCE = nullptr;
    // F10: "&A - Cadastro de Produtos" (the product register) and
    // "&B - Calculadora", each opened through the launcher
    QMenu *MNUOpcoes = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    // loads the product typed in Produto and its rows; false (with the
    // warning) when the working company has no such product
    bool CarregarProduto();
    // the cost shown: the rows' values as the database holds them
    Decimal Custo() const { return custo_; }
    // the document of the last print
    const ReportDocument *UltimaListagem() const;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;
    void Excluir(ClientDataSet &dados) override;
    void Listagem() override;

private:
    void IncluirProduto();
    void mostrarCusto();
    // the cost of the product loaded, from its rows as the database holds them
    void recalcular();
    int produto_ = 0; // the product loaded (0: none)
    QString descricao_;
    Decimal custo_;
    std::unique_ptr<ListagemCadastro> listagem_;
};

void RegistrarFormulariosComposicao();
#pragma GCC visibility pop
