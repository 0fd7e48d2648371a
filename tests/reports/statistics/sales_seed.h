// A sales ground of two companies that reuse the same order numbers and
// product codes: cities, brands, groups, species (one that subtracts),
// salespeople, customers, products, orders and items, each row written with
// bound values. The report tests of the statistics, brand and customer
// listings build their cases on it.
#pragma once

#include "tests/reports/support/report_db.h"
#include "tests/reports/support/report_lines.h"

#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/report/text_report.h"
#include "reports/statistics/sales_report_base.h"
#include "reports/statistics/sales_report_forms.h"

#include <QDate>
#include <QDateTime>

namespace vendas_teste {

inline Decimal Dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

// a line as the page shows it: each piece at its column, blanks between
inline QString montar(std::initializer_list<std::pair<int, QString>> pecas)
{
    QString s;
    for (const auto &[coluna, texto] : pecas) {
        if (s.size() < coluna - 1)
            s = s.leftJustified(coluna - 1, u' ');
        s = s.left(coluna - 1) + texto + s.mid(coluna - 1 + int(texto.size()));
    }
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}
inline QString S(const char *s) { return QString::fromUtf8(s); }

// cities 7 CURITIBA and 8 LONDRINA and the two companies come from the
// report fixture; 9 MARINGA, the brands, groups, species and salespeople
// from here
class SalesDbTest : public RelatorioDbTestDe<RegisterDbTest>
{
protected:
    void SetUp() override
    {
        RelatorioDbTestDe<RegisterDbTest>::SetUp();
        run("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (:A, :B, 'PR', 1)", {9, "MARINGA"});
        for (const auto &[c, n] : {std::pair{1, "ALFA"}, {2, "BETA"}})
            run("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (:A, :B)", {c, n});
        for (const auto &[c, n] : {std::pair{1, "GRUPO A"}, {2, "GRUPO B"}})
            run("INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (:A, :B)", {c, n});
        for (const auto &[c, n, o] : {std::tuple{1, "BOLETO", "+"}, {2, "DINHEIRO", "+"}, {3, "TROCA", "-"}})
            run("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, OPERACAO) VALUES (:A, 1, :B, :C)", {c, n, o});
        for (const auto &[c, n] : {std::pair{1, "ANA"}, {2, "BRUNO"}})
            run("INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, :A, :B)", {c, n});
    }
    // a statement with its values bound in the order of :A, :B, ...
    void run(const char *sql, const QVariantList &v)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QString::fromLatin1(sql));
        for (int i = 0; i < v.size(); ++i)
            q.setParam(QString(QChar(u'A' + i)), v[i]);
        q.ExecSQL();
    }

    void cliente(int codigo, int cidade, int vendedor, const QString &razao, const QString &fantasia = QString(),
                 const QDateTime &cadastro = QDateTime())
    {
        run("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, VENDEDOR, "
            "ATIVO, CADASTRO) VALUES (1, :A, 'J', :B, :C, :D, 'RUA A', 'CENTRO', '80000-000', :E, 'S', :F)",
            {codigo, fantasia.isEmpty() ? razao : fantasia, razao, cidade, vendedor,
             cadastro.isValid() ? QVariant(cadastro) : QVariant()});
    }

    void produto(int empresa, int codigo, int marca, int grupo, const QString &descricao,
                 const char *precoCompra = "0", const char *descontoMaximo = "0")
    {
        run("INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, "
            "MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, PRECO_COMPRA, DESCONTO_MAXIMO, CODIGOBARRAS) "
            "VALUES (:A, :B, 1, 1, 1, :C, :D, 1, 1, 'UN', :E, 1, :F, :G, '7890000000017')",
            {empresa, codigo, marca, descricao, grupo, QVariant::fromValue(Dec(precoCompra)),
             QVariant::fromValue(Dec(descontoMaximo))});
    }

    void pedido(int empresa, int numero, int cliente, int vendedor, const QDate &emissao, const char *total = "0",
                const char *situacao = "S", int especie = 1, int tele = 0)
    {
        run("INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, ESPECIE, FORMAPGTO, SITUACAO, CLIENTE, VENDEDOR, TOTAL, "
            "TELE_VENDEDOR) VALUES (:A, :B, :C, :D, 1, :E, :F, :G, :H, :I)",
            {empresa, numero, emissao, especie, QString::fromLatin1(situacao), cliente, vendedor,
             QVariant::fromValue(Dec(total)), tele ? QVariant(tele) : QVariant()});
    }

    void item(int empresa, int pedido, int item, int produto, const char *qtd, const char *valor,
              const char *desconto = "0", const char *custo = "0", const char *comissao = "0")
    {
        run("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, CUSTO, COMISSAO) "
            "VALUES (:A, :B, :C, :D, :E, :F, :G, :H, :I)",
            {empresa, pedido, item, produto, QVariant::fromValue(Dec(qtd)), QVariant::fromValue(Dec(valor)),
             QVariant::fromValue(Dec(desconto)), QVariant::fromValue(Dec(custo)), QVariant::fromValue(Dec(comissao))});
    }

    // runs a report of the working company (1) over the period on the test database
    void rodar(RelatorioVendasBase &r, const QString &inicio = QStringLiteral("01/12/2026"),
               const QString &fim = QStringLiteral("31/12/2026"), const QVariantMap &codigos = {})
    {
        r.contexto.EmpresaAtual = 1;
        r.contexto.EmpresaFantasia = QStringLiteral("LOJA TESTE");
        r.contexto.agora = [] { return QDateTime(QDate(2026, 12, 31), QTime(10, 0)); };
        r.textoInicio = inicio;
        r.textoFinal = fim;
        r.Parametros = codigos;
        fonte_ = std::make_unique<FonteBancoDados>(&dm.CONEXAO);
        r.setFonte(fonte_.get());
        r.Imprimir();
    }
    static const ReportDocument &doc(RelatorioVendasBase &r) { return r.RELATORIO.Documento(); }
    // the text of a line of a page (1-based), and the piece at a column
    static QString linha(RelatorioVendasBase &r, int pagina, int n)
    {
        return linhas_relatorio::Linha(r.RELATORIO, pagina, n);
    }
    static QString em(RelatorioVendasBase &r, int pagina, int n, int coluna, int largura)
    {
        return linhas_relatorio::Colunas(linha(r, pagina, n), coluna, largura);
    }
    // the page and line where a text first appears (0, 0 when nowhere)
    static std::pair<int, int> onde(RelatorioVendasBase &r, const QString &texto)
    {
        const auto paginas = linhas_relatorio::Paginas(r.RELATORIO);
        for (int p = 0; p < int(paginas.size()); ++p)
            if (const int i = linhas_relatorio::IndiceCom(paginas[p], texto); i >= 0)
                return {p + 1, i + 1};
        return {0, 0};
    }

    std::unique_ptr<FonteBancoDados> fonte_;
};

} // namespace vendas_teste
