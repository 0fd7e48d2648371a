// The search base: both filter styles, F5, positioning while typing, the
// pick with the Return handed back to the caller, the answers on Esc, the
// row count and the even-row colour; the rows read a packet at a time, and
// typed "%" and "_" taken as they are.
#include "forms_fixture.h"

#include "tests/support/table_reads.h"

#include "core/ui/application.h"
#include "core/ui/colors.h"
#include "core/ui/form_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QThread>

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

// ---- rows read a packet at a time

// 60 cities "CIDADE 01" ... "CIDADE 60", codes 101 ... 160; a packet of 25
// rows is more than the grid shows, so only scrolling asks for the next
class PacketSearchTest : public FormsTest
{
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        ::Query q(&dm.CONEXAO);
        q.setParamCheck(false);
        q.setSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 60) DO BEGIN "
                                "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) "
                                "VALUES (100 + :I, 'CIDADE ' || LPAD(:I, 2, '0'), 'PR', 1); I = I + 1; END END"));
        q.ExecSQL();
    }
    static DefinicaoPesquisa definicao(const QString &ordem = QStringLiteral("DESCRICAO"))
    {
        DefinicaoPesquisa d = TPESQUISA_CIDADE::definicao();
        d.sql = QStringLiteral("select * from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO ORDER BY ") + ordem;
        d.pacote = 25;
        return d;
    }
    static QString nome(int i) { return QStringLiteral("CIDADE %1").arg(i, 2, 10, QLatin1Char('0')); }
    // the names the grid shows, top to bottom
    static QStringList nomesNaGrade(PesquisaBase &f)
    {
        DataSetModel *m = f.dbgPesquisa->dataModel();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->data(m->index(r, 1)).toString();
        return out;
    }
    // scrolls the grid to its last row until no packet is left
    static void rolarAteOFim(FormDriver &d, PesquisaBase &f)
    {
        for (int i = 0; i < 10 && f.dbgPesquisa->dataModel()->canFetchMore(QModelIndex()); ++i) {
            f.dbgPesquisa->scrollToBottom();
            d.processEvents();
        }
    }
};

