// The service orders taken in during a period (invoiced or pending, with
// their situation), the orders of one customer that left in a period, the
// billing of a period grouped by payment kind and species, the services of
// one service group, and the invoiced orders with the instrument's data and
// the repaired seal.
#pragma once
#pragma GCC visibility push(default)

#include "workshop_report_base.h"

#include <optional>

namespace reloficina {

// the situation column of the intake list: twelve characters, blank-filled;
// a returned order ("D") or an unknown letter gives an empty text
QString TextoSituacaoOS(const QString &situacao);
// "A PRAZO" for a plan of instalments ("P"), "A VISTA" for anything else
QString TextoTipoPagamento(const QString &tipo);
// the payment kind typed in the billing panel: "V" and "P" select the plans
// of that type, "T" all of them (an empty text); nullopt for anything else
std::optional<QString> TipoDaForma(const QString &forma);
inline QString AvisoFormaInvalida() { return QStringLiteral("ESCOLHA A FORMA DE PAGAMENTO CORRETAMENTE !!!"); }

} // namespace reloficina

// Parametros: FATURADA (true: invoiced orders, false: every other one)
class RelEntradaOS : public RelatorioOficina
{
public:
    static QString sql(bool faturada);

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO EMISSAO DE OS PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal total_;
};

// Parametros: CLIENTE (required), FATURADA
class RelServicoCliente : public RelatorioOficina
{
public:
    const TotaisFaturamento &Totais() const { return totais_; }

protected:
    QString titulo() const override { return QStringLiteral("ORDEM DE SERVICO NO PERIODO "); }
    QStringList cabecalhoColunas() const override { return CabecalhoFaturamentoOS(); }
    int limitePagina() const override { return 63; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    qlonglong cliente_ = 0;
    QString nome_;
    bool faturada_ = true;
    TotaisFaturamento totais_;
};

// Parametros: FORMA ("V", "P" or "T"), ESPECIE (empty or 0: every species)
class RelServicoAnalitico : public RelatorioOficina
{
public:
    const TotaisFaturamento &Totais() const { return geral_; }

protected:
    QString titulo() const override { return QStringLiteral("FATURAMENTO NO PERIODO "); }
    QStringList cabecalhoColunas() const override { return CabecalhoFaturamentoOS(); }
    int limitePagina() const override { return 63; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;

private:
    void fimDoGrupo();
    QString tipo_;
    std::optional<qlonglong> especie_;
    TotaisFaturamento grupo_, geral_;
};

// Parametros: GRUPO (required)
class RelServicoGrupo : public RelatorioOficina
{
public:
    Decimal Total() const { return total_; }

protected:
    QString titulo() const override { return QStringLiteral("FATURAMENTO NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    qlonglong grupo_ = 0;
    QString nome_;
    Decimal total_;
};

class RelServicoSelo : public RelatorioOficina
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO SERVICO FATURADO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;
};
#pragma GCC visibility pop
