// The administrative tools: the SQL console "SQL" (TfrmSQL), the
// connection number "Conexoes - Banco de Dados" (TfrmConexaoBD), the data
// wipe "Zerar Banco de Dados" (TfrmLimpar) and the deletion of a period's
// movement "Excluir Movimentação" (TfrmExcluirMovimento). Everything runs
// on the main connection; a database error reaches the application-wide
// handler. Each tool that writes asks for a supervisor's release and a
// confirmation first, then works in one transaction.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/query.h"
#include "core/ui/form.h"

class DBGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

// the supervisor's release (PedirLiberacaoSupervisor: a super user or the
// master password, never the order-release right) and then the question; a
// release serves this one run only
bool LiberarEConfirmar(const QString &pergunta);

// the engine refused a write inside a read-only transaction
bool EscritaEmLeitura(const DbError &e);

class TfrmSQL : public Form
{
    Q_OBJECT
public:
    explicit TfrmSQL(QWidget *parent = nullptr);

    QPlainTextEdit *mSQL;
    QPushButton *cmdExecutar, *cmdLimpar, *cmdFinalizar;
    DBGrid *dbgSQL;
    QStatusBar *StatusBar;
    ::Query SQLDataSet;
    DataSetProvider DSP_DATASET;
    ClientDataSet DataSet;
    DataSource *dsSQL;

    // runs the memo's statement once: a query shows its rows in the grid,
    // read in a read-only transaction (a query that would write is refused
    // there and runs only after the confirmation, in a transaction that is
    // committed); any other statement runs after a confirmation ("Concluído
    // com sucesso !", the grid hidden). `aguarde` shows the wait form
    // meanwhile.
    void Executar(bool aguarde);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

class TfrmConexaoBD : public Form
{
    Q_OBJECT
public:
    explicit TfrmConexaoBD(QWidget *parent = nullptr);
    QLabel *lblTitulo, *lblUsuarios;
    QPushButton *cmdAtualizar, *cmdSair;
    void Atualizar();

protected:
    void FormShow() override;
};

class TfrmLimpar : public Form
{
    Q_OBJECT
public:
    explicit TfrmLimpar(QWidget *parent = nullptr);
    QPushButton *cmdZerar, *cmdGeradores, *cmdFinalizar;
    QLabel *pnlStatus;
    // "Zerar Database"
    void Zerar();
    // "Corrigir Geradores"
    void CorrigirGeradores();
};

class TfrmExcluirMovimento : public Form
{
    Q_OBJECT
public:
    explicit TfrmExcluirMovimento(QWidget *parent = nullptr);
    QLineEdit *txtDataInicial, *txtDataFinal;
    QPushButton *cmdOK, *cmdFinalizar;
    // "&OK": a date that is not valid is a conversion error, raised before
    // anything is asked or deleted
    void Excluir();

protected:
    void FormShow() override;
};
#pragma GCC visibility pop
