// The read-only lookups of the service orders, all of the working company:
//  - TfrmConsulta_OS_Cliente: the orders of one customer, with the object
//    and the intake record of the order on the row;
//  - TfrmOS_Pendente: the orders not invoiced yet ("S" left out), of one
//    customer or of all by company name;
//  - TCONSULTA_IDENTIFICACAO and TCONSULTA_OS: type-to-search by the
//    object's identification (answers the object) and by the customer's
//    company name (answers the order and opens it);
//  - TfrmBaixa_OS: the instalments of the receivables of one order; Enter
//    settles the one on the row, and the list is read again afterwards.
// Double-clicking an order in the first three opens it in the order form,
// the lookup staying underneath.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"
#include "core/forms/search_form.h"
#include "core/ui/form.h"

#include <optional>
#include <vector>

class DBGrid;
class DBMemo;
class DataSource;
class QLabel;
class QLineEdit;
class QStatusBar;
struct GridColumn;

// a lookup over one list of its own (SQL_<nome>, DSP_<nome>, <nome>)
class ConsultaOrdemBase : public Form
{
    Q_OBJECT
public:
    ::Query SQL;
    DataSetProvider DSP;
    ClientDataSet Dados;
    DataSource *DS;
    DBGrid *Grade = nullptr;
    QStatusBar *SB;
    QLabel *SB_Panel0;

protected:
    ConsultaOrdemBase(const char *nome, const QString &titulo, const char *dados, QWidget *parent);
    DBGrid *montarGrade(const char *nome, const std::vector<GridColumn> &colunas);
    // the list read again with `sql` and these values, the count shown
    void abrir(const char *sql, const QVariantList &valores);
    // OSSelecionada := the row's NUMERO and the order form on it
    void abrirOrdem();
    // a customer-code edit (F1: the customer search)
    QLineEdit *campoCliente();
    // the typed customer code; empty text answers 0; a text that is not a
    // code is told, and answers nothing
    std::optional<int> codigoDigitado(QLineEdit *campo);
    // a framed value of the current row
    QLabel *valor(const char *campo, int largura = 200);
    DBMemo *registroDeEntrada();

    bool FormKeyDown(QKeyEvent *e) override;
    virtual bool enterNoCliente() { return false; }
    QLineEdit *txtClienteBase_ = nullptr;
};

class TfrmConsulta_OS_Cliente : public ConsultaOrdemBase
{
    Q_OBJECT
public:
    explicit TfrmConsulta_OS_Cliente(QWidget *parent = nullptr);
    QLineEdit *txtCliente;
    QLabel *pnl_cliente;
    DBGrid *dbgConsulta;
    ClientDataSet &CONSULTA;
    // Enter in txtCliente
    bool txtClienteKeyPress();
    void dbgConsultaDblClick() { abrirOrdem(); }

protected:
    bool enterNoCliente() override { return txtClienteKeyPress(); }
};

class TfrmOS_Pendente : public ConsultaOrdemBase
{
    Q_OBJECT
public:
    explicit TfrmOS_Pendente(QWidget *parent = nullptr);
    QLineEdit *txtCliente;
    DBGrid *dbgOS;
    ClientDataSet &CONSULTA;
    bool txtClienteKeyPress();
    void dbgOSDblClick() { abrirOrdem(); }

protected:
    void FormShow() override;
    bool enterNoCliente() override { return txtClienteKeyPress(); }
};

class TfrmBaixa_OS : public ConsultaOrdemBase
{
    Q_OBJECT
public:
    explicit TfrmBaixa_OS(QWidget *parent = nullptr);
    DBGrid *dbgFinanceiro;
    ClientDataSet &FINANCEIRO;
    // Enter on the list: the settlement of the bill on the row
    void dbgFinanceiroKeyPress();
    static void FINANCEIROCalcFields(ClientDataSet &ds);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void ler();
};

// the type-to-search lookups: the prompt over the collected text, the
// toggle keys in the status bar
class PesquisaDeOrdem : public PesquisaBase
{
    Q_OBJECT
public:
    QLabel *lbltexto;

protected:
    PesquisaDeOrdem(DefinicaoPesquisa def, const QString &prompt, QWidget *parent);
    static DefinicaoPesquisa definicaoDe(const char *classe, const QString &titulo, const char *sql, const char *chave,
                                         const char *nome);
    // panels 1 to 3: "CAPS LOCK = ON" / "OFF", "NUM LOCK = ..." and "INSERT"
    void mostrarTeclas();
};

class TCONSULTA_IDENTIFICACAO : public PesquisaDeOrdem
{
    Q_OBJECT
public:
    explicit TCONSULTA_IDENTIFICACAO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
    // the order of the row in the order form
    void dbgPesquisaDblClick();
};

class TCONSULTA_OS : public PesquisaDeOrdem
{
    Q_OBJECT
public:
    explicit TCONSULTA_OS(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
    // the pick: the order opened, then its number answered
    void EscolherOrdem();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

void RegistrarConsultasOrdemServico();
#pragma GCC visibility pop
