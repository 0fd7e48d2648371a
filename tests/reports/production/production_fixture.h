// The production reports on a database of two companies: a raw-material
// group, units, a customer, the plant's operators, and writers for lots,
// compositions, purchases and production orders that fill the required
// columns so that a case states only what it is about.
#pragma once

#include "core/report/database_rows.h"

#include "tests/reports/support/report_db.h"
#include "tests/reports/support/report_lines.h"

#include <QStringList>
#include <QTime>

using namespace linhas_relatorio;
using relatorio_teste::D;

// Puts a small printing plant into the database and hands the report under test to the base's
// rodarNoBanco. SetUp writes the master rows that the cases lean on, and each case then adds its
// own lots, purchases, orders and rewinding rows through the writers. Two companies run through
// all of it: most writers default to company 1, and a case passes 2 to plant a row that a report
// must leave out. The base is a template parameter, so the same data can be built over another
// database fixture.
template <class Base = RegisterDbTest>
class ProducaoDbTestDe : public RelatorioDbTestDe<Base>
{
protected:
    using RelatorioDbTestDe<Base>::inserir;
    using Base::dm;
    // SetUp registers this group and materia() puts its products in it, so both must keep using
    // the same code.
    static constexpr int kGrupoMP = 5;

    void SetUp() override
    {
        // The base goes first, since the inserts below need the database it prepares.
        RelatorioDbTestDe<Base>::SetUp();
        inserir(QStringLiteral("GRUPO"), {{"GRUPO", kGrupoMP}, {"DESCRICAO", "MATERIA PRIMA"}});
        inserir(QStringLiteral("MEDIDA"), {{"MEDIDA", 1}, {"DESCRICAO", "UN"}});
        this->cliente(10, QStringLiteral("MERCADO BOM"));
        // Two printers and two rewinders, so that a report filtered by code 1 has rows of code 2
        // to leave out.
        inserir(QStringLiteral("IMPRESSOR"), {{"EMPRESA", 1}, {"CODIGO", 1}, {"NOME", "PAULO"}});
        inserir(QStringLiteral("IMPRESSOR"), {{"EMPRESA", 1}, {"CODIGO", 2}, {"NOME", "RUI"}});
        inserir(QStringLiteral("REBOBINADOR"), {{"EMPRESA", 1}, {"CODIGO", 1}, {"NOME", "SILVIO"}});
        inserir(QStringLiteral("REBOBINADOR"), {{"EMPRESA", 1}, {"CODIGO", 2}, {"NOME", "TIAGO"}});
    }

