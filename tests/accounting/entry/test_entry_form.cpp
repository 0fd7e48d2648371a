// The accounting entry form driven by keys on the database: the posting
// values another form hands over serve one opening, a standard entry fills
// the accounts and history, another company's entry stays out of reach, an
// account missing from the chart is refused, a change made meanwhile by
// another workstation is not overwritten, and the rights come from the
// form's own menu item.
#include "tests/accounting/chart_fixture.h"

#include "accounting/accounting_registration.h"
#include "accounting/journal_entry_form.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/ui/actions.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace
{

class EntryForm : public ChartDatabase
{
protected:
    void SetUp() override
    {
        ChartDatabase::SetUp();
        RegistrarFormulariosContabilidade();
        UsuarioSuper = QStringLiteral("S");
        conta(1, 10, QStringLiteral("1.1.01"), QStringLiteral("CAIXA GERAL"));
        conta(1, 20, QStringLiteral("2.1.01"), QStringLiteral("FORNECEDORES"));
        conta(2, 30, QStringLiteral("1.1.09"), QStringLiteral("OUTRA EMPRESA"));
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        DMUsuario = nullptr;
        dmu.reset();
        LimparUsuarioConectado();
        ChartDatabase::TearDown();
    }
    QString coluna(const char *col, int numero)
    {
        return dbvalue::toString(valor(QStringLiteral("SELECT %1 FROM CONTABIL WHERE LANCAMENTO = :N").arg(QLatin1String(col)),
                                       {numero})).trimmed();
    }
    int contar(int numero)
    {
        return int(dbvalue::toInt(valor(QStringLiteral("SELECT COUNT(*) FROM CONTABIL WHERE LANCAMENTO = :N"), {numero})));
    }
    static QString texto(FormDriver &d, const char *nome) { return d.find<QLineEdit>(QString::fromLatin1(nome))->text(); }
    std::unique_ptr<TDMUsuario> dmu;
};

TEST_F(EntryForm, PostingValuesServeOneOpeningAndASaveWritesThemNotTransferred)
{
    // as the cash book hands them over
    ContaDevedora = 10;
    ContaCredora = 20;
    HistoricoContabil = QStringLiteral("pgto fornecedor");
    DocumentoContabil = QStringLiteral("cx12");
    ValorContabil = Decimal::fromString(QStringLiteral("150.5"));
    LancamentoContabil = 0;
    int numero = 0;
    {
        TfrmContabilidade f;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_TRUE(texto(d, "dbLancamento").isEmpty());
            d.key(Qt::Key_F2);
            numero = texto(d, "dbLancamento").toInt();
            EXPECT_GT(numero, 0);
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbValor"));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblNomeDebito"))->text(), QStringLiteral("CAIXA GERAL"));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblNomeCC"))->text(), QStringLiteral("2.1.01"));
            d.key(Qt::Key_F5);
            EXPECT_EQ(f.estado(), TfrmContabilidade::Estado::Navegando);
            EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Lançamento contábil %1 gravado !").arg(numero));
        });
    }
    EXPECT_EQ(coluna("CONTA_DEVEDORA", numero), QStringLiteral("10"));
    EXPECT_EQ(coluna("CONTA_CREDORA", numero), QStringLiteral("20"));
    EXPECT_EQ(coluna("HISTORICO", numero), QStringLiteral("PGTO FORNECEDOR"));
    EXPECT_EQ(coluna("DOCUMENTO", numero), QStringLiteral("CX12"));
    EXPECT_EQ(coluna("VALOR", numero), QStringLiteral("150.500000"));
    EXPECT_EQ(coluna("TRANSFERIDO", numero), QStringLiteral("N"));
    EXPECT_EQ(coluna("EMPRESA", numero), QStringLiteral("1"));
    EXPECT_EQ(coluna("LCT_USUARIO", numero), QStringLiteral("Joao"));
    EXPECT_EQ(LancamentoContabil, numero);

    // handed again, then the form closed without a save: the next opening
    // starts empty all the same
    ContaDevedora = 10;
    HistoricoContabil = QStringLiteral("ESQUECIDO");
    for (int vez = 0; vez < 2; ++vez) {
        TfrmContabilidade f;
        FormDriver::run(f, [&](FormDriver &d) {
            if (vez == 0)
                EXPECT_EQ(texto(d, "dbLancamento").toInt(), numero);
            d.key(Qt::Key_F2);
            if (vez == 1) {
                EXPECT_EQ(texto(d, "dbContaCredito"), QStringLiteral("0"));
                EXPECT_EQ(texto(d, "dbHistorico"), QString());
            }
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F6);
            d.key(Qt::Key_F9);
        });
    }
    EXPECT_EQ(ContaDevedora, 0);
    EXPECT_TRUE(HistoricoContabil.isEmpty());
}

