// The Bradesco and CrediSIS forms on a database, one table row per bank: the
// remittance of a setup's open instalments written and read back through the
// same record tables, the setup's number advanced once per file and each
// file under a name of its own; the return read, listed, then settled once
// (a payment settles, the confirmation, the rejection, another company's
// title and a title settled before are reported); the same file again
// settles nothing; a file of another setup is refused whole; a failure in
// one title's postings leaves it open and the others settled. Then the
// received-titles statement (70 rows to PDF) and the CrediSIS movement file.
#include "banking/banking_registration.h"
#include "banking/files/bradesco_form.h"
#include "banking/files/bradesco_records.h"
#include "banking/files/credisis_form.h"
#include "banking/files/credisis_movement_form.h"
#include "banking/files/credisis_records.h"
#include "banking/files/credisis_statement.h"

#include "../files/bank_file_db.h"
#include "../files/return_form_steps.h"
#include "golden_line.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/report/pdf_export.h"
#include "core/report/preview_dialog.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/form_driver.h"
#include "register_db.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Pads with zeros on the left, so zeros(21, 6) gives "000021". A number already longer than n
// comes back whole, not cut, and would push past the width its field has in the record.
QString zeros(long long v, int n) { return QString::number(v).rightJustified(n, QLatin1Char('0')); }

// one title of a return fixture
struct Titulo {
    // The bill number. The detail builders write it into the bank's title number and the document
    // field, so it is what ties a line of the return to a row of the database.
    int fatura;
    // The two-digit occurrence code as the bank writes it. The tests use "06" for a payment, "02"
    // for an entry confirmation and "03" for a rejection.
    const char *ocorrencia;
    // The amount as text with a decimal point, such as "1234.50". Both builders put it in the
    // title value and in the paid value alike, so with zero interest the two agree.
    const char *pago;
};

// what differs between the two banks
struct Banco {
    const char *nome;
    const char *classe;
    const char *menu;
    // Gives a new form that the caller owns; the tests put it straight into a unique_ptr.
    Form *(*criar)();
    // the setup of code 2 (both companies) made one of this bank
    const char *ajuste;
    // Builds the header line of a return. True puts in an agreement number that is not the
    // setup's, which makes the whole file belong to someone else.
    QString (*header)(bool outroConvenio);
    // Builds one detail line of 400 columns. The sequence goes into the last six columns and must
    // follow the line's place in the file, the header being 1.
    QString (*detalhe)(const Titulo &t, int sequencia);
    // The record table the remittance's detail is read back with, given as a function because the
    // tables are reached through calls.
    const RegistroFixo::Registro &(*tabelaDetalhe)();
    // Must be a field name that exists in the table above, since the remittance test asks the
    // parsed line for it by this name.
    const char *campoDocumento; // the detail field that carries the instalment number
    // a detail's company identification of another agreement: where it stands and what it says
    int posicaoOutro;
    // Overwrites the line in place for its own length, so it must be exactly as long as the
    // identification it replaces: 17 characters from column 21 for Bradesco, 14 from column 57 for
    // CrediSIS.
    const char *outro;
};

// Columns count from 1. The 20 digits at column 27 are the CEDENTE that the bank's UPDATE gives
// the setup, 4567890, padded with zeros; the other agreement ends in 9999999 instead. The two must
// stay in step or every return would be refused.
QString headerBradesco(bool outro)
{
    return LinhaEsperada()
        .em(1, "02RETORNO01COBRANCA")
        .em(27, outro ? "00000000000009999999" : "00000000000004567890")
        .em(77, "237BRADESCO")
        .em(95, "161226")
        .em(395, "000001")
        .texto();
}
// Builds a detail that belongs to the setup: column 4 carries the company's CNPJ without
// punctuation, and column 21 the wallet 009, branch 01234, account 0012345 and digit 6 of the
// setup. Changing the UPDATE in kBancos or the CNPJ in SetUp means changing these literals too.
QString detalheBradesco(const Titulo &t, int sequencia)
{
    // The title number is 11 digits, and its check digit is computed from the wallet together with
    // the number, so a bill gets a valid digit whatever its number: bill 21 starts from
    // "00000000021".
    const QString numero = zeros(t.fatura, 11);
    // Only a payment carries a credit date in column 296; the other occurrences leave those six
    // columns blank.
    const bool pago = QLatin1String(t.ocorrencia) == QLatin1String("06");
    return LinhaEsperada()
        .em(1, "10211222333000181000")
        .em(21, "0009012340012345" "6")
        .em(38, QString::number(t.fatura))
        .em(63, "00000000")
        .em(71, numero + TBradesco::DigitoNossoNumero(QStringLiteral("009"), numero))
        .em(109, t.ocorrencia)
        .em(111, "151226")
        .em(127, QStringLiteral("BR%1").arg(t.fatura))
        .em(153, Centavos(t.pago))
        .em(254, Centavos(t.pago))
        .em(267, Centavos("0"))
        .em(296, pago ? "151226" : "      ")
        .em(395, zeros(sequencia, 6))
        .texto();
}
// The agreement at column 27 is the setup's branch 3001, and column 32 holds account 12345 with
// digit 6, padded to nine. The other agreement differs in the branch alone, the account staying
// the same.
QString headerCrediSIS(bool outro)
{
    return LinhaEsperada()
        .em(1, "02RETORNO01COBRANCA")
        .em(27, outro ? "9999" : "3001")
        .em(32, "000123456")
        .em(77, "097")
        .em(95, "161226")
        .em(395, "000001")
        .texto();
}
// The same title in the CrediSIS layout, where the occurrence stands at column 77 and the credit
// date at 176. The title number from column 57 is 097, wallet 1, branch 3001, CEDENTE 000123 and
// then the bill in six digits, so bill 21 ends in 000021.
QString detalheCrediSIS(const Titulo &t, int sequencia)
{
    const bool pago = QLatin1String(t.ocorrencia) == QLatin1String("06");
    return LinhaEsperada()
        .em(1, "1021122233300018130010001234" "56")
        .em(57, QStringLiteral("09713001000123") + zeros(t.fatura, 6))
        .em(77, t.ocorrencia)
        .em(79, "151226")
        .em(85, zeros(t.fatura, 10))
        .em(153, Centavos(t.pago))
        .em(176, pago ? "151226" : "      ")
        .em(241, Centavos("0"))
        .em(254, Centavos(t.pago))
        .em(267, Centavos("0"))
        .em(395, zeros(sequencia, 6))
        .texto();
}

