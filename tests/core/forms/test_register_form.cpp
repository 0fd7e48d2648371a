// The register base on real small registers: enabling per state and rights,
// the three ways of new codes, the guards, delete, the refused save and the
// listing.
#include "forms_fixture.h"

#include "core/encoding/ini_file.h"
#include "core/encoding/win1252.h"
#include "core/report/report_output.h"
#include "core/report/report_page.h"
#include "core/ui/db_controls.h"
#include "core/ui/tag.h"
#include "core/ui/form_driver.h"
#include "core/utils/text_routines.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct Estado {
    bool novo, alterar, excluir, gravar, cancelar, consultar, imprimir, sair;
    bool operator==(const Estado &) const = default;
};

Estado estado(CadastroBase &f)
{
    auto on = [&](int tag) { return f.acao(tag) && f.acao(tag)->isEnabled(); };
    return {on(2), on(3), on(4), on(5), on(6), on(7), on(8), on(9)};
}

void PrintTo(const Estado &e, std::ostream *os)
{
    *os << e.novo << e.alterar << e.excluir << e.gravar << e.cancelar << e.consultar << e.imprimir << e.sair;
}

QString texto(FormDriver &d, const char *nome) { return d.find<DBEdit>(QString::fromLatin1(nome))->text(); }

TEST_F(FormsTest, ToolbarCarriesTheEightActionsWithTheirTagsCaptionsAndKeys)
{
    TCADCobrador f;
    const struct {
        const char *acao, *botao, *caption;
        int tag;
        Qt::Key key;
    } esperado[] = {{"acNovo", "BT_Novo", "&Novo", 2, Qt::Key_F2},
                    {"acAlterar", "BT_Alterar", "&Alterar", 3, Qt::Key_F3},
                    {"acExcluir", "BT_Excluir", "&Excluir", 4, Qt::Key_F4},
                    {"acGravar", "BT_Gravar", "&Gravar", 5, Qt::Key_F5},
                    {"acCancelar", "BT_Cancelar", "&Cancelar", 6, Qt::Key_F6},
                    {"acConsultar", "BT_CONSULTA", "Con&sultar", 7, Qt::Key_F7},
                    {"acImprimir", "BT_IMPRIMIR", "&Imprimir", 8, Qt::Key_F8},
                    {"acSair", "BT_Sair", "&Sair", 9, Qt::Key_F9}};
    ASSERT_NE(f.findChild<QToolBar *>(QStringLiteral("TB_OPCAO")), nullptr);
    for (const auto &e : esperado) {
        SCOPED_TRACE(e.acao);
        Action *a = f.ActionList_Botoes->find(QString::fromLatin1(e.acao));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Caption(), QString::fromUtf8(e.caption));
        EXPECT_EQ(a->Tag(), e.tag);
        EXPECT_EQ(a->ShortCut(), QKeySequence(e.key));
        auto *b = f.findChild<QWidget *>(QString::fromLatin1(e.botao));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Tag(b), e.tag);
    }
}

TEST_F(FormsTest, ActionsFollowTheRecordStateAndTheRightsRow)
{
    cobrador(5, QStringLiteral("ANA"));
    const struct {
        const char *caso;
        const char *super;
        DireitosCadastro direitos;
        Estado vazio, carregado;
    } casos[] = {
        {"supervisor, row says no", "S", {false, false, false},
         {true, false, false, false, false, true, true, true}, {true, true, true, false, false, true, true, true}},
        {"all rights", "N", {true, true, true},
         {true, false, false, false, false, true, true, true}, {true, true, true, false, false, true, true, true}},
        {"no INCLUIR", "N", {false, true, true},
         {false, false, false, false, false, true, true, true}, {false, true, true, false, false, true, true, true}},
        {"only INCLUIR", "N", {true, false, false},
         {true, false, false, false, false, true, true, true}, {true, false, false, false, false, true, true, true}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        UsuarioSuper = QString::fromLatin1(c.super);
        const DireitosCadastro dir = c.direitos;
        setFonteDireitos([dir] { return dir; });
        TCADCobrador f;
        FormDriver::run(f, [&](FormDriver &) {
            EXPECT_EQ(estado(f), c.vazio);
            ASSERT_TRUE(f.Carregar(5));
            EXPECT_EQ(estado(f), c.carregado);
        });
    }
    UsuarioSuper = QStringLiteral("S");
    TCADCobrador f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(estado(f), (Estado{false, false, false, true, true, false, false, false}));
    });
}

TEST_F(FormsTest, TypingIntoALoadedRecordNeedsTheRightToAlter)
{
    cobrador(5, QStringLiteral("ANA"));
    for (const bool alterar : {false, true}) {
        SCOPED_TRACE(alterar ? "may alter" : "may not alter");
        UsuarioSuper = QStringLiteral("N");
        setFonteDireitos([alterar] { return DireitosCadastro{true, alterar, true}; });
        TCADCobrador f;
        FormDriver::run(f, [&](FormDriver &d) {
            ASSERT_TRUE(f.Carregar(5));
            d.type(QStringLiteral("dbNome"), QStringLiteral("x"));
            EXPECT_EQ(f.Dados().State(), alterar ? DataSetState::Edit : DataSetState::Browse);
            if (alterar)
                f.Dados().Cancel();
        });
    }
    UsuarioSuper = QStringLiteral("S");
}