TEST_F(PacketSearchTest, ShowsTheFirstPacketAndScrollingBringsTheRestInOrder)
{
    PesquisaBase f(definicao());
    FormDriver::run(f, [&](FormDriver &d) {
        d.processEvents();
        EXPECT_EQ(f.PESQUISA.RecordCount(), 25);
        EXPECT_EQ(f.dbgPesquisa->dataModel()->rowCount(), 25);
        EXPECT_EQ(contagem(f), QStringLiteral("60 Registro(s) ")); // every row the filter takes
        EXPECT_EQ(atual(f, QStringLiteral("DESCRICAO")), nome(1));

        rolarAteOFim(d, f);
        QStringList esperados;
        for (int i = 1; i <= 60; ++i)
            esperados << nome(i);
        EXPECT_EQ(nomesNaGrade(f), esperados);
        EXPECT_EQ(contagem(f), QStringLiteral("60 Registro(s) "));
        // the packets came in below: the record and the view stayed where they were
        EXPECT_EQ(atual(f, QStringLiteral("DESCRICAO")), nome(1));
        EXPECT_EQ(f.dbgPesquisa->currentIndex().row(), 0);
        EXPECT_GT(f.dbgPesquisa->verticalScrollBar()->value(), 0);

        // F5: the count of the filtered rows, of which a packet is read
        d.type(QStringLiteral("cidade 0"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(contagem(f), QStringLiteral("9 Registro(s) "));
        EXPECT_EQ(f.PESQUISA.RecordCount(), 9);
        d.key(Qt::Key_Backspace);
        d.key(Qt::Key_Backspace);
        d.key(Qt::Key_F5);
        EXPECT_EQ(contagem(f), QStringLiteral("60 Registro(s) "));
        EXPECT_EQ(f.PESQUISA.RecordCount(), 25);
    });
}

// Typing asks the database for the first row at or after the text, in the
// list's order: a row among those read is taken where it is; another is
// read from (the rows before it are not read); no row beginning with the
// text leaves the grid where it was. A list in no column's order is searched
// by name among its rows, read on until one matches.
TEST_F(PacketSearchTest, PositioningAsksForTheFirstRowAtOrAfterTheText)
{
    const struct {
        const char *ordem, *texto, *esperado;
        int lidas;     // rows read once the text is typed
        int linhaAtual; // the record's row among them
    } casos[] = {
        {"DESCRICAO", "cidade 2", "CIDADE 20", 25, 19}, // in the first packet
        {"DESCRICAO", "cidade 4", "CIDADE 40", 21, 0},  // past it: read from there on, to the end
        {"DESCRICAO", "cidade 1", "CIDADE 10", 25, 9},
        // no such name: the record stays where "CIDADE 30" put it
        {"DESCRICAO", "cidade 305", "CIDADE 30", 25, 0},
        {"DESCRICAO", "zz", "CIDADE 01", 25, 0}, // past every name
        // a list in no column's order
        {"CIDADE DESC", "cidade 01", "CIDADE 01", 60, 59},
        {"CIDADE DESC", "cidade 305", "CIDADE 30", 60, 30},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.ordem) + " / " + c.texto);
        PesquisaBase f(definicao(QString::fromLatin1(c.ordem)));
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QString::fromLatin1(c.texto));
            EXPECT_EQ(atual(f, QStringLiteral("DESCRICAO")), QString::fromLatin1(c.esperado));
            EXPECT_EQ(f.PESQUISA.RecordCount(), c.lidas);
            EXPECT_EQ(f.PESQUISA.RecNo() - 1, c.linhaAtual);
            // the grid has the rows read and stands on the record
            EXPECT_EQ(f.dbgPesquisa->dataModel()->rowCount(), c.lidas);
            EXPECT_EQ(f.dbgPesquisa->currentIndex().row(), f.PESQUISA.RecNo() - 1);
            EXPECT_EQ(contagem(f), QStringLiteral("60 Registro(s) ")); // the list's, whatever was read
        });
    }
}

// Read from a row, the list is read back a packet at a time as the grid is
// moved above its first row, and from its start on Ctrl+Home; F5 filters
// the whole table again.
TEST_F(PacketSearchTest, MovingAboveTheRowsReadFromAPointReadsTheRowsBefore)
{
    PesquisaBase f(definicao());
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("cidade 4"));
        ASSERT_EQ(f.PESQUISA.RecordCount(), 21);
        f.dbgPesquisa->setFocus();
        d.key(Qt::Key_Up);
        // the packet before CIDADE 40 (CIDADE 15 to 39), and the move onto CIDADE 39
        EXPECT_EQ(atual(f, QStringLiteral("DESCRICAO")), nome(39));
        EXPECT_EQ(nomesNaGrade(f).value(0), nome(15));
        EXPECT_EQ(nomesNaGrade(f).size(), 46);
        EXPECT_EQ(f.dbgPesquisa->currentIndex().row(), f.PESQUISA.RecNo() - 1);
        // up to the first row read, and once more: fewer than a packet is left, the list's start
        f.PESQUISA.First();
        d.processEvents();
        d.key(Qt::Key_Up);
        EXPECT_EQ(atual(f, QStringLiteral("DESCRICAO")), nome(14));
        EXPECT_EQ(nomesNaGrade(f).value(0), nome(1));

        // Ctrl+Home: the list from its start
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("5")); // "CIDADE 45"
        ASSERT_EQ(nomesNaGrade(f).value(0), nome(45));
        f.dbgPesquisa->setFocus();
        d.key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(atual(f, QStringLiteral("DESCRICAO")), nome(1));
        EXPECT_EQ(f.PESQUISA.RecordCount(), 25);

        // F5 filters the table, not the rows read from a point
        f.setTextoPesquisa(QStringLiteral("CIDADE 45"));
        f.Posicionar();
        ASSERT_EQ(nomesNaGrade(f).value(0), nome(45));
        f.setTextoPesquisa(QStringLiteral("CIDADE 4"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.PESQUISA.RecordCount(), 10);
        EXPECT_EQ(contagem(f), QStringLiteral("10 Registro(s) "));
        EXPECT_EQ(nomesNaGrade(f).value(0), nome(40));
    });
}

