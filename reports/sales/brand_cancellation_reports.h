// Brand sales gross of cancellations and returns: the orders counted are the
// working company's approved ("S"), cancelled ("E") and returned ("D") ones
// of the period whose species exists, then broken down by payment species
// and order state. Every brand, or one brand per product.
#pragma once
#pragma GCC visibility push(default)

#include "reports/statistics/sales_report_base.h"

class RelatorioMarcaCancelamentos : public RelatorioVendasBase
{
public:
    // true: one brand per product (TRELVENDA_MEDICAMENTO_MARCA); false:
    // every brand (TRELVENDA_MEDICAMENTO_GERAL)
    explicit RelatorioMarcaCancelamentos(bool umaMarca) : umaMarca_(umaMarca) {}

    Decimal faturado() const { return faturado_; }   // the summary's billed sum (all brands)
    Decimal totalFinal() const { return final_; }    // the last TOTAL line (one brand)

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE VENDAS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return umaMarca_ ? 59 : 63; }
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    void resumoGeral();
    void resumoMarca();
    void verificarResumo();

    bool umaMarca_;
    Decimal qtd_, total_, aprovado_, cancelado_, devolvido_, faturado_, final_;
};
#pragma GCC visibility pop