// GoogleTest finds this by argument lookup and prints the bank's name for the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const Banco &b, std::ostream *os) { *os << b.nome; }

// Each test of the suite runs once per row. The values follow the order of the fields in Banco,
// and each UPDATE has no WHERE, so it turns every setup in the table into one of that bank. Its
// values are the ones the header and detail builders repeat as literals.
const Banco kBancos[] = {
    {"Bradesco", "TfrmRemessa237", "MNURemessa237", [] { return static_cast<Form *>(new TfrmRemessa237); },
     "UPDATE BOLETO SET BANCO = 237, CARTEIRA = '9', AGENCIA = '1234', CONTA = '12345', CONTA_DIGITO = '6', "
     "CEDENTE = '4567890'",
     headerBradesco, detalheBradesco, TBradesco::CNAB400_REMESSA_T01, "numero_documento", 21, "00090999900123456"},
    {"CrediSIS", "TfrmRemessa097", "MNURemessa097CrediSIS", [] { return static_cast<Form *>(new TfrmRemessa097); },
     "UPDATE BOLETO SET BANCO = 97, CARTEIRA = '1', AGENCIA = '3001', CONTA = '12345', CONTA_DIGITO = '6', "
     "CEDENTE = '123'",
     headerCrediSIS, detalheCrediSIS, TCrediSIS::REMESSA_DETALHE, "numero_documento", 57, "09713001000999"},
};

// the bank files' ground of a CNPJ-bearing company and the two banks
class ArquivosBancoDb : public BankFileFormDb
{
protected:
    // The base runs first because the statements after it need the database it prepares.
    void SetUp() override
    {
        BankFileFormDb::SetUp();
        // The details carry this CNPJ as bare digits, 11222333000181, so the two have to agree.
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '11.222.333/0001-81', RAZAO = 'MERCADO DO POVO LTDA'"));
        // Inserts the bank or renames it if the row is already there, so it does not matter what
        // the base seeded.
        exec(QStringLiteral("UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (237, 'BRADESCO') MATCHING (BANCO)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (97, 'CREDISIS') MATCHING (BANCO)"));
        // The company name is also held in a global outside the database, which has to match the
        // RAZAO just written.
        EmpresaRazao = QStringLiteral("MERCADO DO POVO LTDA");
    }
};

class BradescoCrediSISForms : public ArquivosBancoDb, public ::testing::WithParamInterface<Banco>
{
protected:
    // The bank's UPDATE runs after the common ground is laid, so that it finds the seeded setups.
    // Report output is suppressed so that no preview waits for a user.
    void SetUp() override
    {
        ArquivosBancoDb::SetUp();
        exec(QString::fromLatin1(GetParam().ajuste));
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    void TearDown() override
    {
        // The mode is static and outlives the test, so it is put back here for whatever runs next,
        // including after a test that changed it again.
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        ArquivosBancoDb::TearDown();
    }
    // `deOutro`: the details (from 0) that carry another agreement's identification
    QString arquivoRetorno(const QList<Titulo> &titulos, bool outroConvenio = false, const QList<int> &deOutro = {})
    {
        // The header is record 1, so the details count from 2. After the loop n is already the
        // next free number, which the trailer takes: two details give 2 and 3, and the trailer 4.
        QStringList linhas{GetParam().header(outroConvenio)};
        int n = 2;
        for (const Titulo &t : titulos) {
            QString l = GetParam().detalhe(t, n++);
            // n was advanced on the line above, so n - 3 is the detail's index from 0: the first
            // detail leaves n at 3, giving 0.
            if (deOutro.contains(n - 3))
                l.replace(GetParam().posicaoOutro - 1, int(qstrlen(GetParam().outro)), QString::fromLatin1(GetParam().outro));
            linhas << l;
        }
        linhas << LinhaEsperada().em(1, "9").em(395, zeros(n, 6)).texto();
        // The same place under two names: the test writes to c/retorno inside the temporary
        // folder, while the form is handed the Windows path c:\retorno returned below.
        const QString caminho = pasta_.filePath(QStringLiteral("c/retorno/RETORNO.RET"));
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Every line ends in CRLF, the last one too. Latin-1 keeps one byte per character, so the
        // columns of the record stay where they were built. The file is closed when f goes out of
        // scope, before the form reads it.
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return QStringLiteral("c:\\retorno\\RETORNO.RET");
    }
    // Uses a new form for each run, so nothing shown by one run is left for the next; what carries
    // over is the database. The cast is to a reference and throws if the bank's form is of another
    // kind.
    void processar(const QString &arquivo, bool baixar, const std::function<void(FormularioArquivoBanco &)> &depois = {})
    {
        std::unique_ptr<Form> form(GetParam().criar());
        ProcessarRetornoNoFormulario(dynamic_cast<FormularioArquivoBanco &>(*form), arquivo, baixar, depois);
    }
    QString textos()
    {
        // Joins the texts of all dialogs recorded so far, not just the last, so a check on it
        // tells that a message appeared but not when.
        QStringList t;
        for (const Dialogs::Record &r : Dialogs::shown())
            t << r.text;
        return t.join(QStringLiteral("\n"));
    }
};

} // namespace

