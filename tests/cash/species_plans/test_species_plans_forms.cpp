// The species and payment-plan registers and searches from the catalogue on
// a real database: the movement account a species needs, the bank its
// collection setup brings, the plan's interval fill and save checks, and the
// printed lists and searches over every company's rows.
#include "tests/support/register_db.h"

#include "cash/book/species_forms.h"
#include "cash/cash_registration.h"
#include "cash/payables/payment_plan_forms.h"

#include "core/access/form_launcher.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>

namespace {

class SpeciesPlansForms : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarFormulariosCaixa();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    static QString texto(FormDriver &d, const QString &nome) { return d.find<QLineEdit>(nome)->text(); }
    static QString contagem(FormDriver &d) { return d.find<QLabel>(QStringLiteral("SB_Panel0"))->text(); }
    // replaces the text of an edit as the user does (select all, type)
    static void substituir(FormDriver &d, const char *nome, const QString &texto)
    {
        d.find<QLineEdit>(QString::fromLatin1(nome))->selectAll();
        d.focus(QString::fromLatin1(nome));
        d.find<QLineEdit>(QString::fromLatin1(nome))->selectAll();
        if (texto.isEmpty())
            d.key(Qt::Key_Delete);
        else
            d.type(texto);
    }
    static QString ultimoAviso() { return Dialogs::shownTexts().isEmpty() ? QString() : Dialogs::shownTexts().last(); }
    // drives the register of the class as the menu opens it
    static void abrir(const char *classe, FormDriver::Steps passos)
    {
        bool mostrou = false;
        FormDriver::onNextModal([&](FormDriver &d) {
            mostrou = true;
            passos(d);
        });
        ASSERT_TRUE(AbrirFormulario(QString::fromLatin1(classe)));
        EXPECT_TRUE(mostrou);
    }
};

TEST_F(SpeciesPlansForms, ASpeciesThatPostsOrServesTheCheckoutNeedsAMovementAccountOfTheCompany)
{
    exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA) "
                        "VALUES (5, 1, '001', 'CAIXA GERAL', '2026-01-02')"));
    exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA) "
                        "VALUES (6, 2, '001', 'CAIXA DA OUTRA', '2026-01-02')"));
    const struct {
        const char *lancarCaixa, *pdv, *conta;
        bool grava;
    } casos[] = {
        {"S", "N", "", false}, // no account
        {"N", "N", "", true},
        {"N", "S", "9", false}, // a code no account has
        {"S", "N", "6", false}, // another company's account
        {"S", "N", "5", true},
        {"N", "S", "5", true},
    };
    int gravadas = 0;
    abrir("TCADESPECIE", [&](FormDriver &d) {
        auto &f = dynamic_cast<TCADESPECIE &>(d.form());
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.lancarCaixa) + c.pdv + c.conta);
            Dialogs::script({});
            d.key(Qt::Key_F2);
            ASSERT_EQ(d.focusedName(), QStringLiteral("dbDescricao"));
            d.type(QStringLiteral("dinheiro"));
            f.Dados().FieldByName(QStringLiteral("LANCAR_CAIXA")).setAsString(QString::fromLatin1(c.lancarCaixa));
            f.Dados().FieldByName(QStringLiteral("PDV")).setAsString(QString::fromLatin1(c.pdv));
            if (*c.conta)
                d.type(QStringLiteral("dbContaCorrente"), QString::fromLatin1(c.conta));
            d.key(Qt::Key_F5);
            if (c.grava) {
                EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << ultimoAviso().toStdString();
                ++gravadas;
                continue;
            }
            EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
            EXPECT_EQ(ultimoAviso(), QStringLiteral("Atenção: Informe a Conta Corrente !!!"));
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbContaCorrente"));
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F6);
        }
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESPECIE")).toInt(), gravadas);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESPECIE WHERE CONTA_CORRENTE = 5 AND EMPRESA = 1")).toInt(), 2);
}

