// The DCTF form by keys on a database of two companies: the dates typed
// become the working period and the file of the working company's June is
// written in the DCTF folder (or the configured one) with its own
// responsible person and accountant (the accountant's state from its city)
// and its own taxes; a refused tax or a bad date writes nothing and leaves
// the old file as it was; the form opens from its command and opens the
// tax register.
#include "tests/support/main_module_db.h"
#include "tests/support/register_db.h"

#include "taxbooks/dctf/dctf_file.h"
#include "taxbooks/dctf/dctf_form.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

// Repeats the definition of the other test file. Being inline, the two may be linked into one
// program as long as they stay identical.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

// Columns count from 1 with both ends included; the anonymous namespace keeps this copy apart from
// the one in the other test file.
QString pos(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

// Gives each test a database with two companies, a folder of its own standing in for drive C, and
// a working period of May 2024. Company 1 is the one whose data must reach the file; company 2 is
// there so that a query missing the company filter gives visibly different text and amounts.
class FormularioDCTF : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosEscritaFiscal();
        // A fatal failure here keeps the test body from running, so nothing is written under a
        // folder that could not be made.
        ASSERT_TRUE(raiz_.isValid());
        // Paths on drive C now resolve inside the temporary folder: c:\declaracoes\dctf, used
        // further down, becomes c/declaracoes/dctf under raiz_. Without this the tests would write
        // outside it.
        Deployment::current().setDriveCRoot(raiz_.filePath(QStringLiteral("c")));
        // Cities and companies use UPDATE OR INSERT so that a row already in the database is
        // overwritten rather than clashing. Company 1's accountant has UF 'PR' but city 3, which
        // is in MG, so the file shows which of the two was used.
        for (const char *sql : {
                 "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'Maringá', 'PR', 1)",
                 "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (3, 'Belo Horizonte', 'MG', 3)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "ENDERECO, NUMERO, BAIRRO, CEP, NATUREZA_JURIDICA, DDD_FONE, FONE, FAX, EMAIL) VALUES (1, 5, 6, "
                 "4744005, 1, 'FERRAGENS MODELO', 'FERRAGENS MODELO LTDA', '12.345.678/0001-95', 'RUA DAS FLORES', 100, "
                 "'CENTRO', '87.010-000', 0, 44, '32251234', '32255678', 'fiscal@modelo.com.br') MATCHING (EMPRESA)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "ENDERECO, NUMERO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (2, 7, 8, 4711302, 3, 'MINAS PECAS', "
                 "'MINAS PECAS ME', '11.444.777/0001-61', 'AV AFONSO PENA', 5, 'CENTRO', '30.130-000', 0) "
                 "MATCHING (EMPRESA)",
                 "INSERT INTO RESPONSAVEL (EMPRESA, RESPONSAVEL, NOME, CIDADE, DDD_FONE, FONE, CPF, EMAIL) VALUES "
                 "(1, 6, 'JOAO DA SILVA', 1, 44, '9988', '123.456.789-09', 'joao@modelo.com.br')",
                 "INSERT INTO RESPONSAVEL (EMPRESA, RESPONSAVEL, NOME, CIDADE, DDD_FONE, CPF) VALUES "
                 "(2, 8, 'OUTRO RESPONSAVEL', 3, 31, '111.111.111-11')",
                 "INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, CPF, ENDERECO, BAIRRO, CEP, MUNICIPIO, DDD_FONE, "
                 "FONE, EMAIL, UF) VALUES (1, 5, 'MARIA CONTADORA', 'MG-123456/O-7', '987.654.321-00', 'RUA X', "
                 "'CENTRO', '30.000-000', 3, 31, '5551234', 'maria@contab.com.br', 'PR')",
                 "INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, ENDERECO, BAIRRO, CEP, MUNICIPIO, DDD_FONE) "
                 "VALUES (2, 7, 'OUTRO CONTADOR', 'MG-1', 'RUA Y', 'CENTRO', '30.000-000', 3, 31)",
             })
            exec(QString::fromUtf8(sql));
        // the taxes of both companies, June 2024 assessed (a quarter's end)
        for (int empresa : {1, 2}) {
            // The rates differ between the companies, so reading company 2's register by mistake
            // would change the PIS amount.
            const char *aliquotaPis = empresa == 1 ? "0.65" : "1.65";
            // The tuples must all have the same type to form one list, which is why aliquotaPis is
            // a const char * like the literals beside it.
            for (const auto &[codigo, descricao, periodicidade, bc, aliquota, recolhimento] :
                 {std::tuple{7, "IRPJ", "Trimestral", "8", "15", 2089}, std::tuple{6, "CSLL", "Trimestral", "12", "9", 2372},
                  std::tuple{4, "PIS", "Mensal", "0", aliquotaPis, 8109}, std::tuple{5, "COFINS", "Mensal", "0", "3", 2172}}) {
                // arg fills the lowest place marker left, so the calls must follow the order of
                // the columns. The call with four texts fills %3 to %6 in one pass, and %7 is left
                // for the collection code.
                exec(QStringLiteral("INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO, PERIODICIDADE, "
                                    "ALIQUOTA_BC, ALIQUOTA_IMPOSTO, CODIGO_RECOLHIMENTO) VALUES (%1, %2, '%3', '%4', "
                                    "%5, %6, %7)")
                         .arg(empresa)
                         .arg(codigo)
                         .arg(QLatin1String(descricao), QLatin1String(periodicidade), QLatin1String(bc),
                              QLatin1String(aliquota))
                         .arg(recolhimento));
                // PIS and COFINS assessed on a base below the month's
                // accounting value (an export and a zero-rate sale in it)
                exec(QStringLiteral("INSERT INTO IMPOSTO_APURACAO (EMPRESA, MES, ANO, IMPOSTO, SAIDA_VLRCONTABIL, "
                                    "SAIDA_BC) VALUES (%1, 6, 2024, %2, %3, %4)")
                         .arg(empresa)
                         .arg(codigo)
                         .arg(codigo >= 6 ? (empresa == 1 ? 300000 : 999999) : (empresa == 1 ? 18750 : 90000))
                         .arg(codigo >= 6 ? QStringLiteral("NULL")
                                          : QString::number(empresa == 1 ? 10000 : 77777)));
            }
        }
        // The period starts as May, so a test that types June can tell that the typed dates really
        // replaced it.
        DataInicial = QStringLiteral("01/05/2024");
        DataFinal = QStringLiteral("31/05/2024");
    }
    // Undoes the set-up in reverse: form instances go first, then the area modules, and the base
    // class last.
    void TearDown() override
    {
        // The setting lives in the shared Deployment object, so a folder set by one test would
        // otherwise still apply in the next.
        Deployment::current().setValue(QStringLiteral("DCTF/PASTA"), QString());
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
    // This is the file's place when no folder is configured.
    QString caminho() const { return raiz_.filePath(QStringLiteral("c/DCTF/DCTFMensal.rfb")); }
    // the dates typed by keys, then Gerar
    static void gerar(FormDriver &dr, const char *inicial, const char *final_)
    {
        // The fields open filled with the working period, so each is cleared before typing. The
        // dates are typed as bare digits, and the form turns 01062024 into 01/06/2024.
        dr.find<QLineEdit>(QStringLiteral("txtDTInicial"))->clear();
        dr.type(QStringLiteral("txtDTInicial"), QString::fromLatin1(inicial));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(dr.focusedName(), QStringLiteral("txtDTFinal"));
        dr.find<QLineEdit>(QStringLiteral("txtDTFinal"))->clear();
        // No field is named here: the keys go to whichever control has the focus. That is why the
        // focus is checked just above, after Return has left the first date.
        dr.type(QString::fromLatin1(final_));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(dr.focusedName(), QStringLiteral("cmdGerar"));
        // The click runs the whole generation, dialogs included, so any answer a test needs must
        // be scripted before it calls gerar.
        dr.click(QStringLiteral("cmdGerar"));
    }

    // Belongs to the fixture object, so each test gets a new folder, removed with its content when
    // the fixture is destroyed.
    QTemporaryDir raiz_;
};

TEST_F(FormularioDCTF, DatesByKeysWriteTheWorkingCompanysJune)
{
    TfrmDCTF f;
    FormDriver::run(f, [&](FormDriver &dr) {
        // The blank at the end of the title is part of the expected text.
        EXPECT_EQ(f.windowTitle(), QStringLiteral("DCTF "));
        EXPECT_EQ(f.txtDTInicial->text(), QStringLiteral("01/05/2024"));
        EXPECT_EQ(f.txtDTFinal->text(), QStringLiteral("31/05/2024"));
        EXPECT_EQ(f.txtArquivo->text(), QDir::toNativeSeparators(caminho()));
        gerar(dr, "01062024", "30062024");
        EXPECT_EQ(DataInicial, QStringLiteral("01/06/2024"));
        EXPECT_EQ(DataFinal, QStringLiteral("30/06/2024"));
        // One text means no warning came before the closing message: in June all four taxes have
        // their rows and rates.
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Concluido !!!")});
        EXPECT_EQ(f.sbPainel->text(), QDir::toNativeSeparators(caminho()));
        EXPECT_TRUE(dr.isOpen());
        dr.click(QStringLiteral("cmdFinalizar"));
        EXPECT_FALSE(dr.isOpen());
    });
    const QStringList l = RegistroFixo::LerLinhasArquivo(caminho());
    ASSERT_EQ(l.size(), 13);
    // Joins three pieces of the header into one comparison: the year, the year with month, and the
    // first and last day of the period.
    EXPECT_EQ(pos(l[0], 13, 16) + pos(l[0], 115, 120) + pos(l[0], 132, 147),
              QStringLiteral("2024" "202406" "01062024" "30062024"));
    EXPECT_EQ(pos(l[0], 22, 35), QStringLiteral("12345678000195"));
    // R01 writes the two dates as day and month without the year.
    EXPECT_EQ(pos(l[1], 33, 40), QStringLiteral("01063006"));
    // the company's city and data, not the other company's
    EXPECT_EQ(pos(l[2], 148, 151), QStringLiteral("4744"));
    // The city is filled with blanks to 50 columns and followed by the state. Company 2 would show
    // Belo Horizonte and MG here.
    EXPECT_EQ(pos(l[2], 239, 290), QStringLiteral("Maringá").leftJustified(50) + QStringLiteral("PR"));
    // its own responsible person and accountant; the accountant's state is that of its city
    const RegistroFixo::Linha r03 = RegistroR03DCTF().ler(l[3]);
    EXPECT_EQ(r03.texto("RESPONSAVEL_NOME"), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(r03.texto("RESPONSAVEL_CPF"), QStringLiteral("12345678909"));
    EXPECT_EQ(r03.texto("CONTADOR_NOME"), QStringLiteral("MARIA CONTADORA"));
    EXPECT_EQ(r03.texto("CONTADOR_CRC"), QStringLiteral("MG-123456/O-7"));
    // The state follows the accountant's city 3, in MG, and not the 'PR' stored in the
    // accountant's own row.
    EXPECT_EQ(r03.texto("CONTADOR_UF"), QStringLiteral("MG"));
    // bruto gives the field as it stands in the line, so the zero that fills the seven-digit phone
    // to eight is visible.
    EXPECT_EQ(r03.bruto("CONTADOR_FONE"), QStringLiteral("05551234"));
    // the four taxes of company 1: IRPJ 3,600.00, CSLL 3,240.00 on the
    // revenue, PIS 65.00, COFINS 300.00 on the assessed base of 10,000.00
    const struct {
        // The index is that of the tax's R10 line; its R11 is the next one. IRPJ is 15 % of
        // 24,000.00, from 8 % of 300,000.00, and CSLL 9 % of 36,000.00. PIS taken on the
        // accounting value of 18,750.00 would come to 121.88 instead of 65.00, so the row also
        // proves which column is the base.
        int linha;
        const char *inicio, *valor;
    } impostos[] = {{4, "01002089T202402", "00000000360000"},
                    {6, "05002372T202402", "00000000324000"},
                    {8, "06008109M202406", "00000000006500"},
                    {10, "07002172M202406", "00000000030000"}};
    for (const auto &i : impostos) {
        SCOPED_TRACE(i.linha);
        EXPECT_EQ(pos(l[i.linha], 1, 3), QStringLiteral("R10"));
        EXPECT_EQ(pos(l[i.linha], 33, 47), QString::fromLatin1(i.inicio));
        EXPECT_EQ(pos(l[i.linha], 71, 84), QString::fromLatin1(i.valor));
        EXPECT_EQ(pos(l[i.linha + 1], 1, 3), QStringLiteral("R11"));
        // The amount in R11 must equal that of the R10 before it, so both are checked against the
        // same text.
        EXPECT_EQ(pos(l[i.linha + 1], 164, 177), QString::fromLatin1(i.valor));
        EXPECT_EQ(pos(l[i.linha + 1], 71, 78), QStringLiteral("30062024"));
    }
    EXPECT_EQ(pos(l[12], 1, 22), QStringLiteral("T9" "12345678000195" "000011"));
}

TEST_F(FormularioDCTF, ARefusedTaxOrABadDateWritesNothing)
{
    // The default folder does not exist yet in the new temporary root, and opening a file for
    // writing does not create it.
    QDir().mkpath(QFileInfo(caminho()).path());
    {
        QFile antigo(caminho());
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("ANTERIOR\r\n");
    }
    // CSLL comes second, after an IRPJ that is in order. The refusal must therefore hold back the
    // whole file, not just the lines from the bad tax onward.
    exec(QStringLiteral("UPDATE IMPOSTO_CADASTRO SET PERIODICIDADE = 'Anual' WHERE EMPRESA = 1 AND CODIGO = 6"));
    TfrmDCTF f;
    FormDriver::run(f, [&](FormDriver &dr) {
        gerar(dr, "01062024", "30062024");
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("A periodicidade \"Anual\" do imposto CSLL não é Mensal, Bimestral, "
                                             "Trimestral, Quadrimestral nem Semestral: corrija o cadastro do imposto !!!")});
        // a date that is none: refused before anything, the period kept
        Dialogs::script({});
        // Put back to May so that the check after the second attempt shows whether the refused
        // date reached the working period.
        DataFinal = QStringLiteral("31/05/2024");
        // June has 30 days, so the end date does not exist although the start date is valid.
        gerar(dr, "01062024", "31062024");
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Data inválida !!!")});
        EXPECT_EQ(DataFinal, QStringLiteral("31/05/2024"));
    });
    // The old line is read back without its line end. The comparison with a one-item list also
    // rules out anything appended to it.
    EXPECT_EQ(RegistroFixo::LerLinhasArquivo(caminho()), QStringList{QStringLiteral("ANTERIOR")});
}

