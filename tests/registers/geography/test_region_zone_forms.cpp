// Regions, zones and districts beyond the common register pattern: the
// region's city lines numbered after the highest and written with the
// region, the region delete that keeps another company's lines, and zones
// and districts numbered within their city and zone.
#include "geography_fixture.h"

#include "registers/district_forms.h"
#include "registers/region_forms.h"
#include "registers/zone_forms.h"

#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"

#include <QPushButton>

namespace {

// Reads saved lines straight from the database and fills the region's grid through the keyboard,
// so the tests compare what was written with what a user did.
class RegionZoneForms : public GeographyTest
{
protected:
    // Gives the line numbers in ascending order, or an empty list for a region without lines. Both
    // keys are needed: region 1 exists in company 1 and in company 2 in these tests.
    QList<long long> sequencias(int empresa, int regiao)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT SEQUENCIA FROM REGIAO_CIDADE WHERE EMPRESA = :E AND REGIAO = :R ORDER BY SEQUENCIA"));
        q.setParam(QStringLiteral("E"), empresa);
        q.setParam(QStringLiteral("R"), regiao);
        q.Open();
        QList<long long> out;
        for (const auto &row : q.rows())
            out << dbvalue::toInt(row.front());
        return out;
    }
    // Insert in the grid, then the line's city through F1
    static void linha(FormDriver &d, int cidade)
    {
        d.focus(QStringLiteral("dbgCidades"));
        d.key(Qt::Key_Insert);
        // The choice is set up before F1, because that key opens the search and the choice must be
        // waiting for it.
        escolherNaPesquisa(QString::number(cidade));
        d.key(Qt::Key_F1);
        // Nothing left waiting means the search did open and took the choice; a leftover would be
        // taken by some later search instead.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    }
};

TEST_F(RegionZoneForms, RegionLinesAreNumberedAfterTheHighestAndWrittenWithTheRegion)
{
    // Company 2 already has a region 1, so the code 1 expected below shows that its rows are not
    // counted.
    exec(QStringLiteral("INSERT INTO REGIAO (EMPRESA, REGIAO, DESCRICAO) VALUES (2, 1, 'SUL')"));
    TfrmREGIAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Insert does nothing while the region is only on show
        d.focus(QStringLiteral("dbgCidades"));
        d.key(Qt::Key_Insert);
        EXPECT_EQ(f.Cidades().RecordCount(), 0);

        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("1")); // numbered within the company
        d.type(QStringLiteral("norte"));
        // City 7 is entered twice on purpose: the line number tells lines apart, not the city. The
        // saved lines are 1 with city 7, 2 with city 8 and 3 with city 7.
        linha(d, 7);
        linha(d, 8);
        linha(d, 7);
        // Esc in the grid goes back to the description, the form stays
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDescricao"));
        d.key(Qt::Key_F5);
        // The dialogs shown so far go into the failure message, to tell why a save was refused. A
        // failed ASSERT here returns from the lambda only, so the checks after run are not skipped
        // by it.
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(u'|').toStdString();
        EXPECT_EQ(sequencias(1, 1), (QList<long long>{1, 2, 3}));

        // a line deleted is written at once; the next one goes after the highest
        ASSERT_TRUE(f.Cidades().Locate(QStringLiteral("SEQUENCIA"), {2}));
        Dialogs::script({Dialogs::Yes});
        d.focus(QStringLiteral("dbgCidades"));
        d.key(Qt::Key_Delete);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Confirma a Exclusão dessa Cidade "));
        // Read before any further F5, which is what shows that the delete did not wait for the
        // region to be saved.
        EXPECT_EQ(sequencias(1, 1), (QList<long long>{1, 3}));
        // F1 on a line puts the region into edit
        f.Cidades().First();
        escolherNaPesquisa(QStringLiteral("8"));
        d.focus(QStringLiteral("dbgCidades"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
        linha(d, 8);
        EXPECT_EQ(f.Cidades().FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 4);
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse);

        d.key(Qt::Key_F8);
        // By line number the cities now run 8, 7, 8, but the listing prints 7, 8, 8, so it does
        // not follow SEQUENCIA. A city on two lines is printed and counted twice, which makes the
        // total 3.
        const ReportPage &p = f.UltimaListagem()->pages.at(0);
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("REGIAO NORTE ")));
        EXPECT_EQ(p.text(5), QStringLiteral("CIDADE    DESCRICAO"));
        EXPECT_EQ(p.text(7), QStringLiteral("007        CURITIBA"));
        EXPECT_EQ(p.text(8), QStringLiteral("008        LONDRINA"));
        EXPECT_EQ(p.text(9), QStringLiteral("008        LONDRINA"));
        EXPECT_EQ(p.text(11), QStringLiteral("TOTAL DE REGISTROS : 3"));
    });
    EXPECT_EQ(sequencias(1, 1), (QList<long long>{1, 3, 4}));
    // The value compared is the city's code, not a count. Leaving REGIAO out of the condition
    // works because company 1 has a single region here.
    EXPECT_EQ(contar(QStringLiteral("SELECT CIDADE FROM REGIAO_CIDADE WHERE EMPRESA = 1 AND SEQUENCIA = 1")), 8);
    EXPECT_EQ(sequencias(2, 1), QList<long long>{});
}