TEST_P(BradescoCrediSISForms, OpensFromItsMenuItem)
{
    // The class name has to be registered and be the one the menu item names, or the item would
    // open nothing or another form.
    EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(GetParam().classe)));
    const ItemMenu *item = ItemMenuPrincipal(QString::fromLatin1(GetParam().menu));
    ASSERT_TRUE(item);
    EXPECT_EQ(QLatin1String(item->classe), QLatin1String(GetParam().classe));

    // F1 in the setup code picks from the setups' search; "..." is for supervisors only
    QString descricao;
    // The steps are queued before the form is opened, because the opening call blocks until the
    // modal form closes.
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = dynamic_cast<FormularioArquivoBanco &>(d.form());
        d.focus(QStringLiteral("txtCodigo"));
        // F1 opens the search as a second modal, so its own step must be waiting before the key is
        // pressed.
        FormDriver::onNextModal([](FormDriver &s) { s.click(QStringLiteral("cmdOK")); });
        d.key(Qt::Key_F1);
        descricao = f.pnl_banco->text();
        EXPECT_EQ(f.txtCodigo->text(), QString::number(CobrancaSelecionada));
        // The supervisor flag is dropped just before the click, so that the refusal comes from
        // this button and not from the steps before.
        UsuarioSuper = QStringLiteral("N");
        d.click(QStringLiteral("cmdCadSequencia"));
        // Closes the form; without it the opening call below would not return.
        d.key(Qt::Key_Escape);
    });
    ASSERT_TRUE(AbrirFormulario(QString::fromLatin1(GetParam().classe)));
    EXPECT_EQ(descricao, scalar(QStringLiteral("SELECT DESCRICAO FROM BOLETO WHERE EMPRESA = 1 AND CODIGO_COBRANCA = %1")
                                    .arg(CobrancaSelecionada))
                             .toString());
    // Guards the comparison above, which two empty strings would also pass.
    EXPECT_FALSE(descricao.isEmpty());
    EXPECT_TRUE(textos().contains(QStringLiteral("Acesso negado !")));
}

// The open instalments go to the bank once: the file takes the setup's
// number, the form shows the next one, and the same selection sent again
// writes nothing and names the bill already sent.
TEST_P(BradescoCrediSISForms, RemittanceSendsTheOpenInstalmentsOnceUnderTheNextNumber)
{
    std::unique_ptr<Form> form(GetParam().criar());
    auto &f = dynamic_cast<FormularioArquivoBanco &>(*form);
    QString primeiro, segundo;
    FormDriver::run(f, [&](FormDriver &d) {
        d.click(QStringLiteral("cmdOK")); // disabled: nothing happens before a period is loaded
        d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
        d.key(Qt::Key_Return);
        // The number the next file will take, as seeded in REMESSA. It is the base for the names
        // remessa7 and remessa8 and for the final 8 checked below.
        EXPECT_EQ(f.txtSequencia->text(), QStringLiteral("7"));
        f.txtDTInicial->setText(QStringLiteral("01/12/2026"));
        f.txtDTFinal->setText(QStringLiteral("02/12/2026"));
        d.focus(QStringLiteral("txtDTFinal"));
        // Return on the end date loads the instalments of the period; setting the text alone does
        // not stand in for this step.
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.dbgCobranca->rowCount(), 3); // the settled bill 24 and company 2's 25 are not listed
        // An ASSERT inside the lambda leaves the lambda, not the test, so on failure the checks
        // after the run still execute with empty file names.
        ASSERT_TRUE(f.cmdOK->isEnabled());
        // Read before the click, since a successful remittance moves the field on to the next
        // file's name.
        primeiro = f.txtArquivo->text();
        d.click(QStringLiteral("cmdOK"));
        segundo = f.txtArquivo->text();
        // The same three bills are still selected, and now they are marked as sent in remittance
        // 7. This attempt must fail without using up number 8.
        d.click(QStringLiteral("cmdOK"));
    });
    EXPECT_TRUE(primeiro.endsWith(QStringLiteral("remessa7.txt"))) << primeiro.toStdString();
    EXPECT_TRUE(segundo.endsWith(QStringLiteral("remessa8.txt"))) << segundo.toStdString();
    // Two clicks, one file: 7 becomes 8 and not 9.
    EXPECT_EQ(contar(QStringLiteral("SELECT REMESSA FROM BOLETO WHERE EMPRESA = 1 AND CODIGO_COBRANCA = 2")), 8);
    // Company 2 has a setup with the same code, so an update that forgot the company would show
    // here.
    EXPECT_EQ(contar(QStringLiteral("SELECT REMESSA FROM BOLETO WHERE EMPRESA = 2 AND CODIGO_COBRANCA = 2")), 1);
    EXPECT_TRUE(textos().contains(QStringLiteral("Foi gerado com sucesso !")));
    EXPECT_TRUE(textos().contains(QStringLiteral("A fatura 21 já foi enviada ao banco na remessa 7: nada foi gravado.")))
        << textos().toStdString();
    // The form offered this name, but the refused second attempt must not leave a file under it.
    EXPECT_FALSE(QFileInfo::exists(segundo));

    {
        const QStringList linhas = RegistroFixo::LerLinhasArquivo(primeiro);
        // Three instalments with two records each make 6, plus the header and the trailer.
        ASSERT_EQ(linhas.size(), 8); // 2k + 2
        QList<int> documentos;
        for (int i = 0; i < linhas.size(); ++i) {
            EXPECT_EQ(linhas[i].size(), 400);
            EXPECT_EQ(linhas[i].right(6), zeros(i + 1, 6)); // the record sequences count
            // Of each instalment's two records, just the one starting with 1 is read here, through
            // the bank's own table. The other must start with something else, or the list below
            // would have more than three numbers.
            if (linhas[i].startsWith(QLatin1Char('1')))
                documentos << int(GetParam().tabelaDetalhe().ler(linhas[i]).numero(GetParam().campoDocumento));
        }
        // Compares the order as well as the content.
        EXPECT_EQ(documentos, (QList<int>{21, 22, 23}));
        EXPECT_TRUE(linhas.last().startsWith(QLatin1Char('9')));
    }
}

