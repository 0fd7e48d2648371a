// The pages of the printed accounting books, written on the text report
// (no widgets, no database): the journal book, the ledger book and the
// balance sheet. The forms read the rows and hand them here; tests and
// benchmarks hand rows of their own.
//
// Every book is a page of 66 lines by 96 columns at 12 characters per inch;
// headings in bold double width, body in condensed print (17 per inch), and
// pages numbered "( FL - nnnn )" from the first page the user types, for
// binding with the opening and closing terms.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class TextReport;

namespace LivrosContabeis {

// ------------------------------------------------------------ shared

// the dotted code without its dots, trimmed (1.1.01.001 -> 1101001)
QString formataConta(const QString &conta);
// "( FL - 0002 )"
QString Folha(int pagina);
// bold double-width text at column Trunc((largura - length) / 2) (column 1
// at least)
void CentralizaCabecalho(TextReport &r, int linha, const QString &texto, int largura);
// the page settings of the books (66 x 96, 12 cpi, Epson, preview at 159)
void ConfigurarLivro(TextReport &r, const QString &titulo);
// a rule of 91 "-"
QString Regua();

// One line of condensed texts placed by the columns of the 12-cpi grid. A
// condensed character is 12/17 of a column wide, so texts that start on
// columns close together do not reach each other on paper; the line is
// written as one condensed text from its first column, each text at the
// character that falls under its column.
class LinhaComprimidaLivro
{
public:
    explicit LinhaComprimidaLivro(int colunaInicial) : inicial_(colunaInicial) {}
    // the text from grid column `coluna`, printed over what stands there
    // (its blanks leave the characters under them)
    void por(int coluna, const QString &texto);
    void escrever(TextReport &r, int linha) const;
    const QString &texto() const { return texto_; }

    // the character of a line begun at grid column `inicial` that stands
    // under grid column `coluna`
    static int indice(int inicial, int coluna);

private:
    int inicial_;
    QString texto_;
};

// ------------------------------------------------------------ journal book

struct LancamentoDiario {
    QDate data;
    int lancamento = 0;
    // the dotted code of each side; empty when the access code has no row in
    // the company's chart, and then the access code is printed
    QString contaDevedora, contaCredora;
    int codigoDevedora = 0, codigoCredora = 0;
    QString historico;
    Decimal valor;

    bool semPlano() const { return contaDevedora.isEmpty() || contaCredora.isEmpty(); }
};

// Writes the journal book on an open-able report (opens it; the caller
// closes it). Answers how many entries have a side outside the chart.
int EscreverDiario(TextReport &r, const std::vector<LancamentoDiario> &lancamentos, int paginaInicial,
                   const QString &fantasia);

// ------------------------------------------------------------ ledger book

// one account of the range with its sums (balances query)
struct SaldoRazao {
    int codigo = 0;
    QString conta, descricao;
    Decimal debitoAnterior, creditoAnterior, debito, credito;

    Decimal saldoAnterior() const { return debitoAnterior - creditoAnterior; }
};

// one entry under one account of the range (entries query)
struct LancamentoRazao {
    int codigo = 0; // the account of the range it is listed under
    QDate data;
    int lancamento = 0;
    int contaDebito = 0, contaCredito = 0;       // access codes
    QString contaDevedora, contaCredora;         // dotted codes (empty: not in the chart)
    QString historico;
    Decimal valor;
};

struct PeriodoRazao {
    QString inicio, final; // as typed, for the heading
};

// Writes the ledger book (opens the report; the caller closes it). The
// status callback receives "Gerando... CONTA-DESCRICAO" after each account.
void EscreverRazao(TextReport &r, const std::vector<SaldoRazao> &saldos, const std::vector<LancamentoRazao> &lancamentos,
                   int paginaInicial, const QString &fantasia, const PeriodoRazao &periodo,
                   const std::function<void(const QString &)> &status = {});

// ------------------------------------------------------------ balance sheet

// one chart account with its sums over the period (BALANCO)
struct ContaBalanco {
    int codigo = 0;
    QString conta, descricao, lancto;
    Decimal saldoAnterior, debito, credito, saldoAtual;
};

struct SinteticaBalanco {
    int codigo = 0;
    QString descricao;
    Decimal saldoAnterior, debito, credito, saldoAtual;
};

// The synthetic accounts of the chart with the sums of their analytic
// descendants, each analytic account's amounts rounded to 2 places before
// they climb the tree.
struct TotaisBalanco {
    QHash<QString, SinteticaBalanco> sinteticas;
    QString ultimaSintetica; // the last synthetic code of the chart
};
TotaisBalanco TotalizarContas(const std::vector<ContaBalanco> &contas);

// the company, its legal responsible and its accountant, as the closing
// block and the terms print them
struct EmpresaLivros {
    QString razao, fantasia, cnpj, inscricao;
    QString endereco, numero, bairro, cidade, uf, estado;
    QString juntaNumero;
    QDate juntaData;
    QString responsavelNome, responsavelCPF, responsavelTipo, responsavelCargo;
    QString contadorNome, contadorCRC, contadorCategoria;
};

struct OpcoesBalanco {
    int paginaInicial = 1;
    bool balanco = false; // "Balanço Patrimonial" (else the trial balance)
    bool rodaPe = false;  // the closing text and signatures
    QString finalTexto;   // the end date as typed
    QDate final, hoje;
};

// Writes the balance sheet (opens the report; the caller closes it).
// A synthetic row missing from the table calls aviso with "ERRO:" + code.
void ImprimirBalanco(TextReport &r, const std::vector<ContaBalanco> &contas, const TotaisBalanco &totais,
                     const EmpresaLivros &empresa, const OpcoesBalanco &opcoes,
                     const std::function<void(const QString &)> &aviso = {});

} // namespace LivrosContabeis
#pragma GCC visibility pop
