// The rows of the system-wide register table. Each area keeps its rows in a
// register_cases_<area>.cpp of this folder, added to the table at start.
#pragma once

#include "core/forms/register_form.h"
#include "core/report/text_report.h"

#include <QString>

#include <functional>
#include <ostream>
#include <vector>

// texts as text in the failure messages
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

struct Digitado {
    const char *controle;
    const char *texto;
};

struct CasoCadastro {
    const char *classe;
    const char *campoNome;              // the control of the name
    const char *codigoDigitado;         // the code the user types; nullptr: numbered by the register
    std::vector<Digitado> obrigatorios; // the other fields the table requires
    const char *outraLinha;             // a row already there: of company 2 where the table has companies
    bool compartilhada;                 // that row is listed and searched from company 1 too
    const char *titulo;                 // of the listing
    const char *cabecalho;
    const char *linhaNova;              // the listing's row of the new record
    const char *tabelaChave;            // the new record's name as saved
    std::function<CadastroBase *()> criar;
    // the register's printed listing, where it keeps its own layout; else the base's
    std::function<const ReportDocument *(CadastroBase &)> impresso = {};
    const char *focoNovo = nullptr; // where a new record starts, when not on the name
    int rodape = 96;                // the width of the listing's closing rule
    const char *linha2 = "LOJA TESTE"; // how the listing's second line starts
    // rows the register needs in the database before it opens (the records
    // its defaults point at, those its search joins)
    std::vector<const char *> antes = {};
    // the code a new record takes, where it does not follow from the table
    // alone (a generator over every company's rows); nullptr: 2 with a
    // shared table, else 1
    const char *codigoNovo = nullptr;
    // where the new record's line stands among the listed rows (2: after
    // the other row, in a listing in code order)
    int posicaoNova = 1;
    // the rows the listing prints, where they are not the rows the search
    // lists (0: the same)
    int listados = 0;
    // the listing closes with "TOTAL DE REGISTROS : " under its rule (a
    // print of the record on show does not)
    bool contagem = true;
};

// a row by its class in the failure messages
inline void PrintTo(const CasoCadastro &c, std::ostream *os)
{
    *os << c.classe;
}

// adds an area's rows to the table (called from a static initialiser)
bool AcrescentarCasos(std::vector<CasoCadastro> casos);
const std::vector<CasoCadastro> &casosCadastro();
