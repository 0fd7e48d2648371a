// The emission form of an outbound invoice driven offscreen against the fake
// authority: a send received (103) and still in processing (105), the
// receipt query that gets the authorisation (100) with its nfeProc, a
// rejection, a duplicate answered by the authorisation the authority holds;
// nothing sent over an authorised NF-e; two workstations sending the same
// invoice at once; the warnings before any send; the e-mail of the
// authorised NF-e received by a local SMTP server with both files intact,
// and the e-mail form's checks. Then the update of the invoice table on a
// database of the earlier scripts.
#include "tests/core/net_smtp/email_environment.h"
#include "tests/core/net_smtp/local_smtp_server.h"
#include "tests/invoicing/nfe/nfe_fixture.h"

#include "fake_authority_fixture.h"
#include "register_db.h"

#include "invoicing/invoicing_registration.h"
#include "invoicing/nfe/danfe.h"
#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/nfe_document.h"
#include "invoicing/nfe/nfe_email.h"
#include "invoicing/nfe/transmission.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/schema.h"
#include "core/kernel/startup.h"
#include "core/net/email_registration.h"
#include "core/net/email_sending.h"
#include "core/ui/form_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace nfefixture;

namespace {

// kNumero is the key by which the invoice is read and updated in NF_SAIDA; kNF is its fiscal
// number, the one that appears in file names such as NFe0001235.xml. Mixing them up finds no row
// or no file.
constexpr int kNumero = 3;
constexpr int kNF = 1235;

// Gives the whole content, or an empty array when the file cannot be opened, so a missing file
// shows up as a failed comparison in the caller.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test starts with invoice 3 stored and not yet sent. A test that needs the service calls
// autoridade() first and then opens the form through emissao(); the tests that start no authority
// check paths that end before any send.
class TransmissaoNFe : public ComAutoridadeFalsa<RegisterDbTest>
{
protected:
    void SetUp() override
    {
        ComAutoridadeFalsa::SetUp();
        // A fatal failure in the base set-up only leaves that function. Without this check the
        // steps below would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        // Paths on drive C are mapped into the temporary directory, so that "c:\xml\" lands under
        // its "c" folder and goes away with the test. The program folder is pointed at the same
        // directory.
        Deployment::current().setDriveCRoot(raiz_.filePath(QStringLiteral("c")));
        DefinirPastaDoPrograma(raiz_.path());
        Cadastros(dm.CONEXAO);
        Produto(dm.CONEXAO, 1, 1, QStringLiteral("PARAFUSO 10MM"), QStringLiteral("7891234567895"));
        Gravar(dm.CONEXAO, NotaExportacao(kNumero, kNF));
        // The certificate is named as the test PKI names it, so that the company's setting leads
        // to the key the test signs with.
        exec(QStringLiteral("UPDATE EMPRESA SET NFE_WS = 'SP', NFE_CERTIFICADO = '%1' WHERE EMPRESA = 1")
                 .arg(pki_->nomeCertificado()));
        exec(QStringLiteral("UPDATE CLIENTE SET EMAIL = 'compras@acme.example' WHERE CLIENTE = %1").arg(ClienteExterior));
        RegistrarFormulariosFaturamento();
        RegistrarFormulariosEmail();
        // Replaces the PDF viewer by one that notes the path and reports success, so no program is
        // started. It captures this fixture, which is why TearDown has to put the previous viewer
        // back.
        visualizadorAnterior_ = DefinirVisualizadorDANFE([this](const QString &pdf) {
            mostrados_ << pdf;
            return true;
        });
        // The form is opened by name with no arguments; this global tells it which invoice to work
        // on.
        NumeroNFSaida = kNumero;
    }
    void TearDown() override
    {
        // The hook set by autoridade() captures this fixture as well and would outlive it if it
        // were not cleared here.
        TfrmSPEDNFe::DefinirAjustesComponente({});
        DefinirVisualizadorDANFE(visualizadorAnterior_);
        FormRegistry::liberarInstancias();
        DefinirPastaDoPrograma(QString());
        RegisterDbTest::TearDown();
    }

