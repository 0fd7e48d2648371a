// A product ground of two companies that reuse the same product codes:
// brands, groups, a subgroup, units and price tables, and a run of a stock
// report read back as its lines, with the company's register fields fixed.
#pragma once

#include "tests/reports/support/report_db.h"
#include "tests/reports/support/report_lines.h"

#include "core/report/database_rows.h"
#include "reports/stock/stock_report_base.h"

#include <QDateTime>

using namespace linhas_relatorio;
using relatorio_teste::D;

inline QString S(const char *s) { return QString::fromUtf8(s); }

class EstoqueDbTest : public RelatorioDbTest
{
protected:
    void SetUp() override
    {
        RelatorioDbTest::SetUp();
        inserir(S("MARCA"), {{"MARCA", 1}, {"DESCRICAO", "ACME"}});
        inserir(S("MARCA"), {{"MARCA", 2}, {"DESCRICAO", "BETA"}});
        inserir(S("GRUPO"), {{"GRUPO", 1}, {"DESCRICAO", "FERRAGENS"}});
        inserir(S("GRUPO"), {{"GRUPO", 2}, {"DESCRICAO", "TINTAS"}});
        inserir(S("SUBGRUPO"), {{"SUBGRUPO", 1}, {"DESCRICAO", "PARAFUSOS"}});
        inserir(S("MEDIDA"), {{"MEDIDA", 1}, {"DESCRICAO", "UN"}});
    }

    // an active product of the working company in the price lists, group 1,
    // brand 1, stock 5 at sale price 10,00 unless `mais` says otherwise
    void item(int codigo, const char *descricao, const QVariantMap &mais = {}, int empresa = relatorio_teste::kEmpresa)
    {
        QVariantMap v{{"ATIVO", "S"}, {"TABELA", "S"}, {"ESTOQUE", D("5")}, {"PRECO_VENDA", D("10")},
                      {"PRECO_CUSTO", D("4")}, {"PRECO_CONSUMIDOR", D("12")}};
        for (auto it = mais.constBegin(); it != mais.constEnd(); ++it)
            v.insert(it.key(), it.value());
        produto(empresa, codigo, S(descricao), v);
    }

    // runs the report on the test's connection and answers its lines
    QStringList rodar(RelatorioEstoque &r, const QVariantMap &parametros = {})
    {
        r.contextoDeTrabalho = false;
        r.contexto.EmpresaAtual = relatorio_teste::kEmpresa;
        r.contexto.EmpresaFantasia = S("LOJA TESTE");
        r.dadosEmpresa = {S("123456"), S("11.222.333/0001-81"), S("RUA A"), S("10"), S("CENTRO"), S("CURITIBA"),
                          S("PR"), S("41"), S("3333-4444")};
        FonteBancoDados fonte(&dm.CONEXAO);
        r.setFonte(&fonte);
        r.Parametros = parametros;
        r.Imprimir();
        r.setFonte(nullptr);
        return Linhas(r.RELATORIO);
    }
};

// the lines that hold `trecho`, with their runs of blanks made one
inline QStringList Simples(const QStringList &linhas, const QString &trecho)
{
    QStringList r;
    for (const QString &l : LinhasCom(linhas, trecho))
        r << l.simplified();
    return r;
}
