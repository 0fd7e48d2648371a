// The service-order reports on a database of two companies: attendances,
// objects, technicians, services in two groups, a cash and an instalment
// plan, two species, customers, and order writers that fill the required
// columns so that a case states only what it is about.
#pragma once

#include "core/report/database_rows.h"

#include "tests/reports/support/report_db.h"
#include "tests/reports/support/report_lines.h"

#include <QStringList>

using namespace linhas_relatorio;
using relatorio_teste::D;

// The base is a template parameter, so the same data can be set up on another test base. Because
// that base is dependent, its members are not found by plain name: they need a using declaration,
// as for inserir, or this->.
template <class Base = RegisterDbTest>
class ServicosDbTestDe : public RelatorioDbTestDe<Base>
{
protected:
    using RelatorioDbTestDe<Base>::inserir;
    using Base::dm;
    void SetUp() override
    {
        RelatorioDbTestDe<Base>::SetUp();
        // The codes given here are the ones that os() and osServico() use as defaults, so changing
        // one means changing those writers too.
        inserir(QStringLiteral("ATENDIMENTO"), {{"ATENDIMENTO", 1}, {"DESCRICAO", "BALCAO"}});
        inserir(QStringLiteral("FORMAPGTO"), {{"FORMAPGTO", 1}, {"EMPRESA", 1}, {"TIPO", "V"}, {"DESCRICAO", "A VISTA"},
                                              {"PARCELAS", 1}, {"INTERVALOS", "0"}});
        inserir(QStringLiteral("FORMAPGTO"), {{"FORMAPGTO", 2}, {"EMPRESA", 1}, {"TIPO", "P"}, {"DESCRICAO", "30 DIAS"},
                                              {"PARCELAS", 1}, {"INTERVALOS", "30"}});
        // Its type is neither "V" nor "P", for cases about a plan that is neither cash nor
        // installments.
        inserir(QStringLiteral("FORMAPGTO"), {{"FORMAPGTO", 3}, {"EMPRESA", 1}, {"TIPO", "N"}, {"DESCRICAO", "OUTRA"},
                                              {"PARCELAS", 1}, {"INTERVALOS", "0"}});
        inserir(QStringLiteral("ESPECIE"), {{"ESPECIE", 1}, {"EMPRESA", 1}, {"DESCRICAO", "DINHEIRO"}});
        inserir(QStringLiteral("ESPECIE"), {{"ESPECIE", 2}, {"EMPRESA", 1}, {"DESCRICAO", "BOLETO"}});
        inserir(QStringLiteral("TECNICO"), {{"EMPRESA", 1}, {"TECNICO", 1}, {"NOME", "CARLOS"}});
        inserir(QStringLiteral("TECNICO"), {{"EMPRESA", 1}, {"TECNICO", 2}, {"NOME", "DANIEL"}});
        inserir(QStringLiteral("GRUPO_SERVICO"), {{"GRUPO", 1}, {"DESCRICAO", "AFERICAO"}});
        inserir(QStringLiteral("GRUPO_SERVICO"), {{"GRUPO", 2}, {"DESCRICAO", "CONSERTO"}});
        // Services 1 and 3 share group 1 and service 2 is alone in group 2, so sums by group
        // differ from sums by service.
        servico(1, "AFERIR BALANCA", 1);
        servico(2, "TROCAR CELULA", 2);
        servico(3, "LACRAR", 1);
        this->cliente(10, QStringLiteral("MERCADO BOM"));
        this->cliente(11, QStringLiteral("PADARIA SOL"));
        // Object 1 belongs to customer 10, the pair that os() assumes. A case that changes the
        // customer of an order has to pass the matching object as well.
        objeto(1, 10);
        objeto(2, 11);
    }

    void servico(int codigo, const char *descricao, int grupo)
    {
        inserir(QStringLiteral("SERVICO"), {{"SERVICO", codigo}, {"DESCRICAO", descricao}, {"GRUPO", grupo},
                                            {"GARANTIA", 0}, {"GRUPO_TRIBUTACAO", 1}});
    }
    void objeto(int codigo, int cliente, const QVariantMap &mais = {})
    {
        // The identification and the fleet number are built from the code, ID1 and INM1 for object
        // 1, so that each object can be told apart in the printed lines.
        inserir(QStringLiteral("OBJETO"),
                {{"EMPRESA", 1}, {"OBJETO", codigo}, {"CLIENTE", cliente}, {"CADASTRO", QDate(2026, 1, 1)},
                 {"IDENTIFICACAO", QStringLiteral("ID%1").arg(codigo)}, {"DESCRICAO", "BALANCA"}, {"MARCA", "TOLEDO"},
                 {"MODELO", "M1"}, {"FROTA", QStringLiteral("INM%1").arg(codigo)}},
                mais);
    }
    // an invoiced order of customer 10 and technician 1 in the working
    // company, taken in on 02/03/2026 and left on 05/03/2026, in cash
    void os(int numero, const QVariantMap &mais = {})
    {
        // The default amounts agree with each other: 100 + 50 - 10 = 140. Nothing is recalculated,
        // so a case that passes one of them in mais must pass the total too. No service lines are
        // written either; those come from osServico().
        inserir(QStringLiteral("OS"),
                {{"EMPRESA", 1}, {"NUMERO", numero}, {"TRANSACAO", 1}, {"ATENDIMENTO", 1}, {"OBJETO", 1},
                 {"ENTRADA", QDate(2026, 3, 2)}, {"SAIDA", QDate(2026, 3, 5)}, {"SITUACAO", "S"}, {"CLIENTE", 10},
                 {"FORMAPGTO", 1}, {"ESPECIE", 1}, {"TECNICO", 1}, {"TOTAL_SERVICO", D("100")},
                 {"TOTAL_PRODUTO", D("50")}, {"TOTAL_DESCONTO", D("10")}, {"TOTAL", D("140")}},
                mais);
    }
    // Adds one service line to an order and leaves the order's own totals as they are. The
    // technician belongs to the line and may differ from that of the order; for an order of the
    // other company, empresa has to be given as well.
    void osServico(int numero, int item, int servico, const char *qtd, const char *valor, const char *desconto,
                   int tecnico = 1, int empresa = 1)
    {
        inserir(QStringLiteral("OS_SERVICO"),
                {{"EMPRESA", empresa}, {"NUMERO", numero}, {"ITEM", item}, {"SERVICO", servico}, {"QTD", D(qtd)},
                 {"VALOR", D(valor)}, {"DESCONTO", D(desconto)}, {"PERCENTUAL_DESCONTO", 0}, {"TECNICO", tecnico},
                 {"ISS", 0}});
    }

    // runs the report on the test's connection and answers its lines
    QStringList rodar(StandardReport &r, const QVariantMap &parametros = {},
                      const QString &inicio = QStringLiteral("01/03/2026"), const QString &fim = QStringLiteral("31/03/2026"))
    {
        // The parameters come before the dates, so a case can set a filter and keep the default
        // March period, which contains both the entry and the exit date that os() writes.
        return this->rodarNoBanco(r, parametros, inicio, fim);
    }
};

using ServicosDbTest = ServicosDbTestDe<>;

// the lines that hold `trecho`, each with its runs of blanks made one
inline QStringList Compactas(const QStringList &linhas, const QString &trecho)
{
    QStringList r;
    // The search runs on the line as printed, before the blanks are reduced, so trecho must have
    // the original spacing. The sequence of the lines and any repeated ones are kept.
    for (const QString &l : LinhasCom(linhas, trecho))
        r << l.simplified();
    return r;
}
