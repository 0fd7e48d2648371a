// The GIAM form by keys on a database of two companies: March 2024 of the
// working company (its CFOPs, the outbound ones by description, the
// assessment shown and written, the ICMS adjustments in date order), the
// file named after the registration and the month; a DARE of 13 characters
// writes nothing; a month without assessment is told; Gerar waits for the
// period; the pop-up opens the adjustment entries and tells of a form not
// yet available; the form opens from its command.
#include "tests/support/main_module_db.h"
#include "tests/support/register_db.h"

#include "taxbooks/giam/giam_form.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/startup.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"
#include "core/utils/fixed_record.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Drives the form as a user would and then reads back what it wrote. SetUp fills the database with
// two companies, sets the period globals and points drive C at a temporary folder; Enter on the
// year loads the assessment and frees the Gerar button, whose click writes the file. The rows that
// must stay out of the file have amounts of their own, so a wrong filter changes a total or adds a
// line. Dialogs, the period, the drive root and Processando are shared state outside the form,
// which is why each test prepares them before running it.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

class FormularioGiam : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosEscritaFiscal();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // temporary folder.
        ASSERT_TRUE(raiz_.isValid());
        // What the form shows as C:\GIAM is then c/GIAM under the temporary folder, and the real
        // drive is not touched.
        Deployment::current().setDriveCRoot(raiz_.filePath(QStringLiteral("c")));
        // The form takes its first period from these globals; the month box is expected to open
        // with 3.
        MesCompetencia = QStringLiteral("3");
        AnoCompetencia = QStringLiteral("2024");
        // Of the six adjustment entries, 1 and 3 must reach the March file of company 1. Entry 2
        // has code 3, which writes nothing, 4 belongs to PIS, 5 is dated in April and 6 is of
        // company 2. The assessment adds up: credits 180 + 1234.56 + 0 + 5 = 1419.56, debits 66 +
        // 1 + 2 = 69. Change one of these amounts and the sums must be redone along with the
        // expected lines.
        for (const char *sql : {
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "INSCRICAO, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (1, 0, 0, 0, 1, 'LOJA', 'LOJA LTDA', "
                 "'12.345.678/0001-95', '123.456.789', 'RUA', 'CENTRO', '76.800-000', 0) MATCHING (EMPRESA)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "INSCRICAO, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (2, 0, 0, 0, 1, 'OUTRA', 'OUTRA LTDA', "
                 "'11.444.777/0001-61', '999', 'RUA', 'CENTRO', '76.800-000', 0) MATCHING (EMPRESA)",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (1102, 'COMPRA PARA COMERCIALIZACAO')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5102, 'VENDA DE MERCADORIA')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (6102, 'INTERESTADUAL - VENDA DE MERCADORIA')",
                 "INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 1, 'ICMS')",
                 "INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 4, 'PIS')",
                 "INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES (1, 1, 'CREDITO', 1, 1)",
                 "INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES (1, 2, 'DARE', 1, 3)",
                 "INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES (1, 3, 'OUTRO', 1, 3)",
                 "INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES (1, 4, 'DO PIS', 4, 1)",
                 "INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES (2, 1, 'CREDITO', 1, 1)",
                 "INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR) VALUES (1, 1, '2024-03-10', 1, 100)",
                 "INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR) VALUES (1, 2, '2024-03-05', 3, 50)",
                 "INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR, DARE, PARCELA, CODIGO_RECEITA) "
                 "VALUES (1, 3, '2024-03-20', 2, 25.5, '12345678901234', '1', '')",
                 "INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR) VALUES (1, 4, '2024-03-21', 4, 9)",
                 "INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR) VALUES (1, 5, '2024-04-01', 1, 8)",
                 "INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR) VALUES (2, 6, '2024-03-10', 1, 7)",
                 "INSERT INTO IMPOSTO_APURACAO (EMPRESA, MES, ANO, IMPOSTO, ENTRADA_IMPOSTO, OUTROS_CREDITOS, "
                 "ESTORNO_DEBITOS, SALDO_ANTERIOR, CREDOR_FINAL, SAIDA_IMPOSTO, OUTROS_DEBITOS, ESTORNO_CREDITOS, "
                 "DEVEDOR_PERIODO) VALUES (1, 3, 2024, 1, 180, 1234.56, 0, 5, 1419.56, 66, 1, 2, 69)",
                 "INSERT INTO IMPOSTO_APURACAO (EMPRESA, MES, ANO, IMPOSTO, OUTROS_CREDITOS) VALUES (2, 3, 2024, 1, 99)",
             })
            exec(QString::fromUtf8(sql));
        // Note 30 alone counts for 1102. Letting in the cancelled 31 would give 1005, and the
        // other company's 32 would give 1333, instead of 1000.
        entrada(1, 30, "2024-03-05", "0", 1102, "1000");
        entrada(1, 31, "2024-03-06", "2", 1102, "5");
        entrada(2, 32, "2024-03-06", "0", 1102, "333");
        // Notes 40 and 41 count. Note 42 is cancelled, 43 has a CUPOM number and 44 is of company
        // 2; with one of them let in, 5102 would be 107, 109 or 544 instead of 100.
        saida(1, 40, "2024-03-07", "N", 0, 5102, "100");
        saida(1, 41, "2024-03-08", "N", 0, 6102, "200");
        saida(1, 42, "2024-03-08", "S", 0, 5102, "7");
        saida(1, 43, "2024-03-09", "N", 12, 5102, "9");
        saida(2, 44, "2024-03-09", "N", 0, 5102, "444");
    }
    // Goes back through SetUp in reverse: the form instances first, then the area modules, and the
    // base fixture last.
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
    // Writes a note and its single fiscal line, which share company and number. The note's number
    // also serves as its NF, so a number may be used once per company.
    void entrada(int empresa, int numero, const char *data, const char *situacao, int cfop, const char *valor)
    {
        // The two texts go into one arg call, which fills both places in a single pass; a percent
        // sign in the first could not be taken for a place of the second.
        exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, NF, SITUACAO, ENTRADA) VALUES (%1, %2, %2, '%3', "
                            "'%4')")
                 .arg(empresa)
                 .arg(numero)
                 .arg(QLatin1String(situacao), QLatin1String(data)));
        // The value fills both the book value and the tax base; ICMS, exempt and other amounts
        // stay at zero.
        exec(QStringLiteral("INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, "
                            "BASE_CALCULO, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (%1, %2, 1, %3, %4, %4, 0, 0, 0)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(cfop)
                 .arg(QLatin1String(valor)));
    }
    // The outbound counterpart of entrada. A cancelled note has S here, not a situation code, and
    // a cupom other than 0 keeps the note out of the file.
    void saida(int empresa, int numero, const char *data, const char *cancelada, int cupom, int cfop, const char *valor)
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, CANCELADA, "
                            "MODELO, EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, "
                            "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, CUPOM) VALUES (%1, %2, 1, %2, 0, '%3', 1, '%4', "
                            "0, 1, 1, 0, '9', 'X', 'X', '%4', '10:00', %5)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(QLatin1String(cancelada), QLatin1String(data))
                 .arg(cupom));
        // One fiscal line per note, so the total of a CFOP is the plain sum of the notes let in.
        exec(QStringLiteral("INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, "
                            "BASE_CALCULO, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (%1, %2, 1, %3, %4, %4, 0, 0, 0)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(cfop)
                 .arg(QLatin1String(valor)));
    }
    QString pasta() const { return raiz_.filePath(QStringLiteral("c/GIAM")); }
    // The name in capitals, as the form writes it; NomeArquivoGIAM itself gives Março.txt. On a
    // file system that tells case apart the difference matters.
    QString arquivo() const { return QDir(pasta()).filePath(QStringLiteral("GIAM-123456789-2024-MARÇO.TXT")); }
    // Removes the folder and the files in it when the fixture is destroyed, so each test starts
    // without a GIAM folder.
    QTemporaryDir raiz_;
};

