// Customer listings with the last order: a salesperson's active customers
// in five-line cards (with the last order's head and items on request), the
// customers of a region's cities or of a city's zone in seven-line cards with
// the share of each city's customers that never ordered, and the active
// customers who bought a brand from a salesperson in a city.
#pragma once
#pragma GCC visibility push(default)

#include "reports/statistics/sales_report_base.h"

#include <map>

// TRELLISTA_CLIENTE_PEDIDO
class RelatorioClientePedido : public RelatorioVendasBase
{
public:
    // "Informações de Venda" (Parametros): the last order's head and items
    // under each card
    static QString parametroInformacao() { return QStringLiteral("INFORMACAO"); }
    // days since the last order: 0 without a date or above 4000
    static int diasUltimoPedido(const QDate &ultimo, const QDate &hoje);

protected:
    QString titulo() const override { return QStringLiteral("LISTAGEM DE CLIENTE"); }
    QStringList cabecalhoColunas() const override { return {}; }
    int limitePagina() const override { return 59; }
    bool usaPeriodo() const override { return false; }
    bool paginaCheia() const override { return Linha + 5 > 64; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void configurar(TextReport &) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    bool informacao() const { return Parametros.value(parametroInformacao()).toBool(); }
    void blocoPedido(int cliente);

    bool primeiro_ = true;
    std::map<int, int> cabecas_;              // customer -> row of the order heads
    std::multimap<int, int> itens_;           // order -> rows of its items
};

// TRELCLIENTE_REGIAO and TRELCLIENTE_ZONA
class RelatorioClienteCidades : public RelatorioVendasBase
{
public:
    explicit RelatorioClienteCidades(bool porZona) : zona_(porZona) {}

protected:
    QString titulo() const override;
    QStringList cabecalhoColunas() const override { return {}; }
    int limitePagina() const override { return 59; }
    bool usaPeriodo() const override { return false; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    void cabecalhoPagina(int pagina) override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override {}

private:
    bool zona_;
    int clientes_ = 0, semPedido_ = 0;
};

// TRELCLIENTE_MARCA
class RelatorioClientesMarca : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO FATURAMENTO DE CLIENTES "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    CabecalhoPadrao cabecalho() const override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override {}
    void linhasFinais() override;
};
#pragma GCC visibility pop
