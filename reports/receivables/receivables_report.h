// The base of the receivables reports: a StandardReport whose rows are laid
// out by the report itself (its own groups, breaks and end lines), with the
// helpers they share: today's date of the run, the page check at the
// report's limit, rules, the codes of the panel checked as whole numbers,
// the open-instalment query and the sum lines of the open reports.
#pragma once
#pragma GCC visibility push(default)

#include "open_figures.h"

#include "core/forms/report_form.h"
#include "core/report/condensed_line.h"

#include <QDate>
#include <QString>

// the masks of the sums and rows
inline const QString kMascaraValor = QStringLiteral("###,##0.00");
inline const QString kMascaraValorLonga = QStringLiteral("#,###,##0.00");

class RelatorioReceber : public RelatorioDoPainel
{
public:
    // the day the days late are counted to (the workstation's date)
    QDate hoje() const { return contexto.agora().date(); }

protected:
    // every row is laid out by corpo(), after the header of page 1, as the
    // rows of the main query come
    virtual void corpo(LeitorLinhas &linhas) = 0;

    QStringList cabecalhoColunas() const override { return {}; }
    int limitePagina() const override { return 999; }
    bool paginaCheia() const override { return false; }
    void percorrer(LeitorLinhas &linhas) override { corpo(linhas); }
    void linhasFinais() override {}

    // a new page when the counter is above `limite`
    void quebrar(int limite);
    void regua(int linha, int largura = 95);
    // the frame's lines 1 to 3 and the lines given, then the rule, the
    // column headings and the rule; the counter goes to the first body line
    void cabecalhoReceber(int pagina, const CabecalhoPadrao &c) { Linha = ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto); }
    // only the frame's lines 1 to 3 (a report that lays out the rest itself)
    void tresLinhas(int pagina, const CabecalhoPadrao &c);
    CabecalhoPadrao moldura(const QString &titulo, int larguraRegua, int estiloTitulo = Estilo::Negrito) const;

    // the code typed in the panel's edit, as a whole number; a text that is
    // not one stops the run with the edit's name in the message
    int codigoInteiro(const QString &parametro, const QString &nome) const;
    // "CLIENTE...: " + code with zeros to 5 + "-" + name
    static QString linhaFiltro(const QString &rotulo, int codigo, const QString &nome, int zeros = 5);
    // the name answered by the run's query `indice` (empty when none)
    QString nomeDaConsulta(int indice, const QString &campo) const;

    // the sum line of the open reports at `linha`: the count ("   3 FATURAS")
    // in bold, "TOTAL R$:" when asked, the four sums condensed
    void linhaSomaCondensada(int linha, const SomaParcelas &s, bool totalRs, const QString &mascaraDesconto = kMascaraValor,
                             bool contagemNegrito = true);
};

// The open instalments of the working company with what the open reports
// print of them; `colunas` adds columns (", PD.SITUACAO"), `juncoes` joins,
// `filtro` conditions (all with bound parameters only), `ordem` the order.
QString SqlParcelasAbertas(const QString &colunas, const QString &juncoes, const QString &filtro,
                           const QString &ordem);

// the figures of a row of SqlParcelasAbertas
FigurasParcela FigurasDaLinha(const ReportRow &r, const QDate &hoje, bool comDesconto = true);

// a column of the reader's present row
QVariant ValorDe(LeitorLinhas &l, const QString &campo);

// PadL as the reports use it: the text cut or filled to the width
QString Esq(const QString &texto, int largura, QChar fill = QLatin1Char(' '));
QString Zeros(const QVariant &v, int largura);
QString Zeros(long long v, int largura);
QString DataTexto(const QDate &d);
#pragma GCC visibility pop
