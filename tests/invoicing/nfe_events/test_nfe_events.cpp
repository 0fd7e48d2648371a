// The event forms of an NF-e driven offscreen against the fake authority:
// the cancellation (135 and 155) recorded with its protocol beside the
// authorisation's, the correction letters 1 and 2 each kept, the voiding of
// a range (102) that marks only its invoice, the refusals made before any
// call, an event registered but not recorded recovered by the query by key;
// the download by key; the export of a month (file names, bytes, signatures);
// the pending list; the DF-e query (138 with three documents, 137, 656) with
// the documents kept once and the NSU kept; the update of the event tables on
// a database of the earlier scripts.
#include "tests/invoicing/nfe/nfe_fixture.h"

#include "fake_authority_fixture.h"
#include "register_db.h"
#include "testdb.h"

#include "invoicing/invoicing_registration.h"
#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/events/event_forms.h"
#include "invoicing/nfe/events/nfe_events.h"
#include "invoicing/nfe/inbound/inbound_emission_form.h"
#include "invoicing/nfe/inbound/inbound_nfe.h"
#include "invoicing/nfe/nfe_document.h"
#include "invoicing/nfe/off_screen.h"
#include "invoicing/nfe/period/nfe_period.h"
#include "invoicing/nfe/period/period_forms.h"
#include "invoicing/nfe/transmission.h"
#include "purchases/inbound/inbound_invoice_form.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "test_settings.h"
#include "core/data/schema.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/ui/form_driver.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfefixture;

namespace {

// Default namespace for the nfeProc root that autorizar builds around the signed invoice.
const QString NS = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Opens without text mode, so line endings are not translated and the byte-for-byte comparisons
// hold on each platform. A file that cannot be opened gives an empty array, which the callers see
// as a failed comparison and not as a crash.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Base of the event tests. SetUp leaves one stored invoice, entry 3 with fiscal number 1235, not
// yet sent. A test then calls autorizar to make it authorised, autoridade to start the fake
// service, abrir to drive a form through its steps, and lida to read the row again; validar checks
// what was stored. Forms, registry, settings and hand-over numbers are global to the process, so
// what SetUp changes there TearDown has to put back.
class EventosNFe : public ComAutoridadeFalsa<RegisterDbTest>
{
protected:
    void SetUp() override
    {
        // A fatal assertion leaves just the function it is in, so a failed base SetUp would still
        // return here. The check that follows stops the seeding from running without a database or
        // certificate.
        ComAutoridadeFalsa::SetUp();
        if (HasFatalFailure())
            return;
        // settings of this test's own (the tests run side by side)
        Deployment::load(raiz_.path());
        Deployment::current().setDriveCRoot(raiz_.filePath(QStringLiteral("c")));
        DefinirPastaDoPrograma(raiz_.path());
        Cadastros(dm.CONEXAO);
        Produto(dm.CONEXAO, 1, 1, QStringLiteral("PARAFUSO 10MM"), QStringLiteral("7891234567895"));
        // MODELO holds an internal code, not the fiscal model itself: 36 stands for model 55 and
        // 40 for model 65. Tests that write MODELO = 40 on an invoice are therefore turning it
        // into an NFC-e.
        exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NOTA FISCAL ELETRONICA')"));
        exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (40, '65', 'CUPOM ELETRONICO')"));
        Gravar(dm.CONEXAO, NotaExportacao(kNumero, kNF));
        // The web service is SP while the company's own state is PR. The voiding test relies on
        // the difference: it expects cUF 41, which comes from the company and not from this
        // setting.
        exec(QStringLiteral("UPDATE EMPRESA SET NFE_WS = 'SP', NFE_CERTIFICADO = '%1'").arg(pki_->nomeCertificado()));
        RegistrarFormulariosFaturamento();
        // The scale is shared by the whole process, so TearDown puts 1 back. Without the small
        // value the DF-e query test would face the wait of 3 minutes that its dialog announces.
        DefinirEscalaEsperaNFe(0.0001);
        // a hand-over left by earlier work names other invoices
        NumeroNFSaida = 999;
        // 999 and 998 match no stored invoice, so a form that wrongly took its number from the
        // hand-over would find nothing. Tests that do want the hand-over assign it themselves
        // before opening the form.
        NumeroNFEntrada = 998;
    }
    void TearDown() override
    {
        // The hook installed by autoridade captures this fixture, so it has to go before the
        // fixture is destroyed; a form opened by a later test would otherwise call into a dead
        // object.
        TfrmSPEDNFe::DefinirAjustesComponente({});
        DefinirEscalaEsperaNFe(1);
        FormRegistry::liberarInstancias();
        DefinirPastaDoPrograma(QString());
        // Loads the test installation's settings again, because the folder loaded in SetUp is
        // deleted together with raiz_ once the fixture ends.
        Deployment::load(PastaInstalacaoDoTeste());
        RegisterDbTest::TearDown();
    }

    // Starts the fake service and points the forms at it. The scenario and code choose the answer
    // to an emission, while extras adds switches such as --evento 155 or --dfe 138:3,137,656 for
    // the other services. A test that skips this call has no service to reach, which the refusals
    // test uses on purpose.
    void autoridade(const char *cenario, int codigo = 539, const QStringList &extras = {})
    {
        ASSERT_TRUE(iniciarAutoridade(cenario, codigo, extras));
        // The settings are taken from sefaz_ when a form asks for them, not now, so a test that
        // starts the service again, as the cancellation loop does, has its next form talk to the
        // new one.
        TfrmSPEDNFe::DefinirAjustesComponente([this](QWidget *) { return sefaz_->ajustes(*pki_); });
    }

    // the invoice's own document, signed, stored as authorised (nfeProc)
    QString autorizar(int numero)
    {
        // GerarXML answers the path of the file it wrote, not the document, hence the read before
        // signing. It works from the stored invoice, so Gravar must have run for this number.
        const QString arquivo = GerarXML(numero);
        NFeUtil util(ajustesTeste());
        int codigo = 0;
        QString mensagem;
        const QString assinado =
            util.Assinar(QString::fromUtf8(lerArquivo(arquivo)), QStringLiteral("infNFe"), pki_->nomeCertificado(), codigo, mensagem);
        EXPECT_EQ(codigo, nfecodigo::Assinado) << mensagem.toStdString();
        // Cuts off whatever stands before the root, such as the XML declaration. The invoice goes
        // inside nfeProc, which has its own declaration, and a second one in the middle would make
        // the document ill-formed. The signed element itself is left untouched, or its signature
        // would no longer check.
        const QString nfe = assinado.mid(assinado.indexOf(QStringLiteral("<NFe")));
        // The Id of infNFe is the text NFe followed by the access key, so the capture keeps just
        // the 44 digits that chNFe needs.
        const QString chave = QRegularExpression(QStringLiteral("Id=\"NFe(\\d{44})\"")).match(nfe).captured(1);
        // The protocol repeats the digest of the signature, tying it to this very document.
        const QString digest = QRegularExpression(QStringLiteral("<DigestValue>([^<]*)</DigestValue>")).match(nfe).captured(1);
        // Five fixed digits and the entry number padded to ten give a 15-digit protocol that
        // differs from invoice to invoice: number 3 becomes 141250000000003 and number 4 becomes
        // 141250000000004.
        const QString protocolo = QStringLiteral("14125%1").arg(numero, 10, 10, QLatin1Char('0'));
        // The five values go in through one arg call, which replaces the markers in a single pass.
        // With chained calls a percent sign and digit inside the invoice text could be taken for a
        // marker.
        const QString proc =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"%1\" versao=\"4.00\">%2<protNFe "
                           "versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>T</verAplic><chNFe>%3</chNFe><dhRecbto>"
                           "2025-06-10T10:00:00-03:00</dhRecbto><nProt>%4</nProt><digVal>%5</digVal><cStat>100</cStat>"
                           "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
                .arg(NS, nfe, chave, protocolo, digest);
        // Writes the authorisation straight into the row, with no call to the service. It sets
        // just status, protocol and document; the columns of an earlier cancellation stay, so a
        // test that authorises the same invoice twice clears them first.
        nfefixture::exec(dm.CONEXAO, QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = 100, PROTOCOLO = ?, XML = ? WHERE "
                                                    "EMPRESA = 1 AND NUMERO = ?"),
                         {protocolo, proc, numero});
        return proc;
    }