TEST_F(FormsTest, F2OnAnEmptyTableGivesCodeOneAndF5SavesIt)
{
    TCADCobrador f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F5); // browse: save is disabled, nothing happens
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        d.key(Qt::Key_F2);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("1"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
        d.type(QStringLiteral("carlos"));
        d.key(Qt::Key_F3); // alter is disabled while inserting
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("2"));
    });
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM COBRADOR WHERE COBRADOR = 1 AND EMPRESA = 1")).toString(),
              QStringLiteral("CARLOS"));
}

TEST_F(FormsTest, HighestPlusOneIsTakenAgainInsideTheSave)
{
    TCADCobrador f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("1"));
        cobrador(1, QStringLiteral("OUTRA ESTACAO")); // another workstation saves code 1 meanwhile
        d.type(QStringLiteral("beatriz"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("2"));
    });
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM COBRADOR WHERE COBRADOR = 1")).toString(), QStringLiteral("OUTRA ESTACAO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM COBRADOR WHERE COBRADOR = 2")).toString(), QStringLiteral("BEATRIZ"));
}

// another workstation saves the same code between our taking it and our insert
class CobradorDisputado : public TCADCobrador
{
public:
    explicit CobradorDisputado(Connection &outra) : outra_(outra) {}
    int disputas = 0;

protected:
    void CarimbarAuditoria(ClientDataSet &ds) override
    {
        if (disputas++ == 0) {
            ::Query q(&outra_);
            q.setSQL(QStringLiteral("INSERT INTO COBRADOR (EMPRESA, COBRADOR, NOME) VALUES (1, :C, 'OUTRA ESTACAO')"));
            q.setParam(0, ds.FieldByName(QStringLiteral("COBRADOR")).AsInteger());
            q.ExecSQL();
        }
        TCADCobrador::CarimbarAuditoria(ds);
    }

private:
    Connection &outra_;
};

TEST_F(FormsTest, ACodeTakenByAnotherWorkstationDuringTheSaveIsRetried)
{
    CobradorDisputado f(db.conn());
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("beatriz"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("2"));
    });
    EXPECT_EQ(f.disputas, 2);
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM COBRADOR WHERE COBRADOR = 1")).toString(), QStringLiteral("OUTRA ESTACAO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM COBRADOR WHERE COBRADOR = 2")).toString(), QStringLiteral("BEATRIZ"));
}

TEST_F(FormsTest, GeneratorStartsAboveTheHighestCodeAndTheSaveStampsTheAudit)
{
    cidade(40, QStringLiteral("LONDRINA")); // typed in by other means: the generator is still 0
    TCADCidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("41"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDescricao"));
        d.type(QStringLiteral("maringá"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("pr"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("4115200"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
    });
    ::Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT DESCRICAO, USUARIO, TERMINAL, DATA, HORA FROM CIDADE WHERE CIDADE = 41"));
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("MARINGÁ"));
    EXPECT_EQ(q.value(QStringLiteral("USUARIO")).toString(), QStringLiteral("Joao Silva"));
    EXPECT_EQ(q.value(QStringLiteral("TERMINAL")).toString(), QStringLiteral("Caixa01"));
    EXPECT_EQ(dbvalue::toDate(q.value(QStringLiteral("DATA"))), QDate::currentDate());
    EXPECT_FALSE(dbvalue::isNull(q.value(QStringLiteral("HORA"))));
}

// A new record shows the code it would take; the generator hands it out
// only when the record is written, so a cancelled one takes no number and a
// code another workstation drew meanwhile is not written twice.
TEST_F(FormsTest, TheGeneratorIsDrawnOnlyBySavingANewRecord)
{
    auto gerador = [&] { return scalar(QStringLiteral("SELECT GEN_ID(GEN_CIDADE, 0) FROM RDB$DATABASE")).toLongLong(); };
    TCADCidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("1"));
        Dialogs::script({Dialogs::Yes}); // "Deseja Cancelar?"
        d.key(Qt::Key_F6);
        EXPECT_EQ(gerador(), 0);

        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("1"));
        scalar(QStringLiteral("SELECT GEN_ID(GEN_CIDADE, 1) FROM RDB$DATABASE")); // another workstation's record
        d.type(QStringLiteral("maringá"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("pr"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("4115200"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("2"));
    });
    EXPECT_EQ(gerador(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CIDADE = 2")).toString(), QStringLiteral("MARINGÁ"));
}

TEST_F(FormsTest, LeavingWhileEditingIsRefusedWithTheRegistersOwnWarning)
{
    TCADCobrador f;
    Dialogs::script({Dialogs::No, Dialogs::Yes});
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("x"));
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        d.closeWindow();
        EXPECT_TRUE(d.isOpen());
        d.key(Qt::Key_F6); // "Deseja Cancelar?" No
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        d.key(Qt::Key_F6); // Yes
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("Atenção: Grave as Informações !"), QStringLiteral("Atenção: Grave as Informações !"),
                           QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja Cancelar?")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM COBRADOR")).toInt(), 0);
}

