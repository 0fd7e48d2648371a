// "Gerenciador de Tarefas" (TfrmTarefa): creates, edits, cancels, dispatches,
// approves, reopens and prints the tasks of the working company. A task is
// found by its number (the caller hands it over in TarefaSelecionada); the
// requester is a customer or a supplier whose register data the task copies;
// saving a customer's task stamps the customer's last and next visit in the
// same transaction as the task.
#pragma once
#pragma GCC visibility push(default)

#include "task_data_module.h"
#include "task_rules.h"

#include "core/data/datasource.h"
#include "core/forms/register_form.h"

#include <QDateTime>

#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

class TfrmTarefa : public ManutencaoBase
{
    Q_OBJECT
public:
    explicit TfrmTarefa(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TfrmTarefa() override;

    TDMTarefa DMTarefa;
    DataSource *DS_TAREFA = nullptr;
    ClientDataSet &TAREFA() { return DMTarefa.TAREFA; }

    QLineEdit *txtNumero = nullptr; // the number of the task to find
    QLabel *lblUltimo = nullptr;    // the highest number in use
    QMenu *MNURapido = nullptr;     // the quick menu (F10)
    QPushButton *Atalho_Cliente = nullptr;
    QPushButton *cmdRegistrarContato = nullptr;
    QPushButton *cmdRegistrarDespacho = nullptr;
    QTabWidget *PageControl = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    DireitosCadastro direitos() const override;
    const Tarefa::DireitosTarefa &direitosTarefa() const { return direitos_; }

    long long Ultimo();
    void MostraUltimo();
    // loads the task of the number; true when found
    bool Carregar(long long numero);

    void AtualizarCliente(bool encontrado);
    void AtualizarFornecedor(bool encontrado);
    // the requester of the typed code, or of the search's pick with `pesquisar`
    void BuscarRequerente(bool pesquisar);
    void RegistrarDespacho();
    void Aprovar();
    void Reabrir();
    void Imprimir();
    // the document of the last task sheet
    const ReportDocument *UltimaFicha() const;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool Validar() override;
    void Excluir(ClientDataSet &dados) override;
    void FocarEdicao() override;

private:
    void montar();
    void montarMenuRapido();
    void aplicarModulos();
    void novo();
    void focar(const QString &campo);
    void carimbar(const QDateTime &agora);
    QDateTime agora();
    // writes the pending row and, for a customer task, the customer's visit
    // columns in one transaction; a refusal is shown after it ended
    bool gravarTarefa(bool atualizarCliente);
    void abrirVinculo(const QString &item, const QString &classe, int &entrega, const char *campo);
    void abrirComAcesso(const QString &item, const QString &classe);
    void acrescentarLog(const QString &linha);
    QString texto(const char *campo);
    void definir(const char *campo, const QVariant &valor);
    void atualizarGerenciamento();

    Tarefa::DireitosTarefa direitos_;
    std::unique_ptr<class TextReport> ficha_;
};
#pragma GCC visibility pop
