// The small accounting registers: one table of every register driven from
// the catalogue through new, save, search and listing, then what each does
// beyond the common pattern.
#include "accounting/accountant_forms.h"
#include "accounting/accounting_registration.h"
#include "accounting/cost_centre_forms.h"
#include "accounting/standard_entry_forms.h"
#include "accounting/standard_history_forms.h"

#include "core/access/form_launcher.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/form_driver.h"

#include "tests/core/forms/forms_fixture.h"

#include <QLineEdit>


namespace {

// the fixture of the register-base tests, with the catalogue filled
class RegistersTest : public FormsTest
{
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        RegistrarCadastrosContabeis();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        FormsTest::TearDown();
    }
    static QString texto(FormDriver &d, const char *nome)
    {
        return d.find<QLineEdit>(QString::fromLatin1(nome))->text();
    }
};

struct Digitado {
    const char *controle;
    const char *texto;
};

struct CasoCadastro {
    const char *classe;
    const char *campoNome;             // the control of the name
    std::vector<Digitado> obrigatorios; // the other fields the table requires
    const char *outraEmpresa;          // a row of company 2 (it takes code 1 there)
    bool compartilhada;                // listed and searched from every company
    const char *titulo;                // of the listing
    const char *cabecalho;
    const char *linhaNova;             // the listing's row of the new record
    const char *tabelaChave;           // "SELECT <name> FROM <table> WHERE <key> = 1 AND EMPRESA = 1"
    std::function<CadastroContabil *()> criar;
};

const std::vector<CasoCadastro> &casos()
{
    static const std::vector<CasoCadastro> c = {
        {"TCADCENTRO_CUSTO", "dbDescricao", {},
         "INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 1, 'VENDAS OUTRA')", false,
         "LISTAGEM DE CENTRO DE CUSTOS", "CODIGO    DESCRICAO", "001       VENDAS",
         "SELECT DESCRICAO FROM CENTRO_CUSTO WHERE CODIGO = 1 AND EMPRESA = 1", [] { return new TCADCENTRO_CUSTO; }},
        {"TCADHistoricoPadrao", "dbDescricao", {},
         "INSERT INTO HISTORICO_PADRAO (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 1, 'VENDAS OUTRA')", false,
         "LISTAGEM DE HISTORICO PADRAO", "CODIGO    DESCRICAO", "1         VENDAS",
         "SELECT DESCRICAO FROM HISTORICO_PADRAO WHERE CODIGO = 1 AND EMPRESA = 1", [] { return new TCADHistoricoPadrao; }},
        {"TCADLancamentoPadrao", "dbDescricao", {{"dbContaDebito", "10"}, {"dbContaCredito", "20"}, {"dbHistorico", "1"}},
         "INSERT INTO LANCAMENTO_PADRAO (EMPRESA, LANCAMENTO, DESCRICAO, CONTA_DEBITO, CONTA_CREDITO, HISTORICO) "
         "VALUES (2, 1, 'VENDAS OUTRA', 1, 2, 1)",
         false, "LISTAGEM DE LANCAMENTO PADRONIZADO", "CODIGO    DESCRICAO", "1         VENDAS",
         "SELECT DESCRICAO FROM LANCAMENTO_PADRAO WHERE LANCAMENTO = 1 AND EMPRESA = 1", [] { return new TCADLancamentoPadrao; }},
        {"TCADCONTADOR", "dbNome",
         {{"dbCRC", "PR-012345"}, {"dbEndereco", "rua xv"}, {"dbBairro", "centro"}, {"dbCEP", "80000000"},
          {"dbCidade", "7"}, {"dbDDD", "41"}},
         "INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, ENDERECO, BAIRRO, CEP, MUNICIPIO, DDD_FONE) "
         "VALUES (2, 1, 'VENDAS OUTRA', 'X', 'X', 'X', '80.000-000', 7, 41)",
         true, "LISTAGEM DE CONTADORES", "CODIGO    NOME", "2         VENDAS",
         "SELECT NOME FROM CONTADOR WHERE CONTADOR = 2 AND EMPRESA = 1", [] { return new TCADCONTADOR; }},
        {"TCADResponsavel", "dbNome", {{"dbCidade", "7"}, {"dbDDD", "41"}},
         "INSERT INTO RESPONSAVEL (EMPRESA, RESPONSAVEL, NOME, CIDADE, DDD_FONE) VALUES (2, 1, 'VENDAS OUTRA', 7, 41)",
         true, "LISTAGEM RESPONSAVEL LEGAL", "CODIGO    NOME", "2         VENDAS",
         "SELECT NOME FROM RESPONSAVEL WHERE RESPONSAVEL = 2 AND EMPRESA = 1", [] { return new TCADResponsavel; }},
    };
    return c;
}

