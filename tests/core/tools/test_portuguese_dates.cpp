// The calendar and the date-difference form write month and weekday names in
// Portuguese whatever the workstation's language. The suite runs once more
// with LANG=C (see CMakeLists.txt); here the default locale is English too.
#include "core/tools/calendar_forms.h"
#include "core/tools/date_names.h"
#include "core/ui/form_driver.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class DatasEmPortugues : public ::testing::Test
{
protected:
    QLocale anterior;
    QByteArray lang = qgetenv("LANG");
    void SetUp() override
    {
        qputenv("LANG", "C");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        QLocale::setDefault(anterior);
        qputenv("LANG", lang);
    }
};

TEST_F(DatasEmPortugues, CalendarioComNomesEmPortugues)
{
    ASSERT_EQ(QLocale().language(), QLocale::English);
    TCalendario f;
    f.setData(QDate(2024, 2, 29));
    EXPECT_EQ(f.Caption(), QStringLiteral("Quinta-feira, 29 de fevereiro de 2024"));
    EXPECT_EQ(f.MonthCalendar1->locale().language(), QLocale::Portuguese);

    FormDriver::run(f, [&](FormDriver &d) {
        // the month on the calendar's own title bar
        const auto *mes = f.MonthCalendar1->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(mes, nullptr);
        EXPECT_EQ(mes->text().toLower(), QStringLiteral("fevereiro"));
        // the weekday headings, the week starting on Sunday
        const auto *grade = f.MonthCalendar1->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(grade, nullptr);
        const QAbstractItemModel *m = grade->model();
        const QString domingo = m->data(m->index(0, 1)).toString().toLower();
        const QString sabado = m->data(m->index(0, 7)).toString().toLower();
        EXPECT_TRUE(domingo.startsWith(QStringLiteral("dom"))) << domingo.toStdString();
        EXPECT_TRUE(sabado.startsWith(QStringLiteral("sáb"))) << sabado.toStdString();
        d.key(Qt::Key_Up);
        EXPECT_EQ(mes->text().toLower(), QStringLiteral("março"));
        EXPECT_EQ(f.Caption(), QStringLiteral("Sexta-feira, 29 de março de 2024"));
        d.key(Qt::Key_Escape);
    });
}

TEST_F(DatasEmPortugues, DiferencaEntreDatasComDiasDaSemanaEmPortugues)
{
    TDifData f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.txtDataInicial->setText(QStringLiteral("29/02/2024"));
        f.ConfirmarDataInicial();
        EXPECT_EQ(f.lblSemanaInicial->text(), QStringLiteral("QUINTA"));
        f.txtDias->setText(QStringLiteral("2"));
        f.ConfirmarDias();
        EXPECT_EQ(f.txtDataFinal->text(), QStringLiteral("02/03/2024"));
        EXPECT_EQ(f.lblSemanaFinal->text(), QStringLiteral("SÁBADO"));
        d.key(Qt::Key_Escape);
    });
}

TEST_F(DatasEmPortugues, LocaleDasDatas)
{
    const QLocale l = LocaleDasDatas();
    EXPECT_EQ(l.language(), QLocale::Portuguese);
    EXPECT_EQ(l.territory(), QLocale::Brazil);
    EXPECT_EQ(l.toString(QDate(2024, 12, 25), QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")),
              QStringLiteral("quarta-feira, 25 de dezembro de 2024"));
}

} // namespace
