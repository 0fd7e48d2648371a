// The queries of a report run on the database connection.
#pragma once
#pragma GCC visibility push(default)

#include "standard_report.h"

class Connection;

class FonteBancoDados : public FonteRelatorio
{
public:
    explicit FonteBancoDados(Connection *conexao) : conexao_(conexao) {}

    // rows read at a time by abrirCursor
    int TamanhoPacote = 1000;

    // runs the select with its parameters bound by name; database errors
    // are passed on as DbError
    ReportTable abrir(const ConsultaRelatorio &consulta) override;
    // the select through a cursor (Query::OpenCursor/FetchMore), a packet of
    // TamanhoPacote rows at a time, so a run never holds a table of every
    // row. Inside a caller's transaction that may write, the rows are read
    // in it, all at once, so that they show what it has written.
    std::unique_ptr<CursorRelatorio> abrirCursor(const ConsultaRelatorio &consulta) override;
    // a run with no transaction of the caller's reads in a read-only
    // snapshot of its own (snapshot_transaction.h): the details, summaries
    // and totals of one run agree while other workstations write; a run
    // inside the caller's transaction reads in that one
    void inicioExecucao() override;
    void fimExecucao() override;

    Connection *conexao() const { return conexao_; }

private:
    Connection *conexao_;
    int execucoes_ = 0;     // nested runs on this source
    bool snapshotProprio_ = false;
};
#pragma GCC visibility pop
