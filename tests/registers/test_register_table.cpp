// Every register of the system in one table, each driven from the catalogue
// through new, cancel, save, search and listing the way a user does it.
// What a register does beyond the common pattern is tested beside its
// subsystem.
#include "register_fixture.h"

#include "accounting/accountant_forms.h"
#include "accounting/cost_centre_forms.h"
#include "accounting/standard_entry_forms.h"
#include "accounting/standard_history_forms.h"
#include "customers/collector_forms.h"
#include "customers/segment_forms.h"
#include "registers/bank_forms.h"

#include "core/report/text_report.h"

#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace {

struct Digitado {
    const char *controle;
    const char *texto;
};

struct CasoCadastro {
    const char *classe;
    const char *campoNome;              // the control of the name
    const char *codigoDigitado;         // the code the user types; nullptr: numbered by the register
    std::vector<Digitado> obrigatorios; // the other fields the table requires
    const char *outraLinha;             // a row already there: of company 2 where the table has companies
    bool compartilhada;                 // that row is listed and searched from company 1 too
    const char *titulo;                 // of the listing
    const char *cabecalho;
    const char *linhaNova;              // the listing's row of the new record
    const char *tabelaChave;            // the new record's name as saved
    std::function<CadastroBase *()> criar;
};

// the listing each register keeps: the accounting registers and the bank
// register print their own layout
const ReportDocument *listagem(CadastroBase &f)
{
    if (auto *c = dynamic_cast<CadastroContabil *>(&f))
        return c->Impresso();
    if (auto *b = dynamic_cast<TCADBANCO *>(&f))
        return b->Impresso();
    return f.UltimaListagem();
}

const std::vector<CasoCadastro> &casos()
{
    static const std::vector<CasoCadastro> c = {
        {"TCADCENTRO_CUSTO", "dbDescricao", nullptr, {},
         "INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 1, 'VENDAS OUTRA')", false,
         "LISTAGEM DE CENTRO DE CUSTOS", "CODIGO    DESCRICAO", "001       VENDAS",
         "SELECT DESCRICAO FROM CENTRO_CUSTO WHERE CODIGO = 1 AND EMPRESA = 1", [] { return new TCADCENTRO_CUSTO; }},
        {"TCADHistoricoPadrao", "dbDescricao", nullptr, {},
         "INSERT INTO HISTORICO_PADRAO (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 1, 'VENDAS OUTRA')", false,
         "LISTAGEM DE HISTORICO PADRAO", "CODIGO    DESCRICAO", "1         VENDAS",
         "SELECT DESCRICAO FROM HISTORICO_PADRAO WHERE CODIGO = 1 AND EMPRESA = 1", [] { return new TCADHistoricoPadrao; }},
        {"TCADLancamentoPadrao", "dbDescricao", nullptr,
         {{"dbContaDebito", "10"}, {"dbContaCredito", "20"}, {"dbHistorico", "1"}},
         "INSERT INTO LANCAMENTO_PADRAO (EMPRESA, LANCAMENTO, DESCRICAO, CONTA_DEBITO, CONTA_CREDITO, HISTORICO) "
         "VALUES (2, 1, 'VENDAS OUTRA', 1, 2, 1)",
         false, "LISTAGEM DE LANCAMENTO PADRONIZADO", "CODIGO    DESCRICAO", "1         VENDAS",
         "SELECT DESCRICAO FROM LANCAMENTO_PADRAO WHERE LANCAMENTO = 1 AND EMPRESA = 1", [] { return new TCADLancamentoPadrao; }},
        {"TCADCONTADOR", "dbNome", nullptr,
         {{"dbCRC", "PR-012345"}, {"dbEndereco", "rua xv"}, {"dbBairro", "centro"}, {"dbCEP", "80000000"},
          {"dbCidade", "7"}, {"dbDDD", "41"}},
         "INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, ENDERECO, BAIRRO, CEP, MUNICIPIO, DDD_FONE) "
         "VALUES (2, 1, 'VENDAS OUTRA', 'X', 'X', 'X', '80.000-000', 7, 41)",
         true, "LISTAGEM DE CONTADORES", "CODIGO    NOME", "2         VENDAS",
         "SELECT NOME FROM CONTADOR WHERE CONTADOR = 2 AND EMPRESA = 1", [] { return new TCADCONTADOR; }},
        {"TCADResponsavel", "dbNome", nullptr, {{"dbCidade", "7"}, {"dbDDD", "41"}},
         "INSERT INTO RESPONSAVEL (EMPRESA, RESPONSAVEL, NOME, CIDADE, DDD_FONE) VALUES (2, 1, 'VENDAS OUTRA', 7, 41)",
         true, "LISTAGEM RESPONSAVEL LEGAL", "CODIGO    NOME", "2         VENDAS",
         "SELECT NOME FROM RESPONSAVEL WHERE RESPONSAVEL = 2 AND EMPRESA = 1", [] { return new TCADResponsavel; }},
        // general registers
        {"TCADBANCO", "dbNome", "341", {}, "INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'VENDAS OUTRA')", true,
         "LISTA DE BANCOS", "BANCO     DESCRICAO", "341       VENDAS", "SELECT NOME FROM BANCO WHERE BANCO = 341",
         [] { return new TCADBANCO; }},
        // customers
        {"TCADCOBRADOR", "dbNome", nullptr, {},
         "INSERT INTO COBRADOR (EMPRESA, COBRADOR, NOME) VALUES (2, 1, 'VENDAS OUTRA')", true, "LISTAGEM COBRADOR",
         "CODIGO    DESCRICAO", "2         VENDAS", "SELECT NOME FROM COBRADOR WHERE COBRADOR = 2 AND EMPRESA = 1",
         [] { return new TCADCOBRADOR; }},
        {"TCADCliente_SEGMENTO", "dbDescricao", nullptr, {},
         "INSERT INTO CLIENTE_SEGMENTO (SEGMENTO, DESCRICAO) VALUES (1, 'VENDAS OUTRA')", true,
         "LISTAGEM DE SEGMENTO", "CODIGO    DESCRICAO", "2         VENDAS",
         "SELECT DESCRICAO FROM CLIENTE_SEGMENTO WHERE SEGMENTO = 2", [] { return new TCADCliente_SEGMENTO; }},
    };
    return c;
}

