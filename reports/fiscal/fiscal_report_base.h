// RelatorioFiscal: what the fiscal books share on the report path: the
// company header ("EMPRESA :[01] - ...") with the period in the title, the
// condensed writes, the 96-wide rule and the money read as it is printed
// (two places, halves to the even digit), so every total is the sum of what
// its lines show.
#pragma once
#pragma GCC visibility push(default)

#include "fiscal_rules.h"

#include "core/forms/report_form.h"
#include "core/report/condensed_line.h"
#include "core/report/format_float.h"

#include <QColor>

class RelatorioFiscal : public RelatorioDoPainel
{
public:
    static constexpr int Condensado = Estilo::Cpi17;
    static QString mascaraValor() { return QStringLiteral("###,##0.00"); }
    static QString mascaraTotal() { return QStringLiteral("#,###,##0.00"); }

protected:
    QString titulo() const override { return QString(); }
    QStringList cabecalhoColunas() const override { return {}; }

    QString periodo() const { return textoInicio + QStringLiteral(" A ") + textoFinal; }
    // lines 1-3 with "EMPRESA :[nn] - " in bold, the title with the period,
    // the extra lines, the rule, the condensed headings and the rule;
    // answers the first body line
    int cabecalhoEmpresa(int pagina, const QString &tituloLinha3, const QStringList &colunas, bool hora,
                         const QList<LinhaCabecalho> &extras = {});

    void regua(int linha, int largura = 96) { RELATORIO.Imp(linha, 1, QString(largura, u'-')); }
    // Condensed fields at their page columns: the fields of one line go into
    // one compressed write from its first field (as a text printer places
    // them), so fields close on the page never cover one another.
    void cond(int linha, int coluna, const QString &texto, int estilos = 0, const QColor &cor = QColor());
    // a number right-aligned in its mask's width; condensed unless the styles
    // name no pitch of 17
    void valor(int linha, int coluna, const Decimal &v, const QString &mascara, int estilos = Condensado,
               const QColor &cor = QColor());
    // the five amounts of a bookkeeping row (book value, base, ICMS, exempt,
    // other) at the given columns, each added to its total
    void cincoValores(int linha, const Decimal (&v)[5], const int (&colunas)[5], const QString &mascara,
                      Decimal (*totais)[5] = nullptr);

    QVariantMap parametrosPeriodo() const;

    // a bookkeeping row's amounts on the books' line: book value at 45, base
    // at 55, rate at 65 ("##0"), ICMS at 70, exempt at 80 and other at 90,
    // the five added to `totais`
    void valoresLivro(const ReportRow &row, Decimal (&totais)[5]);
    // the lines of a CFOP summary (code at 1, description cut to
    // `largura` at 5, the five sums at `colunas`), a new page when the
    // counter passes `ultimaLinha`; the sums added to `totais`
    void linhasCfop(const ReportTable &t, int ultimaLinha, const int (&colunas)[5], int largura, Decimal (&totais)[5]);
    // the books' end: a rule, the count (none when `contagem` is empty) and
    // the five totals at columns 44, 54, 69, 79 and 89
    void fimLivro(int linha, const QString &contagem, const Decimal (&totais)[5]);
    // the CFOP summary page of the books: its three header lines and its
    // lines while the counter is not above `ultimaLinha`, then the totals
    void cabecalhoResumoCfop();
    void resumoCfop(const ReportTable &t, int ultimaLinha);

private:
    int pendentePagina_ = -1, pendenteLinha_ = -1, pendenteEstilos_ = 0;
    QColor pendenteCor_;
    LinhaComprimida pendente_;
};

// the five amounts of a bookkeeping row, money as printed
void ValoresEscrituracao(const ReportRow &row, Decimal (&v)[5], const char *contabil = "VALOR_CONTABIL",
                         const char *base = "BASE_CALCULO", const char *icms = "VALOR_ICMS",
                         const char *isentas = "ISENTAS", const char *outras = "OUTRAS");
void SomarCinco(Decimal (&total)[5], const Decimal (&v)[5]);
void ZerarCinco(Decimal (&total)[5]);
#pragma GCC visibility pop