    // Reads the row from the database at each call, so a value taken before a form ran can be
    // compared with one taken after. An invoice never sent comes back with status 0.
    NotaEventoNFe lida(int numero = kNumero, OrigemNFe origem = OrigemNFe::Saida)
    {
        return LerNotaEventoNFe(dm.CONEXAO, 1, origem, numero);
    }

    // Two separate checks: the component validates the document against the schema of the given
    // number, and the xmlsec1 program verifies the signature over the named element, answering an
    // empty text on success. The callers use 9 for a cancellation, 10 for a correction letter and
    // 11 for a voiding.
    void validar(const QString &xml, int esquema, const char *elemento)
    {
        NFeUtil util(ajustesTeste());
        QString mensagem, lista;
        int erros = 0;
        EXPECT_EQ(util.ValidaXML(xml, esquema, mensagem, erros, lista), nfecodigo::ValidoEvento)
            << lista.toStdString() << xml.left(300).toStdString();
        EXPECT_EQ(VerificarComXmlsec1(xml, pasta_->filePath(QStringLiteral("v.xml")), pki_->ca(), QString::fromLatin1(elemento)),
                  QString());
    }

    // the form of the class opened for the invoice, driven by the steps
    void abrir(const char *classe, OrigemNFe origem, int numero, FormDriver::Steps passos)
    {
        // The steps have to be queued before the form opens, because the opening call returns when
        // the modal form has closed. The count of zero afterwards shows that a form did appear and
        // took the steps; without it a form that failed to open could pass unnoticed.
        FormDriver::onNextModal(std::move(passos));
        ASSERT_TRUE(AbrirEventoNFe(QString::fromLatin1(classe), origem, numero));
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    }

    // Entry number and fiscal number differ on purpose, so code that mixes up NUMERO and NF fails:
    // the forms are opened with 3, while ranges and file names show 1235.
    static constexpr int kNumero = 3;
    static constexpr int kNF = 1235;

    QTemporaryDir raiz_;
};

// Runs the same cancellation under both answers that count as registered. The invoice must end the
// same way, status 101 and situation 2, while the stored event keeps the code that the service
// gave.
TEST_F(EventosNFe, CancelamentoGuardaOEventoEOProtocoloDeAutorizacao)
{
    struct Caso {
        int codigo;
    };
    for (const Caso c : {Caso{135}, Caso{155}}) {
        SCOPED_TRACE(c.codigo);
        // Both passes use the same invoice, so the second has to start without the first one's
        // event and cancellation columns. autorizar then brings the status back from 101 to 100.
        exec(QStringLiteral("DELETE FROM NFE_EVENTO"));
        exec(QStringLiteral("UPDATE NF_SAIDA SET CANCELADA = 'N', SITUACAO_DOCUMENTO = 0, XMLCANC = NULL, "
                            "NFEPROTOCOLOCANC = NULL"));
        autorizar(kNumero);
        // Snapshot before the form runs: the key and protocol that the form should show, and the
        // authorisation that must survive the cancellation.
        const NotaEventoNFe antes = lida();
        autoridade("autoriza", 539, {QStringLiteral("--evento"), QString::number(c.codigo)});
        // Starts a new list of answers and shown texts. Being empty it expects no question, and
        // the count of one below holds on the second pass as well because the first pass's text is
        // gone.
        Dialogs::script({});
        abrir("TfrmNFeCancelamento", OrigemNFe::Saida, kNumero, [&](FormDriver &d) {
            EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtNumero"))->text(), QString::number(kNumero));
            EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edChaveNFe"))->text(), antes.chave);
            EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edProtocolo"))->text(), antes.protocolo);
            EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edJustificativa"))->text(),
                      QStringLiteral("Cancelamento devido a erro de digitação"));
            d.click(QStringLiteral("cmdCancelar"));
            // the event's time in the layout, with the issuer's offset
            EXPECT_TRUE(QRegularExpression(QStringLiteral("<dhEvento>\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d-0[23]:00</dhEvento>"))
                            .match(d.find<QPlainTextEdit>(QStringLiteral("rtfDadosMsg"))->toPlainText())
                            .hasMatch());
        });
        ASSERT_EQ(Dialogs::shownTexts().size(), 1);
        EXPECT_TRUE(Dialogs::shownTexts()[0].contains(QStringLiteral("Número do Protocolo de homologação do cancelamento: ")))
            << Dialogs::shownTexts()[0].toStdString();
        const NotaEventoNFe depois = lida();
        // 101 is the invoice's status after cancellation and does not depend on the event's own
        // code; 135 or 155 is looked for in the stored event document a few lines down.
        EXPECT_EQ(depois.status, 101);
        EXPECT_TRUE(depois.cancelada);
        EXPECT_EQ(dbvalue::toInt(scalar(QStringLiteral("SELECT SITUACAO_DOCUMENTO FROM NF_SAIDA WHERE NUMERO = 3"))), 2);
        // the authorisation stays: its protocol and its document
        EXPECT_EQ(depois.protocolo, antes.protocolo);
        EXPECT_EQ(depois.xml, antes.xml);
        EXPECT_FALSE(depois.protocoloCancelamento.isEmpty());
        EXPECT_NE(depois.protocoloCancelamento, antes.protocolo);
        EXPECT_TRUE(depois.xmlCancelamento.contains(QStringLiteral("<cStat>%1</cStat>").arg(c.codigo)));
        // The event is kept twice, as a row of type 110111 in NFE_EVENTO and in the invoice's own
        // columns. Both must carry the same protocol.
        EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT PROTOCOLO FROM NFE_EVENTO WHERE TIPO = '110111'"))).trimmed(),
                  depois.protocoloCancelamento);
        validar(depois.xmlCancelamento, 9, "infEvento");
        // the hand-over of other invoices was not touched
        EXPECT_EQ(NumeroNFSaida, 999);
    }
}