// Typing a name near the end of a long list reads about a packet of it, not
// every row before the name: also in the list of an empty text, whose name
// filter takes every name; a search after it still filters by its text.
TEST_F(FormsTest, TypingANameAtTheEndOfALongListReadsLittleOfIt)
{
    ::Query q(&dm.CONEXAO);
    q.setParamCheck(false);
    q.setSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
                            "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) "
                            "VALUES (:I, IIF(:I > 2990, 'ZONA ', 'CIDADE ') || LPAD(:I, 4, '0'), 'PR', 1); "
                            "I = I + 1; END END"));
    q.ExecSQL();
    PesquisaBase f(TPESQUISA_CIDADE::definicao());
    FormDriver::run(f, [&](FormDriver &d) {
        const long long antes = LinhasLidas(dm.CONEXAO, QStringLiteral("CIDADE"));
        d.type(QStringLiteral("z"));
        EXPECT_EQ(atual(f, QStringLiteral("CIDADE")), QStringLiteral("2991"));
        const long long lidas = LinhasLidas(dm.CONEXAO, QStringLiteral("CIDADE")) - antes;
        EXPECT_LE(lidas, 2 * f.definicao().pacote) << lidas;

        f.Pesquisar(QString());
        d.processEvents();
        ASSERT_EQ(atual(f, QStringLiteral("CIDADE")), QStringLiteral("1"));
        const long long antesVazio = LinhasLidas(dm.CONEXAO, QStringLiteral("CIDADE"));
        f.setTextoPesquisa(QStringLiteral("z"));
        f.Posicionar();
        EXPECT_EQ(atual(f, QStringLiteral("CIDADE")), QStringLiteral("2991"));
        const long long lidasVazio = LinhasLidas(dm.CONEXAO, QStringLiteral("CIDADE")) - antesVazio;
        EXPECT_LE(lidasVazio, 2 * f.definicao().pacote) << lidasVazio;

        f.Pesquisar(QStringLiteral("CIDADE 000"));
        d.processEvents();
        EXPECT_EQ(f.PESQUISA.RecordCount(), 9);
        EXPECT_EQ(atual(f, QStringLiteral("CIDADE")), QStringLiteral("1"));
    });
}

// The first rows are on show before the list is counted; a count that a
// later list overtook is dropped.
TEST_F(PacketSearchTest, TheFirstRowsComeBeforeTheCount)
{
    PesquisaBase f(definicao());
    f.show();
    EXPECT_EQ(f.PESQUISA.RecordCount(), 25);
    EXPECT_EQ(contagem(f), QString());
    f.Pesquisar(QStringLiteral("CIDADE 0"));
    QApplication::processEvents();
    EXPECT_EQ(contagem(f), QStringLiteral("9 Registro(s) "));
    f.hide();
}

// A search whose lists are each counted by a statement of the test's own.
class PesquisaContada : public PesquisaBase
{
public:
    using PesquisaBase::PesquisaBase;
    void listar(const QString &prefixo, const QString &sqlContagem)
    {
        PararContagem();
        PESQUISA.Close();
        SQL_PESQUISA.setParam(QStringLiteral("DESCRICAO"), prefixo);
        PESQUISA.Open();
        PESQUISA.First();
        MostrarContagem(sqlContagem);
    }
};

