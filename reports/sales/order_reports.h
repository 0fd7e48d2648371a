// The order reports by period, customer and payment plan, and the day's
// protocol of orders in every state.
#pragma once
#pragma GCC visibility push(default)

#include "sales_report_base.h"

// the approved orders of a period by payment species, with the species summary
class RelVendasPeriodo : public RelatorioVendas
{
public:
    static QString sqlPrincipal();
    static QString sqlResumo();

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE FATURAMENTO NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    QList<ColunaRelatorio> colunas() const override;
    GrupoRelatorio grupo() const override;
    CabecalhoPadrao cabecalho() const override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override;
    void resumo() override;

private:
    Decimal custoGeral_;
};

// one customer's approved orders in a period
class RelVendasCliente : public RelatorioVendas
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE VENDAS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    QList<ColunaRelatorio> colunas() const override;
    CabecalhoPadrao cabecalho() const override;

private:
    std::optional<qlonglong> cliente_;
    QString nome_;
};

// the period's sales per payment plan
class RelVendaPlanoPgto : public RelatorioVendas
{
protected:
    QString titulo() const override { return QStringLiteral("FATURAMENTO - FORMAS DE PAGAMENTO DATA "); }
    QString tituloCabecalho() const override;
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    QList<ColunaRelatorio> colunas() const override;
    CabecalhoPadrao cabecalho() const override;
    void linhasFinais() override;
};

// the protocol of one day's orders in every state
class RelFaturamentoDiario : public RelatorioVendas
{
public:
    // the text at column 65 of an order that is not approved ("" for a state
    // outside the table)
    static QString textoSituacao(const QString &situacao);

protected:
    QString titulo() const override { return QStringLiteral("PROTOCOLO DE FATURAMENTO DO DIA "); }
    QString tituloCabecalho() const override { return titulo() + textoInicio; }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal totalDia_;
};

class TRELVENDAS_PERIODO : public FormRelatorioVendas<RelVendasPeriodo>
{
public:
    explicit TRELVENDAS_PERIODO(Connection *conexao = nullptr, QWidget *parent = nullptr);
    void ImprimirFaturamento() { Imprimir(); }
};

class TRELVENDAS_CLIENTE : public FormRelatorioVendas<RelVendasCliente>
{
public:
    explicit TRELVENDAS_CLIENTE(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELVENDA_DIARIA_PLANOPGTO : public FormRelatorioVendas<RelVendaPlanoPgto>
{
public:
    explicit TRELVENDA_DIARIA_PLANOPGTO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRelFaturamentoDiario : public FormRelatorioVendas<RelFaturamentoDiario>
{
public:
    explicit TRelFaturamentoDiario(Connection *conexao = nullptr, QWidget *parent = nullptr);

protected:
    void FormShow() override;
};
#pragma GCC visibility pop
