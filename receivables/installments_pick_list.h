// "CONSULTA DE TITULOS" (TCONSULTA_TITULO_RECEBER): the instalments of one
// title of the working company, settled ones too; the bill picked goes back
// in FaturaReceber, and one Enter to the form that opened the list.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"
#include "core/ui/form.h"

class DataSource;
class DBGrid;
class QLineEdit;

class TCONSULTA_TITULO_RECEBER : public Form
{
    Q_OBJECT
public:
    explicit TCONSULTA_TITULO_RECEBER(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtLancamento = nullptr;
    DBGrid *dbgParcelas = nullptr;
    ::Query SQL_PARCELAS;
    DataSetProvider DSP_PARCELAS;
    ClientDataSet PARCELAS;
    DataSource *DS_PARCELAS = nullptr;

    // the list of the title typed; true when it has rows
    bool Carregar();
    // the current row's bill into FaturaReceber and the form closed
    void Escolher();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool carregada_ = false;
};
#pragma GCC visibility pop
