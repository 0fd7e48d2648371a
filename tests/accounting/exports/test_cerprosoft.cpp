// The accountant's settings (contador.ini) and the CERPROSOFT file: the
// month of the fixture against its file built by hand from the layout, the
// vectors of the fields, the failures and the mail of the file.
#include "exports_fixture.h"

#include "tests/core/net_smtp/local_smtp_server.h"

#include "accounting/exports/accountant_settings.h"
#include "accounting/exports/accountant_settings_form.h"
#include "accounting/exports/cerprosoft_export.h"
#include "accounting/exports/cerprosoft_form.h"
#include "accounting/exports/cerprosoft_records.h"
#include "accounting/exports/exports_registration.h"

#include "core/access/form_launcher.h"
#include "core/encoding/ini_file.h"
#include "core/net/email_registration.h"
#include "core/kernel/working_context.h"
#include "core/mainmenu/main_menu.h"
#include "core/net/email_sending.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"
#include "core/utils/number_routines.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace ExportacaoContador;

namespace {

// Checks the accountant's settings and the fixed-width file built with them, from single fields up
// to a mailed attachment. The fixture registers the menu command and the e-mail forms, and its
// gerar() writes November 2026, which the tests compare with the lines of kCerprosoft. Settings
// pass through one contador.ini read by the forms and by the menu command, so a test that needs a
// given setting writes it first. Modal forms are caught by a runner or a handler set beforehand,
// so that no run waits for a user. The last test follows the whole path: settings, form, file,
// e-mail presets and the message a local server received.
QString t(const char *s) { return QString::fromUtf8(s); }

// reads the file undecoded, because the code page, the line ends and an untouched file show in the
// bytes and not in decoded lines. A file that cannot be opened gives an empty array, the same as
// an empty file.
QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// the file of the fixture's month, firm code 7, built field by field from
// the layout
const char *const kCerprosoft[] = {
    "\"M\",       7,\"N\",01/11/2026,30/11/2026",
    "\"S\",       7,    10,\"FERRAGENS E MATERIAIS DE CONSTRUCAO ÇAPE\",\"RUA DAS FLORES                          \",\"CENTRO              \",\"MARINGA             \",33.444.555/0001-81,90123456-78       ,\"PR\",87010-000,4432221111,",
    "\"05/11/2026\",\"101          \",\"1  \",\"NF\",\"1\",5.102,18.0,\"00\",                    ,000000020.00,000000020.00,000000000.00,000000003.60,000000000.00,000000000.00,000000000.00,000000000.00,000000000.00,1,000000000.00",
    "\"S\",       7,    10,\"FERRAGENS E MATERIAIS DE CONSTRUCAO ÇAPE\",\"RUA DAS FLORES                          \",\"CENTRO              \",\"MARINGA             \",33.444.555/0001-81,90123456-78       ,\"PR\",87010-000,4432221111,",
    "\"05/11/2026\",\"101          \",\"1  \",\"NF\",\"1\",5.102,7.00,\"00\",                    ,000000012.00,000000012.00,000000000.00,000000000.84,000000000.00,000000000.00,000000000.00,000000000.00,000000000.00,1,000000000.00",
    "\"S\",       7,    11,\"JOSE DA SILVA                           \",\"AV BRASIL                               \",\"ZONA 7              \",\"MARINGA             \",529.982.247-25    ,                  ,\"PR\",87020-000,          ,",
    "\"10/11/2026\",\"102          \",\"1  \",\"NF\",\"1\",6.405,18.0,\"50\",                    ,000000050.00,000000050.00,000000000.00,000000009.00,000000000.00,000000000.00,000000000.00,000000050.00,000000000.00,1,000000000.00",
    "\"S\",       7,    10,\"FERRAGENS E MATERIAIS DE CONSTRUCAO ÇAPE\",\"RUA DAS FLORES                          \",\"CENTRO              \",\"MARINGA             \",33.444.555/0001-81,90123456-78       ,\"PR\",87010-000,4432221111,",
    "\"12/11/2026\",\"103          \",\"1  \",\"NF\",\"1\",5.102,0000,\"01\",NF CANCELADA        ,000000000.00,000000000.00,000000000.00,000000000.00,000000000.00,000000000.00,000000000.00,000000000.00,000000000.00,1,000000000.00",
    "\"S\",       7,    10,\"FERRAGENS E MATERIAIS DE CONSTRUCAO ÇAPE\",\"RUA DAS FLORES                          \",\"CENTRO              \",\"MARINGA             \",33.444.555/0001-81,90123456-78       ,\"PR\",87010-000,4432221111,",
    "\"20/11/2026\",\"104          \",\"1  \",\"NF\",\"1\",5.910,7.00,\"00\",                    ,000000015.00,000000015.00,000000000.00,000000001.05,000000000.00,000000000.00,000000000.00,000000000.00,000000000.00,1,000000000.00",
    "\"S\",       7,    11,\"JOSE DA SILVA                           \",\"AV BRASIL                               \",\"ZONA 7              \",\"MARINGA             \",529.982.247-25    ,                  ,\"PR\",87020-000,          ,",
    "\"25/11/2026\",\"105          \",\"1  \",\"NF\",\"1\",5.929,7.00,\"00\",                    ,000003086.25,000003086.25,000000000.00,000000216.04,000000000.00,000000000.00,000000000.00,000000000.00,000000000.00,1,000000000.00",
    "\"IS\",       7,\"05/11/2026\",\"101          \",\"1  \",\"NF\",1,0001,000001,000000000002.00,000000000010.00,000000000000.00,000000000010.00,000000000000.00,000000000000.00,18.00,\"000\",5.102",
    "\"IS\",       7,\"05/11/2026\",\"101          \",\"1  \",\"NF\",1,0002,000002,000000000003.00,000000000005.00,000000000001.00,000000000005.00,000000000000.00,000000000000.00,07.00,\"000\",5.102",
    "\"IS\",       7,\"10/11/2026\",\"102          \",\"1  \",\"NF\",1,0001,000001,000000000001.00,000000000050.00,000000000000.00,000000000050.00,000000000000.00,000000000000.00,18.00,\"000\",6.405",
    "\"IS\",       7,\"25/11/2026\",\"105          \",\"1  \",\"NF\",1,0001,000002,000000000002.50,000000001234.50,000000000000.00,000000001234.50,000000000000.00,000000000000.00,07.00,\"000\",5.929",
    "\"PR\",       7,3   ,000002,\"AÇÚCAR CRISTAL                                    \",000000000000000,00,\"UN\",00.00,00.00",
    "\"PR\",       7,3   ,000001,\"PARAFUSO SEXTAVADO                                \",000000000000000,00,\"UN\",00.00,00.00",
};

// gerar() calls the export directly and leaves the form out, so a failure in the tests built on it
// points to the records and not to the screen. FormWritesTheFileAndMailsIt takes the way through
// the form with the same code and month.
class Cerprosoft_ : public ExportacaoTest
{
protected:
    void SetUp() override
    {
        // the base is set up first; the registrations after it let ExecutarItemMenu find the
        // export command and let the export form bring up the e-mail form.
        ExportacaoTest::SetUp();
        RegistrarExportacoesContador();
        RegistrarFormulariosEmail();
    }
    QString gerar(const QString &codigo = QStringLiteral("7"))
    {
        Cerprosoft::Parametros p;
        p.empresa = 1;
        p.codigo = codigo;
        // the folder is asked for by its Windows name and PastaExportacao turns it into the
        // directory that sintegra() returns, so an expected path has to start from sintegra() and
        // not from this literal.
        p.pasta = PastaExportacao(QStringLiteral("c:\\sintegra"));
        // PeriodoDaCompetencia returns an optional. It can be dereferenced untested here because
        // month 11 of 2026 exists; a month such as 13 gives no value.
        p.periodo = *PeriodoDaCompetencia(QStringLiteral("11"), QStringLiteral("2026"));
        return Cerprosoft::Gerar(dm.CONEXAO, p);
    }
    QString ini() const { return CaminhoContadorIni(); }
};

TEST(ExportFields, Vectors)
{
    EXPECT_EQ(Cerprosoft::NomeArquivo(QStringLiteral("/x"), QStringLiteral("7")), QStringLiteral("/x/007.txt"));
    // what is not a digit is dropped and the rest is filled with zeros to three places: "../1.2"
    // becomes 12, then 012. Dots and slashes of a code therefore cannot lead out of the folder.
    // Three is a minimum width, so 12345 below stays whole.
    EXPECT_EQ(Cerprosoft::NomeArquivo(QStringLiteral("/x"), QStringLiteral("../1.2")), QStringLiteral("/x/012.txt"));
    EXPECT_EQ(Cerprosoft::NomeArquivo(QStringLiteral("/x"), QStringLiteral("12345")), QStringLiteral("/x/12345.txt"));
    EXPECT_EQ(Cerprosoft::TextoCfop(QStringLiteral("5102")), QStringLiteral("5.102"));
    EXPECT_EQ(Digitos(QStringLiteral(" 33.444.555/0001-81 ")), QStringLiteral("33444555000181"));
    // too long a value keeps its first characters, and the default side puts the text at the left;
    // with Lado::Direita the blanks go in front instead.
    EXPECT_EQ(Ajustar(QStringLiteral("14/12/2026"), 8), QStringLiteral("14/12/20"));
    EXPECT_EQ(Ajustar(QStringLiteral("7"), 8, Lado::Direita), QStringLiteral("       7"));
    // the width counts the text without its enclosing quotes: A "B" has 5 characters, gets one
    // blank to reach 6, and the result is 8 long. Inner double quotes turn into single ones, since
    // a double quote would end the field early.
    EXPECT_EQ(Aspas(QStringLiteral("A \"B\""), 6), QStringLiteral("\"A 'B' \""));
    const struct {
        const char *valor, *texto;
    } numeros[] = {{"1234.50", "1234,5"}, {"2.000", "2"}, {"-0.75", "-0,75"}, {"0.000", "0"}, {"10", "10"}};
    // trailing zeros of the fraction go, and the comma goes with them when nothing is left behind
    // it: 1234.50 gives 1234,5 but 2.000 gives 2. The zeros of a whole number stay, as in 10.
    for (const auto &n : numeros)
        EXPECT_EQ(TextoNumero(Decimal::fromString(QLatin1String(n.valor))), QLatin1String(n.texto)) << n.valor;
    // February of a leap year; a month that is not one
    const auto p = PeriodoDaCompetencia(QStringLiteral("2"), QStringLiteral("2028"));
    // an assertion that stops the test, because the next line reads through the optional.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->fim, QDate(2028, 2, 29));
    EXPECT_FALSE(PeriodoDaCompetencia(QStringLiteral("13"), QStringLiteral("2026")));
    EXPECT_FALSE(PeriodoDaCompetencia(QStringLiteral("1"), QStringLiteral("20261")));
    // the 31st of November does not exist, so there is no period at all; the date is not moved to
    // a neighbouring day.
    EXPECT_FALSE(PeriodoDasDatas(QStringLiteral("31/11/2026"), QStringLiteral("30/11/2026")));
}

TEST(CerprosoftRecords, TablesCoverTheirLines)
{
    // the lengths count quotes and commas too. For the header: "M" and comma 4, the code in 8 and
    // comma 13, "N" and comma 17, a date and comma 28, the second date 38. The 216 of the customer
    // include the comma that ends its line.
    EXPECT_EQ(Cerprosoft::Cabecalho().comprimento(), 38);
    EXPECT_EQ(Cerprosoft::Cliente().comprimento(), 216);
    EXPECT_EQ(Cerprosoft::Nota().comprimento(), 212);
    EXPECT_EQ(Cerprosoft::Item().comprimento(), 181);
    EXPECT_EQ(Cerprosoft::Produto().comprimento(), 114);
}

// the 19 expected lines are one header, six pairs of customer and invoice record, four items and
// two products. The customer is repeated before each invoice record, even when it is the same one
// as before. Invoice 101 has two records because it has two rates, and the cancelled 103 keeps its
// record with zero amounts. Product 000002 comes before 000001, so the products do not follow
// their codes.
TEST_F(Cerprosoft_, MonthAgainstTheFileBuiltByHand)
{
    const QString caminho = gerar();
    EXPECT_EQ(caminho, sintegra() + QStringLiteral("/007.txt"));
    QStringList esperado;
    for (const char *l : kCerprosoft)
        esperado << t(l);
    const QStringList lidas = linhas(caminho);
    // stops on a different count, since the loop below indexes both lists with the same i.
    ASSERT_EQ(lidas.size(), esperado.size());
    for (qsizetype i = 0; i < lidas.size(); ++i)
        EXPECT_EQ(lidas[i], esperado[i]) << "linha " << i + 1;
    // Windows-1252 bytes, CR LF
    const QByteArray b = bytes(caminho);
    // the literal is split after \xC7 because a hex escape takes in all the hex digits that
    // follow, and the A of APE is one. In this code page Ç is one byte, so the name fills exactly
    // its 40 bytes.
    EXPECT_TRUE(b.contains("\"FERRAGENS E MATERIAIS DE CONSTRUCAO \xC7" "APE\""));
    EXPECT_TRUE(b.endsWith("00.00,00.00\r\n"));
    // the records of the invoice of two rates add up to its total
    EXPECT_TRUE(lidas[2].contains(QStringLiteral(",000000020.00,")));
    EXPECT_TRUE(lidas[4].contains(QStringLiteral(",000000012.00,")));
}

TEST_F(Cerprosoft_, QuotesInsideAValueAndAFailedRunKeepThePreviousFile)
{
    exec(QStringLiteral("UPDATE CLIENTE SET RAZAO = 'JOSE \"ZE\" DA SILVA' WHERE CLIENTE = 11"));
    const QString caminho = gerar();
    const QStringList lidas = linhas(caminho);
    ASSERT_GT(lidas.size(), 5);
    EXPECT_TRUE(lidas[5].startsWith(QStringLiteral("\"S\",       7,    11,\"JOSE 'ZE' DA SILVA")));
    EXPECT_EQ(lidas[5].size(), Cerprosoft::Cliente().comprimento());

    // a name with a line break stops the run: the file stays as it was
    const QByteArray antes = bytes(caminho);
    // the line feed is joined in by the database, so the stored name really holds the control
    // character. In a file of one record per line it would break the record in two.
    exec(QStringLiteral("UPDATE CLIENTE SET RAZAO = 'JOSE' || ASCII_CHAR(10) || 'SILVA' WHERE CLIENTE = 11"));
    try {
        gerar();
        ADD_FAILURE() << "a run with a name outside the code page went through";
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        // the reason has to name the file, so that whoever reads the message knows which export
        // stopped.
        EXPECT_TRUE(e.motivo().contains(QStringLiteral("007.txt"))) << e.motivo().toStdString();
    }
    // the second run aims at the same 007.txt, so the old content survives only if the export does
    // not touch the target before its records are accepted.
    EXPECT_EQ(bytes(caminho), antes);
}

TEST_F(Cerprosoft_, SettingsFormReadsAndWritesContadorIni)
{
    // ASSERT_TRUE leaves through a plain return, so the lambda has to return void. The QFile
    // closes at the end of the lambda, which puts the content on disk before a form reads it.
    // Without text mode the \r\n is written as it stands.
    const auto escrever = [this](const char *conteudo) {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    // sistema "12": radio 1 by its first character; the command opens nothing
    escrever("[contador]\r\nsistema=12\r\n");
    {
        TfrmEmailContador form;
        FormDriver::run(form, [](FormDriver &d) {
            EXPECT_TRUE(d.find<QRadioButton>(QStringLiteral("optSistema1"))->isChecked());
        });
        int abertos = 0;
        const Form::ModalRunner anterior = Form::modalRunner();
        // stands in for showing a modal form: it counts the call and answers mrOk at once. The
        // runner is shared by all forms, hence the previous one is kept and put back.
        Form::setModalRunner([&](Form &) { return ++abertos, int(mrOk); });
        // the form looks at the first character of "12", but the command does not take that as
        // system 1: it returns false and opens no form.
        EXPECT_FALSE(ExecutarItemMenu(QStringLiteral("MNUExportacaoSistemaCerprosoft")));
        Form::setModalRunner(anterior);
        EXPECT_EQ(abertos, 0);
    }

    // sistema "9" selects no radio; saving keeps it, both sections written,
    // other keys and sections stay
    escrever("[outra]\r\nchave=valor\r\n[contador]\r\nsistema=9\r\nnome=ANA\r\n");
    TfrmEmailContador form;
    FormDriver::run(form, [](FormDriver &d) {
        for (int i = 1; i <= 5; ++i)
            EXPECT_FALSE(d.find<QRadioButton>(QStringLiteral("optSistema%1").arg(i))->isChecked()) << i;
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtContador"))->text(), QStringLiteral("ANA"));
        d.type(QStringLiteral("txtEscritorio"), QStringLiteral("escritório central"));
        d.type(QStringLiteral("txtEmail"), QStringLiteral("Contador@Exemplo.com.br"));
        d.click(QStringLiteral("cmdOK"));
    });
    // the office name was typed in small letters and comes back in capitals, accent included,
    // while the address keeps its case. The name ANA was not typed at all: it was loaded into the
    // form and written back.
    const ConfiguracaoContador c = LerContadorIni(ini());
    EXPECT_EQ(c.sistema, QStringLiteral("9"));
    EXPECT_EQ(c.escritorio, t("ESCRITÓRIO CENTRAL"));
    EXPECT_EQ(c.email, QStringLiteral("Contador@Exemplo.com.br"));
    EXPECT_EQ(c.nome, QStringLiteral("ANA"));
    const QByteArray escrito = bytes(ini());
    // the second section is spelt [contator], with a t, and the reader depends on that spelling.
    // The office name is not under [contador], which is why the read below falls back to its
    // default "-".
    EXPECT_TRUE(escrito.contains("[contator]")) << escrito.constData();
    EXPECT_TRUE(escrito.contains("escritorio=ESCRIT\xD3RIO CENTRAL")) << escrito.constData();
    EXPECT_TRUE(escrito.contains("chave=valor"));
    EXPECT_EQ(IniFile(ini()).ReadString(QStringLiteral("contador"), QStringLiteral("escritorio"), QStringLiteral("-")),
              QStringLiteral("-"));

    // saved again as read: the same bytes
    TfrmEmailContador outra;
    // loading and saving must not change a value, add a section twice or reorder keys; comparing
    // the bytes catches all three.
    FormDriver::run(outra, [](FormDriver &d) { d.click(QStringLiteral("cmdOK")); });
    EXPECT_EQ(bytes(ini()), escrito);

    // a radio chosen is written
    TfrmEmailContador terceira;
    FormDriver::run(terceira, [](FormDriver &d) {
        d.find<QRadioButton>(QStringLiteral("optSistema5"))->setChecked(true);
        d.click(QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(LerContadorIni(ini()).sistema, QStringLiteral("5"));
}

TEST_F(Cerprosoft_, CommandOpensTheFormOfTheSystem)
{
    QStringList abertos;
    const Form::ModalRunner anterior = Form::modalRunner();
    // the comma operator records the form's name and then yields mrOk, so a form counts as opened
    // without being shown.
    Form::setModalRunner([&](Form &f) { return abertos << f.objectName(), int(mrOk); });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUExportacaoSistemaCerprosoft"))); // no file: 1
    ConfiguracaoContador c;
    c.sistema = QStringLiteral("1");
    ASSERT_TRUE(GravarContadorIni(ini(), c));
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUExportacaoSistemaCerprosoft")));
    // the order here is the order of the names expected below: 2, 5, 4 give TfrmAsterSoft,
    // TfrmNasajon, TfrmMasterMaq. The two TfrmSerproSoft before them come from the run without a
    // file and from system 1.
    for (const char *sistema : {"2", "5", "4"}) {
        c.sistema = QLatin1String(sistema);
        ASSERT_TRUE(GravarContadorIni(ini(), c));
        EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUExportacaoSistemaCerprosoft"))) << sistema;
    }
    Form::setModalRunner(anterior);
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("TfrmSerproSoft"), QStringLiteral("TfrmSerproSoft"),
                                    QStringLiteral("TfrmAsterSoft"), QStringLiteral("TfrmNasajon"),
                                    QStringLiteral("TfrmMasterMaq")}));
}

TEST_F(Cerprosoft_, FormWritesTheFileAndMailsIt)
{
    ConfiguracaoContador c;
    c.codigo = QStringLiteral("7");
    c.nome = QStringLiteral("ANA");
    c.escritorio = QStringLiteral("CONTAS");
    c.email = QStringLiteral("contador@exemplo.com.br");
    ASSERT_TRUE(GravarContadorIni(ini(), c));

    QString anexoMostrado, destinoMostrado;
    // has to be set before the run, because the e-mail form opens inside cmdOKClick(). The handler
    // copies the fields while that form is alive, then leaves by cmdSair; without a click to close
    // it the modal would not return.
    FormDriver::onNextModal([&](FormDriver &d) {
        anexoMostrado = d.find<QLineEdit>(QStringLiteral("txtAnexoI"))->text();
        destinoMostrado = d.find<QLineEdit>(QStringLiteral("txtDestino"))->text();
        d.click(QStringLiteral("cmdSair"));
    });
    TfrmSerproSoft form;
    QString caminho;
    FormDriver::run(form, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtCodigoEmpresa"))->text(), QStringLiteral("7"));
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
        d.find<QLineEdit>(QStringLiteral("txtMes"))->setText(QStringLiteral("11"));
        d.find<QLineEdit>(QStringLiteral("txtAno"))->setText(QStringLiteral("2026"));
        // setting the texts is not enough to enable cmdOK; Enter in the year field does it, so the
        // focus has to be there first.
        d.focus(QStringLiteral("txtAno"));
        d.key(Qt::Key_Return);
        ASSERT_TRUE(d.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
        // called directly and not by a click, because the test needs the path it returns.
        caminho = form.cmdOKClick();
        EXPECT_EQ(d.find<QStatusBar>(QStringLiteral("SB"))->currentMessage(),
                  QDir::toNativeSeparators(caminho) + QStringLiteral(" Foi Gerado..."));
    });
    EXPECT_EQ(anexoMostrado, caminho);
    EXPECT_EQ(destinoMostrado, QStringLiteral("contador@exemplo.com.br"));
    // the count is enough here, as MonthAgainstTheFileBuiltByHand compares the contents line by
    // line.
    ASSERT_EQ(linhas(caminho).size(), int(std::size(kCerprosoft)));
    EXPECT_EQ(ContadorNome, QStringLiteral("ANA"));
    EXPECT_EQ(ContadorEscritorio, QStringLiteral("CONTAS"));
    EXPECT_EQ(EmailAssunto, QStringLiteral("ARQUIVO DE DADOS FISCAIS PARA O SINTEGRA DA COMPETENCIA 11/2026"));
    EXPECT_EQ(EmailAnexo1, caminho);
    EXPECT_TRUE(EmailAnexo2.isEmpty());

    // the presets sent through the one e-mail routine to a local server
    LocalSmtpServer servidor({});
    ASSERT_TRUE(servidor.iniciado()) << servidor.erro().toStdString();
    // recipient, subject and attachments come from the globals the export form filled, which
    // outlive the closed e-mail form. The port is the one the local server reports.
    ASSERT_TRUE(EnviarEmail(EmailRemetente, QStringLiteral("loja@exemplo.com.br"), QString(), QStringLiteral("N"),
                            QStringLiteral("127.0.0.1"), QStringLiteral("N"), QString(), servidor.portaTexto(),
                            QStringLiteral("Segue anexo"), EmailDestinatario, EmailAssunto, EmailAnexo1, EmailAnexo2));
    const auto mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].value(QStringLiteral("to")).toArray().first().toString(),
              QStringLiteral("contador@exemplo.com.br"));
    const QJsonArray anexos = mensagens[0].value(QStringLiteral("attachments")).toArray();
    // the empty second attachment must not become a part of the message. The one that is sent
    // carries the bare name 007.txt, not the path, and its decoded data equals the file on disk.
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0].toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("007.txt"));
    EXPECT_EQ(QByteArray::fromBase64(anexos[0].toObject().value(QStringLiteral("data")).toString().toLatin1()),
              bytes(caminho));
}

} // namespace
