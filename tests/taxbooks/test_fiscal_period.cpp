// The fiscal period dialog: a month and a year typed become the working
// period's month, year and first and last day (a whole calendar month, the
// Gregorian February); a year that is no whole number changes nothing;
// Fechar empties month and year and keeps the dates; Esc changes nothing;
// the dialog opens on the working period.
#include "taxbooks/period/fiscal_period.h"
#include "taxbooks/period/period_dialog.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{

struct Periodo {
    QString mes, ano, inicial, final_;
    bool informada;
    bool operator==(const Periodo &) const = default;
};

Periodo atual() { return {MesCompetencia, AnoCompetencia, DataInicial, DataFinal, CompetenciaInformada}; }

std::ostream &operator<<(std::ostream &os, const Periodo &p)
{
    return os << p.mes.toStdString() << "|" << p.ano.toStdString() << "|" << p.inicial.toStdString() << "|"
              << p.final_.toStdString() << "|" << p.informada;
}

class PeriodoFiscal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetWorkingContext();
        // as the login leaves it: today's date, month and year
        MesCompetencia = QStringLiteral("03");
        AnoCompetencia = QStringLiteral("2026");
        DataInicial = DataFinal = QStringLiteral("17/03/2026");
        CompetenciaInformada = false;
        Dialogs::script({});
    }
    void TearDown() override
    {
        Dialogs::reset();
        ResetWorkingContext();
    }
    // the month picked and the year typed, then OK
    static void escolher(FormDriver &dr, int mes, const char *ano)
    {
        dr.find<QComboBox>(QStringLiteral("cboMes"))->setCurrentIndex(mes - 1);
        dr.find<QLineEdit>(QStringLiteral("txtAno"))->clear();
        dr.type(QStringLiteral("txtAno"), QString::fromLatin1(ano));
        dr.focus(QStringLiteral("cmdOK"));
        dr.key(Qt::Key_Space);
    }
};

TEST_F(PeriodoFiscal, OkMakesTheWholeMonthAndABadYearChangesNothing)
{
    const Periodo antes{QStringLiteral("03"), QStringLiteral("2026"), QStringLiteral("17/03/2026"),
                        QStringLiteral("17/03/2026"), false};
    const struct {
        int mes;
        const char *ano;
        Periodo esperado;
    } casos[] = {
        {2, "2024", {"02", "2024", "01/02/2024", "29/02/2024", true}},
        {12, "2019", {"12", "2019", "01/12/2019", "31/12/2019", true}},
        {1, "19", {"01", "0019", "01/01/0019", "31/01/0019", true}},
        {2, "2100", {"02", "2100", "01/02/2100", "28/02/2100", true}},
        {4, "2025", {"04", "2025", "01/04/2025", "30/04/2025", true}},
        {2, "20x4", antes},
        {2, "", antes},
        {2, "-204", antes},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ano);
        SetUp();
        TfrmCompetencia f;
        bool aberta = false;
        FormDriver::run(f, [&](FormDriver &dr) {
            escolher(dr, c.mes, c.ano);
            aberta = dr.isOpen();
        });
        EXPECT_EQ(atual(), c.esperado);
        const bool recusado = c.esperado == antes;
        EXPECT_EQ(aberta, recusado);
        EXPECT_EQ(Dialogs::shownTexts().size(), recusado ? 1 : 0);
    }
}

TEST_F(PeriodoFiscal, FecharKeepsTheDatesAndEscChangesNothing)
{
    {
        TfrmCompetencia f;
        FormDriver::run(f, [&](FormDriver &dr) { escolher(dr, 12, "2019"); });
    }
    {
        TfrmCompetencia f;
        FormDriver::run(f, [&](FormDriver &dr) {
            // opens on the period chosen
            EXPECT_EQ(f.cboMes->currentIndex(), 11);
            EXPECT_EQ(f.txtAno->text(), QStringLiteral("2019"));
            dr.click(QStringLiteral("cmdFechar"));
        });
    }
    EXPECT_EQ(atual(), (Periodo{"", "", "01/12/2019", "31/12/2019", true}));
    {
        // month and year emptied: it opens on the period's first day
        TfrmCompetencia f;
        FormDriver::run(f, [&](FormDriver &dr) {
            EXPECT_EQ(f.cboMes->currentIndex(), 11);
            EXPECT_EQ(f.txtAno->text(), QStringLiteral("2019"));
            dr.key(Qt::Key_Escape);
        });
    }
    EXPECT_EQ(atual(), (Periodo{"", "", "01/12/2019", "31/12/2019", true}));

    SetUp();
    TfrmCompetencia f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Competência Mês/Ano"));
        EXPECT_EQ(f.cboMes->currentIndex(), 2);
        EXPECT_EQ(f.cboMes->itemText(2), QStringLiteral("Março"));
        dr.type(QStringLiteral("txtAno"), QStringLiteral("7"));
        dr.key(Qt::Key_Escape);
    });
    EXPECT_EQ(atual(), (Periodo{"03", "2026", "17/03/2026", "17/03/2026", false}));
}

} // namespace
