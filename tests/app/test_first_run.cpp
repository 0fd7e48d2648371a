// A new database as the first run leaves it, used as a new user uses it:
// the company's facts filled from the setup's answers, the account search
// offering the analytic accounts of the shipped chart, a tax set that saves,
// the CFOP digit of a customer in the company's state, and the rows a new
// order names by default. The setup program itself, without a terminal,
// takes the company's facts from its options.
#include "accounting/chart_search.h"
#include "core/data/query.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/query_helpers.h"
#include "core/login/login_form.h"
#include "core/refdata/first_run.h"
#include "core/refdata/reference_loader.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"
#include "registers/tax_set_store.h"

#include "first_run_db.h"
#include "main_module_db.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace referencias;

namespace {

class PrimeiraExecucao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConectarModuloPrincipal(db, dm);
        EmpresaAtual = 1;
        Dialogs::script({});
    }
    void TearDown() override
    {
        Dialogs::reset();
        dm.CONEXAO.Close();
        VIVudorov = nullptr;
        ResetWorkingContext();
    }
    QVariant valor(const QString &sql)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.Open();
        return q.rows().empty() ? QVariant() : q.rows().front().front();
    }
    void exec(const QString &sql)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.ExecSQL();
    }
    // the first run's preparation for a company of Cascavel (PR)
    void preparar() { PrepararComoOErpSetup(dm.CONEXAO); }

    TestDatabase db;
    RAVAzorudi dm;
};

TEST_F(PrimeiraExecucao, MunicipalitiesAreFoundByCodeOrByNameAndState)
{
    CarregadorReferencias(dm.CONEXAO).Estados();
    CarregadorReferencias(dm.CONEXAO).Municipios();
    const struct {
        const char *texto;
        int ibge; // 0: not found
    } casos[] = {{"4104808", 4104808},        {"Cascavel/PR", 4104808}, {"cascavel - pr", 4104808},
                 {"São Paulo SP", 3550308},   {"SAO PAULO", 3550308},   {" Curitiba ", 4106902},
                 {"Cascavel", 0},             // Cascavel (CE) and Cascavel (PR)
                 {"Cascavel/CE", 2303501},    {"Cascavel/XX", 0},       {"Atlântida", 0},
                 {"9999999", 0},              {"", 0}};
    for (const auto &c : casos) {
        const std::optional<Municipio> m = ProcurarMunicipio(dm.CONEXAO, QString::fromUtf8(c.texto));
        EXPECT_EQ(m ? m->ibge : 0, c.ibge) << c.texto;
    }
    const std::optional<Municipio> sp = ProcurarMunicipio(dm.CONEXAO, QStringLiteral("São Paulo/SP"));
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->uf, QStringLiteral("SP"));
}

TEST_F(PrimeiraExecucao, TheSetupsAnswersAreChecked)
{
    EXPECT_EQ(ConferirNomeEmpresa(QStringLiteral("  ")), QStringLiteral("Informe o nome da empresa."));
    EXPECT_EQ(ConferirNomeEmpresa(QString(71, QLatin1Char('A'))), QStringLiteral("O nome da empresa tem mais de 70 caracteres."));
    EXPECT_TRUE(ConferirNomeEmpresa(QStringLiteral("Mercado Modelo")).isEmpty());
    EXPECT_EQ(ConferirCnpjEmpresa(QString()), QStringLiteral("Informe o CNPJ da empresa."));
    EXPECT_EQ(ConferirCnpjEmpresa(QStringLiteral("11.222.333/0001-82")), QStringLiteral("CNPJ inválido: 11.222.333/0001-82"));
    EXPECT_TRUE(ConferirCnpjEmpresa(QStringLiteral("11.222.333/0001-81")).isEmpty());
}

