// The order reports by tele-salesperson, by salesperson and city, the
// cancelled orders per salesperson, and one customer's outbound invoices.
#pragma once
#pragma GCC visibility push(default)

#include "sales_report_base.h"

// Derives from RelatorioDoVendedor and so supplies only texts, queries, columns, heading and
// closing lines; it declares no preparar and no state of its own.
class RelPedidoTeleVendas : public RelatorioDoVendedor
{
public:
    // The base works on TELE_VENDEDOR here, while RelVendaVendedorCidade passes nothing and keeps
    // the base's default.
    RelPedidoTeleVendas() : RelatorioDoVendedor(QStringLiteral("TELE_VENDEDOR")) {}

protected:
    QString titulo() const override { return QStringLiteral("TELE VENDAS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    QList<ConsultaRelatorio> consultas() const override;
    QList<ColunaRelatorio> colunas() const override;
    CabecalhoPadrao cabecalho() const override;
    void linhasFinais() override;
};

// The same base without a constructor argument; its page limit is 63 lines against 61 in the
// tele-sales report, so a change to one does not carry over to the other.
class RelVendaVendedorCidade : public RelatorioDoVendedor
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO VENDAS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    QList<ColunaRelatorio> colunas() const override;
    CabecalhoPadrao cabecalho() const override;
    void linhasFinais() override;
};

// Built straight on RelatorioVendas, so it keeps its own salesperson code and prints through the
// group hooks, grupo, inicioGrupo and fimGrupo.
class RelPedidoCancelado : public RelatorioVendas
{
protected:
    QString titulo() const override { return QStringLiteral("PEDIDO CANCELADO NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    QList<ColunaRelatorio> colunas() const override;
    GrupoRelatorio grupo() const override;
    void inicioGrupo(const ReportRow &row) override;
    void fimGrupo() override;
    // Left empty on purpose of the grouping: nothing is printed at this hook after the last group.
    void linhasFinais() override {}

private:
    // An optional keeps "no salesperson given" apart from a code of 0.
    std::optional<qlonglong> vendedor_;
};

class RelNFSaidaCliente : public RelatorioVendas
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO NOTAS FISCAIS DE SAIDA "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    QList<ColunaRelatorio> colunas() const override;
    CabecalhoPadrao cabecalho() const override;
    QString textoContagem(int registros) const override;

private:
    // Empty is distinct from code 0, as with the salesperson of RelPedidoCancelado.
    std::optional<qlonglong> cliente_;
    QString nome_;
};

// The template argument ties the form to its report class; the other forms below follow the same
// pattern.
class TRELPEDIDO_TELEVENDAS : public FormRelatorioVendas<RelPedidoTeleVendas>
{
public:
    explicit TRELPEDIDO_TELEVENDAS(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELVENDA_VENDEDOR_CIDADE : public FormRelatorioVendas<RelVendaVendedorCidade>
{
public:
    explicit TRELVENDA_VENDEDOR_CIDADE(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELPEDIDO_CANCELADO : public FormRelatorioVendas<RelPedidoCancelado>
{
public:
    explicit TRELPEDIDO_CANCELADO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELNFSAIDA_CLIENTE : public FormRelatorioVendas<RelNFSaidaCliente>
{
public:
    explicit TRELNFSAIDA_CLIENTE(Connection *conexao = nullptr, QWidget *parent = nullptr);
    // Hands out RELATORIO itself and not a copy, so what a caller changes there is changed for the
    // form's report.
    TextReport &NOTA() { return Relatorio().RELATORIO; }
};
#pragma GCC visibility pop