TEST_F(FormsTest, ARegisterWithoutTheGuardClosesWhileEditing)
{
    TCADBanco f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCodigo")); // the code is typed
        d.type(QStringLiteral("341"));
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BANCO")).toInt(), 0);
}

TEST_F(FormsTest, DeleteAsksForConfirmation)
{
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
    TCADBanco f;
    Dialogs::script({Dialogs::No, Dialogs::Yes});
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_TRUE(f.Carregar(1));
        d.key(Qt::Key_F4);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BANCO")).toInt(), 1);
        EXPECT_EQ(texto(d, "dbNome"), QStringLiteral("BANCO DO BRASIL"));
        d.key(Qt::Key_F4);
        EXPECT_TRUE(f.Dados().IsEmpty());
        EXPECT_FALSE(f.acao(4)->isEnabled());
    });
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("Confirma a Exclusão?"), QStringLiteral("Confirma a Exclusão?")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BANCO")).toInt(), 0);
}

TEST_F(FormsTest, ARefusedSaveIsShownAndTheRecordStaysAsTyped)
{
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
    TCADBanco f;
    bool gravou = true;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("1"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("banco repetido"));
        gravou = f.Grava();
        EXPECT_FALSE(gravou);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("1"));
        EXPECT_EQ(texto(d, "dbNome"), QStringLiteral("BANCO REPETIDO"));
        EXPECT_TRUE(f.acao(5)->isEnabled());
        EXPECT_FALSE(f.acao(2)->isEnabled());
        // the user mends the code and saves again
        d.find<DBEdit>(QStringLiteral("dbCodigo"))->clear();
        d.type(QStringLiteral("dbCodigo"), QStringLiteral("2"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
    });
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_EQ(Dialogs::shown().front().kind, Dialogs::Kind::Error);
    EXPECT_FALSE(Dialogs::shown().front().text.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = 1")).toString(), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = 2")).toString(), QStringLiteral("BANCO REPETIDO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BANCO")).toInt(), 2);
}

TEST_F(FormsTest, SearchPickLoadsTheRecordAndEscZeroLoadsNothing)
{
    cidade(7, QStringLiteral("CURITIBA"));
    TCADCidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &s) {
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("cur"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F7);
        EXPECT_EQ(texto(d, "dbDescricao"), QStringLiteral("CURITIBA"));
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Escape); });
        d.key(Qt::Key_F7);
        EXPECT_EQ(RetornoPesquisa, QStringLiteral("0"));
        EXPECT_EQ(texto(d, "dbDescricao"), QStringLiteral("CURITIBA")); // "0" is not a pick
        EXPECT_EQ(f.Dados().RecordCount(), 1);
    });
}

class ListingTest : public FormsTest
{
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormsTest::TearDown();
    }
    const ReportDocument &listar(int linhas)
    {
        for (int i = 1; i <= linhas; ++i)
            cobrador(i, QStringLiteral("COBRADOR %1").arg(i, 3, 10, QLatin1Char('0')));
        f = std::make_unique<TCADCobrador>();
        FormDriver::run(*f, [&](FormDriver &d) { d.key(Qt::Key_F8); });
        EXPECT_NE(f->UltimaListagem(), nullptr);
        return *f->UltimaListagem();
    }
    std::unique_ptr<TCADCobrador> f;
};

TEST_F(ListingTest, FiftyThreeRowsFitOnePage)
{
    const ReportDocument &doc = listar(53);
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportPage &p = doc.pages[0];
    EXPECT_TRUE(p.text(2).startsWith(QStringLiteral("LOJA TESTE")));
    EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("LISTAGEM DE COBRADORES")));
    EXPECT_EQ(p.text(5), QStringLiteral("CODIGO    DESCRICAO"));
    EXPECT_EQ(p.text(7), QStringLiteral("1         COBRADOR 001"));
    EXPECT_EQ(p.text(59), QStringLiteral("53        COBRADOR 053"));
    EXPECT_EQ(p.text(60), QString(96, QLatin1Char('-')));
    EXPECT_EQ(p.text(61), QStringLiteral("TOTAL DE REGISTROS : 53"));
}

TEST_F(ListingTest, TheFiftyFourthRowStartsPageTwo)
{
    const ReportDocument &doc = listar(54);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].text(59), QStringLiteral("53        COBRADOR 053"));
    EXPECT_EQ(doc.pages[1].text(7), QStringLiteral("54        COBRADOR 054"));
    EXPECT_TRUE(doc.pages[1].text(2).contains(QStringLiteral("FOLHA..:")));
    EXPECT_EQ(doc.pages[1].text(9), QStringLiteral("TOTAL DE REGISTROS : 54"));
}

class BancoPorCodigo : public CadastroBase
{
public:
    BancoPorCodigo() : CadastroBase(def()) {}
    static DefinicaoCadastro def()
    {
        DefinicaoCadastro d = TCADBanco::definicao();
        d.enterCarregaCodigo = true;
        return d;
    }
};

