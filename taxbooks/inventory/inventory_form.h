// "Inventário de Estoque" (TFrmInventario): the stock inventory snapshots of
// the working company. The date field proposes the latest snapshot (or the
// last day of the year before the working period when there is none);
// "&Processar" replaces the snapshot of the typed date with the products in
// stock; the grid shows the date's rows (Enter in the date) and takes
// corrections through the register actions F2 to F9; F8 prints the
// inventory book.
//
// In the grid: Insert adds a row (quantity 1, prices 0), Delete removes the
// current one at once (asking first), F1 while typing searches the product,
// Enter moves to the next column (from the last back to the first), a double
// click opens the product's register and Esc goes back to the date.
#pragma once
#pragma GCC visibility push(default)

#include "inventory_book.h"

#include "core/forms/register_form.h"
#include "core/report/text_report.h"

#include <QDate>

class DataSource;
class GradeEditavel;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmInventario : public ManutencaoBase
{
    Q_OBJECT
public:
    explicit TFrmInventario(QWidget *parent = nullptr);

    QLineEdit *txtData;
    QLabel *pnl_ultima_data;
    QPushButton *cmdProcessar;
    GradeEditavel *dbgProduto;
    DataSource *DATASOURCE;
    // the last book printed
    TextReport RELATORIO;

    void UltimoInventario();
    void ProcessarTabela();
    void IncluirProduto();
    void Imprimir();
    void cmdProcessarClick();
    void Manutencao(ClientDataSet &dados, int tag) override;
    DireitosCadastro direitos() const override;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void FormClose(CloseAction &action) override;
    void Listagem() override { Imprimir(); }
    void FocarEdicao() override;
    bool Grava() override;

private:
    // the date typed (invalid: none or not a date)
    QDate data() const;
    // the grid's rows of the working company at the typed date
    void AbrirInventario();
    void enterNaColuna(const QString &campo);
    void pesquisarProduto();
    bool ultimoLido_ = false;
};

void RegistrarInventario();
#pragma GCC visibility pop
