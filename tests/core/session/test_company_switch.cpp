// The company switch on a real database: every company value follows the
// company picked, an unknown code and Esc leave the working company, and
// the company search is reached by F1 and by Enter on an empty field.
#include "session_fixture.h"

#include "core/kernel/query_helpers.h"
#include "core/login/login_form.h"
#include "core/session/company_switch.h"

#include <QLabel>
#include <QLineEdit>

namespace {

class CompanySwitch : public SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (10, 'CURITIBA', 'PR', 4106902)"));
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (20, 'JOINVILLE', 'SC', 4209102)"));
        exec(QStringLiteral("UPDATE EMPRESA SET CIDADE = 10, FANTASIA = 'PRIMEIRA', NUMERO = 1 WHERE EMPRESA = 1"));
        exec(QStringLiteral(
            "INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, NATUREZA_JURIDICA, FANTASIA, RAZAO, CNPJ, "
            "INSCRICAO, SUFRAMA, ENDERECO, NUMERO, BAIRRO, CEP, DDD_FONE, FONE, FAX, CONTATO, EMAIL, HOMEPAGE, ANOTACAO, "
            "UF, NOME_CIDADE) "
            "VALUES (2, 0, 0, 0, 20, 0, 'FILIAL SUL', 'FILIAL SUL COMERCIO LTDA', '11.222.333/0001-81', '254.123.456', "
            "'SF77', 'RUA DAS PALMEIRAS', 321, 'CENTRO', '89.201-000', 47, '34331234', '34335678', 'CLARA', "
            "'sul@filial.com.br', 'www.filial.com.br', 'matriz em Curitiba', 'XX', 'ANTIGA')"));
        // (UF and NOME_CIDADE of the row are stale copies: the city's row holds the truth)
        // as after the login on company 1
        ASSERT_TRUE(AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1}));
        ASSERT_TRUE(AbrirConsulta(dm.SQL_CIDADE, dm.CIDADE, {10}));
        CopiarDadosEmpresa(QStringLiteral("PR"));
        EmpresaNomeCidade = QStringLiteral("CURITIBA");
        UsuarioAtual = QStringLiteral("MARIA");
        DataInicial = QStringLiteral("01/03/2024");
        MesCompetencia = QStringLiteral("03");
        antes = workingContext();
    }

    // the company values, in one list for comparisons
    static QStringList empresa()
    {
        return {QString::number(CodigoEmpresa), QString::number(EmpresaAtual), EmpresaFantasia, EmpresaRazao, EmpresaCNPJ,
                EmpresaInscricao, EmpresaSuframa, EmpresaEndereco, EmpresaNumero, EmpresaBairro, EmpresaCidade,
                EmpresaNomeCidade, EmpresaUF, EmpresaCEP, EmpresaDDD, EmpresaFone, EmpresaFax, EmpresaContato,
                EmpresaEmail, EmpresaHomePage, EmpresaAnotacao};
    }
    QStringList empresaAntes() const
    {
        const WorkingContext &a = antes;
        return {QString::number(a.CodigoEmpresa), QString::number(a.EmpresaAtual), a.EmpresaFantasia, a.EmpresaRazao,
                a.EmpresaCNPJ, a.EmpresaInscricao, a.EmpresaSuframa, a.EmpresaEndereco, a.EmpresaNumero,
                a.EmpresaBairro, a.EmpresaCidade, a.EmpresaNomeCidade, a.EmpresaUF, a.EmpresaCEP, a.EmpresaDDD,
                a.EmpresaFone, a.EmpresaFax, a.EmpresaContato, a.EmpresaEmail, a.EmpresaHomePage, a.EmpresaAnotacao};
    }
    WorkingContext antes;
};