TEST_F(FormularioDCTF, AMonthWithoutTheQuarterAndAConfiguredFolder)
{
    // May: IRPJ and CSLL without a row; PIS and COFINS with the register's code and letter
    Deployment::current().setValue(QStringLiteral("DCTF/PASTA"), QStringLiteral("c:\\declaracoes\\dctf"));
    // The configured Windows path as it lands on disk, under the folder that stands for drive C.
    const QString outro = raiz_.filePath(QStringLiteral("c/declaracoes/dctf/DCTFMensal.rfb"));
    TfrmDCTF f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(f.txtArquivo->text(), QDir::toNativeSeparators(outro));
        gerar(dr, "01052024", "15052024");
        // A tax without rates is a warning, not a refusal: both warnings are shown, the other
        // taxes are written and the closing message follows.
        EXPECT_EQ(Dialogs::shownTexts(),
                  (QStringList{QStringLiteral("Informe a aliquota da base de cálculo IRPJ no cadastro do imposto !"),
                               QStringLiteral("Informe a aliquota da base de cálculo CSLL no cadastro do imposto !"),
                               QStringLiteral("Concluido !!!")}));
    });
    const QStringList l = RegistroFixo::LerLinhasArquivo(outro);
    ASSERT_EQ(l.size(), 9);
    // The period is typed as ending on the 15th, yet R01 runs to 31 May. The 15th itself appears
    // in R11, checked below.
    EXPECT_EQ(pos(l[1], 18, 23) + pos(l[1], 33, 40), QStringLiteral("202405" "01053105"));
    // PIS has no row for May, so its amount is zero, while the collection code and the letter
    // still come from the register.
    EXPECT_EQ(pos(l[4], 33, 84), QStringLiteral("06008109M202405") + QString(23, QLatin1Char('0')) +
                                     QString(14, QLatin1Char('0')));
    EXPECT_EQ(pos(l[5], 71, 78), QStringLiteral("15052024"));
    EXPECT_EQ(pos(l[8], 17, 22), QStringLiteral("000007"));
    // The configured folder replaces the default one; the file is not written to both.
    EXPECT_FALSE(QFile::exists(caminho()));
}

