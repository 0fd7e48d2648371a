// The printed correction letter: its fixed page line by line, the list of
// the 29 irregularities in two columns, typed lines beyond the five that fit
// (the closing text moves down, onto a second page when needed), and the
// form: its two main-form commands, the customer look-up and a letter
// printed with no customer looked up.
#include "tests/support/register_db.h"

#include "invoicing/correction_letter/correction_letter_form.h"
#include "invoicing/correction_letter/correction_letter_print.h"
#include "invoicing/invoicing_registration.h"

#include "core/access/form_launcher.h"
#include "core/kernel/calc_fields.h"
#include "core/korvat/korvat.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// the text at column 10 as the page shows it
QString em(int coluna, const QString &texto) { return QString(coluna - 1, QLatin1Char(' ')) + texto; }

CartaCorrecao carta()
{
    CartaCorrecao c;
    c.razao = QStringLiteral("CLIENTE EXEMPLO S/A");
    c.endereco = QStringLiteral("AV BRASIL, 2000");
    c.cidade = QStringLiteral("Maringá");
    c.uf = QStringLiteral("PR");
    c.referente1 = QStringLiteral("CORREÇÃO DE DOCUMENTO FISCAL");
    c.referente2 = QStringLiteral("E COMUNICAÇÃO DE INCORRECOES");
    c.nossaNF = QStringLiteral("123");
    c.nossaEmissao = QStringLiteral("05/03/2015");
    c.suaNF = QStringLiteral("4567");
    c.suaEmissao = QStringLiteral("06/03/2015");
    c.irregularidades = {QStringLiteral("08 - CFOP correto 5405"), QStringLiteral("22 - Aliquota 12%")};
    c.cidadeEmpresa = QStringLiteral("MARINGA");
    c.empresaFantasia = QStringLiteral("FERRAGENS MODELO");
    c.hoje = QDate(2026, 12, 16);
    return c;
}

TEST(CorrectionLetterPrint, TheFixedPageLineByLine)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    TextReport r;
    ImprimirCartaCorrecao(r, carta());
    ASSERT_EQ(r.Documento().pageCount(), 1);
    const ReportPage &p = r.Documento().pages.front();
    EXPECT_EQ(r.TamanhoQteLinhas, 66);
    EXPECT_EQ(r.TamanhoQteColunas, 96);
    EXPECT_EQ(r.OpcoesPreview.PreviewZoom, 159);
    const struct {
        int linha;
        QString texto;
    } casos[] = {
        {4, em(10, QStringLiteral("A"))},
        {5, em(10, QStringLiteral("CLIENTE EXEMPLO S/A"))},
        {7, em(10, QStringLiteral("Maringá-PR"))},
        {9, em(10, QStringLiteral("At.: Depto Fiscal"))},
        {11, em(10, QStringLiteral("Prezado(s) Senhore(s): REF: CORREÇÃO DE DOCUMENTO FISCAL"))},
        {12, em(38, QStringLiteral("E COMUNICAÇÃO DE INCORRECOES"))},
        {14, em(10, QStringLiteral("N/NOTA FISCAL No.:123        DE 05/03/2015"))},
        {15, em(10, QStringLiteral("S/NOTA FISCAL No.:4567       DE 06/03/2015"))},
        {21, em(10, QStringLiteral("+------------------------------[IRREGULARIDADES]-------------------------------+"))},
        {22, em(10, QStringLiteral("|01 - Razão Social") + QString(28, QLatin1Char(' ')) + QStringLiteral("16 - Quantidade Produto") +
                        QString(10, QLatin1Char(' ')) + QStringLiteral("|"))},
        {36, em(10, QStringLiteral("|15 - Nr de Lote") + QString(30 + 33, QLatin1Char(' ')) + QStringLiteral("|"))},
        {37, em(10, QLatin1Char('+') + QString(78, QLatin1Char('-')) + QLatin1Char('+'))},
        {38, em(10, QStringLiteral("Irregularidades:")) + QStringLiteral(" 08 - CFOP correto 5405")},
        {39, em(27, QStringLiteral("22 - Aliquota 12%"))},
        {40, QString()},
        {43, em(10, QStringLiteral("Favor considerar  todos  esses  itens  na  NF. Para evitar-se qualquer sanção"))},
        {46, em(10, QStringLiteral("devidamente carimbada, datada e assinada."))},
        {48, em(50, QStringLiteral("MARINGA") + QString(15, QLatin1Char(' ')) + QStringLiteral(",16 de dezembro de 2026"))},
        {53, em(30, QString(42, QLatin1Char('_')))},
        {54, em(30, QString(16, QLatin1Char(' ')) + QStringLiteral("LOCAL E DATA"))},
        {59, em(30, QString(12, QLatin1Char(' ')) + QStringLiteral("CARIMBO E ASSINATURA"))},
        {63, em(30, QString(42, QLatin1Char('_')))},
        {64, em(30, QStringLiteral("FERRAGENS MODELO"))},
    };
    for (const auto &c : casos)
        EXPECT_EQ(p.text(c.linha), c.texto) << c.linha;
    EXPECT_TRUE(p.text(2).contains(QStringLiteral("C A R T A  D E  C O R R E Ç Ã O")));
    EXPECT_EQ(p.cell(2, 10)->estilo & Estilo::Negrito, Estilo::Negrito);
    EXPECT_EQ(p.cell(5, 10)->estilo & Estilo::Negrito, Estilo::Negrito);
    EXPECT_EQ(p.lineCount(), 64);
    // the two columns hold the 29 kinds in order
    const auto &itens = IrregularidadesCarta();
    EXPECT_EQ(itens[13], QStringLiteral("14 - Nr Nota Fiscal"));
    EXPECT_EQ(itens[28], QStringLiteral("29 - Valor Extenso"));
    for (int i = 0; i < 15; ++i) {
        EXPECT_TRUE(p.text(22 + i).contains(itens[i])) << i;
        if (i + 15 < 29) {
            EXPECT_TRUE(p.text(22 + i).contains(itens[i + 15])) << i;
        }
    }
}

