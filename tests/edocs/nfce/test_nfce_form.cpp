// The NFC-e form driven offscreen against the fake authority: a batch
// received (103), in processing (105) and authorised (100) with its consult
// URL and receipt time stored, the document of the schema with its QR code
// (its hash recomputed from the public rule), its signature and its key
// checked apart; the two receipts; a denial kept with its protocol; a
// rejection; ten pending answers that leave the NFC-e queryable; a second
// workstation that finds the NFC-e being sent.
#include "tests/invoicing/nfe/nfe_fixture.h"

#include "fake_authority_fixture.h"
#include "register_db.h"
#include "test_settings.h"

#include "edocs/component/nfce_qrcode.h"
#include "edocs/nfce/nfce_form.h"
#include "edocs/nfce/nfce_receipt.h"
#include "core/utils/nfe_key.h"
#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/off_screen.h"
#include "invoicing/nfe/transmission.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/startup.h"
#include "core/report/drawing_output.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfefixture;

namespace {

// The row's NUMERO, used to find the note in NF_SAIDA and to take its sending hold; it differs
// from kNF so that a mix-up of the two shows.
constexpr int kNumero = 5;
// The fiscal number, which goes into the access key and names the receipt's file: 77 gives
// NFCe0000077.xml.
constexpr int kNF = 77;
// Stored sealed in EMPRESA and used in clear here to recompute the QR hash; the XML must not
// contain it.
const QString kCsc = QStringLiteral("CSC-DE-TESTE-0123456789");

// A file that cannot be opened reads as empty, so comparing it with a stored document fails
// instead of crashing.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// a program's standard output, empty when it is not installed
QString executar(const QString &programa, const QStringList &argumentos, int *saida = nullptr)
{
    // Returns before touching `saida`, so a caller that starts it at -1 can tell a program that
    // did not run from one that exited with 0.
    if (QStandardPaths::findExecutable(programa).isEmpty())
        return {};
    QProcess p;
    p.start(programa, argumentos);
    // Blocks for at most 60 seconds; the output is read after the wait, when a finished program
    // has written all of it.
    p.waitForFinished(60000);
    if (saida)
        *saida = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test gets a database with one note ready to send, a company set up for NFC-e and a
// temporary installation. A test then calls autoridade() to start the fake service and
// formulario() to drive the form, in that order, since the form takes the service's settings
// through the hook that autoridade() installs. What the form stored is read back with estado() and
// coluna().
class FormularioNFCe : public ComAutoridadeFalsa<RegisterDbTest>
{
protected:
    void SetUp() override
    {
        ComAutoridadeFalsa::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // test the code below would run on a fixture half built.
        if (HasFatalFailure())
            return;
        instalacao_ = std::make_unique<InstalacaoDoTeste>(PastaInstalacaoDoTeste());
        // The installation is ensured before it is loaded, and loaded before current() is changed
        // or used to seal the CSC further down.
        Deployment::ensure(instalacao_->pasta());
        Deployment::load(instalacao_->pasta());
        Deployment::current().setDriveCRoot(raiz_.filePath(QStringLiteral("c")));
        // The 80 mm receipt must go to this printer; the first test compares the name.
        Deployment::current().setValue(QStringLiteral("NFCE/IMPRESSORA"), QStringLiteral("TERMICA-CAIXA"));
        DefinirPastaDoPrograma(raiz_.path());
        // Shrinks the waits between consultations to a thousandth, which keeps the test of ten
        // pending answers short. The factor lives outside the fixture, so TearDown sets it back to
        // 1.
        DefinirEscalaEsperaNFe(0.001);
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        Cadastros(dm.CONEXAO);
        TributacaoIbsCbs(dm.CONEXAO);
        Produto(dm.CONEXAO, 1, 1, QStringLiteral("PARAFUSO 10MM"), QStringLiteral("7891234567895"));
        NotaNF n;
        n.numero = kNumero;
        n.nf = kNF;
        n.cliente = ClienteSP;
        n.emissao = QDate::currentDate();
        n.tipoFrete = QStringLiteral("9");
        ItemNF a;
        // Ten units at 7.50 make the 75,00 looked for in the receipts, and CBS of 0.9 % on it is
        // 0.675, printed as 0,68. Changing quantity or price means changing those texts too.
        a.produto = 1, a.cstPis = 49, a.cstCofins = 49, a.qtd = 10, a.valor = 7.5;
        n.itens = {a};
        Gravar(dm.CONEXAO, n);
        // the consumer invoice's key: model 65
        chave_ = GerarChaveNFe(41, QStringLiteral("12345678000195"), 65, n.emissao, 1, kNF, 1, 12345678).mid(3);
        // There is no WHERE, so a second note added to this fixture would receive the same key and
        // order. Order 900 is what the form must show in txtPedido.
        exec(QStringLiteral("UPDATE NF_SAIDA SET CHAVE = '%1', PEDIDO = 900").arg(chave_));
        ::Query q(&dm.CONEXAO);
        // The id is stored with its leading zeros, while the QR parameters carry it as a plain 1;
        // confereAutorizada() depends on that difference.
        q.setSQL(QStringLiteral("UPDATE EMPRESA SET NFE_WS = 'SP', NFE_CERTIFICADO = :CERT, NFCE_AMBIENTE = '2', "
                                "NFCE_ID = '000001', NFCE_CSC = :CSC, NFCE_VERSAOQRCODE = '2', NFCE_HTTP = NULL "
                                "WHERE EMPRESA = 1"));
        q.setParam(QStringLiteral("CERT"), pki_->nomeCertificado());
        // The column holds the sealed value, so the form has to unseal it with this same
        // installation before it can compute the right QR hash.
        q.setParam(QStringLiteral("CSC"), Deployment::current().seal(kCsc));
        q.ExecSQL();
        RegistrarFormulariosNFCe();
        // The form takes its note and order from these globals, so they must be set before it is
        // opened.
        NumeroNFSaida = kNumero;
        PedidoSelecionado = 900;
    }
    void TearDown() override
    {
        // The hook's lambda captures this fixture; left in place, it would point to a destroyed
        // object when the next test opens a form.
        TfrmSPEDNFe::DefinirAjustesComponente({});
        // Form instances are released while the database they were opened on still exists.
        FormRegistry::liberarInstancias();
        DefinirPastaDoPrograma(QString());
        DefinirEscalaEsperaNFe(1);
        RegisterDbTest::TearDown();
        instalacao_.reset();
    }

    void autoridade(const char *cenario, int codigo = 539, const QStringList &extras = {})
    {
        ASSERT_TRUE(iniciarAutoridade(cenario, codigo, extras));
        // Runs when the component asks for its settings, so sefaz_ and pki_ must outlive the form;
        // TearDown removes the hook.
        TfrmSPEDNFe::DefinirAjustesComponente([this](QWidget *) { return sefaz_->ajustes(*pki_); });
    }
    void formulario(FormDriver::Steps passos)
    {
        // The steps are queued first because opening the modal form blocks until it closes; they
        // run inside that call.
        FormDriver::onNextModal(std::move(passos));
        ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFCe")));
        // A step list still pending means the form never became modal, and the checks inside it
        // would have been skipped without a failure.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    }
    static QString registro(FormDriver &d) { return d.find<QPlainTextEdit>(QStringLiteral("mErro"))->toPlainText(); }
    // Reads the row again at each call, so it can also be used inside the steps to see what is
    // stored while the form is open.
    EstadoNFe estado() { return LerEstadoNFe(dm.CONEXAO, 1, kNumero); }
    // NULL and an empty text both come back empty. The name is pasted into the SQL as a column, so
    // it has to be a literal of the test.
    QString coluna(const char *nome)
    {
        const QVariant v = scalar(QStringLiteral("SELECT %1 FROM NF_SAIDA WHERE NUMERO = %2").arg(QLatin1String(nome)).arg(kNumero));
        return dbvalue::isNull(v) ? QString() : dbvalue::toString(v);
    }
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta_->filePath(nome);
        // The file is flushed and closed when `f` goes out of scope, so an external program given
        // the returned path reads the whole content.
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return caminho;
    }

    // the authorised document: the schema's, its signature checks with the
    // test CA, its QR hash is the public rule's and its key passes the
    // checker written apart
    void confereAutorizada(const QString &xml, const QString &url)
    {
        // A failure here leaves this helper but not the test that called it.
        ASSERT_TRUE(xml.contains(QStringLiteral("<nfeProc"))) << xml.left(200).toStdString();
        NFeUtil util(ajustesTeste());
        QString mensagem, lista;
        int erros = 0;
        EXPECT_EQ(util.ValidaXML(xml, 8, mensagem, erros, lista), nfecodigo::ValidoEvento) << lista.toStdString();
        // If xmlsec1 is not installed this stays -1 and the check below fails: unlike node and
        // zbarimg, the tool is required.
        int saida = -1;
        // The signature refers to infNFe by its Id attribute; with no DTD loaded, xmlsec1 must be
        // told that this attribute is an ID or it cannot resolve the reference.
        executar(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), pki_->ca(), QStringLiteral("--id-attr:Id"),
                  QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), arquivo(QStringLiteral("proc.xml"), xml.toUtf8())},
                 &saida);
        EXPECT_EQ(saida, 0);

