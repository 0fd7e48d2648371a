// The queries of a report run on the database connection.
#pragma once

#include "standard_report.h"

class Connection;

class FonteBancoDados : public FonteRelatorio
{
public:
    explicit FonteBancoDados(Connection *conexao) : conexao_(conexao) {}

    // runs the select with its parameters bound by name; database errors
    // are passed on as DbError
    ReportTable abrir(const ConsultaRelatorio &consulta) override;

private:
    Connection *conexao_;
};