TEST_F(FormsTest, EnterInTheCodeFieldLoadsThatRecord)
{
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (104, 'CAIXA ECONOMICA')"));
    BancoPorCodigo f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_TRUE(f.Carregar(1));
        d.find<DBEdit>(QStringLiteral("dbCodigo"))->selectAll();
        d.type(QStringLiteral("dbCodigo"), QStringLiteral("104"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(texto(d, "dbNome"), QStringLiteral("CAIXA ECONOMICA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BANCO WHERE BANCO = 1")).toInt(), 1); // nothing renumbered
}

// the bank register with its two fields on two pages
class BancoEmAbas : public CadastroBase
{
public:
    BancoEmAbas() : CadastroBase(definicao()) {}
    static DefinicaoCadastro definicao()
    {
        DefinicaoCadastro d = TCADBanco::definicao();
        d.campos = {CampoNaAba(QStringLiteral("dbCodigo"), QStringLiteral("BANCO"), QStringLiteral("Código"), 80,
                               QStringLiteral("Geral")),
                    CampoNaAba(QStringLiteral("dbNome"), QStringLiteral("NOME"), QStringLiteral("Nome"), 380,
                               QStringLiteral("Dados"))};
        return d;
    }
};

// Enter walks a new record's fields page by page to the save, and Enter
// there saves: the focus never wraps to the code to ask for a discard.
TEST_F(FormsTest, EnterFromTheLastFieldGoesToTheNextPageThenToTheSave)
{
    for (const bool abas : {false, true}) {
        SCOPED_TRACE(abas ? "two pages" : "one page");
        const int codigo = abas ? 8 : 7;
        std::unique_ptr<CadastroBase> f(abas ? static_cast<CadastroBase *>(new BancoEmAbas)
                                             : static_cast<CadastroBase *>(new TCADBanco));
        Dialogs::script({});
        FormDriver::run(*f, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            d.focus(QStringLiteral("dbCodigo"));
            d.type(QString::number(codigo));
            d.key(Qt::Key_Return);
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
            d.type(QStringLiteral("banco novo"));
            d.key(Qt::Key_Return);
            EXPECT_EQ(d.focusedName(), QStringLiteral("BT_Gravar"));
            EXPECT_EQ(f->Dados().State(), DataSetState::Insert);
            d.key(Qt::Key_Return);
            EXPECT_EQ(f->Dados().State(), DataSetState::Browse);
        });
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = %1").arg(codigo)).toString(),
                  QStringLiteral("BANCO NOVO"));
    }
}

// the name on an inner tab of the code's page
class BancoComAbaInterna : public CadastroBase
{
public:
    BancoComAbaInterna() : CadastroBase(definicao()) {}
    static DefinicaoCadastro definicao()
    {
        DefinicaoCadastro d = BancoEmAbas::definicao();
        d.campos[1].aba = QStringLiteral("Geral");
        d.campos[1].subAba = QStringLiteral("Dados Legais");
        return d;
    }
};

// Ctrl+Tab reaches every page, an inner tab as well, with the focus on its
// first field; Ctrl+Shift+Tab goes back.
TEST_F(FormsTest, CtrlTabReachesEveryPageInnerTabsIncluded)
{
    for (const bool interna : {false, true}) {
        SCOPED_TRACE(interna ? "inner tab" : "two pages");
        std::unique_ptr<CadastroBase> f(interna ? static_cast<CadastroBase *>(new BancoComAbaInterna)
                                                : static_cast<CadastroBase *>(new BancoEmAbas));
        Dialogs::script({});
        FormDriver::run(*f, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            d.focus(QStringLiteral("dbCodigo"));
            d.key(Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
            if (!interna) {
                d.key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                EXPECT_EQ(d.focusedName(), QStringLiteral("dbCodigo"));
            }
            f->Dados().Cancel();
        });
    }
}

