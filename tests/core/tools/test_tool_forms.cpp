// The colour form, the calculator, the calendar, the date difference and the
// file picker, driven offscreen.
#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/encoding/ini_file.h"
#include "core/kernel/working_context.h"
#include "core/tools/calculator_form.h"
#include "core/tools/calendar_forms.h"
#include "core/tools/color_form.h"
#include "core/tools/color_settings.h"
#include "core/tools/date_names.h"
#include "core/tools/file_explorer.h"
#include "core/tools/tools_registration.h"
#include "core/ui/application.h"
#include "core/ui/colors.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"
#include "core/ui/tag.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ToolFormsTest : public ::testing::Test
{
protected:
    QTemporaryDir pasta;
    void SetUp() override
    {
        ResetWorkingContext();
        PastaSistema = pasta.path() + QLatin1Char('/');
        UsuarioAtual = QStringLiteral(" MARIA ");
    }
    void TearDown() override
    {
        TCores::EscolherCor = &TCores::DialogoCor;
        Dialogs::reset();
        FormRegistry::liberarInstancias();
        ResetWorkingContext();
    }
    QString arquivoCores() const { return pasta.filePath(QStringLiteral("MARIA.INI")); }
};

QColor fundo(const QWidget *w) { return w->palette().color(QPalette::Window); }
QColor base(const QWidget *w) { return w->palette().color(QPalette::Base); }
QColor texto(const QWidget *w) { return w->palette().color(QPalette::WindowText); }
QColor cor(const char *t) { return StringToColor(QString::fromLatin1(t)); }

} // namespace

TEST_F(ToolFormsTest, ColoursWithoutFileShowDefaultsAndWriteAllNine)
{
    TCores::EscolherCor = [](QWidget *, const QColor &, const QString &) { return std::optional<QColor>(); };
    TCores f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(CorTela, QStringLiteral("clSkyBlue"));
        EXPECT_EQ(CorLink, QStringLiteral("$00BBFFBB"));
        EXPECT_EQ(fundo(f.lblTela), cor("clSkyBlue"));
        EXPECT_EQ(texto(f.lblTexto), cor("clBlack"));
        EXPECT_EQ(base(f.txtEdicao), cor("clWindow"));
        EXPECT_EQ(base(f.txtFoco), cor("clBlue"));
        EXPECT_EQ(texto(f.lblDBTexto), cor("clBlue"));
        EXPECT_EQ(texto(f.lblLink), cor("$00BBFFBB"));
        EXPECT_EQ(texto(f.lblLeitura), cor("clWhite"));
        d.click(QStringLiteral("cmdTela")); // cancelled: nothing changes
        EXPECT_EQ(CorTela, QStringLiteral("clSkyBlue"));
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    ASSERT_TRUE(QFile::exists(arquivoCores())); // the trimmed user name
    const IniFile ini(arquivoCores());
    const char *const esperado[][3] = {
        {"CORES", "TELA", "clSkyBlue"},       {"CORES", "TEXTO", "clBlack"},         {"CORES", "EDICAO", "clWindow"},
        {"CORES", "FOCUS", "clBlue"},         {"CORES", "DBTEXTO", "clBlue"},        {"GERENCIADOR", "BOTAO", "clWhite"},
        {"GERENCIADOR", "LABEL", "clWhite"},  {"GRID", "LINK", "$00BBFFBB"},         {"GRID", "LEITURA", "clWhite"},
    };
    for (const auto &e : esperado) {
        SCOPED_TRACE(e[1]);
        EXPECT_TRUE(ini.ValueExists(QString::fromLatin1(e[0]), QString::fromLatin1(e[1])));
        EXPECT_EQ(ini.ReadString(QString::fromLatin1(e[0]), QString::fromLatin1(e[1]), QString()), QString::fromLatin1(e[2]));
    }
}