// Checks that the forms refuse by themselves. Invoice 3 stays unsent and invoice 4 is authorised,
// and each case breaks one condition of the cancellation, so the text shown tells which check
// answered.
TEST_F(EventosNFe, RecusasAntesDeQualquerChamada)
{
    // no authority at all: a call would answer a failure of the web service
    Gravar(dm.CONEXAO, NotaExportacao(4, 1236));
    autorizar(4);
    const NotaEventoNFe autorizada = lida(4);
    struct Caso {
        const char *nome;
        int numero;
        QString chave, protocolo;
        const char *recusa;
    };
    // The first case has the right key but an invoice with status 0. The second gives invoice 4
    // the key of invoice 3. The third gives a protocol ending in 999 where autorizar stored one
    // ending in 004. The last names an entry that does not exist.
    const Caso casos[] = {
        {"não autorizada", kNumero, lida().chave, QStringLiteral("1"), "Somente NF-e autorizada (status 100) pode ser cancelada"},
        {"chave de outra nota", 4, lida().chave, autorizada.protocolo, "A chave de acesso informada não é a desta nota fiscal"},
        {"protocolo de outra nota", 4, autorizada.chave, QStringLiteral("141250000000999"),
         "O protocolo informado não é o de autorização desta nota fiscal"},
        {"inexistente", 77, autorizada.chave, autorizada.protocolo, "Nota Fiscal Não Localizada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Dialogs::script({});
        abrir("TfrmNFeCancelamento", OrigemNFe::Saida, c.numero, [&](FormDriver &d) {
            // The form has already filled these boxes from the invoice, so the case's values are
            // written over them. For the cases on invoice 4 this puts in the one wrong value.
            d.find<QLineEdit>(QStringLiteral("edChaveNFe"))->setText(c.chave);
            d.find<QLineEdit>(QStringLiteral("edProtocolo"))->setText(c.protocolo);
            d.click(QStringLiteral("cmdCancelar"));
            // The box for the message to be sent is still empty, so the refusal came before a
            // message was built and not from a failed call.
            EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("rtfDadosMsg"))->toPlainText().isEmpty());
        });
        ASSERT_FALSE(Dialogs::shownTexts().isEmpty());
        // Compares the last text alone, so a message shown earlier, for instance while an unknown
        // number was loading, does not disturb the case.
        EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QString::fromUtf8(c.recusa)))
            << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    }
    // A refusal must leave no trace in the rows: the authorised invoice stays at 100 and the
    // unsent one at 0.
    EXPECT_EQ(lida(4).status, 100);
    EXPECT_EQ(lida().status, 0);

    // a letter for an invoice not authorised, a voiding of an authorised one
    // or of a number outside the range, a state missing from the list
    Dialogs::script({});
    abrir("TfrmNFeCCe", OrigemNFe::Saida, kNumero, [](FormDriver &d) {
        d.find<QPlainTextEdit>(QStringLiteral("edTextoCorrecao"))->setPlainText(QStringLiteral("Endereço de entrega correto"));
        d.click(QStringLiteral("btEnviaCCe"));
    });
    ASSERT_EQ(Dialogs::shownTexts().size(), 1);
    EXPECT_TRUE(Dialogs::shownTexts()[0].startsWith(
        QStringLiteral("Somente NF-e autorizada (status 100) pode receber carta de correção")))
        << Dialogs::shownTexts()[0].toStdString();
    // One Yes for each of the three voidings below. Each asks for confirmation first and refuses
    // afterwards, so the six texts alternate: questions at 0, 2 and 4, refusals at 1, 3 and 5.
    Dialogs::script({Dialogs::Yes, Dialogs::Yes, Dialogs::Yes});
    abrir("TfrmNFeInutilizacao", OrigemNFe::Saida, 4, [](FormDriver &d) { d.click(QStringLiteral("cmdOK")); });
    // The invoice is number 1235, so a range of 1300 to 1301 would void numbers while marking an
    // invoice that is not among them.
    abrir("TfrmNFeInutilizacao", OrigemNFe::Saida, kNumero, [](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("txtNFInicial"))->setText(QStringLiteral("1300"));
        d.find<QLineEdit>(QStringLiteral("txtNFFinal"))->setText(QStringLiteral("1301"));
        d.click(QStringLiteral("cmdOK"));
    });
    // Moves the company to a city whose state is EX, which has no entry in the table of states and
    // so no code for the message. It comes last because it changes the company for the rest of the
    // test.
    exec(QStringLiteral("UPDATE EMPRESA SET CIDADE = 5 WHERE EMPRESA = 1"));
    abrir("TfrmNFeInutilizacao", OrigemNFe::Saida, kNumero, [](FormDriver &d) { d.click(QStringLiteral("cmdOK")); });
    const QStringList textos = Dialogs::shownTexts();
    ASSERT_EQ(textos.size(), 6) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Esta NF-e foi autorizada pela SEFAZ e não pode ser inutilizada")));
    EXPECT_EQ(textos[3], QStringLiteral("A nota fiscal 1235 deste lançamento não está na faixa informada !!!"));
    EXPECT_TRUE(textos[5].startsWith(QStringLiteral("A UF da empresa (EX) não consta da tabela de estados")));
    EXPECT_EQ(lida().status, 0);
    EXPECT_EQ(lida(4).status, 100);
}

// Sends two letters from one open form and then tries the first again. The letters must pile up in
// the event table under sequences 1 and 2, while the invoice's own columns follow the highest
// sequence.
TEST_F(EventosNFe, CartasDeCorrecaoUmEDoisFicamCadaUmaComSuaSequencia)
{
    autorizar(kNumero);
    autoridade("autoriza");
    Dialogs::script({});
    abrir("TfrmNFeCCe", OrigemNFe::Saida, kNumero, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edChaveNFe"))->text(), lida().chave);
        // With no letter recorded the form offers sequence 1. After a successful sending it moves
        // to 2 by itself, which the second click depends on.
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("cbNroCCe"))->currentText(), QStringLiteral("1"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[-+]\\d\\d:\\d\\d$"))
                        .match(d.find<QLineEdit>(QStringLiteral("edDHCCe"))->text())
                        .hasMatch());
        auto *texto = d.find<QPlainTextEdit>(QStringLiteral("edTextoCorrecao"));
        texto->setPlainText(QStringLiteral("Endereço de entrega: Rua das Flores, 100"));
        d.click(QStringLiteral("btEnviaCCe"));
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("cbNroCCe"))->currentText(), QStringLiteral("2"));
        texto->setPlainText(QStringLiteral("Peso bruto correto: 12,5 kg"));
        d.click(QStringLiteral("btEnviaCCe"));
        // the first again: refused before it is sent
        d.find<QComboBox>(QStringLiteral("cbNroCCe"))->setCurrentIndex(0);
        // Index 0 is sequence 1. The text box still holds the second letter's text, so the refusal
        // rests on the number being taken and not on an equal text.
        d.click(QStringLiteral("btEnviaCCe"));
    });
    const QStringList textos = Dialogs::shownTexts();
    // One text for each click: two protocols and a refusal.
    ASSERT_EQ(textos.size(), 3) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Número do Protocolo de homologação de registro da CC-e: ")));
    EXPECT_TRUE(textos[2].startsWith(QStringLiteral("A carta de correção número 1 desta nota fiscal já foi registrada")));
    const QList<EventoRegistradoNFe> cartas = CartasCorrecaoNFe(dm.CONEXAO, 1, OrigemNFe::Saida, kNumero);
    ASSERT_EQ(cartas.size(), 2);
    EXPECT_EQ(cartas[0].sequencia, 1);
    EXPECT_EQ(cartas[1].sequencia, 2);
    EXPECT_EQ(cartas[0].texto, QStringLiteral("Endereço de entrega: Rua das Flores, 100"));
    EXPECT_NE(cartas[0].protocolo, cartas[1].protocolo);
    for (const EventoRegistradoNFe &e : cartas) {
        // The sequence has to be inside the signed document too, not just in the row's column, as
        // the two are stored separately.
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<nSeqEvento>%1</nSeqEvento>").arg(e.sequencia)));
        validar(e.xml, 10, "infEvento");
    }
    // the row shows the latest letter; the authorisation stays
    const NotaEventoNFe n = lida();
    EXPECT_EQ(n.xmlCCe, cartas[1].xml);
    EXPECT_EQ(n.protocoloCCe, cartas[1].protocolo);
    EXPECT_EQ(n.status, 100);
    // the letter 1 recorded again (a recovery) changes nothing
    EXPECT_TRUE(GravarEventoNFe(dm.CONEXAO, 1, OrigemNFe::Saida, kNumero, cartas[0]));
    // Recording letter 1 again answers true, since the event is there, but must not take the
    // invoice's columns back from letter 2 to letter 1.
    EXPECT_EQ(lida().protocoloCCe, cartas[1].protocolo);
    // Two letters are recorded, and repeating the first did not raise the count, so the next
    // number is 3 and not 4.
    EXPECT_EQ(ProximaSequenciaCCe(dm.CONEXAO, 1, OrigemNFe::Saida, kNumero), 3);
}

