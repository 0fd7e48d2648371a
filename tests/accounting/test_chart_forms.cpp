#include "chart_fixture.h"

#include "accounting/chart_copy_forms.h"
#include "accounting/chart_data.h"
#include "accounting/chart_register.h"
#include "accounting/chart_search.h"

#include "core/ui/form_driver.h"

#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

QStringList textos(QTreeWidgetItem *no)
{
    QStringList t;
    for (int i = 0; i < no->childCount(); ++i)
        t << no->child(i)->text(0);
    return t;
}

} // namespace

TEST_F(ChartDatabase, TreeShowsTheWorkingCompanysAccountsInTextOrder)
{
    conta(1, 10, QStringLiteral("1"), QStringLiteral("ATIVO"), QStringLiteral("N"));
    conta(1, 11, QStringLiteral("1.2"), QStringLiteral("BANCOS"));
    conta(1, 12, QStringLiteral("1.10"), QStringLiteral("ESTOQUES"));
    conta(1, 13, QStringLiteral("1.1"), QStringLiteral("CAIXA"));
    conta(1, 14, QStringLiteral("2"), QStringLiteral("PASSIVO"), QStringLiteral("N"));
    conta(2, 15, QStringLiteral("3"), QStringLiteral("DE OUTRA EMPRESA"));
    conta(2, 16, QStringLiteral("1.3"), QStringLiteral("DE OUTRA EMPRESA"));
    TCADPlanoContas f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Plano de Contas"));
        ASSERT_EQ(f.tvPlano->topLevelItemCount(), 2);
        EXPECT_EQ(f.tvPlano->topLevelItem(0)->text(0), QStringLiteral("1 - ATIVO"));
        EXPECT_EQ(f.tvPlano->topLevelItem(1)->text(0), QStringLiteral("2 - PASSIVO"));
        EXPECT_EQ(textos(f.tvPlano->topLevelItem(0)),
                  (QStringList{QStringLiteral("1.1 - CAIXA"), QStringLiteral("1.10 - ESTOQUES"), QStringLiteral("1.2 - BANCOS")}));
        EXPECT_EQ(f.TotalNos(), 5);
        d.key(Qt::Key_F6);
        EXPECT_TRUE(f.tvPlano->topLevelItem(0)->isExpanded());
        d.key(Qt::Key_F7);
        EXPECT_FALSE(f.tvPlano->topLevelItem(0)->isExpanded());
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
}

TEST_F(ChartDatabase, F2ContinuesTheLastChildOrStartsAtOne)
{
    conta(1, 1, QStringLiteral("2"), QStringLiteral("PASSIVO"), QStringLiteral("N"));
    conta(1, 2, QStringLiteral("2.1"), QStringLiteral("CIRCULANTE"), QStringLiteral("N"));
    conta(1, 3, QStringLiteral("2.1.01"), QStringLiteral("FORNECEDORES"));
    conta(1, 4, QStringLiteral("2.1.09"), QStringLiteral("IMPOSTOS"));
    conta(1, 5, QStringLiteral("2.2"), QStringLiteral("NAO CIRCULANTE"));
    conta(2, 500, QStringLiteral("9"), QStringLiteral("DE OUTRA EMPRESA")); // the highest code in use
    TCADPlanoContas f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.tvPlano->setCurrentItem(f.NoDaConta(QStringLiteral("2.1")));
        d.key(Qt::Key_F2);
        QTreeWidgetItem *novo = f.NoDaConta(QStringLiteral("2.1.10"));
        ASSERT_TRUE(novo);
        EXPECT_EQ(novo->text(0), QStringLiteral("2.1.10 - "));
        EXPECT_EQ(novo->parent(), f.NoDaConta(QStringLiteral("2.1")));
        f.tvPlano->setCurrentItem(f.NoDaConta(QStringLiteral("2.2")));
        d.key(Qt::Key_F2);
        ASSERT_TRUE(f.NoDaConta(QStringLiteral("2.2.1")));
        f.tvPlano->setCurrentItem(nullptr);
        d.key(Qt::Key_F2); // nothing selected: nothing happens
        d.key(Qt::Key_Escape);
    });
    const auto linha = [&](const QString &c) {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT CODIGO, DESCRICAO, LANCTO, ATIVA, TIPO, HISTORICO_PADRAO, ABERTURA FROM PLANO_CONTAS "
                                "WHERE EMPRESA = 1 AND CONTA = :C"));
        q.setParam(0, c);
        q.Open();
        return q.IsEmpty() ? Row{} : q.rows().front();
    };
    const Row r1 = linha(QStringLiteral("2.1.10")), r2 = linha(QStringLiteral("2.2.1"));
    ASSERT_FALSE(r1.empty());
    ASSERT_FALSE(r2.empty());
    // codes from the generator, past every code of every company
    EXPECT_EQ(dbvalue::toInt(r1[0]), 501);
    EXPECT_EQ(dbvalue::toInt(r2[0]), 502);
    EXPECT_EQ(dbvalue::toString(r1[1]), QStringLiteral("INFORME A DESCRICA DA CONTA"));
    EXPECT_EQ(dbvalue::toString(r2[1]), QStringLiteral("INFORME A DESCRICAO DA CONTA"));
    EXPECT_EQ(dbvalue::toString(r1[2]), QStringLiteral("S"));
    EXPECT_EQ(dbvalue::toString(r1[3]), QStringLiteral("S"));
    EXPECT_EQ(dbvalue::toString(r1[4]), QStringLiteral("D"));
    EXPECT_EQ(dbvalue::toString(r1[5]), QStringLiteral("REF:"));
    EXPECT_EQ(dbvalue::toDate(r1[6]), QDate::currentDate());
    EXPECT_EQ(contas(1), 7);
}

