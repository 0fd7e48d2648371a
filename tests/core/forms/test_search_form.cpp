// The search base: both filter styles, F5, positioning while typing, the
// pick with the Return handed back to the caller, the answers on Esc, the
// row count and the even-row colour.
#include "forms_fixture.h"

#include "core/ui/colors.h"
#include "core/ui/form_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

QString contagem(PesquisaBase &f) { return f.SB->findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text(); }
QString atual(PesquisaBase &f, const QString &campo) { return f.PESQUISA.FieldByName(campo).AsString(); }

// a caller with a city code field: F1 opens the search, the pick goes into
// the field and the Return the search sends moves the focus on
class Chamador : public Form
{
public:
    Chamador()
    {
        setObjectName(QStringLiteral("Chamador"));
        setNavigationKeys(true);
        auto *l = new QFormLayout(this);
        txtCidade = new QLineEdit(this);
        txtCidade->setObjectName(QStringLiteral("txtCidade"));
        txtNome = new QLineEdit(this);
        txtNome->setObjectName(QStringLiteral("txtNome"));
        l->addRow(QStringLiteral("Cidade"), txtCidade);
        l->addRow(QStringLiteral("Nome"), txtNome);
    }
    QLineEdit *txtCidade;
    QLineEdit *txtNome;

protected:
    bool FormKeyDown(QKeyEvent *e) override
    {
        if (e->key() != Qt::Key_F1)
            return Form::FormKeyDown(e);
        TPESQUISA_CIDADE p;
        const QString c = ExecutarPesquisa(p);
        if (!c.isEmpty())
            txtCidade->setText(c);
        return true;
    }
};

class SearchTest : public FormsTest
{
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        cidade(1, QStringLiteral("CURITIBA"));
        cidade(2, QStringLiteral("LONDRINA"));
        cidade(3, QStringLiteral("CASCAVEL"));
        cidade(4, QStringLiteral("LAPA"));
        cidade(5, QStringLiteral("CURIUVA"));
    }
};

TEST_F(SearchTest, ShowsAllRowsThenF5FiltersByPrefix)
{
    TPESQUISA_CIDADE f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.PESQUISA.RecordCount(), 5);
        EXPECT_EQ(contagem(f), QStringLiteral("5 Registro(s) "));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtPesquisa"));
        d.type(QStringLiteral("cu"));
        EXPECT_EQ(f.txtPesquisa->text(), QStringLiteral("CU"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.PESQUISA.RecordCount(), 2);
        EXPECT_EQ(contagem(f), QStringLiteral("2 Registro(s) "));
        EXPECT_EQ(atual(f, QStringLiteral("DESCRICAO")), QStringLiteral("CURITIBA"));
    });
}

TEST_F(SearchTest, TypingPositionsOnTheFirstLoadedRowWithThatPrefix)
{
    TPESQUISA_CIDADE f;
    FormDriver::run(f, [&](FormDriver &d) {
        const struct {
            const char *tecla, *esperado;
        } passos[] = {{"l", "LAPA"}, {"o", "LONDRINA"}, {"x", "LONDRINA"}};
        for (const auto &p : passos) {
            d.type(QString::fromLatin1(p.tecla));
            EXPECT_EQ(atual(f, QStringLiteral("DESCRICAO")), QString::fromLatin1(p.esperado)) << p.tecla;
        }
        EXPECT_EQ(f.PESQUISA.RecordCount(), 5); // positioning does not filter
    });
}