// The company, its city and state, and the rows a new order names
TEST_F(PrimeiraExecucao, TheNewCompanyHasItsFactsAndTheDefaultRows)
{
    preparar();
    const std::pair<const char *, const char *> linhas[] = {
        {"SELECT RAZAO || '|' || FANTASIA || '|' || CNPJ || '|' || UF || '|' || NOME_CIDADE FROM EMPRESA WHERE EMPRESA = 1",
         "Mercado Modelo Ltda|Mercado Modelo Ltda|11.222.333/0001-81|PR|CASCAVEL"},
        {"SELECT C.DESCRICAO || '|' || C.UF || '|' || C.CODIGO_MUNICIPIO FROM EMPRESA E JOIN CIDADE C ON C.CIDADE = E.CIDADE",
         "CASCAVEL|PR|4104808"},
        // the CNAE and the legal nature the company register proposes, in their tables
        {"SELECT N.DESCRICAO FROM EMPRESA E JOIN CNAE N ON N.CNAE = E.CNAE",
         "COMÉRCIO VAREJISTA DE PRODUTOS ALIMENTÍCIOS EM GERAL OU ESPECIALIZADO EM PRODUTOS ALIMENTÍCIOS NÃO ESPECIFICADOS "
         "ANTERIORMENTE"},
        {"SELECT N.DESCRICAO FROM EMPRESA E JOIN NATUREZA_JURIDICA N ON N.CODIGO = E.NATUREZA_JURIDICA",
         "SOCIEDADE EMPRESÁRIA LIMITADA"},
        {"SELECT NOME FROM CONFIG WHERE CODIGO = 1", "Mercado Modelo Ltda"},
        {"SELECT T.NOME FROM TRANSPORTADOR T JOIN CIDADE C ON C.CIDADE = T.CIDADE WHERE T.TRANSPORTADOR = 1",
         "TRANSPORTE PRÓPRIO"},
        // settled, posted to the cash account and kept as a receivable
        {"SELECT DESCRICAO || '|' || BAIXA || LANCAR_CAIXA || FINANCEIRO || '|' || CONTA_CORRENTE FROM ESPECIE "
         "WHERE ESPECIE = 1 AND EMPRESA = 1",
         "DINHEIRO|SSS|1"},
        {"SELECT DESCRICAO || '|' || TIPO || ENCERRADA FROM CONTA_CORRENTE WHERE CODIGO = 1 AND EMPRESA = 1", "CAIXA|CN"},
        // with its chart account, the debit of a settlement into it
        {"SELECT TRIM(P.CONTA) || '|' || TRIM(P.DESCRICAO) || '|' || P.LANCTO FROM CONTA_CORRENTE M JOIN PLANO_CONTAS P "
         "ON P.EMPRESA = M.EMPRESA AND P.CODIGO = M.PLANO_CONTAS WHERE M.CODIGO = 1 AND M.EMPRESA = 1",
         "3.1|CAIXA|S"},
        // the NF-e's numbering names the model register's row of model 55, and its series
        {"SELECT TRIM(M.MODELO) || '|' || TRIM(N.SERIE) || '|' || N.NUMERO || '|' || S.DESCRICAO FROM NF N "
         "JOIN MODELO M ON M.CODIGO = N.MODELO JOIN SERIE S ON S.SERIE = N.SERIE WHERE N.EMPRESA = 1",
         "55|1|1|SÉRIE 1"},
        // and the NFC-e's, for the counter sale
        {"SELECT TRIM(M.MODELO) || '|' || N.SERIE || '|' || N.NUMERO FROM NFCE N JOIN MODELO M ON M.CODIGO = N.MODELO "
         "WHERE N.EMPRESA = 1",
         "65|1|1"},
        // a sale and a purchase inside the state, with the default group's tax set
        // and its IBS/CBS codes found in their tables
        {"SELECT LIST(T.TRANSACAO || T.TIPO || T.TIPO_OPERACAO || ':' || C.CFOP || '/' || C.CST_ICMS || '/' || "
         "C.UF_ORIGEM || C.UF_DESTINO || '/' || C.CST_IBSCBS || '/' || C.CCLASSTRIB, ' ') FROM TRANSACAO T "
         "JOIN CONJUNTO_TRIBUTACAO C ON C.EMPRESA = T.EMPRESA AND C.TRANSACAO = T.TRANSACAO AND C.GRUPO = 1 "
         "JOIN ALIQUOTA A ON A.ALIQUOTA = C.ALIQUOTA "
         "WHERE T.EMPRESA = 1 AND EXISTS (SELECT 1 FROM CST_IBSCBS S WHERE S.CST = C.CST_IBSCBS) "
         "AND EXISTS (SELECT 1 FROM CCLASSTRIB K WHERE K.CCLASSTRIB = C.CCLASSTRIB AND K.CST = C.CST_IBSCBS)",
         "1S5:5102/90/PRPR/000/000001 2E1:1102/90/PRPR/000/000001"},
        {"SELECT M.DESCRICAO || '|' || G.DESCRICAO || '|' || S.DESCRICAO || '|' || B.DESCRICAO || '|' || T.DESCRICAO "
         "FROM MEDIDA M, GRUPO G, SUBGRUPO S, MARCA B, SETOR T WHERE M.MEDIDA = 1 AND G.GRUPO = 1 AND S.SUBGRUPO = 1 "
         "AND B.MARCA = 1 AND T.SETOR = 1",
         "UN|GERAL|GERAL|GERAL|GERAL"},
        {"SELECT C.DESCRICAO || '|' || B.NOME FROM CENTRO_CUSTO C, COMPRADOR B WHERE C.EMPRESA = 1 AND C.CODIGO = 1 "
         "AND B.EMPRESA = 1 AND B.COMPRADOR = 1",
         "GERAL|COMPRADOR"},
        // the company's accounts on the shipped chart: receivable, settlement,
        // interest, discount, then the same of the payables, and the banks' fees
        {"SELECT "
         "(SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = E.PLANO_RECEBER) || '|' || "
         "(SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = E.PLANO_BAIXA_RECEBER) || '|' || "
         "(SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = E.PLANO_JURO_RECEBER) || '|' || "
         "(SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = E.PLANO_DESCONTO_RECEBER) || '|' || "
         "(SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = E.PLANO_PAGAR) || '|' || "
         "(SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = E.PLANO_BAIXA_PAGAR) || '|' || "
         "(SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = E.PLANO_JURO_PAGAR) || '|' || "
         "(SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = E.PLANO_DESCONTO_PAGAR) || '|' || "
         "(SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = E.PLANO_TARIFA_RECEBER) "
         "FROM EMPRESA E WHERE E.EMPRESA = 1",
         "1.1|1.1|1.3|2.3.6|2.3.2|2.3.2|2.3.4|1.4|2.3.3"},
        {"SELECT DESCRICAO || '|' || PARCELAS || '|' || INTERVALOS FROM FORMAPGTO WHERE FORMAPGTO = 1", "A VISTA|1|0"},
        {"SELECT NOME || '|' || TABELA FROM VENDEDOR WHERE VENDEDOR = 1 AND EMPRESA = 1", "VENDA DIRETA|1"},
        {"SELECT DESCRICAO FROM TABELA_PRECO WHERE EMPRESA = 1 AND TABELA = 1", "TABELA PADRÃO"},
        {"SELECT DESCRICAO FROM GRUPO_TRIBUTACAO WHERE GRUPO = 1", "TRIBUTAÇÃO PADRÃO"},
        // the BTS franchisee code is the franchise's to give: the supervisor types it
        {"SELECT COALESCE(FRANQUEADO_BTS, 'vazio') FROM EMPRESA WHERE EMPRESA = 1", "vazio"}};
    for (const auto &[sql, esperado] : linhas)
        EXPECT_EQ(dbvalue::toString(valor(QString::fromUtf8(sql))), QString::fromUtf8(esperado)) << sql;

    // a second run keeps what is there
    exec(QStringLiteral("UPDATE ESPECIE SET DESCRICAO = 'BOLETO' WHERE ESPECIE = 1"));
    exec(QStringLiteral("UPDATE EMPRESA SET PLANO_RECEBER = (SELECT CODIGO FROM PLANO_CONTAS WHERE EMPRESA = 1 AND "
                        "TRIM(CONTA) = '1.2'), PLANO_JURO_RECEBER = 999 WHERE EMPRESA = 1"));
    PrepararBancoNovo(dm.CONEXAO, std::nullopt);
    EXPECT_EQ(dbvalue::toString(valor(QStringLiteral("SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = 1"))), QStringLiteral("BOLETO"));
    EXPECT_EQ(dbvalue::toString(valor(QStringLiteral("SELECT RAZAO FROM EMPRESA WHERE EMPRESA = 1"))),
              QStringLiteral("Mercado Modelo Ltda"));
    // an account the company chose stays; one that is not in its chart is pointed again
    EXPECT_EQ(dbvalue::toString(valor(QStringLiteral(
                  "SELECT TRIM(R.CONTA) || '|' || TRIM(J.CONTA) FROM EMPRESA E JOIN PLANO_CONTAS R ON R.EMPRESA = 1 AND "
                  "R.CODIGO = E.PLANO_RECEBER JOIN PLANO_CONTAS J ON J.EMPRESA = 1 AND J.CODIGO = E.PLANO_JURO_RECEBER "
                  "WHERE E.EMPRESA = 1"))),
              QStringLiteral("1.2|1.3"));
}