TEST_F(CompanySwitch, EveryCompanyValueFollowsTheCompanyPickedAndNothingElse)
{
    TTROCA_EMPRESA f;
    EXPECT_EQ(f.lblContratante->text(), QStringLiteral("<>"));
    const int r = FormDriver::run(f, [](FormDriver &d) {
        d.type(QStringLiteral("txtEmpresa"), QStringLiteral("2"));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_TRUE(f.Trocou());
    EXPECT_EQ(f.lblContratante->text(), QStringLiteral("FILIAL SUL"));
    const QStringList esperado = {
        "2", "2", "FILIAL SUL", "FILIAL SUL COMERCIO LTDA", "11.222.333/0001-81", "254.123.456", "SF77",
        "RUA DAS PALMEIRAS", "321", "CENTRO", "20", "JOINVILLE", "SC", "89.201-000", "47", "34331234", "34335678",
        "CLARA", "sul@filial.com.br", "www.filial.com.br", "matriz em Curitiba"};
    EXPECT_EQ(empresa(), esperado);
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
    // the user and the period stay
    EXPECT_EQ(UsuarioAtual, QStringLiteral("MARIA"));
    EXPECT_EQ(DataInicial, QStringLiteral("01/03/2024"));
    EXPECT_EQ(MesCompetencia, QStringLiteral("03"));
}

TEST_F(CompanySwitch, UnknownCodeAndEscLeaveTheWorkingCompany)
{
    const struct {
        const char *nome;
        const char *codigo; // nullptr: Esc at once
        QStringList mensagens;
    } casos[] = {
        {"unknown code, then Esc", "99", {QStringLiteral("Empresa Sem Cadastro !!!")}},
        {"Esc", nullptr, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TTROCA_EMPRESA f;
        Dialogs::script({});
        const int r = FormDriver::run(f, [&](FormDriver &d) {
            if (c.codigo) {
                d.type(QStringLiteral("txtEmpresa"), QString::fromLatin1(c.codigo));
                d.key(Qt::Key_Return);
                EXPECT_TRUE(d.isOpen());
                EXPECT_EQ(d.focusedName(), QStringLiteral("txtEmpresa"));
            }
            d.key(Qt::Key_Escape);
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(r, mrCancel);
        EXPECT_FALSE(f.Trocou());
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        EXPECT_EQ(empresa(), empresaAntes());
        // the shared company row is the working company's again
        EXPECT_EQ(dm.EMPRESA.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 1);
        Dialogs::reset();
    }
}

TEST_F(CompanySwitch, F1AndEnterOnAnEmptyFieldOpenTheCompanySearch)
{
    // not built yet: the launcher's notice, nothing picked
    FormRegistry::remover(QStringLiteral("TPESQUISA_EMPRESA"));
    {
        TTROCA_EMPRESA f;
        Dialogs::script({});
        FormDriver::run(f, [](FormDriver &d) {
            d.type(QStringLiteral("txtEmpresa"), QStringLiteral("5"));
            d.key(Qt::Key_F1);
            d.key(Qt::Key_Return);
            EXPECT_TRUE(d.isOpen());
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtEmpresa"));
            EXPECT_TRUE(d.find<QLineEdit>(QStringLiteral("txtEmpresa"))->text().isEmpty());
        });
        const QString aviso = QString::fromUtf8(AvisoFormularioIndisponivel);
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{aviso, aviso}));
        EXPECT_EQ(empresa(), empresaAntes());
        Dialogs::reset();
    }

    // a search that picks company 2: the pick goes into the field, Enter switches
    FormRegistry::registrar(QStringLiteral("TPESQUISA_EMPRESA"), [] { return new Form; });
    TTROCA_EMPRESA f;
    FormDriver::run(f, [](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &) { RetornoPesquisa = QStringLiteral("2"); });
        d.key(QStringLiteral("txtEmpresa"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtEmpresa"))->text(), QStringLiteral("2"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtEmpresa"));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.isOpen());
    });
    FormRegistry::remover(QStringLiteral("TPESQUISA_EMPRESA"));
    EXPECT_EQ(CodigoEmpresa, 2);
    EXPECT_EQ(EmpresaUF, QStringLiteral("SC"));
}

} // namespace
