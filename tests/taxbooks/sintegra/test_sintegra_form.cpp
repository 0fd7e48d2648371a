// The Sintegra form by keys: the missing folder created on the question,
// March 2017 typed without a leading zero written to sintegra032017.txt,
// the choice boxes cleared, another company typed (and one that does not
// exist), a negative amount that stops the run and leaves the earlier
// file, and the form opened from its command.
#include "sintegra_fixture.h"

#include "taxbooks/sintegra/sintegra_form.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/startup.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Runs the TSintegra form the way a user would, through FormDriver, on the rows that
// SintegraDbTest sets up, and checks three results: widget texts, dialog texts and the files on
// disk. SetUp moves the drive C root into a temporary directory, so pasta() and whatever the form
// writes there belong to one test alone. Dialogs::script() queues the answers to coming questions
// and also restarts the list that shownTexts() returns, so a test calls it before a step whose
// messages it wants to compare on their own. gerar() is the shared path from typed period to
// finished run.
class FormularioSintegra : public SintegraDbTest
{
protected:
    void SetUp() override
    {
        SintegraDbTest::SetUp();
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosEscritaFiscal();
        // A failure here leaves SetUp before the root is moved; GoogleTest then skips the test
        // body but still calls TearDown.
        ASSERT_TRUE(raiz_.isValid());
        // Only the temporary directory itself exists at this point: "c/sintegra" is missing until
        // a test or the form creates it.
        Deployment::current().setDriveCRoot(raiz_.filePath(QStringLiteral("c")));
    }
    // Undoes SetUp backwards: form instances go before the area modules, and the base fixture
    // comes last.
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        SintegraDbTest::TearDown();
    }
    QString pasta() const { return raiz_.filePath(QStringLiteral("c/sintegra")); }
    // the month and the year typed, Enter in the year, then Confirmar
    static void gerar(FormDriver &dr, const char *mes, const char *ano)
    {
        // The form may still hold the period of an earlier call, as when March 2017 is followed by
        // February 2016, so each box is emptied first.
        dr.find<QLineEdit>(QStringLiteral("txtMes"))->clear();
        dr.type(QStringLiteral("txtMes"), QString::fromLatin1(mes));
        dr.find<QLineEdit>(QStringLiteral("txtAno"))->clear();
        dr.type(QStringLiteral("txtAno"), QString::fromLatin1(ano));
        dr.key(Qt::Key_Return);
        EXPECT_TRUE(dr.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
        dr.click(QStringLiteral("cmdOK"));
    }
    QTemporaryDir raiz_;
};

TEST_F(FormularioSintegra, MarchTypedByKeysIntoTheFolderCreatedOnTheQuestion)
{
    // Queued before the form exists, because the folder question has already been shown when the
    // driver's first check runs.
    Dialogs::script({Dialogs::Yes});
    TSintegra f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("Atenção: Pasta para Exportação de dados não existe !!!\n") +
                              QDir::toNativeSeparators(pasta()) + QStringLiteral("\nDeseja Criar Agora ?")});
        EXPECT_TRUE(QDir(pasta()).exists());
        EXPECT_EQ(f.txtEmpresa->text(), QStringLiteral("1"));
        EXPECT_EQ(f.pnl_empresa->text(), QStringLiteral("FERRAGENS MODELO LTDA"));
        EXPECT_EQ(f.dbCidade->text(), QStringLiteral("Maringá"));
        EXPECT_EQ(f.dbUF->text(), QStringLiteral("PR"));
        EXPECT_EQ(f.cboIdentificacao->currentIndex(), 2);
        EXPECT_EQ(f.cboNatureza->currentIndex(), 2);
        EXPECT_EQ(f.cboFinalidade->currentIndex(), 0);
        // no period derived yet: nothing to confirm
        EXPECT_FALSE(f.cmdOK->isEnabled());
        EXPECT_FALSE(f.pnl_processos->isVisibleTo(&f));
        // Drops the folder question from the list, so the comparison after the run sees the run's
        // own texts only.
        Dialogs::script({});
        f.cboFinalidade->setCurrentIndex(3);
        gerar(dr, "3", "2017");
        EXPECT_EQ(f.pnl_arquivo->text(), QStringLiteral("SINTEGRA032017.TXT"));
        EXPECT_TRUE(f.pnl_processos->isVisibleTo(&f));
        for (QCheckBox *c : f.pnl_processos->findChildren<QCheckBox *>())
            EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
        // The run itself reports the first text with a carriage return after "CNPJ "; here it is
        // expected with a line feed.
        EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Falta Informar CPF/CNPJ \nLançamento Saida :5"),
                                                      QStringLiteral("20 sem parametro"),
                                                      QStringLiteral("Falta Lançamento Analitico Para Redução Z 78"),
                                                      QStringLiteral("Concluido !!!")}));
        // The file name is lower case on disk, while pnl_arquivo shows it in capitals.
        EXPECT_EQ(f.SBPainel->text(), QDir::toNativeSeparators(QDir(pasta()).filePath(QStringLiteral("sintegra032017.txt"))));
        EXPECT_TRUE(dr.isOpen());

        // February 2016 with the three choices cleared: 10, 11 and 90
        for (const char *c : {"chkEntradas", "chkSaidas", "chkItem"})
            dr.find<QCheckBox>(QString::fromLatin1(c))->setChecked(false);
        Dialogs::script({});
        gerar(dr, "2", "2016");
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Concluido !!!")});
        dr.key(Qt::Key_Escape);
        EXPECT_FALSE(dr.isOpen());
    });
    const QStringList l = RegistroFixo::LerLinhasArquivo(QDir(pasta()).filePath(QStringLiteral("sintegra032017.txt")));
    // Same count as the run without the form: 7 + 3 + 7 + 2 + 1 + 2 lines of records 50 to 75,
    // plus 10, 11 and 90.
    ASSERT_EQ(l.size(), 25);
    // After the two dates come the three choice digits. Index 3 of cboFinalidade gives a final 5,
    // where the untouched run gives 1, so the digit is not simply the index plus one.
    EXPECT_EQ(Pos(l[0], 108, 126), QStringLiteral("2017030120170331" "335"));
    const QStringList fev = RegistroFixo::LerLinhasArquivo(QDir(pasta()).filePath(QStringLiteral("sintegra022016.txt")));
    ASSERT_EQ(fev.size(), 3);
    // A leap year: the last day derived from month 2 must be 29.
    EXPECT_EQ(Pos(fev[0], 108, 123), QStringLiteral("2016020120160229"));
}