// The shipped chart in front of the account search: the accounts that take
// entries are offered and picked, the group accounts are not
TEST_F(PrimeiraExecucao, TheAccountSearchOffersTheAnalyticAccountsOfTheShippedChart)
{
    preparar();
    TPESQUISA_PLANO_CONTAS f;
    FormDriver::run(f, [&](FormDriver &d) {
        QStringList contas;
        for (f.PESQUISA.First(); !f.PESQUISA.Eof(); f.PESQUISA.Next())
            contas << f.PESQUISA.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
        EXPECT_EQ(contas.size(), 25);
        EXPECT_TRUE(contas.contains(QStringLiteral("1.1")));
        EXPECT_TRUE(contas.contains(QStringLiteral("2.3.6")));
        EXPECT_TRUE(contas.contains(QStringLiteral("3.1")));
        for (const char *grupo : {"1", "2", "2.1", "2.2", "2.3", "3"})
            EXPECT_FALSE(contas.contains(QString::fromLatin1(grupo))) << grupo;
        f.PESQUISA.First();
        d.key(Qt::Key_Return); // picks the first one
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
    EXPECT_EQ(dbvalue::toString(valor(QStringLiteral("SELECT TRIM(CONTA) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = ") +
                                      RetornoPesquisa)),
              QStringLiteral("1.1"));
}

// A sale inside the state on the new company: the tax set's checks pass
// (its CFOP is in the table, the company's state is its city's), and the
// company's state as the login takes it gives the customer's CFOP digit 5
TEST_F(PrimeiraExecucao, ATaxSetSavesAndALocalCustomersCfopDigitIsFive)
{
    preparar();
    exec(QStringLiteral("INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO, ATIVA) "
                        "VALUES (1, 3, 'VENDA A PRAZO', 'S', '5', 'S')"));
    ValoresConjunto v;
    v.chave = {1, 3, 1, 0};
    v.ufOrigem = v.ufDestino = QStringLiteral("PR");
    v.cfop = 5102;
    v.cstIcms = 0;
    v.bcIcms = Decimal(100);
    const ResultadoValidacao r = ValidarConjunto(FatosDoConjunto(dm.CONEXAO, v, nullptr));
    EXPECT_TRUE(r.grava) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.isEmpty()) << r.mensagem.toStdString();

    ASSERT_TRUE(AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1}));
    CopiarDadosEmpresa();
    EXPECT_EQ(EmpresaUF, QStringLiteral("PR"));
    EXPECT_EQ(DigitoCFOPDoEstado(QStringLiteral("PR"), "7", "6", "5"), QStringLiteral("5"));
    EXPECT_EQ(DigitoCFOPDoEstado(QStringLiteral("SC"), "7", "6", "5"), QStringLiteral("6"));
}