TEST_P(BradescoCrediSISForms, AnEmptySelectionWritesNothing)
{
    std::unique_ptr<Form> form(GetParam().criar());
    auto &f = dynamic_cast<FormularioArquivoBanco &>(*form);
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
        d.key(Qt::Key_Return);
        // A period in which no seeded bill falls, so the selection is loaded but empty.
        f.txtDTInicial->setText(QStringLiteral("01/01/2020"));
        f.txtDTFinal->setText(QStringLiteral("02/01/2020"));
        d.focus(QStringLiteral("txtDTFinal"));
        d.key(Qt::Key_Return);
        d.click(QStringLiteral("cmdOK"));
    });
    EXPECT_TRUE(textos().contains(QStringLiteral("Atenção: Informe o código do convênio / código escritural !")));
    EXPECT_FALSE(QDir(pasta_.filePath(QStringLiteral("c/remessa"))).exists(QStringLiteral("remessa7.txt")));
    // An empty attempt must not use up a number, so the setup stays at 7 as seeded.
    EXPECT_EQ(contar(QStringLiteral("SELECT REMESSA FROM BOLETO WHERE EMPRESA = 1 AND CODIGO_COBRANCA = 2")), 7);
}

// A remittance killed between its commit and its rename left only its
// temporary file, and a run that failed before its commit another: loading
// the setup in the form names the first and clears the second, with no
// title to send.
TEST_P(BradescoCrediSISForms, ARemittanceLeftUnderItsTemporaryNameTakesItsNameWhenTheSetupIsLoaded)
{
    // This row stands for the committed remittance 6. It is what tells the two temporary files
    // apart: remessa6 has a row and is to be finished, remessa7 has none and is to be discarded.
    exec(QStringLiteral("INSERT INTO REMESSA_ARQUIVO (EMPRESA, CODIGO_COBRANCA, REMESSA, ARQUIVO, LINHAS, LCT_USUARIO, "
                        "LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (1, 2, 6, 'remessa6.txt', 4, 'ANA', 'CAIXA01', "
                        "CURRENT_DATE, CURRENT_TIME)"));
    const QDir remessas(pasta_.filePath(QStringLiteral("c/remessa")));
    QDir().mkpath(remessas.path());
    for (const char *nome : {"remessa6.txt.tmp", "remessa7.txt.tmp"}) {
        QFile f(remessas.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content is a stub, as this test looks at names only. Each file is closed at the end
        // of its turn in the loop, before the form touches the folder.
        f.write("0\r\n");
    }
    std::unique_ptr<Form> form(GetParam().criar());
    auto &f = dynamic_cast<FormularioArquivoBanco &>(*form);
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
        d.key(Qt::Key_Return);
        // Recovering remittance 6 neither takes a new number nor gives one back.
        EXPECT_EQ(f.txtSequencia->text(), QStringLiteral("7"));
    });
    // The whole folder is compared, so a leftover .tmp fails the test, and so does a remessa7.txt
    // made from the run that never committed.
    EXPECT_EQ(remessas.entryList(QDir::Files, QDir::Name), QStringList{QStringLiteral("remessa6.txt")});
    EXPECT_EQ(contar(QStringLiteral("SELECT REMESSA FROM BOLETO WHERE EMPRESA = 1 AND CODIGO_COBRANCA = 2")), 7);
}

