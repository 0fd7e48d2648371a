// The printed lists of the tax registers: the register listing's page, as
// a rule with the older header (page in three digits, rules of 95 "-"), the
// company in its coded form where the table is kept per company, the
// register's own columns and, on the first page, the lines of the record
// the rows belong to.
#pragma once
#pragma GCC visibility push(default)

#include "core/report/register_listing.h"

#include <memory>

class Connection;

struct DefinicaoListagemFiscal {
    QString titulo;
    QString colunas; // the column titles of line 5
    QString sql;
    QVariantMap parametros;
    QList<ColunaRelatorio> detalhe;
    bool empresaComCodigo = false; // "EMPRESA :[01] - " + trade name
    bool estiloAntigo = true;      // "PAGINA.:001", rules of 95; else "FOLHA..:1", the time, rules of 96
    QStringList primeiraPagina;    // lines printed from line 7 of the first page, before the rows
};

// prints the list (shown in the preview) and answers it, for the tests to read
std::unique_ptr<ListagemCadastro> ImprimirListagemFiscal(Connection &conexao, const DefinicaoListagemFiscal &d);
#pragma GCC visibility pop