// The question before edits are dropped answers Não to an Enter.
TEST_F(FormsTest, EnterOnTheDiscardQuestionKeepsTheEdits)
{
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (104, 'CAIXA ECONOMICA')"));
    Dialogs::script({Dialogs::Enter});
    BancoPorCodigo f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_TRUE(f.Carregar(1));
        d.key(Qt::Key_F3);
        d.find<DBEdit>(QStringLiteral("dbNome"))->selectAll();
        d.type(QStringLiteral("dbNome"), QStringLiteral("banco meu"));
        d.find<DBEdit>(QStringLiteral("dbCodigo"))->selectAll();
        d.type(QStringLiteral("dbCodigo"), QStringLiteral("104"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(Dialogs::shown().size(), 1);
        EXPECT_EQ(Dialogs::shown().front().answer, Dialogs::No);
        EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
        EXPECT_EQ(texto(d, "dbNome"), QStringLiteral("BANCO MEU"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

// Enter on a code typed over a record being altered asks before what was
// typed into the record goes; a code alone typed over it is no edit to keep.
TEST_F(FormsTest, EnterOnTheCodeWhileAlteringAsksBeforeDroppingTheEdits)
{
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (104, 'CAIXA ECONOMICA')"));
    const QString pergunta =
        Dialogs::lineBreaks(QStringLiteral("Atenção: As alterações deste registro ainda não foram gravadas !\rDeseja descartá-las ?"));
    const struct {
        const char *caso;
        bool alteraNome;
        QList<Dialogs::Reply> respostas;
        DataSetState estado;
        const char *nome; // what the form shows afterwards
    } casos[] = {
        {"edits kept on No", true, {Dialogs::No}, DataSetState::Edit, "BANCO MEU"},
        {"edits dropped on Yes", true, {Dialogs::Yes}, DataSetState::Browse, "CAIXA ECONOMICA"},
        {"only the code typed", false, {}, DataSetState::Browse, "CAIXA ECONOMICA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Dialogs::script(c.respostas);
        BancoPorCodigo f;
        FormDriver::run(f, [&](FormDriver &d) {
            ASSERT_TRUE(f.Carregar(1));
            d.key(Qt::Key_F3);
            if (c.alteraNome) {
                d.find<DBEdit>(QStringLiteral("dbNome"))->selectAll();
                d.type(QStringLiteral("dbNome"), QStringLiteral("banco meu"));
            }
            d.find<DBEdit>(QStringLiteral("dbCodigo"))->selectAll();
            d.type(QStringLiteral("dbCodigo"), QStringLiteral("104"));
            d.key(Qt::Key_Return);
            EXPECT_EQ(Dialogs::shownTexts(), c.alteraNome ? QStringList{pergunta} : QStringList{});
            EXPECT_EQ(f.Dados().State(), c.estado);
            EXPECT_EQ(texto(d, "dbNome"), QString::fromLatin1(c.nome));
            if (c.estado == DataSetState::Edit)
                EXPECT_EQ(d.focusedName(), QStringLiteral("dbCodigo"));
            Dialogs::script({Dialogs::Yes});
            if (f.editando())
                d.key(Qt::Key_F6);
        });
    }
    // nothing of the edits reached the table, nothing was renumbered
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = 1")).toString(), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BANCO")).toInt(), 2);
}

// A typed value its column cannot hold is told when the field is left, by
// the label of the register's field, and the save does not happen.
TEST_F(FormsTest, ATooLargeIntegerTypedIntoARegisterIsRefusedWithTheFieldNamed)
{
    TCADCidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("curitiba"));
        d.type(QStringLiteral("dbUF"), QStringLiteral("pr"));
        d.type(QStringLiteral("dbMunicipio"), QStringLiteral("99999999999"));
        d.key(Qt::Key_Return);
        d.processEvents();
        const QString aviso = QStringLiteral("Atenção: O valor 99999999999 não cabe no campo Município (de -2147483648 a 2147483647) !");
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{aviso});
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbMunicipio"));
        d.key(Qt::Key_F5);
        d.processEvents();
        EXPECT_EQ(Dialogs::shownTexts().last(), aviso);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.find<DBEdit>(QStringLiteral("dbMunicipio"))->text(), QStringLiteral("99999999999")); // nothing lost
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CIDADE")).toInt(), 0); // no city with code 1215752191
}

// A field whose meaning allows no negative value: typed, it is refused as
// the field is left; set by the register's own step, the save refuses it.
class BancoSemNegativo : public CadastroBase
{
public:
    explicit BancoSemNegativo(int codigoNovo = 0) : CadastroBase(def()), codigoNovo_(codigoNovo) {}
    static DefinicaoCadastro def()
    {
        DefinicaoCadastro d = TCADBanco::definicao();
        d.campos.front() = NaoNegativo(d.campos.front());
        return d;
    }

protected:
    void NovoRegistro(ClientDataSet &ds) override
    {
        if (codigoNovo_)
            ds.FieldByName(QStringLiteral("BANCO")).setAsInteger(codigoNovo_);
    }

private:
    int codigoNovo_;
};

TEST_F(FormsTest, ADeclaredLowerBoundIsHeldOnTypingAndOnSaving)
{
    const QString aviso = QStringLiteral("Atenção: O campo Código não pode ser negativo !");
    {
        BancoSemNegativo f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            d.type(QStringLiteral("dbCodigo"), QStringLiteral("-5"));
            d.key(Qt::Key_Return);
            d.processEvents();
            EXPECT_EQ(Dialogs::shownTexts(), QStringList{aviso});
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbCodigo"));
            d.find<DBEdit>(QStringLiteral("dbCodigo"))->selectAll();
            d.type(QStringLiteral("dbCodigo"), QStringLiteral("5"));
            d.type(QStringLiteral("dbNome"), QStringLiteral("banco cinco"));
            d.key(Qt::Key_F5);
            EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        });
    }
    Dialogs::script({});
    BancoSemNegativo g(-7);
    FormDriver::run(g, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbNome"), QStringLiteral("banco negativo"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{aviso});
        EXPECT_EQ(g.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCodigo")); // the field at fault
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(BANCO) FROM BANCO")).toString(), QStringLiteral("5"));
}

TEST_F(FormsTest, ARecordChangedByAnotherWorkstationIsNotOverwrittenAndStaysInEdit)
{
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    TCADBanco f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_TRUE(f.Carregar(1));
        d.key(Qt::Key_F3);
        ASSERT_EQ(f.Dados().State(), DataSetState::Edit);
        // meanwhile another workstation saves the same bank
        ::Query q(&outra);
        q.setSQL(QStringLiteral("UPDATE BANCO SET NOME = 'BB S.A.' WHERE BANCO = 1"));
        q.ExecSQL();
        d.find<DBEdit>(QStringLiteral("dbNome"))->selectAll();
        d.type(QStringLiteral("dbNome"), QStringLiteral("banco meu"));
        EXPECT_FALSE(f.Grava());
        EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
        EXPECT_EQ(texto(d, "dbNome"), QStringLiteral("BANCO MEU"));
    });
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_TRUE(Dialogs::shown().front().text.contains(QStringLiteral("outro usuário"))) << Dialogs::shown().front().text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = 1")).toString(), QStringLiteral("BB S.A."));
}

