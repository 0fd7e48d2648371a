// The city register and its searches beyond the common register pattern:
// the alteration refused while a company is registered in the city, the
// municipality link picked in the state's municipalities (naming the city
// only while inserting), the state check that Enter in the name skips, and
// the city search's warning on a missing or mismatched municipality.
#include "geography_fixture.h"

#include "registers/city_forms.h"
#include "registers/city_rules.h"
#include "registers/municipality_search.h"

#include "core/kernel/query_helpers.h"
#include "core/ui/actions.h"

namespace {

// Each test drives a form through FormDriver::run and then queries the database or shared state
// once the form has closed. The fixture's cities 7 and 8 are the highest codes at the start, so
// the first city a test inserts through the form gets 9.
class CityForms : public GeographyTest
{
protected:
    // The arguments are pasted into the SQL text, so razao must hold no apostrophe. Everything but
    // the company code, city and razao is fixed; only the link to cidade matters to the alteration
    // check.
    void empresaEm(int empresa, int cidade, const char *razao)
    {
        exec(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                            "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (%1, 1, 1, 4729699, %2, 'LOJA', '%3', "
                            "'12.345.678/0001-95', 'RUA XV', 'CENTRO', '80.020-310', 2062)")
                 .arg(empresa)
                 .arg(cidade)
                 .arg(QString::fromLatin1(razao)));
    }
};

TEST_F(CityForms, ACityInWhichACompanyIsRegisteredIsNotAlteredButCanBeDeleted)
{
    empresaEm(3, 7, "LOJA CENTRO LTDA");
    // Leaves the shared dataset open on city 8 before the form exists, which is why the form first
    // shows LONDRINA and why Carregar(7) is a real change of record.
    AbrirConsulta(dm.SQL_CIDADE, dm.CIDADE, {8}); // the city another form looked up last
    TCADCidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(texto(d, QStringLiteral("dbNome")), QStringLiteral("LONDRINA"));
        f.Carregar(7);
        ASSERT_EQ(texto(d, QStringLiteral("dbNome")), QStringLiteral("CURITIBA"));
        d.key(Qt::Key_F3);
        // The refusal must leave the record out of edit; the message alone would not prove that.
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        ASSERT_EQ(Dialogs::shown().size(), 1);
        EXPECT_EQ(Dialogs::shown().last().text,
                  Dialogs::lineBreaks(QStringLiteral(
                      "Atenção: A empresa[3]-LOJA CENTRO LTDA\rEsta cadastrada nessa cidade !\rSe você alterar a "
                      "cidade da empresa poderá causar problemas nos conjuntos de tributação !")));
        // a city no company uses takes the alteration
        f.Carregar(8);
        d.key(Qt::Key_F3);
        EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
        // The count is still the 1 from city 7, so F3 on city 8 raised no message of its own.
        EXPECT_EQ(Dialogs::shown().size(), 1);
        // The answer is queued before F6 because the question comes up while that key is being
        // handled. Cancelling ends the edit of city 8 before city 7 is loaded again.
        Dialogs::script({Dialogs::Yes}); // "Deseja Cancelar?"
        d.key(Qt::Key_F6);
        // the delete stays available: the database's references decide
        f.Carregar(7);
        EXPECT_TRUE(f.acao(4)->isEnabled());
    });
    EXPECT_EQ(dm.CIDADE.State(), DataSetState::Browse); // the shared dataset stays open
}

