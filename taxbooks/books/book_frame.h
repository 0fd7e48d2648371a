// The frame the entry and exit tax books share: the company block of the
// book terms, the book's numbering (book number, first and last page, pages
// declared), the opening and closing terms, and the page runner that prints
// the book's header on every page but the term pages, numbers the pages
// from the first page typed and breaks a page before a line that does not
// fit. Texts said to be condensed are composed into one condensed line
// (LinhaDoLivro) whose fields stand under the columns of the 12-per-inch
// grid, so that no field writes over its neighbour. Qt Core/Gui only.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

class Connection;
class TextReport;

// The working company as the terms and the headers print it.
struct EmpresaLivro {
    QString RAZAO, CNPJ, INSCRICAO, ENDERECO, NUMERO, CEP, UF, NOME_CIDADE;
    QString INSCRICAO_JUNTA_COMERCIAL, INSCRICAO_JUNTA_DATA; // date as dd/mm/yyyy
    QString NOME_RESPONSAVEL, CPF; // the legal responsible (RESPONSAVEL)
    QString NOME_CONTADOR, CRC;    // the accountant (CONTADOR)
};

// The company row with its city, accountant and responsible person; an
// empty record when the company does not exist.
EmpresaLivro LerEmpresaLivro(Connection &c, int empresa);

// What the form hands the book.
struct ParametrosLivro {
    QDate inicio, fim;      // the book period
    int livro = 1;          // "Número do Livro"
    int paginaInicial = 1;  // "Página Inicial"
    int paginaFinal = 1;    // "Página Final"
    int numeroPaginas = 1;  // "Número Páginas"
    bool termos = true;     // "Imprimir Termos Abertura/Encerramento"
    QDate hoje;             // the date the terms are signed
};

// The page grid of both books: 66 lines by 96 columns at 12 cpi, Epson,
// preview at zoom 159, the book's title.
void ConfigurarRelatorioLivro(TextReport &r, const QString &titulo);

// A condensed line whose fields are placed at columns of the 12-per-inch
// grid. A text longer than a left-aligned field is cut to it; a right-aligned
// field (numbers, amounts) is never cut: a longer text keeps its last
// character under the field's end and runs on to the left.
class LinhaDoLivro
{
public:
    // the condensed position of a column of the 12-per-inch grid
    static int posicao(int coluna);

    void texto(int coluna, const QString &s);
    void esquerda(int coluna, const QString &s, int largura, QChar preenche = QLatin1Char(' '));
    void direita(int coluna, const QString &s, int largura, QChar preenche = QLatin1Char(' '));
    void valor(int coluna, const Decimal &v, const QString &mascara, int largura);
    const QString &str() const { return linha_; }

private:
    void colocar(int posicao, const QString &s);
    QString linha_;
};

// Right-aligned mask fields at 12-per-inch columns, never cut (the grid's
// own type: the terms, the bold lines).
QString Direita(const QString &s, int largura, QChar preenche = QLatin1Char(' '));

// The page runner of one book on an open report.
class PaginasLivro
{
public:
    // cabecalho prints the book's header on the current page and answers the
    // first free line under it; limite is the line from which a line no
    // longer goes on the page (a new page starts before it)
    PaginasLivro(TextReport &r, const EmpresaLivro &empresa, const ParametrosLivro &p, const QString &nomeLivro,
                 int limite, std::function<int(int folha)> cabecalho);

    // opens the report: the opening term on its own page when asked, then
    // the first book page with its header
    void Abrir();
    // a new book page with its header
    void NovaPagina();
    // a new page first when `linhas` lines from Linha do not fit
    void Reservar(int linhas = 1);
    void setLimite(int limite) { limite_ = limite; }
    // the closing term on a new page when asked (the report stays open)
    void Encerrar();
    // a condensed line at Linha
    void Imprimir(const LinhaDoLivro &l);
    void Imprimir(int linha, const LinhaDoLivro &l);

    TextReport &relatorio() { return r_; }

    int Linha = 1;   // the line counter
    int Folha = 1;   // the number the next header prints

private:
    void termo(bool abertura);

    TextReport &r_;
    const EmpresaLivro &empresa_;
    const ParametrosLivro &p_;
    QString nomeLivro_;
    int limite_;
    std::function<int(int)> cabecalho_;
    bool noTermo_ = false;
};

// the condensed style of the books
int EstiloCondensado();

// The names the summaries print: CFOP descriptions and state names.
struct NomesLivro {
    QHash<int, QString> cfops;      // CFOP -> DESCRICAO
    QHash<QString, QString> estados; // UF -> NOME
};
NomesLivro LerNomesLivro(Connection &c);

// The sums of a summary line.
struct SomasLivro {
    Decimal contabil, base, imposto, isentas, outras;
    SomasLivro &operator+=(const SomasLivro &o);
};

// The amounts of a book row, as the books read them: accounting value,
// base, rate, tax, exempt and other.
struct ValoresLivro {
    Decimal valorContabil, base, aliquota, imposto, isentas, outras;
    // the six from consecutive columns of a row, from `coluna` on
    void ler(const std::vector<QVariant> &row, int coluna);
    SomasLivro somas() const { return {valorContabil, base, imposto, isentas, outras}; }
};

// One summary of a book: the sums by CFOP (ascending) and by state.
struct ResumoLivro {
    std::map<int, SomasLivro> cfops;
    std::map<QString, SomasLivro> estados;
    void somar(int cfop, const QString &uf, const SomasLivro &v);
};

// How a book lays its summaries out.
struct FormaResumo {
    QString (*linhaGrupo)(int digito) = nullptr; // the group line of a CFOP's first digit
    QString tipo;                 // printed at column 38 of a CFOP line (empty: nothing)
    bool subTotalSempre = false;  // also a group of one CFOP gets its sub-total
    int antesSubTotal = 0;        // blank lines before a sub-total
    int aposSubTotal = 1;         // lines the counter moves on a sub-total
    int antesTotal = 0;           // blank lines before a total
    void (*somas)(LinhaDoLivro &l, const SomasLivro &v, bool estado) = nullptr; // the sums' columns
    QString cabecalhoEstado;      // the column heading of the state summary
};

// The CFOP summary from Linha: the groups by first digit with their lines
// and sub-totals, and the total; the counter stays on the total's line.
// Every line tests for a new page first.
void ImprimirResumoCfop(PaginasLivro &pg, const ResumoLivro &resumo, const NomesLivro &nomes, const FormaResumo &f);
// The state summary two lines below the counter: its four heading lines
// (kept on one page), a line per state and the totals.
void ImprimirResumoEstado(PaginasLivro &pg, const ResumoLivro &resumo, const NomesLivro &nomes, const FormaResumo &f);

// the rule of the 12-per-inch summaries: "+", 94 "-", "+"
QString ReguaLivro();
#pragma GCC visibility pop