TEST_F(RegistersTest, EachRegisterOpensFromTheCatalogueNumbersSavesFindsAndLists)
{
    cidade(7, QStringLiteral("CURITIBA"));
    for (const CasoCadastro &c : casos()) {
        SCOPED_TRACE(c.classe);
        exec(QString::fromLatin1(c.outraEmpresa));
        // the shared tables number on from every company's rows
        const QString codigo = c.compartilhada ? QStringLiteral("2") : QStringLiteral("1");
        bool mostrou = false;
        ASSERT_TRUE(FormRegistry::registrado(QString::fromLatin1(c.classe)));
        std::unique_ptr<CadastroContabil> form(c.criar());
        FormDriver::run(*form, [&](FormDriver &d) {
            mostrou = true;
            auto &f = *form;
            d.key(Qt::Key_F2);
            ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
            EXPECT_EQ(texto(d, "dbCodigo"), codigo);
            EXPECT_EQ(d.focusedName(), QString::fromLatin1(c.campoNome));
            d.type(QStringLiteral("vendas"));
            for (const Digitado &o : c.obrigatorios)
                d.type(QString::fromLatin1(o.controle), QString::fromLatin1(o.texto));
            d.key(Qt::Key_F5);
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();

            d.key(Qt::Key_F2);
            Dialogs::script({Dialogs::Yes}); // "Deseja Cancelar?"
            d.key(Qt::Key_F6);
            EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Deseja Cancelar?"));
            FormDriver::onNextModal([&](FormDriver &s) {
                // the other company's row shows only in the shared tables
                EXPECT_EQ(dynamic_cast<PesquisaBase &>(s.form()).PESQUISA.RecordCount(), c.compartilhada ? 2 : 1);
                s.type(QStringLiteral("txtPesquisa"), QStringLiteral("vendas"));
                s.key(Qt::Key_Return);
            });
            d.key(Qt::Key_F7);
            EXPECT_EQ(texto(d, "dbCodigo"), codigo);

            d.key(Qt::Key_F8);
            const ReportDocument *doc = f.Impresso();
            ASSERT_NE(doc, nullptr);
            const ReportPage &p = doc->pages.at(0);
            EXPECT_TRUE(p.text(2).startsWith(QStringLiteral("LOJA TESTE")));
            EXPECT_TRUE(p.text(3).startsWith(QString::fromLatin1(c.titulo)));
            EXPECT_EQ(p.text(5), QString::fromLatin1(c.cabecalho));
            EXPECT_EQ(p.text(7), QString::fromUtf8(c.linhaNova));
            const int linhas = c.compartilhada ? 2 : 1;
            EXPECT_EQ(p.text(8 + linhas - 1), QString(96, QLatin1Char('-')));
            EXPECT_EQ(p.text(9 + linhas - 1), QStringLiteral("TOTAL DE REGISTROS : %1").arg(linhas));
        });
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(scalar(QString::fromLatin1(c.tabelaChave)).toString(), QStringLiteral("VENDAS"));
    }
}

} // namespace