TEST_F(ToolFormsTest, ColoursReadBackKeptKeysAndDefaultsAndKeepTheChosenColour)
{
    {
        IniFile ini(arquivoCores());
        ini.WriteString(QStringLiteral("CORES"), QStringLiteral("TELA"), QStringLiteral("clRed"));
        ini.WriteString(QStringLiteral("GRID"), QStringLiteral("LINK"), QStringLiteral("$000000FF"));
        ini.WriteString(QStringLiteral("GERENCIADOR"), QStringLiteral("BOTAO"), QStringLiteral("clNavy"));
    }
    QList<QString> titulos;
    TCores::EscolherCor = [&](QWidget *, const QColor &atual, const QString &titulo) {
        titulos << titulo;
        EXPECT_EQ(atual, cor("clBlack")); // the dialog starts on the current colour
        return std::optional<QColor>(QColor(0x12, 0x34, 0x56));
    };
    TCores f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(CorTela, QStringLiteral("clRed"));          // kept in the file
        EXPECT_EQ(CorLink, QStringLiteral("$000000FF"));
        EXPECT_EQ(CorBotaoGerenciador, QStringLiteral("clNavy"));
        EXPECT_EQ(CorTexto, QStringLiteral("clBlack"));       // missing: the default
        EXPECT_EQ(CorLabelGerenciador, QStringLiteral("clWhite"));
        EXPECT_EQ(fundo(f.lblTela), QColor(Qt::red));
        EXPECT_EQ(texto(f.lblLink), QColor(Qt::red));
        d.click(QStringLiteral("cmdTexto"));
        EXPECT_EQ(CorTexto, QStringLiteral("$00563412"));
        EXPECT_EQ(texto(f.lblTexto), QColor(0x12, 0x34, 0x56));
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(titulos, QList<QString>({QStringLiteral("Cor do Texto")}));
    const IniFile ini(arquivoCores());
    EXPECT_EQ(ini.ReadString(QStringLiteral("CORES"), QStringLiteral("TEXTO"), QString()), QStringLiteral("$00563412"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("CORES"), QStringLiteral("TELA"), QString()), QStringLiteral("clRed"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("GRID"), QStringLiteral("LEITURA"), QString()), QStringLiteral("clWhite"));
}

TEST_F(ToolFormsTest, ColourFileStaysInTheProgramFolder)
{
    const std::pair<const char *, const char *> casos[] = {
        {" JOAO SILVA ", "JOAO SILVA.INI"},
        {"../../etc/x", "___.._etc_x.INI"},
        {"C:\\tmp\\a", "C__tmp_a.INI"},
    };
    for (const auto &[usuario, arquivo] : casos) {
        SCOPED_TRACE(usuario);
        UsuarioAtual = QString::fromLatin1(usuario);
        EXPECT_EQ(ArquivoCoresUsuario(), pasta.filePath(QString::fromLatin1(arquivo)));
    }
}

TEST_F(ToolFormsTest, CalculatorButtonsAndKeyboard)
{
    TCalculadora f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.resultLabel->text(), QStringLiteral("0.0000")); // cleared on creation
        EXPECT_EQ(Tag(f.cmdSinal), int('#'));
        EXPECT_EQ(Tag(f.cmdSubtrair), int('-'));
        for (const char *b : {"cmd2", "cmdSomar", "cmd3", "cmdIgual"})
            d.click(QString::fromLatin1(b));
        EXPECT_EQ(f.resultLabel->text(), QStringLiteral("5,0000"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("cmdIgual"));
        ASSERT_EQ(f.ListBox1->count(), 2);
        EXPECT_EQ(f.ListBox1->item(0)->text(), QStringLiteral("+         2,0000"));
        EXPECT_EQ(f.ListBox1->item(1)->text(), QStringLiteral("+         3,0000"));
        EXPECT_EQ(f.ListBox1->currentRow(), 1);

        d.type(QStringLiteral("c200+10"));
        d.click(QStringLiteral("cmdPercentual"));
        EXPECT_EQ(f.resultLabel->text(), QStringLiteral("220,0000"));
        d.type(QStringLiteral("5/0="));
        EXPECT_EQ(f.resultLabel->text(), QStringLiteral("Error"));
        d.type(QStringLiteral("7"));
        d.key(Qt::Key_Backspace);
        EXPECT_EQ(f.resultLabel->text(), QStringLiteral("Error"));
        d.type(QStringLiteral("C12"));
        d.key(Qt::Key_Backspace);
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.resultLabel->text(), QStringLiteral("1"));
        EXPECT_EQ(f.ListBox1->count(), 1);
        d.key(Qt::Key_T, Qt::ControlModifier);
        EXPECT_FALSE(d.isOpen());
    });
    // callers hand a value in and read it back
    f.SetValor(Decimal::fromString(QStringLiteral("99.9")));
    EXPECT_EQ(f.GetVisor(), QStringLiteral("99,9000"));
    EXPECT_EQ(f.GetValor(), Decimal::fromString(QStringLiteral("99.9")));
}

