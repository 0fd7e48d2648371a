// The searches of the service-order registers, each answering the picked
// code in RetornoPesquisa: services with their group (TPESQUISA_SERVICO,
// also for the service lines of the outbound invoice), service groups
// (TPESQUISA_GRUPO_SERVICO, "0" on Esc), technicians (TPESQUISA_TECNICO),
// attendance types (TPESQUISA_ATENDIMENTO), the customers' objects
// (TPESQUISA_OBJETO: a customer's, or by identification over every
// customer) and the federal service codes (TPesquisa_ServicoRFB, the
// pattern typed as the user writes it, the rows of TIPO "S" in grey).
// Services, groups, technicians and attendance types are one list for the
// whole installation.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/query.h"
#include "core/forms/search_form.h"
#include "core/ui/db_grid.h"
#include "core/ui/form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TPESQUISA_SERVICO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_SERVICO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TPESQUISA_GRUPO_SERVICO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_GRUPO_SERVICO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TPESQUISA_TECNICO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_TECNICO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TPESQUISA_ATENDIMENTO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_ATENDIMENTO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TPesquisa_ServicoRFB : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPesquisa_ServicoRFB(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
    // the background of a row (grey for TIPO "S", invalid for the others)
    static QColor CorDaLinha(const QString &tipo);

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void pesquisarComoDigitado();
};

class TPESQUISA_OBJETO : public Form
{
    Q_OBJECT
public:
    explicit TPESQUISA_OBJETO(QWidget *parent = nullptr);

    QLineEdit *txtCliente;
    QLabel *pnl_Cliente;
    QLineEdit *txtID;
    DBGrid *dbgPesquisa;
    QPushButton *cmdCadastro;
    QStatusBar *SB;
    ::Query SQL_OBJETO;
    DataSetProvider DSP_OBJETO;
    ClientDataSet OBJETO;

    // the objects of the customer typed, by identification
    void ConsultaObjeto_Cliente();
    // the objects of every customer whose identification begins with the text typed
    void ConsultaObjeto_ID();
    // the current object picked (Enter on the list, double click)
    void Escolher();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void FormClose(CloseAction &action) override;

private:
    void abrir(const QString &sql, const QVariant &valor);
    bool mostrarCliente(long long cliente);
    QPointer<QWidget> retorno_;
    bool escolheu_ = false;
};

void RegistrarPesquisasServicos();
#pragma GCC visibility pop