        // qrCode and the consult URL: p=<key>|2|<tpAmb>|<CSC id>|SHA-1(key|2|tpAmb|id + CSC)
        const QString parametros = chave_ + QStringLiteral("|2|2|1");
        // The CSC is appended to the hash input alone: SHA-1 of "key|2|2|1" followed at once by
        // the CSC, written as 40 upper-case hexadecimal digits.
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash((parametros + kCsc).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
        // Compares the end of the URL, which leaves the consult address in front of "?p=" free.
        EXPECT_TRUE(url.endsWith(QStringLiteral("?p=") + parametros + QLatin1Char('|') + hash)) << url.toStdString();
        // Both forms are accepted because the parameters hold digits, letters and bars, which need
        // no escaping outside a CDATA section.
        EXPECT_TRUE(xml.contains(QStringLiteral("<qrCode><![CDATA[") + url) || xml.contains(QStringLiteral("<qrCode>") + url))
            << xml.toStdString();
        EXPECT_FALSE(xml.contains(kCsc));

        const QString checador = QStringLiteral(ERP_TEST_SUPPORT_DIR "/check_access_key.js");
        // Without node the key is not checked here, and the test goes on.
        if (!QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()) {
            int ok = -1;
            const QString recusadas = executar(QStringLiteral("node"), {checador, chave_}, &ok);
            EXPECT_EQ(ok, 0) << recusadas.toStdString();
        }
    }