// From 01/2025 the month belongs to the DCTFWeb: the form says so before
// writing; "Não" leaves the old file, "Sim" writes January's
TEST_F(FormularioDCTF, AMonthFrom2025IsToldToBelongToTheDCTFWebBeforeWriting)
{
    // January 2025 gets rows for the four taxes of company 1, so no missing rate adds a warning
    // and the notice is the one thing that can come before the closing message.
    for (int codigo : {4, 5, 6, 7})
        exec(QStringLiteral("INSERT INTO IMPOSTO_APURACAO (EMPRESA, MES, ANO, IMPOSTO, SAIDA_VLRCONTABIL, SAIDA_BC) "
                            "VALUES (1, 1, 2025, %1, 20000, 10000)")
                 .arg(codigo));
    const QString aviso = QStringLiteral(
        "A partir do período de 01/2025 a DCTF mensal foi substituída pela DCTFWeb: o IRPJ, a CSLL, o PIS/Pasep e a "
        "COFINS de 01/2025 são declarados no MIT da DCTFWeb e a Receita Federal não aceita este arquivo para o "
        "período.\n\nGerar o arquivo mesmo assim ?");
    const struct {
        Dialogs::Answer resposta;
        // The texts in the order they must appear. After No the list ends with the notice, so a
        // refusal by the user brings no closing message.
        QStringList vistos;
        // Four characters tell the two files apart: ANTE begins the old content, DCTF the tag of a
        // new header.
        const char *primeiraLinha; // the file's first 4 characters of its period
    } casos[] = {
        {Dialogs::No, {aviso}, "ANTE"},
        {Dialogs::Yes, {aviso, QStringLiteral("Concluido !!!")}, "DCTF"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.primeiraLinha);
        // The old file is written anew on each pass, so the result does not depend on the order of
        // the cases.
        QDir().mkpath(QFileInfo(caminho()).path());
        {
            QFile antigo(caminho());
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("ANTERIOR\r\n");
        }
        TfrmDCTF f;
        FormDriver::run(f, [&](FormDriver &dr) {
            // The answer has to be waiting before the click, because the question comes up while
            // the generation is running.
            Dialogs::script({c.resposta});
            gerar(dr, "01012025", "31012025");
            EXPECT_EQ(Dialogs::shownTexts(), c.vistos);
            dr.click(QStringLiteral("cmdFinalizar"));
        });
        const QStringList l = RegistroFixo::LerLinhasArquivo(caminho());
        // Stops the test before l[0] is read from an empty list.
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l[0].left(4), QLatin1String(c.primeiraLinha));
    }
    // an earlier month is written without the notice
    TfrmDCTF f;
    FormDriver::run(f, [&](FormDriver &dr) {
        // An empty script leaves no answer waiting and starts the list of shown texts afresh, so
        // the texts of the loop above do not count here.
        Dialogs::script({});
        gerar(dr, "01122024", "31122024");
        EXPECT_FALSE(Dialogs::shownTexts().contains(aviso));
        // December 2024 has no assessment rows, so warnings about rates may come first; just the
        // last text is compared. value gives an empty text if nothing was shown, which fails the
        // check without an index out of range.
        EXPECT_EQ(Dialogs::shownTexts().value(Dialogs::shownTexts().size() - 1), QStringLiteral("Concluido !!!"));
    });
}

TEST_F(FormularioDCTF, OpensFromItsCommandAndOpensTheTaxRegister)
{
    QString visto;
    // The handler is set before the command runs, since the call that opens a modal form does not
    // return until that form closes.
    FormDriver::onNextModal([&](FormDriver &dr) { visto = dr.form().objectName(); });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUDCTF")));
    EXPECT_EQ(visto, QStringLiteral("TfrmDCTF"));

    TfrmDCTF f;
    FormDriver::run(f, [&](FormDriver &dr) {
        QString aberto;
        // Set from inside the running form, so that it catches the next modal one, the tax
        // register opened by the click.
        FormDriver::onNextModal([&](FormDriver &s) { aberto = s.form().objectName(); });
        dr.click(QStringLiteral("cmdImposto"));
        EXPECT_EQ(aberto, QStringLiteral("TfrmCadImposto"));
        // The register is closed again by now, so Escape goes to the DCTF form and closes it.
        dr.key(Qt::Key_Escape);
        EXPECT_FALSE(dr.isOpen());
    });
}

} // namespace
