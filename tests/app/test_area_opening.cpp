// The program starts without its areas' code and opens an area's library
// the first time one of its forms, a posting or a file step of the reference
// loader needs it. This program links what the ERP links (the core and the
// catalogue), not the areas.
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

TEST(AberturaDasAreas, EachAreaOpensForItsFirstFormAndItsDataModulesAreMade)
{
    ASSERT_FALSE(mapeada("liberp_sales.so"));
    ASSERT_FALSE(mapeada("liberp_reports.so"));
    // the creation order of the start-up, as the program runs it
    CriacaoAplicacao::criarTodos();
    const std::shared_ptr<void> principal = CriacaoAplicacao::instancia(QStringLiteral("RAVAzorudi"));
    ASSERT_NE(principal, nullptr);
    RegistrarFormulariosDoPrograma();

    // the forms of the core are there without the areas
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TLOGIN")));
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TTROCA_EMPRESA")));
    EXPECT_FALSE(mapeada("liberp_registers.so"));
    EXPECT_FALSE(mapeada("liberp_accounting.so"));

    // the order form is the sales area's: asking for it opens that area,
    // with the cash book's and the journal's writers, and no other
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TLCT_VENDA")));
    EXPECT_TRUE(mapeada("liberp_sales.so"));
    EXPECT_TRUE(mapeada("liberp_cash_base.so"));
    EXPECT_TRUE(mapeada("liberp_accounting.so"));
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmCheckOut")));
    EXPECT_FALSE(mapeada("liberp_reports.so"));
    EXPECT_FALSE(mapeada("liberp_services.so"));
    EXPECT_EQ(CriacaoAplicacao::instancia(QStringLiteral("TDMServico")), nullptr);

    // a service order opens the services, whose data module is then made
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TLCT_SERVICO")));
    EXPECT_TRUE(mapeada("liberp_services.so"));
    EXPECT_NE(CriacaoAplicacao::instancia(QStringLiteral("TDMServico")), nullptr);
    EXPECT_FALSE(mapeada("liberp_reports.so"));
    // a report opens the reports
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TRELBALANCO")));
    EXPECT_TRUE(mapeada("liberp_reports.so"));
    // each data module made once, the start-up's kept
    EXPECT_EQ(CriacaoAplicacao::instancia(QStringLiteral("RAVAzorudi")), principal);
    EXPECT_TRUE(CriacaoAplicacao::criarTodos().isEmpty());
    // a class no area has stays unavailable and opens nothing
    EXPECT_FALSE(mapeada("liberp_edocs_mdfe.so"));
    EXPECT_FALSE(FormRegistry::registrado(QStringLiteral("TFormularioQueNaoExiste")));
    EXPECT_FALSE(mapeada("liberp_edocs_mdfe.so"));
    // the list of every form opens every area
    EXPECT_TRUE(FormRegistry::classes().contains(QStringLiteral("TFRMMDFE")));
    EXPECT_TRUE(mapeada("liberp_edocs_mdfe.so"));
    FormRegistry::liberarInstancias();
    CriacaoAplicacao::liberarTodos();
}

// a posting of the journal before any form of an area opened them: the
// journal's writer comes with the areas
TEST(AberturaDasAreas, APostingOfTheJournalOpensTheAreasForItsWriter)
{
    if (mapeada("liberp_accounting.so"))
        GTEST_SKIP() << "the areas were opened by an earlier test of this process";
    TestDatabase db;
    RAVAzorudi dm;
    ConectarModuloPrincipal(db, dm);
    RegistrarFormulariosDoPrograma();
    ASSERT_NE(DMContabil, nullptr);
    {
        TransactionScope t(dm.CONEXAO);
        const int primeiro = DMContabil->NumeroLancamentoContabil();
        EXPECT_EQ(DMContabil->NumeroLancamentoContabil(), primeiro + 1);
    }
    EXPECT_TRUE(mapeada("liberp_accounting.so"));
    LiberarModulosDeArea();
}

// the reference loader of the login (a form of the core) reads its files
// through the registers' imports, which come with the areas
TEST(AberturaDasAreas, TheReferenceLoadersFileStepsOpenTheAreas)
{
    if (mapeada("liberp_accounting.so"))
        GTEST_SKIP() << "the areas were opened by an earlier test of this process";
    TestDatabase db;
    RAVAzorudi dm;
    ConectarModuloPrincipal(db, dm);
    TTrataErro tratador;
    ObjTrataErro = &tratador;
    RegistrarFormulariosDoPrograma();
    Dialogs::Script roteiro;
    {
        TfrmDatabase f;
        FormDriver::run(f, [](FormDriver &d) { d.click(QStringLiteral("Button5")); });
    }
    EXPECT_TRUE(mapeada("liberp_registers.so"));
    for (const QString &t : Dialogs::shownTexts())
        EXPECT_FALSE(t.contains(QStringLiteral("não está disponível"))) << t.toStdString();
    ObjTrataErro = nullptr;
    LiberarModulosDeArea();
}
