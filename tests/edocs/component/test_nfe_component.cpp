// The NF-e component against real signatures (checked by xmlsec1), the
// vendored schemas and the fake authority on loopback.
#include "edocs/component/certificate_picker_form.h"
#include "edocs/component/nfe_util.h"
#include "edocs/component/xml_tools.h"
#include "edocs/component/webservice_table.h"

#include "core/config/deployment.h"
#include "fake_authority_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTableWidget>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <map>

namespace {

// A file that cannot be opened gives an empty text, the same as an empty file, so a wrong path
// shows up later in the caller's checks and not here.
QString lerTexto(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Replaces whatever the file held. Accents are written as UTF-8, matching what lerTexto reads
// back.
void gravarTexto(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// Stands in for the certificate window. The test sets the index to choose and the passwords to
// type beforehand, and reads afterwards what was offered and how often a password was asked for.
class SeletorTeste : public SeletorCertificado
{
public:
    // Keeps the list as it was offered and answers with the prepared index; -1 stands for closing
    // the window without a choice.
    int escolher(const QList<CertificadoArquivo> &certificados) override
    {
        vistos = certificados;
        return escolha;
    }
    // The request is counted before the answers are looked at, so one that gets no password counts
    // too. Running out of answers returns false, like a user who cancels. repetidas rises only for
    // answered requests marked as a repeat: a wrong password and then the right one give pedidas 2
    // and repetidas 1.
    bool pedirSenha(const CertificadoArquivo &, bool repetida, QString &senha) override
    {
        ++pedidas;
        if (respostas.isEmpty())
            return false;
        repetidas += repetida ? 1 : 0;
        senha = respostas.takeFirst();
        return true;
    }
    int escolha = 0;
    QStringList respostas;
    int pedidas = 0, repetidas = 0;
    QList<CertificadoArquivo> vistos;
};

// Fixture for the component. It builds an NFeUtil from the test settings, optionally with an
// address table that points to a fake authority, and offers the smallest document, signed or not,
// with a check of its signature by an outside program.
class ComponenteNFe : public ComAutoridadeFalsa<::testing::Test>
{
protected:
    // the component with the company's certificate password kept
    NFeUtil componente(const QString &tabela = {}) const { return NFeUtil(ajustesTeste(tabela)); }
    static QString nfeMinima() { return lerTexto(QStringLiteral(ERP_EDOCS_FIXTURES "/nfe_minima.xml")); }
    // Has to be the key inside nfe_minima.xml: the tests look for it in signatures, QR codes and
    // events. Its first two digits, 35, are the code of SP, which decides the state whose
    // addresses are used.
    static QString chaveMinima() { return QStringLiteral("35261212345678000195550010000001231123456781"); }

    // Signs the smallest document and returns it. It uses EXPECT because a fatal assertion needs a
    // void function; after a failed signature the caller goes on with whatever text came back.
    QString assinada(NFeUtil &util) const
    {
        int codigo = 0;
        QString mensagem;
        const QString r = util.Assinar(nfeMinima(), QStringLiteral("infNFe"), pki_->nomeCertificado(), codigo, mensagem);
        EXPECT_EQ(codigo, nfecodigo::Assinado) << mensagem.toStdString();
        return r;
    }

    // xmlsec1 --verify of the element's signature, trusting the test CA
    bool verifica(const QString &documento, const char *elemento = "infNFe") const
    {
        // The check returns the text of the failure, so an empty one means the signature holds.
        // elemento names the signed element: infNFe for a document, infEvento or infInut for the
        // other requests.
        return VerificarComXmlsec1(documento, pasta_->filePath(QStringLiteral("verificar.xml")), pki_->ca(),
                                   QLatin1String(elemento))
            .isEmpty();
    }
};

TEST_F(ComponenteNFe, ANFeAssinadaValidaNoEsquemaEASuaAssinaturaConfere)
{
    NFeUtil util = componente();
    const QString doc = assinada(util);
    // Starts at -1 so that the 0 expected below must have been written by the validation.
    int erros = -1;
    QString mensagem, lista;
    // Schema 68 is the one for a document not yet authorised. Success here is Valido, while the
    // processed documents of the other tests answer ValidoEvento, so the two codes cannot be
    // swapped.
    EXPECT_EQ(util.ValidaXML(doc, 68, mensagem, erros, lista), nfecodigo::Valido) << lista.toStdString();
    EXPECT_EQ(erros, 0);
    EXPECT_TRUE(verifica(doc));
    // the layout's algorithms, one signature after infNFe, nothing between the tags
    EXPECT_TRUE(doc.contains(QLatin1String("Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"")));
    EXPECT_TRUE(doc.contains(QLatin1String("Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"")));
    // The reference is what ties the signature to infNFe: it must name that element's Id, "NFe"
    // followed by the key.
    EXPECT_TRUE(doc.contains(QLatin1String("<Reference URI=\"#NFe") + chaveMinima() + QLatin1String("\">")));
    EXPECT_TRUE(doc.contains(QLatin1String("</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
    // Looks only from the start of the signature to the end of the document's element, since the
    // rest may contain line breaks of its own.
    const qsizetype inicio = doc.indexOf(QLatin1String("<Signature"));
    EXPECT_FALSE(doc.mid(inicio, doc.indexOf(QLatin1String("</NFe>")) - inicio).contains(QLatin1Char('\n')));
    // the text is escaped and real UTF-8
    EXPECT_TRUE(doc.contains(QStringLiteral("EMPRESA TESTE &amp; CIA LTDA")));
    // Compared as UTF-16 text after decoding, so a double encoding of the accents would show here.
    EXPECT_TRUE(doc.contains(QStringLiteral("AVENIDA SÃO JOÃO")));

    // signing again replaces the signature; a changed value breaks it
    int codigo = 0;
    // Signing an already signed document has to leave one signature. A second one beside it would
    // break the schema and leave open which of them counts.
    const QString outraVez = util.Assinar(doc, QStringLiteral("infNFe"), pki_->nomeCertificado(), codigo, mensagem);
    EXPECT_EQ(codigo, nfecodigo::Assinado);
    EXPECT_EQ(outraVez.count(QLatin1String("</Signature>")), 1);
    EXPECT_TRUE(verifica(outraVez));
    // Changes the amount inside the signed element of a copy. The digest stored in the signature
    // no longer matches, so the check must fail; without this step a check that accepts everything
    // would pass unnoticed.
    QString adulterada = doc;
    adulterada.replace(QLatin1String("<vNF>100.00</vNF>"), QLatin1String("<vNF>10.00</vNF>"));
    EXPECT_FALSE(verifica(adulterada));
}

// the NFC-e: infNFeSupl with the QR code after infNFe, then the signature
// last; valid in the schema (the qrCode pattern included) and verified by
// xmlsec1; signed again, the group is replaced, not repeated
TEST_F(ComponenteNFe, ANFCeAssinadaLevaOQRCodeAntesDaAssinatura)
{
    NFeUtil util = componente();
    int codigo = 0;
    QString mensagem;
    const QString url = QStringLiteral("https://www.sefaz.exemplo.gov.br/nfce/qrcode");
    const QString consulta = QStringLiteral("www.sefaz.exemplo.gov.br/nfce/consulta");
    const QString csc = QStringLiteral("CSC-DE-TESTE-0123456789");
    const QString doc = util.AssinarNFCe400(nfeMinima(), pki_->nomeCertificado(), 2, QStringLiteral("000001"), csc,
                                            url, consulta, codigo, mensagem);
    ASSERT_EQ(codigo, nfecodigo::Assinado) << mensagem.toStdString();
    // After the address come the key, QR version 2, environment 2 and the CSC's number, then the
    // hash. The number is given as 000001 and appears as 1, without its leading zeros.
    EXPECT_TRUE(doc.contains(QLatin1String("</infNFe><infNFeSupl><qrCode>") + url + QLatin1String("?p=") +
                             chaveMinima() + QLatin1String("|2|2|1|")));
    EXPECT_TRUE(doc.contains(QLatin1String("<urlChave>") + consulta +
                             QLatin1String("</urlChave></infNFeSupl><Signature xmlns=")));
    // The CSC goes into the hash and must not itself appear in the document, which is handed on to
    // others.
    EXPECT_FALSE(doc.contains(csc));
    int erros = -1;
    QString lista;
    EXPECT_EQ(util.ValidaXML(doc, 68, mensagem, erros, lista), nfecodigo::Valido) << lista.toStdString();
    EXPECT_TRUE(verifica(doc));
    // Starts from the signed document and gives the CSC number as "1" instead of "000001"; both
    // spellings are accepted. The old group and signature have to go before the new ones are
    // written, or the counts below would be 2.
    const QString outraVez = util.AssinarNFCe400(doc, pki_->nomeCertificado(), 2, QStringLiteral("1"), csc, url,
                                                 consulta, codigo, mensagem);
    EXPECT_EQ(codigo, nfecodigo::Assinado);
    EXPECT_EQ(outraVez.count(QLatin1String("<infNFeSupl>")), 1);
    EXPECT_EQ(outraVez.count(QLatin1String("</Signature>")), 1);
    EXPECT_TRUE(verifica(outraVez));

    // no CSC: nothing signed, the document as it was
    const QString semCsc = util.AssinarNFCe400(nfeMinima(), pki_->nomeCertificado(), 2, QStringLiteral("1"), {}, url,
                                               consulta, codigo, mensagem);
    // The missing CSC is reported with the code for a missing element, and the document comes back
    // untouched, with neither the QR group nor a signature.
    EXPECT_EQ(codigo, nfecodigo::AssinaturaElementoAusente);
    EXPECT_EQ(semCsc, nfeMinima());
    EXPECT_FALSE(mensagem.isEmpty());
}

// signed without addresses, the NFC-e takes its state's from the table
TEST_F(ComponenteNFe, ANFCeSemEnderecosLevaOsDaSuaUf)
{
    NFeUtil util = componente();
    int codigo = 0;
    QString mensagem;
    // Both addresses are empty, so they come from the table: SP by the document's key and the test
    // environment by the 2.
    const QString doc = util.AssinarNFCe400(nfeMinima(), pki_->nomeCertificado(), 2, QStringLiteral("1"),
                                            QStringLiteral("CSC-DE-TESTE"), {}, {}, codigo, mensagem);
    ASSERT_EQ(codigo, nfecodigo::Assinado) << mensagem.toStdString();
    EXPECT_TRUE(doc.contains(QLatin1String("<qrCode>https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=")));
    EXPECT_TRUE(doc.contains(
        QLatin1String("<urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica</urlChave>")));
    EXPECT_TRUE(verifica(doc));
}

// the consult URL: the version-2 QR text (its hash recomputed here from the
// public rule) on the company's address, or the state's when it has none;
// the authorised document (nfeProc) serves as the signed one
TEST_F(ComponenteNFe, AUrlDeConsultaDaNFCeSegueARegraPublica)
{
    NFeUtil util = componente();
    const QString csc = QStringLiteral("CSC-DE-TESTE-0123456789");
    // These are the fields before the hash: key, QR version, environment and CSC number. The
    // number again loses its zeros, from 000001 to 1.
    const QString parametros = chaveMinima() + QStringLiteral("|2|2|1");
    // The hash is the SHA-1 of the fields followed directly by the CSC, with no separator, written
    // as 40 hexadecimal digits in capitals. Computing it here keeps the expectation independent of
    // the component's own code.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((parametros + csc).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
    // The XML declaration is removed first, because it may stand only at the very start of a
    // document and not inside nfeProc.
    const QString autorizado = QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
                               QString(nfeMinima()).remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>\\s*"))) +
                               QStringLiteral("<protNFe versao=\"4.00\"/></nfeProc>");
    // endereco is what the caller passes in and url what the same variable must hold afterwards.
    struct Caso {
        QString documento, endereco, versao;
        int codigo;
        QString url;
    };
    const QString proprio = QStringLiteral("https://consulta.exemplo.gov.br/qr");
    // Versions "2" and "200" lead to the same text, while "100" is refused. An address of blanks
    // counts as none and takes the state's. In the three refused cases the address must come back
    // as it was given, so a caller cannot mistake a half-built one for a result.
    const Caso casos[] = {
        {nfeMinima(), proprio, QStringLiteral("2"), nfecodigo::UrlNFCeGerada, proprio + QStringLiteral("?p=") + parametros + QLatin1Char('|') + hash},
        {autorizado, QStringLiteral("  "), QStringLiteral("200"), nfecodigo::UrlNFCeGerada,
         QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") + parametros + QLatin1Char('|') + hash},
        {nfeMinima(), proprio, QStringLiteral("100"), nfecodigo::UrlNFCeVersaoQRCode, proprio},
        {QStringLiteral("<NFe/>"), proprio, QStringLiteral("2"), nfecodigo::UrlNFCeDocumentoInvalido, proprio},
        {QString(), proprio, QStringLiteral("2"), nfecodigo::UrlNFCeDocumentoInvalido, proprio},
    };
    for (const Caso &c : casos) {
        // url goes in as the company's address and comes out as the whole query, so each case
        // needs a fresh copy.
        QString url = c.endereco, mensagem;
        EXPECT_EQ(util.geraUrlNFCe(QStringLiteral("000001"), csc, c.versao, c.documento, url, mensagem), c.codigo)
            << mensagem.toStdString();
        EXPECT_EQ(url, c.url);
        // Neither the URL nor a message may show the CSC, on success or on refusal.
        EXPECT_FALSE(url.contains(csc));
        EXPECT_FALSE(mensagem.contains(csc));
    }
    // Without a CSC no hash can be made, and that has a code of its own, apart from the one for an
    // unusable document.
    QString url = proprio, mensagem;
    EXPECT_EQ(util.geraUrlNFCe(QStringLiteral("000001"), {}, QStringLiteral("2"), nfeMinima(), url, mensagem),
              nfecodigo::UrlNFCeSemCsc);
    // a state code the table lacks and no address of the company's
    QString semEndereco;
    // The digits after "NFe" are the state code. No state has 99, so the table offers no address,
    // and with none from the company either nothing can be built.
    const QString semEstado = QString(nfeMinima()).replace(QLatin1String("NFe35"), QLatin1String("NFe99"));
    EXPECT_EQ(util.geraUrlNFCe(QStringLiteral("1"), csc, QStringLiteral("2"), semEstado, semEndereco, mensagem),
              nfecodigo::UrlNFCeSemEndereco);
}

// the QR image reads back (zbarimg) as the URL it was made of
TEST_F(ComponenteNFe, AImagemDoQRCodeLeOMesmoEndereco)
{
    // The reader is required: without it the test fails with the name of the package instead of
    // being skipped.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) << "zbar-tools missing";
    // As long as a real query, with a 40-digit hash, so the image has the density it would have in
    // use.
    const QString url = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") + chaveMinima() +
                        QStringLiteral("|2|2|1|0123456789ABCDEF0123456789ABCDEF01234567");
    const QString arquivo = pasta_->filePath(QStringLiteral("qrcode.png"));
    QString mensagem;
    ASSERT_EQ(NFeUtil::geraQRCode(url, 1, arquivo, mensagem), nfecodigo::QRCodeGravado) << mensagem.toStdString();
    QProcess zbar;
    // --raw prints the decoded text without the symbol type in front of it, and -q leaves out the
    // statistics.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), arquivo});
    ASSERT_TRUE(zbar.waitForFinished(20000));
    // zbarimg ends its output with a line break, which trimmed() removes before the comparison.
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), url);

    EXPECT_EQ(NFeUtil::geraQRCode(QString(), 1, arquivo, mensagem), nfecodigo::QRCodeTextoInvalido);
    // 8000 characters are more than the largest QR code can hold, so this is refused as a text,
    // with the same code as an empty one.
    EXPECT_EQ(NFeUtil::geraQRCode(QString(8000, QLatin1Char('x')), 1, arquivo, mensagem), nfecodigo::QRCodeTextoInvalido);
    // The folder "falta" does not exist and is not created on the way; the failure to write has a
    // code different from that of a bad text.
    EXPECT_EQ(NFeUtil::geraQRCode(url, 1, pasta_->filePath(QStringLiteral("falta/qrcode.png")), mensagem),
              nfecodigo::QRCodeArquivoFalhou);
    EXPECT_FALSE(mensagem.isEmpty());
}

// A refused signature must hand back the document exactly as it came, so a caller that stores the
// result without looking at the code loses nothing.
TEST_F(ComponenteNFe, AssinaturaRecusadaDevolveODocumentoEOCodigo)
{
    NFeUtil util = componente();
    struct Caso {
        QString documento, elemento, certificado;
        int codigo;
    };
    // An empty text and a cut-off one share a code. The third case is well-formed but lacks the
    // element to sign. An unknown certificate name and an empty one also share a code.
    const Caso casos[] = {
        {QString(), QStringLiteral("infNFe"), pki_->nomeCertificado(), nfecodigo::AssinaturaDocumentoInvalido},
        {QStringLiteral("<NFe><infNFe"), QStringLiteral("infNFe"), pki_->nomeCertificado(), nfecodigo::AssinaturaDocumentoInvalido},
        {nfeMinima(), QStringLiteral("infEvento"), pki_->nomeCertificado(), nfecodigo::AssinaturaElementoAusente},
        {nfeMinima(), QStringLiteral("infNFe"), QStringLiteral("OUTRA EMPRESA LTDA:99888777000166"), nfecodigo::AssinaturaCertificado},
        {nfeMinima(), QStringLiteral("infNFe"), QString(), nfecodigo::AssinaturaCertificado},
    };
    for (const Caso &c : casos) {
        int codigo = 0;
        QString mensagem;
        const QString r = util.Assinar(c.documento, c.elemento, c.certificado, codigo, mensagem);
        EXPECT_EQ(codigo, c.codigo) << c.elemento.toStdString() << " " << c.certificado.toStdString();
        EXPECT_FALSE(mensagem.isEmpty());
        // Holds for the empty document too, where the result must be empty and not some generated
        // text.
        EXPECT_EQ(r, c.documento);
    }
}

TEST_F(ComponenteNFe, ValidacaoApontaOsErrosDoEsquema)
{
    NFeUtil util = componente();
    QString semCnpj = assinada(util);
    // The number is removed after signing. The validation still gets as far as the schema, so what
    // it reports is the structure, not the broken signature.
    semCnpj.replace(QLatin1String("<emit><CNPJ>12345678000195</CNPJ>"), QLatin1String("<emit>"));
    int erros = 0;
    QString mensagem, lista;
    EXPECT_EQ(util.ValidaXML(semCnpj, 68, mensagem, erros, lista), nfecodigo::Invalido);
    EXPECT_GE(erros, 1);
    // With the number gone the schema meets xNome in its place, so that is the element it names.
    // Each entry starts with "linha " and the position.
    EXPECT_TRUE(lista.contains(QLatin1String("xNome"))) << lista.toStdString();
    EXPECT_TRUE(lista.startsWith(QLatin1String("linha ")));

    // the unsigned document lacks the signature the schema asks for
    EXPECT_EQ(util.ValidaXML(nfeMinima(), 68, mensagem, erros, lista), nfecodigo::Invalido);
    EXPECT_TRUE(lista.contains(QLatin1String("Signature")));
    EXPECT_EQ(util.ValidaXML(QStringLiteral("<NFe>"), 68, mensagem, erros, lista), nfecodigo::ValidacaoMalFormado);
    EXPECT_EQ(util.ValidaXML(nfeMinima(), 999, mensagem, erros, lista), nfecodigo::EsquemaDesconhecido);
}

TEST_F(ComponenteNFe, OSeletorMostraOsCertificadosEGuardaASenhaUmaVez)
{
    QTemporaryDir pasta;
    // Only the certificate is copied, to a folder of its own, so the test controls exactly which
    // files the component finds.
    ASSERT_TRUE(QFile::copy(pki_->pastaCertificados() + QStringLiteral("/empresa.pfx"), pasta.filePath(QStringLiteral("empresa.pfx"))));
    gravarTexto(pasta.filePath(QStringLiteral("lixo.pfx")), QStringLiteral("não é um certificado"));
    auto cofre = std::make_shared<CofreSenhasTeste>();
    auto seletor = std::make_shared<SeletorTeste>();
    // A wrong password first and then the right one, so the same call also goes through the
    // repeated question.
    seletor->respostas = {QStringLiteral("errada"), pki_->senha()};
    AjustesNFeUtil a;
    // The password store and the chooser are shared pointers, so the test can read them while the
    // component is using them.
    a.pastaCertificados = pasta.path();
    a.cofre = cofre;
    a.seletor = seletor;
    NFeUtil util(a);

    QString nome, mensagem;
    EXPECT_EQ(util.PegaNomeCertificado(nome, mensagem), nfecodigo::CertificadoEscolhido) << mensagem.toStdString();
    EXPECT_EQ(nome, pki_->nomeCertificado());
    EXPECT_EQ(seletor->pedidas, 2);
    EXPECT_EQ(seletor->repetidas, 1);
    // One entry: the wrong password was not kept, only the one that opened the file.
    ASSERT_EQ(cofre->senhas.size(), 1);
    EXPECT_EQ(cofre->senhas.begin().value(), pki_->senha());

    // the second time the list shows who holds it and nothing is asked
    EXPECT_EQ(util.PegaNomeCertificado(nome, mensagem), nfecodigo::CertificadoEscolhido);
    EXPECT_EQ(seletor->pedidas, 2);
    ASSERT_EQ(seletor->vistos.size(), 1); // the file that is no certificate is not offered
    // These details come from inside the certificate, which is why they can be checked only now
    // that its password is known.
    EXPECT_EQ(seletor->vistos[0].cnpj, QStringLiteral("12345678000195"));
    EXPECT_FALSE(seletor->vistos[0].vencido);
    EXPECT_FALSE(seletor->vistos[0].validoAte.isEmpty());

    seletor->escolha = -1;
    EXPECT_EQ(util.PegaNomeCertificado(nome, mensagem), nfecodigo::CertificadoCancelado);
    QTemporaryDir vazia;
    // util was built from the earlier settings, so a new NFeUtil is made for each change of
    // folder. An empty folder and a missing one have different codes.
    a.pastaCertificados = vazia.path();
    EXPECT_EQ(NFeUtil(a).PegaNomeCertificado(nome, mensagem), nfecodigo::CertificadoNenhum);
    a.pastaCertificados = vazia.filePath(QStringLiteral("nao-existe"));
    EXPECT_EQ(NFeUtil(a).PegaNomeCertificado(nome, mensagem), nfecodigo::CertificadoPastaInvalida);
}

TEST_F(ComponenteNFe, ASenhaGuardadaNaInstalacaoFicaLacrada)
{
    QTemporaryDir instalacao;
    // The installation has to exist and be loaded before the store is used, because the store
    // keeps its passwords in it.
    Deployment::ensure(instalacao.path());
    Deployment::load(instalacao.path());
    auto cofre = CofreSenhasInstalacao();
    // "abc123" is the key under which the password is filed, and the same key has to be given to
    // read it back.
    cofre->guardar("abc123", pki_->senha());
    EXPECT_EQ(cofre->senha("abc123"), pki_->senha());
    EXPECT_FALSE(lerTexto(instalacao.filePath(QLatin1String(Deployment::FileName))).contains(pki_->senha()));
    // A key that was not stored gives an empty text and no error, so the caller can go on to ask
    // the user.
    EXPECT_TRUE(cofre->senha("outra").isEmpty());
}

TEST_F(ComponenteNFe, StatusEnvioEReciboAteOProtocolo)
{
    AutoridadeFalsa sefaz;
    // "autoriza" is the scenario in which the fake authority accepts the document. Its table sends
    // the calls to this machine instead of the real addresses.
    ASSERT_TRUE(sefaz.iniciar(*pki_, pasta_->path(), QStringLiteral("autoriza")));
    NFeUtil util = componente(sefaz.tabela());
    QString pedido, resposta, mensagem;

    // the status call runs off the interface thread
    auto status = std::async(std::launch::async, [&] {
        NFeUtil outro = componente(sefaz.tabela());
        QString p, r, m;
        // make_pair takes m by reference and copies it once the call has filled it, so the pair
        // holds the message whichever argument is evaluated first.
        return std::make_pair(outro.ConsultaStatus2G(QStringLiteral("SP"), QStringLiteral("SP"), 2, pki_->nomeCertificado(),
                                                     QStringLiteral("4.00"), p, r, m),
                              m);
    });
    const auto [codigoStatus, mensagemStatus] = status.get();
    EXPECT_EQ(codigoStatus, 107) << mensagemStatus.toStdString();
    EXPECT_EQ(mensagemStatus, QStringLiteral("107 - Servico em Operacao"));

    const QString doc = assinada(util);
    int codigo = 0;
    QString recibo, data, tempo;
    // The returned text is kept because the receipt query needs it: the protocol is joined to the
    // document that was actually sent.
    const QString enviado = util.EnviaNFe2g(QStringLiteral("SP"), doc, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido,
                                            resposta, codigo, mensagem, recibo, data, tempo);
    // 103 says that the batch was received, not that it was authorised. The receipt it brings is
    // needed to ask for the outcome.
    ASSERT_EQ(codigo, 103) << mensagem.toStdString();
    EXPECT_FALSE(recibo.isEmpty());
    EXPECT_TRUE(pedido.startsWith(QLatin1String("<enviNFe")));
    EXPECT_EQ(tempo, QStringLiteral("1"));

    QString protocolo;
    // The fake authority answers the first query with 105, still processing. That is not a
    // failure, but neither document nor protocol may be filled in yet. The same query again brings
    // the outcome, 100.
    QString proc = util.BuscaNFe2G(QStringLiteral("SP"), 2, enviado, recibo, pki_->nomeCertificado(), QStringLiteral("4.00"),
                                   pedido, resposta, codigo, mensagem, protocolo);
    EXPECT_EQ(codigo, 105);
    EXPECT_TRUE(proc.isEmpty());
    EXPECT_TRUE(protocolo.isEmpty());
    proc = util.BuscaNFe2G(QStringLiteral("SP"), 2, enviado, recibo, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido,
                           resposta, codigo, mensagem, protocolo);
    EXPECT_EQ(codigo, 100) << mensagem.toStdString();
    // A protocol number has 15 digits.
    EXPECT_EQ(protocolo.size(), 15);
    // the authorised document: the signed NF-e and its protocol, valid and
    // still verifying
    int erros = 0;
    QString lista;
    // Schema 8 is the one for the document joined with its protocol, unlike the 68 used for the
    // signed document alone.
    EXPECT_EQ(util.ValidaXML(proc, 8, mensagem, erros, lista), nfecodigo::ValidoEvento) << lista.toStdString();
    EXPECT_TRUE(proc.contains(QLatin1String("<nProt>") + protocolo));
    // The signature covers infNFe alone, so wrapping the document with the protocol must not
    // disturb it.
    EXPECT_TRUE(verifica(proc));
}

TEST_F(ComponenteNFe, RejeicoesEFalhasDaoSeuCodigoESuaMensagem)
{
    // codigoServidor tells the fake authority which rejection to give; 0 is passed where the
    // scenario brings its own, as "duplicidade" does with 204.
    struct Caso {
        const char *cenario;
        int codigoServidor;
        int esperado;
        const char *trechoMensagem;
    };
    const Caso casos[] = {
        {"duplicidade", 0, 204, "204 - Rejeicao: Duplicidade de NF-e"},
        {"rejeita", 225, 225, "225 - "},
        {"rejeita", 539, 539, "539 - Rejeicao"},
    };
    for (const Caso &c : casos) {
        // A new authority for each case, so a document received in one is not known to the next.
        AutoridadeFalsa sefaz;
        ASSERT_TRUE(sefaz.iniciar(*pki_, pasta_->path(), QLatin1String(c.cenario), c.codigoServidor));
        NFeUtil util = componente(sefaz.tabela());
        QString pedido, resposta, mensagem, recibo, data, tempo, protocolo;
        int codigo = 0;
        const QString enviado = util.EnviaNFe2g(QStringLiteral("SP"), assinada(util), pki_->nomeCertificado(),
                                                QStringLiteral("4.00"), pedido, resposta, codigo, mensagem, recibo, data, tempo);
        // These rejections are not visible when sending: the batch is received with 103, and the
        // reason comes with the receipt's second answer.
        ASSERT_EQ(codigo, 103) << c.cenario;
        // The first query answers that the batch is still being processed, so two are needed. The
        // protocol is emptied before each, which makes the check below about what the last call
        // wrote.
        for (int vez = 0; vez < 2; ++vez)
            protocolo.clear(), util.BuscaNFe2G(QStringLiteral("SP"), 2, enviado, recibo, pki_->nomeCertificado(),
                                               QStringLiteral("4.00"), pedido, resposta, codigo, mensagem, protocolo);
        EXPECT_EQ(codigo, c.esperado) << c.cenario;
        EXPECT_TRUE(mensagem.startsWith(QLatin1String(c.trechoMensagem))) << mensagem.toStdString();
        EXPECT_TRUE(protocolo.isEmpty()) << c.cenario;
    }

    // the authority checks the signature: a value changed after signing is refused
    AutoridadeFalsa sefaz;
    ASSERT_TRUE(sefaz.iniciar(*pki_, pasta_->path(), QStringLiteral("autoriza")));
    NFeUtil util = componente(sefaz.tabela());
    QString adulterada = assinada(util);
    // Altered after signing, so the signature sent no longer matches the amount. Unlike the cases
    // above this is refused on sending, with 297, and there is no receipt to ask about.
    adulterada.replace(QLatin1String("<vNF>100.00</vNF>"), QLatin1String("<vNF>10.00</vNF>"));
    QString pedido, resposta, mensagem, recibo, data, tempo;
    int codigo = 0;
    util.EnviaNFe2g(QStringLiteral("SP"), adulterada, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta, codigo,
                    mensagem, recibo, data, tempo);
    EXPECT_EQ(codigo, 297) << mensagem.toStdString();
    EXPECT_TRUE(recibo.isEmpty());
}

// The authority's own answers keep their three-digit codes, as 656 does here, while failures of
// the call itself have codes of the component. Each failure is provoked on a server or a setting
// of its own and must also give a message that the user can understand.
TEST_F(ComponenteNFe, FalhasDaChamadaFicamAcimaDeMil)
{
    // too many requests and a dropped connection
    {
        AutoridadeFalsa sefaz;
        ASSERT_TRUE(sefaz.iniciar(*pki_, pasta_->path(), QStringLiteral("consumo")));
        NFeUtil util = componente(sefaz.tabela());
        QString pedido, resposta, mensagem, ult, max;
        int codigo = 0, qtde = -1;
        // The status call returns its code, whereas distNSU hands it out through a parameter; both
        // have to report the same 656.
        EXPECT_EQ(util.ConsultaStatus2G(QStringLiteral("SP"), QStringLiteral("SP"), 2, pki_->nomeCertificado(), QStringLiteral("4.00"),
                                        pedido, resposta, mensagem),
                  656);
        util.distNSU(QStringLiteral("AN"), 2, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta, codigo, mensagem,
                     QStringLiteral("12345678000195"), QStringLiteral("35"), QStringLiteral("0"), ult, max, qtde);
        EXPECT_EQ(codigo, 656);
        // qtde starts at -1, so the 0 shows that a refused query sets the count too.
        EXPECT_EQ(qtde, 0);
    }
    // One server drops the connection, one answers too slowly and one behaves. All three run at
    // once, and each case picks its server by its address table.
    AutoridadeFalsa queda, lenta, normal;
    ASSERT_TRUE(queda.iniciar(*pki_, pasta_->path(), QStringLiteral("queda")));
    ASSERT_TRUE(lenta.iniciar(*pki_, pasta_->path(), QStringLiteral("lento")));
    ASSERT_TRUE(normal.iniciar(*pki_, pasta_->path(), QStringLiteral("autoriza")));

    struct Caso {
        const char *nome;
        QString tabela;
        QString ca;
        QString ws, uf;
        int esperado;
        const char *trecho;
    };
    const QString sp = QStringLiteral("SP");
    // The third case has a working server but trusts another CA, so the call must stop at the
    // server's certificate. The two RJ cases differ in the first state's letters: in small letters
    // it asks for the NFC-e service, as the message shows.
    const Caso casos[] = {
        {"queda", queda.tabela(), pki_->ca(), sp, sp, nfecodigo::FalhaRede, "Falha de comunicação com a SEFAZ"},
        {"demora", lenta.tabela(), pki_->ca(), sp, sp, nfecodigo::FalhaTempoEsgotado, "não respondeu no tempo limite de 1 s"},
        {"servidor desconhecido", normal.tabela(), pki_->outraCa(), sp, sp, nfecodigo::FalhaCertificadoServidor,
         "não é confiável"},
        // RJ is served by SVRS, its NFC-e too, at other addresses: the test table has neither
        {"sem endereço", normal.tabela(), pki_->ca(), QStringLiteral("RJ"), QStringLiteral("RJ"), nfecodigo::FalhaEnderecoAusente,
         "SVRS (NF-e, ambiente de homologação) não consta da tabela de endereços"},
        {"NFC-e", normal.tabela(), pki_->ca(), QStringLiteral("rj"), QStringLiteral("RJ"), nfecodigo::FalhaEnderecoAusente,
         "SVRS (NFC-e"},
        {"UF inválida", normal.tabela(), pki_->ca(), sp, QStringLiteral("XX"), nfecodigo::FalhaPedidoInvalido, "UF do emitente"},
    };
    for (const Caso &c : casos) {
        // Takes the usual settings with the case's table and changes the CA and the time limit, so
        // nothing else differs from the successful calls.
        AjustesNFeUtil a = componente(c.tabela).ajustes();
        a.caBundle = c.ca;
        // One second keeps the slow case short, and the message has to name it: 1000 ms is shown
        // as "1 s".
        a.tempoLimiteMs = 1000;
        NFeUtil util(a);
        QString pedido, resposta, mensagem;
        EXPECT_EQ(util.ConsultaStatus2G(c.ws, c.uf, 2, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta, mensagem),
                  c.esperado)
            << c.nome << ": " << mensagem.toStdString();
        // The expected pieces contain accents, so they are read as UTF-8 and not as Latin-1.
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << mensagem.toStdString();
    }

    // a company certificate the authority does not trust is refused
    QTemporaryDir outra;
    // A password different from the company's, so the file can be opened only through the store
    // given below with that same password.
    const QString senha = QStringLiteral("s") + pki_->senha();
    ASSERT_TRUE(pki_->exportarIntrusa(outra.filePath(QStringLiteral("intrusa.pfx")), senha));
    AjustesNFeUtil a = normal.ajustes(*pki_);
    a.pastaCertificados = outra.path();
    a.cofre = std::make_shared<CofreSenhasTeste>(senha);
    NFeUtil intrusa(a);
    QString pedido, resposta, mensagem;
    const int codigo = intrusa.ConsultaStatus2G(QStringLiteral("SP"), QStringLiteral("SP"), 2,
                                                QStringLiteral("OUTRA EMPRESA LTDA:99888777000166"), QStringLiteral("4.00"),
                                                pedido, resposta, mensagem);
    // Two codes are accepted because a server's refusal of the client certificate can reach the
    // client as a TLS error or just as a closed connection, depending on when it arrives.
    EXPECT_TRUE(codigo == nfecodigo::FalhaTls || codigo == nfecodigo::FalhaRede) << codigo << " " << mensagem.toStdString();
}

TEST_F(ComponenteNFe, EventosEInutilizacaoAssinadosEProcessados)
{
    AutoridadeFalsa sefaz;
    ASSERT_TRUE(sefaz.iniciar(*pki_, pasta_->path(), QStringLiteral("autoriza")));
    NFeUtil util = componente(sefaz.tabela());
    QString pedido, resposta, mensagem, protocolo, data;
    int codigo = 0, erros = 0;
    QString lista;

    // 135 is the authority's answer for an event registered and linked to the document. The result
    // joins the signed event with that answer, and its signature is on infEvento.
    QString proc = util.CancelaNFEvento(QStringLiteral("SP"), 2, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta,
                                        codigo, mensagem, chaveMinima(), QStringLiteral("135260000000001"),
                                        QStringLiteral("Cancelamento devido a erro de digitação"),
                                        QStringLiteral("2026-12-01T11:00:00-03:00"), protocolo, data);
    EXPECT_EQ(codigo, 135) << mensagem.toStdString();
    EXPECT_FALSE(protocolo.isEmpty());
    EXPECT_EQ(util.ValidaXML(proc, 9, mensagem, erros, lista), nfecodigo::ValidoEvento) << lista.toStdString();
    EXPECT_TRUE(verifica(proc, "infEvento"));

    // a correction text shorter than the layout allows is the authority's to refuse
    protocolo.clear();
    // The text of five letters is sent all the same and the refusal, 215, comes from the
    // authority. No event document may be returned then, and the protocol stays empty.
    proc = util.EnviaCCe2G(QStringLiteral("SP"), 2, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta, codigo,
                           mensagem, chaveMinima(), QStringLiteral("curto"), 1, 1, QStringLiteral("01/12/2026 11:30:00"),
                           protocolo, data);
    EXPECT_EQ(codigo, 215);
    EXPECT_TRUE(proc.isEmpty());
    EXPECT_TRUE(protocolo.isEmpty());
    // the time typed without offset takes the issuer's state's (SP: -03:00)
    EXPECT_TRUE(pedido.contains(QLatin1String("<dhEvento>2026-12-01T11:30:00-03:00</dhEvento>"))) << pedido.toStdString();
    // Runs with the accents option off and on; both must give a valid event. The text holds an
    // accent and an "&", which has to be escaped to keep the XML well-formed.
    for (int acentos : {0, 1}) {
        proc = util.EnviaCCe2G(QStringLiteral("SP"), 2, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta, codigo,
                               mensagem, chaveMinima(), QStringLiteral("Corrige o endereço de entrega & o CEP"), acentos,
                               2, QString(), protocolo, data);
        EXPECT_EQ(codigo, 135) << mensagem.toStdString();
        EXPECT_EQ(util.ValidaXML(proc, 10, mensagem, erros, lista), nfecodigo::ValidoEvento) << lista.toStdString();
        EXPECT_TRUE(proc.contains(QLatin1String("<nSeqEvento>2</nSeqEvento>")));
    }
    // A document takes at most 20 correction events, so number 21 is refused before anything is
    // sent, with the component's own code.
    util.EnviaCCe2G(QStringLiteral("SP"), 2, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta, codigo, mensagem,
                    chaveMinima(), QStringLiteral("Texto de correção suficiente"), 1, 21, QString(), protocolo, data);
    EXPECT_EQ(codigo, nfecodigo::FalhaPedidoInvalido);

    // Voids the numbers 124 to 126 of series 1.
    proc = util.InutilizaNroNF2G(QStringLiteral("SP"), 2, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta,
                                 codigo, mensagem, QStringLiteral("35"), QStringLiteral("26"), QStringLiteral("12345678000195"),
                                 QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("124"), QStringLiteral("126"),
                                 QStringLiteral("Nota fiscal inutilizada no sistema  de escrituracao fiscal da empresa"),
                                 protocolo, data);
    EXPECT_EQ(codigo, 102) << mensagem.toStdString();
    EXPECT_EQ(util.ValidaXML(proc, 11, mensagem, erros, lista), nfecodigo::ValidoEvento) << lista.toStdString();
    // The Id is put together from fixed-width parts: state 35, year 26, the CNPJ, model 55, series
    // 001 and the two numbers with nine digits each, 000000124 and 000000126. The series and
    // numbers are given without zeros and have to be filled up.
    EXPECT_TRUE(proc.contains(QLatin1String("Id=\"ID35261234567800019555001000000124000000126\"")));
    EXPECT_TRUE(verifica(proc, "infInut"));
    // The first number, 130, is above the last, 127, so the request is refused without asking the
    // authority.
    util.InutilizaNroNF2G(QStringLiteral("SP"), 2, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta, codigo,
                          mensagem, QStringLiteral("35"), QStringLiteral("26"), QStringLiteral("12345678000195"),
                          QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("130"), QStringLiteral("127"),
                          QStringLiteral("Faixa invertida de propósito"), protocolo, data);
    EXPECT_EQ(codigo, nfecodigo::FalhaPedidoInvalido);
}

// the receipt's protocol joins the document only when it is of its key,
// of its digest and in the NF-e's namespace
TEST_F(ComponenteNFe, ReciboSoJuntaOProtocoloDoResumoDoDocumentoNoEspacoDaNFe)
{
    // One scenario answers with a protocol for another digest, the other with a protocol in
    // another namespace. Both look like an authorisation.
    for (const char *cenario : {"outro-resumo", "outro-ns"}) {
        // Adds the scenario's name to any failure in this pass of the loop.
        SCOPED_TRACE(cenario);
        AutoridadeFalsa sefaz;
        ASSERT_TRUE(sefaz.iniciar(*pki_, pasta_->path(), QLatin1String(cenario)));
        NFeUtil util = componente(sefaz.tabela());
        QString pedido, resposta, mensagem, recibo, data, tempo, protocolo;
        int codigo = 0;
        const QString enviado = util.EnviaNFe2g(QStringLiteral("SP"), assinada(util), pki_->nomeCertificado(),
                                                QStringLiteral("4.00"), pedido, resposta, codigo, mensagem, recibo, data,
                                                tempo);
        ASSERT_EQ(codigo, 103) << mensagem.toStdString();
        QString proc;
        for (int vez = 0; vez < 2; ++vez)
            proc = util.BuscaNFe2G(QStringLiteral("SP"), 2, enviado, recibo, pki_->nomeCertificado(),
                                   QStringLiteral("4.00"), pedido, resposta, codigo, mensagem, protocolo);
        // The authority's raw answer does say 100. The component must still report an invalid
        // response, so a caller has to go by codigo and not search the answer for the status.
        EXPECT_TRUE(resposta.contains(QLatin1String("<cStat>100</cStat>"))) << resposta.toStdString();
        EXPECT_EQ(codigo, nfecodigo::FalhaRespostaInvalida) << mensagem.toStdString();
        // Nothing that could be stored as an authorised document may come out, neither the joined
        // text nor the protocol number.
        EXPECT_TRUE(proc.isEmpty());
        EXPECT_TRUE(protocolo.isEmpty());
    }
}

// an element of too many attributes is refused before the parser sees it;
// quoted values, comments and declarations do not count
TEST(LeituraXMLLimitada, AtributosDemaisSaoRecusadosAntesDaLeitura)
{
    // Builds one element with the given number of attributes. The declaration, the comment and the
    // CDATA section bring five more equals signs, so the case exactly at the limit would be
    // refused if those were counted.
    auto elemento = [](int atributos, const QByteArray &valor = "\"1\"") {
        QByteArray e = "<?xml version=\"1.0\"?><!-- a=1 b=2 --><raiz";
        // The names a0, a1 and so on differ because a repeated attribute would make the text
        // malformed and be refused for another reason.
        for (int i = 0; i < atributos; ++i)
            e += " a" + QByteArray::number(i) + "=" + valor;
        return e + "><![CDATA[x=1 y=2]]></raiz>";
    };
    // The first two cases stand on either side of the limit. The last has three attributes with
    // four equals signs inside each value, which count as three attributes.
    const struct {
        const char *nome;
        QByteArray texto;
        bool aceito;
    } casos[] = {
        {"no limite", elemento(xmlnfe::MaximoAtributosXML), true},
        {"um a mais", elemento(xmlnfe::MaximoAtributosXML + 1), false},
        {"50.000", elemento(50000), false},
        {"valores com sinais de igual", elemento(3, "\"a=b=c=d=e\""), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QString erro;
        const xmlnfe::Doc doc = xmlnfe::ler(c.texto, &erro);
        EXPECT_EQ(bool(doc), c.aceito) << erro.toStdString();
        // The message has to give the attribute count as the reason, so a refusal by the parser
        // itself would not pass. It also fixes the limit at 64.
        if (!c.aceito)
            EXPECT_TRUE(erro.contains(QStringLiteral("mais de 64 atributos"))) << erro.toStdString();
    }
}

TEST_F(ComponenteNFe, DistribuicaoEDownloadPelaChave)
{
    AutoridadeFalsa sefaz;
    ASSERT_TRUE(sefaz.iniciar(*pki_, pasta_->path(), QStringLiteral("autoriza")));
    NFeUtil util = componente(sefaz.tabela());
    QString pedido, resposta, mensagem, recibo, data, tempo, protocolo;
    int codigo = 0;
    // nothing yet for this key
    EXPECT_TRUE(util.DownloadNFWeb(pki_->nomeCertificado(), chaveMinima(), QStringLiteral("11.222.333/0001-81"), codigo, mensagem)
                    .isEmpty());
    // 137 means that no document was found, which is an answer of the authority and not a failure
    // of the call.
    EXPECT_EQ(codigo, 137);
    EXPECT_TRUE(mensagem.startsWith(QLatin1String("137 - ")));

    const QString enviado = util.EnviaNFe2g(QStringLiteral("SP"), assinada(util), pki_->nomeCertificado(), QStringLiteral("4.00"),
                                            pedido, resposta, codigo, mensagem, recibo, data, tempo);
    // Two queries again, since the first one answers that the batch is still being processed. The
    // document can be downloaded only once it is authorised.
    for (int vez = 0; vez < 2; ++vez)
        util.BuscaNFe2G(QStringLiteral("SP"), 2, enviado, recibo, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta,
                        codigo, mensagem, protocolo);
    ASSERT_EQ(codigo, 100);

    const QString baixado = util.DownloadNFWeb(pki_->nomeCertificado(), chaveMinima(), QStringLiteral("11222333000181"), codigo, mensagem);
    // A download that works is told by a message starting with 8000, so that is what is checked
    // here and not the code.
    EXPECT_TRUE(mensagem.startsWith(QLatin1String("8000"))) << mensagem.toStdString();
    EXPECT_TRUE(baixado.contains(QLatin1String("<nProt>") + protocolo));

    QString ult, max;
    int qtde = 0;
    // Starting from 0 asks for everything there is for this CNPJ. ult comes back as the last
    // number delivered and max as the highest that exists.
    const QString lista = util.distNSU(QStringLiteral("AN"), 2, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta,
                                       codigo, mensagem, QStringLiteral("11222333000181"), QStringLiteral("35"),
                                       QStringLiteral("0"), ult, max, qtde);
    EXPECT_EQ(codigo, 138) << mensagem.toStdString();
    EXPECT_EQ(qtde, 2);
    EXPECT_EQ(ult, QStringLiteral("000000000000002"));
    // Equal numbers mean that nothing is left to fetch; a lower ult would call for another query.
    EXPECT_EQ(max, ult);
    const QStringList linhas = lista.split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 2);
    // Each line has fixed columns: 15 digits of the NSU, a separator, the schema's name filled up
    // to 35 characters, another separator, and from index 52 the document. The two lines are the
    // summary and then the full document.
    EXPECT_EQ(linhas[0].left(15), QStringLiteral("000000000000001"));
    EXPECT_EQ(linhas[0].mid(16, 35).trimmed(), QStringLiteral("resNFe_v1.01.xsd"));
    EXPECT_EQ(linhas[1].mid(16, 35).trimmed(), QStringLiteral("procNFe_v4.00.xsd"));
    EXPECT_TRUE(linhas[1].mid(52).startsWith(QLatin1String("<nfeProc")));
    // the next query goes on from the last NSU
    util.distNSU(QStringLiteral("AN"), 2, pki_->nomeCertificado(), QStringLiteral("4.00"), pedido, resposta, codigo, mensagem,
                 QStringLiteral("11222333000181"), QStringLiteral("35"), ult, ult, max, qtde);
    EXPECT_EQ(codigo, 137);
    EXPECT_EQ(qtde, 0);
}

TEST_F(ComponenteNFe, IndentacaoEDanfeSemGerador)
{
    NFeUtil util = componente();
    int codigo = 0;
    QString mensagem;
    // Each level is set in by two blanks. Text that is not XML comes back as it was, with a code
    // that says so.
    const QString indentado = util.IdentaXML(QStringLiteral("<a><b>1</b></a>"), codigo, mensagem);
    EXPECT_EQ(codigo, nfecodigo::Indentado);
    EXPECT_TRUE(indentado.contains(QLatin1String("\n  <b>1</b>\n")));
    EXPECT_EQ(util.IdentaXML(QStringLiteral("não é xml"), codigo, mensagem), QStringLiteral("não é xml"));
    EXPECT_EQ(codigo, nfecodigo::NaoIndentado);

    // The generator is set through a free function and not on util, so it is emptied first: the
    // result must not depend on one registered earlier. Without it no file may be left behind
    // either.
    DefinirGeradorDANFE({});
    EXPECT_EQ(util.GeraPDFDANFE(nfeMinima(), QString(), {}, pasta_->filePath(QStringLiteral("x.pdf")), mensagem),
              nfecodigo::DanfeIndisponivel);
    EXPECT_FALSE(QFile::exists(pasta_->filePath(QStringLiteral("x.pdf"))));
}

} // namespace

namespace {

// every state has an authoriser whose services are all in the table, in
// both environments; the national environment has its own two
TEST(TabelaEnderecosNFe, CadaUfTemTodosOsServicosNosDoisAmbientes)
{
    // All 27 units of the federation. The table is checked against this list and the one of
    // services, so a missing row fails with the state and the service named.
    const char *ufs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                         "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    const char *servicos[] = {"NFeStatusServico4", "NFeAutorizacao4", "NFeRetAutorizacao4", "NFeRecepcaoEvento4",
                              "NFeInutilizacao4", "NFeConsultaProtocolo4"};
    for (const char *uf : ufs) {
        // 55 is the model of the NF-e and 65 that of the NFC-e. A state may have different
        // authorisers for the two, as PE does not need to share its answer between them.
        const QString aut = enderecosnfe::autorizador(QLatin1String(uf), 55);
        EXPECT_FALSE(aut.isEmpty());
        EXPECT_FALSE(enderecosnfe::codigoUf(QLatin1String(uf)).isEmpty()) << uf;
        for (const char *s : servicos) {
            // The empty first argument means no table of the company's own, so the built-in
            // addresses are tested. Environment 1 is production and 2 homologation; they must
            // differ, or a trial document could reach the real service.
            const QString producao = enderecosnfe::endereco({}, aut, 55, 1, QLatin1String(s));
            const QString homologacao = enderecosnfe::endereco({}, aut, 55, 2, QLatin1String(s));
            EXPECT_TRUE(producao.startsWith(QLatin1String("https://"))) << uf << " " << s;
            EXPECT_TRUE(homologacao.startsWith(QLatin1String("https://"))) << uf << " " << s;
            EXPECT_NE(producao, homologacao) << uf << " " << s;
        }
        // For the NFC-e the authorisation service alone is checked, in both environments.
        for (int ambiente : {1, 2})
            EXPECT_FALSE(enderecosnfe::endereco({}, enderecosnfe::autorizador(QLatin1String(uf), 65), 65, ambiente,
                                                QStringLiteral("NFeAutorizacao4"))
                             .isEmpty())
                << uf;
    }
    // The authoriser need not be the state itself: RJ uses the shared SVRS, MA uses SVAN, and MG
    // has its own.
    EXPECT_EQ(enderecosnfe::autorizador(QStringLiteral("RJ"), 55), QStringLiteral("SVRS"));
    EXPECT_EQ(enderecosnfe::autorizador(QStringLiteral("MA"), 55), QStringLiteral("SVAN"));
    EXPECT_EQ(enderecosnfe::autorizador(QStringLiteral("MG"), 55), QStringLiteral("MG"));
    // the states with an NFC-e authoriser of their own
    for (const char *uf : {"AM", "GO", "MG", "MS", "MT", "PE", "PR", "RS", "SP"})
        EXPECT_EQ(enderecosnfe::autorizador(QLatin1String(uf), 65), QLatin1String(uf));
    EXPECT_EQ(enderecosnfe::autorizador(QStringLiteral("RJ"), 65), QStringLiteral("SVRS"));
    EXPECT_EQ(enderecosnfe::endereco({}, QStringLiteral("MG"), 65, 2, QStringLiteral("NFeAutorizacao4")),
              QStringLiteral("https://hnfce.fazenda.mg.gov.br/nfce/services/NFeAutorizacao4"));
    // where the consumer checks the NFC-e: every state, both environments
    for (const char *uf : ufs)
        for (int ambiente : {1, 2}) {
            // The QR address has to carry a scheme because a phone opens it directly. The address
            // printed for the key may lack one, as RS's does, so it is only required not to be
            // empty.
            const enderecosnfe::ConsultaNFCe c = enderecosnfe::consultaNFCe(QLatin1String(uf), ambiente);
            EXPECT_TRUE(c.qrCode.startsWith(QLatin1String("http"))) << uf;
            EXPECT_FALSE(c.urlChave.isEmpty()) << uf;
        }
    // The state is given in small letters here, so the lookup must not depend on the case.
    EXPECT_EQ(enderecosnfe::consultaNFCe(QStringLiteral("rs"), 1).urlChave, QStringLiteral("www.sefaz.rs.gov.br/nfce/consulta"));
    // the homologation's own consult addresses, as the authorities publish them
    const struct {
        const char *uf, *urlChave;
    } homologacao[] = {
        {"BA", "http://hinternet.sefaz.ba.gov.br/nfce/consulta"},
        {"MG", "https://hportalsped.fazenda.mg.gov.br/portalnfce"},
        {"MT", "http://homologacao.sefaz.mt.gov.br/nfce/consultanfce"},
        {"PB", "www.receita.pb.gov.br/nfcehom"},
        {"SC", "https://hom.sat.sef.sc.gov.br/nfce/consulta"},
        {"SE", "http://www.hom.nfe.se.gov.br/nfce/consulta"},
        {"SP", "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica"},
        {"TO", "http://homologacao.sefaz.to.gov.br/nfce/consulta.jsf"},
        {"AP", "www.sefaz.ap.gov.br/nfce/consulta"},
    };
    for (const auto &h : homologacao)
        EXPECT_EQ(enderecosnfe::consultaNFCe(QLatin1String(h.uf), 2).urlChave, QLatin1String(h.urlChave)) << h.uf;
    // In homologation AP has the same kind of printed address as the list above shows, while the
    // QR code points to a path of its own, nfcehml.
    EXPECT_EQ(enderecosnfe::consultaNFCe(QStringLiteral("AP"), 2).qrCode,
              QStringLiteral("https://www.sefaz.ap.gov.br/nfcehml/nfce.php"));
    // The two-digit codes are the ones a document's key starts with: 35 for SP, as in the key used
    // by the tests above.
    EXPECT_EQ(enderecosnfe::codigoUf(QStringLiteral("RO")), QStringLiteral("11"));
    EXPECT_EQ(enderecosnfe::codigoUf(QStringLiteral("SP")), QStringLiteral("35"));
    // The national environment, AN, is asked for two services only: events and the distribution of
    // documents.
    for (int ambiente : {1, 2})
        for (const char *s : {"NFeRecepcaoEvento4", "NFeDistribuicaoDFe"})
            EXPECT_FALSE(enderecosnfe::endereco({}, QStringLiteral("AN"), 55, ambiente, QLatin1String(s)).isEmpty()) << s;
}

} // namespace

namespace {

TEST(SeletorCertificadoJanela, MostraTitularCnpjEValidadeEDevolveALinhaEscolhida)
{
    CertificadoArquivo a, b;
    a.nome = QStringLiteral("EMPRESA A LTDA:11111111000191");
    a.cnpj = QStringLiteral("11111111000191");
    a.validoAte = QStringLiteral("31/12/2027");
    b.nome = QStringLiteral("EMPRESA B LTDA:22222222000191");
    b.cnpj = QStringLiteral("22222222000191");
    b.validoAte = QStringLiteral("01/01/2020");
    // The flag is set by hand; the window is expected to show it after the holder's name and does
    // not have to work it out from the date.
    b.vencido = true;
    QStringList vistos;
    // Queued before the window opens, because escolher runs it modally and does not return until
    // it is closed. The timer fires inside that loop, reads the table, picks a row and accepts.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto *t = d->findChild<QTableWidget *>(QStringLiteral("tabelaCertificados"));
        ASSERT_NE(t, nullptr);
        // Collects the holder, the CNPJ and the expiry date from columns 0, 1 and 3, to be
        // compared after the window has closed.
        for (int i = 0; i < t->rowCount(); ++i)
            vistos << t->item(i, 0)->text() + QLatin1Char('|') + t->item(i, 1)->text() + QLatin1Char('|') + t->item(i, 3)->text();
        t->selectRow(1);
        d->accept();
    });
    SeletorCertificadoJanela seletor;
    // The answer is the index in the list that was passed in: selecting the second row gives 1.
    EXPECT_EQ(seletor.escolher({a, b}), 1);
    EXPECT_EQ(vistos, QStringList({QStringLiteral("EMPRESA A LTDA:11111111000191|11111111000191|31/12/2027"),
                                   QStringLiteral("EMPRESA B LTDA:22222222000191 (vencido)|22222222000191|01/01/2020")}));
}

} // namespace
