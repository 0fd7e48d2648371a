// The positivado customers: every customer of a salesperson (Imprimir) or
// of the whole register (ImprimirCidade), by city, marked positivado when
// the working company has an approved order of theirs in the period; per
// city and overall the counts and their percentages. The orders are read in
// the same query as the customers (the highest order number of the period
// per customer), not once per customer.
#pragma once
#pragma GCC visibility push(default)

#include "reports/statistics/sales_report_base.h"


class RelatorioClientePositivado : public RelatorioVendasBase
{
public:
    // false: the salesperson's customers (Imprimir); true: every customer
    // the panel's choice (Parametros), else setTodosClientes
    static QString parametroTodos() { return QStringLiteral("TODOS_CLIENTES"); }
    void setTodosClientes(bool todos) { todos_ = todos; }
    bool todosClientes() const { return Parametros.value(parametroTodos(), todos_).toBool(); }

    int clientes() const { return clientes_; }
    int positivados() const { return positivados_; }
    int negativados() const { return negativados_; }

    // " = 67%": the share of `parte` in `todo`, rounded half to even
    static QString textoPercentual(int parte, int todo);

    static const QString &sqlClientes(bool todos);

protected:
    QString titulo() const override { return QStringLiteral("Relatorio de Clientes Positivado no Periodo "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return todosClientes() ? 65 : 63; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override;

private:
    void linhaContagem(int linha, int total, int pos, int neg, bool semprePercentual, int estilos);

    bool todos_ = false;
    int clientes_ = 0, positivados_ = 0, negativados_ = 0;
    int cidClientes_ = 0, cidPositivados_ = 0, cidNegativados_ = 0;
};
#pragma GCC visibility pop