// Voids the numbers 1235 and 1236 from the invoice that holds 1235. The service accepts the range
// as a whole, but the result is recorded on the opened invoice alone, even though another entry
// holds the second number.
TEST_F(EventosNFe, InutilizacaoDeUmaFaixaMarcaSoASuaNota)
{
    Gravar(dm.CONEXAO, NotaExportacao(4, 1236));
    // Makes the invoice a rejected one with a signed document. That document must still be in XML
    // after the voiding, whose own answer goes to XMLINUT.
    exec(QStringLiteral("UPDATE NF_SAIDA SET XML = '<NFe>assinada</NFe>', NFESTATUS = 539 WHERE NUMERO = 3"));
    autoridade("autoriza");
    Dialogs::script({Dialogs::Yes});
    abrir("TfrmNFeInutilizacao", OrigemNFe::Saida, kNumero, [](FormDriver &d) {
        // The form opens with the invoice's own number as the start of the range. The model shows
        // 55, looked up from the internal code, and the year shows the two digits that the
        // service's layout takes, 25 for 2025.
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtNFInicial"))->text(), QStringLiteral("1235"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtModelo"))->text(), QStringLiteral("55"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtAno"))->text(), QStringLiteral("25"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtCNPJ"))->text(), QStringLiteral("12345678000195"));
        // Widens the range by one, to reach the fiscal number of entry 4.
        d.find<QLineEdit>(QStringLiteral("txtNFFinal"))->setText(QStringLiteral("1236"));
        d.click(QStringLiteral("cmdOK"));
        // the company's state: PR
        EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("rtfDadosMsg"))->toPlainText().contains(QStringLiteral("<cUF>41</cUF>")));
    });
    // The first text is the confirmation answered with Yes, the second the protocol.
    ASSERT_EQ(Dialogs::shownTexts().size(), 2) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Dialogs::shownTexts()[1].contains(QStringLiteral("Número do Protocolo de homologação da Inutilização: ")));
    EXPECT_EQ(lida().status, 102);
    EXPECT_EQ(dbvalue::toInt(scalar(QStringLiteral("SELECT SITUACAO_DOCUMENTO FROM NF_SAIDA WHERE NUMERO = 3"))), 5);
    // its document stays; the voiding keeps its own
    EXPECT_EQ(lida().xml, QStringLiteral("<NFe>assinada</NFe>"));
    const QString inut = dbvalue::toString(scalar(QStringLiteral("SELECT XMLINUT FROM NF_SAIDA WHERE NUMERO = 3")));
    EXPECT_TRUE(inut.contains(QStringLiteral("<nNFIni>1235</nNFIni><nNFFin>1236</nNFFin>")));
    // The signed element of a voiding is infInut, not infEvento: it is a service of its own and
    // not an event on an invoice.
    validar(inut, 11, "infInut");
    EXPECT_FALSE(dbvalue::toString(scalar(QStringLiteral("SELECT NFEPROTOCOLOINUT FROM NF_SAIDA WHERE NUMERO = 3"))).isEmpty());
    // the other invoice of the range is left as it was
    EXPECT_EQ(lida(4).status, 0);
    // never over an authorisation
    autorizar(4);
    // The stored voiding does cover 1236, so the refusal comes from the row's status of 100 alone.
    // The caller learns of it through the false answer.
    EXPECT_FALSE(GravarInutilizacaoNFe(dm.CONEXAO, 1, 4, inut, QStringLiteral("1")));
    EXPECT_EQ(lida(4).status, 100);
}

// The service registers the cancellation but the local write fails, which leaves the two sides
// apart. The form has to say so and show the registered event, and the query by key must later
// bring the database into line.
TEST_F(EventosNFe, EventoRegistradoENaoGravadoERecuperadoPelaChave)
{
    autorizar(kNumero);
    autoridade("autoriza");
    // the database refuses the event's row
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_EVENTO 'disco cheio'"));
    // Raises the exception on insertion, which happens after the service has answered. The event
    // therefore exists on its side when the local recording breaks off.
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_EVENTO FOR NFE_EVENTO BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_EVENTO; END"));
    // The trigger was created behind the connection's back, so what it remembers of the schema is
    // dropped before the form uses it.
    dm.CONEXAO.clearMetadataCache();
    Dialogs::script({});
    abrir("TfrmNFeCancelamento", OrigemNFe::Saida, kNumero, [&](FormDriver &d) {
        d.click(QStringLiteral("cmdCancelar"));
        // the registered event is on screen
        EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("rtfProcCancNFe"))->toPlainText().contains(QStringLiteral("procEventoNFe")));
        ASSERT_EQ(Dialogs::shownTexts().size(), 1);
        EXPECT_TRUE(Dialogs::shownTexts()[0].startsWith(QStringLiteral("Atenção: o cancelamento foi registrado pela SEFAZ")))
            << Dialogs::shownTexts()[0].toStdString();
        // The invoice must not be marked when the event's row could not be written. A status of
        // 101 here, without its event, would be a half recording.
        EXPECT_EQ(lida().status, 100);
        // Takes the obstacle away while the form is still open. The query by key then gets the
        // registered event from the service and records it as the cancellation itself would have
        // done.
        exec(QStringLiteral("DROP TRIGGER T_TESTE_EVENTO"));
        // later, the query by key records it
        d.click(QStringLiteral("cmdConsultar"));
    });
    ASSERT_EQ(Dialogs::shownTexts().size(), 2);
    EXPECT_TRUE(Dialogs::shownTexts()[1].contains(QStringLiteral("Gravados agora: 1"))) << Dialogs::shownTexts()[1].toStdString();
    const NotaEventoNFe n = lida();
    EXPECT_EQ(n.status, 101);
    EXPECT_FALSE(n.protocoloCancelamento.isEmpty());
    validar(n.xmlCancelamento, 9, "infEvento");
    // asked again, nothing more
    EXPECT_EQ(RecuperarEventosNFe(dm.CONEXAO, 1, OrigemNFe::Saida, kNumero, {n.xmlCancelamento}), 0);
}

// Cancels an inbound invoice that the company issued itself. Entries are numbered separately in
// the two tables, so the origin passed to the form decides which table is read and updated.
TEST_F(EventosNFe, NotaDeEntradaPropriaCanceladaNaSuaTabela)
{
    // The inbound row gets the key of outbound invoice 3 on purpose: an update made by key instead
    // of by origin and number would show up in the wrong table.
    const QString chave = lida().chave;
    // PROPRIA 'S' marks the invoice as issued by the company, and status 100 with a protocol makes
    // it open to cancellation. The document is a bare element, which is enough because the
    // cancellation works from key and protocol.
    nfefixture::exec(dm.CONEXAO,
                     QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, CHAVE, MODELO, SERIE, EMISSAO, "
                                    "ENTRADA, PROPRIA, NFESTATUS, NFEPROTOCOLO, XML) VALUES (1, 20, 5, 77, ?, 36, '1', "
                                    "'2025-06-10', '2025-06-10', 'S', 100, '141250000000777', '<nfeProc/>')"),
                     {chave});
    autoridade("autoriza");
    Dialogs::script({});
    abrir("TfrmNFeCancelamento", OrigemNFe::Entrada, 20, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edProtocolo"))->text(), QStringLiteral("141250000000777"));
        d.click(QStringLiteral("cmdCancelar"));
    });
    const NotaEventoNFe n = lida(20, OrigemNFe::Entrada);
    EXPECT_EQ(n.status, 101);
    EXPECT_EQ(n.protocolo, QStringLiteral("141250000000777"));
    EXPECT_FALSE(n.protocoloCancelamento.isEmpty());
    // the outbound invoice of the same key is not touched
    EXPECT_EQ(lida().status, 0);
}