TEST_P(BradescoCrediSISForms, ReturnSettlesThePaymentOnceAndReportsTheRest)
{
    // a payment, an entry confirmation, a rejection, another company's
    // title and a title settled before
    const QString arquivo =
        arquivoRetorno({{21, "06", "100"}, {22, "02", "0"}, {23, "03", "0"}, {25, "06", "300"}, {24, "06", "50"}});
    processar(arquivo, false, [&](FormularioArquivoBanco &f) {
        EXPECT_TRUE(f.chkBaixar->isEnabled());
        EXPECT_EQ(f.Boleto->rowCount(), 4); // company 2's title is not found
        EXPECT_EQ(f.sbPainel[1]->text(), QStringLiteral("4 Registro(s)"));
    });
    // Also shows that the seed has no settlement rows, which the counts of 1 further down rely on.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0); // a listing settles nothing

    processar(arquivo, true, [&](FormularioArquivoBanco &f) {
        EXPECT_FALSE(f.cmdProcessar->isVisible());
        EXPECT_EQ(f.Boleto->rowCount(), 4);
        // Column 15 holds the result of each title. Row 0 is bill 21.
        EXPECT_TRUE(f.Boleto->item(0, 15)->text().startsWith(QStringLiteral("LIQUIDADO - BAIXA ")));
        // Bill 24 is fifth in the file but row 3 of the grid, because company 2's title before it
        // was not listed.
        EXPECT_TRUE(f.Boleto->item(3, 15)->text().contains(QStringLiteral("já foi baixado !!!")));
        const QString critica = f.mCritica->toPlainText();
        // The summary counts all five titles of the file though the grid has four: bill 21
        // settled, and 22, 23, 25 and 24 ignored. An ignored title is not a refused one, which is
        // kept for postings that fail.
        EXPECT_TRUE(critica.contains(QStringLiteral("1 baixado(s), 4 ignorado(s), 0 recusado(s)"))) << critica.toStdString();
        EXPECT_TRUE(critica.contains(QStringLiteral("Fatura não encontrada : ")));
        EXPECT_TRUE(critica.contains(QStringLiteral("Fatura : 24, já foi baixada !")));
    });
    EXPECT_EQ(recebido(21), dec("100"));
    // The settlement is dated by the title's own 15/12, not by the 16/12 in the file's header.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 21 AND EMPRESA = 1 AND "
                                    "DATA_RECEBIMENTO = '2026-12-15' AND VALOR_RECEBIDO = 100")),
              1);
    for (int fatura : {22, 23, semente_arquivos::kOutraEmpresa})
        EXPECT_EQ(recebido(fatura), Decimal()) << fatura;
    // Bill 24 had 50 received before the file came; posting the file's 50 again would add to it.
    EXPECT_EQ(recebido(24), dec("50"));

    // the same file again settles nothing
    processar(arquivo, true);
    // Still the single row of the first run. The protection has to come from the database, as this
    // run used a new form.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 1);
    EXPECT_EQ(recebido(21), dec("100"));
}

TEST_P(BradescoCrediSISForms, AFileOfAnotherSetupIsRefusedWhole)
{
    // Settling is asked for, and the detail itself is of this setup; the header alone is enough to
    // refuse the file.
    processar(arquivoRetorno({{21, "06", "100"}}, true), true, [&](FormularioArquivoBanco &f) {
        EXPECT_FALSE(f.chkBaixar->isEnabled());
        EXPECT_EQ(f.Boleto->rowCount(), 0);
    });
    EXPECT_TRUE(textos().contains(QStringLiteral("O arquivo não é da cobrança 2"))) << textos().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
}

// The header of the setup with details of another agreement (every one, or
// only the second): the whole file refused, nothing settled.
TEST_P(BradescoCrediSISForms, DetailsOfAnotherAgreementRefuseTheWholeFile)
{
    const struct {
        const char *caso;
        QList<int> deOutro;
        const char *motivo;
    } casos[] = {{"todos os detalhes", {0, 1}, "O arquivo não é da cobrança 2"},
                 {"o segundo detalhe", {1}, "inválido na linha 3: título de outro"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The record of dialogs keeps growing through the loop, so the count is kept here and just
        // the messages after it are read. Otherwise the first case's message could answer for the
        // second.
        const qsizetype antes = Dialogs::shown().size();
        processar(arquivoRetorno({{21, "06", "100"}, {23, "06", "200"}}, false, c.deOutro), true,
                  [&](FormularioArquivoBanco &f) {
                      EXPECT_FALSE(f.chkBaixar->isEnabled());
                      EXPECT_EQ(f.Boleto->rowCount(), 0);
                  });
        QStringList novos;
        for (qsizetype i = antes; i < Dialogs::shown().size(); ++i)
            novos << Dialogs::shown()[i].text;
        const QString t = novos.join(QLatin1Char('\n'));
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.motivo))) << t.toStdString();
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
    }
}