TEST_F(FormularioGiam, MarchByKeysWritesTheWorkingCompanysFile)
{
    // The answer has to be scripted before the form runs, because the question about the missing
    // folder comes up while it opens.
    Dialogs::script({Dialogs::Yes});
    TfrmGiam f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("Atenção: Pasta para Exportação de dados não existe !!!\n") +
                              QDir::toNativeSeparators(pasta()) + QStringLiteral("\nDeseja Criar Agora ?")});
        EXPECT_TRUE(QDir(pasta()).exists());
        EXPECT_EQ(f.txtMes->text(), QStringLiteral("3"));
        EXPECT_EQ(f.txtPasta->text(), QStringLiteral("C:\\GIAM"));
        EXPECT_EQ(f.txtArquivo->text(), QStringLiteral("GIAM.TXT"));
        // Month and year are already filled in, but the period has not been confirmed with Enter.
        EXPECT_FALSE(f.cmdGerar->isEnabled());
        // Also empties the list of texts shown; without this the folder question would still be in
        // it at the checks below.
        Dialogs::script({});
        dr.focus(QStringLiteral("txtAno"));
        dr.key(Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
        EXPECT_EQ(f.txtArquivo->text(), QStringLiteral("GIAM-123456789-2024-MARÇO.TXT"));
        EXPECT_EQ(f.txtOutrosCreditos->text(), QStringLiteral("1.234,56"));
        // The debits 66 + 1 + 2.
        EXPECT_EQ(f.txtTotalDebitos->text(), QStringLiteral("69,00"));
        // A failed ASSERT leaves the lambda alone, not the test: the file checks after the run
        // would still be made.
        ASSERT_TRUE(f.cmdGerar->isEnabled());
        dr.click(QStringLiteral("cmdGerar"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Concluido !!!")});

        // another month typed: Gerar waits for its Enter
        f.txtMes->clear();
        dr.type(QStringLiteral("txtMes"), QStringLiteral("4"));
        EXPECT_FALSE(f.cmdGerar->isEnabled());
        // April was not assessed
        Dialogs::script({});
        dr.focus(QStringLiteral("txtAno"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Apuração não encontrada !!!")});
        // The March credits of 1.234,56 must not stay on screen beside a month that has none.
        EXPECT_EQ(f.txtOutrosCreditos->text(), QStringLiteral("0,00"));
        // The name follows the month even without an assessment. Gerar is not clicked for April,
        // so the file read below is the one of March.
        EXPECT_EQ(f.txtArquivo->text(), QStringLiteral("GIAM-123456789-2024-ABRIL.TXT"));
    });
    const QStringList l = RegistroFixo::LerLinhasArquivo(arquivo());
    // The 18 fixed lines, three CFOP lines and two adjustments.
    ASSERT_EQ(l.size(), 23) << l.join(QLatin1Char(10)).toStdString();
    // Skips the brace and the record number, then takes 14 digits of registration and 6 of year
    // and month.
    EXPECT_EQ(l[1].mid(3, 20), QStringLiteral("00000123456789" "202403"));
    // inbound CFOP 1102 (the cancelled one left out); outbound by description, the summary and the cancelled out
    EXPECT_EQ(l[3].mid(3, 21), QStringLiteral("1102" "00000000000100000"));
    EXPECT_EQ(l[4].mid(3, 21), QStringLiteral("6102" "00000000000020000"));
    EXPECT_EQ(l[5].mid(3, 21), QStringLiteral("5102" "00000000000010000"));
    EXPECT_EQ(l[6].mid(0, 20), QStringLiteral("{04" "00000000000123456"));
    // Position 54 is past the 3 characters of the prefix and three amounts of 17; the 34
    // characters are the previous balance 5.00 and the final credit 1419.56.
    EXPECT_EQ(l[6].mid(54, 34), QStringLiteral("00000000000000500" "00000000000141956"));
    EXPECT_EQ(l[7], QStringLiteral("{05" "00000000000000100" "00000000000000200}"));
    // The last fixed line; the adjustments start at index 20.
    EXPECT_TRUE(l[19].startsWith(QLatin1String("{34")));
    // Entry 1 with its 100.00. The April entry of 8 and company 2's entry of 7 would each have
    // added a line of this kind.
    EXPECT_EQ(l[20], QStringLiteral("{10" "00000000000010000" "00000000000000000" "00000000000000000" "0000}"));
    // The revenue code is an empty text in the database and comes out as 1658, just as one not
    // given at all.
    EXPECT_EQ(l[21], QStringLiteral("{90" "12345678901234" "01" "1658" "N" "00000000000002550}"));
    // the entry of code 4 adjusts PIS, not ICMS: no 30
    EXPECT_EQ(l[22], QStringLiteral("yhijeqp2_k"));
}

TEST_F(FormularioGiam, ADareOfThirteenCharactersWritesNothing)
{
    // With the folder in place the form asks nothing on opening, and the refusal is the one text
    // expected.
    QDir().mkpath(pasta());
    // Entry 3 is the one with code 2, where the DARE is checked; the number is unique among the
    // test's entries, so the company is not needed.
    exec(QStringLiteral("UPDATE IMPOSTO_LANCAMENTO SET DARE = '1234567890123' WHERE NUMERO = 3"));
    TProcessando espera;
    // The form reaches the waiting window through this global, so a real one is supplied to see
    // that it is hidden again after the refusal.
    Processando = &espera;
    TfrmGiam f;
    FormDriver::run(f, [&](FormDriver &dr) {
        dr.focus(QStringLiteral("txtAno"));
        dr.key(Qt::Key_Return);
        dr.click(QStringLiteral("cmdGerar"));
        EXPECT_FALSE(espera.isVisible());
        // The line break is a line feed here, while the exception thrown by LinhasGIAM carries a
        // carriage return.
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("O DARE Esta Lançado erro !!!Deve possuir 14 "
                                                                    "caracteres.\nCorrija o Lançamento e gere "
                                                                    "novamente a GIAM.")});
    });
    // The window lives on this test's stack, and the global must not point to it once the test
    // returns.
    Processando = nullptr;
    // No file of any name may be left, not even an empty or half-written one.
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty());
}