// Builds one invoice for each kind of file the export can write, runs the form over June and
// compares names, bytes and signatures. Invoice 3 is authorised, 4 cancelled, 5 voided, 6 an NFC-e
// and 7 dated in July; two inbound rows complete the set.
TEST_F(EventosNFe, ExportacaoDoMesComOsNomesEOsBytesGuardados)
{
    Gravar(dm.CONEXAO, NotaExportacao(4, 1236));
    Gravar(dm.CONEXAO, NotaExportacao(5, 1237));
    Gravar(dm.CONEXAO, NotaExportacao(6, 1238));
    Gravar(dm.CONEXAO, NotaExportacao(7, 1239, QDate(2025, 7, 1))); // outside the month
    autorizar(kNumero);
    autorizar(4);
    autorizar(6);
    // Changes just the model, after authorisation, so the file must get the prefix NFCe. No PDF is
    // expected for it.
    exec(QStringLiteral("UPDATE NF_SAIDA SET MODELO = 40 WHERE NUMERO = 6"));
    autorizar(7);
    autoridade("autoriza");
    // the cancellation (its justification has accents) and the voiding
    abrir("TfrmNFeCancelamento", OrigemNFe::Saida, 4, [](FormDriver &d) { d.click(QStringLiteral("cmdCancelar")); });
    Dialogs::script({Dialogs::Yes});
    abrir("TfrmNFeInutilizacao", OrigemNFe::Saida, 5, [](FormDriver &d) { d.click(QStringLiteral("cmdOK")); });
    // The export picks prefix and document by status, so a cancellation or voiding that did not go
    // through is caught here and not as a puzzling list of files.
    ASSERT_EQ(lida(4).status, 101);
    ASSERT_EQ(lida(5).status, 102);
    // an own-issued inbound invoice entered in the month, and one of a supplier
    const QString xmlEntrada = lida(kNumero).xml;
    // The two rows differ in PROPRIA and number: 'S' gets 20 and 'N' gets 21. Both were issued on
    // 30 May and entered on 2 June, so finding number 20 in the June export shows that the entry
    // date counts for inbound invoices. The supplier's invoice must not appear.
    for (const char *propria : {"S", "N"})
        nfefixture::exec(dm.CONEXAO,
                         QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, CHAVE, MODELO, EMISSAO, "
                                        "ENTRADA, PROPRIA, NFESTATUS, XML) VALUES (1, ?, 5, 77, ?, 36, '2025-05-30', "
                                        "'2025-06-02', ?, 100, ?)"),
                         {QString::fromLatin1(propria) == QLatin1String("S") ? 20 : 21, lida(kNumero).chave,
                          QString::fromLatin1(propria), xmlEntrada});

    const auto chave = [&](int numero) { return lida(numero).chave; };
    // A name is the prefix, the fiscal number padded to seven digits, a hyphen and the key: 1235
    // gives NFe0001235 and 77 gives NFePropria0000077. The cancelled XML spells NFE where its PDF
    // spells NFe. The checks below pick files by their position here, so a new entry belongs at
    // the end.
    const QStringList esperados{
        QStringLiteral("NFePropria0000077-%1.xml").arg(chave(kNumero)),
        QStringLiteral("NFe0001235-%1.xml").arg(chave(kNumero)),
        QStringLiteral("NFe0001235-%1.pdf").arg(chave(kNumero)),
        QStringLiteral("CanceladaNFE0001236-%1.xml").arg(chave(4)),
        QStringLiteral("CanceladaNFe0001236-%1.pdf").arg(chave(4)),
        QStringLiteral("InutilizadaNFe0001237-%1.xml").arg(chave(5)),
        QStringLiteral("NFCe0001238-%1.xml").arg(chave(6)),
    };
    Dialogs::script({});
    FormDriver::onNextModal([&](FormDriver &d) {
        // Separators are made equal first, since the box may show the platform's own form of the
        // path.
        EXPECT_EQ(QDir::fromNativeSeparators(d.find<QLineEdit>(QStringLiteral("txtPasta"))->text()),
                  QDir::fromNativeSeparators(PastaExportacaoNFe()));
        d.find<QLineEdit>(QStringLiteral("txtDTInicial"))->setText(QStringLiteral("01/06/2025"));
        d.find<QLineEdit>(QStringLiteral("txtDTFinal"))->setText(QStringLiteral("30/06/2025"));
        // a folder outside the settings' is refused
        d.find<QLineEdit>(QStringLiteral("txtPasta"))->setText(raiz_.filePath(QStringLiteral("outra")));
        d.click(QStringLiteral("cmdOK"));
        // This path begins with the permitted folder but leads out of it through the two dots, so
        // a plain comparison of the beginning would let it pass.
        d.find<QLineEdit>(QStringLiteral("txtPasta"))->setText(PastaExportacaoNFe() + QStringLiteral("/../fora"));
        d.click(QStringLiteral("cmdOK"));
        // A subfolder is accepted, and the export creates it.
        d.find<QLineEdit>(QStringLiteral("txtPasta"))->setText(PastaExportacaoNFe() + QStringLiteral("/junho"));
        d.click(QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmExportarNFe")));
    const QStringList textos = Dialogs::shownTexts();
    // Two refusals and the final message are certain. A message about the voiding's PDF may come
    // before the last one, so the count is a lower limit.
    ASSERT_GE(textos.size(), 3) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("A pasta de exportação deve ser")));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("A pasta de exportação deve ser")));
    EXPECT_EQ(textos.last(), QStringLiteral("Concluído !"));
    EXPECT_FALSE(QFileInfo::exists(raiz_.filePath(QStringLiteral("outra"))));
    const QDir junho(PastaExportacaoNFe() + QStringLiteral("/junho"));
    QStringList feitos = junho.entryList(QDir::Files, QDir::Name);
    // the voiding's DANFE cannot be drawn: said, and the export went on
    const QString pdfInutilizada = QStringLiteral("InutilizadaNFe0001237-%1.pdf").arg(chave(5));
    // Either outcome is accepted for this PDF: if it was written it is taken off the list, and if
    // not, the text just before the last must name it.
    if (feitos.contains(pdfInutilizada))
        feitos.removeAll(pdfInutilizada);
    else
        EXPECT_TRUE(textos[textos.size() - 2].contains(pdfInutilizada)) << textos.join(QLatin1Char('|')).toStdString();
    // Sorts a copy, because the folder is listed by name while the original order is still needed
    // for the indexes below.
    QStringList ordenados = esperados;
    ordenados.sort();
    EXPECT_EQ(feitos, ordenados);
    // byte for byte, and each signature still checks
    EXPECT_EQ(lerArquivo(junho.filePath(esperados[1])), lida(kNumero).xml.toUtf8());
    EXPECT_EQ(lerArquivo(junho.filePath(esperados[3])), lida(4).xmlCancelamento.toUtf8());
    // The accented justification makes the byte comparison above meaningful: a file written in
    // another encoding would differ from the UTF-8 bytes.
    EXPECT_TRUE(lida(4).xmlCancelamento.contains(QStringLiteral("digitação")));
    struct Verificacao {
        int indice;
        const char *elemento;
    };
    // Positions 2 and 4 are left out because they are PDFs. The element differs by kind: infNFe
    // for invoices, infEvento for the cancellation, infInut for the voiding.
    for (const Verificacao &v : {Verificacao{0, "infNFe"}, Verificacao{1, "infNFe"}, Verificacao{3, "infEvento"},
                                 Verificacao{5, "infInut"}, Verificacao{6, "infNFe"}}) {
        SCOPED_TRACE(esperados[v.indice].toStdString());
        const QString caminho = junho.filePath(esperados[v.indice]);
        EXPECT_EQ(VerificarComXmlsec1(QString::fromUtf8(lerArquivo(caminho)), caminho, pki_->ca(), QString::fromLatin1(v.elemento)),
                  QString());
    }
    EXPECT_TRUE(lerArquivo(junho.filePath(esperados[2])).startsWith("%PDF"));
    // names from the number and the key alone
    EXPECT_EQ(NomeArquivoExportacaoNFe(QStringLiteral("NFe"), 12, QStringLiteral("../a\\b"), QStringLiteral(".xml")),
              QStringLiteral("NFe0000012.xml"));
}