// F7 on an emptied register: the search lists `linhas` rows, the name is
// typed through the search's own filter and picked in the grid, and the
// register shows the picked record
void consultar(FormDriver &d, CadastroBase &f, int linhas, const QString &codigo)
{
    FormDriver::onNextModal([&](FormDriver &s) {
        auto &p = dynamic_cast<PesquisaBase &>(s.form());
        EXPECT_EQ(p.PESQUISA.RecordCount(), linhas);
        if (p.txtPesquisa)
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("vendas"));
        else
            s.type(QStringLiteral("vendas"));
        s.focus(QStringLiteral("dbgPesquisa"));
        s.key(Qt::Key_Return);
    });
    // the search, not the record left on show, brings the code back
    f.Carregar(0);
    ASSERT_TRUE(d.find<QLineEdit>(QStringLiteral("dbCodigo"))->text().isEmpty());
    d.key(Qt::Key_F7);
    EXPECT_EQ(FormDriver::pendingModals(), 0) << "F7 opened no search";
    EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbCodigo"))->text(), codigo);
}

TEST_F(RegisterFormsTest, EachRegisterOpensFromTheCatalogueNumbersSavesFindsAndLists)
{
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
    for (const CasoCadastro &c : casos()) {
        SCOPED_TRACE(c.classe);
        exec(QString::fromLatin1(c.outraLinha));
        // the shared tables number on from every company's rows
        const QString codigo = c.codigoDigitado ? QString::fromLatin1(c.codigoDigitado)
                               : c.compartilhada ? QStringLiteral("2")
                                                 : QStringLiteral("1");
        const QString nome = QString::fromLatin1(c.campoNome);
        bool mostrou = false;
        ASSERT_TRUE(FormRegistry::registrado(QString::fromLatin1(c.classe)));
        std::unique_ptr<CadastroBase> form(c.criar());
        FormDriver::run(*form, [&](FormDriver &d) {
            mostrou = true;
            auto &f = *form;
            d.key(Qt::Key_F2);
            ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
            if (c.codigoDigitado) {
                EXPECT_EQ(d.focusedName(), QStringLiteral("dbCodigo"));
                d.type(codigo);
                d.type(nome, QStringLiteral("vendas"));
            } else {
                EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), codigo);
                EXPECT_EQ(d.focusedName(), nome);
                d.type(QStringLiteral("vendas"));
            }
            for (const Digitado &o : c.obrigatorios)
                d.type(QString::fromLatin1(o.controle), QString::fromLatin1(o.texto));
            d.key(Qt::Key_F5);
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();

            d.key(Qt::Key_F2);
            Dialogs::script({Dialogs::Yes}); // "Deseja Cancelar?"
            d.key(Qt::Key_F6);
            EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Deseja Cancelar?"));
            consultar(d, f, c.compartilhada ? 2 : 1, codigo);

            d.key(Qt::Key_F8);
            const ReportDocument *doc = listagem(f);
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
