// The bases of a technician's commission: the receipts of the technician's
// service orders settled in a period, their instalments due in a period,
// the services the technician performed on orders invoiced in a period, and
// the technician's invoiced orders with their amounts. None applies a rate.
// Every report reads the working company's orders only, and the technician
// of the run is the code of the panel, checked and named by the run.
#pragma once
#pragma GCC visibility push(default)

#include "workshop_report_base.h"

// Parametros: TECNICO (required)
class RelatorioDoTecnico : public RelatorioOficina
{
public:
    Decimal Total() const { return total_; }

protected:
    void preparar() override;
    QVariantMap parametrosTecnico() const;

    qlonglong tecnico_ = 0;
    QString nome_;
    Decimal total_;
};

// receipts (Baixa = true) or instalments due (false) of the technician's orders
class RelComissaoOS : public RelatorioDoTecnico
{
public:
    explicit RelComissaoOS(bool baixa = true) : baixa_(baixa) {}

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO COMISSAO NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return baixa_ ? 61 : 59; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    bool baixa_;
};

struct RelComissaoOSReceber : RelComissaoOS {
    RelComissaoOSReceber() : RelComissaoOS(false) {}
};

// the services the technician performed, whoever the order's technician is
class RelComissaoTecnico : public RelatorioDoTecnico
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE COMISSAO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;
};

// the technician's invoiced orders with services, products and discount
class RelComissaoSaida : public RelatorioDoTecnico
{
public:
    const TotaisFaturamento &Totais() const { return totais_; }

protected:
    QString titulo() const override { return QStringLiteral("FATURAMENTO NO PERIODO "); }
    QStringList cabecalhoColunas() const override { return CabecalhoFaturamentoOS(); }
    int limitePagina() const override { return 63; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    TotaisFaturamento totais_;
};
#pragma GCC visibility pop
