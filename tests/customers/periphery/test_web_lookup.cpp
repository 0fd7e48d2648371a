// The web registration lookup: the fields read from saved consultation
// pages (the HTML parsed, never searched as text), the page fetched from
// the installation's address by a local HTTP server, and the customer made
// in the working company.
#include "register_db.h"
#include "tests/core/net/local_http_server.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "test_settings.h"
#include "core/ui/form_driver.h"
#include "customers/web_lookup_form.h"
#include "customers/web_lookup_page.h"

#include "core/encoding/win1252.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A file that cannot be opened gives an empty array rather than an error, so a wrong path would
// look like a page without fields.
QByteArray fixture(const char *nome)
{
    QFile f(QStringLiteral(ERP_PERIPHERY_FIXTURES "/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PaginaConsulta, SintegraFieldsComeFromTheCellsAfterTheirLabels)
{
    const QByteArray html = fixture("sintegra_pr.html");
    // Stops here if the saved page is missing, so that the cause is not hidden behind twelve
    // failed field comparisons.
    ASSERT_FALSE(html.isEmpty());
    const DadosCadastroWeb d = LerPaginaSintegra(html);
    // Each row pairs the value read with the value expected, and campo names the field in the
    // failure message, since all rows share one assertion.
    const struct {
        const char *campo;
        QString lido, esperado;
    } casos[] = {
        {"cnpj", d.cnpj, QStringLiteral("12.345.678/0001-95")},
        {"nome", d.nome, QStringLiteral("COMÉRCIO SÃO JOÃO LTDA")}, // not the script's nor the comment's
        {"fantasia", d.fantasia, QStringLiteral("COMÉRCIO SÃO JOÃO LTDA")}, // empty on the page: the name
        {"inscricao", d.inscricao, QStringLiteral("9012345678")},
        {"endereco", d.endereco, QStringLiteral("RUA DAS PALMEIRAS")}, // the establishment's, not the mail's
        {"numero", d.numero, QStringLiteral("1234")},
        {"complemento", d.complemento, QStringLiteral("SALA 2")},
        {"bairro", d.bairro, QStringLiteral("CENTRO")},
        {"cidade", d.cidade, QStringLiteral("CASCAVEL")},
        {"uf", d.uf, QStringLiteral("PR")},
        {"cep", d.cep, QStringLiteral("85.812-020")},
        {"situacao", d.situacao, QStringLiteral("ATIVO")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lido, c.esperado) << c.campo;
}

// A person's page fills the same structure as a company's: the CPF goes into the cnpj member, the
// name serves as fantasia too, and the registration becomes ISENTO.
TEST(PaginaConsulta, CpfPageGivesNumberNameAndSituation)
{
    const DadosCadastroWeb d = LerPaginaReceitaCPF(fixture("receita_cpf.html"));
    EXPECT_EQ(d.cnpj, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(d.nome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(d.fantasia, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(d.situacao, QStringLiteral("REGULAR"));
    EXPECT_EQ(d.inscricao, QStringLiteral("ISENTO"));
}

TEST(PaginaConsulta, CaptureRuleOnTheTextsOfAPage)
{
    // The known labels tell the capture where a value is missing. With Bairro: followed directly
    // by CEP:, the next text is itself a label, so the result is empty rather than "CEP:".
    const QStringList rotulos = {QStringLiteral("UF:"), QStringLiteral("CEP:"), QStringLiteral("Bairro:")};
    const struct {
        const char *nome;
        QStringList textos;
        QString rotulo;
        int largura;
        QString esperado;
    } casos[] = {
        {"no mesmo texto", {QStringLiteral("UF: SP"), QStringLiteral("CEP:")}, QStringLiteral("UF:"), 2, QStringLiteral("SP")},
        {"no texto seguinte", {QStringLiteral("CEP:"), QStringLiteral("85812020")}, QStringLiteral("CEP:"), 8,
         QStringLiteral("85812020")},
        {"cortado na largura", {QStringLiteral("UF:"), QStringLiteral("PARANA")}, QStringLiteral("UF:"), 2,
         QStringLiteral("PA")},
        {"seguido de outro rótulo", {QStringLiteral("Bairro:"), QStringLiteral("CEP:"), QStringLiteral("1")},
         QStringLiteral("Bairro:"), 50, QString()},
        {"rótulo ausente", {QStringLiteral("Cidade: X")}, QStringLiteral("UF:"), 2, QString()},
        {"o primeiro vale", {QStringLiteral("UF: PR"), QStringLiteral("UF: SC")}, QStringLiteral("UF:"), 2,
         QStringLiteral("PR")},
    };
    // The width cuts the value after it is found, so PARANA read with width 2 gives PA. When a
    // label occurs twice, the first occurrence decides: PR, not SC.
    for (const auto &c : casos)
        EXPECT_EQ(CapturarCampo(c.textos, c.rotulo, c.largura, rotulos), c.esperado) << c.nome;
    EXPECT_TRUE(TextosDaPagina(QByteArray()).isEmpty());
    // A page with an unknown layout is no error. Its fields stay empty, and it is left to the
    // caller to notice.
    EXPECT_TRUE(LerPaginaSintegra("<html><body>página de outro layout</body></html>").nome.isEmpty());
}

// A page is read in the charset the server names, else the one it declares,
// else the one its bytes show; Latin-1 pages in Windows-1252, which they are.
TEST(PaginaConsulta, ThePageIsDecodedByItsDeclaredOrDetectedCharset)
{
    // The name is chosen so that a wrong charset shows. The curly quotes are printable in
    // Windows-1252 but control codes in true ISO-8859-1, and the accented letters take two bytes
    // in UTF-8 but one in Windows-1252.
    const QString nome = QStringLiteral("“SÃO JOÃO” COMÉRCIO");
    // Only the plain ASCII "Raz" is written here. The rest of the label comes with corpo, so label
    // and name are both in the encoding under test, and a wrong decoding would already miss the
    // label.
    auto pagina = [&](const QByteArray &cabeca, const QByteArray &corpo) {
        return "<html><head>" + cabeca + "</head><body><table><tr><td>Raz" + corpo + "</td></tr></table></body></html>";
    };
    // the label and the name, in the page's own bytes
    const QByteArray utf8 = (QStringLiteral("ão Social:</td><td>") + nome).toUtf8();
    const QByteArray cp1252 = win1252::encode(QStringLiteral("ão Social:</td><td>") + nome);
    // The charset member is what the server would name, and it is empty in all cases but one.
    // There the page claims iso-8859-1 while its bytes are UTF-8, so the name is right only if the
    // server's word comes first.
    const struct {
        const char *caso;
        QByteArray html, charset;
    } casos[] = {
        {"UTF-8, declared as HTML5 does", pagina("<meta charset=\"utf-8\">", utf8), {}},
        {"UTF-8, declared nowhere", pagina({}, utf8), {}},
        {"Windows-1252, declared nowhere", pagina({}, cp1252), {}},
        {"ISO-8859-1 declared, its quotes those of Windows-1252",
         pagina("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">", cp1252), {}},
        {"the server's charset before the page's", pagina("<meta charset=\"iso-8859-1\">", utf8), "UTF-8"},
        {"an unknown charset counts as none", pagina("<meta charset=\"x-desconhecido\">", utf8), {}},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + pagina({}, utf8), {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LerPaginaSintegra(c.html, c.charset).nome, nome) << c.caso;
}

// Fields are found however deep the page nests them (a page that leaves its
// tags open nests every later element inside the earlier ones).
TEST(PaginaConsulta, FieldsAreFoundWhateverTheNestingDepth)
{
    // Every round opens two elements and closes neither, so the last case nests 10000 deep. A
    // reader that calls itself once per level could run out of stack there.
    for (const int profundidade : {10, 300, 5000}) {
        QByteArray html = "<html><body>";
        for (int i = 0; i < profundidade; ++i)
            html += "<div><font>";
        // The byte \xED is í in Windows-1252. A hex escape takes in every hex digit that follows
        // it, so it works here because the next letter is p; before a letter from a to f the
        // literal would have to be split.
        html += "<table><tr><td>Munic\xEDpio:</td><td>CASCAVEL</td><td>UF:</td><td>PR</td></tr></table>";
        html += "</body></html>";
        const DadosCadastroWeb d = LerPaginaSintegra(html);
        EXPECT_EQ(d.cidade, QStringLiteral("CASCAVEL")) << profundidade;
        EXPECT_EQ(d.uf, QStringLiteral("PR")) << profundidade;
    }
}

// each field no wider than the customer's column it goes into
TEST(PaginaConsulta, NoFieldIsWiderThanItsColumn)
{
    // Ninety letters are meant to exceed both name columns. The expected values are cut by the
    // CamposCliente constants, so they follow a change of column width.
    const QString longo = QString(90, QLatin1Char('N'));
    const QByteArray sintegra = ("<html><body><table><tr><td>Raz\xE3o Social:</td><td>" + longo.toLatin1() +
                                 "</td></tr><tr><td>Nome Fantasia:</td><td>" + longo.toLatin1() +
                                 "</td></tr><tr><td>Inscri\xE7\xE3o Estadual:</td><td>1234567890123456789</td></tr>"
                                 "</table></body></html>");
    const DadosCadastroWeb d = LerPaginaSintegra(sintegra);
    EXPECT_EQ(d.nome, longo.left(CamposCliente::Razao));
    EXPECT_EQ(d.fantasia, longo.left(CamposCliente::Fantasia));
    // The page gives 19 digits, of which 14 may remain.
    EXPECT_EQ(d.inscricao.size(), 14);
    // Text follows the number in the same paragraph. The formatted CPF is 14 characters long, and
    // the remark in brackets after it must not come along.
    const QByteArray cpf = "<html><body><p>No do CPF: 123.456.789-09 (CONSULTA 2026)</p>"
                           "<p>Nome da Pessoa F\xEDsica: MARIA</p></body></html>";
    EXPECT_EQ(LerPaginaReceitaCPF(cpf).cnpj, QStringLiteral("123.456.789-09"));
    EXPECT_LE(LerPaginaReceitaCPF(cpf).cnpj.size(), CamposCliente::Cpf);
}

TEST(PaginaConsulta, AddressOfEachStateComesFromTheSettings)
{
    QTemporaryDir pasta;
    Deployment::ensure(pasta.path());
    // Loading replaces the settings for the whole process, so the test works on a temporary folder
    // and loads the usual test installation again at its end.
    Deployment::load(pasta.path());
    Deployment::current().setValue(QStringLiteral("CONSULTAS/SINTEGRA_PR"),
                                   QStringLiteral("https://sintegra.pr.exemplo/consulta?cnpj={CNPJ}"));
    // The {CNPJ} mark is replaced by the digits alone: 12.345.678/0001-95 becomes 12345678000195.
    EXPECT_EQ(EnderecoSintegraUF(QStringLiteral("PR"), QStringLiteral("12.345.678/0001-95")),
              QStringLiteral("https://sintegra.pr.exemplo/consulta?cnpj=12345678000195"));
    // No address was set for RO in this test, so the general one is returned. EX and the unknown
    // XX have none, and an empty text tells the caller that there is nothing to fetch.
    EXPECT_EQ(EnderecoSintegraUF(QStringLiteral("RO")), QStringLiteral("https://www.sintegra.gov.br"));
    EXPECT_EQ(EnderecoSintegraUF(QStringLiteral("EX")), QString());
    EXPECT_EQ(EnderecoSintegraUF(QStringLiteral("XX")), QString());
    // The quotes around the charset are legal in the header and must not become part of the name.
    EXPECT_EQ(CharsetDoTipo("text/html; charset=\"ISO-8859-1\""), QByteArray("ISO-8859-1"));
    Deployment::load(PastaInstalacaoDoTeste());
}

// ---- the form over a database

class ConsultaCadastro : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        Deployment::ensure(instalacao.path());
        Deployment::load(instalacao.path());
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (4104808, 'CASCAVEL', "
                            "'PR', 0)"));
        exec(QStringLiteral("UPDATE EMPRESA SET CIDADE = 4104808, NOME_CIDADE = 'CASCAVEL', BAIRRO = 'CENTRO', "
                            "ENDERECO = 'AV. BRASIL', NUMERO = 500, CEP = '85.801-000', UF = 'PR'"));
        // Company 2 is copied from company 1 after the UPDATE above, so it carries the same city
        // and address. Run the other way round, the copy would take the values from before the
        // UPDATE.
        exec(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                            "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, NOME_CIDADE, NUMERO, UF) SELECT 2, CONTADOR, "
                            "RESPONSAVEL, CNAE, CIDADE, 'FILIAL', RAZAO, CNPJ, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, "
                            "NOME_CIDADE, NUMERO, UF FROM EMPRESA WHERE EMPRESA = 1"));
        // Working in company 2 shows that new customers get the current company and not a fixed 1.
        EmpresaAtual = 2;
        // the customer register: only that it was opened, on which customer
        FormRegistry::registrar(QStringLiteral("TCADCliente"), [this] {
            auto *f = new Form;
            f->setObjectName(QStringLiteral("TCADCliente"));
            // Notes which customer was selected at the moment the register opened. The lambda
            // keeps a pointer to this fixture, which is why the registration may not outlive the
            // test.
            f->OnShow = [this](Form &) { abertoCom << ClienteSelecionado; };
            return f;
        });
    }
    void TearDown() override
    {
        // Must go before the fixture is destroyed, because the registered function holds its
        // address.
        FormRegistry::remover(QStringLiteral("TCADCliente"));
        Deployment::load(PastaInstalacaoDoTeste());
        RegisterDbTest::TearDown();
    }
    QString cliente(int codigo, const char *colunas)
    {
        return scalar(QStringLiteral("SELECT %1 FROM CLIENTE WHERE CLIENTE = %2").arg(QLatin1String(colunas)).arg(codigo))
            .toString();
    }
    // The folder is deleted with the fixture, which happens after TearDown has loaded the other
    // installation.
    QTemporaryDir instalacao;
    QList<int> abertoCom;
};

TEST_F(ConsultaCadastro, FetchesTheStatesPageAndMakesTheCustomerInTheWorkingCompany)
{
    LocalHttpServer servidor(
        LocalHttpServer::answer(200, fixture("sintegra_pr.html"), "Content-Type: text/html; charset=ISO-8859-1\r\n"));
    // The address can be written only once the server exists, since it comes from the server
    // itself.
    Deployment::current().setValue(QStringLiteral("CONSULTAS/SINTEGRA_PR"), servidor.url(QStringLiteral("/pr?c={CNPJ}")));
    TfrmCadastro f;
    int codigo = 0;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.txtCodigoCidade->text(), QStringLiteral("4104808")); // the company's city
        // The converter stays locked until a lookup has been tried, so this check has to precede
        // the click on cmdSintegra.
        EXPECT_FALSE(f.cmdConverterSintegra->isEnabled());
        f.cboUF->setCurrentText(QStringLiteral("PR - PARANA"));
        f.txtCadCNPJ->setText(QStringLiteral("12.345.678/0001-95"));
        d.click(QStringLiteral("cmdSintegra"));
        ASSERT_TRUE(f.cmdConverterSintegra->isEnabled());
        d.click(QStringLiteral("cmdConverterSintegra"));
        EXPECT_EQ(f.txtCadNome->text(), QStringLiteral("COMÉRCIO SÃO JOÃO LTDA"));
        EXPECT_EQ(f.txtCADCEP->text(), QStringLiteral("85.812-020"));
        EXPECT_TRUE(f.cmdCadastrarCliente->isEnabled());
        // The handler must be set before the call, because the customer register opens from inside
        // CadastrarCliente.
        FormDriver::onNextModal([](FormDriver &) {});
        codigo = f.CadastrarCliente();
    });
    ASSERT_EQ(servidor.requests().size(), 1);
    // The blank after the number belongs to the check: it proves that the request ends with the 14
    // digits, without punctuation or anything added.
    EXPECT_TRUE(servidor.requests().first().startsWith("GET /pr?c=12345678000195 ")) << servidor.requests().first().toStdString();
    ASSERT_GT(codigo, 0);
    // COALESCE is needed because joining a NULL with || makes the whole result NULL. The empty
    // place between CNPJ and house number in the expected text is the CPF that a company does not
    // have.
    EXPECT_EQ(cliente(codigo, "EMPRESA || '|' || PESSOA || '|' || RAZAO || '|' || FANTASIA || '|' || CNPJ || '|' || "
                              "COALESCE(CPF, '') || '|' || NUMERO || '|' || CEP || '|' || CIDADE || '|' || INSCRICAO"),
              QStringLiteral("2|J|COMÉRCIO SÃO JOÃO LTDA|COMÉRCIO SÃO JOÃO LTDA|12.345.678/0001-95||1234|85.812-020|"
                             "4104808|9012345678"));
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Cliente Cadastrado com sucesso !!!\nCliente:%1").arg(codigo)});
    EXPECT_EQ(ClienteSelecionado, codigo);
    EXPECT_EQ(abertoCom, QList<int>{codigo});
}

TEST_F(ConsultaCadastro, AStateWithoutAPageOrAPageThatFailsStillEnablesTheConverter)
{
    LocalHttpServer servidor(LocalHttpServer::answer(404, "nada"));
    Deployment::current().setValue(QStringLiteral("CONSULTAS/SINTEGRA_SC"), servidor.url(QStringLiteral("/sc")));
    // The count in pedidos is the running total of the one server shared by both cases. EX has to
    // come first: after SC it would already find one request.
    const struct {
        const char *uf;
        QStringList mensagens;
        int pedidos;
    } casos[] = {
        {"EX - EXTERIOR", {}, 0},
        {"SC - SANTA CATARINA", {QStringLiteral("O site respondeu com o código 404.")}, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.uf);
        TfrmCadastro f;
        // Starts a new list of shown texts, so that each case sees its own messages only.
        Dialogs::script({});
        FormDriver::run(f, [&](FormDriver &d) {
            f.cboUF->setCurrentText(QString::fromLatin1(c.uf));
            d.click(QStringLiteral("cmdSintegra"));
            // The converter opens even without a page, so a failed or impossible fetch does not
            // block the user. The page itself must stay empty and not hold the body of the 404
            // answer.
            EXPECT_TRUE(f.cmdConverterSintegra->isEnabled());
            EXPECT_TRUE(f.pagina().isEmpty());
        });
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        EXPECT_EQ(servidor.requests().size(), c.pedidos);
    }
}

// A site that does not answer: the form goes on painting and answering
// while it waits (the fetch runs off the interface thread), and gives up
// after the site's time limit.
TEST_F(ConsultaCadastro, ASiteThatDoesNotAnswerLeavesTheFormAliveForABoundedWait)
{
    LocalHttpServer mudo(QByteArray(), true);
    Deployment::current().setValue(QStringLiteral("CONSULTAS/SINTEGRA_PR"), mudo.url(QStringLiteral("/pr")));
    TfrmCadastro f;
    // Shortens the wait to 600 ms so that the test stays quick.
    f.tempoLimiteMs = 600;
    int batidas = 0;
    QTimer relogio;
    relogio.setInterval(20);
    // A tick can be counted only while the interface thread handles events. At 20 ms, a wait of
    // 600 ms has room for about 30, and asking for more than 5 leaves a margin for a slow machine.
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
    QElapsedTimer decorrido;
    // Starts as true so that the check for false also fails if the lookup was never reached.
    bool veio = true;
    FormDriver::run(f, [&](FormDriver &) {
        f.cboUF->setCurrentText(QStringLiteral("PR - PARANA"));
        relogio.start();
        decorrido.start();
        veio = f.Sintegra();
        relogio.stop();
    });
    EXPECT_FALSE(veio);
    EXPECT_GT(batidas, 5); // the interface thread ran its timers meanwhile
    // The limit is the 600 ms wait plus three seconds of slack, and the clock still runs while the
    // form closes. It guards against an endless wait and does not measure precision.
    EXPECT_LT(decorrido.elapsed(), 600 + 2000 + 1000);
    ASSERT_EQ(Dialogs::shownTexts().size(), 1);
    EXPECT_TRUE(Dialogs::shownTexts().first().startsWith(QStringLiteral("Não foi possível acessar o site")))
        << Dialogs::shownTexts().first().toStdString();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.cmdConverterSintegra->isEnabled());
}

TEST_F(ConsultaCadastro, ACnpjAlreadyRegisteredOrAMissingFieldMakesNothing)
{
    TfrmCadastro f;
    FormDriver::run(f, [&](FormDriver &) {
        // Puts the page in directly, so this test needs no server and starts at the conversion.
        f.setPagina(fixture("sintegra_pr.html")); // a page fetched before
        f.ConverterSintegra();
        f.txtCadBairro->clear();
        // Zero is the answer for a customer not made. The message names the missing field, and the
        // form keeps the other values for a second try.
        EXPECT_EQ(f.CadastrarCliente(), 0);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Informe o Bairro !")});

        f.txtCadBairro->setText(QStringLiteral("CENTRO"));
        FormDriver::onNextModal([](FormDriver &) {});
        const int primeiro = f.CadastrarCliente();
        ASSERT_GT(primeiro, 0);
        Dialogs::script({});
        // The form still holds the same data, so the CNPJ is now found in the table. The message
        // gives the code of the customer already there, which is the one just made.
        EXPECT_EQ(f.CadastrarCliente(), 0);
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("Cliente[CNPJ] já cadastro !\nCódigo:%1").arg(primeiro)});

        // a city code that names no city
        f.txtCadCNPJ->setText(QStringLiteral("98.765.432/0001-10"));
        // The CNPJ was changed first, otherwise the duplicate check could answer instead. Code 99
        // is filled in but is in no CIDADE row, and it is refused with a request for the city
        // code.
        f.txtCodigoCidade->setText(QStringLiteral("99"));
        Dialogs::script({});
        EXPECT_EQ(f.CadastrarCliente(), 0);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Informe o código da cidade !")});
    });
    // Four attempts, one customer: the three refusals left no row behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).toInt(), 1);
}