TEST_F(ToolFormsTest, CalendarKeysAndTheLauncher)
{
    RegistrarFerramentas();
    for (const char *c : {"TCores", "TAjuda", "TCalculadora", "TCalendario", "TDifData", "TFileExplorer", "TfrmIPInternet"})
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(c))) << c;

    TCalendario f;
    EXPECT_EQ(f.MonthCalendar1->firstDayOfWeek(), Qt::Sunday);
    f.setData(QDate(2024, 2, 29));
    EXPECT_EQ(f.Caption(), TituloCalendario(QDate(2024, 2, 29)));
    QString aberto;
    FormDriver::run(f, [&](FormDriver &d) {
        d.focus(QStringLiteral("MonthCalendar1"));
        const std::pair<Qt::Key, QDate> passos[] = {
            {Qt::Key_Right, QDate(2025, 2, 28)}, // no 29 February in 2025
            {Qt::Key_Up, QDate(2025, 3, 28)},
            {Qt::Key_Down, QDate(2025, 2, 28)},
            {Qt::Key_Left, QDate(2024, 2, 28)},
        };
        for (const auto &[tecla, data] : passos) {
            d.key(tecla);
            EXPECT_EQ(f.Data(), data);
            EXPECT_EQ(f.Caption(), TituloCalendario(data));
        }
        FormDriver::onNextModal([&](FormDriver &dif) { aberto = dif.form().Caption(); });
        d.key(Qt::Key_F10);
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(aberto, QStringLiteral("Diferença entre datas"));
}

TEST_F(ToolFormsTest, DateDifferenceBothWays)
{
    TDifData f;
    QStringList erros;
    Application::setExceptionHandler([&](QObject *, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const ConvertError &c) {
            erros << c.message();
        }
    });
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.txtDataInicial->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(f.txtDias->text(), QStringLiteral("30"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtDataInicial"));
        f.txtDataInicial->setText(QStringLiteral("31/01/2024"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.lblSemanaInicial->text(), QStringLiteral("QUARTA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtDias"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.txtDataFinal->text(), QStringLiteral("01/03/2024")); // 2024 is a leap year
        EXPECT_EQ(f.lblSemanaFinal->text(), QStringLiteral("SEXTA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtDataFinal"));
        f.txtDataFinal->setText(QStringLiteral("25/12/2023"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.txtDias->text(), QStringLiteral("-37"));
        EXPECT_EQ(f.lblSemanaFinal->text(), QStringLiteral("SEGUNDA"));

        d.focus(QStringLiteral("txtDataInicial"));
        f.txtDataInicial->setText(QStringLiteral("31/02/2024"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtDataInicial")); // stays on the bad date
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    Application::setExceptionHandler(nullptr);
    EXPECT_EQ(erros, QStringList({QStringLiteral("'31/02/2024' is not a valid date")}));
}

TEST_F(ToolFormsTest, FilePickerAnswersThePathOrNothing)
{
    for (const char *nome : {"b.txt", "A.xml"}) {
        QFile arq(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    }
    QDir(pasta.path()).mkdir(QStringLiteral("sub"));
    {
        TFileExplorer f;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(f.Pasta(), QDir(pasta.path()).absolutePath());
            EXPECT_TRUE(f.lblPasta->text().endsWith(QStringLiteral("*.*")));
            ASSERT_EQ(f.lstArquivos->count(), 2); // files only
            EXPECT_EQ(f.lstArquivos->item(0)->text(), QStringLiteral("A.xml"));
            RetornoPesquisa = QStringLiteral("resto");
            d.key(Qt::Key_Escape);
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_TRUE(RetornoPesquisa.isEmpty());
    }
    TFileExplorer f;
    const int r = FormDriver::run(f, [&](FormDriver &) {
        QListWidgetItem *item = f.lstArquivos->item(1);
        const QPoint em = f.lstArquivos->visualItemRect(item).center();
        // a double click as the window system delivers it: a click, then the second press
        QTest::mouseClick(f.lstArquivos->viewport(), Qt::LeftButton, Qt::NoModifier, em);
        QTest::mouseDClick(f.lstArquivos->viewport(), Qt::LeftButton, Qt::NoModifier, em);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(RetornoPesquisa, QDir::toNativeSeparators(pasta.filePath(QStringLiteral("b.txt"))));
}
