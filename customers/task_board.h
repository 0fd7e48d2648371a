// "Tarefas" (TfrmConsultaTarefa): the task board. Lists the working
// company's tasks for follow-up (the open ones by default; by person and
// period, sector, workflow situation, dispatch type, the approved ones of a
// period, or every task of one customer), each with its follow-up message,
// refreshes itself on a timer, opens a task in the task manager and prints
// the list.
#pragma once
#pragma GCC visibility push(default)

#include "task_board_rules.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/query.h"
#include "core/ui/form.h"

#include <memory>

class DBGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;
class ReportDocument;
class TextReport;

class TfrmConsultaTarefa : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsultaTarefa(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TfrmConsultaTarefa() override;

    ::Query SQL_PESQUISA;
    DataSetProvider DSP_PESQUISA;
    // with the calculated DIAS and MENSAGEM
    ClientDataSet PESQUISA;
    DataSource *DS_PESQUISA = nullptr;

    DBGrid *dbgTarefas = nullptr;
    QComboBox *cbResponsavel = nullptr, *cbSetor = nullptr, *cbSituacao = nullptr, *cbDespacho = nullptr;
    QLineEdit *txtDataInicial = nullptr, *txtDataFinal = nullptr;
    QRadioButton *rbAbertura = nullptr, *rbPrevisao = nullptr, *rbDespacho = nullptr, *rbFinalizado = nullptr;
    QPushButton *cmdProcessar = nullptr, *cmdProcessarSetor = nullptr, *cmdTarefa = nullptr, *cmdDespacho = nullptr,
                *cmdAprovadas = nullptr, *cmdAtualizar = nullptr;
    QLineEdit *txtCliente = nullptr, *txtPesquisa = nullptr;
    QStatusBar *StatusBar = nullptr;
    QTimer *tmrAtualizar = nullptr;

    void cmdProcessarClick();
    void cmdProcessarSetorClick();
    void cmdTarefaClick();
    void cmdDespachoClick();
    void cmdAprovadasClick();
    void ConsultaTarefaCliente(int cliente);
    // re-fetches the current statement, keeping the task on show
    void cmdAtualizarClick();
    void Imprimir();
    // the task of the current row in the task manager
    void AbrirTarefa();

    // the report title, kept for the whole run
    static QString &TituloRelatorio();
    const ReportDocument *UltimaLista() const;
    // the refresh interval of the timer
    static constexpr int kIntervaloAtualizacao = 60000;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void montar();
    void executar(const QuadroTarefas::Consulta &consulta);
    // the current statement again, the task on show kept (the timer's without the wait window)
    void atualizar(bool aguardar);
    void mostrarContagem();
    void procurarNome(const QString &texto);
    // the date of a period box; false (after the message) when blank or not a date
    bool lerData(QLineEdit *caixa, const QString &mensagem, QDate &data);

    Connection *conn_;
    QuadroTarefas::Consulta atual_;
    QDate hoje_;
    std::unique_ptr<TextReport> lista_;
};
#pragma GCC visibility pop
