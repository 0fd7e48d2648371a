// What the service-order and printing-plant reports share: the header of
// their family (a rule of 96, the time at column 90, the title with the
// period in the plain style), the codes of the panel checked as whole
// numbers and their names read by the run itself, money and quantities
// rounded half to the even digit as they are printed, and the code edits of
// the panels with their searches.
#pragma once
#pragma GCC visibility push(default)

#include "reports/sales/sales_report_base.h"

#include "core/report/condensed_line.h"

#include <QString>

#include <optional>

class Connection;

namespace reloficina {

constexpr int Condensado = Estilo::Cpi17;

// a code edit of a register: F1 opens `pesquisa`, Enter shows the name that
// `sqlNome` (":CODIGO", and ":EMPRESA" where it names one) answers on
// `conexao` (nullptr: the main connection); a code that is not a whole
// number is refused with the field's name
CodigoRelatorio CodigoDaTabela(const QString &edit, const QString &painel, const QString &rotulo,
                               const QString &parametro, const QString &pesquisa, const QString &sqlNome,
                               Connection *conexao);

// the name queries of the registers the panels take (column NOME); a
// register kept per company prefers the working company's row
QString SqlNomeTecnico();
QString SqlNomeCliente();
QString SqlNomeGrupoServico();
QString SqlNomeEspecie();
QString SqlNomeGrupoProduto();
QString SqlNomeImpressor();
QString SqlNomeRebobinador();

// the mask of the money columns
inline QString MascaraValor() { return QStringLiteral("###,##0.00"); }
// a quantity as printed with `casas` places
inline Decimal Quantidade(const Decimal &v, int casas) { return v.roundHalfEven(casas); }

} // namespace reloficina

class RelatorioOficina : public RelatorioVendas
{
protected:
    QString titulo() const override = 0;
    QStringList cabecalhoColunas() const override { return {}; }

    // the family's header on the current page: lines 1-3, `extras`, a rule,
    // the headings (condensed or at the page's pitch) and a rule; sets Linha
    // to the first body line
    void cabecalhoOficina(int pagina, bool colunasCondensadas, const QList<LinhaCabecalho> &extras = {},
                          FormaEmpresa forma = FormaEmpresa::Simples);
    // a code the run cannot do without: refused when empty
    qlonglong codigoExigido(const QString &parametro, const QString &rotulo) const;
    // the name of a code by one of the name queries ("" when none)
    QString nomeDoCodigo(const QString &sql, qlonglong codigo);
    // EMPRESA, INICIO and FINAL of the run
    QVariantMap parametrosPeriodo() const { return relvendas::periodo(*this, empresa()); }
    void regua(int linha) { RELATORIO.Imp(linha, 1, relvendas::regua(96)); }
    // a condensed line from column 1
    static LinhaComprimida linhaCondensada() { return LinhaComprimida(1); }
    void imprimir(const LinhaComprimida &l, int linha, int estilos = 0) { l.imprimir(RELATORIO, linha, estilos); }
};

// The service-order billing line and its end, shared by the reports that
// list invoiced orders with their amounts of services, products and
// discount: exit date, order, attendance, customer and the four amounts.
struct TotaisFaturamento {
    int registros = 0;
    Decimal servico, produto, desconto;
    Decimal total() const { return servico + produto - desconto; }
    void somar(const TotaisFaturamento &o);
};

// the two condensed heading lines of those reports
QStringList CabecalhoFaturamentoOS();
// an order's line (columns 1, 10, 17, 33, 60, 70, 80, 90), its amounts
// added to `totais`
LinhaComprimida LinhaFaturamentoOS(const ReportRow &row, TotaisFaturamento &totais);
// the count at column 1 (plain) and the four totals condensed
void FimFaturamentoOS(TextReport &r, int linha, const TotaisFaturamento &totais);
#pragma GCC visibility pop