TEST_F(FormularioSintegra, AnotherCompanyTypedAndOneThatDoesNotExist)
{
    // With the folder in place the form asks nothing, so no answer is scripted.
    QDir().mkpath(pasta());
    TSintegra f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
        f.txtEmpresa->clear();
        dr.type(QStringLiteral("txtEmpresa"), QStringLiteral("2"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(f.pnl_empresa->text(), QStringLiteral("PAULISTA PECAS ME"));
        EXPECT_EQ(f.dbCNPJ->text(), QStringLiteral("11.444.777/0001-61"));
        EXPECT_EQ(f.dbCidade->text(), QStringLiteral("São Paulo"));
        gerar(dr, "3", "2017");
        EXPECT_EQ(Dialogs::shownTexts().back(), QStringLiteral("Concluido !!!"));
        const QStringList l =
            RegistroFixo::LerLinhasArquivo(QDir(pasta()).filePath(QStringLiteral("sintegra032017.txt")));
        // Records 10, 11 and 90 plus one line each of 50, 54 and 75.
        ASSERT_EQ(l.size(), 6);
        EXPECT_EQ(Pos(l[0], 3, 16), QStringLiteral("11444777000161"));

        // a code of no company: told, the texts blank, and no run
        Dialogs::script({});
        f.txtEmpresa->clear();
        dr.type(QStringLiteral("txtEmpresa"), QStringLiteral("9"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Empresa Não Localizada !!!")});
        EXPECT_TRUE(f.pnl_empresa->text().isEmpty());
        EXPECT_TRUE(f.dbCNPJ->text().isEmpty());
        Dialogs::script({});
        dr.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Empresa Não Localizada !!!")});
        // March 2017 would go to this same name, so finding company 2's six lines again shows that
        // the refused click wrote nothing.
        EXPECT_EQ(RegistroFixo::LerLinhasArquivo(QDir(pasta()).filePath(QStringLiteral("sintegra032017.txt"))), l);
    });
}

TEST_F(FormularioSintegra, ANegativeAmountStopsTheRunAndLeavesTheEarlierFile)
{
    QDir().mkpath(pasta());
    const QString caminho = QDir(pasta()).filePath(QStringLiteral("sintegra032017.txt"));
    {
        // The inner block closes the file, and so flushes it, before the form runs.
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("ANTERIOR\r\n");
    }
    // The error expected below must lead back to this row: record 50, Saida 2, field OUTRAS.
    exec(QStringLiteral("UPDATE NF_SAIDA_ESCRITURA SET OUTRAS = -1 WHERE EMPRESA = 1 AND NUMERO = 2"));
    TProcessando espera;
    Processando = &espera;
    TSintegra f;
    FormDriver::run(f, [&](FormDriver &dr) {
        gerar(dr, "3", "2017");
        // the wait window is closed before the error is told
        EXPECT_FALSE(espera.isVisible());
        // Guards front() against an empty list; a failure returns from the lambda only, so the
        // pointer reset after it still happens.
        ASSERT_EQ(Dialogs::shownTexts().size(), 1);
        const QString erro = Dialogs::shownTexts().front();
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Arquivo Sintegra não gerado: Sintegra, registro 50 "
                                                   "(Lançamento Saida :2)")))
            << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("OUTRAS"))) << erro.toStdString();
    });
    // The global must not outlive espera, a local of this test.
    Processando = nullptr;
    EXPECT_EQ(RegistroFixo::LerLinhasArquivo(caminho), QStringList{QStringLiteral("ANTERIOR")});
    // A single entry also shows that the stopped run left no partial file under another name.
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), QStringList{QStringLiteral("sintegra032017.txt")});
}

TEST_F(FormularioSintegra, OpensFromItsCommand)
{
    QDir().mkpath(pasta());
    QString visto;
    // Must be set before the menu command, which opens the form modally; if no form opens, visto
    // stays empty and the last check fails.
    FormDriver::onNextModal([&](FormDriver &dr) { visto = dr.form().objectName(); });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUSintegra1")));
    EXPECT_EQ(visto, QStringLiteral("TSintegra"));
}

} // namespace