// A count still reading, on the search's second connection, when the user
// asks for another list is stopped on the engine: the new list's first rows
// come at once and its own count follows (a count left running would hold
// the count's connection for hours, and the second count would never come).
TEST_F(PacketSearchTest, ACountStillRunningStopsForTheNextListOnTwoConnections)
{
    const QString semFim = QStringLiteral("EXECUTE BLOCK RETURNS (N BIGINT) AS BEGIN N = 0; "
                                          "WHILE (N < 100000000000) DO N = N + 1; SUSPEND; END");
    // the count on show, once it comes (the first opens the count's connection)
    const auto contada = [](PesquisaBase &f) {
        for (int i = 0; i < 2000 && contagem(f).isEmpty(); ++i) {
            QThread::msleep(5);
            QApplication::processEvents();
        }
        return contagem(f);
    };
    PesquisaContada f(definicao());
    f.show();
    ASSERT_EQ(contada(f), QStringLiteral("60 Registro(s) "));
    f.listar(QStringLiteral("CIDADE"), semFim);
    QApplication::processEvents(); // the endless count is taken up and reads
    QThread::msleep(200);
    QApplication::processEvents();
    ASSERT_EQ(contagem(f), QString());
    ASSERT_GT(TrabalhosDeFundoPendentes(), 0);

    // the user types again: the same list, counted as it should be
    f.listar(QStringLiteral("CIDADE"), QStringLiteral("SELECT COUNT(*) FROM CIDADE WHERE DESCRICAO STARTING WITH :DESCRICAO"));
    EXPECT_EQ(f.PESQUISA.RecordCount(), 25);
    EXPECT_EQ(atual(f, QStringLiteral("DESCRICAO")), nome(1));
    EXPECT_EQ(contagem(f), QString()); // the first rows before their count
    EXPECT_EQ(contada(f), QStringLiteral("60 Registro(s) "));
    f.hide();
}

// the count of every row for an empty text leaves out the rows whose name
// is null, as the list does
TEST_F(FormsTest, SearchCountLeavesOutRowsWithoutAName)
{
    exec(QStringLiteral("INSERT INTO CONFERENTE (EMPRESA, CODIGO, NOME) VALUES (1, 1, 'ANA')"));
    exec(QStringLiteral("INSERT INTO CONFERENTE (EMPRESA, CODIGO, NOME) VALUES (1, 2, 'BIA')"));
    exec(QStringLiteral("INSERT INTO CONFERENTE (EMPRESA, CODIGO, NOME) VALUES (1, 3, 'CAIO')"));
    exec(QStringLiteral("INSERT INTO CONFERENTE (EMPRESA, CODIGO, NOME) VALUES (1, 4, NULL)"));
    DefinicaoPesquisa d = TPESQUISA_COBRADOR::definicao();
    d.sql = QStringLiteral("select * from CONFERENTE Where NOME STARTING WITH :NOME ORDER BY NOME");
    d.campoChave = QStringLiteral("CODIGO");
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70}, {QStringLiteral("NOME"), QStringLiteral("Nome"), 300}};
    d.pacote = 2; // the first packet leaves a row unread: the database counts
    PesquisaBase f(d);
    FormDriver::run(f, [&](FormDriver &) { EXPECT_EQ(contagem(f), QStringLiteral("3 REGISTRO(S) ")); });
}

