// The products that need attention: the inactive ones, the active ones with
// negative stock (with a blank for the shelf check) and the active ones
// below their minimum stock, each list of the whole working company.
#pragma once
#pragma GCC visibility push(default)

#include "stock_report_base.h"

class RelProdutoExcecao : public RelatorioEstoque
{
public:
    enum class Tipo { Inativo, Negativo, Minimo };
    explicit RelProdutoExcecao(Tipo tipo) : tipo_(tipo) {}

    // the condition on PRODUTO P that puts a product in the list
    static QString Condicao(Tipo tipo);

protected:
    int limitePagina() const override { return tipo_ == Tipo::Inativo ? 65 : 61; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;

private:
    Tipo tipo_;
};

class RelProdutoInativo : public RelProdutoExcecao
{
public:
    RelProdutoInativo() : RelProdutoExcecao(Tipo::Inativo) {}
};

class RelProdutoNegativo : public RelProdutoExcecao
{
public:
    RelProdutoNegativo() : RelProdutoExcecao(Tipo::Negativo) {}
};

class RelProdutoMinimo : public RelProdutoExcecao
{
public:
    RelProdutoMinimo() : RelProdutoExcecao(Tipo::Minimo) {}
};
#pragma GCC visibility pop
