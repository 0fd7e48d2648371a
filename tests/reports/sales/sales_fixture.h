// The sales reports on a database of two companies: registers both
// companies share, and a run of a report read back as its lines.
#pragma once

#include "core/report/database_rows.h"

#include "tests/reports/support/report_db.h"
#include "tests/reports/support/report_lines.h"

#include <QStringList>

using namespace linhas_relatorio;
using relatorio_teste::D;

template <class Base = RegisterDbTest>
class VendasDbTestDe : public RelatorioDbTestDe<Base>
{
protected:
    using RelatorioDbTestDe<Base>::inserir;
    using Base::dm;
    void SetUp() override
    {
        RelatorioDbTestDe<Base>::SetUp();
        inserir(QStringLiteral("ESPECIE"), {{"ESPECIE", 1}, {"EMPRESA", 1}, {"DESCRICAO", "BOLETO"}, {"OPERACAO", "+"}});
        inserir(QStringLiteral("ESPECIE"), {{"ESPECIE", 2}, {"EMPRESA", 1}, {"DESCRICAO", "DEVOLUCAO"}, {"OPERACAO", "-"}});
        inserir(QStringLiteral("FORMAPGTO"), {{"FORMAPGTO", 1}, {"EMPRESA", 1}, {"TIPO", "N"}, {"DESCRICAO", "A VISTA"},
                                              {"PARCELAS", 1}, {"INTERVALOS", "0"}, {"COMISSAO", 0}});
        inserir(QStringLiteral("FORMAPGTO"), {{"FORMAPGTO", 2}, {"EMPRESA", 1}, {"TIPO", "N"}, {"DESCRICAO", "30 DIAS"},
                                              {"PARCELAS", 1}, {"INTERVALOS", "30"}, {"COMISSAO", D("3")}});
        this->vendedor(1, QStringLiteral("ANA"));
        this->vendedor(2, QStringLiteral("BRUNO"));
        this->cliente(10, QStringLiteral("MERCADO BOM"));
        this->cliente(11, QStringLiteral("PADARIA SOL"));
        this->cliente(12, QStringLiteral("LOJA NORTE"), {{"CIDADE", relatorio_teste::kOutraCidade}});
    }

    // runs the report on the test's connection and answers its lines
    QStringList rodar(StandardReport &r, const QString &inicio = QStringLiteral("01/03/2026"),
                      const QString &fim = QStringLiteral("31/03/2026"), const QVariantMap &parametros = {})
    {
        return this->rodarNoBanco(r, parametros, inicio, fim);
    }
};

using VendasDbTest = VendasDbTestDe<>;

// the lines that hold `trecho`, with their runs of blanks made one
inline QStringList Simples(const QStringList &linhas, const QString &trecho)
{
    QStringList r;
    for (const QString &l : LinhasCom(linhas, trecho))
        r << l.simplified();
    return r;
}