TEST_F(EntryForm, F11AppliesAStandardEntryAndF1PicksAnAccount)
{
    exec(QStringLiteral("INSERT INTO HISTORICO_PADRAO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 4, 'Pagamento de aluguel')"));
    exec(QStringLiteral("INSERT INTO LANCAMENTO_PADRAO (EMPRESA, LANCAMENTO, DESCRICAO, CONTA_DEBITO, CONTA_CREDITO, HISTORICO) "
                        "VALUES (1, 3, 'ALUGUEL', 20, 10, 4)"));
    LancamentoContabil = 0;
    TfrmContabilidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        // while browsing F11 does nothing
        d.key(Qt::Key_F11);
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbValor"), QStringLiteral("1.234,56"));
        FormDriver::onNextModal([](FormDriver &) { RetornoPesquisa = QStringLiteral("3"); });
        d.key(Qt::Key_F11);
        EXPECT_EQ(texto(d, "dbContaCredito"), QStringLiteral("20"));
        EXPECT_EQ(texto(d, "dbContaDebito"), QStringLiteral("10"));
        EXPECT_EQ(texto(d, "dbHistorico"), QStringLiteral("PAGAMENTO DE ALUGUEL"));
        EXPECT_EQ(texto(d, "dbValor"), QStringLiteral("1.234,56"));
        d.focus(QStringLiteral("dbContaDebito"));
        FormDriver::onNextModal([](FormDriver &) { RetornoPesquisa = QStringLiteral("20"); });
        d.key(Qt::Key_F1);
        EXPECT_EQ(texto(d, "dbContaDebito"), QStringLiteral("20"));
        d.focus(QStringLiteral("dbHistorico"));
        d.key(Qt::Key_Return); // saves
        EXPECT_EQ(f.estado(), TfrmContabilidade::Estado::Navegando);
    });
    EXPECT_EQ(coluna("VALOR", LancamentoContabil), QStringLiteral("1234.560000"));
    EXPECT_EQ(coluna("CONTA_CREDORA", LancamentoContabil), QStringLiteral("20"));
}

TEST_F(EntryForm, AnotherCompanysEntryShowsNothingAndAnAccountOutsideTheChartIsRefused)
{
    exec(QStringLiteral("INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, VALOR, "
                        "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (2, '2026-03-01', 77, 30, 30, 'DA OUTRA', 5, "
                        "'X', 'Y', '2026-03-01', '10:00:00')"));
    LancamentoContabil = 77;
    TfrmContabilidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_TRUE(texto(d, "dbHistorico").isEmpty());
        d.type(QStringLiteral("dbLancamento"), QStringLiteral("77"));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(f.lido().existe);
        EXPECT_TRUE(texto(d, "dbHistorico").isEmpty());
        // the other company's account 30 is not in this company's chart
        d.key(Qt::Key_F2);
        const int numero = texto(d, "dbLancamento").toInt();
        d.find<QLineEdit>(QStringLiteral("dbContaCredito"))->setText(QStringLiteral("30"));
        d.find<QLineEdit>(QStringLiteral("dbContaDebito"))->setText(QStringLiteral("10"));
        d.find<QLineEdit>(QStringLiteral("dbHistorico"))->setText(QStringLiteral("TESTE"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shownTexts().value(0), QStringLiteral("Conta não encontrada !!!"));
        EXPECT_EQ(f.estado(), TfrmContabilidade::Estado::Inserindo);
        EXPECT_EQ(contar(numero), 0);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(coluna("HISTORICO", 77), QStringLiteral("DA OUTRA"));
}

TEST_F(EntryForm, AChangeMadeMeanwhileByAnotherStationIsNotOverwrittenAndDeleteTakesTheRowAsRead)
{
    exec(QStringLiteral("INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, VALOR, "
                        "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (1, '2026-03-01', 50, 10, 20, 'ORIGINAL', 5, "
                        "'X', 'Y', '2026-03-01', '10:00:00')"));
    LancamentoContabil = 50;
    TfrmContabilidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(texto(d, "dbHistorico"), QStringLiteral("ORIGINAL"));
        d.key(Qt::Key_F3);
        d.find<QLineEdit>(QStringLiteral("dbHistorico"))->setText(QStringLiteral("MINHA"));
        {
            // the other workstation on a connection of its own
            ::Query outra(&db.conn());
            outra.setSQL(QStringLiteral("UPDATE CONTABIL SET HISTORICO = 'DA OUTRA ESTACAO' WHERE LANCAMENTO = 50"));
            outra.ExecSQL();
        }
        d.key(Qt::Key_F5);
        EXPECT_EQ(coluna("HISTORICO", 50), QStringLiteral("DA OUTRA ESTACAO"));
        EXPECT_EQ(texto(d, "dbHistorico"), QStringLiteral("DA OUTRA ESTACAO"));
        // read again: now the alteration goes through
        d.key(Qt::Key_F3);
        d.find<QLineEdit>(QStringLiteral("dbHistorico"))->setText(QStringLiteral("MINHA"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(coluna("HISTORICO", 50), QStringLiteral("MINHA"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
    });
    EXPECT_EQ(contar(50), 0);
}

TEST_F(EntryForm, RightsComeFromTheFormsOwnItemWhoeverOpenedIt)
{
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (7, 'MNUCONTABILIDADE', 'CONSULTAS')"));
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (8, 'MNULANAMENTOCONTABILIDADE', 'LANCAMENTO')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                        "VALUES (1, 7, 'S', 'S', 'S', 'S', 'N')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                        "VALUES (1, 8, 'S', 'N', 'S', 'N', 'N')"));
    dmu = std::make_unique<TDMUsuario>();
    DMUsuario = dmu.get();
    UsuarioSuper = QStringLiteral("N");
    DefinirUsuarioConectado(1, UsuarioAtual, QStringLiteral("N"));
    ASSERT_TRUE(AcessoMenu(QStringLiteral("MNUContabilidade"))); // leaves the wider row current
    TfrmContabilidade f;
    FormDriver::run(f, [&](FormDriver &) {
        EXPECT_FALSE(f.acoes->byTag(2)->isEnabled());
        EXPECT_TRUE(f.acoes->byTag(3)->isEnabled());
        EXPECT_FALSE(f.acoes->byTag(4)->isEnabled());
    });
}

} // namespace