TEST(CorrectionLetterPrint, TypedLinesBeyondFiveMoveTheClosingTextAndLoseNothing)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    const struct {
        int digitadas, paginas, linhaFecho, paginaFecho;
    } casos[] = {{0, 1, 43, 1}, {5, 1, 43, 1}, {7, 1, 45, 1}, {8, 2, 1, 2}, {40, 2, 12, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitadas);
        CartaCorrecao carta1 = carta();
        carta1.irregularidades.clear();
        for (int i = 1; i <= c.digitadas; ++i)
            carta1.irregularidades << QStringLiteral("linha %1").arg(i);
        TextReport r;
        ImprimirCartaCorrecao(r, carta1);
        const ReportDocument &d = r.Documento();
        ASSERT_EQ(d.pageCount(), c.paginas);
        const QString todas = d.pages[0].lines().join(QLatin1Char('\n')) + QLatin1Char('\n') +
                              (c.paginas > 1 ? d.pages[1].lines().join(QLatin1Char('\n')) : QString());
        for (int i = 1; i <= c.digitadas; ++i)
            EXPECT_TRUE(todas.contains(QStringLiteral("linha %1\n").arg(i))) << i;
        EXPECT_TRUE(d.pages[c.paginaFecho - 1].text(c.linhaFecho).contains(QStringLiteral("Favor considerar")));
        if (c.digitadas == 0) {
            EXPECT_EQ(d.pages[0].text(38), em(10, QStringLiteral("Irregularidades:")));
        }
    }
}

class CorrectionLetterForm : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        InstalarCalculosPrincipais();
        RegistrarFormulariosFaturamento();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        db.insertCity(7, QStringLiteral("CURITIBA"));
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                            "CEP) VALUES (1, 10, 'J', 'EXEMPLO', 'CLIENTE EXEMPLO S/A', 7, 'AV BRASIL', 'CENTRO', "
                            "'80000-000')"));
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
};

TEST_F(CorrectionLetterForm, OpensFromBothEntriesOfTheMainMenu)
{
    for (const char *comando : {"MNUCartaCorrecao", "MNULancamentoCartadeCorrecao"}) {
        SCOPED_TRACE(comando);
        QString visto;
        FormDriver::onNextModal([&](FormDriver &d) {
            visto = d.form().Caption();
            d.key(Qt::Key_Escape);
        });
        EXPECT_TRUE(ExecutarItemMenu(QString::fromLatin1(comando)));
        EXPECT_EQ(visto, QStringLiteral("MANUTENÇÃO CARTA DE CORREÇÃO"));
    }
}

TEST_F(CorrectionLetterForm, TheCustomerIsLookedUpAndPrintedWithTheTypedLines)
{
    TCARTACORRECAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlCliente"))->text(), QStringLiteral("<...>"));
        // printed before any look-up: the addressee lines are empty
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_EQ(f.RELATORIO.Documento().pages.at(0).text(5), QString());
        d.type(QStringLiteral("txtCliente"), QStringLiteral("99"));
        d.key(QStringLiteral("txtCliente"), Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Registro não localizado !!! ")});
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCliente"));
        d.find<QLineEdit>(QStringLiteral("txtCliente"))->clear();
        d.type(QStringLiteral("txtCliente"), QStringLiteral("10"));
        d.key(QStringLiteral("txtCliente"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlCliente"))->text(), QStringLiteral("EXEMPLO"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtNossaNF"));
        d.focus(QStringLiteral("memIrregularidades"));
        d.type(QStringLiteral("08 - CFOP"));
        d.key(Qt::Key_Return); // a new line of the box
        d.type(QStringLiteral("22 - Aliquota"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("memIrregularidades"));
        d.key(Qt::Key_Down); // the next field
        EXPECT_NE(d.focusedName(), QStringLiteral("memIrregularidades"));
        d.click(QStringLiteral("cmdImprimir"));
        const ReportPage &p = f.RELATORIO.Documento().pages.at(0);
        EXPECT_EQ(p.text(5), em(10, QStringLiteral("CLIENTE EXEMPLO S/A")));
        EXPECT_EQ(p.text(6), em(10, QStringLiteral("AV BRASIL")));
        EXPECT_TRUE(p.text(7).startsWith(em(10, QStringLiteral("Curitiba-")))) << p.text(7).toStdString();
        EXPECT_EQ(p.text(38), em(10, QStringLiteral("Irregularidades:")) + QStringLiteral(" 08 - CFOP"));
        EXPECT_EQ(p.text(39), em(27, QStringLiteral("22 - Aliquota")));
        EXPECT_EQ(p.text(48).trimmed().section(QLatin1Char(','), 1), ExtensoMes(QDate::currentDate()));
        EXPECT_EQ(p.text(64), em(30, QStringLiteral("LOJA TESTE")));
    });
}

} // namespace