TEST_F(SpeciesPlansForms, AChosenCollectionSetupBringsItsBankAndTheNamesShowBesideTheCodes)
{
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (341, 'ITAU')"));
    exec(QStringLiteral("INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO) VALUES (1, 3, 'COBRANCA ITAU', 341)"));
    abrir("TCADESPECIE", [&](FormDriver &d) {
        auto &f = dynamic_cast<TCADESPECIE &>(d.form());
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("boleto"));
        d.type(QStringLiteral("dbBanco"), QStringLiteral("1"));
        d.type(QStringLiteral("dbCobranca"), QStringLiteral("3"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << ultimoAviso().toStdString();
        EXPECT_EQ(texto(d, QStringLiteral("dbBanco")), QStringLiteral("341"));
        EXPECT_EQ(f.lblNomeBanco->text(), QStringLiteral("ITAU"));
        EXPECT_EQ(f.lblNomeCobranca->text(), QStringLiteral("COBRANCA ITAU"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT BANCO FROM ESPECIE WHERE DESCRICAO = 'BOLETO'")).toInt(), 341);
}

TEST_F(SpeciesPlansForms, TheSpeciesListAndSearchShowEveryCompanysSpecies)
{
    exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, OPERACAO, COMISSAO) VALUES (1, 2, 'CHEQUE PRE', '-', 0)"));
    exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, OPERACAO, COMISSAO) VALUES (2, 1, 'DINHEIRO', '+', 0)"));
    exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, OPERACAO, COMISSAO) VALUES (3, 1, 'CARTAO', '+', 12)"));
    abrir("TCADESPECIE", [&](FormDriver &d) {
        auto &f = dynamic_cast<TCADESPECIE &>(d.form());
        d.key(Qt::Key_F8);
        ASSERT_NE(f.Impresso(), nullptr);
        const ReportPage &p = f.Impresso()->pages.at(0);
        const QString regua(95, QLatin1Char('-'));
        EXPECT_EQ(p.text(1), regua);
        EXPECT_TRUE(p.text(2).startsWith(QStringLiteral("LOJA TESTE")));
        EXPECT_EQ(p.text(2).mid(76), QStringLiteral("PAGINA.:001"));
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("LISTA DE ESPECIES")));
        EXPECT_EQ(p.text(5), QStringLiteral("ESPECIE   DESCRICAO                        OPERACAO   COMISSAO"));
        // the rate in the three places of its mask from column 60
        EXPECT_EQ(p.text(7), QStringLiteral("003       CARTAO") + QString(28, u' ') + QStringLiteral("+") + QString(14, u' ') +
                                 QStringLiteral(" 12"));
        EXPECT_TRUE(p.text(8).startsWith(QStringLiteral("001       CHEQUE PRE")));
        EXPECT_EQ(p.text(10), regua);
        EXPECT_EQ(p.text(11), QStringLiteral("TOTAL DE REGISTROS : 3"));

        FormDriver::onNextModal([&](FormDriver &s) {
            EXPECT_EQ(contagem(s), QStringLiteral("3 Registro(s) "));
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("ch"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F7);
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("1"));
        EXPECT_EQ(texto(d, QStringLiteral("dbDescricao")), QStringLiteral("CHEQUE PRE"));
    });
}

TEST_F(SpeciesPlansForms, ThePlanIntervalFillWritesTheDueDaysAndDescriptionOnce)
{
    abrir("TCADFORMAPGTO", [&](FormDriver &d) {
        auto &f = dynamic_cast<TCADFORMAPGTO &>(d.form());
        ClientDataSet &ds = f.Dados();
        d.key(Qt::Key_F2);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbParcelas"));
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("1"));
        substituir(d, "dbParcelas", QStringLiteral("4"));
        substituir(d, "dbDias", QString());
        d.key(Qt::Key_Return);
        EXPECT_EQ(ultimoAviso(), QStringLiteral("Informe o intervalo para o sistema !!!"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDias"));
        d.type(QStringLiteral("15"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("INTERVALOS")).AsString(), QStringLiteral("15-30-45-60"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("4 Parcelas 15-30-45-60 Dias"));
        // a list already there is kept
        substituir(d, "dbDias", QStringLiteral("10"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("INTERVALOS")).AsString(), QStringLiteral("15-30-45-60"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(ds.State(), DataSetState::Browse) << ultimoAviso().toStdString();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT INTERVALOS || '|' || DESCRICAO || '|' || PARCELAS || '|' || TIPO || '|' || "
                                    "CAST(MULTA AS INTEGER) || '|' || EMPRESA FROM FORMAPGTO WHERE FORMAPGTO = 1"))
                  .toString(),
              QStringLiteral("15-30-45-60|4 Parcelas 15-30-45-60 Dias|4|P|2|1"));
}

TEST_F(SpeciesPlansForms, AFillTooLongForItsColumnIsRefusedAndALongOneSavesWithItsDescriptionCut)
{
    abrir("TCADFORMAPGTO", [&](FormDriver &d) {
        auto &f = dynamic_cast<TCADFORMAPGTO &>(d.form());
        ClientDataSet &ds = f.Dados();
        d.key(Qt::Key_F2);
        substituir(d, "dbParcelas", QStringLiteral("60"));
        substituir(d, "dbDias", QStringLiteral("30"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(ultimoAviso(), QStringLiteral("Atenção: Os vencimentos de 60 parcelas a cada 30 dias não cabem em "
                                                "255 caracteres !!!\n\nInforme menos parcelas ou digite os vencimentos."));
        EXPECT_TRUE(ds.FieldByName(QStringLiteral("INTERVALOS")).AsString().isEmpty());
        substituir(d, "dbParcelas", QStringLiteral("30"));
        substituir(d, "dbDias", QStringLiteral("30"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(ds.FieldByName(QStringLiteral("INTERVALOS")).AsString().endsWith(QStringLiteral("-900")));
        d.key(Qt::Key_F5);
        EXPECT_EQ(ds.State(), DataSetState::Browse) << ultimoAviso().toStdString();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHAR_LENGTH(DESCRICAO) FROM FORMAPGTO")).toInt(), 100);
}

TEST_F(SpeciesPlansForms, APlanIsSavedOnlyWhenItsDueDaysMatchItsInstalments)
{
    const struct {
        const char *parcelas, *intervalos, *aviso, *foco;
    } casos[] = {
        {"0", "30", "Informa o Numero de Parcelas", "dbParcelas"},
        {"3", "30,60,90", "Atenção: Os Intervalos de Vencimentos devem ser separados por [ -  hifen]\n\nExemplo: 30-60-90",
         "dbIntervalos"},
        {"3", "30-60", "Atenção: O Número de Parcelas Não Confere com os Intervalos Informado !!!", nullptr},
        {"1", "", "ATENÇÃO: O CAMPO INTERVALOS DEVERÁ SER INFORMADO !", "dbIntervalos"},
        {"3", "30--60", "Atenção: Há um vencimento vazio nos Intervalos (hífen no início ou dois hífens seguidos) "
                        "!!!\n\nExemplo: 30-60-90", "dbIntervalos"},
        {"2", "60-30", "Atenção: Os vencimentos devem ser crescentes, cada um maior que o anterior !!!\n\n"
                       "Exemplo: 30-60-90", "dbIntervalos"},
        {"1", "4000", "Atenção: Cada vencimento deve ser um número inteiro de dias entre 0 e 3650 !!!",
         "dbIntervalos"},
        {"2", "30-60-", nullptr, nullptr},
    };
    abrir("TCADFORMAPGTO", [&](FormDriver &d) {
        auto &f = dynamic_cast<TCADFORMAPGTO &>(d.form());
        for (const auto &c : casos) {
            SCOPED_TRACE(c.intervalos);
            Dialogs::script({});
            d.key(Qt::Key_F2);
            d.type(QStringLiteral("dbDescricao"), QStringLiteral("plano"));
            substituir(d, "dbParcelas", QString::fromLatin1(c.parcelas));
            substituir(d, "dbIntervalos", QString::fromLatin1(c.intervalos));
            d.key(Qt::Key_F5);
            if (!c.aviso) {
                EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << ultimoAviso().toStdString();
                continue;
            }
            EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
            EXPECT_EQ(ultimoAviso(), QString::fromUtf8(c.aviso));
            if (c.foco) {
                EXPECT_EQ(d.focusedName(), QString::fromLatin1(c.foco));
            }
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F6);
        }
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FORMAPGTO")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT INTERVALOS FROM FORMAPGTO")).toString(), QStringLiteral("30-60-"));
}

TEST_F(SpeciesPlansForms, ThePlanListAndSearchShowEveryCompanysPlansAndEscAnswersZero)
{
    exec(QStringLiteral("INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
                        "VALUES (1, 2, 'P', '30 DIAS', 1, '30')"));
    exec(QStringLiteral("INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
                        "VALUES (2, 1, 'V', 'A VISTA', 1, '0')"));
    abrir("TCADFORMAPGTO", [&](FormDriver &d) {
        auto &f = dynamic_cast<TCADFORMAPGTO &>(d.form());
        d.key(Qt::Key_F8);
        ASSERT_NE(f.Impresso(), nullptr);
        const ReportPage &p = f.Impresso()->pages.at(0);
        EXPECT_EQ(p.text(1), QString(95, u'-'));
        EXPECT_EQ(p.text(2).mid(76), QStringLiteral("PAGINA.:001"));
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("FORMAS DE PAGAMENTOS")));
        EXPECT_EQ(p.text(5), QStringLiteral("COD  DESCRICAO"));
        EXPECT_EQ(p.text(7), QStringLiteral("001  30 DIAS"));
        EXPECT_EQ(p.text(8), QStringLiteral("002  A VISTA"));
        EXPECT_EQ(p.text(9), QString(96, u'-'));
        EXPECT_EQ(p.text(10), QStringLiteral("TOTAL DE REGISTROS : 2"));

        FormDriver::onNextModal([&](FormDriver &s) {
            EXPECT_EQ(contagem(s), QStringLiteral("2 Registro(s) "));
            s.key(Qt::Key_Escape);
        });
        d.key(Qt::Key_F7);
        EXPECT_EQ(RetornoPesquisa, QStringLiteral("0"));
        EXPECT_TRUE(texto(d, QStringLiteral("dbCodigo")).isEmpty());

        FormDriver::onNextModal([&](FormDriver &s) {
            // F10 opens the register over the search
            FormDriver::onNextModal([](FormDriver &r) { EXPECT_EQ(r.form().objectName(), QStringLiteral("TCADFORMAPGTO")); });
            s.key(Qt::Key_F10);
            EXPECT_EQ(FormDriver::pendingModals(), 0);
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("a"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F7);
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("2"));
    });
}

} // namespace
