// "Transmissão de dados": the sell-out files of a day of transmission for
// the outside data collector, the daily legend and the rows rejected, and
// the sell-out rows on the "Produtos" tab.
#pragma once
#pragma GCC visibility push(default)

#include "acerra_export.h"

#include "core/ui/form.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTabWidget;

class TfrmAcerra : public Form
{
    Q_OBJECT
public:
    explicit TfrmAcerra(QWidget *parent = nullptr);

    QTabWidget *Paginas;
    QLineEdit *txtDataArquivo;
    QLabel *pnl_dia;
    QLineEdit *txtDTInicial;
    QLineEdit *txtDTFinal;
    QLineEdit *txtPasta;
    QPlainTextEdit *MLegenda;
    QPlainTextEdit *mErro;
    QTableWidget *dbgProduto;
    QPushButton *cmdOK;
    QPushButton *cmdFinalizar;
    QStatusBar *SB;

    // the run; the files written, none when not confirmed or failed (the
    // user was told)
    QStringList cmdOKClick();
    // the product register on the grid's row
    void dbgProdutoDblClick(int linha);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // the folder of txtPasta under the drive-C root
    QString pasta() const;
    void mostrarDia();
    std::vector<Acerra::LinhaVenda> vendas_;
};
#pragma GCC visibility pop