// Text is Unicode from the edit to the database and back; only a file
// written in Windows-1252 replaces what the code page cannot hold ("€" it
// holds, "Ł", "Ź" and "✓" it does not).
TEST_F(FormsTest, CharactersOutsideWindows1252AreKeptUntilAWindowsFile)
{
    const QString nome = QStringLiteral("ŁÓDŹ ✓ €");
    TCADCobrador f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbNome"), QStringLiteral("łódź ✓ €"));
        EXPECT_EQ(texto(d, "dbNome"), nome);
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM COBRADOR WHERE COBRADOR = 1")).toString(), nome);
    TCADCobrador g;
    FormDriver::run(g, [&](FormDriver &d) {
        ASSERT_TRUE(g.Carregar(1));
        EXPECT_EQ(texto(d, "dbNome"), nome);
    });

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("COBRADOR.INI"));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    ASSERT_TRUE(IniFile(arquivo).WriteString(QStringLiteral("COBRADOR"), QStringLiteral("NOME"), nome + emoji));
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("[COBRADOR]\r\nNOME=?\xD3" "D? ? \x80?\r\n\r\n"));
    EXPECT_FALSE(win1252::canEncode(nome));
    EXPECT_TRUE(win1252::canEncode(QStringLiteral("AÇÃO € ™")));
}

// The field factory of the registers, which forms that are no register use
// too: one control of the right kind per field, beside its label.
TEST(FieldFactory, EveryKindOfFieldGetsItsControl)
{
    auto def = [](const char *nome, FieldType tipo, int tamanho = 0) {
        FieldDef d;
        d.name = QString::fromLatin1(nome);
        d.type = tipo;
        d.size = tamanho;
        return d;
    };
    ClientDataSet ds;
    ds.CreateDataSet({def("NOME", FieldType::String, 5), def("ATIVO", FieldType::String, 1),
                      def("DESCRICAO", FieldType::String, 30), def("OBS", FieldType::Memo),
                      def("SENHA_WEB", FieldType::String, 200)});
    ds.Append();
    ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("CLIENTES"));
    DataSource fonte(&ds);
    auto campo = [](const char *controle, const char *coluna, const char *rotulo) {
        CampoCadastro c;
        c.controle = QString::fromLatin1(controle);
        c.campo = QString::fromLatin1(coluna);
        c.rotulo = QString::fromUtf8(rotulo);
        return c;
    };
    CampoCadastro nome = campo("dbNome", "NOME", "Nome");
    nome.tamanhoMaximo = 40; // more than the column holds
    CampoCadastro ativo = campo("dbAtivo", "ATIVO", "Ativo");
    ativo.itens = {QStringLiteral("SIM"), QStringLiteral("NÃO")};
    ativo.grupo = QStringLiteral("Sistema Compras");
    CampoCadastro descricao = campo("dbDescricao", "DESCRICAO", "");
    descricao.exibe = true;
    CampoCadastro obs = campo("dbObs", "OBS", "Observação");
    obs.linhas = 3;
    CampoCadastro segredo = campo("txtSenhaWeb", "SENHA_WEB", "Senha WEB");
    segredo.segredo = true;
    segredo.nota = QStringLiteral("No máximo 10 carecteres");
    segredo.nomeNota = QStringLiteral("lblSenhaWeb");
    CampoCadastro senha = campo("txtSenha", "", "Senha");
    senha.senha = true;
    senha.tamanhoMaximo = 10;
    CampoCadastro proprio = campo("pnlBotoes", "", "");
    proprio.proprio = true;

    Form f;
    f.setObjectName(QStringLiteral("frmCampos"));
    SegredosCadastro segredos;
    auto *l = new QVBoxLayout(&f);
    l->addWidget(MontarCampos(std::vector<CampoCadastro>{nome, ativo, descricao, obs, segredo, senha, proprio}, &fonte, &f,
                              &segredos));

    auto *dbNome = f.findChild<DBEdit *>(QStringLiteral("dbNome"));
    ASSERT_NE(dbNome, nullptr);
    EXPECT_EQ(dbNome->maxLength(), 5);
    EXPECT_EQ(dbNome->charCase(), CharCase::UpperCase);
    bool comRotulo = false;
    for (QLabel *r : f.findChildren<QLabel *>())
        comRotulo = comRotulo || (r->text() == QStringLiteral("Nome") && r->buddy() == dbNome);
    EXPECT_TRUE(comRotulo);
    auto *gb = f.findChild<QGroupBox *>(QStringLiteral("gbSistemaCompras"));
    ASSERT_NE(gb, nullptr);
    EXPECT_NE(gb->findChild<DBComboBox *>(QStringLiteral("dbAtivo")), nullptr);
    auto *dbDescricao = f.findChild<DBText *>(QStringLiteral("dbDescricao"));
    ASSERT_NE(dbDescricao, nullptr);
    EXPECT_EQ(dbDescricao->text(), QStringLiteral("CLIENTES"));
    EXPECT_NE(f.findChild<DBMemo *>(QStringLiteral("dbObs")), nullptr);
    ASSERT_EQ(segredos.size(), 1u);
    EXPECT_EQ(segredos.front().first, QStringLiteral("SENHA_WEB"));
    EXPECT_EQ(segredos.front().second->objectName(), QStringLiteral("txtSenhaWeb"));
    EXPECT_EQ(segredos.front().second->echoMode(), QLineEdit::Password);
    ASSERT_NE(f.findChild<QLabel *>(QStringLiteral("lblSenhaWeb")), nullptr);
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lblSenhaWeb"))->text(), QStringLiteral("No máximo 10 carecteres"));
    auto *pnl = f.findChild<QWidget *>(QStringLiteral("pnlBotoes"));
    ASSERT_NE(pnl, nullptr);
    EXPECT_NE(qobject_cast<QHBoxLayout *>(pnl->layout()), nullptr);

    // the edit bound to no column: upper case as typed, the cursor where it
    // was, no control characters, its own length
    auto *txtSenha = f.findChild<QLineEdit *>(QStringLiteral("txtSenha"));
    ASSERT_NE(txtSenha, nullptr);
    EXPECT_EQ(qobject_cast<DBEdit *>(txtSenha), nullptr);
    EXPECT_EQ(txtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(txtSenha->maxLength(), 10);
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtSenha"), QStringLiteral("ab"));
        d.key(Qt::Key_Home);
        d.type(QStringLiteral("xy"));
        QApplication::clipboard()->setText(QStringLiteral("1\n2\t3"));
        d.key(Qt::Key_V, Qt::ControlModifier);
    });
    EXPECT_EQ(txtSenha->text(), QStringLiteral("XY1 2 3AB")); // a pasted break or tab parts with a space
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("SENHA_WEB")).IsNull()); // nothing bound
}

