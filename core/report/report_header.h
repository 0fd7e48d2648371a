// The standard page header of the text reports. Qt Core/Gui only.
//
//   line 1  rule of 96 "-"
//   line 2  company line at 1; "PAGINA.:" + page (3 digits) at 77; hh:mm at 90
//   line 3  title at 1; "EMISSÃO:" + today at 77
//   (extra lines: a parameter such as "CLIENTE..:00012-NAME")
//   line 4  rule
//   line 5  column headings
//   line 6  rule
//   first detail line 7
//
// Each report changes what its layout changes (a rule of 95, "FOLHA..:" with
// the number unfilled, no time, the page label at column 75).
#pragma once
#pragma GCC visibility push(default)

#include "text_report.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// what a report takes from the working context (filled by the caller:
// EmpresaAtual, EmpresaFantasia; the clock is replaceable for tests)
struct ReportContext {
    int EmpresaAtual = 0;
    QString EmpresaFantasia;
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
};

enum class FormaEmpresa {
    Simples,     // the trade name
    Negrito,     // in bold
    NegritoAzul, // in bold and blue
    ComCodigo,   // "EMPRESA :[01] - " + trade name, in bold
};

struct LinhaCabecalho {
    QString texto;
    int estilos = Estilo::Normal;
    int coluna = 1;
};

struct CabecalhoPadrao {
    int larguraRegua = 96;
    FormaEmpresa formaEmpresa = FormaEmpresa::Simples;
    QString rotuloPagina = QStringLiteral("PAGINA.:");
    int digitosPagina = 3; // 0: the number unfilled ("FOLHA..:1")
    int colunaPagina = 77;
    bool hora = true;
    int colunaHora = 90;
    QString titulo; // line 3, as the report builds it (title and period)
    int estiloTitulo = Estilo::Normal;
    QString rotuloEmissao = QStringLiteral("EMISSÃO:");
    int colunaEmissao = 77;
    QList<LinhaCabecalho> linhasExtras; // after line 3, before the rule
    QStringList colunas;                // the heading lines between the rules
    int estiloColunas = Estilo::Normal;
};

// the company line in one of its four forms
QString textoEmpresa(FormaEmpresa forma, const ReportContext &ctx);

// lines 1 to 3 alone (rule, company line, title line), for the reports
// whose own lines follow them
void ImprimirTopoCabecalho(TextReport &r, int pagina, const CabecalhoPadrao &c, const ReportContext &ctx);
// writes the header on the current page and answers its first detail line
int ImprimirCabecalhoPadrao(TextReport &r, int pagina, const CabecalhoPadrao &c, const ReportContext &ctx);
#pragma GCC visibility pop