// erp-setup without a terminal: the company's facts from its options and
// the database made whole under its own name
TEST(ProgramaDeInstalacao, WithoutATerminalItTakesTheCompanyFromItsOptions)
{
    QTemporaryDir pasta;
    // the program keeps its settings beside itself: a copy of its own
    const QString programa = QDir(pasta.path()).filePath(QStringLiteral("erp-setup"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ERP_SETUP), programa));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(pasta.path()).filePath(QStringLiteral("dados")));
    const QString banco = QDir(pasta.path()).filePath(QStringLiteral("dados/ERP/ERP.FDB"));

    QProcess setup;
    setup.setProcessEnvironment(env);
    setup.setStandardInputFile(QProcess::nullDevice());
    setup.start(programa, {QStringLiteral("--empresa"), QStringLiteral("Mercado Modelo"), QStringLiteral("--cnpj"),
                           QStringLiteral("11.222.333/0001-81"), QStringLiteral("--cidade"), QStringLiteral("Cascavel/PR")});
    ASSERT_TRUE(setup.waitForFinished(300000));
    const QString saida = QString::fromLocal8Bit(setup.readAllStandardOutput() + setup.readAllStandardError());
    ASSERT_EQ(setup.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Banco de dados criado em"))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("ficam para o cadastro da empresa"))) << saida.toStdString();
    ASSERT_TRUE(QFile::exists(banco));
    EXPECT_FALSE(QFile::exists(banco + QStringLiteral(".novo")));

    Connection c;
    c.params().database = banco;
    c.Open();
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT E.RAZAO, E.CNPJ, E.UF, C.DESCRICAO FROM EMPRESA E JOIN CIDADE C ON C.CIDADE = E.CIDADE "
                            "WHERE E.EMPRESA = 1"));
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("RAZAO"))), QStringLiteral("Mercado Modelo"));
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("CNPJ"))), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("UF"))).trimmed(), QStringLiteral("PR"));
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))), QStringLiteral("CASCAVEL"));
    q.Close();
    c.Close();

}

} // namespace

