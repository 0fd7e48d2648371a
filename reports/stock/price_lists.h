// The price lists: the general list under a price table, the complete lists
// by group and by brand, the list of one group and of one subgroup, and the
// pharmacy lists by group and by brand with the blank order form. Each
// selects through the one filter table of price_list_rules.h.
#pragma once
#pragma GCC visibility push(default)

#include "price_list_rules.h"
#include "stock_report_base.h"

#include "core/report/condensed_line.h"

// a list walked row by row, with the group key of the row before
class RelListaBase : public RelatorioEstoque
{
protected:
    // a condensed line from its first column
    void condensado(int linha, const LinhaComprimida &l, int estilos = 0) { l.imprimir(RELATORIO, linha, estilos); }
    QVariantMap parametrosLista() const;
};

// Parametros: TABELA (the price table's code), COM_ESTOQUE (bool)
class RelListaPreco : public RelListaBase
{
public:
    QString NomeTabela;                 // of the last run
    std::optional<Decimal> Indexador;   // of the last run

protected:
    int limitePagina() const override { return 61; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;

private:
    bool comEstoque() const { return Parametros.value(QStringLiteral("COM_ESTOQUE")).toBool(); }
};

// Parametros: OPCAO
class RelListaPrecoGrupo : public RelListaBase
{
protected:
    int limitePagina() const override { return 61; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;
};

// one group or one subgroup: Parametros GRUPO or SUBGRUPO (required), OPCAO
class RelListaPrecoUm : public RelListaBase
{
public:
    explicit RelListaPrecoUm(bool subgrupo) : subgrupo_(subgrupo) {}
    QString Nome; // the group's or subgroup's name in the last run

protected:
    int limitePagina() const override { return 61; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;

private:
    bool subgrupo_;
    qlonglong codigo_ = 0;
};

class RelListaPrecoGrupoAnalitico : public RelListaPrecoUm
{
public:
    RelListaPrecoGrupoAnalitico() : RelListaPrecoUm(false) {}
};

class RelListaPrecoSubgrupo : public RelListaPrecoUm
{
public:
    RelListaPrecoSubgrupo() : RelListaPrecoUm(true) {}
};

// Parametros: OPCAO
class RelListaPrecoMarca : public RelListaBase
{
protected:
    int limitePagina() const override { return 61; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;
};

// Parametros: OPCAO
class RelListaMedicamentoGeral : public RelListaBase
{
protected:
    int limitePagina() const override { return 61; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;
};

// the selection the pharmacy brand list and its order form share:
// Parametros MARCA (empty: every brand), OPCAO
class RelMedicamentoMarcaBase : public RelListaBase
{
protected:
    QList<ConsultaRelatorio> consultas() const override;
    void preparar() override;
    std::optional<qlonglong> marca_;
};

class RelListaMedicamentoMarca : public RelMedicamentoMarcaBase
{
protected:
    int limitePagina() const override { return 63; }
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;

private:
    QString marcaAtual_;
};

// the blank order form: a customer block, then two products a line
class RelFormularioPedido : public RelMedicamentoMarcaBase
{
public:
    RelFormularioPedido();

protected:
    int limitePagina() const override { return 63; }
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override {}

private:
    void blocoCliente();
};
#pragma GCC visibility pop
