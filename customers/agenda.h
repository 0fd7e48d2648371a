// "Agenda" (TfrmAgenda): the telephone book the users keep outside the
// customer and supplier registers, shared by every company of the
// installation. Entries are added and edited in place and stay pending until
// "&Salvar"; "&Excluir" deletes the entry on show at once.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/query.h"
#include "core/ui/form.h"

class DBGrid;
class DBMemo;
class QLineEdit;
class QPushButton;

class TfrmAgenda : public Form
{
    Q_OBJECT
public:
    explicit TfrmAgenda(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TfrmAgenda() override;

    ::Query SQL_AGENDA;
    DataSetProvider DSP_AGENDA;
    ClientDataSet AGENDA;
    DataSource *DS_AGENDA = nullptr;

    DBGrid *dbgAgenda = nullptr;
    DBMemo *dbANOTACAO = nullptr;
    QLineEdit *txtPesquisa = nullptr;
    QPushButton *cmdIncluir = nullptr, *cmdGrava = nullptr, *cmdExcluir = nullptr;

    // the entries whose name starts with the text (every entry for an empty one)
    void Abrir(const QString &inicioNome);
    void cmdIncluirClick();
    // true when every pending change was written
    bool cmdGravaClick();
    void cmdExcluirClick();
    // the number of a new entry
    long long Ultimo();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool FormCloseQuery() override;

private:
    void montar();
    void DataSourceDataChange();
    bool editando() const;
    // writes the pending changes in one transaction; a refusal is shown
    // after it ended and the changes stay pending
    bool aplicar();

    Connection *conn_;
};
#pragma GCC visibility pop
