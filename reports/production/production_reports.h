// The production of a period per product with its cost, and the movement of
// the raw materials of one product group in a period: the balance before
// (purchases less consumption before the start), the purchases and the
// consumption by the approved lots of the period, and the balance after.
// Products, compositions, purchases and lots are the working company's.
#pragma once
#pragma GCC visibility push(default)

#include "reports/services/workshop_report_base.h"

#include <QHash>

class RelProducao : public RelatorioOficina
{
public:
    Decimal CustoTotal() const { return total_; }

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO PRODUCAO NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override { cabecalhoOficina(pagina, false); }
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal total_;
};

// Parametros: GRUPO (required)
class RelEstoqueMP : public RelatorioOficina
{
public:
    // the movement of one raw material by the last run (zero for one it
    // did not list)
    Decimal EntradaAnterior(qlonglong materia) const;  // purchases before the start
    Decimal EntradaPeriodo(qlonglong materia) const;   // purchases of the period
    Decimal ProducaoAnterior(qlonglong materia) const; // consumption before the start
    Decimal ProducaoPeriodo(qlonglong materia) const;  // consumption of the period
    // the value of the period's consumption of the listed materials
    Decimal ValorConsumo() const { return valor_; }

    static QString sqlMaterias();
    static QString sqlCompras();
    static QString sqlConsumo();

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE ESTOQUE NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    struct Movimento {
        Decimal compraAnterior, compraPeriodo, consumoAnterior, consumoPeriodo;
    };
    QVariantMap parametrosGrupo() const;
    Movimento movimento(qlonglong materia) const { return movimentos_.value(materia); }

    qlonglong grupo_ = 0;
    QString nome_;
    QHash<qlonglong, Movimento> movimentos_;
    Decimal valor_;
};
#pragma GCC visibility pop
