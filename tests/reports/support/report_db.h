// The ground of the report tests on a database: a fresh database behind the
// main data module, signed in as a supervisor of company 1, with a second
// company whose rows a report must never count, two cities, the previews
// kept off the screen, and row writers that fill the columns a table
// requires so that a test states only what its case is about.
#pragma once

#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/report/database_rows.h"
#include "core/report/report_output.h"
#include "core/report/standard_report.h"

#include "register_db.h"
#include "report_lines.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace relatorio_teste {

constexpr int kEmpresa = 1;      // the working company
constexpr int kOutraEmpresa = 2; // its neighbour in the same database
constexpr int kCidade = 7;       // CURITIBA
constexpr int kOutraCidade = 8;  // LONDRINA

// a decimal from its text ("1234.56")
inline QVariant D(const char *texto) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(texto))); }

} // namespace relatorio_teste

// Base: RegisterDbTest, or a fixture built on it (RegisterFormsTest, for
// tests that open forms with their searches)
template <class Base = RegisterDbTest>
class RelatorioDbTestDe : public Base
{
protected:
    using Base::dm;
    void SetUp() override
    {
        Base::SetUp();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        using namespace relatorio_teste;
        inserir(QStringLiteral("CIDADE"), {{"CIDADE", kCidade}, {"DESCRICAO", "CURITIBA"}, {"UF", "PR"}, {"CODIGO_MUNICIPIO", 4106902}});
        inserir(QStringLiteral("CIDADE"), {{"CIDADE", kOutraCidade}, {"DESCRICAO", "LONDRINA"}, {"UF", "PR"}, {"CODIGO_MUNICIPIO", 4113700}});
        empresa(kEmpresa, QStringLiteral("LOJA TESTE"));
        empresa(kOutraEmpresa, QStringLiteral("OUTRA LOJA"));
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        Base::TearDown();
    }

    // INSERT of one row: the column names are the test's own, the values
    // are bound
    void inserir(const QString &tabela, const QVariantMap &valores)
    {
        QStringList colunas, marcas;
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
            colunas << it.key();
            marcas << QLatin1Char(':') + it.key();
        }
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(u','), marcas.join(u',')));
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
            q.setParam(it.key(), it.value());
        q.ExecSQL();
    }
    // the required columns filled, then `valores` over them
    void inserir(const QString &tabela, const QVariantMap &padrao, const QVariantMap &valores)
    {
        QVariantMap v = padrao;
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
            v.insert(it.key(), it.value());
        inserir(tabela, v);
    }

    // a run of the report on the test's connection over the period typed,
    // read back as its lines
    QStringList rodarNoBanco(StandardReport &r, const QVariantMap &parametros, const QString &inicio,
                             const QString &fim)
    {
        FonteBancoDados fonte(&dm.CONEXAO);
        r.setFonte(&fonte);
        r.textoInicio = inicio;
        r.textoFinal = fim;
        r.Parametros = parametros;
        r.Imprimir();
        r.setFonte(nullptr);
        return linhas_relatorio::Linhas(r.RELATORIO);
    }

    void empresa(int codigo, const QString &fantasia)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral(
            "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
            "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (:EMPRESA, 0, 0, 0, :CIDADE, :FANTASIA, :RAZAO, "
            "'11.222.333/0001-81', 'RUA A', 'CENTRO', '80.000-000', 0) MATCHING (EMPRESA)"));
        q.setParam(QStringLiteral("EMPRESA"), codigo);
        q.setParam(QStringLiteral("CIDADE"), relatorio_teste::kCidade);
        q.setParam(QStringLiteral("FANTASIA"), fantasia);
        q.setParam(QStringLiteral("RAZAO"), fantasia + QStringLiteral(" LTDA"));
        q.ExecSQL();
    }
    void cliente(int codigo, const QString &razao, const QVariantMap &mais = {})
    {
        inserir(QStringLiteral("CLIENTE"),
                {{"EMPRESA", relatorio_teste::kEmpresa}, {"CLIENTE", codigo}, {"PESSOA", "J"}, {"FANTASIA", razao},
                 {"RAZAO", razao}, {"CIDADE", relatorio_teste::kCidade}, {"ENDERECO", "RUA B"}, {"BAIRRO", "CENTRO"},
                 {"CEP", "80.000-000"}},
                mais);
    }
    void vendedor(int codigo, const QString &nome, const QVariantMap &mais = {})
    {
        inserir(QStringLiteral("VENDEDOR"), {{"EMPRESA", relatorio_teste::kEmpresa}, {"VENDEDOR", codigo}, {"NOME", nome}, {"ATIVO", "S"}},
                mais);
    }
    void produto(int empresa, int codigo, const QString &descricao, const QVariantMap &mais = {})
    {
        inserir(QStringLiteral("PRODUTO"),
                {{"EMPRESA", empresa}, {"PRODUTO", codigo}, {"GENERO", 1}, {"GRUPO_TRIBUTACAO", 1}, {"TIPO_PRODUTO", 1},
                 {"MARCA", 1}, {"DESCRICAO", descricao}, {"SETOR", 1}, {"MEDIDA", 1}, {"EMBALAGEM", "UN"},
                 {"GRUPO", 1}, {"SUBGRUPO", 1}},
                mais);
    }
    // an approved order ("S") of the working company on 01/03/2026 unless
    // `mais` says otherwise
    void pedido(int numero, const QVariantMap &mais = {})
    {
        inserir(QStringLiteral("PEDIDO"),
                {{"EMPRESA", relatorio_teste::kEmpresa}, {"PEDIDO", numero}, {"EMISSAO", QDate(2026, 3, 1)},
                 {"SITUACAO", "S"}, {"CLIENTE", 0}, {"VENDEDOR", 0}, {"ESPECIE", 0}, {"FORMAPGTO", 0},
                 {"TOTAL", 0}, {"COMISSAO", 0}},
                mais);
    }
    void item(int pedido, int item, int produto, const QVariantMap &mais = {})
    {
        inserir(QStringLiteral("PEDIDO_ITEM"),
                {{"EMPRESA", relatorio_teste::kEmpresa}, {"PEDIDO", pedido}, {"ITEM", item}, {"PRODUTO", produto},
                 {"QTD", 1}, {"VALOR", 0}, {"DESCONTO", 0}, {"TOTAL", 0}, {"COMISSAO", 0}},
                mais);
    }
};

using RelatorioDbTest = RelatorioDbTestDe<>;
