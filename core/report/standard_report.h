// StandardReport: the run every text report shares, so that a report states
// only its title, parameters, queries, columns, totals and groups, and
// overrides a step where its layout differs. Qt Core/Gui only; the
// parameter panel (date and code edits, the keys, the wait window) sits on
// top of it and calls Imprimir().
//
// The run (Imprimir):
//  1. aguardeInicio() (the wait window and status text of the panel);
//  2. the period texts are converted (a bad date stops the run here, before
//     any query), then every query of consultas() is opened;
//  3. the counters and accumulators are set to zero, the component is set
//     up (configurar) and opened, which writes the header of page 1; the
//     preview is switched on with the report's zoom (159);
//  4. for each row of the first query: the page check (a new page when
//     Linha passes limitePagina()), the detail line, the accumulators,
//     Registros + 1, Linha + 1;
//  5. with groups (grupo()): at the first row of a group the group state is
//     cleared, the page check made and the heading written (then a blank
//     line); at its end the group end lines;
//  6. the end lines: a rule, the count ("N Registro(s)") and the grand
//     totals ("#,###,##0.00" under the last digit of their column), written
//     without a page check;
//  7. aguardeFim(), then the component is closed, which shows the preview.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "report_header.h"
#include "text_report.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

// ------------------------------------------------------------------ rows

// The rows of one query: column names and values.
struct ReportTable {
    QStringList campos;
    std::vector<std::vector<QVariant>> linhas;

    int indice(const QString &campo) const; // ignoring case; -1 when missing
    int size() const { return int(linhas.size()); }
};

// One row of a table, read by column name.
class ReportRow
{
public:
    ReportRow(const ReportTable &t, int linha) : t_(&t), linha_(linha) {}

    // a column that the query does not return throws TextReportError
    QVariant valor(const QString &campo) const;
    QVariant valor(int indice) const;
    QString texto(const QString &campo) const;
    Decimal numero(const QString &campo) const;
    QDate data(const QString &campo) const;
    int linha() const { return linha_; }

private:
    const ReportTable *t_;
    int linha_;
};

// A query of a report: its SQL text with :NAME parameters and their values
// (always bound, never written into the text).
struct ConsultaRelatorio {
    QString sql;
    QVariantMap parametros;
};

// The rows of a query handed over in packets, as they are read.
class CursorRelatorio
{
public:
    virtual ~CursorRelatorio() = default;
    // the query's column names
    virtual const QStringList &campos() const = 0;
    // replaces the rows of `pacote` by the next packet (its campos too);
    // false, leaving `pacote` as it was, when none remain
    virtual bool proximo(ReportTable &pacote) = 0;
};

// Where the queries of a report are run.
class FonteRelatorio
{
public:
    virtual ~FonteRelatorio() = default;
    virtual ReportTable abrir(const ConsultaRelatorio &consulta) = 0;
    // the same query read in packets; by default the whole table of abrir()
    // as one packet
    virtual std::unique_ptr<CursorRelatorio> abrirCursor(const ConsultaRelatorio &consulta);
    // around all the queries of one run (StandardReport::Imprimir), so that
    // they read one state of the database; by default nothing
    virtual void inicioExecucao() {}
    virtual void fimExecucao() {}
};

// A table already read, handed over as one packet.
class CursorTabela : public CursorRelatorio
{
public:
    explicit CursorTabela(ReportTable t) : t_(std::move(t)) {}
    const QStringList &campos() const override { return t_.campos; }
    bool proximo(ReportTable &pacote) override;

private:
    ReportTable t_;
    bool entregue_ = false;
};

// The rows of a cursor one by one, a packet kept at a time: atual() is valid
// while valido(); avancar() moves on and reads the next packet when the
// present one is done.
class LeitorLinhas
{
public:
    explicit LeitorLinhas(std::unique_ptr<CursorRelatorio> cursor);
    bool valido();
    ReportRow atual() const { return ReportRow(pacote_, i_); }
    const QVariant &valor(int indice) const { return pacote_.linhas[i_][indice]; }
    void avancar() { ++i_; }
    int indice(const QString &campo) const { return pacote_.indice(campo); }
    const ReportTable &pacote() const { return pacote_; }
    // rows read so far, packets included
    long long lidas() const { return lidas_; }
    // lets the cursor go; the present packet stays readable
    void fechar();

private:
    std::unique_ptr<CursorRelatorio> cursor_;
    ReportTable pacote_;
    int i_ = 0;
    bool fim_ = false;
    long long lidas_ = 0;
};

// Tables given beforehand, by SQL text (tests, benchmarks, tools).
class FonteMemoria : public FonteRelatorio
{
public:
    QMap<QString, ReportTable> tabelas;
    std::vector<ConsultaRelatorio> abertas; // every query opened, in order

    ReportTable abrir(const ConsultaRelatorio &consulta) override;
};

// ------------------------------------------------------------------ columns

struct ColunaRelatorio {
    enum class Tipo {
        Texto,   // filled on the right to its width and cut to it
        Zeros,   // filled on the left with "0" (codes, numbers held as text)
        Direita, // filled on the left with blanks
        Valor,   // a number with the mask
        Data,    // dd/mm/yyyy
    };

    QString campo;   // the query's column; empty: by indice
    int indice = -1; // the query's column by position
    int coluna = 1;
    Tipo tipo = Tipo::Texto;
    int largura = 0; // Texto, Zeros, Direita (0: as it is)
    QChar preenchimento = QLatin1Char(' '); // Texto: "." for a dot leader
    QString mascara;                        // Valor
    int estilos = Estilo::Normal;
    QString sufixo; // written right after the value ("-" after a code)
    bool soma = false; // Valor: added to the group and grand totals
    int colunaTotal = 0; // 0: the total's last digit under the column's
    QString mascaraTotal = QStringLiteral("#,###,##0.00");

