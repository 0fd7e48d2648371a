// The text-file forms on a database: the outbound and the inbound invoice of
// the fixture written byte for byte as the golden files, the key stored only
// with a whole file, the other files of the folder left alone, the company
// switch that refuses the outbound file, a key the authority knows kept, and
// Enter in the number running the form.
#include "legacy_text_fixture.h"

#include "tests/support/register_db.h"

#include "invoicing/invoicing_registration.h"
#include "invoicing/legacy_text/nfe_text_file.h"
#include "invoicing/legacy_text/nfe_text_form.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/ui/form_driver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

// Drives the two text-file forms through their widgets against a real database and a temporary
// drive C, then compares the file on disk, the key in the invoice row and the notices shown. The
// fixture class redirects the folder and the clock and points two global numbers at the invoices;
// gerar opens a form by class name, presses its button and returns the status text. Both forms
// write to the same path, so a test has to read the file before the next run replaces it.
// lerArquivo answers an unreadable file with empty bytes, just as it does an empty one.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a new object and so a new temporary folder. What SetUp changes outside the
// object, namely the deployment and the form clock, has to be put back by TearDown.
class LegacyTextForms : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarFormulariosFaturamento();
        // an installation file of this test's own (parallel tests share the program folder)
        pastaAntiga_ = Deployment::current().folder();
        // Replaces the current deployment, so the old folder must have been saved before this
        // line.
        Deployment::load(raiz_.path());
        // Applied to the deployment just loaded; set earlier, it would be lost with the replaced
        // one. The notices still speak of c:\nfe although the files land under the temporary
        // folder.
        Deployment::current().setDriveCRoot(raiz_.filePath(QStringLiteral("c")));
        // The B record carries the hour, so without a fixed clock the byte comparison would fail
        // at any other time of day.
        TfrmNFE::DefinirRelogio([] { return QTime(10, 20, 30); });
        legacyfixture::Cadastros(dm.CONEXAO);
        legacyfixture::Saida(dm.CONEXAO);
        legacyfixture::Entrada(dm.CONEXAO);
        // The forms take the invoice to open from these globals; the number field of the outbound
        // form starts with this value.
        NumeroNFSaida = legacyfixture::NotaSaida;
        NumeroNFEntrada = legacyfixture::NotaEntrada;
    }
    void TearDown() override
    {
        // An empty function takes away the fixed clock, which is static and would otherwise reach
        // later tests.
        TfrmNFE::DefinirRelogio({});
        Deployment::load(pastaAntiga_);
        // Launched forms may outlive their closing in the registry, so they are released while the
        // base fixture is still up.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    // opens the form by its class name and clicks "&Ok" once
    QString gerar(const char *classe, const std::function<void(FormDriver &)> &antes = {})
    {
        QString status;
        // Registered before the form is opened because the launch blocks while the modal form is
        // up; the handler does its work from inside that call.
        FormDriver::onNextModal([&](FormDriver &d) {
            if (antes)
                antes(d);
            d.click(QStringLiteral("cmdOK"));
            // Read before cmdSair closes the form, when the label can still be found.
            status = d.find<QLabel>(QStringLiteral("pnlStatus"))->text();
            d.click(QStringLiteral("cmdSair"));
        });
        EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(classe)));
        // Stays empty if the form never opened, so a failed launch also shows up in the caller's
        // comparison.
        return status;
    }
    QString chave(const char *tabela, int numero)
    {
        // Always asks for company 1, whatever EmpresaAtual holds. A NULL key comes back as an
        // empty string.
        return scalar(QStringLiteral("SELECT CHAVE FROM %1 WHERE EMPRESA = 1 AND NUMERO = %2")
                          .arg(QString::fromLatin1(tabela))
                          .arg(numero))
            .toString();
    }
    QTemporaryDir raiz_;
    QString pastaAntiga_;
};

TEST_F(LegacyTextForms, BothInvoicesAreWrittenAsTheGoldenFilesAndTheirKeysStored)
{
    // The first key splits as 41, 1503, 12345678000195, 55, 001, 000000123, 1, 00000123 and 7:
    // state, year and month, CNPJ, model, series, number, emission type, numeric code and check
    // digit. The outbound form announces the next step; the inbound one must stay silent.
    const struct {
        const char *classe, *golden, *tabela;
        int numero;
        const char *chave;
        QStringList avisos;
    } casos[] = {
        {"TfrmNFE", "saida.txt", "NF_SAIDA", legacyfixture::NotaSaida, "41150312345678000195550010000001231000001237",
         {QStringLiteral("Próximo passo: Abrir o emisssor da receita federal e fazer a importação do "
                         "arquivo...\nc:\\nfe\\nfe.txt")}},
        {"TfrmNFE_Entrada", "entrada.txt", "NF_ENTRADA", legacyfixture::NotaEntrada,
         "41150312345678000195550010000001241000001242", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.classe);
        // Starts each case with no prepared answers and an empty list of shown texts; otherwise
        // the notice of the outbound run would count against the inbound one.
        Dialogs::script({});
        const QString status = gerar(c.classe);
        EXPECT_EQ(Dialogs::shownTexts().join("\n").toStdString(), QStringList(c.avisos).join("\n").toStdString());
        const QByteArray esperado = lerArquivo(QStringLiteral(ERP_LEGACY_GOLDEN "/") + QString::fromLatin1(c.golden));
        // Without this stop, a missing golden file and a missing output would both read as empty
        // and compare equal.
        ASSERT_FALSE(esperado.isEmpty());
        const QByteArray escrito = lerArquivo(ArquivoTextoNFe::CaminhoArquivoTexto());
        // Compared as text first for a readable difference. Latin-1 maps every byte to one
        // character, so nothing is lost; the raw bytes are compared next.
        EXPECT_EQ(QString::fromLatin1(escrito).toStdString(), QString::fromLatin1(esperado).toStdString());
        EXPECT_EQ(escrito, esperado);
        EXPECT_EQ(chave(c.tabela, c.numero), QString::fromLatin1(c.chave));
        EXPECT_EQ(status, QStringLiteral("NFe") + QString::fromLatin1(c.chave));
    }
}

