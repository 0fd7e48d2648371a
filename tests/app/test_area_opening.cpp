// The program starts without its areas' code and opens their library the
// first time a form of an area or a posting needs it. This program links
// what the ERP links (the core and the catalogue), not the areas.
#include "app/ERP/program_forms.h"
#include "core/access/form_launcher.h"
#include "core/kernel/area_opening.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/startup.h"
#include "core/refdata/database_form.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"
#include "main_module_db.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

bool mapeada(const char *biblioteca)
{
    QFile mapas(QStringLiteral("/proc/self/maps"));
    return mapas.open(QIODevice::ReadOnly) && mapas.readAll().contains(biblioteca);
}

} // namespace

TEST(AberturaDasAreas, TheAreasOpenForTheFirstFormOfAnAreaAndTheirDataModulesAreMade)
{
    ASSERT_FALSE(mapeada("liberp_program_areas.so"));
    ASSERT_FALSE(mapeada("liberp_sales.so"));
    // the creation order of the start-up, as the program runs it
    CriacaoAplicacao::criarTodos();
    const std::shared_ptr<void> principal = CriacaoAplicacao::instancia(QStringLiteral("RAVAzorudi"));
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(CriacaoAplicacao::instancia(QStringLiteral("TDMServico")), nullptr);
    RegistrarFormulariosDoPrograma();

    // the forms of the core are there without the areas
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TLOGIN")));
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TTROCA_EMPRESA")));
    EXPECT_FALSE(AberturaDasAreas::Abertas());
    EXPECT_FALSE(mapeada("liberp_program_areas.so"));

    // the order form is an area's: asking for it opens them
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TLCT_VENDA")));
    EXPECT_TRUE(AberturaDasAreas::Abertas());
    EXPECT_TRUE(mapeada("liberp_program_areas.so"));
    EXPECT_TRUE(mapeada("liberp_sales.so"));
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmCheckOut")));
    // the data modules the areas put in the creation order, made once each
    EXPECT_NE(CriacaoAplicacao::instancia(QStringLiteral("TDMServico")), nullptr);
    EXPECT_NE(CriacaoAplicacao::instancia(QStringLiteral("TDMGrafica")), nullptr);
    EXPECT_EQ(CriacaoAplicacao::instancia(QStringLiteral("RAVAzorudi")), principal);
    EXPECT_TRUE(CriacaoAplicacao::criarTodos().isEmpty());
    // a class no area has stays unavailable
    EXPECT_FALSE(FormRegistry::registrado(QStringLiteral("TFormularioQueNaoExiste")));
    FormRegistry::liberarInstancias();
    CriacaoAplicacao::liberarTodos();
}

// a posting of the journal before any form of an area opened them: the
// journal's writer comes with the areas
TEST(AberturaDasAreas, APostingOfTheJournalOpensTheAreasForItsWriter)
{
    if (mapeada("liberp_program_areas.so"))
        GTEST_SKIP() << "the areas were opened by an earlier test of this process";
    TestDatabase db;
    RAVAzorudi dm;
    ConectarModuloPrincipal(db, dm);
    RegistrarFormulariosDoPrograma();
    ASSERT_FALSE(AberturaDasAreas::Abertas());
    ASSERT_NE(DMContabil, nullptr);
    {
        TransactionScope t(dm.CONEXAO);
        const int primeiro = DMContabil->NumeroLancamentoContabil();
        EXPECT_EQ(DMContabil->NumeroLancamentoContabil(), primeiro + 1);
    }
    EXPECT_TRUE(AberturaDasAreas::Abertas());
    EXPECT_TRUE(mapeada("liberp_accounting.so"));
    LiberarModulosDeArea();
}

// the reference loader of the login (a form of the core) reads its files
// through the registers' imports, which come with the areas
TEST(AberturaDasAreas, TheReferenceLoadersFileStepsOpenTheAreas)
{
    if (mapeada("liberp_program_areas.so"))
        GTEST_SKIP() << "the areas were opened by an earlier test of this process";
    TestDatabase db;
    RAVAzorudi dm;
    ConectarModuloPrincipal(db, dm);
    TTrataErro tratador;
    ObjTrataErro = &tratador;
    RegistrarFormulariosDoPrograma();
    ASSERT_FALSE(AberturaDasAreas::Abertas());
    Dialogs::Script roteiro;
    {
        TfrmDatabase f;
        FormDriver::run(f, [](FormDriver &d) { d.click(QStringLiteral("Button5")); });
    }
    EXPECT_TRUE(AberturaDasAreas::Abertas());
    for (const QString &t : Dialogs::shownTexts())
        EXPECT_FALSE(t.contains(QStringLiteral("não está disponível"))) << t.toStdString();
    ObjTrataErro = nullptr;
    LiberarModulosDeArea();
}