    static ColunaRelatorio texto(const QString &campo, int coluna, int largura = 0);
    static ColunaRelatorio zeros(const QString &campo, int coluna, int largura);
    static ColunaRelatorio direita(const QString &campo, int coluna, int largura);
    static ColunaRelatorio valor(const QString &campo, int coluna, const QString &mascara, bool soma = false);
    static ColunaRelatorio data(const QString &campo, int coluna);

    // the column where the total of this column is written
    int colunaDoTotal() const;
};

struct GrupoRelatorio {
    QString campoChave;  // empty: the report has no groups
    QString campoTitulo; // the caption in the heading
    int larguraTitulo = 40;
    int estilos = Estilo::Negrito | Estilo::Expandido;

    bool ativo() const { return !campoChave.isEmpty(); }
};

// ------------------------------------------------------------------ the run

class StandardReport
{
public:
    StandardReport();
    virtual ~StandardReport();
    StandardReport(const StandardReport &) = delete;
    StandardReport &operator=(const StandardReport &) = delete;

    // the report component; its settings are those of the report forms
    TextReport RELATORIO;
    // company and clock of the working context
    ReportContext contexto;
    // the period as typed in the date edits (dd/mm/yyyy)
    QString textoInicio, textoFinal;
    // further parameters of the panel (codes), read by consultas()
    QVariantMap Parametros;

    void setFonte(FonteRelatorio *fonte) { fonte_ = fonte; }
    FonteRelatorio *fonte() const { return fonte_; }

    // the run; errors (a bad date, a database error, output errors) are
    // thrown and nothing is shown
    void Imprimir();

    // run state, set to zero at the start of every run
    int Linha = 0;
    int Registros = 0;
    int RegistrosGrupo = 0;
    std::vector<Decimal> TotalGeral; // per column of colunas(); only summed ones move
    std::vector<Decimal> SubTotal;
    QVariant GrupoChave;
    QString GrupoTitulo;

    // the period converted by the last run
    QDate DataInicio() const { return inicio_; }
    QDate DataFinal() const { return final_; }
    // the grand total of a summed column of the last run
    Decimal totalGeral(const QString &campo) const;
    // the rows of a query of the last run; the first query is read in
    // packets, so tabela(0) holds only its last packet (all of it where the
    // source hands the whole table at once, as FonteMemoria does)
    const ReportTable &tabela(int i = 0) const;

    // dd/mm/yyyy to a date; throws TextReportError for anything else
    static QDate converterData(const QString &texto);

protected:
    // ---- what every report states
    virtual QString titulo() const = 0;           // line 3, before the period
    virtual QStringList cabecalhoColunas() const = 0; // the heading lines
    virtual int limitePagina() const = 0;         // last line a detail may take
    virtual QList<ConsultaRelatorio> consultas() const = 0; // the first one drives the rows
    virtual QList<ColunaRelatorio> colunas() const { return {}; }
    virtual GrupoRelatorio grupo() const { return {}; }
    virtual bool usaPeriodo() const { return true; }
    virtual int zoomPreview() const { return 159; }
    // before consultas(), inside the run's reading of the database: checks
    // the parameters (a TextReportError stops the run with its message) and
    // looks up what the header prints (the name of a code)
    virtual void preparar() {}

    // ---- steps with the standard behaviour
    virtual void configurar(TextReport &) {}        // settings that differ
    virtual CabecalhoPadrao cabecalho() const;      // the header's layout
    virtual QString tituloCabecalho() const;        // title + start + " A " + end
    virtual void cabecalhoPagina(int pagina);       // RELATORIONewPage
    virtual bool paginaCheia() const { return Linha > limitePagina(); }
    virtual void detalhe(const ReportRow &row);     // columns, totals, counts, Linha + 1
    virtual void inicioGrupo(const ReportRow &row); // heading, then a blank line
    virtual void fimGrupo();                        // rule, count and subtotals, Linha + 3
    virtual void linhasFinais();                    // rule, count and totals, Linha + 3
    virtual void resumo() {}                        // a summary block after the end lines
    // the rows of the first query as they come: the page check, groups and
    // details of steps 4 and 5; a report with its own loop overrides it
    virtual void percorrer(LeitorLinhas &linhas);
    virtual QString textoContagem(int registros) const;

    // the panel's seam: wait window and status text around the run
    virtual void aguardeInicio() {}
    virtual void aguardeFim() {}

    // ---- helpers for the steps
    void verificarPagina();
    void escreverColunas(const ReportRow &row);
    void acumular(const ReportRow &row);
    // the count and the totals of one set of accumulators on line Linha + 1
    void escreverTotais(int registros, const std::vector<Decimal> &totais);
    QString textoColuna(const ColunaRelatorio &c, const ReportRow &row) const;
    // makes room for `linhas` lines from Linha on: a new page when they
    // would pass the page's last line (TamanhoQteLinhas); end lines and
    // blocks that are written without the page check call it first
    void reservarLinhas(int linhas);
    // a further query of the run, all its rows or in packets (through the
    // report's source, in the run's reading of the database)
    ReportTable ler(const ConsultaRelatorio &consulta);
    std::unique_ptr<LeitorLinhas> lerEmPacotes(const ConsultaRelatorio &consulta);
    // the first row of a query's table as text ("" when it has none)
    static QString primeiroTexto(const ReportTable &t, const QString &campo);

private:
    void zerar();

    FonteRelatorio *fonte_ = nullptr;
    std::unique_ptr<LeitorLinhas> principal_;
    std::vector<ReportTable> tabelas_;
    QList<ColunaRelatorio> colunas_;
    QDate inicio_, final_;
};
#pragma GCC visibility pop