TEST_F(LegacyTextForms, OpeningLeavesTheFolderAloneAndARefusedRunKeepsTheFileAndTheKey)
{
    // The folder is made by hand so that both files are there before any form opens.
    QDir().mkpath(ArquivoTextoNFe::PastaArquivoTexto());
    const QString outro = QDir(ArquivoTextoNFe::PastaArquivoTexto()).filePath(QStringLiteral("NFe4115-nfe.xml"));
    // One foreign file and the output file itself get the same old content, so any write,
    // truncation or removal is seen.
    for (const QString &arquivo : {outro, ArquivoTextoNFe::CaminhoArquivoTexto()}) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    exec(QStringLiteral("UPDATE NF_SAIDA SET CHAVE = 'antiga' WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE NF_ENTRADA SET CHAVE = 'antiga' WHERE EMPRESA = 1"));
    // Each case holds the change that causes the refusal and the statement that undoes it. The
    // undo keeps the cases apart: the module switch, left at 'S', would answer for the bad series
    // too.
    const struct {
        const char *classe, *tabela;
        int numero;
        const char *sql, *desfaz, *aviso;
    } casos[] = {
        {"TfrmNFE", "NF_SAIDA", legacyfixture::NotaSaida, "UPDATE EMPRESA SET MODULO_NFE = 'S' WHERE EMPRESA = 1",
         "UPDATE EMPRESA SET MODULO_NFE = 'N' WHERE EMPRESA = 1", "Esse módulo não pode ser utilizado !!!"},
        {"TfrmNFE", "NF_SAIDA", legacyfixture::NotaSaida, "UPDATE NF_SAIDA SET SERIE = 'U' WHERE EMPRESA = 1",
         "UPDATE NF_SAIDA SET SERIE = '1' WHERE EMPRESA = 1",
         "A série \"U\" da nota fiscal não é um número: o arquivo não foi gerado."},
        {"TfrmNFE_Entrada", "NF_ENTRADA", legacyfixture::NotaEntrada,
         "UPDATE NF_ENTRADA SET NFESTATUS = 100 WHERE EMPRESA = 1", "UPDATE NF_ENTRADA SET NFESTATUS = NULL",
         "A NF-e desta nota já foi enviada à Receita com a sua chave de acesso: o arquivo texto não pode ser gerado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        exec(QString::fromLatin1(c.sql));
        Dialogs::script({});
        gerar(c.classe);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QString::fromUtf8(c.aviso)});
        // A refusal must come before the file is opened for writing, as opening alone could
        // already empty it.
        EXPECT_EQ(lerArquivo(ArquivoTextoNFe::CaminhoArquivoTexto()), QByteArray("anterior"));
        // The old key survives too, so file and row still belong together after a refused run.
        EXPECT_EQ(chave(c.tabela, c.numero), QStringLiteral("antiga"));
        exec(QString::fromLatin1(c.desfaz));
    }
    EXPECT_EQ(lerArquivo(outro), QByteArray("anterior"));
    // an invoice of another company under the same number is not the one written
    EmpresaAtual = 2;
    Dialogs::script({});
    // The global still says 7, a number the fixture gives to company 1 only, so the lookup has to
    // filter by company to find nothing.
    gerar("TfrmNFE_Entrada");
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Nota fiscal não localizada !")});
}

TEST_F(LegacyTextForms, EnterInTheNumberRunsTheFormAndTheMemosShowTheMessages)
{
    TfrmNFE f;
    Dialogs::script({});
    // Runs on a local form rather than through the launcher, which lets the test ask the form
    // itself for its caption.
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Nota Fiscal Eletrônica"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtNumero"))->text(), QStringLiteral("1"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlStatus"))->text(), QStringLiteral("Verifique na pasta c:\\nfe"));
        d.find<QLineEdit>(QStringLiteral("txtNumero"))->clear();
        d.key(QStringLiteral("txtNumero"), Qt::Key_Return); // empty: nothing runs
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
        // Focus stays in the empty field, so the user can type a number straight away.
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtNumero"));
        d.type(QStringLiteral("txtNumero"), QStringLiteral("1"));
        d.key(QStringLiteral("txtNumero"), Qt::Key_Return);
        // The panel shows the fiscal number 123, while the number typed was the internal 1.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_nf"))->text(), QStringLiteral("123"));
        EXPECT_EQ(d.find<QPlainTextEdit>(QStringLiteral("MemoAdicional"))->toPlainText(), QStringLiteral("Pedido 500"));
        // Escape has to close the form, or the modal run would not return.
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    // One notice in the whole session: the Enter on the empty field added none.
    EXPECT_EQ(Dialogs::shownTexts().size(), 1); // the next step
    EXPECT_TRUE(QFile::exists(ArquivoTextoNFe::CaminhoArquivoTexto()));
}

} // namespace
