// Every register of the system in one table, each driven from the catalogue
// through new, cancel, save, search and listing the way a user does it.
// What a register does beyond the common pattern is tested beside its
// subsystem.
#include "register_fixture.h"

#include "register_cases.h"

#include "core/report/text_report.h"

#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace {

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

// each row on a database of its own, so that no row sees another's records
class RegisterTable : public RegisterFormsTest, public testing::WithParamInterface<CasoCadastro>
{
};

TEST_P(RegisterTable, OpensFromTheCatalogueNumbersSavesFindsAndLists)
{
    const CasoCadastro &c = GetParam();
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
    for (const char *sql : c.antes)
        exec(QString::fromLatin1(sql));
    exec(QString::fromLatin1(c.outraLinha));
    // the shared tables number on from every company's rows
    const QString codigo = c.codigoDigitado ? QString::fromLatin1(c.codigoDigitado)
                           : c.codigoNovo   ? QString::fromLatin1(c.codigoNovo)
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
            EXPECT_EQ(d.focusedName(), c.focoNovo ? QString::fromLatin1(c.focoNovo) : nome);
            d.type(nome, QStringLiteral("vendas"));
        }
        for (const Digitado &o : c.obrigatorios)
            d.type(QString::fromLatin1(o.controle), QString::fromLatin1(o.texto));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();

        d.key(Qt::Key_F2);
        Dialogs::script({Dialogs::Yes}); // "Deseja Cancelar?"
        d.key(Qt::Key_F6);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Deseja Cancelar?"));
        const int pesquisados = c.compartilhada ? 2 : 1;
        consultar(d, f, pesquisados, codigo);

        d.key(Qt::Key_F8);
        const ReportDocument *doc = c.impresso ? c.impresso(f) : f.UltimaListagem();
        ASSERT_NE(doc, nullptr);
        const ReportPage &p = doc->pages.at(0);
        EXPECT_TRUE(p.text(2).startsWith(QString::fromLatin1(c.linha2))) << p.text(2).toStdString();
        EXPECT_TRUE(p.text(3).startsWith(QString::fromLatin1(c.titulo)));
        EXPECT_EQ(p.text(5), QString::fromLatin1(c.cabecalho));
        EXPECT_EQ(p.text(6 + c.posicaoNova), QString::fromUtf8(c.linhaNova));
        const int linhas = c.listados ? c.listados : pesquisados;
        EXPECT_EQ(p.text(7 + linhas), QString(c.rodape, QLatin1Char('-')));
        EXPECT_EQ(p.text(8 + linhas), c.contagem ? QStringLiteral("TOTAL DE REGISTROS : %1").arg(linhas) : QString());
    });
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(scalar(QString::fromLatin1(c.tabelaChave)).toString(), QStringLiteral("VENDAS"));
}

// the rows are read once every area's file has added its own
INSTANTIATE_TEST_SUITE_P(register_table, RegisterTable, testing::ValuesIn(casosCadastro()),
                         [](const testing::TestParamInfo<CasoCadastro> &i) { return std::string(i.param.classe); });

} // namespace
