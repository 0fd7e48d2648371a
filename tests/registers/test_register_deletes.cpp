// A register record that other rows name is not deleted: the refusal names
// what uses it, the record stays, and once the using row is gone the delete
// goes through. Each register's declared uses have the index their check
// reads, and the script that adds those indexes runs on an older database
// with its rows (rows naming records long gone among them).
#include "register_fixture.h"

#include "accounting/chart_data.h"
#include "cash/account_forms.h"
#include "cash/book/species_forms.h"
#include "cash/payables/payment_plan_forms.h"
#include "customers/customer_register.h"
#include "core/data/schema.h"
#include "products/product_register.h"
#include "purchases/partners/supplier_register.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <functional>
#include <memory>

namespace {

struct CasoExclusao {
    const char *classe;
    std::function<CadastroBase *()> criar;
    std::vector<const char *> registro; // the record (code 5) and what it needs
    const char *usa;                    // a row that names it
    const char *uso;                    // how the refusal names that row
    const char *solta;                  // takes the using row away
    const char *naoUsa = nullptr;       // a row that looks alike and does not count
    const char *conta = nullptr;        // counts the record's rows
};

constexpr const char *kCidade = "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)";

const CasoExclusao kCasos[] = {
    // shared registers: another company's row is a use too
    {"TCADESPECIE", [] { return new TCADESPECIE; },
     {"INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO) VALUES (5, 1, 'CHEQUE')"},
     "INSERT INTO PEDIDO (EMPRESA, PEDIDO, ESPECIE) VALUES (2, 1, 5)", "pedidos",
     "DELETE FROM PEDIDO", "INSERT INTO PEDIDO (EMPRESA, PEDIDO, ESPECIE) VALUES (1, 2, 6)",
     "SELECT COUNT(*) FROM ESPECIE WHERE ESPECIE = 5"},
    {"TCADFORMAPGTO", [] { return new TCADFORMAPGTO; },
     {"INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
      "VALUES (5, 1, 'P', '30 DIAS', 1, '30')"},
     "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORMAPGTO) VALUES (2, 1, 5)", "notas fiscais de entrada",
     "DELETE FROM NF_ENTRADA", nullptr, "SELECT COUNT(*) FROM FORMAPGTO WHERE FORMAPGTO = 5"},
    {"TCADCONTACORRENTE", [] { return new TCADCONTACORRENTE; },
     {"INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA) "
      "VALUES (5, 1, '001', 'CAIXA GERAL', '2026-01-02')"},
     "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, CONTA_CORRENTE) VALUES (9, 2, 'DINHEIRO', 5)", "espécies",
     "DELETE FROM ESPECIE", nullptr, "SELECT COUNT(*) FROM CONTA_CORRENTE WHERE CODIGO = 5"},
    {"TCADFORNECEDOR", [] { return new TCADFORNECEDOR; },
     {kCidade, "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE) "
               "VALUES (1, 5, 'ATACADO SUL LTDA', 'ATACADO SUL', '2026-01-02', 'RUA A', 'CENTRO', '80000000', 7)"},
     "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR) VALUES (2, 1, 5)", "notas fiscais de entrada",
     "DELETE FROM NF_ENTRADA", nullptr, "SELECT COUNT(*) FROM FORNECEDOR WHERE FORNECEDOR = 5"},
    {"TCADCliente", [] { return new TCADCliente; },
     {kCidade, "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
               "VALUES (1, 5, 'F', 'ANA', 'ANA SOUZA', 7, 'RUA B', 'CENTRO', '80000000')"},
     "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, PLANO, ESPECIE) "
     "VALUES (1, 2, 5, 'T1', '2026-01-02', 1, 1)",
     "contas a receber", "DELETE FROM RECEBER", nullptr, "SELECT COUNT(*) FROM CLIENTE WHERE CLIENTE = 5"},
    // kept per company: only the company's own rows count
    {"TCADProduto", [] { return new TCADProduto; },
     {"INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, SETOR, "
      "MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO) VALUES (1, 5, 'PARAFUSO', 85, 1, 4, 1, 1, 1, '1 X 1', 1, 1)"},
     "INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO) VALUES (1, 1, 1, 5)", "itens de pedidos",
     "DELETE FROM PEDIDO_ITEM WHERE EMPRESA = 1", "INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO) VALUES (2, 1, 1, 5)",
     "SELECT COUNT(*) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 5"},
};

class RegisterDeletes : public RegisterFormsTest, public testing::WithParamInterface<CasoExclusao>
{
};

// F4 answered yes on the record on show
void excluir(FormDriver &d)
{
    Dialogs::script({Dialogs::Yes});
    d.key(Qt::Key_F4);
}

TEST_P(RegisterDeletes, AUsedRecordIsRefusedNamingItsUseAndDeletedOnceFree)
{
    const CasoExclusao &c = GetParam();
    for (const char *sql : c.registro)
        exec(QString::fromLatin1(sql));
    exec(QString::fromUtf8(c.usa));
    if (c.naoUsa)
        exec(QString::fromLatin1(c.naoUsa));
    const QString conta = QString::fromLatin1(c.conta);
    std::unique_ptr<CadastroBase> form(c.criar());
    bool mostrou = false;
    FormDriver::run(*form, [&](FormDriver &d) {
        mostrou = true;
        ASSERT_TRUE(form->Carregar(5));
        excluir(d);
        EXPECT_EQ(Dialogs::shownTexts().last(),
                  Dialogs::lineBreaks(TextoExclusaoNegada({QString::fromUtf8(c.uso)})));
        EXPECT_EQ(scalar(conta).toInt(), 1);
        EXPECT_EQ(form->Dados().State(), DataSetState::Browse);
        EXPECT_EQ(form->Dados().FieldByName(form->definicao().chave.last()).AsInteger(), 5);

        exec(QString::fromLatin1(c.solta));
        excluir(d);
        EXPECT_EQ(scalar(conta).toInt(), 0) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    EXPECT_TRUE(mostrou);
}

INSTANTIATE_TEST_SUITE_P(register_deletes, RegisterDeletes, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<CasoExclusao> &i) { return std::string(i.param.classe); });

// every register's uses, the chart's with them
std::vector<UsoRegistro> todosOsUsos()
{
    std::vector<UsoRegistro> usos = PlanoContas::UsosDaConta();
    for (const DefinicaoCadastro &d : {TCADESPECIE::definicao(), TCADFORMAPGTO::definicao(),
                                       TCADCONTACORRENTE::definicao(), TCADFORNECEDOR::definicao(),
                                       TCADCliente::definicao(), TCADProduto::definicao()})
        usos.insert(usos.end(), d.usos.begin(), d.usos.end());
    return usos;
}

// "TABLE:COL1,COL2" of every index of the database
QStringList indices(Connection &c)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) "
                            "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                            "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    q.Open();
    QMap<QString, QString> porNome;
    for (const Row &r : q.rows()) {
        QString &v = porNome[r[0].toString()];
        v += v.isEmpty() ? r[1].toString() + QLatin1Char(':') + r[2].toString() : QLatin1Char(',') + r[2].toString();
    }
    return porNome.values();
}