// The fields of a page in columns as wide as the page allows: down the first
// column, then the next, in the declared order; a code and its shown name on
// one row; a group where its first field is declared; a field marked so
// heads a column; a memo across the page under the columns; one column on
// a narrow page, which then grows taller.
TEST(FieldLayout, FieldsFlowDownThenAcrossWithTheCodesNameOnItsRowAndMemosAcross)
{
    auto def = [](const QString &nome) {
        FieldDef d;
        d.name = nome;
        d.type = FieldType::String;
        d.size = 40;
        return d;
    };
    std::vector<FieldDef> defs;
    std::vector<CampoCadastro> campos;
    auto campo = [&](const QString &coluna, int largura) -> CampoCadastro & {
        defs.push_back(def(coluna));
        CampoCadastro c;
        c.controle = QStringLiteral("db") + coluna;
        c.campo = coluna;
        c.rotulo = coluna.toLower();
        c.largura = largura;
        campos.push_back(c);
        return campos.back();
    };
    campo(QStringLiteral("CIDADE"), 80);
    campo(QStringLiteral("NOME_CIDADE"), 0).exibe = true;
    campos.back().rotulo.clear();
    for (int i = 1; i <= 9; ++i)
        campo(QStringLiteral("F%1").arg(i), i % 2 ? 100 : 380);
    campo(QStringLiteral("G1"), 100).grupo = QStringLiteral("Dados Extra");
    campo(QStringLiteral("G2"), 100).grupo = QStringLiteral("Dados Extra");
    campo(QStringLiteral("DEPOIS"), 100);
    campo(QStringLiteral("NOVA"), 100).novaColuna = true;
    campo(QStringLiteral("ULTIMA"), 100);
    campo(QStringLiteral("OBS"), 400).linhas = 3;
    ClientDataSet ds;
    ds.CreateDataSet(defs);
    ds.Append();
    DataSource fonte(&ds);
    Form f;
    auto *l = new QVBoxLayout(&f);
    l->setContentsMargins(0, 0, 0, 0);
    QWidget *corpo = MontarCampos(campos, &fonte, &f);
    l->addWidget(corpo);
    auto at = [&](const char *nome) {
        QWidget *w = f.findChild<QWidget *>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w ? QRect(w->mapTo(corpo, QPoint(0, 0)), w->size()) : QRect();
    };
    FormDriver::run(f, [&](FormDriver &d) {
        f.resize(1300, 700);
        d.processEvents();
        // the name beside its code, filling the column's rest
        EXPECT_EQ(at("dbNOME_CIDADE").center().y(), at("dbCIDADE").center().y());
        EXPECT_GT(at("dbNOME_CIDADE").left(), at("dbCIDADE").right());
        EXPECT_GT(at("dbNOME_CIDADE").width(), 150);
        // down, then across, in the declared order, the group in its place
        const char *ordem[] = {"dbCIDADE", "dbF1", "dbF2", "dbF3", "dbF4", "dbF5", "dbF6", "dbF7",
                               "dbF8",     "dbF9", "gbDadosExtra", "dbDEPOIS"};
        int colunas = 1;
        for (size_t i = 1; i < std::size(ordem); ++i) {
            const QRect a = at(ordem[i - 1]), b = at(ordem[i]);
            if (b.left() > a.right()) {
                ++colunas;
                EXPECT_LT(b.top(), a.top()) << ordem[i];
            } else {
                EXPECT_LE(b.left(), a.left() + 200) << ordem[i];
                EXPECT_GT(b.top(), a.top()) << ordem[i];
            }
        }
        EXPECT_GE(colunas, 2);
        EXPECT_EQ(at("dbG1").width(), at("dbG2").width());
        // the marked field heads a column of its own
        EXPECT_GT(at("dbNOVA").left(), at("dbDEPOIS").right());
        EXPECT_LT(at("dbNOVA").top(), at("dbDEPOIS").top());
        EXPECT_GT(at("dbULTIMA").top(), at("dbNOVA").top());
        // short fields keep their width, long texts take the column's
        EXPECT_EQ(at("dbF1").width(), 100);
        EXPECT_GT(at("dbF2").width(), at("dbF1").width());
        // the memo across the page, under every column
        const QRect obs = at("dbOBS");
        EXPECT_GT(obs.width(), 1300 / 2);
        for (const char *n : ordem)
            EXPECT_GT(obs.top(), at(n).bottom()) << n;

        const int larga = corpo->heightForWidth(1300);
        f.resize(420, 700);
        d.processEvents();
        EXPECT_EQ(at("dbF9").left(), at("dbF1").left());
        EXPECT_GT(at("dbF9").top(), at("dbF1").top());
        EXPECT_GT(corpo->heightForWidth(420), larga);
    });
}