// Each row of the table differs in the one condition that lists it or keeps it out. The query is
// compared first, then the form, whose double click must hand the chosen invoice to the invoice
// form.
TEST_F(EventosNFe, ListaDePendentes)
{
    struct Caso {
        int numero;
        QDate emissao;
        // An empty QVariant is bound as NULL, the status of an invoice never sent.
        QVariant status;
        int modelo;
        const char *cancelada;
        bool listada;
    };
    // An invoice is pending when it is model 55, not marked cancelled, issued after 8 March 2013
    // and neither authorised nor voided. That leaves 10, 11 and 14. Rows 13 and 14 sit on either
    // side of the date limit, one day apart.
    const Caso casos[] = {
        {10, QDate(2025, 1, 5), QVariant(), 36, "N", true},       // never sent
        {11, QDate(2025, 1, 6), 539, 36, "N", true},              // rejected
        {12, QDate(2025, 1, 7), 100, 36, "N", false},             // authorised
        {13, QDate(2013, 3, 8), QVariant(), 36, "N", false},      // on the cut-off date
        {14, QDate(2013, 3, 9), QVariant(), 36, "N", true},
        {15, QDate(2025, 1, 8), QVariant(), 40, "N", false},      // NFC-e
        {16, QDate(2025, 1, 9), QVariant(), 36, "S", false},      // marked cancelled
        {17, QDate(2025, 1, 9), 102, 36, "N", false},             // voided
    };
    // Clears the fixture's own invoice, which was never sent and would join the list. The items go
    // first, as they belong to the invoices.
    exec(QStringLiteral("DELETE FROM NF_SAIDA_ITEM"));
    exec(QStringLiteral("DELETE FROM NF_SAIDA"));
    for (const Caso &c : casos) {
        Gravar(dm.CONEXAO, NotaExportacao(c.numero, 2000 + c.numero, c.emissao));
        nfefixture::exec(dm.CONEXAO, QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = ?, MODELO = ?, CANCELADA = ? WHERE NUMERO = ?"),
                         {c.status, c.modelo, QString::fromLatin1(c.cancelada), c.numero});
    }
    // another company's invoice
    NotaNF outra = NotaExportacao(30, 3000);
    outra.empresa = 2;
    Gravar(dm.CONEXAO, outra);
    QList<int> esperados;
    for (const Caso &c : casos)
        if (c.listada)
            esperados << c.numero;
    QList<int> listados;
    for (const NFePendente &p : ListarNFePendentes(dm.CONEXAO, 1))
        listados << p.numero;
    // The order counts as well: 14 comes last although it has the oldest date, so the list does
    // not run by issue date.
    EXPECT_EQ(listados, esperados);

    int aberta = 0;
    // Puts a plain form under the invoice form's name. Its factory runs at the moment of opening
    // and notes the number handed over, so the test needs neither the real form nor its data.
    FormRegistry::registrar(QStringLiteral("TLCT_NFSAIDA"), [&] {
        aberta = NumeroNFSaida;
        return new Form;
    });
    FormDriver::onNextModal([&](FormDriver &d) {
        auto *grade = d.find<QTableWidget>(QStringLiteral("dbNFe"));
        ASSERT_EQ(grade->rowCount(), int(esperados.size()));
        EXPECT_EQ(grade->horizontalHeaderItem(2)->text(), QStringLiteral("Chave Acesso"));
        EXPECT_EQ(grade->item(0, 6)->text(), QStringLiteral("ACME CORPORATION"));
        EXPECT_EQ(grade->item(0, 7)->text(), QStringLiteral("75,00"));
        // The double click opens another modal form from within this one. Its empty steps must be
        // queued beforehand, so that it opens, does nothing and closes.
        FormDriver::onNextModal([](FormDriver &) {});
        // Row 1 is the second pending invoice, number 11; a form that ignored the row and took the
        // first would hand over 10.
        static_cast<TfrmNFePendente &>(d.form()).dbNFeDblClick(1);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFePendente")));
    EXPECT_EQ(aberta, esperados[1]);
}

TEST_F(EventosNFe, ConsultaDFeGuardaOsDocumentosUmaVezEOUltimoNSU)
{
    // The answers are given in turn: three documents, then nothing new, then excessive use. The
    // last one repeats, which is why a single click further down meets 656 twice.
    autoridade("autoriza", 539, {QStringLiteral("--dfe"), QStringLiteral("138:3,137,656")});
    // Yes agrees to wait and ask again after the first 656; No gives up after the second.
    Dialogs::script({Dialogs::Yes, Dialogs::No});
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edUltNSURecebido"))->text(), QStringLiteral("0"));
        d.click(QStringLiteral("btEnviaEvento")); // 138: three documents
        auto *grade = d.find<QTableWidget>(QStringLiteral("sg"));
        ASSERT_EQ(grade->rowCount(), 2); // the two complete NF-e; the summary is kept, not listed
        EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("procNFe_v4.00.xsd"));
        // The NSU is shown and kept as 15 digits with leading zeros, so equal width makes text
        // order the same as number order.
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edUltNSURecebido"))->text(), QStringLiteral("000000000000003"));
        // the request went to the company's environment (homologation)
        EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("rtfDadosMsg"))->toPlainText().contains(QStringLiteral("<tpAmb>2</tpAmb>")));
        // a row opens the viewer with its document
        const QString documento = grade->item(1, 2)->text();
        FormDriver::onNextModal([&](FormDriver &v) {
            auto &viewer = static_cast<TformMostraXML &>(v.form());
            EXPECT_TRUE(documento.contains(QStringLiteral("<xNome>FORNECEDOR 2 LTDA</xNome>")));
            EXPECT_TRUE(viewer.documento().contains(QStringLiteral("<xNome>FORNECEDOR 2 LTDA</xNome>")));
            EXPECT_EQ(viewer.esquema(), QStringLiteral("procNFe_v4.00.xsd"));
        });
        // The row is chosen by calling the form's handler directly, which opens the viewer at
        // once; its steps were queued just above for that reason.
        static_cast<TfrmConsultaNFeDest &>(d.form()).sgSelectCell(1);
        EXPECT_EQ(FormDriver::pendingModals(), 0);

        d.click(QStringLiteral("btEnviaEvento")); // 137: nothing new
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edUltNSURecebido"))->text(), QStringLiteral("000000000000003"));
        d.click(QStringLiteral("btEnviaEvento")); // 656: wait, 656 again, give up
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmConsultaNFeDest")));
    const QStringList textos = Dialogs::shownTexts();
    // Two questions about the wait and the message of the interruption. The answers 138 and 137
    // show no dialog.
    ASSERT_EQ(textos.size(), 3) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Ocorreu consumo indevido, necessário aguardar 3 minutos")));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Ocorreu consumo indevido")));
    EXPECT_TRUE(textos[2].startsWith(QStringLiteral("Interrompendo consulta de DF-e...")));
    // Three rows although the grid listed two: the summary is stored too. The company's
    // environment is part of what is kept, here 2.
    EXPECT_EQ(dbvalue::toInt(scalar(QStringLiteral("SELECT COUNT(*) FROM NFE_DFE WHERE EMPRESA = 1 AND AMBIENTE = 2"))), 3);
    EXPECT_EQ(UltimoNSUDFe(dm.CONEXAO, 1, 2), QStringLiteral("000000000000003"));
    // The NSU is kept for each company and environment, so company 2, which has not asked yet,
    // still starts from 0.
    EXPECT_EQ(UltimoNSUDFe(dm.CONEXAO, 2, 2), QStringLiteral("0"));
    // the same answer stored again keeps one of each, and the NSU never goes back
    const QList<DocumentoDFe> de3 = LerListaDFe(
        dbvalue::toString(scalar(QStringLiteral("SELECT NSU FROM NFE_DFE WHERE NSU = '000000000000001'")))
        + QStringLiteral(" procNFe_v4.00.xsd                   <nfeProc/>"));
    // The answer counts newly stored documents, and this NSU is already there, so it is 0. The NSU
    // passed is 1, below the 3 on record, and must not replace it: going back would fetch the same
    // documents again.
    EXPECT_EQ(GravarLoteDFe(dm.CONEXAO, 1, 2, de3, QStringLiteral("1"), QStringLiteral("1")), 0);
    EXPECT_EQ(UltimoNSUDFe(dm.CONEXAO, 1, 2), QStringLiteral("000000000000003"));

    // the next opening goes on from the NSU kept
    Dialogs::script({});
    FormDriver::onNextModal([](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edUltNSURecebido"))->text(), QStringLiteral("000000000000003"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmConsultaNFeDest")));
}

// Follows one document from the service to the disk: the text in the box and the bytes of the file
// must be the same, since any change would break its signature.
TEST_F(EventosNFe, DownloadPelaChaveGravaODocumentoComoVeio)
{
    autoridade("autoriza", 539, {QStringLiteral("--dfe"), QStringLiteral("138:1")});
    const QString chave = lida().chave;
    QString baixado;
    Dialogs::script({});
    FormDriver::onNextModal([&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("txtChave"))->setText(chave);
        d.click(QStringLiteral("cmdDownload"));
        baixado = d.find<QPlainTextEdit>(QStringLiteral("mNFe"))->toPlainText();
        // The form proposes the file name from the key; the saving then uses whatever this box
        // holds.
        EXPECT_TRUE(d.find<QLineEdit>(QStringLiteral("txtArquivo"))->text().endsWith(chave + QStringLiteral("-NFe.xml")));
        d.click(QStringLiteral("cmdSalvar"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFeDownload")));
    EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("8000 - Download concluído."), QStringLiteral("Concluído !")}));
    // The program works with c:\xml\, which mapDriveC turns into the folder set in SetUp.
    const QString arquivo = Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\")) + chave + QStringLiteral("-NFe.xml");
    EXPECT_TRUE(baixado.startsWith(QStringLiteral("<nfeProc")));
    EXPECT_EQ(lerArquivo(arquivo), baixado.toUtf8());
}