TEST_F(ChartDatabase, F10AddsTheNextTopLevelCode)
{
    for (int i = 1; i <= 37; ++i)
        conta(1, i, QString::number(i), QStringLiteral("GRUPO %1").arg(i), QStringLiteral("N"));
    TCADPlanoContas f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F10);
        ASSERT_EQ(f.tvPlano->topLevelItemCount(), 38);
        EXPECT_EQ(f.tvPlano->topLevelItem(37)->text(0), QStringLiteral("38 - "));
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(dbvalue::toString(valor(QStringLiteral("SELECT DESCRICAO || '|' || HISTORICO_PADRAO || '|' || CODIGO FROM PLANO_CONTAS "
                                                     "WHERE EMPRESA = 1 AND CONTA = '38'"))),
              QStringLiteral(".|REF: |38"));
}

TEST_F(ChartDatabase, DeleteIsRefusedWhilePostingsOrSubAccountsUseTheAccount)
{
    conta(1, 1, QStringLiteral("1"), QStringLiteral("ATIVO"), QStringLiteral("N"));
    conta(1, 2, QStringLiteral("1.1"), QStringLiteral("CAIXA"));
    conta(1, 3, QStringLiteral("1.2"), QStringLiteral("BANCOS"));
    conta(1, 4, QStringLiteral("1.3"), QStringLiteral("CLIENTES"));
    conta(1, 5, QStringLiteral("1.4"), QStringLiteral("ESTOQUES"));
    conta(1, 6, QStringLiteral("1.5"), QStringLiteral("LIVRE"));
    lancamento(1, 1, 2, 99);  // 1.1 debited
    lancamento(1, 2, 99, 3);  // 1.2 credited
    caixa(1, 1, 4);           // 1.3 on the cash book
    lancamento(2, 3, 6, 6);   // another company's posting under the code of 1.5
    caixa(2, 2, 6);
    conta(1, 7, QStringLiteral("1.6"), QStringLiteral("BANCO DO BRASIL"));
    conta(1, 8, QStringLiteral("1.7"), QStringLiteral("FORNECEDORES"));
    // a movement account and a plan post to 1.6, a payable to 1.7
    exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA, PLANO_CONTAS) "
                        "VALUES (1, 1, '001', 'BANCO', '2026-01-02', 7)"));
    exec(QStringLiteral("INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS, PLANO_CONTAS) "
                        "VALUES (1, 1, 'P', '30 DIAS', 1, '30', 7)"));
    exec(QStringLiteral("INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, PLANO, ESPECIE, "
                        "CENTROCUSTO, PLANO_CONTAS) VALUES (1, 1, 1, 'T1', 1, '2026-01-02', 1, 1, 1, 8)"));
    struct Caso {
        const char *conta;
        QString aviso; // empty: deleted
    };
    const Caso casos[] = {{"1", PlanoContas::AvisoSubcontas}, {"1.1", PlanoContas::AvisoLancamentos},
                          {"1.2", PlanoContas::AvisoLancamentos}, {"1.3", PlanoContas::AvisoLancamentos},
                          {"1.4", QString()}, {"1.5", QString()},
                          {"1.6", QStringLiteral("EXCLUSÃO NEGADA !!!\rEste registro é usado em: contas movimento, "
                                                 "planos de pagamento.")},
                          {"1.7", QStringLiteral("EXCLUSÃO NEGADA !!!\rEste registro é usado em: contas a pagar.")}};
    TCADPlanoContas f;
    FormDriver::run(f, [&](FormDriver &d) {
        for (const Caso &c : casos) {
            Dialogs::script({});
            const QString codigo = QString::fromLatin1(c.conta);
            f.tvPlano->setCurrentItem(f.NoDaConta(codigo));
            d.key(Qt::Key_Delete);
            if (c.aviso.isEmpty()) {
                EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << c.conta;
                EXPECT_FALSE(f.NoDaConta(codigo)) << c.conta;
            } else {
                EXPECT_EQ(Dialogs::shownTexts(), QStringList{Dialogs::lineBreaks(c.aviso)}) << c.conta; // "\r" is the line break
                EXPECT_TRUE(f.NoDaConta(codigo)) << c.conta;
            }
        }
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(PlanoContas::AvisoLancamentos, QStringLiteral("EXCLUSAO NEGADA !!!, EXISTE LANCAMENTOS VINCULADOS A ESTA CONTA."));
    EXPECT_EQ(contas(1), 6);
}

class ChartSearch : public ChartDatabase
{
protected:
    void SetUp() override
    {
        ChartDatabase::SetUp();
        conta(1, 1, QStringLiteral("1"), QStringLiteral("ATIVO"), QStringLiteral("N"));
        conta(1, 2, QStringLiteral("1.1"), QStringLiteral("CIRCULANTE"), QStringLiteral("N"));
        conta(1, 3, QStringLiteral("1.1.01"), QStringLiteral("CAIXA"));
        conta(1, 4, QStringLiteral("1.1.02"), QStringLiteral("BANCOS"));
        conta(1, 5, QStringLiteral("1.1.03"), QStringLiteral("ANTIGA"), QStringLiteral("S"), QStringLiteral("N"));
        conta(2, 6, QStringLiteral("1.1.04"), QStringLiteral("DE OUTRA EMPRESA"));
    }
    static QStringList codigos(TPESQUISA_PLANO_CONTAS &f)
    {
        QStringList c;
        for (int r = 1; r <= f.PESQUISA.RecordCount(); ++r) {
            f.PESQUISA.setRecNo(r);
            c << f.PESQUISA.FieldByName(QStringLiteral("CONTA")).AsString();
        }
        f.PESQUISA.First();
        return c;
    }
    static QString contagem(TPESQUISA_PLANO_CONTAS &f)
    {
        return f.SB->findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text();
    }
};

TEST_F(ChartSearch, ShowsAnalyticAccountsUntilF4)
{
    TPESQUISA_PLANO_CONTAS f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Plano de Contas"));
        EXPECT_EQ(codigos(f), (QStringList{QStringLiteral("1.1.01"), QStringLiteral("1.1.02")}));
        EXPECT_EQ(contagem(f), QStringLiteral("2 Registro(s) "));
        d.type(QStringLiteral("1.1"));
        d.key(Qt::Key_F4);
        EXPECT_EQ(codigos(f), (QStringList{QStringLiteral("1.1"), QStringLiteral("1.1.01"), QStringLiteral("1.1.02")}));
        EXPECT_EQ(contagem(f), QStringLiteral("3 Registro(s) "));
        f.txtPesquisa->clear();
        d.type(QStringLiteral("b"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(codigos(f), QStringList{QStringLiteral("1.1.02")});
        d.key(Qt::Key_Escape);
    });
}

TEST_F(ChartSearch, EnterRefusesASyntheticAccountAndF10InTheGridPicksIt)
{
    TPESQUISA_PLANO_CONTAS f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F4); // every active account
        ASSERT_EQ(f.PESQUISA.FieldByName(QStringLiteral("CONTA")).AsString(), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{AvisoContaSintetica});
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtPesquisa"));
        d.focus(QStringLiteral("dbgPesquisa"));
        d.key(Qt::Key_F10);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("1"));

    TPESQUISA_PLANO_CONTAS g;
    FormDriver::run(g, [&](FormDriver &d) {
        d.key(Qt::Key_Return); // the first analytic account
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("3"));
}

TEST_F(ChartDatabase, CopyFormAsksBeforeCopyingIntoAChartAndRefusesTheSecondCopy)
{
    conta(1, 10, QStringLiteral("1"), QStringLiteral("ATIVO"), QStringLiteral("N"));
    conta(1, 11, QStringLiteral("1.1"), QStringLiteral("CAIXA"));
    TEXPORTA_PLANO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.click(QStringLiteral("btnIniciar")); // empty destination: no question
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
        EXPECT_EQ(f.StatusBar1->currentMessage(), QStringLiteral("CONCLUIDO"));
        EXPECT_EQ(contas(2), 2);

        Dialogs::script({Dialogs::No});
        d.click(QStringLiteral("btnIniciar"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{Dialogs::lineBreaks(PlanoContas::PerguntaDestinoComPlano)});

        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("btnIniciar"));
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{Dialogs::lineBreaks(PlanoContas::PerguntaDestinoComPlano),
                                                      PlanoContas::AvisoPlanoJaCopiado}));
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(contas(2), 2);
}