    // a raw material of the group in both companies, at its cost
    void materia(int codigo, const char *descricao, const char *custo, const char *compra = "0")
    {
        // The same code goes into both companies, so a report that joins products by code alone
        // would list the material twice.
        for (int empresa : {1, 2})
            this->produto(empresa, codigo, QString::fromLatin1(descricao),
                          {{"GRUPO", kGrupoMP}, {"PRECO_CUSTO", D(custo)}, {"PRECO_COMPRA", D(compra)}});
    }
    // `qtd` is the amount of `composto` used by one unit of `produto`: with "2", a lot of 10 uses
    // 20.
    void composicao(int produto, int composto, const char *qtd, int empresa = 1)
    {
        inserir(QStringLiteral("PRODUTO_COMPOSTO"),
                {{"EMPRESA", empresa}, {"PRODUTO", produto}, {"COMPOSTO", composto}, {"QTD", D(qtd)}});
    }
    // an approved lot of one product
    void lote(int numero, const QDate &data, const QDate &aprovada, int produto, const char *qtd, int empresa = 1,
              const char *situacao = "S")
    {
        // `data` and `aprovada` are kept apart because the reports differ in which of the two
        // places a lot in the period.
        inserir(QStringLiteral("PRODUCAO"), {{"EMPRESA", empresa}, {"PRODUCAO", numero}, {"DATA", data},
                                             {"SITUACAO", situacao}, {"APROVADA", aprovada}});
        inserir(QStringLiteral("PRODUCAO_ITEM"),
                {{"EMPRESA", empresa}, {"PRODUCAO", numero}, {"ITEM", 1}, {"PRODUTO", produto}, {"QTD", D(qtd)}});
    }
    // a confirmed purchase of one product
    void compra(int numero, const QDate &emissao, int produto, const char *quant, int empresa = 1,
                const char *situacao = "S")
    {
        // Only number, date, company and situation matter to the cases; the rest fills the row. An
        // "N" in `situacao` makes a purchase that the movement report must not count.
        inserir(QStringLiteral("COMPRA"),
                {{"EMPRESA", empresa}, {"COMPRA", numero}, {"TRANSACAO", 1}, {"SITUACAO", situacao}, {"EMISSAO", emissao},
                 {"FORNECEDOR", 1}, {"PLANO", 1}, {"TRANSPORTADOR", 0}, {"COMPRADOR", 0}, {"LANCTO_USUARIO", "T"},
                 {"LANCTO_TERMINAL", "T"}, {"LANCTO_DATA", emissao}, {"LANCTO_HORA", QTime(9, 0)}});
        inserir(QStringLiteral("COMPRA_ITEM"),
                {{"EMPRESA", empresa}, {"COMPRA", numero}, {"ITEM", 1}, {"PRODUTO", produto}, {"QUANT", D(quant)}});
    }
    // a production order of printer 1 on 10/03/2026 making product `produto`
    void op(int numero, int produto, const QVariantMap &mais = {})
    {
        // `mais` comes last so that its values replace the defaults: {{"DATA", 27/02/2026}} moves
        // DATA and leaves EMISSAO on 10/03/2026.
        inserir(QStringLiteral("ORDEM_PRODUCAO"),
                {{"EMPRESA", 1}, {"NUMERO", numero}, {"EMISSAO", QDate(2026, 3, 10)}, {"DATA", QDate(2026, 3, 10)},
                 {"PEDIDO", 0}, {"PEDIDO_DATA", QDate(2026, 3, 1)}, {"CLIENTE", 10}, {"VENDEDOR", 0},
                 {"PRODUTO", produto}, {"IMPRESSOR", 1}, {"SITUACAO", "S"}},
                mais);
    }
    // Every measure starts at zero, so a row adds to a report only what the case names in `mais`.
    void almoxarifado(int numero, int item, int produto, const QVariantMap &mais = {}, int empresa = 1)
    {
        inserir(QStringLiteral("ORDEM_PRODUCAO_ALMOXARIFADO"),
                {{"EMPRESA", empresa}, {"NUMERO", numero}, {"ITEM", item}, {"PRODUTO", produto}, {"QUANTIDADE", 0},
                 {"LARGURA", 0}, {"COMPRIMENTO", 0}, {"METRO_RODADO", 0}, {"REGULAGEM", 0}},
                mais);
    }
    // The row carries no company; it belongs to one only through the order with the same number.
    void rebobinagem(int numero, int rebobinador, const QDate &data, const char *rolos, const char *metros)
    {
        inserir(QStringLiteral("ORDEM_PRODUCAO_REBOBINADOR"),
                {{"NUMERO", numero}, {"REBOBINADOR", rebobinador}, {"DATA", data}, {"QUANTIDADE", D(rolos)},
                 {"METROS", D(metros)}});
    }

    // The period is typed text in day/month/year and defaults to March 2026, which is why the
    // cases place their rows around that month.
    QStringList rodar(StandardReport &r, const QVariantMap &parametros = {},
                      const QString &inicio = QStringLiteral("01/03/2026"), const QString &fim = QStringLiteral("31/03/2026"))
    {
        return this->rodarNoBanco(r, parametros, inicio, fim);
    }
};

using ProducaoDbTest = ProducaoDbTestDe<>;
