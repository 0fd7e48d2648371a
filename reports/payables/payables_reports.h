// The payables reports: the open instalments due in a period with their
// daily sheet, those of one species, the open balance per supplier, the
// open instalments of one supplier and of one chart account, and the
// payments made in a period (all suppliers or one). Every one takes what is
// open by the one rule of payables_open.h.
#pragma once
#pragma GCC visibility push(default)

#include "payables_figures.h"

#include "reports/receivables/receivables_report.h"

// the shared ground: the receivables reports' base (page check, rules,
// codes of the panel) with the payables' figures
class RelatorioPagar : public RelatorioReceber
{
protected:
    FigurasPagar figuras(const ReportRow &r) const;
    FigurasPagamento pagamento(const ReportRow &r) const;
    // the period's parameters with the working company
    QVariantMap parametrosPeriodo() const;
};

// TRELPAGARPERIODO (porEspecie false) and TRELPAGAR_ESPECIE
class RelatorioPagarPeriodo : public RelatorioPagar
{
public:
    explicit RelatorioPagarPeriodo(bool porEspecie) : especie_(porEspecie) {}

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS A PAGAR DE "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    // the open total per due date, on a page of its own
    void PlanilhaDia();
    bool especie_;
};

// TRELPAGAR_SINTETICO
class RelatorioPagarSintetico : public RelatorioPagar
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS A PAGAR"); }
    bool usaPeriodo() const override { return false; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

// TRELPAGAR_FORNECEDOR
class RelatorioPagarFornecedor : public RelatorioPagar
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS A PAGAR DE "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

// TRELPAGAR_PLANO_CONTAS
class RelatorioPagarPlanoContas : public RelatorioPagar
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS A PAGAR DE "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

// TRELPAGASPERIODO (porFornecedor false) and TRELPAGAS_FORNECEDOR
class RelatorioPagas : public RelatorioPagar
{
public:
    explicit RelatorioPagas(bool porFornecedor) : fornecedor_(porFornecedor) {}

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS PAGAS DE "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    bool fornecedor_;
};
#pragma GCC visibility pop
