// The commission reports of one salesperson and period: order by order
// grouped by species with the species summary, or by order and brand from
// the items (chkMarca); the commission per payment plan. F10 in the first
// form recalculates the rates (commission_recalc.h).
#pragma once
#pragma GCC visibility push(default)

#include "sales_report_base.h"

class QCheckBox;
class QLabel;

class RelComissaoVendedor : public RelatorioDoVendedor
{
public:
    RelComissaoVendedor() : RelatorioDoVendedor(QStringLiteral("VENDEDOR"), true) {}
    static QString sqlPedidos();
    static QString sqlItensMarca();
    static QString sqlResumo();

    bool porMarca() const { return Parametros.value(QStringLiteral("MARCA")).toBool(); }
    Decimal totalComissao() const { return comissaoGeral_; }

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE COMISSOES PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    QList<ColunaRelatorio> colunas() const override;
    GrupoRelatorio grupo() const override;
    CabecalhoPadrao cabecalho() const override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override;
    void resumo() override;
    void percorrer(LeitorLinhas &linhas) override;

private:
    Decimal comissaoGrupo_, comissaoGeral_, produtosGeral_;
};

class RelComissaoFormaPgto : public RelatorioDoVendedor
{
public:
    RelComissaoFormaPgto() : RelatorioDoVendedor(QStringLiteral("VENDEDOR"), true) {}

protected:
    QString titulo() const override { return QStringLiteral("COMISSAO - VENDEDOR :"); }
    QString tituloCabecalho() const override;
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal liquido_, comissao_;
};

class TRELComissaoVendedor : public FormRelatorioVendas<RelComissaoVendedor>
{
public:
    explicit TRELComissaoVendedor(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QCheckBox *chkMarca;

    void Imprimir() { FormRelatorio::Imprimir(); }
    void ImprimirMarca() { FormRelatorio::Imprimir(); }
    // F10: the rates of the salesperson's orders of the period, after the
    // user's rights on the menu entry
    void CorrigirComissao();
};

class TRELCOMISSAOFORMAPGTO : public FormRelatorioVendas<RelComissaoFormaPgto>
{
public:
    explicit TRELCOMISSAOFORMAPGTO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};
#pragma GCC visibility pop