    // the emission form talks to a fake authority of this scenario
    void autoridade(const char *cenario, int codigo = 539)
    {
        ASSERT_TRUE(iniciarAutoridade(cenario, codigo));
        // The hook reads sefaz_ when a form asks for its settings, not now. A second call in the
        // same test therefore leads later forms to the newer authority.
        TfrmSPEDNFe::DefinirAjustesComponente([this](QWidget *) { return sefaz_->ajustes(*pki_); });
    }
    // the emission form opened through the launcher, driven by the steps
    void emissao(FormDriver::Steps passos)
    {
        // The steps are queued first because the launcher returns only after the modal form has
        // closed; queued afterwards they would never meet it.
        FormDriver::onNextModal(std::move(passos));
        ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmSPEDNFe")));
    }
    // "Consulta Recibo" from the keyboard: its button takes the focus and Space
    static void consultaRecibo(FormDriver &d)
    {
        d.focus(QStringLiteral("cmdRecibo"));
        d.key(QStringLiteral("cmdRecibo"), Qt::Key_Space);
    }
    static QString registro(FormDriver &d) { return d.find<QPlainTextEdit>(QStringLiteral("mErro"))->toPlainText(); }
    // Reads what is stored in the table, not what the form displays, so the checks on it prove
    // that the state was really saved.
    EstadoNFe estado() { return LerEstadoNFe(dm.CONEXAO, 1, kNumero); }
    QString pastaXml() const { return Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\")); }

    // the nfeProc is the schema's and its signature checks with the test CA
    void confereNfeProc(const QString &xml)
    {
        // The checks here are made twice over, first against the schema and then on the signature
        // with an outside tool. A fatal failure ends this helper only, and the calling test goes
        // on.
        ASSERT_TRUE(xml.contains(QStringLiteral("<nfeProc"))) << xml.left(200).toStdString();
        NFeUtil util(ajustesTeste());
        QString mensagem, lista;
        int erros = 0;
        EXPECT_EQ(util.ValidaXML(xml, 8, mensagem, erros, lista), nfecodigo::ValidoEvento) << lista.toStdString();
        const QString arquivo = pasta_->filePath(QStringLiteral("proc.xml"));
        QFile f(arquivo);
        // xmlsec1 reads from a file. Truncating it keeps the tail of a longer earlier document
        // from staying behind the new one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml.toUtf8());
        f.close();
        QProcess p;
        // The signature refers to the signed element by its Id. Without a DTD xmlsec1 does not
        // know that this attribute is an identifier, so --id-attr has to name it along with the
        // element infNFe and its namespace.
        p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), pki_->ca(),
                                            QStringLiteral("--id-attr:Id"),
                                            QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), arquivo});
        p.waitForFinished(30000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    AmbienteEmail ambiente_;
    QTemporaryDir raiz_;
    QStringList mostrados_;
    VisualizadorPDF visualizadorAnterior_;
};