    // A pointer, so that SetUp can create it after the base fixture and TearDown can drop it after
    // the database.
    std::unique_ptr<InstalacaoDoTeste> instalacao_;
    QTemporaryDir raiz_;
    // The access key without the first three characters that GerarChaveNFe puts before it, the
    // form used in the row, the QR parameters and the receipts.
    QString chave_;
};

TEST_F(FormularioNFCe, EnviadaEmProcessamentoEAutorizadaComURLEReciboGuardadosEOsDoisCupons)
{
    autoridade("autoriza");
    formulario([&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtPedido"))->text(), QStringLiteral("900"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtNumero"))->text(), QString::number(kNumero));
        // "Teste Conexão": the service answers
        d.click(QStringLiteral("Button4"));
        EXPECT_TRUE(registro(d).contains(QStringLiteral("Servidor OK."))) << registro(d).toStdString();

        d.click(QStringLiteral("cmdTransmitir"));
        const QString log = registro(d);
        for (const char *linha : {"Validando Nota Fiscal", "Validação OK !", "NF-e enviada, recibo do lote: "})
            EXPECT_TRUE(log.contains(QString::fromUtf8(linha))) << linha << "\n" << log.toStdString();
        EXPECT_TRUE(log.endsWith(QStringLiteral("NFe Autorizada !!!"))) << log.toStdString();
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtStatus"))->text(), QStringLiteral("100"));
        // The first consultation answers 105 and the second 100, so the counter stops at 2.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_tentativa"))->text(), QStringLiteral("Aguarde... Tentativa (2)"));
        EXPECT_FALSE(d.find<QLabel>(QStringLiteral("qrCode"))->pixmap().isNull());

        // a second press sends nothing
        d.click(QStringLiteral("cmdTransmitir"));
        // the 80 mm receipt: the document beside it, the roll to the printer of the settings
        d.click(QStringLiteral("cmdTermica"));
        // Checked at once, because the record keeps the last output and the A4 button below
        // replaces it.
        EXPECT_EQ(UltimaSaidaDesenho().tipo, SaidaDesenho::Impressao);
        EXPECT_EQ(UltimaSaidaDesenho().impressora, QStringLiteral("TERMICA-CAIXA"));
        EXPECT_DOUBLE_EQ(UltimaSaidaDesenho().folha.width(), 80);
        d.click(QStringLiteral("cmdLaser"));
    });
    // The one dialog comes from the second press; the first sending and both receipts must open
    // none.
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Cupom fiscal eletrônico já transmitido !")});

    const EstadoNFe e = estado();
    EXPECT_EQ(e.status, 100);
    EXPECT_FALSE(e.recibo.isEmpty());
    EXPECT_FALSE(e.protocolo.isEmpty());
    const QString url = coluna("NFCE_URL");
    EXPECT_FALSE(coluna("NFCE_DHEMISSAO").isEmpty());
    EXPECT_TRUE(coluna("NFE_ENVIO").isEmpty()); // the send's hold given back
    confereAutorizada(e.xml, url);

    const QString termica = ArquivoNFCeTermica(kNF);
    EXPECT_EQ(QFileInfo(termica).fileName(), QStringLiteral("NFCe0000077.xml"));
    EXPECT_EQ(lerArquivo(termica), e.xml.toUtf8());
    const SaidaDesenho saida = UltimaSaidaDesenho();
    EXPECT_EQ(saida.tipo, SaidaDesenho::Visualizacao); // the A4 preview came last
    EXPECT_DOUBLE_EQ(saida.folha.width(), 210);

    // both receipts as PDF: the key in groups of four, the item, the total
    // and the protocol as text, the QR code decoding to the stored URL
    CupomNFCe cupom;
    QString erro;
    ASSERT_TRUE(LerCupomNFCe(e.xml.toUtf8(), url, cupom, erro)) << erro.toStdString();
    for (const FormatoCupomNFCe formato : {FormatoCupomNFCe::A4, FormatoCupomNFCe::Bobina80}) {
        SCOPED_TRACE(formato == FormatoCupomNFCe::A4 ? "A4" : "80 mm");
        const DocumentoDesenhado doc = DocumentoCupomNFCe(cupom, formato);
        EXPECT_DOUBLE_EQ(doc.folha.width(), formato == FormatoCupomNFCe::A4 ? 210 : 80);
        const QString pdf = pasta_->filePath(QStringLiteral("cupom.pdf"));
        ExportarPDFDesenhado(doc, pdf);
        const QString texto = executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The skip leaves the whole test body, so the comparison of the form's own QR image at the
        // end is not reached either.
        if (texto.isEmpty())
            GTEST_SKIP() << "pdftotext not installed";
        for (const QString &trecho :
             {ChaveEmGruposNFCe(chave_), QStringLiteral("PARAFUSO 10MM"), QStringLiteral("75,00"), QStringLiteral("7,50"),
              // (the font joins "fi" in one glyph)
              e.protocolo, QStringLiteral("Consumidor não identi"), QStringLiteral("DINHEIRO"),
              // the document's IBS and CBS totals (CBS 0.9 % of 75.00)
              QStringLiteral("IBS/CBS: base"), QStringLiteral("0,68")})
            EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
        // A prefix without extension: with -singlefile, pdftoppm adds ".png" and no page number,
        // which gives the name read by zbarimg.
        const QString imagem = pasta_->filePath(QStringLiteral("cupom"));
        executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, imagem});
        // With --raw the content is printed without the symbol type in front; the line break at
        // its end is trimmed before comparing.
        const QString lido = executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                                  imagem + QStringLiteral(".png")});
        if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
            EXPECT_EQ(lido.trimmed(), url);
        }
    }
    // the image of the form's QR code decodes to the same URL
    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        EXPECT_EQ(executar(QStringLiteral("zbarimg"),
                           {QStringLiteral("-q"), QStringLiteral("--raw"), PastaXMLNFCe() + QStringLiteral("QRCode.png")})
                      .trimmed(),
                  url);
    }
}