// the index a use's look-up runs on: the column first, or after EMPRESA
// when the use is matched by company
bool temIndice(const QStringList &indices, const UsoRegistro &u, const QString &coluna)
{
    for (const QString &i : indices) {
        const QString cabeca = u.tabela + QLatin1Char(':');
        if (!i.startsWith(cabeca))
            continue;
        const QStringList colunas = i.mid(cabeca.size()).split(QLatin1Char(','));
        if (colunas.first() == coluna)
            return true;
        if (!u.empresa.isEmpty() && colunas.size() > 1 && colunas[0] == u.empresa && colunas[1] == coluna)
            return true;
    }
    return false;
}

TEST_F(RegisterFormsTest, EveryDeclaredUseNamesAColumnWithAnIndexAndItsCheckRuns)
{
    const QStringList lista = indices(dm.CONEXAO);
    for (const UsoRegistro &u : todosOsUsos()) {
        ASSERT_FALSE(dm.CONEXAO.columnsOf(u.tabela).isEmpty()) << u.tabela.toStdString();
        for (const QString &coluna : u.colunas) {
            EXPECT_TRUE(dm.CONEXAO.columnsOf(u.tabela).contains(coluna)) << (u.tabela + '.' + coluna).toStdString();
            EXPECT_TRUE(temIndice(lista, u, coluna)) << (u.tabela + '.' + coluna).toStdString();
        }
        // the statement of each check is valid on the schema
        EXPECT_TRUE(UsosDoRegistro(dm.CONEXAO, {u}, 1, 1).isEmpty()) << u.tabela.toStdString();
    }
}