TEST_F(TransmissaoNFe, EnviadaEmProcessamentoConsultaReciboAutorizaEOEmailChegaComOsArquivos)
{
    autoridade("autoriza");
    LocalSmtpServer smtp({});
    INICIAR(smtp);
    // The port is taken from the running server, so this update has to follow its start. SSL is
    // turned off for the local connection.
    exec(QStringLiteral("UPDATE EMPRESA SET NFESMTP = '127.0.0.1', NFESMTP_PORTA = %1, NFESMTP_USUARIO = "
                        "'nfe@ferragens.example', NFESMTP_SSL = 'NAO', NFESMTP_CONFIRMACAO = 'NAO' WHERE EMPRESA = 1")
             .arg(smtp.porta()));
    Deployment::current().setValue(QStringLiteral("EMAIL/NOME_REMETENTE"), QStringLiteral("Ferragens - NF-e"));

    emissao([&](FormDriver &d) {
        // The caption follows the state: "&Preview" while the NF-e is not authorised, "&DANFE"
        // when the form is opened again at the end.
        EXPECT_EQ(d.find<QPushButton>(QStringLiteral("cmdDANFE"))->text(), QStringLiteral("&Preview"));
        // F11: the service answers
        d.key(Qt::Key_F11);
        EXPECT_TRUE(registro(d).contains(QStringLiteral("Servidor OK."))) << registro(d).toStdString();

        d.click(QStringLiteral("cmdEnviar"));
        const QString log = registro(d);
        EXPECT_TRUE(log.contains(QStringLiteral("Validação OK !"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("NF-e enviada, recibo do lote: "))) << log.toStdString();
        // The log has to end with this line: the send goes on to ask for the result once by
        // itself, and stops when the authority is still working.
        EXPECT_TRUE(log.endsWith(QStringLiteral("NFe em processamento. Utilize a função consultar Recibo.")))
            << log.toStdString();
        // With a receipt pending the same form must not send again; the way forward is the receipt
        // query.
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdEnviar"))->isEnabled());
        EstadoNFe e = estado();
        EXPECT_EQ(e.status, 105);
        EXPECT_FALSE(e.recibo.isEmpty());
        EXPECT_TRUE(e.protocolo.isEmpty());
        // The signed document is stored together with the pending status, before any protocol
        // exists, so the later query has something to join the authorisation to.
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<Signature"))) << e.xml.left(200).toStdString();
        // Kept to show that the query completes this same send: the receipt must be unchanged once
        // the status goes from 105 to 100.
        const QString recibo = e.recibo;

        // "Consulta Recibo" (Alt+C): the authorisation and its document
        consultaRecibo(d);
        e = estado();
        EXPECT_EQ(e.status, 100);
        EXPECT_EQ(e.recibo, recibo);
        EXPECT_FALSE(e.protocolo.isEmpty());
        EXPECT_TRUE(registro(d).endsWith(QStringLiteral("NFe Autorizada !!!"))) << registro(d).toStdString();
        confereNfeProc(e.xml);

        // the e-mail: the shared dialog with the presets, sent to the server
        FormDriver::onNextModal([](FormDriver &m) {
            // Sender, recipient and subject come from the deployment setting, the customer's
            // record and a fixed text. The click then really sends, to the local server.
            EXPECT_EQ(m.find<QLineEdit>(QStringLiteral("txtRemetente"))->text(), QStringLiteral("Ferragens - NF-e"));
            EXPECT_EQ(m.find<QLineEdit>(QStringLiteral("txtDestino"))->text(), QStringLiteral("compras@acme.example"));
            EXPECT_EQ(m.find<QLineEdit>(QStringLiteral("txtAssunto"))->text(), QStringLiteral("Nota Fiscal Eletronica"));
            m.click(QStringLiteral("cmdEnviar"));
        });
        d.click(QStringLiteral("cmdEmail"));
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    });
    // no send holds the invoice any more
    EXPECT_TRUE(dbvalue::isNull(scalar(QStringLiteral("SELECT NFE_ENVIO FROM NF_SAIDA WHERE NUMERO = %1").arg(kNumero))));

    // Taken once the form has closed, as the reference for the file on disk, the attachment
    // received and the state after the second opening.
    const EstadoNFe autorizada = estado();
    const QString xmlArquivo = ArquivoXMLAutorizada(kNF), pdfArquivo = ArquivoPDFAutorizada(kNF);
    EXPECT_EQ(QFileInfo(xmlArquivo).fileName(), QStringLiteral("NFe0001235.xml"));
    // Compared byte for byte, since even a small change in the signed part of the document would
    // break its signature.
    EXPECT_EQ(lerArquivo(xmlArquivo), autorizada.xml.toUtf8());
    const QList<QJsonObject> recebidas = smtp.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonArray anexos = recebidas[0][QStringLiteral("attachments")].toArray();
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0].toObject()[QStringLiteral("filename")].toString(), QStringLiteral("NFe0001235.pdf"));
    // The server hands attachments over in base64. The PDF comes first and the XML second, and
    // each must decode to the exact bytes meant to be sent.
    EXPECT_EQ(QByteArray::fromBase64(anexos[0].toObject()[QStringLiteral("data")].toString().toLatin1()),
              lerArquivo(pdfArquivo));
    EXPECT_TRUE(lerArquivo(pdfArquivo).startsWith("%PDF"));
    EXPECT_EQ(QByteArray::fromBase64(anexos[1].toObject()[QStringLiteral("data")].toString().toLatin1()),
              autorizada.xml.toUtf8());

    // the invoice shows its stored XML
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.find<QPlainTextEdit>(QStringLiteral("mXML"))->toPlainText(), autorizada.xml);
    });
    MostrarXMLNFe(nullptr, kNumero);
    EXPECT_EQ(FormDriver::pendingModals(), 0);

    // the authorised NF-e again: "Enviar" is off, and a send stops at once
    Dialogs::script({});
    // Scripting an empty list also starts the record of shown texts afresh, so the comparison
    // after this form sees its messages alone.
    emissao([&](FormDriver &d) {
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdEnviar"))->isEnabled());
        EXPECT_EQ(d.find<QPushButton>(QStringLiteral("cmdDANFE"))->text(), QStringLiteral("&DANFE"));
        auto &form = static_cast<TfrmSPEDNFe &>(d.form());
        EXPECT_TRUE(form.Autorizada());
        // Called directly because the button is disabled: the method has to refuse an authorised
        // invoice by itself, whoever calls it.
        form.TransmitirNFe();
        consultaRecibo(d);
        // the DANFE of the authorised NF-e, named by its fiscal number
        mostrados_.clear();
        d.click(QStringLiteral("cmdDANFE"));
    });
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("NFe já autorizada !"),
                           QStringLiteral("Essa nota fiscal já esta autorizada !\n\nÉ só imprimir a DANFE !")}));
    // Neither the refused send nor the receipt query may touch the stored authorisation.
    const EstadoNFe depois = estado();
    EXPECT_EQ(depois.xml, autorizada.xml);
    EXPECT_EQ(depois.protocolo, autorizada.protocolo);
    ASSERT_EQ(mostrados_.size(), 1);
    // The fiscal number is padded to seven digits, 1235 becoming 0001235. Both sides are made
    // absolute so that the way a path is written does not matter.
    EXPECT_EQ(QFileInfo(mostrados_[0]).absoluteFilePath(),
              QFileInfo(PastaNFeAutorizada() + QStringLiteral("NFe%1.pdf").arg(depois.nf, 7, 10, QLatin1Char('0')))
                  .absoluteFilePath());
}