TEST_F(ConsultaCadastro, AConsumerTakesTheCompanysAddressAndCanBeMadeTwice)
{
    TfrmCadastro f;
    QList<int> codigos;
    FormDriver::run(f, [&](FormDriver &d) {
        f.setPagina(fixture("receita_cpf.html"));
        f.ConverterRFB();
        // The street shown is the working company's own, copied from company 1 in SetUp, and it is
        // saved with the house number 500.
        EXPECT_EQ(f.txtCadEndereco->text(), QStringLiteral("AV. BRASIL"));
        EXPECT_TRUE(f.cmdCadastrarConsumidor->isEnabled());
        for (int vez = 0; vez < 2; ++vez) {
            // Set again in every round, because each click opens the register anew and a handler
            // serves only the next modal form.
            FormDriver::onNextModal([](FormDriver &) {});
            d.click(QStringLiteral("cmdCadastrarConsumidor"));
        }
        codigos = abertoCom;
    });
    ASSERT_EQ(codigos.size(), 2);
    EXPECT_NE(codigos[0], codigos[1]);
    // The number read into cnpj ends up in the CPF column with person type F, and CNPJ stays
    // empty. Both customers carry the same CPF, so a consumer is not refused as a duplicate.
    for (const int c : codigos)
        EXPECT_EQ(cliente(c, "EMPRESA || '|' || PESSOA || '|' || RAZAO || '|' || CPF || '|' || COALESCE(CNPJ, '') || '|' "
                             "|| ENDERECO || '|' || NUMERO || '|' || INSCRICAO"),
                  QStringLiteral("2|F|MARIA DA SILVA|123.456.789-09||AV. BRASIL|500|ISENTO"));
}

TEST_F(ConsultaCadastro, AHouseNumberThatIsNotAWholeNumberIsRefusedBeforeWriting)
{
    // GEN_ID with a step of 0 reads the generator without moving it. A generator is not set back
    // by a rollback, so an unchanged value at the end proves that no customer number was drawn.
    const int gerador = scalar(QStringLiteral("SELECT GEN_ID(GEN_CLIENTE, 0) FROM RDB$DATABASE")).toInt();
    TfrmCadastro f;
    FormDriver::run(f, [&](FormDriver &) {
        f.setPagina(fixture("sintegra_pr.html")); // a page fetched before
        f.ConverterSintegra();
        f.txtCadNumero->setText(QStringLiteral("12A"));
        // 12A has to fail as a whole instead of being stored as 12, and the refusal comes as an
        // exception, not as a return of 0.
        EXPECT_THROW(f.CadastrarCliente(), ConvertError);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_CLIENTE, 0) FROM RDB$DATABASE")).toInt(), gerador);
}

} // namespace
