// The financial map of one day: seven sections on one line counter, one
// after the other on the same pages (the orders issued, the titles received,
// the cheques registered, the cash and bank book per account, the cheques
// settled through a lot, the payables paid, and the returned cheques not yet
// released, whatever their date). A section whose query finds nothing
// prints nothing. Amounts are money rounded to cents; sums add what is
// printed.
#pragma once
#pragma GCC visibility push(default)

#include "reports/receivables/receivables_report.h"

#include <functional>

class RelatorioMapaFinanceiro : public RelatorioReceber
{
public:
    // the status text of each section (the panel's status bar)
    std::function<void(const QString &)> OnStatus;

protected:
    QString titulo() const override { return QStringLiteral("MAPA FINANCEIRO DO DIA :"); }
    QList<ConsultaRelatorio> consultas() const override { return {}; }
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    void VendasDias();
    void BaixaReceber();
    void ChequesDia();
    void CaixaDiario();
    void BaixaCheque();
    void BaixaPagar();
    void ChequeDevolvido();

    void status(const QString &texto);
    ReportTable consulta(const QString &sql, bool comDia = true);
    // the title, a rule, the headings and a rule; the counter goes below
    void abrirSecao(const QString &titulo, const QStringList &cabecalhos, int estilos);
    // the rule and "REGISTROS LISTADOS = n" on the next line with the
    // section's end figures (written by `figuras` on that line); the counter
    // moves on by 2
    void fecharSecao(int registros, const std::function<void(int linha)> &figuras = {});
    // The receipts and the payments: runs of one species (ESPECIE) with
    // the dashes, the count and the sums of DESCONTOS, JUROS and VALOR at
    // each run's end, and the sums of all runs at the section's end.
    struct SecaoBaixas {
        QString titulo, cabecalho;
        int limiteGrupo;       // a new page before a run from this line on
        int colunasGrupo[3];   // the run's sums
        int tracosGrupo[3];    // the dashes above them
        int colunasTotal[3];   // the section's sums
        QString mascaraTotal;
        // the row's own columns (the three amounts are given in cents)
        std::function<void(const ReportRow &, const Decimal (&)[3])> linha;
    };
    void secaoBaixas(const ReportTable &t, const SecaoBaixas &s);
    // The cheque sections: a row per cheque written by `linha`, and the sum
    // of VALOR at the end (after "TOTAL :" at `colunaRotulo`, when not 0).
    void secaoCheques(const ReportTable &t, const QString &titulo, const QString &cabecalho, int colunaRotulo,
                      const std::function<void(const ReportRow &, const Decimal &valor)> &linha);
};
#pragma GCC visibility pop