TEST_F(TransmissaoNFe, RejeicaoEDuplicidadeFicamGuardadas)
{
    struct Caso {
        const char *cenario;
        int codigo;
        int status;
        const char *motivo;
    };
    // A plain rejection keeps its own code as the status. In the duplicate case the outcome is
    // 100, because the authorisation found at the authority takes the place of the refusal.
    for (const Caso &c : {Caso{"rejeita", 539, 539, "539 - Rejeicao: Duplicidade de NF-e, com diferenca"},
                          // the duplicate's existing authorisation, asked by key, is stored
                          Caso{"duplicidade", 0, 100, "100 - Autorizado o uso da NF-e"}}) {
        SCOPED_TRACE(c.cenario);
        // Wipes what the previous case stored. Otherwise the second case would open on an invoice
        // with a receipt and a status instead of one not yet sent.
        exec(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = NULL, NFERECIBO = NULL, PROTOCOLO = NULL, XML = NULL"));
        autoridade(c.cenario, c.codigo);
        emissao([](FormDriver &d) {
            d.click(QStringLiteral("cmdEnviar"));
            consultaRecibo(d);
        });
        const EstadoNFe e = estado();
        EXPECT_EQ(e.status, c.status);
        // Only the beginning of the reason is fixed, so the authority may add text after it.
        EXPECT_TRUE(e.motivo.startsWith(QString::fromUtf8(c.motivo))) << e.motivo.toStdString();
        EXPECT_FALSE(e.recibo.isEmpty());
        if (c.status == 100) {
            EXPECT_FALSE(e.protocolo.isEmpty());
            confereNfeProc(e.xml);
            // the authority's protocol joins only the document it was given for
            const int inicio = int(e.xml.indexOf(QStringLiteral("<protNFe")));
            // Cuts the protocol out with its closing tag: the 10 added is the length of
            // "</protNFe>", which indexOf leaves out because it gives the tag's start.
            const QString protocolo = e.xml.mid(inicio, e.xml.indexOf(QStringLiteral("</protNFe>")) + 10 - inicio);
            // The untouched document has to accept its own protocol first; without this the empty
            // result below could come from a badly cut protocol.
            EXPECT_FALSE(NFeUtil::JuntarProtocolo(e.xml, protocolo, QString()).isEmpty());
            QString outroDigest = e.xml;
            // The protocol carries the digest of the document it was given for. Changing the
            // document's digest to AAAA breaks that match, and the join must answer with an empty
            // string.
            outroDigest.replace(QRegularExpression(QStringLiteral("<DigestValue>[^<]*</DigestValue>")),
                                QStringLiteral("<DigestValue>AAAA</DigestValue>"));
            EXPECT_TRUE(NFeUtil::JuntarProtocolo(outroDigest, protocolo, QString()).isEmpty());
        } else {
            // A rejected NF-e keeps its receipt and the signed document, but has no protocol and
            // is not wrapped in an nfeProc.
            EXPECT_TRUE(e.protocolo.isEmpty());
            EXPECT_FALSE(e.xml.contains(QStringLiteral("nfeProc")));
        }
    }
}

TEST_F(TransmissaoNFe, DuasEstacoesEnviandoAMesmaNotaFazemUmEnvio)
{
    // Each thread works on a connection of its own, as two workstations would, so the database has
    // to settle the contest and not a lock inside the program.
    Connection a, b;
    a.params() = db.params();
    b.params() = db.params();
    a.Open();
    b.Open();
    // Makes the two reservations start together: the first thread raises it to 1 and waits, the
    // second raises it to 2 and both go on. Without it one could finish before the other began.
    std::atomic<int> prontas{0};
    ReservaEnvioNFe ra, rb;
    auto reservar = [&](Connection &c, ReservaEnvioNFe &r, const char *estacao) {
        ++prontas;
        while (prontas < 2)
            std::this_thread::yield();
        r = ReservarEnvioNFe(c, 1, kNumero, QString::fromUtf8(estacao));
    };
    std::thread ta([&] { reservar(a, ra, "CAIXA02"); });
    std::thread tb([&] { reservar(b, rb, "CAIXA03"); });
    ta.join();
    tb.join();
    // Either thread may win, so the test counts winners: the sum must be 1, neither 0 nor 2. The
    // results are read after both joins, when no thread writes them any longer.
    ASSERT_EQ(int(ra.resultado == ReservaEnvioNFe::Reservada) + int(rb.resultado == ReservaEnvioNFe::Reservada), 1);
    const ReservaEnvioNFe &dona = ra.resultado == ReservaEnvioNFe::Reservada ? ra : rb;
    const ReservaEnvioNFe &outra = ra.resultado == ReservaEnvioNFe::Reservada ? rb : ra;
    EXPECT_EQ(outra.resultado, ReservaEnvioNFe::EmEnvio);
    // The loser is told who holds the invoice, so the expected name is the winner's: CAIXA02 when
    // ra won, otherwise CAIXA03.
    EXPECT_EQ(outra.estacao, &dona == &ra ? QStringLiteral("CAIXA02") : QStringLiteral("CAIXA03"));

    // a third workstation's form is told, and builds and sends nothing
    emissao([](FormDriver &d) { d.click(QStringLiteral("cmdEnviar")); });
    ASSERT_EQ(Dialogs::shownTexts().size(), 1);
    EXPECT_TRUE(Dialogs::shownTexts()[0].startsWith(QStringLiteral("Esta NFe está sendo enviada neste momento pela estação")));
    // Status 0 and an empty folder show that the form stopped at the reservation, before building
    // the document.
    EXPECT_EQ(estado().status, 0);
    EXPECT_TRUE(QDir(pastaXml()).entryList(QDir::Files).isEmpty());

    // given back, or left by a send that never came back, it can be taken
    LiberarEnvioNFe(dm.CONEXAO, 1, kNumero, outra.marca); // not the holder's mark: nothing
    // The hold is still in force after a release with the wrong mark, so this request must be
    // refused like the loser's.
    EXPECT_EQ(ReservarEnvioNFe(dm.CONEXAO, 1, kNumero, NomeTerminal).resultado, ReservaEnvioNFe::EmEnvio);
    // Moves the start of the hold back to one second past its validity, which spares the wait. The
    // time is counted on the database's clock, not the workstation's.
    exec(QStringLiteral("UPDATE NF_SAIDA SET NFE_ENVIO_INICIO = DATEADD(-%1 SECOND TO CURRENT_TIMESTAMP)")
             .arg(kValidadeEnvioNFeSegundos + 1));
    // Taking over an expired hold gives a new mark, and that mark is the one that releases it two
    // lines below.
    const ReservaEnvioNFe velha = ReservarEnvioNFe(dm.CONEXAO, 1, kNumero, NomeTerminal);
    EXPECT_EQ(velha.resultado, ReservaEnvioNFe::Reservada);
    LiberarEnvioNFe(dm.CONEXAO, 1, kNumero, velha.marca);
    EXPECT_EQ(ReservarEnvioNFe(a, 1, kNumero, QStringLiteral("CAIXA02")).resultado, ReservaEnvioNFe::Reservada);

    // the stored authorisation is never written over
    exec(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = 100, XML = '<nfeProc/>'"));
    // Each of the three writers has to report false on an authorised invoice, and the XML read
    // afterwards must be the one set just above.
    EXPECT_FALSE(GravarStatus(dm.CONEXAO, 1, kNumero, 105, QStringLiteral("1")));
    EXPECT_FALSE(GravarEnvio(dm.CONEXAO, 1, kNumero, QStringLiteral("<NFe/>"), 103, QStringLiteral("1"), QString()));
    EXPECT_FALSE(GravarAutorizacao(dm.CONEXAO, 1, kNumero, 100, QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("<outro/>")));
    EXPECT_EQ(estado().xml, QStringLiteral("<nfeProc/>"));
    // The hold taken by CAIXA02 was not released, and still the answer is Autorizada and not
    // EmEnvio: the authorisation comes before the question of who is sending.
    EXPECT_EQ(ReservarEnvioNFe(b, 1, kNumero, QStringLiteral("CAIXA03")).resultado, ReservaEnvioNFe::Autorizada);
}

TEST_F(TransmissaoNFe, AvisosAntesDeQualquerEnvio)
{
    // "Consulta Recibo" of an invoice never sent
    emissao([](FormDriver &d) { consultaRecibo(d); });
    EXPECT_EQ(Dialogs::shownTexts(),
              QStringList{QStringLiteral("Feche a tela e abre novamente !!!\nPara fazer o procedimento de consultar recibo !")});

    // the preview of an NF-e not authorised: the document built again, shown
    // from beside it; the cancellation opens on this invoice
    Dialogs::script({});
    emissao([](FormDriver &d) {
        d.click(QStringLiteral("cmdDANFE"));
        // Queued after the preview and before the cancellation, because the next modal form to
        // open takes these steps.
        FormDriver::onNextModal([](FormDriver &c) {
            EXPECT_EQ(c.form().objectName(), QStringLiteral("frmNFeCancelamento"));
            EXPECT_EQ(c.find<QLineEdit>(QStringLiteral("txtNumero"))->text(), QString::number(kNumero));
        });
        d.click(QStringLiteral("cmdCancelar"));
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    });
    EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("XML Sem Protocolo de autorização !")}));
    ASSERT_EQ(mostrados_.size(), 1);
    // The "x" is a dummy file name: absolutePath() drops the last part of a path, so what remains
    // is the XML folder itself.
    EXPECT_EQ(QFileInfo(mostrados_[0]).absolutePath(), QFileInfo(pastaXml() + QStringLiteral("x")).absolutePath());
    EXPECT_TRUE(lerArquivo(mostrados_[0]).startsWith("%PDF"));
    // A preview builds the document but stores no status, so the invoice still counts as not sent.
    EXPECT_EQ(estado().status, 0);

    // without an access key nothing is written
    Dialogs::script({});
    // The preview above left files here. The folder is removed so that the empty listing at the
    // end speaks for this send; a folder that does not exist lists as empty too.
    QDir(pastaXml()).removeRecursively();
    exec(QStringLiteral("UPDATE NF_SAIDA SET CHAVE = NULL"));
    emissao([](FormDriver &d) { d.click(QStringLiteral("cmdEnviar")); });
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Falta Chave de Acesso !!!")});
    EXPECT_TRUE(QDir(pastaXml()).entryList(QDir::Files).isEmpty());

    // F10 without a certificate store to pick from
    Dialogs::script({});
    emissao([](FormDriver &d) { d.key(Qt::Key_F10); });
    ASSERT_EQ(Dialogs::shownTexts().size(), 1);
    EXPECT_TRUE(Dialogs::shownTexts()[0].startsWith(
        QStringLiteral("Ocorreu uma falha no acesso ao repositório de certificados digitais...")));

    // a Simples Nacional company without its band is warned at opening
    Dialogs::script({});
    EmpresaAtual = 2;
    // No steps are needed, since the warning has to appear from opening the form alone.
    emissao([](FormDriver &) {});
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{Dialogs::lineBreaks(AvisoSimplesSemFaixa())});

    // the e-mail of an NF-e not authorised, whoever the user
    Dialogs::script({});
    // The invoice belongs to company 1, so the company changed for the warning above has to be put
    // back first.
    EmpresaAtual = 1;
    UsuarioAtual = QStringLiteral("SUPERVISOR");
    emissao([](FormDriver &d) { d.click(QStringLiteral("cmdEmail")); });
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Nota Fiscal Ainda Não Foi Autorizada !!!")});
}