// The program's own help and its answer to an option it does not know are
// in Portuguese, and neither touches the installation
TEST(ProgramaDeInstalacao, ItsHelpAndItsRefusalOfAnUnknownOptionSpeakPortuguese)
{
    QTemporaryDir pasta;
    const QString programa = QDir(pasta.path()).filePath(QStringLiteral("erp-setup"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ERP_SETUP), programa));
    const struct {
        QStringList argumentos;
        int codigo;
        const char *trecho;
    } casos[] = {
        {{QStringLiteral("--help")}, 0, "Uso: erp-setup [opções]"},
        {{QStringLiteral("--ajuda")}, 0, "--cidade <cidade>"},
        {{QStringLiteral("--sem-sentido")}, 1, "Opção não reconhecida: sem-sentido"},
    };
    for (const auto &c : casos) {
        QProcess setup;
        setup.setStandardInputFile(QProcess::nullDevice());
        setup.start(programa, c.argumentos);
        ASSERT_TRUE(setup.waitForFinished(60000));
        const QString saida = QString::fromUtf8(setup.readAllStandardOutput() + setup.readAllStandardError());
        EXPECT_EQ(setup.exitCode(), c.codigo) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.trecho))) << saida.toStdString();
        EXPECT_FALSE(saida.contains(QLatin1String("Usage"))) << saida.toStdString();
    }
    // nothing was set up beside the program
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("erp-setup")});
}