TEST_F(RegionZoneForms, DeletingARegionRemovesItsLinesOfTheWorkingCompanyOnly)
{
    exec(QStringLiteral("INSERT INTO REGIAO (EMPRESA, REGIAO, DESCRICAO) VALUES (1, 1, 'NORTE')"));
    exec(QStringLiteral("INSERT INTO REGIAO (EMPRESA, REGIAO, DESCRICAO) VALUES (2, 1, 'SUL')"));
    exec(QStringLiteral("INSERT INTO REGIAO_CIDADE (EMPRESA, REGIAO, SEQUENCIA, CIDADE) VALUES (1, 1, 1, 7)"));
    exec(QStringLiteral("INSERT INTO REGIAO_CIDADE (EMPRESA, REGIAO, SEQUENCIA, CIDADE) VALUES (1, 1, 2, 8)"));
    exec(QStringLiteral("INSERT INTO REGIAO_CIDADE (EMPRESA, REGIAO, SEQUENCIA, CIDADE) VALUES (2, 1, 1, 7)"));
    TfrmREGIAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &s) {
            // The cast is to a reference, so a modal of another type throws std::bad_cast instead
            // of letting the test go on with the wrong form.
            auto &p = dynamic_cast<PesquisaBase &>(s.form());
            EXPECT_EQ(p.PESQUISA.RecordCount(), 1); // the working company's regions
            s.focus(QStringLiteral("dbgPesquisa"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F7);
        ASSERT_EQ(texto(d, QStringLiteral("dbDescricao")), QStringLiteral("NORTE"));
        EXPECT_EQ(f.Cidades().RecordCount(), 2);
        // The name is not in REGIAO_CIDADE as inserted above; it has to come from the city that
        // the line points at.
        EXPECT_EQ(f.Cidades().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("CURITIBA"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_EQ(Dialogs::shown().last().text,
                  Dialogs::lineBreaks(QStringLiteral("Confirma a Exclusão ?\rDessa Região e Todas as Cidades que estão ligadas")));
        // The grid must be emptied too, not only the table, or the deleted region's cities would
        // stay on show.
        EXPECT_EQ(f.Cidades().RecordCount(), 0);
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM REGIAO WHERE EMPRESA = 1")), 0);
    EXPECT_EQ(sequencias(1, 1), QList<long long>{});
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM REGIAO WHERE EMPRESA = 2")), 1);
    EXPECT_EQ(sequencias(2, 1), QList<long long>{1});
}

TEST_F(RegionZoneForms, ZonesAreNumberedWithinTheirCityAndDistrictsWithinTheirZone)
{
    // City 8 holds zones 1 and 2 while city 7 has none, so the next codes differ: 3 in city 8 and
    // 1 in city 7.
    exec(QStringLiteral("INSERT INTO ZONA (CIDADE, ZONA, DESCRICAO) VALUES (8, 1, 'CENTRO')"));
    exec(QStringLiteral("INSERT INTO ZONA (CIDADE, ZONA, DESCRICAO) VALUES (8, 2, 'NORTE')"));
    // A district 5 in another city's zone: numbering over the whole table would start the new
    // districts at 6, not at 1.
    exec(QStringLiteral("INSERT INTO BAIRRO (CIDADE, ZONA, BAIRRO, NOME) VALUES (8, 1, 5, 'VILA')"));
    AbrirConsulta(dm.SQL_CIDADE, dm.CIDADE, {7}); // the current city
    TCADZona f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, QStringLiteral("dbCidade")), QStringLiteral("7"));
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("1"));
        d.type(QStringLiteral("centro"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(u'|').toStdString();

        // another city picked while inserting: numbered within that one
        d.key(Qt::Key_F2);
        escolherNaPesquisa(QStringLiteral("8"));
        d.focus(QStringLiteral("dbCidade"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("3"));
        // The control is named because the focus was put on dbCidade for F1; the first zone's
        // description could be typed right after F2.
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("sul"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse);

        // the districts of the zone on show
        ASSERT_TRUE(AbrirConsulta(f.Consulta(), f.Dados(), {7, 1}));
        FormDriver::onNextModal([](FormDriver &b) {
            auto &r = dynamic_cast<TfrmCadBairro &>(b.form());
            // Saved in this order, the districts take codes 1 and 2. The listing below goes by
            // name, so BATEL with code 2 is printed before SAO FRANCISCO with code 1.
            for (const char *nome : {"sao francisco", "batel"}) {
                b.key(Qt::Key_F2);
                b.type(QString::fromLatin1(nome));
                b.key(Qt::Key_F5);
                ASSERT_EQ(r.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(u'|').toStdString();
            }
            b.key(Qt::Key_F8);
            const ReportPage &p = r.UltimaListagem()->pages.at(0);
            EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("CURITIBA-PR")));
            EXPECT_TRUE(p.text(4).startsWith(QStringLiteral("CENTRO")));
            EXPECT_EQ(p.text(6), QStringLiteral("CODIGO    DESCRICAO"));
            EXPECT_EQ(p.text(8), QStringLiteral("2         BATEL"));
            EXPECT_EQ(p.text(9), QStringLiteral("1         SAO FRANCISCO"));
        });
        d.click(QStringLiteral("btnBairros"));
        // The district checks live in the handler, which runs only if the button opens the form.
        // Without this line a dead button would skip them unnoticed.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM ZONA WHERE CIDADE = 7 AND ZONA = 1")).toString(), QStringLiteral("CENTRO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM ZONA WHERE CIDADE = 8 AND ZONA = 3")).toString(), QStringLiteral("SUL"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM BAIRRO WHERE CIDADE = 7 AND ZONA = 1 AND BAIRRO IN (1, 2)")), 2);
}

TEST_F(RegionZoneForms, TheZoneSearchListsTheCustomersCityOrTheOneTypedAndItBecomesTheCurrentCity)
{
    exec(QStringLiteral("INSERT INTO ZONA (CIDADE, ZONA, DESCRICAO) VALUES (8, 1, 'CENTRO')"));
    exec(QStringLiteral("INSERT INTO ZONA (CIDADE, ZONA, DESCRICAO) VALUES (8, 2, 'NORTE')"));
    AbrirConsulta(dm.SQL_CIDADE, dm.CIDADE, {7});
    // A result left from an earlier search; the form has to clear it, or closing without a choice
    // would look like zone 5 had been picked.
    RetornoPesquisa = QStringLiteral("5");
    TPESQUISA_ZONA s;
    FormDriver::run(s, [&](FormDriver &d) {
        // no customer loaded: nothing listed until a city is typed
        EXPECT_TRUE(RetornoPesquisa.isEmpty());
        EXPECT_EQ(s.Caption(), QStringLiteral("Zonas - CURITIBA"));
        EXPECT_EQ(s.PESQUISA.RecordCount(), 0);
        // Emptied first, so that the 8 is not joined to a code already in the field.
        d.find<QLineEdit>(QStringLiteral("txtCidade"))->clear();
        d.type(QStringLiteral("txtCidade"), QStringLiteral("8"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(s.PESQUISA.RecordCount(), 2);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnNomeCidade"))->text(), QStringLiteral("LONDRINA"));
        d.focus(QStringLiteral("dbgPesquisa"));
        // One row down from the first of city 8's two zones, so Return picks zone 2.
        d.key(Qt::Key_Down);
        d.key(Qt::Key_Return);
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("2"));
    EXPECT_EQ(dm.CIDADE.FieldByName(QStringLiteral("CIDADE")).AsInteger(), 8);
}

} // namespace