TEST_F(CityForms, TheMunicipalityOfTheCitysStateNamesANewCityButNotOneBeingAltered)
{
    TCADCidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        // the generator was raised past the highest city
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("9"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("cbUF"));
        // no state yet: no search
        d.focus(QStringLiteral("dbCodigoMunicipio"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Selecione o estado que deseja pesquisar a cidade"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("cbUF"));

        escolher(d, "cbUF", QStringLiteral("PR - PARANÁ"));
        // The handler has to be registered before F1, since the search is modal and runs inside
        // that key press.
        FormDriver::onNextModal([](FormDriver &s) {
            auto &p = dynamic_cast<TPESQUISA_MUNICIPIO &>(s.form());
            // the municipalities of the city's state only
            EXPECT_EQ(p.PESQUISA.RecordCount(), 2);
            // Of CURITIBA and LONDRINA only the second matches "lon", so the count falls from 2 to
            // 1. The first Enter filters and moves to the grid; the second picks the row.
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("lon"));
            s.key(Qt::Key_Return);
            EXPECT_EQ(p.PESQUISA.RecordCount(), 1);
            EXPECT_EQ(s.focusedName(), QStringLiteral("dbgPesquisa"));
            s.key(Qt::Key_Return);
        });
        d.focus(QStringLiteral("dbCodigoMunicipio"));
        d.key(Qt::Key_F1);
        // Zero pending handlers proves the search did open; otherwise the expectations inside the
        // handler would be skipped unnoticed.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        // The link holds the municipality's CODIGO, 2 for LONDRINA, not its IBGE number 4113700.
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigoMunicipio")), QStringLiteral("2"));
        EXPECT_EQ(texto(d, QStringLiteral("dbNome")), QStringLiteral("LONDRINA"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(u'|').toStdString();

        // altering: the pick changes the link only
        d.key(Qt::Key_F3);
        // Key 1 is CURITIBA, a different name from the city's, so an overwritten description would
        // show up in the next check.
        escolherNaPesquisa(QStringLiteral("1"));
        d.focus(QStringLiteral("dbCodigoMunicipio"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(texto(d, QStringLiteral("dbNome")), QStringLiteral("LONDRINA"));
        d.key(Qt::Key_F5);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CIDADE = 9")).toString(), QStringLiteral("LONDRINA"));
    // The link went from 2 to 1 while the name stayed LONDRINA, so the second F5 reached the
    // database too.
    EXPECT_EQ(contar(QStringLiteral("SELECT CODIGO_MUNICIPIO FROM CIDADE WHERE CIDADE = 9")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UF FROM CIDADE WHERE CIDADE = 9")).toString(), QStringLiteral("PR"));
    // the audit stamp, the terminal in proper-name form too
    EXPECT_EQ(scalar(QStringLiteral("SELECT USUARIO FROM CIDADE WHERE CIDADE = 9")).toString(), QStringLiteral("Joao Silva"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TERMINAL FROM CIDADE WHERE CIDADE = 9")).toString(), QStringLiteral("Caixa01"));
}

TEST_F(CityForms, AStateOutsideTheListIsRefusedOnF5ButEnterInTheNameSavesAtOnce)
{
    TCADCidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        escolher(d, "cbUF", QStringLiteral("EX - EXTERIOR"));
        d.type(QStringLiteral("dbNome"), QStringLiteral("buenos aires"));
        d.type(QStringLiteral("dbCodigoMunicipio"), QStringLiteral("3"));
        // F5 leaves the record in Insert with the typed values, and the Enter below then saves
        // that same record.
        d.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("UF Inválido !!!"));
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        d.focus(QStringLiteral("dbNome"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));

        d.key(Qt::Key_F8);
        const ReportPage &p = f.UltimaListagem()->pages.at(0);
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("LISTAGEM DE CIDADES ")));
        EXPECT_EQ(p.text(5), QStringLiteral("CIDADE    DESCRICAO                                   UF"));
        // The code takes 10 characters, four digits and six blanks, and the name is padded to 44,
        // so the state starts after 54. The name typed in lower case is listed in capitals.
        EXPECT_EQ(p.text(7), QStringLiteral("0009      ") + QStringLiteral("BUENOS AIRES").leftJustified(44) + QStringLiteral("EX"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT UF FROM CIDADE WHERE DESCRICAO = 'BUENOS AIRES'")).toString(),
              QStringLiteral("EX"));
}

TEST_F(CityForms, TheCitySearchWarnsOfAMissingOrMismatchedMunicipalityAndAnswersZeroOnEsc)
{
    exec(QStringLiteral("UPDATE CIDADE SET DESCRICAO = ' CURITIBA ' WHERE CIDADE = 7"));
    // None of the fixture's municipalities has code 99, so the search has no name to add and shows
    // the bare warning.
    cidade(9, "MARINGA", 99);
    // Municipality 1 exists but is CURITIBA, so the warning is followed by the name actually
    // linked.
    cidade(10, "CASCAVEL", 1);
    // Inserted directly because cidade() always writes PR and reads its name as Latin-1, which
    // would garble the accented letter of a UTF-8 source.
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (11, ' São Paulo', 'SP', 3)"));
    TPESQUISA_CIDADE s;
    FormDriver::run(s, [&](FormDriver &d) {
        QMap<QString, QString> nomes;
        // Collecting the names by city code keeps the checks independent of the search's row
        // order; a city missing from the rows yields an empty string and fails its check.
        for (s.PESQUISA.First(); !s.PESQUISA.Eof(); s.PESQUISA.Next())
            nomes[s.PESQUISA.FieldByName(QStringLiteral("CIDADE")).AsString()] =
                s.PESQUISA.FieldByName(QStringLiteral("NOME_IBGE")).AsString();
        EXPECT_EQ(nomes.value(QStringLiteral("7")), QStringLiteral("CURITIBA")); // blanks do not count
        EXPECT_EQ(nomes.value(QStringLiteral("8")), QStringLiteral("LONDRINA"));
        EXPECT_EQ(nomes.value(QStringLiteral("9")), QStringLiteral("Advertência !!!"));
        EXPECT_EQ(nomes.value(QStringLiteral("10")), QStringLiteral("Advertência !!! -> CURITIBA"));
        EXPECT_EQ(nomes.value(QStringLiteral("11")), QStringLiteral("SAO PAULO")); // accents and case do not count
        d.key(Qt::Key_Escape);
    });
    // Esc picks no row, and the caller reads that from RetornoPesquisa as "0" after the form has
    // closed.
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("0"));
}

} // namespace