// Goes through the form's states in one opening: nothing downloaded, downloaded and saved under
// another name, a refusal, a save with nothing to save, and a key of the wrong length. The five
// texts at the end, in order, tell the steps apart.
TEST_F(EventosNFe, DownloadRecusadoLimpaODocumentoEOArquivoEscolhidoRecebeOBaixado)
{
    // the first call finds the document, the next one finds none
    autoridade("autoriza", 539, {QStringLiteral("--dfe"), QStringLiteral("138:1,137")});
    const QString chave = lida().chave;
    const QString outro = Deployment::current().mapDriveC(QStringLiteral("c:\\notas\\baixada.xml"));
    QString baixado;
    Dialogs::script({});
    FormDriver::onNextModal([&](FormDriver &d) {
        auto *txtChave = d.find<QLineEdit>(QStringLiteral("txtChave"));
        auto *txtArquivo = d.find<QLineEdit>(QStringLiteral("txtArquivo"));
        auto *mNFe = d.find<QPlainTextEdit>(QStringLiteral("mNFe"));
        // There is nothing to save before the first download.
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdSalvar"))->isEnabled());
        // the key as typed, blanks around it; the file box edited before saving
        txtChave->setText(QStringLiteral("  ") + chave + QStringLiteral(" "));
        d.click(QStringLiteral("cmdDownload"));
        baixado = mNFe->toPlainText();
        // The blanks typed around the key must not reach the file name, nor the service.
        EXPECT_EQ(QFileInfo(txtArquivo->text()).fileName(), chave + QStringLiteral("-NFe.xml"));
        // Typed as the user would, with the drive letter. The mapping to the test folder happens
        // when the file is saved, so the test compares with the mapped path.
        txtArquivo->setText(QStringLiteral("c:\\notas\\baixada.xml"));
        d.click(QStringLiteral("cmdSalvar"));
        // refused: nothing left to save
        d.click(QStringLiteral("cmdDownload"));
        EXPECT_TRUE(mNFe->toPlainText().isEmpty());
        EXPECT_TRUE(txtArquivo->text().isEmpty());
        // After a refusal the button stays enabled while the document is gone, so the click below
        // has to be answered by a message and must not write an empty file.
        EXPECT_TRUE(d.find<QPushButton>(QStringLiteral("cmdSalvar"))->isEnabled());
        d.click(QStringLiteral("cmdSalvar"));
        // a key of another length is told by the component
        txtChave->setText(chave.left(43));
        // With 43 digits the component answers 1008 itself. Had the key gone to the service, the
        // text would have been its 137 once more.
        d.click(QStringLiteral("cmdDownload"));
        EXPECT_TRUE(mNFe->toPlainText().isEmpty());
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFeDownload")));
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("8000 - Download concluído."), QStringLiteral("Concluído !"),
                           QStringLiteral("137 - Nenhum documento localizado para o Destinatario"),
                           QStringLiteral("Nenhuma NF-e baixada para salvar: faça o download primeiro !"),
                           QStringLiteral("1008 - Chave de acesso inválida: deve ter 44 dígitos.")}));
    EXPECT_TRUE(baixado.startsWith(QStringLiteral("<nfeProc")));
    EXPECT_EQ(lerArquivo(outro), baixado.toUtf8());
    // The edited name replaces the proposed one: no second copy may appear under c:\xml\.
    EXPECT_FALSE(QFileInfo::exists(Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\")) + chave.trimmed()
                                   + QStringLiteral("-NFe.xml")));
}

// Reaches the download through the tools menu of the inbound invoice form, and saves the file
// under the proposed name.
TEST_F(EventosNFe, DownloadAbreDoMenuDaNotaDeEntrada)
{
    autoridade("autoriza", 539, {QStringLiteral("--dfe"), QStringLiteral("138:1")});
    const QString chave = lida().chave;
    TLCT_NFENTRADA entrada;
    Dialogs::script({});
    QString aberto;
    FormDriver::run(entrada, [&](FormDriver &dr) {
        // Queued inside the outer steps and before the menu action, because triggering the action
        // runs the download form to its end before it returns.
        FormDriver::onNextModal([&](FormDriver &d) {
            aberto = d.form().windowTitle();
            d.find<QLineEdit>(QStringLiteral("txtChave"))->setText(chave);
            d.click(QStringLiteral("cmdDownload"));
            d.click(QStringLiteral("cmdSalvar"));
        });
        entrada.MNUFerramentas->findChild<QAction *>(QStringLiteral("MNUDownloadNFe"))->trigger();
        dr.processEvents();
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        dr.key(Qt::Key_F9);
    });
    EXPECT_EQ(aberto, QStringLiteral("Download Nota Eletrônica"));
    EXPECT_TRUE(lerArquivo(Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\")) + chave + QStringLiteral("-NFe.xml"))
                    .startsWith("<nfeProc"));
}

TEST_F(EventosNFe, FormulariosAbremDoMenuEDaEmissao)
{
    // These names are how menus and buttons find the forms, so a missing registration would show
    // up just when a user tries to open one. SetUp registers them.
    for (const char *classe : {"TfrmNFeCancelamento", "TfrmNFeCCe", "TfrmNFeInutilizacao", "TfrmNFeDownload",
                               "TfrmExportarNFe", "TfrmNFePendente", "TfrmConsultaNFeDest", "TfrmEnviarNFe",
                               "TfrmSPEDNFeEntrada"})
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(classe))) << classe;
    // opened from the menu (no invoice given): empty until a number is typed
    Dialogs::script({});
    // The global hand-over still holds 999 here, yet the form must open empty: opened by name from
    // the menu, it takes no invoice from there.
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_TRUE(d.find<QLineEdit>(QStringLiteral("edChaveNFe"))->text().isEmpty());
        d.type(QStringLiteral("txtNumero"), QString::number(kNumero));
        // The invoice is loaded when the number is confirmed with Return, not while it is being
        // typed.
        d.key(QStringLiteral("txtNumero"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edChaveNFe"))->text(), lida().chave);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFeCCe")));
    // the emission form's buttons open the event forms on its invoice
    NumeroNFSaida = kNumero;
    for (const char *botao : {"cmdCancelar", "cmdCCe", "cmdInutilizar"}) {
        SCOPED_TRACE(botao);
        // Two levels of modal forms: the outer steps run in the emission form and queue the inner
        // ones before clicking the button that opens the event form. The count of zero after the
        // click proves that the event form really opened.
        FormDriver::onNextModal([&](FormDriver &e) {
            FormDriver::onNextModal([&](FormDriver &d) {
                auto &f = static_cast<FormEventoNFe &>(d.form());
                EXPECT_EQ(f.numero(), kNumero);
                EXPECT_EQ(f.origem(), OrigemNFe::Saida);
                EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtNumero"))->text(), QString::number(kNumero));
            });
            e.click(QString::fromLatin1(botao));
            EXPECT_EQ(FormDriver::pendingModals(), 0);
        });
        ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmSPEDNFe")));
    }
}