TEST_F(TransmissaoNFe, FormularioDeEmailConfereOsCamposEPreparaOsArquivos)
{
    // The password is stored sealed. The form must show something in its field, yet not the
    // readable text, as two checks below confirm.
    exec(QStringLiteral("UPDATE EMPRESA SET NFESMTP = 'smtp.ferragens.example', NFESMTP_PORTA = 587, "
                        "NFESMTP_USUARIO = 'nfe@ferragens.example', NFESMTP_SSL = 'SIM', NFESMTP_SENHA = '%1' "
                        "WHERE EMPRESA = 1")
             .arg(Deployment::current().seal(QStringLiteral("segredo-123"))));
    // The recipient reaches the form through this global, so it is set before the form is created.
    EmailDestinatarioNFe = QStringLiteral("compras@acme.example");
    // Builds the document without sending anything; its XML is later stored as that of the
    // authorised invoice.
    const DocumentoNFe documento = MontarDocumentoNFe(dm.CONEXAO, 1, kNumero);
    ASSERT_TRUE(documento.gerado);

    TfrmEnviarNFe form;
    FormDriver::run(form, [&](FormDriver &d) {
        auto texto = [&](const char *nome) { return d.find<QLineEdit>(QString::fromLatin1(nome)); };
        EXPECT_EQ(texto("edEmailDestinatario")->text(), QStringLiteral("compras@acme.example"));
        EXPECT_EQ(texto("edAssunto")->text(), QStringLiteral("Nota Fiscal Eletrônica"));
        EXPECT_EQ(texto("EdNomeRemetente")->text(), QStringLiteral("FERRAGENS MODELO LTDA"));
        EXPECT_EQ(texto("edEmailRemetente")->text(), QStringLiteral("nfe@ferragens.example"));
        EXPECT_EQ(texto("edSMTPCliente")->text(), QStringLiteral("smtp.ferragens.example"));
        EXPECT_EQ(texto("edSMTPPorta")->text(), QStringLiteral("587"));
        EXPECT_FALSE(texto("edSMTPSenha")->text().isEmpty());
        EXPECT_NE(texto("edSMTPSenha")->text(), QStringLiteral("segredo-123"));
        EXPECT_TRUE(d.find<QCheckBox>(QStringLiteral("ckBoxSSL"))->isChecked());

        // the seven checks in their order, each with its message
        const char *campos[] = {"edSMTPCliente", "edSMTPPorta", "edSMTPUsuario", "edSMTPSenha",
                                "EdNomeRemetente", "edEmailRemetente", "edEmailDestinatario"};
        QStringList guardados;
        // All seven fields are saved and emptied together, so each click meets the first one still
        // empty. The saved values, the fields and the messages share the same index.
        for (const char *c : campos) {
            guardados << texto(c)->text();
            texto(c)->clear();
        }
        const QStringList avisos{QStringLiteral("SMTP não informado !"), QStringLiteral("Porta SMTP não informado !"),
                                 QStringLiteral("Usuário SMTP não informado !"),
                                 QStringLiteral("Senha SMTP não informado !"),
                                 QStringLiteral("Informe o nome do remetente !"),
                                 QStringLiteral("Informe o email do remetente !"),
                                 QStringLiteral("Informe o email do destinatário !")};
        // Putting field i back after its message lets the next click reach check i + 1: at i = 0
        // everything is empty, at i = 6 the recipient alone is missing.
        for (int i = 0; i < 7; ++i) {
            Dialogs::script({});
            d.click(QStringLiteral("btnEnviarEmail"));
            EXPECT_EQ(Dialogs::shownTexts(), QStringList{avisos[i]});
            texto(campos[i])->setText(guardados[i]);
        }
        // The last refused click left the cursor in the field it complained about.
        EXPECT_EQ(d.focusedName(), QStringLiteral("edEmailDestinatario"));

        // not authorised: refused
        Dialogs::script({});
        // The seven fields are filled again, so the click gets past them and reaches the check of
        // the authorisation.
        d.click(QStringLiteral("btnEnviarEmail"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Nota Fiscal Ainda Não Foi Autorizada !!!")});

        // authorised, an XML file already there: kept as it is
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = 100, XML = :XML WHERE NUMERO = :NUMERO"));
        // Bound as a parameter, so the quotes inside the XML need no escaping in the statement.
        q.setParam(QStringLiteral("XML"), QString::fromUtf8(documento.xml));
        q.setParam(QStringLiteral("NUMERO"), kNumero);
        q.ExecSQL();
        QDir().mkpath(PastaNFeAutorizada());
        // Put in place before the send with a content no NF-e would have, so any rewriting would
        // show. The folder is made first, because opening a file does not create it.
        QFile ja(ArquivoXMLAutorizada(kNF));
        ASSERT_TRUE(ja.open(QIODevice::WriteOnly));
        ja.write("<ja-estava/>");
        ja.close();
        texto("edEmailDestinatario")->setText(QStringLiteral("a@acme.example;b@acme.example"));
        // This subject is not expected to travel: the shared dialog opens with its own preset,
        // without the accent, whereas both recipients go over as typed.
        texto("edAssunto")->setText(QStringLiteral("outro assunto"));
        Dialogs::script({});
        // These steps inspect the shared dialog and do not press its send button, so no SMTP
        // server is needed here.
        FormDriver::onNextModal([](FormDriver &m) {
            EXPECT_EQ(m.find<QLineEdit>(QStringLiteral("txtDestino"))->text(),
                      QStringLiteral("a@acme.example;b@acme.example"));
            EXPECT_EQ(m.find<QLineEdit>(QStringLiteral("txtAssunto"))->text(), QStringLiteral("Nota Fiscal Eletronica"));
            EXPECT_EQ(m.find<QLineEdit>(QStringLiteral("txtRemetente"))->text(), NomeRemetenteAutomatico());
            EXPECT_EQ(QFileInfo(m.find<QLineEdit>(QStringLiteral("txtAnexoI"))->text()).fileName(),
                      QStringLiteral("NFe0001235.pdf"));
            EXPECT_EQ(QFileInfo(m.find<QLineEdit>(QStringLiteral("txtAnexoII"))->text()).fileName(),
                      QStringLiteral("NFe0001235.xml"));
        });
        d.click(QStringLiteral("btnEnviarEmail"));
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texto("edAnexos")->text().endsWith(QStringLiteral("NFe0001235.pdf")));
    });
    // The XML that was already there is untouched, while the PDF, which this test had not created,
    // is now in place.
    EXPECT_EQ(lerArquivo(ArquivoXMLAutorizada(kNF)), QByteArray("<ja-estava/>"));
    EXPECT_TRUE(lerArquivo(ArquivoPDFAutorizada(kNF)).startsWith("%PDF"));
}

// the invoice table's update on a database of the earlier scripts
TEST(TransmissaoNFeMigracao, NotasAntigasFicamLivresParaEnvio)
{
    const QString script = QStringLiteral("56_envio_nfe.sql");
    // Lists the embedded scripts that come before script 56, and that one too when comEste is
    // true. Later scripts stay out in both cases, so the second update has a single new script to
    // apply.
    auto scripts = [&](bool comEste) {
        QList<schema::Script> r;
        for (const schema::Script &s : schema::scriptsEmbutidos())
            if (schema::ScriptAntes(s.nome, script) || (comEste && s.nome == script))
                r << s;
        return r;
    };
    TestDatabase copia;
    Connection::Params p = copia.params();
    // Only the file path inside the database string is replaced, so whatever else the string holds
    // is kept. The new database lies beside the test's own under another name.
    p.database.replace(copia.path(), QFileInfo(copia.path()).dir().filePath(QStringLiteral("anterior56.fdb")));
    Connection::CreateDatabase(p);
    Connection c;
    c.params() = p;
    c.Open();
    schema::atualizarEsquema(c, scripts(false), {});
    // The connection may remember the tables as they were before the scripts ran, so its metadata
    // is dropped after each update.
    c.clearMetadataCache();
    Query q(&c);
    // An invoice left in processing under the old tables, with status 105 and a receipt. It is
    // written before the update so that script 56 meets existing data.
    q.setSQL(QStringLiteral(
        "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, CHAVE, SITUACAO_DOCUMENTO, MODELO, EMISSAO, ROMANEIO, "
        "CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, NFESTATUS, NFERECIBO, LACTO_USUARIO, LACTO_TERMINAL, "
        "LACTO_DATA, LACTO_HORA) VALUES (1, 7, 1, 70, '41250612345678000195550010000000701100000497', 0, 36, "
        "'2025-06-10', 0, 1, 1, 1, '9', 105, '351000000000001', 'Ana', 'CAIXA01', '2025-06-10', '10:00:00')"));
    q.ExecSQL();

    // The list passed includes the earlier scripts again; the result naming just this one shows
    // they are not applied twice.
    EXPECT_EQ(schema::atualizarEsquema(c, scripts(true), {}).aplicados, QStringList{script});
    c.clearMetadataCache();
    // The old status and receipt must come through the update, and the reason, which the old row
    // did not have, reads as empty.
    const EstadoNFe e = LerEstadoNFe(c, 1, 7);
    EXPECT_EQ(e.status, 105);
    EXPECT_EQ(e.recibo, QStringLiteral("351000000000001"));
    EXPECT_TRUE(e.motivo.isEmpty());
    // An invoice from before the update counts as held by no one, so the first workstation to ask
    // gets it.
    const ReservaEnvioNFe r = ReservarEnvioNFe(c, 1, 7, QStringLiteral("CAIXA01"));
    EXPECT_EQ(r.resultado, ReservaEnvioNFe::Reservada);
    // A reason longer than its column is cut, not refused: of the 300 characters given 255 are
    // stored, and the write still reports success.
    EXPECT_TRUE(GravarStatus(c, 1, 7, 539, QStringLiteral("351000000000001"), QString(300, QLatin1Char('x'))));
    EXPECT_EQ(LerEstadoNFe(c, 1, 7).motivo.size(), 255);
}

} // namespace
