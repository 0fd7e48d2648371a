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
#include <QRegularExpression>
#include <QSet>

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

// A chart account (code 12 of company 1) and a payment plan (5) named by a
// row of each table that may name them: the delete is refused, naming it.
// the fixture may have made the company already
constexpr const char *kEmpresa = "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, "
                                  "CNPJ, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (1, 0, 0, 0, 10, 'LOJA TESTE', "
                                  "'LOJA TESTE LTDA', '1', 'R', 'B', 'C', 0) MATCHING (EMPRESA)";

struct UsoDeRegistro {
    const char *usa;   // a row naming the record
    const char *solta; // takes it away
    const char *uso;   // how the refusal names it
};

const UsoDeRegistro kUsosDaConta[] = {
    {"INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO, CONTA_CREDITO) "
     "VALUES (1, 3, 'VENDA', 'S', 'V', 12)",
     "DELETE FROM TRANSACAO", "transações"},
    {"INSERT INTO LANCAMENTO_PADRAO (EMPRESA, LANCAMENTO, DESCRICAO, CONTA_DEBITO, CONTA_CREDITO, HISTORICO) "
     "VALUES (1, 1, 'ALUGUEL', 12, 0, 0)",
     "DELETE FROM LANCAMENTO_PADRAO", "lançamentos padrão"},
    {"INSERT INTO FORNECEDOR_CONTA (EMPRESA, FORNECEDOR, PLANO_CONTAS) VALUES (1, 8, 12)",
     "DELETE FROM FORNECEDOR_CONTA", "contas dos fornecedores"},
    {"INSERT INTO NF_SAIDA_FEDERAL (EMPRESA, NUMERO, IMPOSTO, CST, CFOP, ALIQUOTA, COD_CONTA) "
     "VALUES (1, 1, 4, 1, 5102, 1.65, 12)",
     "DELETE FROM NF_SAIDA_FEDERAL", "escrituração PIS/COFINS de saída"},
    {"UPDATE EMPRESA SET CONTA_PREJUIZO = 12 WHERE EMPRESA = 1", "UPDATE EMPRESA SET CONTA_PREJUIZO = 0",
     "parâmetros da empresa"},
    {"UPDATE EMPRESA SET PLANO_JURO_PAGAR = 12 WHERE EMPRESA = 1", "UPDATE EMPRESA SET PLANO_JURO_PAGAR = 0",
     "parâmetros da empresa"},
};