// Takes an inbound invoice issued by the company through its whole life: generated, sent,
// authorised, offered for e-mail, cancelled from the same form and then refused a second sending.
TEST_F(EventosNFe, NotaDeEntradaPropriaAutorizadaECancelada)
{
    // a purchase from a person in SP, issued by the company itself
    exec(QStringLiteral("INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) VALUES (1, 9, "
                        "'COMPRA DE PRODUTOR', 'E', '2')"));
    // The supplier is a person, with a CPF instead of a CNPJ, in city 2, whose state differs from
    // the company's. The e-mail address is looked for later in the e-mail form.
    exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, NUMERO, BAIRRO, "
                        "CEP, CIDADE, CPF, PESSOA, DDD, FONEI, EMAIL) VALUES (1, 5, 'JOSE DA SILVA', 'JOSE', '2025-01-01', "
                        "'RUA AUGUSTA', 12, 'CONSOLACAO', '01.305-000', 2, '123.456.789-09', 'F', 11, '98765432', "
                        "'jose@exemplo.example')"));
    // Drops the three letters NFe at the start, since the CHAVE column holds the 44 digits alone.
    // The arguments have to agree with the row inserted below: model 55, 10 June 2025, series 1,
    // number 1240.
    const QString chave = GerarChaveNFe(41, QStringLiteral("12345678000195"), 55, QDate(2025, 6, 10), 1, 1240, 1, 10008680)
                              .mid(3);
    nfefixture::exec(dm.CONEXAO,
                     QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, TRANSACAO, FORNECEDOR, FORMAPGTO, NF, CHAVE, "
                                    "MODELO, SERIE, EMISSAO, ENTRADA, TRANSPORTADOR, FRETE_TIPO, TOTAL_PRODUTOS, TOTAL, "
                                    "PROPRIA, FINALIDADE_EMISSAO) VALUES (1, 20, 9, 5, 1, 1240, ?, 36, '1', '2025-06-10', "
                                    "'2025-06-10', 1, '9', 75, 75, 'S', '1 - NORMAL')"),
                     {chave});
    // Ten units at 7.5 make the 75 given as the invoice's totals; figures that disagree would
    // spoil the generated document. The CFOP begins with 2, an inbound operation from another
    // state, in line with the supplier's address.
    exec(QStringLiteral("INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, CFOP, "
                        "CST_ICMS, CST_PIS, CST_COFINS) VALUES (1, 20, 1, 1, 10, 7.5, 0, 75, 2102, 90, 98, 98)"));
    // an outbound invoice of the same number stays out of it
    NumeroNFSaida = 20;
    // Both hand-overs carry 20, so a form reading the outbound one would go to the wrong table
    // without the number giving it away.
    NumeroNFEntrada = 20;
    autoridade("autoriza");
    // The one Yes answers the question whether to transmit now, the first text checked below.
    Dialogs::script({Dialogs::Yes});
    FormDriver::onNextModal([&](FormDriver &d) {
        d.click(QStringLiteral("cmdNFe"));
        const QString log = d.find<QPlainTextEdit>(QStringLiteral("mErro"))->toPlainText();
        EXPECT_TRUE(log.contains(QStringLiteral("Validação OK !"))) << log.toStdString();
        // Looks at the end of the log, so the authorisation has to be the last thing that happened
        // and not a line followed by an error.
        EXPECT_TRUE(log.endsWith(QStringLiteral("NFe Autorizada !!!"))) << log.toStdString();
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdNFe"))->isEnabled());
        // its e-mail: the inbound invoice and its supplier
        FormDriver::onNextModal([&](FormDriver &m) {
            EXPECT_EQ(m.find<QLineEdit>(QStringLiteral("edEmailDestinatario"))->text(), QStringLiteral("jose@exemplo.example"));
            EXPECT_TRUE(m.find<QPushButton>(QStringLiteral("btnEnviarEmail"))->isEnabled());
        });
        d.click(QStringLiteral("cmdEmail"));
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        // the cancellation opens on this inbound invoice
        FormDriver::onNextModal([&](FormDriver &c) {
            // The number 20 does not tell the two kinds of invoice apart, so the cancellation form
            // must have been given the origin as well.
            EXPECT_TRUE(c.find<QRadioButton>(QStringLiteral("chkEntrada"))->isChecked());
            c.click(QStringLiteral("cmdCancelar"));
        });
        d.click(QStringLiteral("cmdCancelar"));
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmSPEDNFeEntrada")));
    const QStringList textos = Dialogs::shownTexts();
    // Just the first and last texts are fixed; messages between them may vary.
    ASSERT_GE(textos.size(), 2) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textos[0], QStringLiteral("Deseja transmitir agora ?"));
    EXPECT_TRUE(textos.last().contains(QStringLiteral("Número do Protocolo de homologação do cancelamento"))) << textos.join(QLatin1Char('|')).toStdString();

    const EstadoNFeEntrada e = LerEstadoNFeEntrada(dm.CONEXAO, 1, 20);
    EXPECT_EQ(e.status, 101);
    // the receipt is the receipt, the protocol the authorisation's
    EXPECT_FALSE(e.recibo.isEmpty());
    EXPECT_FALSE(e.protocolo.isEmpty());
    EXPECT_NE(e.recibo, e.protocolo);
    // The protocol in the column and the one inside the stored document must be the same, as the
    // cancellation is built from it.
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<nProt>%1</nProt>").arg(e.protocolo)));
    // tpNF 0 marks an inbound operation, even though the company is the issuer.
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<tpNF>0</tpNF>")));
    NFeUtil util(ajustesTeste());
    QString mensagem, lista;
    int erros = 0;
    EXPECT_EQ(util.ValidaXML(e.xml, 8, mensagem, erros, lista), nfecodigo::ValidoEvento) << lista.toStdString();
    const NotaEventoNFe n = lida(20, OrigemNFe::Entrada);
    EXPECT_EQ(n.protocolo, e.protocolo);
    validar(n.xmlCancelamento, 9, "infEvento");
    EXPECT_TRUE(dbvalue::isNull(scalar(QStringLiteral("SELECT NFESTATUS FROM NF_SAIDA WHERE NUMERO = 20"))));

    // authorised and cancelled: sent no more
    Dialogs::script({});
    // Calls the sending directly, past the button, to show that the refusal is in the method and
    // does not depend on a disabled button.
    FormDriver::onNextModal([](FormDriver &d) { static_cast<TfrmSPEDNFeEntrada &>(d.form()).TransmitirNFe(20); });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmSPEDNFeEntrada")));
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Esta NF-e foi cancelada ou denegada e não pode ser transmitida !!!")});
    // The refused sending must not have generated a new document over the stored one.
    EXPECT_EQ(LerEstadoNFeEntrada(dm.CONEXAO, 1, 20).xml, e.xml);
}

// the event tables on a database of the earlier scripts, with an invoice in it
TEST(EventosNFeMigracao, AcrescentaAsTabelasSemMexerNasNotas)
{
    const QString script = QStringLiteral("62_eventos_nfe.sql");
    // Used for its connection settings and its folder. The test works on a second database beside
    // it, because this one may already have the tables that the script is meant to add.
    TestDatabase copia;
    Connection::Params p = copia.params();
    // Replaces just the path inside the database name, so whatever else the connection text holds
    // stays as it was.
    p.database.replace(copia.path(), QFileInfo(copia.path()).dir().filePath(QStringLiteral("anterior62.fdb")));
    Connection::CreateDatabase(p);
    Connection c;
    c.params() = p;
    c.Open();
    QList<schema::Script> antes, este;
    // Splits the embedded scripts into those that come before this one and the script itself.
    // Later ones are left out, so the result shows what this script does alone.
    for (const schema::Script &s : schema::scriptsEmbutidos()) {
        if (schema::ScriptAntes(s.nome, script))
            antes << s;
        else if (s.nome == script)
            este << s;
    }
    // A renamed or missing script would otherwise leave an empty list, and the update below would
    // run without doing anything.
    ASSERT_EQ(este.size(), 1);
    schema::atualizarEsquema(c, antes, {});
    // The scripts change tables under an open connection, so what it remembers of the schema is
    // cleared before the row is written, and again after the second update.
    c.clearMetadataCache();
    // A row as it could stand before the script: voided, with the voiding's document kept in XML,
    // since there was no XMLINUT column yet.
    nfefixture::exec(c, QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, "
                                       "EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, "
                                       "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, NFESTATUS, XML) VALUES (1, 1, 1, 10, 5, 36, "
                                       "'2024-01-02', 0, 1, 1, 1, '9', 'A', 'B', '2024-01-02', '10:00:00', 102, '<inut/>')"));
    schema::atualizarEsquema(c, este, {});
    c.clearMetadataCache();
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT XML, XMLINUT, NFESTATUS FROM NF_SAIDA WHERE NUMERO = 1"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // The script adds the column but does not move the data: the old document stays in XML and the
    // new column stays empty.
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("XML"))), QStringLiteral("<inut/>"));
    EXPECT_TRUE(dbvalue::isNull(q.value(QStringLiteral("XMLINUT"))));
    // an older voided row still exports its document
    nfefixture::exec(c, QStringLiteral("INSERT INTO NFE_DFE_NSU (EMPRESA, AMBIENTE, ULTIMO_NSU) VALUES (1, 1, '000000000000009')"));
    // Writing and reading an NSU shows that the new table exists and that the program's own
    // function works with it.
    EXPECT_EQ(UltimoNSUDFe(c, 1, 1), QStringLiteral("000000000000009"));
    c.Close();
}

} // namespace