// An amount the record cannot mean refuses the whole file, naming the line
// and the field, before anything is settled: the payment of title 21
// (100,00 open) beside a good payment of title 23.
TEST_P(BradescoCrediSISForms, AnImpossibleAmountRefusesTheWholeFile)
{
    struct Caso {
        const char *banco;
        // Several fields may change together, since some amounts are wrong only in relation to
        // each other.
        std::vector<std::pair<int, const char *>> trocas; // position, text on title 21's line
        // True inserts the text instead of overwriting, which lengthens the 400-column record by
        // eight and so tests the record length rather than an amount.
        bool inserir;
        // A fragment to be found within the dialogs, so some entries stop before the end of the
        // full message.
        const char *mensagem;
    };
    // Traced: paid 100 less 150 interest plus 5 discount leaves -45 of principal. Paid 120 is not
    // 100 plus 5. With title and paid value both 200 the line agrees with itself, but the
    // principal exceeds the 100 open on bill 21. For CrediSIS, a discount of 200 on a title of 100
    // cannot give 100 paid, nor can a title of 200 without discount.
    const Caso casos[] = {
        {"Bradesco", {{254, "0000000010000"}, {267, "0000000015000"}, {241, "0000000000500"}}, false,
         "Linha 2 do arquivo de retorno, campo valor pago (fatura 21): o valor pago 100,00, com juros e multa de "
         "150,00 e desconto e abatimento de 5,00, deixa -45,00 de principal"},
        {"Bradesco", {{254, "0000000012000"}, {267, "0000000000500"}}, false,
         "Linha 2 do arquivo de retorno, campo valor pago (fatura 21): o valor pago 120,00 não é o valor do título "
         "100,00 mais juros e multa de 5,00"},
        {"Bradesco", {{153, "0000000020000"}, {254, "0000000020000"}}, false,
         "Linha 2 do arquivo de retorno, campo valor pago (fatura 21): o principal 200,00"},
        {"Bradesco", {{254, "0000000000000"}}, false,
         "Linha 2 do arquivo de retorno, campo valor pago (fatura 21): pagamento sem valor pago"},
        {"Bradesco", {{100, "12345678"}}, true, "Arquivo de retorno inválido na linha 2: O registro"},
        {"CrediSIS", {{241, "0000000020000"}}, false,
         "Arquivo de retorno inválido na linha 2: campo valor pago: 100,00 não é o valor do título 100,00 mais juros "
         "de 0,00 menos desconto e abatimento de 200,00"},
        {"CrediSIS", {{153, "0000000020000"}}, false,
         "Arquivo de retorno inválido na linha 2: campo valor pago: 100,00 não é o valor do título 200,00"},
        {"CrediSIS", {{153, "0000000020000"}, {254, "0000000020000"}}, false,
         "Linha 2 do arquivo de retorno, campo valor pago (fatura 21): o principal 200,00"},
        {"CrediSIS", {{100, "12345678"}}, true, "Arquivo de retorno inválido na linha 2: O registro"},
    };
    for (const Caso &c : casos) {
        // The table holds both banks' cases, and the positions mean something in their own layout
        // alone.
        if (QLatin1String(c.banco) != QLatin1String(GetParam().nome))
            continue;
        SCOPED_TRACE(c.mensagem);
        const QString caminho = pasta_.filePath(QStringLiteral("c/retorno/RETORNO.RET"));
        // Written afresh for each case, so the changes of the one before do not pile up.
        arquivoRetorno({{21, "06", "100"}, {23, "06", "200"}});
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file ends in CRLF, so the split leaves an empty last item; joining again with the
        // same separator restores that ending.
        QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        f.close();
        for (const auto &[posicao, texto] : c.trocas) {
            const QString t = QString::fromLatin1(texto);
            if (c.inserir)
                linhas[1].insert(posicao - 1, t);
            else
                linhas[1].replace(posicao - 1, t.size(), t);
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QStringLiteral("\r\n")).toLatin1());
        f.close();
        Dialogs::script({});
        processar(QStringLiteral("c:\\retorno\\RETORNO.RET"), true,
                  [&](FormularioArquivoBanco &form) { EXPECT_FALSE(form.chkBaixar->isEnabled()); });
        EXPECT_TRUE(textos().contains(QString::fromUtf8(c.mensagem))) << textos().toStdString();
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
        // A refused file is not entered in the register of returns either.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RETORNO_ARQUIVO")), 0);
        EXPECT_EQ(recebido(21), Decimal());
        // The payment of bill 23 is good, and still must not be posted when its neighbour is
        // refused.
        EXPECT_EQ(recebido(23), Decimal());
    }
}

TEST_P(BradescoCrediSISForms, AFailedPostingLeavesThatTitleOpenAndTheOthersSettled)
{
    // The exception has to exist before the trigger that names it.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_RETORNO 'falha de teste'"));
    // Makes the database itself fail in the middle of a posting: a cash row with a credit of
    // 1234.5 is rejected, and other amounts pass. Bill 22's amount in the file below is chosen to
    // hit it.
    dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE TRIGGER T_TESTE_RETORNO FOR CAIXA BEFORE INSERT AS BEGIN "
                                            "IF (NEW.CREDITO = 1234.5) THEN EXCEPTION E_TESTE_RETORNO; END"));
    // The failing title stands between two good ones, so the test covers both a posting already
    // done and one still to come.
    processar(arquivoRetorno({{21, "06", "100"}, {22, "06", "1234.50"}, {23, "06", "200"}}), true,
              [&](FormularioArquivoBanco &f) {
                  EXPECT_TRUE(f.Boleto->item(1, 15)->text().contains(QStringLiteral("RECUSADO")));
                  EXPECT_TRUE(f.mCritica->toPlainText().contains(QStringLiteral("2 baixado(s)")));
              });
    EXPECT_EQ(recebido(21), dec("100"));
    EXPECT_EQ(recebido(22), Decimal());
    EXPECT_EQ(recebido(23), dec("200"));
    // No settlement row may remain for the refused bill, so the title's postings stand or fall
    // together.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 22")), 0);
}

TEST_P(BradescoCrediSISForms, ExtratoDoDiaListsTheAccountsSettlementsOfTheDay)
{
    // The statement prints the order number and the salesperson, so the order has to exist; the
    // checks below look for PD0000700 and ANA.
    semente::pedido(dm.CONEXAO, semente_arquivos::kPedido);
    processar(arquivoRetorno({{21, "06", "100"}, {23, "06", "200"}}), true);
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 2);

    std::vector<ReportDocument> impressos;
    // SetUp suppressed the output; this test needs the preview to run and close by itself so that
    // the hook gets the document.
    ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
    // The hook holds a reference to the local vector, so it is removed below before the checks,
    // any of which may end the test early.
    ReportOutput::setPreviewHook([&](PreviewDialog &p) { impressos.push_back(p.documento()); });
    // No return file is given this time; the form is used just for its statement button.
    processar(QString(), false, [&](FormularioArquivoBanco &f) {
        f.txtDataBaixa->setText(QStringLiteral("15/12/2026")); // the credit date of the file
        f.cmdExtrato->click();
    });
    ReportOutput::setPreviewHook({});
    ASSERT_EQ(impressos.size(), 1u);
    // Lines are indexed from 0, and value() gives an empty string past the end, so a short page
    // fails a check instead of crashing.
    const QStringList linhas = impressos[0].pages.at(0).lines();
    const QString texto = linhas.join(QLatin1Char('\n'));
    EXPECT_TRUE(linhas.value(2).startsWith(QStringLiteral("EXTRATO DE CONTAS RECEBIDAS DE 15/12/2026")));
    EXPECT_TRUE(linhas.value(3).startsWith(QStringLiteral("CONTA CORRENTE: 1234-5-CAIXA GERAL")));
    EXPECT_TRUE(linhas.value(8).startsWith(QStringLiteral("VENDEDOR : ANA"))) << texto.toStdString();
    EXPECT_TRUE(linhas.value(10).contains(QStringLiteral("PD0000700"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("2 REGISTROS"))) << texto.toStdString();
    // The total of the two settlements, 100 and 200.
    EXPECT_TRUE(texto.contains(QStringLiteral("300,00")));
}