TEST_F(RegisterFormsTest, AChartAccountNamedByAnyRowIsNotDeleted)
{
    exec(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                        "VALUES (1, 12, '9.1', '2026-01-02', 'S', 'D', 'A', 'ALUGUEIS')"));
    exec(QString::fromLatin1(kEmpresa));
    for (const UsoDeRegistro &u : kUsosDaConta) {
        SCOPED_TRACE(u.usa);
        exec(QString::fromUtf8(u.usa));
        EXPECT_EQ(PlanoContas::ExcluirConta(dm.CONEXAO, 1, QStringLiteral("9.1")),
                  TextoExclusaoNegada({QString::fromUtf8(u.uso)}));
        // another company's account of the same code is free
        EXPECT_TRUE(UsosDoRegistro(dm.CONEXAO, PlanoContas::UsosDaConta(), 12, 2).isEmpty());
        exec(QString::fromUtf8(u.solta));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE CODIGO = 12")).toInt(), 1);
    EXPECT_EQ(PlanoContas::ExcluirConta(dm.CONEXAO, 1, QStringLiteral("9.1")), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE CODIGO = 12")).toInt(), 0);
}

const UsoDeRegistro kUsosDaCondicao[] = {
    {"INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, PLANO, ESPECIE, CENTROCUSTO, "
     "PLANO_CONTAS) VALUES (1, 2, 8, 'NF 10', 1, '2026-01-02', 5, 1, 0, 0)",
     "DELETE FROM PAGAR", "contas a pagar"},
    {"INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, PLANO, ESPECIE) "
     "VALUES (1, 2, 4, 'T1', '2026-01-02', 5, 1)",
     "DELETE FROM RECEBER", "contas a receber"},
    {"UPDATE EMPRESA SET COBRANCA_FORMA_PGTO = 5 WHERE EMPRESA = 1", "UPDATE EMPRESA SET COBRANCA_FORMA_PGTO = 0",
     "empresas"},
};

TEST_F(RegisterFormsTest, APaymentPlanNamedByAnyRowIsNotDeleted)
{
    exec(QString::fromLatin1(kEmpresa));
    const std::vector<UsoRegistro> usos = TCADFORMAPGTO::definicao().usos;
    for (const UsoDeRegistro &u : kUsosDaCondicao) {
        SCOPED_TRACE(u.usa);
        exec(QString::fromUtf8(u.usa));
        EXPECT_EQ(UsosDoRegistro(dm.CONEXAO, usos, 5), QStringList{QString::fromUtf8(u.uso)});
        exec(QString::fromUtf8(u.solta));
        EXPECT_TRUE(UsosDoRegistro(dm.CONEXAO, usos, 5).isEmpty());
    }
}

// The schema's columns that name a chart account or a payment plan, by the
// names the schema gives them, are every one a declared use; the register's
// own key and a summary rebuilt from the receivables are not uses.
TEST_F(RegisterFormsTest, EverySchemaColumnNamingAnAccountOrAPlanIsADeclaredUse)
{
    auto declarados = [](const std::vector<UsoRegistro> &usos) {
        QSet<QString> s;
        for (const UsoRegistro &u : usos)
            for (const QString &c : u.colunas)
                s.insert(u.tabela + QLatin1Char('.') + c);
        return s;
    };
    const QSet<QString> daConta = declarados(PlanoContas::UsosDaConta());
    const QSet<QString> daCondicao = declarados(TCADFORMAPGTO::definicao().usos);
    const QRegularExpression nomeiaConta(QStringLiteral(
        "^(PLANO_CONTAS|CONTA_(DEVEDORA|CREDORA|DEBITO|CREDITO|LUCRO|PREJUIZO)|COD_CONTA|PLANO_\\w+_(RECEBER|PAGAR)|"
        "PLANO_(RECEBER|PAGAR)|\\w+_PLANO_CONTAS)$"));
    const QRegularExpression nomeiaCondicao(QStringLiteral("^(FORMAPGTO|\\w+_FORMA_PGTO)$"));
    const QSet<QString> naoSaoUsos = {QStringLiteral("FORMAPGTO.FORMAPGTO"), QStringLiteral("RECEBER_ABERTO.PLANO")};
    // PLANO is the payment plan on the purchases and the titles
    const QSet<QString> planoECondicao = {QStringLiteral("COMPRA"), QStringLiteral("PAGAR"), QStringLiteral("RECEBER"),
                                          QStringLiteral("RECEBER_ABERTO")};
    ::Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                            "AND F.RDB$FIELD_TYPE IN (7, 8, 16) AND COALESCE(F.RDB$FIELD_SCALE, 0) = 0"));
    q.Open();
    int vistos = 0;
    for (const Row &r : q.rows()) {
        const QString tabela = r[0].toString(), coluna = r[1].toString();
        const QString nome = tabela + QLatin1Char('.') + coluna;
        if (naoSaoUsos.contains(nome) || tabela == QLatin1String("PLANO_CONTAS"))
            continue;
        if (nomeiaConta.match(coluna).hasMatch()) {
            ++vistos;
            EXPECT_TRUE(daConta.contains(nome)) << "conta: " << nome.toStdString();
        }
        if (nomeiaCondicao.match(coluna).hasMatch() ||
            (coluna == QLatin1String("PLANO") && planoECondicao.contains(tabela))) {
            ++vistos;
            EXPECT_TRUE(daCondicao.contains(nome)) << "plano de pagamento: " << nome.toStdString();
        }
    }
    EXPECT_GT(vistos, 30); // the walk read the schema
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
    // one row per company, read whole
    if (u.tabela == QLatin1String("EMPRESA"))
        return true;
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
        if (schema::ScriptAntes(s.nome, QLatin1String("48_")))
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
