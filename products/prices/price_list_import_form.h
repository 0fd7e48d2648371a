// "Importação/Exportação de dados": the supplier price list into new
// products of the working company.
#pragma once
#pragma GCC visibility push(default)

#include "products/tools/tool_form.h"

class QListWidget;
class QPlainTextEdit;

class TfrmImportarTabelaPreco : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TfrmImportarTabelaPreco(Connection *c = nullptr, QWidget *parent = nullptr);
    QPlainTextEdit *mmLayout;
    QLineEdit *txtArquivo, *txtMarca, *txtGrupo, *txtMargem;
    QListWidget *lstProdutos;
    QPushButton *cmdOK, *cmdFinalizar;
    void cmdOKClick();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

void RegistrarImportacaoTabelaPreco();
#pragma GCC visibility pop