// Panels of a register's own: a labelled one stands in the column of the
// fields with its controls at their own widths; a grid that takes the height
// left is never put beside the field before it and reaches the page's margin.
TEST_F(FormsTest, PanelsOfTheRegistersOwnKeepTheirControlsWidthsAndAGridFillsWhatIsLeft)
{
    DefinicaoCadastro def = TCADBanco::definicao();
    def.campos.insert(def.campos.begin() + 1, PainelProprio(QStringLiteral("pnlUltimo"), {}, QStringLiteral("Último")));
    CampoCadastro grade = PainelProprio(QStringLiteral("pnlGrade"));
    grade.preenche = true;
    def.campos.push_back(grade);
    CadastroBase f(def);
    auto *valor = new QLabel(QStringLiteral("0"));
    valor->setMinimumWidth(80);
    f.ColocarNoPainel(QStringLiteral("pnlUltimo"), valor);
    auto *tabela = new QTableWidget(3, 3);
    f.ColocarNoPainel(QStringLiteral("pnlGrade"), tabela);
    FormDriver::run(f, [&](FormDriver &d) {
        f.resize(1000, 600);
        d.processEvents();
        EXPECT_LT(valor->width(), 160);
        EXPECT_LT(f.controle(QStringLiteral("pnlUltimo"))->width(), 900);
        QWidget *nome = f.controle(QStringLiteral("dbNome"));
        QWidget *corpo = tabela->parentWidget()->parentWidget();
        const QRect r(tabela->mapTo(corpo, QPoint(0, 0)), tabela->size());
        EXPECT_GT(r.top(), nome->mapTo(corpo, QPoint(0, 0)).y() + nome->height());
        EXPECT_EQ(r.left(), 12);
        EXPECT_EQ(r.right(), corpo->width() - 13);
        EXPECT_EQ(r.bottom(), corpo->height() - 13);
    });
}

// A save the database refuses for an empty column: the message names the
// field and the focus goes to it, wherever the clerk pressed F5.
TEST_F(FormsTest, ARefusedSaveNamesTheFieldAndPutsTheFocusOnIt)
{
    TCADCobrador f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.focus(QStringLiteral("dbCodigo"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
        ASSERT_EQ(Dialogs::shownTexts().size(), 1);
        EXPECT_TRUE(Dialogs::shownTexts().front().contains(QStringLiteral("Nome"), Qt::CaseInsensitive))
            << Dialogs::shownTexts().front().toStdString();
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

TEST_F(FormsTest, ADefinitionNamingAMissingColumnIsRefused)
{
    DefinicaoCadastro d = TCADBanco::definicao();
    d.campos.push_back({QStringLiteral("dbX"), QStringLiteral("NAO_EXISTE"), QStringLiteral("X")});
    EXPECT_THROW(CadastroBase f(d), std::logic_error);
}

} // namespace
