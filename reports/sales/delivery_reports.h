// The load summaries of products sold and not yet on a shipping list: per
// city and product the units and gross weight, the grand totals, then the
// products of all cities.
#pragma once
#pragma GCC visibility push(default)

#include "sales_report_base.h"

class RelRomaneio : public RelatorioDoVendedor
{
public:
    enum class Tipo {
        Resumo,      // orders "N" and "L", every salesperson
        Vendedor,    // orders "N" and "L" of one salesperson
        AFaturar,    // every order not on a shipping list and not approved
    };
    explicit RelRomaneio(Tipo t) : RelatorioDoVendedor(QStringLiteral("VENDEDOR"), t == Tipo::Vendedor), tipo_(t) {}

    static QString sqlCidades(Tipo t);
    static QString sqlProdutos(Tipo t);

protected:
    QString titulo() const override;
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return tipo_ == Tipo::AFaturar ? 63 : 61; }
    bool usaPeriodo() const override { return false; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    void cabecalhoPagina(int pagina) override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override;
    void resumo() override;

private:
    Tipo tipo_;
    Decimal volCidade_, pesoCidade_, volGeral_, pesoGeral_;
    bool produtos_ = false; // the product block is being written (its limit is 63)
};

struct RelRomaneioResumo : RelRomaneio {
    RelRomaneioResumo() : RelRomaneio(Tipo::Resumo) {}
};
struct RelRomaneioVendedor : RelRomaneio {
    RelRomaneioVendedor() : RelRomaneio(Tipo::Vendedor) {}
};
struct RelProdutosFaturarCidade : RelRomaneio {
    RelProdutosFaturarCidade() : RelRomaneio(Tipo::AFaturar) {}
};

class TRELROMANEIORESUMO : public FormRelatorioVendas<RelRomaneioResumo>
{
public:
    explicit TRELROMANEIORESUMO(Connection *conexao = nullptr, QWidget *parent = nullptr);
    void RomaneioCarga() { Imprimir(); }
    TextReport &ROMANEIO() { return Relatorio().RELATORIO; }
};

class TRELROMANEIOVENDEDOR : public FormRelatorioVendas<RelRomaneioVendedor>
{
public:
    explicit TRELROMANEIOVENDEDOR(Connection *conexao = nullptr, QWidget *parent = nullptr);
    TextReport &ROMANEIO() { return Relatorio().RELATORIO; }
};

class TRelProdutosFaturarCidade : public FormRelatorioVendas<RelProdutosFaturarCidade>
{
public:
    explicit TRelProdutosFaturarCidade(Connection *conexao = nullptr, QWidget *parent = nullptr);
    TextReport &ROMANEIO() { return Relatorio().RELATORIO; }
};
#pragma GCC visibility pop
