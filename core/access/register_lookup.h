// F1 in a register's code field: the search of a class opened through the
// launcher, and its answer written into the column of the record being
// edited.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <span>

class CadastroBase;

struct BuscaCampo {
    const char *controle; // the control that has the focus
    const char *pesquisa; // the search's class
    const char *coluna;
    bool somenteEscolha = false; // only a picked code is written (nothing picked keeps the column)
};

// Opens the search and writes its answer into the column while the register
// edits a record, what is typed in its other controls kept; an empty answer
// (or "0", nothing picked) empties the column, unless `somenteEscolha`.
void EscreverRespostaPesquisa(CadastroBase &cadastro, const QString &pesquisa, const QString &coluna,
                              bool somenteEscolha = false);

// the search of the control that has the register's focus, when it is one of
// `buscas`; false when it is none of them
bool BuscarNoCampo(CadastroBase &cadastro, std::span<const BuscaCampo> buscas);
#pragma GCC visibility pop