// The bank's name becomes part of the test name, and GoogleTest accepts letters, digits and
// underscores there, so nome must have no spaces or accents.
INSTANTIATE_TEST_SUITE_P(Bancos, BradescoCrediSISForms, ::testing::ValuesIn(kBancos),
                         [](const ::testing::TestParamInfo<Banco> &i) { return std::string(i.param.nome); });

namespace
{
// 70 settlements of three salespeople (25, 25 and 20)
std::vector<RecebidoDoDia> setentaRecebidos()
{
    std::vector<RecebidoDoDia> v;
    const char *vendedores[] = {"ANA", "BRUNO", "CARLA"};
    for (int i = 0; i < 70; ++i) {
        RecebidoDoDia r;
        // Rows 0 to 24 go to the first, 25 to 49 to the second and 50 to 69 to the third. The page
        // positions checked in the statement test depend on this split.
        const int g = i < 25 ? 0 : (i < 50 ? 1 : 2);
        r.numero = 1001 + i;
        r.pedido = 500 + i;
        r.vendedor = g + 1;
        r.nomeVendedor = QString::fromLatin1(vendedores[g]);
        r.dataRecebimento = QDate(2026, 12, 15);
        r.cliente = 10 + i;
        r.razao = QStringLiteral("CLIENTE %1 LTDA").arg(i + 1);
        r.cidade = QStringLiteral("CURITIBA");
        r.fatura = 2000 + i;
        r.parcela = QStringLiteral("1/1");
        r.vencimento = i == 0 ? QDate(2026, 12, 20) : QDate(2026, 12, 10); // the first paid early: delay 0
        // A due date after the receipt gives -5, otherwise 5. Row 0 is due on 20/12 and received
        // on 15/12, so it is the one negative delay.
        r.atraso = r.dataRecebimento.daysTo(r.vencimento) > 0 ? -5 : 5;
        r.valor = r.valorRecebido = Decimal(100);
        r.juros = Decimal::fromString(QStringLiteral("1.5"));
        r.descontos = Decimal(1);
        // 100 plus 1.50 less 1 is 100.50 on each row.
        r.total = r.valorRecebido + r.juros - r.descontos;
        v.push_back(r);
    }
    return v;
}

QString saida(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    // Waits up to 30 seconds. A program that fails to start gives an empty text, and the exit code
    // is not looked at, so callers must check the content.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

TEST(ReceivedTitlesStatement, SeventyRowsBreakThePageAndHeadEachSalesperson)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    TextReport RELATORIO;
    CabecalhoRecebidos cab{QStringLiteral("MERCADO DO POVO LTDA"), QStringLiteral("1234-5"), QStringLiteral("SICOOB"),
                           QDate(2026, 12, 15), QDate(2026, 12, 16), QTime(9, 30)};
    ImprimirRecebidosDoDia(RELATORIO, cab, setentaRecebidos());
    // Put back before the first ASSERT, which could leave the test and keep the suppressed mode
    // for the tests that follow.
    ReportOutput::setModo(ReportOutput::Modo::Interativo);
    const ReportDocument &doc = RELATORIO.Documento();
    ASSERT_EQ(doc.pageCount(), 2);
    for (const ReportPage &p : doc.pages) {
        const QStringList linhas = p.lines();
        EXPECT_LE(linhas.size(), 62); // nothing below line 61 but the totals
        EXPECT_TRUE(linhas.value(2).startsWith(QStringLiteral("EXTRATO DE CONTAS RECEBIDAS DE 15/12/2026")));
        EXPECT_TRUE(linhas.value(6).startsWith(QStringLiteral("BAIXA      PEDIDO")));
    }
    EXPECT_TRUE(doc.pages[0].text(2).contains(QStringLiteral("PAGINA.:001")));
    EXPECT_TRUE(doc.pages[1].text(2).contains(QStringLiteral("PAGINA.:002")));
    // the first salesperson's 25 rows, the second's heading two lines below
    EXPECT_TRUE(doc.pages[0].text(9).startsWith(QStringLiteral("VENDEDOR : ANA")));
    EXPECT_TRUE(doc.pages[0].text(11).startsWith(QStringLiteral("001001   PD0000500  00010-CLIENTE 1 LTDA.")))
        << doc.pages[0].text(11).toStdString();
    EXPECT_TRUE(doc.pages[0].text(37).startsWith(QStringLiteral("VENDEDOR : BRUNO")));
    EXPECT_TRUE(doc.pages[0].text(61).startsWith(QStringLiteral("001048")));
    EXPECT_TRUE(doc.pages[1].text(9).startsWith(QStringLiteral("001049")));
    EXPECT_TRUE(doc.pages[1].text(12).startsWith(QStringLiteral("VENDEDOR : CARLA")));
    // a negative delay prints 0
    EXPECT_EQ(doc.pages[0].text(11).mid(95, 3), QStringLiteral("  0"));
    EXPECT_EQ(doc.pages[0].text(12).mid(95, 3), QStringLiteral("  5"));
    EXPECT_TRUE(doc.pages[1].text(36).startsWith(QStringLiteral("70 REGISTROS"))) << doc.pages[1].text(36).toStdString();
    EXPECT_TRUE(doc.pages[1].text(36).contains(QStringLiteral("7.035,00"))); // 70 x 100.50

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The checks on the document itself have already run; what is skipped is the reading back of
    // the PDF, which needs this outside tool.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("extrato.pdf"));
    ASSERT_TRUE(ExportarPDF(doc, pdf));
    const QString texto = saida(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so the empty part after the last one is dropped
    // to leave one item per page.
    const QStringList folhas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(folhas.size(), 2) << texto.toStdString();
    EXPECT_TRUE(folhas[0].contains(QStringLiteral("VENDEDOR : ANA")));
    EXPECT_TRUE(folhas[0].contains(QStringLiteral("VENDEDOR : BRUNO")));
    EXPECT_TRUE(folhas[1].contains(QStringLiteral("VENDEDOR : CARLA")));
    for (const QString &f : folhas)
        EXPECT_TRUE(f.contains(QStringLiteral("EXTRATO DE CONTAS RECEBIDAS DE 15/12/2026")));
    // every settlement once, in order
    int desde = 0;
    // Each search starts where the last one hit, so a missing order or one printed out of order
    // gives -1. Row 0 is looked for as PD0000500.
    for (int i = 0; i < 70; ++i) {
        const int at = texto.indexOf(QStringLiteral("PD%1").arg(500 + i, 7, 10, QLatin1Char('0')), desde);
        ASSERT_GE(at, 0) << i;
        desde = at;
    }
    EXPECT_TRUE(folhas[1].contains(QStringLiteral("70 REGISTROS")));
}

class MovementFile : public ArquivosBancoDb
{
protected:
    void SetUp() override
    {
        ArquivosBancoDb::SetUp();
        // COOPERADO is set to 12 so that the number read back from each detail can be checked.
        exec(QStringLiteral("UPDATE BOLETO SET BANCO = 97, CARTEIRA = '1', COOPERADO = 12"));
    }
};

TEST_F(MovementFile, WritesTheOpenInstalmentsOfTheDayForTheSetup)
{
    ASSERT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmCrediSIS")));
    const ComandoMenu *comando = ComandoMenuPrincipal(QStringLiteral("MNUSistemaCrediSisClick"));
    ASSERT_TRUE(comando);
    EXPECT_EQ(QLatin1String(comando->classe), QLatin1String("TfrmCrediSIS"));

    TfrmCrediSIS f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtBanco"), QStringLiteral("9"));
        d.key(Qt::Key_Return);
        // An unknown code leaves the button disabled, so no file can be written without a setup.
        EXPECT_FALSE(f.cmdOK->isEnabled()); // no setup of that code
        f.txtBanco->setText(QStringLiteral("2"));
        d.focus(QStringLiteral("txtBanco"));
        d.key(Qt::Key_Return);
        ASSERT_TRUE(f.cmdOK->isEnabled());
        // The issue date both selects the instalments and names the file: 01/12/2026 gives
        // cob011226.txt.
        f.txtEmissao->setText(QStringLiteral("01/12/2026"));
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(f.pnl_boletos->text(), QStringLiteral("3 BOLETO(S) EMITIDO "));
    });
    // The message is compared whole and looked for among all dialogs, since the good run that
    // follows adds its own.
    bool semCadastro = false;
    for (const Dialogs::Record &r : Dialogs::shown())
        semCadastro |= r.text == QStringLiteral("ERRO: Parametros de Cobrança Inexistente !!!");
    EXPECT_TRUE(semCadastro);
    const QStringList linhas = RegistroFixo::LerLinhasArquivo(pasta_.filePath(QStringLiteral("c/cob011226.txt")));
    // The header, one line for each of the three instalments, and the trailer.
    ASSERT_EQ(linhas.size(), 5);
    QList<int> faturas;
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].size(), 400);
        EXPECT_EQ(linhas[i].right(6), zeros(i + 1, 6));
        if (i > 0 && i < 4) {
            const RegistroFixo::Linha l = TCrediSIS::MOVIMENTO_DETALHE().ler(linhas[i]);
            EXPECT_EQ(l.numero("cooperado"), 12);
            faturas << int(l.numero("fatura"));
        }
    }
    EXPECT_EQ(faturas, (QList<int>{21, 22, 23}));
    // the header carries the setup's account where the settings name none
    EXPECT_EQ(linhas[0].mid(26, 14), QStringLiteral("3001 000123456"));
    Deployment::current().setValue(QStringLiteral("CREDISIS/AGENCIA"), QStringLiteral("0101"));
    Deployment::current().setValue(QStringLiteral("CREDISIS/CONTA"), QStringLiteral("7654321"));
    Deployment::current().setValue(QStringLiteral("CREDISIS/CONTA_DIGITO"), QStringLiteral("X"));
    // With the settings filled in, they win over the setup's 3001 and 12345-6. The digit is text,
    // as X is a possible value, and the parts are joined just to compare them at once.
    const TCrediSIS::ContaCooperativa conta = ContaCooperativaCrediSIS(LerBoletoArquivo(dm.CONEXAO, 1, 2));
    EXPECT_EQ(conta.agencia + conta.conta + conta.digito, QStringLiteral("01017654321X"));
}