// "%" and "_" typed into a prefix search are characters of the name; in a
// search that matches the whole text (LIKE) they are escaped
TEST_F(SearchTest, TypedPercentAndUnderscoreAreNotWildcards)
{
    cidade(6, QStringLiteral("50% DESCONTO"));
    cidade(7, QStringLiteral("500 DESCONTO"));
    cidade(8, QStringLiteral("A_B"));
    cidade(9, QStringLiteral("AXB"));
    DefinicaoPesquisa inteiro = TPESQUISA_CIDADE::definicao();
    inteiro.sql = QStringLiteral("select * from CIDADE Where DESCRICAO LIKE :DESCRICAO ESCAPE '\\' ORDER BY DESCRICAO");
    inteiro.prefixo = false;
    const struct {
        bool prefixo;
        const char *texto;
        QStringList achados;
    } casos[] = {
        {true, "50%", {QStringLiteral("50% DESCONTO")}},
        {true, "A_", {QStringLiteral("A_B")}},
        {true, "%", {}},
        {false, "A_B", {QStringLiteral("A_B")}},
        {false, "50%", {}},
        {false, "%", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        PesquisaBase f(c.prefixo ? TPESQUISA_CIDADE::definicao() : inteiro);
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(f.PESQUISA.RecordCount(), 9); // every row on show, either way
            d.type(QString::fromLatin1(c.texto));
            d.key(Qt::Key_F5);
            QStringList achados;
            for (f.PESQUISA.First(); !f.PESQUISA.Eof(); f.PESQUISA.Next())
                achados << atual(f, QStringLiteral("DESCRICAO"));
            EXPECT_EQ(achados, c.achados);
        });
    }
}

// The filter takes no more than the name column holds (DESCRICAO and NOME
// are VARCHAR(50), UF VARCHAR(2)), so F5 binds what the column can take;
// control characters pasted into it are dropped.
TEST_F(SearchTest, FilterIsHeldToTheNameColumn)
{
    DefinicaoPesquisa inteiro = TPESQUISA_CIDADE::definicao();
    inteiro.sql = QStringLiteral("select * from CIDADE Where DESCRICAO LIKE :DESCRICAO ESCAPE '\\' ORDER BY DESCRICAO");
    inteiro.prefixo = false;
    DefinicaoPesquisa uf = TPESQUISA_CIDADE::definicao();
    uf.sql = QStringLiteral("select * from CIDADE Where UF STARTING WITH :UF ORDER BY UF");
    uf.campoNome = QStringLiteral("UF");
    uf.estilo = EstiloFiltro::Coletor;
    const DefinicaoPesquisa cidade = TPESQUISA_CIDADE::definicao();
    const DefinicaoPesquisa coletor = TPESQUISA_COBRADOR::definicao();
    const struct {
        const char *caso;
        const DefinicaoPesquisa &def;
        QString digitado, colado, mantido;
        int achados;
    } casos[] = {
        {"typed past the column", cidade, QString(60, QLatin1Char('c')), {}, QString(50, QLatin1Char('C')), 0},
        {"pasted past the column", cidade, {}, QString(60, QLatin1Char('c')), QString(50, QLatin1Char('C')), 0},
        // escaped, "%" would make the bound text 51 characters long
        {"whole text, escaped", inteiro, QString(49, QLatin1Char('c')) + QStringLiteral("%"), {}, QString(49, QLatin1Char('C')), 0},
        {"collector, short column", uf, QStringLiteral("prx"), {}, QStringLiteral("PR"), 5},
        {"collector, pasted", coletor, {}, QString(40, QLatin1Char('b')), QString(31, QLatin1Char('B')), 0},
        {"NUL pasted", cidade, {}, QStringLiteral("cu") + QChar(0) + QStringLiteral("ri"), QStringLiteral("CURI"), 2},
        {"line break and tab pasted", cidade, {}, QStringLiteral("cu\r\nri\t"), QStringLiteral("CU RI "), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PesquisaBase f(c.def);
        FormDriver::run(f, [&](FormDriver &d) {
            if (!c.digitado.isEmpty())
                d.type(c.digitado);
            if (!c.colado.isEmpty()) {
                QApplication::clipboard()->setText(c.colado);
                d.key(Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_EQ(f.textoPesquisa(), c.mantido);
            d.key(Qt::Key_F5); // the database takes the text
            EXPECT_EQ(f.PESQUISA.RecordCount(), c.achados);
        });
    }
}

} // namespace