TEST_F(FormularioNFCe, DenegacaoGuardadaComProtocoloERejeicaoComSeuCodigo)
{
    // One answer of the authority and what must remain of it: the stored status, the last line of
    // the log, and whether a protocol and a processed document are kept.
    struct Caso {
        int codigo, status;
        const char *ultima;
        bool comProtocolo;
    };
    for (const Caso &c : {Caso{301, 301, "Uso denegado", true}, Caso{539, 539, "Não Autorizada - Status[539]", false}}) {
        SCOPED_TRACE(c.codigo);
        // Both cases use the same note, so the result of the 301 is wiped before the 539 is sent.
        exec(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = NULL, NFERECIBO = NULL, PROTOCOLO = NULL, XML = NULL"));
        // Starts the list of shown dialogs afresh, so the count of 2 below belongs to this case
        // alone.
        Dialogs::script({});
        autoridade("rejeita", c.codigo);
        formulario([&](FormDriver &d) {
            d.click(QStringLiteral("cmdTransmitir"));
            EXPECT_TRUE(registro(d).endsWith(QString::fromUtf8(c.ultima))) << registro(d).toStdString();
            // neither receipt prints what is not authorised
            d.click(QStringLiteral("cmdLaser"));
            d.click(QStringLiteral("cmdTermica"));
        });
        const EstadoNFe e = estado();
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(!e.protocolo.isEmpty(), c.comProtocolo);
        // A denial is also stored as nfeProc, so that element does not prove an authorisation; the
        // receipts have to go by the status.
        EXPECT_EQ(e.xml.contains(QStringLiteral("<nfeProc")), c.comProtocolo);
        EXPECT_TRUE(coluna("NFCE_URL").isEmpty());
        const QStringList textos = Dialogs::shownTexts();
        // One refusal for each receipt button.
        EXPECT_EQ(textos.count(QStringLiteral("Cupom fiscal eletrônico ainda não foi transmitido/autorizado !!!")), 2);
        EXPECT_FALSE(QFile::exists(ArquivoNFCeTermica(kNF)));
    }
}

TEST_F(FormularioNFCe, DezRespostasPendentesDeixamA105EConsultarStatusObtemA100)
{
    // The fake authority answers 105 ten times before it authorises, exactly as many as the form
    // asks in one go.
    autoridade("autoriza", 539, {QStringLiteral("--pendentes"), QStringLiteral("10")});
    formulario([&](FormDriver &d) {
        d.click(QStringLiteral("cmdTransmitir"));
        // Read with the form still open: the 105 is stored as soon as the attempts run out, so the
        // note can be consulted later.
        EXPECT_EQ(estado().status, 105);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_tentativa"))->text(), QStringLiteral("Aguarde... Tentativa (10)"));
        // a batch in processing is asked about, never sent again
        d.click(QStringLiteral("cmdTransmitir"));
        d.click(QStringLiteral("cmdConsultarStatus"));
        EXPECT_TRUE(registro(d).endsWith(QStringLiteral("NFe Autorizada !!!"))) << registro(d).toStdString();
    });
    // The first text comes from giving up after ten attempts, the second from pressing transmit
    // again; the consultation that obtains the 100 shows none.
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("Tente em alguns minutos !\nLote em processamento !\nFaça o procedimento "
                                          "consultar recibo."),
                           QStringLiteral("Utilize o procedimento consultar recibo !")}));
    EXPECT_EQ(estado().status, 100);
    confereAutorizada(estado().xml, coluna("NFCE_URL"));
}