// a new, empty database beside the test's own
struct BancoVazio {
    TestDatabase copia;
    Connection conn;
    BancoVazio()
    {
        Connection::Params p = copia.params();
        p.database.replace(copia.path(), QFileInfo(copia.path()).dir().filePath(QStringLiteral("antigo.fdb")));
        Connection::CreateDatabase(p);
        conn.params() = p;
        conn.Open();
    }
};

TEST(RegisterUsesScript, AnOlderDatabaseWithItsRowsTakesTheIndexesAndKeepsEveryRow)
{
    BancoVazio banco;
    Connection &c = banco.conn;
    QList<schema::Script> anteriores;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (s.nome < QLatin1String("48_"))
            anteriores << s;
    schema::atualizarEsquema(c, anteriores, {});
    auto exec = [&](const char *sql) {
        ::Query q(&c);
        q.setSQL(QString::fromLatin1(sql));
        q.ExecSQL();
    };
    // rows of an installation in use, some naming a species, a plan and a
    // product that were deleted long ago
    exec("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO) VALUES (1, 1, 'DINHEIRO')");
    exec("INSERT INTO PEDIDO (EMPRESA, PEDIDO, ESPECIE, FORMAPGTO, CLIENTE) VALUES (1, 1, 1, 3, 40)");
    exec("INSERT INTO PEDIDO (EMPRESA, PEDIDO, ESPECIE, FORMAPGTO, CLIENTE) VALUES (2, 1, 77, 0, NULL)");
    exec("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO) VALUES (1, 1, 1, 999)");
    exec("INSERT INTO CONTABIL (EMPRESA, LANCAMENTO, DATA, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, VALOR, "
         "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) "
         "VALUES (1, 1, '2020-03-02', 0, 12, 'VENDA', 10.5, 'ANA', 'CAIXA01', '2020-03-02', '10:00:00')");

    const schema::Atualizacao feita = schema::atualizarEsquema(c);
    EXPECT_TRUE(feita.aplicados.contains(QStringLiteral("48_usos_registros.sql")));
    const QStringList lista = indices(c);
    for (const UsoRegistro &u : todosOsUsos())
        for (const QString &coluna : u.colunas)
            EXPECT_TRUE(temIndice(lista, u, coluna)) << (u.tabela + '.' + coluna).toStdString();
    auto contar = [&](const char *sql) {
        ::Query q(&c);
        q.setSQL(QString::fromLatin1(sql));
        q.Open();
        return dbvalue::toInt(q.rows().front().front());
    };
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE PRODUTO = 999"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CONTABIL WHERE CONTA_DEVEDORA = 0"), 1);
    // the checks read the old rows through the new indexes
    EXPECT_EQ(UsosDoRegistro(c, TCADESPECIE::definicao().usos, 77), QStringList{QStringLiteral("pedidos")});
    EXPECT_EQ(UsosDoRegistro(c, PlanoContas::UsosDaConta(), 12, 1), QStringList{PlanoContas::UsoLancamentos});
    EXPECT_TRUE(UsosDoRegistro(c, PlanoContas::UsosDaConta(), 12, 2).isEmpty());
    c.Close();
}

} // namespace