TEST_F(SearchTest, PickFillsTheCallersFieldAndMovesItsFocusOn)
{
    Chamador c;
    FormDriver::run(c, [&](FormDriver &d) {
        d.focus(QStringLiteral("txtCidade"));
        FormDriver::onNextModal([](FormDriver &s) {
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("lon"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        d.processEvents();
        EXPECT_EQ(RetornoPesquisa, QStringLiteral("2"));
        EXPECT_EQ(c.txtCidade->text(), QStringLiteral("2"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtNome"));
    });
}

TEST_F(SearchTest, EscAnswersAndTheCallerTakesZeroAsNothingPicked)
{
    Chamador c;
    FormDriver::run(c, [&](FormDriver &d) {
        d.focus(QStringLiteral("txtCidade"));
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Escape); });
        d.key(Qt::Key_F1);
        d.processEvents();
        EXPECT_EQ(RetornoPesquisa, QStringLiteral("0"));
        EXPECT_EQ(c.txtCidade->text(), QString());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCidade")); // no Return after Esc
    });

    // a search answering the empty text, and the close box leaving the answer as it was
    DefinicaoPesquisa def = TPESQUISA_CIDADE::definicao();
    def.respostaEsc.clear();
    RetornoPesquisa = QStringLiteral("9");
    PesquisaBase vazio(def);
    FormDriver::run(vazio, [](FormDriver &s) { s.key(Qt::Key_Escape); });
    EXPECT_EQ(RetornoPesquisa, QString());
    RetornoPesquisa = QStringLiteral("9");
    PesquisaBase caixa(def);
    FormDriver::run(caixa, [](FormDriver &s) { s.closeWindow(); });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("9"));
}

TEST_F(SearchTest, EvenRowsArePaintedMoneyGreen)
{
    TPESQUISA_CIDADE f;
    FormDriver::run(f, [&](FormDriver &) {
        DataSetModel *m = f.dbgPesquisa->dataModel();
        const QColor verde = StringToColor(QStringLiteral("clMoneyGreen"));
        // column 0 is the code; the name column has its own tint
        EXPECT_NE(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), verde);
        EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), verde);
        EXPECT_NE(m->data(m->index(2, 0), Qt::BackgroundRole).value<QColor>(), verde);
        EXPECT_EQ(m->data(m->index(3, 0), Qt::BackgroundRole).value<QColor>(), verde);
    });
}

class CollectorTest : public FormsTest
{
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        cobrador(1, QStringLiteral("ANTONIO"));
        cobrador(2, QStringLiteral("BRUNO"));
        cobrador(3, QStringLiteral("BEATRIZ"));
    }
};

TEST_F(CollectorTest, KeysAreCollectedUpToThirtyOneCharacters)
{
    TPESQUISA_COBRADOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(contagem(f), QStringLiteral("3 REGISTRO(S) "));
        d.type(QStringLiteral("br"));
        EXPECT_EQ(f.lblPesquisa->text(), QStringLiteral("BR"));
        EXPECT_EQ(atual(f, QStringLiteral("NOME")), QStringLiteral("BRUNO"));
        d.key(Qt::Key_Backspace);
        EXPECT_EQ(f.lblPesquisa->text(), QStringLiteral("B"));
        EXPECT_EQ(atual(f, QStringLiteral("NOME")), QStringLiteral("BEATRIZ"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.PESQUISA.RecordCount(), 2);
        EXPECT_EQ(contagem(f), QStringLiteral("2 REGISTRO(S) "));
        d.type(QString(29, QLatin1Char('x'))); // 30 characters
        d.type(QStringLiteral("y"));             // the 31st is taken
        EXPECT_EQ(f.lblPesquisa->text().size(), 31);
        d.type(QStringLiteral("z"));             // the 32nd is ignored
        EXPECT_EQ(f.lblPesquisa->text(), QStringLiteral("B") + QString(29, QLatin1Char('X')) + QStringLiteral("Y"));
        QApplication::clipboard()->setText(QStringLiteral("an"));
        d.key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.lblPesquisa->text(), QStringLiteral("AN"));
        d.key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("AN"));
    });
}

TEST_F(CollectorTest, EnterOnAnEmptyListWarnsAndStaysOpen)
{
    TPESQUISA_COBRADOR f;
    RetornoPesquisa = QStringLiteral("7");
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("zz"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.PESQUISA.RecordCount(), 0);
        d.key(Qt::Key_Return);
        EXPECT_TRUE(d.isOpen());
        d.key(Qt::Key_Backspace);
        d.key(Qt::Key_Backspace);
        d.key(Qt::Key_F5);
        d.type(QStringLiteral("be"));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("NENHUM REGISTRO SELECIONADO !!!")});
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("3"));
}

} // namespace