TEST_F(FormularioNFCe, OutraEstacaoEnviandoAMesmaNFCeNadaEMontadoNemEnviado)
{
    autoridade("autoriza");
    // A second connection to the same database plays the other workstation.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    // The hold is taken before the form opens, and its station name must reach the dialog.
    const ReservaEnvioNFe dela = ReservarEnvioNFe(outra, 1, kNumero, QStringLiteral("CAIXA02"));
    ASSERT_EQ(dela.resultado, ReservaEnvioNFe::Reservada);
    formulario([](FormDriver &d) {
        d.click(QStringLiteral("cmdTransmitir"));
        d.click(QStringLiteral("cmdConsultarStatus"));
    });
    // Two equal texts, one for each button: the hold stops the consultation as well as the
    // sending.
    EXPECT_EQ(Dialogs::shownTexts(),
              QStringList(2, QStringLiteral("Esta NFCe está sendo enviada neste momento pela estação CAIXA02 !!!")));
    EXPECT_EQ(estado().status, 0);
    EXPECT_TRUE(estado().xml.isEmpty());
    // An empty folder shows that the refusal comes before any document is written, not just before
    // the sending.
    EXPECT_TRUE(QDir(PastaXMLNFCe()).entryList(QDir::Files).isEmpty());

    // given back, the status button with no receipt stored changes nothing
    LiberarEnvioNFe(outra, 1, kNumero, dela.marca);
    // Drops the two texts of the first part, so the list below holds what the second opening
    // shows.
    Dialogs::script({});
    formulario([](FormDriver &d) { d.click(QStringLiteral("cmdConsultarStatus")); });
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Número do Recibo inexistente...")});
    EXPECT_EQ(estado().status, 0);
}

} // namespace