TEST_F(FormularioGiam, ThePopUpAndTheCommand)
{
    QDir().mkpath(pasta());
    TfrmGiam f;
    FormDriver::run(f, [&](FormDriver &dr) {
        dr.key(Qt::Key_F10);
        ASSERT_TRUE(f.MNURapido->isVisible());
        // Closed by hand, since the action is triggered directly below and not chosen from the
        // open menu.
        f.MNURapido->hide();
        QString aberto;
        // Set before the trigger, because the modal form holds up the code that opens it. The name
        // is copied out while that form still exists.
        FormDriver::onNextModal([&](FormDriver &s) { aberto = s.form().objectName(); });
        f.MNURapido->findChild<QAction *>(QStringLiteral("MNUAjustes"))->trigger();
        EXPECT_EQ(aberto, QStringLiteral("TLCT_IMPOSTO"));
        // These two are checked for being in the menu with a text; they are not triggered here.
        for (const char *item : {"MNURegistroEntrada1", "MNURegistroSaida"}) {
            QAction *a = f.MNURapido->findChild<QAction *>(QString::fromLatin1(item));
            ASSERT_NE(a, nullptr) << item;
            EXPECT_FALSE(a->text().isEmpty());
        }
    });
    QString visto;
    FormDriver::onNextModal([&](FormDriver &dr) { visto = dr.form().objectName(); });
    // The same form by the other way in, through the menu command instead of a TfrmGiam built by
    // the test.
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUGIAM")));
    EXPECT_EQ(visto, QStringLiteral("TfrmGiam"));
}

} // namespace
