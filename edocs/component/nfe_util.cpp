/*
 * Issues NF-e and NFC-e documents and follows them up with the tax authorities. A web-service
 * operation checks its arguments, gets the certificate from carregar, builds its request as text
 * and hands it to chamar, which posts it in a SOAP envelope; several then join the signed text and
 * the reply into one document to archive. Results come back in reference parameters, so callers
 * look at codigo before the returned text. The last certificate opened stays in the object, while
 * the DANFE drawer is process-wide behind a mutex. Sending takes two calls in order: EnviaNFe2g
 * for the receipt, then BuscaNFe2G for the protocol.
 */
#include "nfe_util.h"

#include "nfce_qrcode.h"

#include "core/config/deployment.h"
#include "core/net/http_client.h"
#include "edocs/component/certificates.h"
#include "edocs/component/nfe_util_chamada.h"
#include "edocs/component/schemas.h"
#include "edocs/component/signing.h"
#include "edocs/component/webservice_table.h"
#include "edocs/component/xml_tools.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

#include <libxml/parser.h>

#include <zlib.h>

#include <algorithm>
#include <exception>

namespace {

// Written into the requests and compared with the elements of the replies in BuscaNFe2G, so both
// sides change with it.
constexpr const char NsNFe[] = "http://www.portalfiscal.inf.br/nfe";

// True for one or more digits 0 to 9. A negative `tamanho` accepts any length, but an empty text
// still fails, so callers need no separate test for it.
bool soDigitos(const QString &s, int tamanho = -1)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch() && (tamanho < 0 || s.size() == tamanho);
}

// The comparison with the upper case keeps an identifier without letters out of the NFC-e: "sp"
// gives 65, while "SP", "35" and an empty text give 55.
int modeloDoServico(const QString &ws)
{
    // the NFC-e's identifiers come in lower case
    return !ws.isEmpty() && ws == ws.toLower() && ws != ws.toUpper() ? 65 : 55;
}

// A version of blanks only counts as not given, so a request never carries an empty versao
// attribute.
QString versaoOu(const QString &v, const char *padrao)
{
    const QString t = v.trimmed();
    return t.isEmpty() ? QString::fromLatin1(padrao) : t;
}

QString codigoMensagem(const QString &cStat, const QString &xMotivo) { return cStat + QStringLiteral(" - ") + xMotivo; }

// the element serialised without declaration, its own namespace declared
// on it when it came from an ancestor (a protocol inside its answer)
QByteArray isolar(xmlNode *no)
{
    // Only the declarations on the node itself are looked at, because libxml2 writes those and not
    // the ancestors'. Without the added one, a protNFe cut out of its answer would be read back
    // outside its namespace.
    if (no->ns) {
        bool declarado = false;
        // Address and prefix must both match: the same address declared under another prefix does
        // not cover the name as this node writes it.
        for (xmlNs *d = no->nsDef; d; d = d->next)
            declarado = declarado || (xmlStrEqual(d->href, no->ns->href) && xmlStrEqual(d->prefix, no->ns->prefix));
        // This changes the tree, not just the text; a second call on the same node finds the
        // declaration and adds nothing.
        if (!declarado)
            xmlNewNs(no, no->ns->href, no->ns->prefix);
    }
    return xmlnfe::gravarNo(no->doc, no);
}

// The batch number is the clock in milliseconds, cut by the modulo to the 15 digits the layout
// allows. Today's values have 13 digits, so the cut changes nothing yet.
QString idLote()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000000000000LL);
}

// Unpacks a docZip: base64 around a gzip stream around UTF-8 XML. Anything that does not reach the
// end of the stream gives an empty text, which distribuicao takes as a failure.
QString gunzip(const QByteArray &base64)
{
    const QByteArray dados = QByteArray::fromBase64(base64.trimmed());
    z_stream z{};
    // The 16 added to the window bits makes zlib expect a gzip header and trailer; MAX_WBITS alone
    // would expect zlib's own wrapper and reject the data.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return {};
    QByteArray saida;
    char buf[16384];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        // The whole input was given before the loop; each round only offers the same 16 KiB buffer
        // again and appends what inflate filled of it.
        z.next_out = reinterpret_cast<Bytef *>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        // A truncated or empty input ends here too: inflate can make no progress and answers
        // Z_BUF_ERROR. The part already unpacked is dropped by the final test.
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        saida.append(buf, int(sizeof buf - z.avail_out));
        // A small compressed text can expand enormously, so the unpacking stops past 64 MiB. With
        // more still to come rc is Z_OK at that point, and the result is empty rather than cut
        // short.
        if (saida.size() > 64 * 1024 * 1024)
            break;
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? QString::fromUtf8(saida) : QString();
}

// an event time as the layout wants it (yyyy-mm-ddThh:mm:ss±hh:mm); a time
// typed as dd/mm/yyyy hh:mm[:ss], or none, takes the offset of the
// issuer's state at that moment
QString dataHoraEvento(const QString &informada, const QString &uf)
{
    const QString t = informada.trimmed();
    static const QRegularExpression completa(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}[+-]\\d{2}:\\d{2}$"));
    // A time already in the layout's form goes through as typed, with the offset it carries,
    // whatever the state.
    if (completa.match(t).hasMatch())
        return t;
    // The zone is that of the issuer's state, not of the computer, which may be set to another
    // one.
    const QTimeZone fuso(enderecosnfe::fusoUf(uf));
    QDateTime quando;
    if (t.isEmpty()) {
        quando = QDateTime::currentDateTime().toTimeZone(fuso);
    } else {
        // The formats are tried in order and the first valid one wins. What was typed is read as
        // the state's wall clock: 14:30 in a state three hours behind UTC becomes T14:30:00-03:00,
        // without any shift of the hour.
        for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss"}) {
            const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
            if (d.isValid()) {
                quando = QDateTime(d.date(), d.time(), fuso);
                break;
            }
        }
    }
    // A text in none of the formats, or with an impossible day or hour, gives an empty result,
    // which evento turns into FalhaPedidoInvalido.
    if (!quando.isValid())
        return {};
    // The offset is asked of the moment itself, not of the zone in general, so a period of
    // daylight saving gets its own.
    const int off = quando.offsetFromUtc();
    const QString sinal = off < 0 ? QStringLiteral("-") : QStringLiteral("+");
    // The sign is written apart and the minutes are taken without it: -12600 seconds give 210
    // minutes, 3 and 30, hence "-03:30". Dividing the signed value would put a minus in both
    // fields.
    const int m = std::abs(off) / 60;
    return quando.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + sinal
           + QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// Keeps the certificate passwords sealed in the installation's settings, one entry per certificate
// file. An installation that cannot seal or read them goes on working without memory: no exception
// of the standard kind leaves this class.
class CofreInstalacao : public CofreSenhasCertificado
{
public:
    // An unknown certificate and a password that cannot be unsealed both answer empty; the caller
    // learns which by trying to open the file.
    QString senha(const QByteArray &impressao) const override
    {
        try {
            const Deployment &d = Deployment::current();
            const QString selada = d.value(chave(impressao));
            return selada.isEmpty() ? QString() : d.unseal(selada);
        } catch (const std::exception &) {
            return {};
        }
    }
    void guardar(const QByteArray &impressao, const QString &senha) override
    {
        try {
            Deployment &d = Deployment::current();
            // The sealing runs before the value is stored, so when it throws nothing is written,
            // and never the plain password.
            d.setValue(chave(impressao), d.seal(senha));
        } catch (const std::exception &) {
            // no installation key: the password is asked again next time
        }
    }

private:
    // The entry is named by the fingerprint of the file's content, not by its path.
    static QString chave(const QByteArray &impressao)
    {
        return QStringLiteral("CERTIFICADOS/") + QString::fromLatin1(impressao);
    }
};

// Being local to the function, the mutex is built on the first call, so a drawer registered during
// the start-up of another module finds it ready.
QMutex &travaDanfe()
{
    static QMutex m;
    return m;
}
// The one drawer of the process, empty until somebody registers it. It is read and replaced only
// with travaDanfe held.
GeradorDANFE &geradorDanfe()
{
    static GeradorDANFE g;
    return g;
}

// SHA-1 of the file's bytes in hexadecimal. A certificate file that is renamed or moved keeps its
// stored password; one with new content under the old name has none yet.
QByteArray impressaoArquivo(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// A file that cannot be opened, or is larger than 1 MiB, reads as empty, the same as an empty one.
// Certificados and carregar skip such files, so a stray large file in the folder is not loaded
// into memory.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024)
        return {};
    return f.readAll();
}

} // namespace

namespace nfeinterno {
// Gives the file-local helper a name that other sources can link to, so the events of other
// operations take their time by the same rules.
QString DataHoraEvento(const QString &informada, const QString &uf) { return dataHoraEvento(informada, uf); }
QByteArray Isolar(xmlNode *no) { return isolar(no); }
} // namespace nfeinterno

// Each call makes a new object, but they hold no state: a password stored through one is found
// through another, since both go to the deployment's settings.
std::shared_ptr<CofreSenhasCertificado> CofreSenhasInstalacao() { return std::make_shared<CofreInstalacao>(); }

// Leaves the picker unset: an NFeUtil built from these settings alone can sign and send, but
// PegaNomeCertificado answers that no choice is available.
AjustesNFeUtil AjustesNFeUtil::daInstalacao()
{
    AjustesNFeUtil a;
    try {
        const Deployment &d = Deployment::current();
        // Without a configured folder, the certificates are looked for in "certificados" under the
        // deployment's drive C root.
        a.pastaCertificados = d.value(QStringLiteral("NFE/PASTA_CERTIFICADOS"),
                                      QDir(d.driveCRoot()).filePath(QStringLiteral("certificados")));
        a.caBundle = d.value(QStringLiteral("NFE/CA_AUTORIDADES"));
        a.tabelaEnderecos = d.value(QStringLiteral("NFE/TABELA_ENDERECOS"));
    } catch (const std::exception &) {
    }
    // Set outside the try, so the vault exists even when the deployment's settings could not be
    // read.
    a.cofre = CofreSenhasInstalacao();
    return a;
}

// The new drawer replaces the earlier one; an empty function withdraws it, and GeraPDFDANFE then
// answers DanfeIndisponivel. A drawing already under way goes on with its own copy.
void DefinirGeradorDANFE(GeradorDANFE gerador)
{
    QMutexLocker g(&travaDanfe());
    geradorDanfe() = std::move(gerador);
}

NFeUtil::NFeUtil(AjustesNFeUtil ajustes) : ajustes_(std::move(ajustes))
{
    // From here on the vault is never null, and the methods below use it without a test.
    if (!ajustes_.cofre)
        ajustes_.cofre = CofreSenhasInstalacao();
}

NFeUtil::~NFeUtil() = default;

// ---------------------------------------------------------------- certificates

QList<CertificadoArquivo> NFeUtil::Certificados() const
{
    // The list shows what can be chosen, not only what can be opened: a file with an unknown
    // password stays in it under its file name, so that the user can pick it and then be asked for
    // the password.
    QList<CertificadoArquivo> r;
    for (const QString &arq : certnfe::arquivos(ajustes_.pastaCertificados)) {
        const QByteArray bytes = lerArquivo(arq);
        if (bytes.isEmpty())
            continue;
        const QByteArray impressao = impressaoArquivo(bytes);
        certnfe::CertificadoA1 c;
        certnfe::Abertura a = certnfe::abrir(bytes, ajustes_.cofre->senha(impressao), c);
        // When the stored password does not open the file, an empty one is tried, for files
        // exported without a password.
        if (a == certnfe::Abertura::SenhaErrada)
            a = certnfe::abrir(bytes, QString(), c);
        if (a == certnfe::Abertura::NaoPkcs12)
            continue;
        CertificadoArquivo d;
        if (a == certnfe::Abertura::Aberto) {
            d = certnfe::descrever(c.x509.get(), arq);
        } else {
            // The holder is inside the encrypted part, so until the password is known the file
            // name stands in for it.
            d.arquivo = arq;
            d.nome = QFileInfo(arq).fileName();
            d.titular = QStringLiteral("(informe a senha para ver o titular)");
        }
        // The fingerprint goes along with the entry, so PegaNomeCertificado reads and stores the
        // password under it without hashing the file again.
        d.impressao = impressao;
        r << d;
    }
    return r;
}

// The last certificate that carregar opened, with what is needed to tell whether it may be used
// again: the file's time and size when it was read.
struct NFeUtil::Aberto {
    // The name as it was asked for, trimmed, which may differ in case from the one in the
    // certificate.
    QString nome;
    QString arquivo;
    QDateTime alterado;
    qint64 tamanho = 0;
    std::shared_ptr<const Certificado> certificado;
};

// Finds the certificate by name in the folder and opens it with its stored password, without
// asking the user anything. Null means failure, with codigo and mensagem set; otherwise codigo is
// 0. The result is shared, so a caller's copy outlives a later change of the kept one.
std::shared_ptr<const NFeUtil::Certificado> NFeUtil::carregar(const QString &nome, int &codigo, QString &mensagem) const
{
    const QString procurado = nome.trimmed();
    // The failure code is set beforehand, so the paths that return null only have to add their
    // message; both successful returns set 0.
    codigo = nfecodigo::FalhaCertificadoCliente;
    if (procurado.isEmpty()) {
        mensagem = QStringLiteral("Nome do titular do certificado digital não informado.");
        return nullptr;
    }
    // This comparison is exact while the search below ignores case: a name in other capitals
    // merely misses the kept certificate and is searched again.
    if (aberto_ && aberto_->nome == procurado) {
        const QFileInfo f(aberto_->arquivo);
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        // The kept certificate is used again only while its file has the same time and size and
        // the present moment lies within its validity. Without the last test, a program left
        // running would go on signing after the certificate expired.
        if (f.exists() && f.lastModified() == aberto_->alterado && f.size() == aberto_->tamanho
            && agora >= aberto_->certificado->validoDe && agora <= aberto_->certificado->validoAte) {
            codigo = 0;
            return aberto_->certificado;
        }
        aberto_.reset();
    }
    bool achouVencido = false;
    for (const QString &arq : certnfe::arquivos(ajustes_.pastaCertificados)) {
        const QByteArray bytes = lerArquivo(arq);
        // The password comes from the vault alone. A protected file therefore has to be opened
        // once through PegaNomeCertificado on this installation before it can be found here.
        const QString senha = ajustes_.cofre->senha(impressaoArquivo(bytes));
        auto tentativa = std::make_shared<Certificado>();
        if (bytes.isEmpty() || certnfe::abrir(bytes, senha, *tentativa) != certnfe::Abertura::Aberto)
            continue;
        tentativa->dados = certnfe::descrever(tentativa->x509.get(), arq);
        // The name may be the certificate's common name or the holder's name alone; a match with
        // either is enough.
        if (tentativa->dados.nome.compare(procurado, Qt::CaseInsensitive) != 0
            && tentativa->dados.titular.compare(procurado, Qt::CaseInsensitive) != 0)
            continue;
        // An expired certificate is noted and passed over instead of ending the search, since its
        // renewal may lie in the same folder under the same name.
        if (tentativa->dados.vencido) {
            achouVencido = true;
            continue;
        }
        const QFileInfo f(arq);
        // Kept under the name searched for, not the certificate's own, so the next call with the
        // same text finds it at once.
        aberto_ = std::make_shared<Aberto>(Aberto{procurado, arq, f.lastModified(), f.size(), tentativa});
        codigo = 0;
        return tentativa;
    }
    // Having met an expired one gives the user the real reason; otherwise the name is missing, or
    // the stored password did not open its file.
    mensagem = achouVencido
                   ? QStringLiteral("O certificado digital \"%1\" está fora do prazo de validade.").arg(procurado)
                   : QStringLiteral("O certificado digital \"%1\" não foi encontrado na pasta de certificados ou a sua "
                                    "senha não foi informada: selecione o certificado novamente.")
                         .arg(procurado);
    return nullptr;
}

// Lets the user choose a certificate and makes sure its password is known, so that carregar can
// later open it unattended. `certificado` changes only on success, and a return other than
// CertificadoEscolhido has its reason in `mensagem`.
int NFeUtil::PegaNomeCertificado(QString &certificado, QString &mensagem)
{
    const QString pasta = ajustes_.pastaCertificados;
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        mensagem = QStringLiteral("A pasta dos certificados digitais não existe: %1").arg(pasta);
        return nfecodigo::CertificadoPastaInvalida;
    }
    if (!ajustes_.seletor) {
        mensagem = QStringLiteral("A escolha de certificado não está disponível aqui.");
        return nfecodigo::CertificadoPastaInvalida;
    }
    const QList<CertificadoArquivo> lista = Certificados();
    if (lista.isEmpty()) {
        mensagem = QStringLiteral("Nenhum certificado digital (arquivo .pfx ou .p12) na pasta %1.").arg(pasta);
        return nfecodigo::CertificadoNenhum;
    }
    const int i = ajustes_.seletor->escolher(lista);
    // Any index outside the list counts as giving up, not just a negative one.
    if (i < 0 || i >= lista.size()) {
        mensagem = QStringLiteral("Nenhum certificado foi selecionado.");
        return nfecodigo::CertificadoCancelado;
    }
    const CertificadoArquivo &escolhido = lista[i];
    const QByteArray bytes = lerArquivo(escolhido.arquivo);
    certnfe::CertificadoA1 c;
    // The stored password is tried first, so a certificate used before is chosen without a prompt.
    QString senha = ajustes_.cofre->senha(escolhido.impressao);
    bool pedida = false;
    certnfe::Abertura a = certnfe::abrir(bytes, senha, c);
    // Asks until a password opens the file or the user gives up. `pedida` is false for the first
    // prompt and true for the following ones, which lets the prompt say that the last password was
    // wrong.
    while (a == certnfe::Abertura::SenhaErrada) {
        if (!ajustes_.seletor->pedirSenha(escolhido, pedida, senha)) {
            mensagem = QStringLiteral("A senha do certificado não foi informada.");
            return nfecodigo::CertificadoCancelado;
        }
        pedida = true;
        a = certnfe::abrir(bytes, senha, c);
    }
    // Reached with an open certificate or with a file that is no PKCS#12; a wrong password cannot
    // get past the loop.
    if (a != certnfe::Abertura::Aberto) {
        mensagem = QStringLiteral("O arquivo %1 não é um certificado digital A1 válido.").arg(escolhido.arquivo);
        return nfecodigo::CertificadoSenhaInvalida;
    }
    // A password is stored only when it was typed now and has opened the file, so a mistyped one
    // never replaces a good one.
    if (pedida)
        ajustes_.cofre->guardar(escolhido.impressao, senha);
    // Described again now that it is open: the entry in the list may have carried only the file
    // name. An expired certificate can still be chosen, with a warning in the message, but
    // carregar will not use it.
    const CertificadoArquivo d = certnfe::descrever(c.x509.get(), escolhido.arquivo);
    certificado = d.nome;
    mensagem = d.vencido ? QStringLiteral("Certificado selecionado: %1 (ATENÇÃO: vencido em %2)").arg(d.nome, d.validoAte)
                         : QStringLiteral("Certificado selecionado: %1 (válido até %2)").arg(d.nome, d.validoAte);
    return nfecodigo::CertificadoEscolhido;
}

// ---------------------------------------------------------------- signing and validation

QString NFeUtil::Assinar(const QString &documento, const QString &elemento, const QString &certificado, int &codigo,
                         QString &mensagem)
{
    // Every failure gives the document back exactly as it came in, so the text alone does not show
    // whether it was signed: codigo must be Assinado.
    QString erro;
    xmlnfe::Doc doc = xmlnfe::ler(documento, &erro);
    if (!doc) {
        codigo = nfecodigo::AssinaturaDocumentoInvalido;
        mensagem = QStringLiteral("Documento XML inválido para assinatura: %1").arg(erro);
        return documento;
    }
    const auto c = carregar(certificado, codigo, mensagem);
    if (!c) {
        // The code that carregar set belongs to the web-service calls and is replaced by the
        // signing one; its message is kept, since it names the real cause.
        codigo = nfecodigo::AssinaturaCertificado;
        return documento;
    }
    const QByteArray nome = elemento.trimmed().toUtf8();
    codigo = assinaturanfe::assinar(doc.get(), nome.constData(), *c, mensagem);
    if (codigo != nfecodigo::Assinado)
        return documento;
    // Written from the tree that now holds the signature. Changing this text inside the signed
    // element afterwards makes its digest fail.
    return QString::fromUtf8(xmlnfe::gravar(doc.get()));
}

// Prepares an NFC-e for sending in one step: the QR code group goes in first and the signature
// after it. On any failure the document returns as it came, without either.
QString NFeUtil::AssinarNFCe400(const QString &documento, const QString &certificado, int ambiente,
                               const QString &idCsc, const QString &csc, const QString &urlQRCode,
                               const QString &urlChave, int &codigo, QString &mensagem)
{
    const QByteArray texto = documento.toUtf8();
    const QString chave = ChaveDoDocumentoNFCe(texto);
    if (chave.isEmpty()) {
        codigo = nfecodigo::AssinaturaDocumentoInvalido;
        mensagem = QStringLiteral("Documento XML inválido para assinatura: NFCe sem chave de acesso.");
        return documento;
    }
    // The key begins with the state's code: one starting with 35 gives SP, whose consult addresses
    // apply for this environment. An address passed by the caller goes before the state's.
    const enderecosnfe::ConsultaNFCe daUf = enderecosnfe::consultaNFCe(enderecosnfe::siglaUf(chave.left(2)), ambiente);
    const QString enderecoQR = urlQRCode.trimmed().isEmpty() ? daUf.qrCode : urlQRCode.trimmed();
    const QString enderecoChave = urlChave.trimmed().isEmpty() ? daUf.urlChave : urlChave.trimmed();
    const QRCodeNFCe qr = MontarQRCodeNFCe(enderecoQR, chave, ambiente, idCsc, csc);
    // The QR code is settled before the document is touched, so a missing address or CSC ends the
    // call here with its own message.
    if (!qr.ok) {
        codigo = nfecodigo::AssinaturaElementoAusente;
        mensagem = qr.mensagem;
        return documento;
    }
    // The layout wants infNFe, infNFeSupl and Signature in this order, hence the group before the
    // signing. The signature is made of infNFe alone, so the QR code does not enter its digest.
    const QByteArray comQR = AcrescentarInfNFeSupl(texto, qr.texto, enderecoChave);
    const QString assinado = Assinar(QString::fromUtf8(comQR), QStringLiteral("infNFe"), certificado, codigo, mensagem);
    // When the signing fails, Assinar hands back the text with the group already in it; the caller
    // gets its own document instead.
    return codigo == nfecodigo::Assinado ? assinado : documento;
}

// `url` works both ways: it comes in as the consult address, blank to use the state's, and leaves
// as the complete QR text. On failure it keeps what it had.
int NFeUtil::geraUrlNFCe(const QString &idToken, const QString &csc, const QString &versaoQRCode,
                         const QString &documento, QString &url, QString &mensagem)
{
    const QByteArray texto = documento.toUtf8();
    const QString chave = ChaveDoDocumentoNFCe(texto);
    const int ambiente = AmbienteDoDocumentoNFCe(texto);
    // Key and environment both come from the document, never from the caller, so the address and
    // the hash belong to this very NFC-e.
    if (chave.isEmpty() || ambiente == 0) {
        mensagem = QStringLiteral("Documento XML inválido: NFCe sem chave de acesso ou ambiente.");
        return nfecodigo::UrlNFCeDocumentoInvalido;
    }
    // version 2 is the one in force; the register may hold it as "2", "2.00" or "200"
    const QString versao = versaoQRCode.trimmed();
    // A blank version passes as version 2; another one is refused before any address is looked up.
    if (!versao.isEmpty() && versao != QLatin1String("2") && versao != QLatin1String("2.00") &&
        versao != QLatin1String("200")) {
        mensagem = QStringLiteral("Versão do QRCode não suportada: %1. Informe a versão 2 no cadastro da empresa.")
                       .arg(versao);
        return nfecodigo::UrlNFCeVersaoQRCode;
    }
    const QString endereco = url.trimmed().isEmpty()
                                 ? enderecosnfe::consultaNFCe(enderecosnfe::siglaUf(chave.left(2)), ambiente).qrCode
                                 : url.trimmed();
    if (endereco.isEmpty()) {
        mensagem = QStringLiteral("Atenção: Endereço de consulta da NFCe não encontrado !");
        return nfecodigo::UrlNFCeSemEndereco;
    }
    const QRCodeNFCe qr = MontarQRCodeNFCe(endereco, chave, ambiente, idToken, csc);
    if (!qr.ok) {
        mensagem = qr.mensagem;
        return nfecodigo::UrlNFCeSemCsc;
    }
    url = qr.texto;
    mensagem = QStringLiteral("URL de consulta da NFCe gerada.");
    return nfecodigo::UrlNFCeGerada;
}

// Draws the QR code of the text as a black and white PNG in `arquivo`. The scale is held between 1
// and 16, so zero or a negative value draws at the smallest size.
int NFeUtil::geraQRCode(const QString &url, int escala, const QString &arquivo, QString &mensagem)
{
    const MatrizQR matriz = MatrizQRCode(url.trimmed());
    // A side of 0 means an empty text or one too long for a QR code, and the message tells the two
    // apart.
    if (matriz.lado == 0) {
        mensagem = url.trimmed().isEmpty() ? QStringLiteral("URL do QRCode não informada.")
                                           : QStringLiteral("URL longa demais para um QRCode.");
        return nfecodigo::QRCodeTextoInvalido;
    }
    // The quiet zone of four modules that readers need around the code; the matrix comes without
    // it.
    constexpr int margem = 4;
    const int pixels = 4 * std::clamp(escala, 1, 16);
    // A code of 21 modules at scale 1 takes 4 pixels a module: (21 + 8) * 4 gives an image of 116
    // pixels a side.
    const int lado = (matriz.lado + 2 * margem) * pixels;
    QImage imagem(lado, lado, QImage::Format_Mono);
    imagem.setColor(0, qRgb(255, 255, 255));
    imagem.setColor(1, qRgb(0, 0, 0));
    // The whole image starts as colour 0, white, so the margin and the light modules need no
    // drawing.
    imagem.fill(0);
    // Each dark module becomes a filled square. At scale 1 the module at 0,0 covers the pixels 16
    // to 19 in both directions, just inside the margin.
    for (int y = 0; y < matriz.lado; ++y)
        for (int x = 0; x < matriz.lado; ++x)
            if (matriz.escuro(x, y))
                for (int py = 0; py < pixels; ++py)
                    for (int px = 0; px < pixels; ++px)
                        imagem.setPixel((x + margem) * pixels + px, (y + margem) * pixels + py, 1);
    QSaveFile destino(arquivo);
    // The tests run from left to right and stop at the first failure. QSaveFile writes to a
    // temporary file that takes the final name only on commit, so a failed save leaves an earlier
    // image as it was.
    if (arquivo.trimmed().isEmpty() || !destino.open(QIODevice::WriteOnly) || !imagem.save(&destino, "PNG") ||
        !destino.commit()) {
        mensagem = QStringLiteral("Não foi possível gravar a imagem do QRCode em %1.").arg(arquivo);
        return nfecodigo::QRCodeArquivoFalhou;
    }
    mensagem = QStringLiteral("Imagem do QRCode gravada.");
    return nfecodigo::QRCodeGravado;
}

// The numbers are what callers pass to ValidaXML, so an entry keeps its number once in use. The
// file is relative to the schema folder, which is why the CT-e ones carry their own subfolder.
QList<NFeUtil::Esquema> NFeUtil::Esquemas()
{
    auto e = [](int i, const char *d, const char *a) { return Esquema{i, QString::fromUtf8(d), QString::fromLatin1(a)}; };
    return {
        e(1, "Lote de NF-e (enviNFe_v4.00.xsd)", "enviNFe_v4.00.xsd"),
        e(2, "Consulta de recibo (consReciNFe_v4.00.xsd)", "consReciNFe_v4.00.xsd"),
        e(3, "Status do serviço (consStatServ_v4.00.xsd)", "consStatServ_v4.00.xsd"),
        e(4, "Inutilização (inutNFe_v4.00.xsd)", "inutNFe_v4.00.xsd"),
        e(5, "Evento de cancelamento (envEventoCancNFe_v1.00.xsd)", "envEventoCancNFe_v1.00.xsd"),
        e(6, "Carta de correção (envCCe_v1.00.xsd)", "envCCe_v1.00.xsd"),
        e(7, "Distribuição de DF-e (distDFeInt_v1.01.xsd)", "distDFeInt_v1.01.xsd"),
        e(8, "NF-e autorizada (procNFe_v4.00.xsd)", "procNFe_v4.00.xsd"),
        e(9, "Cancelamento processado (procEventoCancNFe_v1.00.xsd)", "procEventoCancNFe_v1.00.xsd"),
        e(10, "Carta de correção processada (procCCeNFe_v1.00.xsd)", "procCCeNFe_v1.00.xsd"),
        e(11, "Inutilização processada (procInutNFe_v4.00.xsd)", "procInutNFe_v4.00.xsd"),
        e(12, "Retorno do lote (retEnviNFe_v4.00.xsd)", "retEnviNFe_v4.00.xsd"),
        e(13, "Retorno do recibo (retConsReciNFe_v4.00.xsd)", "retConsReciNFe_v4.00.xsd"),
        e(14, "Retorno do status (retConsStatServ_v4.00.xsd)", "retConsStatServ_v4.00.xsd"),
        e(15, "Retorno da inutilização (retInutNFe_v4.00.xsd)", "retInutNFe_v4.00.xsd"),
        e(16, "Retorno do cancelamento (retEnvEventoCancNFe_v1.00.xsd)", "retEnvEventoCancNFe_v1.00.xsd"),
        e(17, "Retorno da carta de correção (retEnvCCe_v1.00.xsd)", "retEnvCCe_v1.00.xsd"),
        e(18, "Retorno da distribuição (retDistDFeInt_v1.01.xsd)", "retDistDFeInt_v1.01.xsd"),
        e(19, "Resumo de NF-e (resNFe_v1.01.xsd)", "resNFe_v1.01.xsd"),
        e(20, "Resumo de evento (resEvento_v1.01.xsd)", "resEvento_v1.01.xsd"),
        e(21, "Consulta da NF-e (consSitNFe_v4.00.xsd)", "consSitNFe_v4.00.xsd"),
        e(22, "Retorno da consulta da NF-e (retConsSitNFe_v4.00.xsd)", "retConsSitNFe_v4.00.xsd"),
        e(68, "NF-e assinada (nfe_v4.00.xsd)", "nfe_v4.00.xsd"),
        // the CT-e 4.00 package (its own folder)
        e(57, "CT-e assinado (cte_v4.00.xsd)", "cte-4.00/cte_v4.00.xsd"),
        e(571, "Modal rodoviário do CT-e (cteModalRodoviario_v4.00.xsd)", "cte-4.00/cteModalRodoviario_v4.00.xsd"),
        e(572, "Consulta do CT-e (consSitCTe_v4.00.xsd)", "cte-4.00/consSitCTe_v4.00.xsd"),
        e(573, "CT-e autorizado (procCTe_v4.00.xsd)", "cte-4.00/procCTe_v4.00.xsd"),
    };
}

// Three answers: the text is no XML, the signature of `elemento` holds, or it does not. `mensagem`
// explains the outcome.
int NFeUtil::VerificaAssinatura(const QString &documento, const QString &elemento, QString &mensagem)
{
    QString erro;
    xmlnfe::Doc doc = xmlnfe::ler(documento, &erro);
    if (!doc) {
        mensagem = QStringLiteral("O documento não é um XML bem formado: %1").arg(erro);
        return nfecodigo::AssinaturaMalFormado;
    }
    return assinaturanfe::verificar(doc.get(), elemento.toUtf8().constData(), mensagem) ? nfecodigo::AssinaturaConfere
                                                                                      : nfecodigo::AssinaturaNaoConfere;
}

// Checks the document against one schema of the table. The count and the list of errors are
// cleared at the start, so they never carry over from an earlier call.
int NFeUtil::ValidaXML(const QString &documento, int esquema, QString &mensagem, int &qtdeErros, QString &listaErros)
{
    qtdeErros = 0;
    listaErros.clear();
    QString arquivo;
    for (const Esquema &e : Esquemas())
        if (e.indice == esquema)
            arquivo = e.arquivo;
    // An index outside the table is refused before the document is even read.
    if (arquivo.isEmpty()) {
        mensagem = QStringLiteral("Esquema %1 desconhecido.").arg(esquema);
        return nfecodigo::EsquemaDesconhecido;
    }
    QString erro;
    xmlnfe::Doc doc = xmlnfe::ler(documento, &erro);
    if (!doc) {
        // A text that cannot be parsed counts as one error, the parser's, so a caller that shows
        // only the list still has something to show.
        qtdeErros = 1;
        listaErros = erro;
        mensagem = QStringLiteral("O documento não é um XML bem formado: %1").arg(erro);
        return nfecodigo::ValidacaoMalFormado;
    }
    const esquemanfe::Resultado r = esquemanfe::validar(doc.get(), arquivo);
    // A schema that does not load answers like an unknown one: in neither case has anything been
    // said about the document.
    if (!r.esquemaCarregado) {
        mensagem = QStringLiteral("O esquema %1 não pôde ser carregado.").arg(arquivo);
        return nfecodigo::EsquemaDesconhecido;
    }
    if (!r.erros.isEmpty()) {
        qtdeErros = int(r.erros.size());
        listaErros = r.erros.join(QLatin1Char('\n'));
        mensagem = QStringLiteral("O documento não está de acordo com o esquema %1 (%2 erro(s)).").arg(arquivo).arg(qtdeErros);
        return nfecodigo::Invalido;
    }
    mensagem = QStringLiteral("Documento válido (%1).").arg(arquivo);
    // the documents themselves (NF-e, CT-e) answer 5501, the messages and events 5506
    return esquema == 68 || esquema == 57 ? nfecodigo::Valido : nfecodigo::ValidoEvento;
}

// Returns the XML with line breaks and indentation for reading. White space inside a signed
// element counts in its digest, so the result is not a replacement for a signed document.
QString NFeUtil::IdentaXML(const QString &documento, int &codigo, QString &mensagem)
{
    const QByteArray texto = documento.toUtf8();
    // NOBLANKS drops the white space between elements, as libxml2 does not indent an element that
    // has text nodes among its children. NONET keeps the parser from fetching anything over the
    // network.
    xmlnfe::Doc doc(texto.trimmed().isEmpty()
                        ? nullptr
                        : xmlReadMemory(texto.constData(), int(texto.size()), nullptr, "UTF-8",
                                        XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // An empty text and one that does not parse both come back unchanged with NaoIndentado.
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        codigo = nfecodigo::NaoIndentado;
        mensagem = QStringLiteral("O texto não é um XML bem formado e não foi indentado.");
        return documento;
    }
    codigo = nfecodigo::Indentado;
    mensagem = QStringLiteral("XML indentado.");
    return QString::fromUtf8(xmlnfe::gravar(doc.get(), true));
}

int NFeUtil::GeraPDFDANFE(const QString &documento, const QString &logo, const QStringList &opcoes,
                          const QString &destino, QString &mensagem)
{
    // The drawer is copied under the lock and called outside it. A long drawing then does not hold
    // up others, and a drawer that registers another one does not block itself on the mutex.
    GeradorDANFE g;
    {
        QMutexLocker t(&travaDanfe());
        g = geradorDanfe();
    }
    if (!g) {
        mensagem = QStringLiteral("A geração do DANFE não está disponível nesta instalação.");
        return nfecodigo::DanfeIndisponivel;
    }
    // The code and the message are the drawer's own from here on.
    return g(PedidoDANFE{documento, logo, opcoes, destino}, mensagem);
}

// ---------------------------------------------------------------- web services

int NFeUtil::chamar(Chamada &ch, QString &pedido, QString &resposta, QString &mensagem)
{
    // The request is handed back before anything can fail, so the caller can show or keep it even
    // when nothing was sent.
    pedido = QString::fromUtf8(ch.mensagem);
    resposta.clear();
    const QString autorizador = enderecosnfe::autorizador(ch.ws, ch.modelo);
    // Anything but 1 is the test environment: a wrong value can never reach production.
    const int ambiente = ch.ambiente == 1 ? 1 : 2;
    // The address depends on four things together: who serves this state, the model, the
    // environment and the service. A combination the table lacks ends here, before any connection.
    const QString url = enderecosnfe::endereco(ajustes_.tabelaEnderecos, autorizador, ch.modelo, ambiente, ch.servico);
    if (url.isEmpty()) {
        mensagem = QStringLiteral("O serviço %1 de %2 (%3, ambiente de %4) não consta da tabela de endereços.")
                       .arg(ch.servico, autorizador,
                            ch.modelo == 65   ? QStringLiteral("NFC-e")
                            : ch.modelo == 57 ? QStringLiteral("CT-e")
                            : ch.modelo == 58 ? QStringLiteral("MDF-e")
                                              : QStringLiteral("NF-e"),
                            ambiente == 1 ? QStringLiteral("produção") : QStringLiteral("homologação"));
        return nfecodigo::FalhaEnderecoAusente;
    }
    // The namespace of the service, which is also the start of its action. For the document "nfe"
    // and the service NFeStatusServico4 it ends in nfe/wsdl/NFeStatusServico4.
    const QByteArray wsdl = "http://www.portalfiscal.inf.br/" + ch.documento + "/wsdl/" + ch.servico.toLatin1();
    const QByteArray dados = ch.documento + "DadosMsg";
    QByteArray corpo = "<" + dados + " xmlns=\"" + wsdl + "\">" + ch.mensagem + "</" + dados + ">";
    // Some services, the distribution among them, want the data inside an element named after the
    // method; the namespace then sits on that outer element and the data inherits it.
    if (ch.envolver)
        corpo = "<" + ch.metodo.toLatin1() + " xmlns=\"" + wsdl + "\"><" + dados + ">" + ch.mensagem + "</" + dados + "></"
                + ch.metodo.toLatin1() + ">";
    // ch.mensagem is placed inside this envelope as it stands, so it must not bring an XML
    // declaration of its own: one in the middle of a document makes it malformed.
    const QByteArray envelope = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                                + corpo + "</soap12:Body></soap12:Envelope>";

    HttpClient http;
    http.setTimeout(ajustes_.tempoLimiteMs);
    http.setCaBundle(ajustes_.caBundle);
    // The document and the company's certificate go to the address of the table and nowhere else.
    http.setFollowRedirects(false);
    // The authorities identify the company by its certificate in the TLS connection itself, which
    // is why even a plain status query needs carregar first.
    http.setClientCertificate(ch.certificado->pkcs12, ch.certificado->senha);
    // SOAP 1.2 carries the action as a parameter of the content type, not in a SOAPAction header.
    const HttpClient::Response r = http.post(
        url, envelope, "application/soap+xml; charset=utf-8; action=\"" + wsdl + "/" + ch.metodo.toLatin1() + "\"");
    const QString host = QUrl(url).host();
    using F = HttpClient::Response::Failure;
    if (!r.ok) {
        // Each kind of failure has its own code and advice, since waiting helps with a timeout but
        // not with a refused certificate.
        switch (r.failure) {
        case F::Network:
            mensagem = QStringLiteral("Falha de comunicação com a SEFAZ (%1): a conexão não pôde ser feita ou foi "
                                      "interrompida. Verifique a internet e tente novamente.")
                           .arg(host);
            return nfecodigo::FalhaRede;
        case F::Timeout:
            mensagem = QStringLiteral("A SEFAZ (%1) não respondeu no tempo limite de %2 s: tente novamente em alguns minutos.")
                           .arg(host)
                           .arg(std::max(1, ajustes_.tempoLimiteMs / 1000));
            return nfecodigo::FalhaTempoEsgotado;
        case F::ServerCertificate:
            mensagem = QStringLiteral("O certificado do servidor da SEFAZ (%1) não é confiável: a conexão foi recusada. "
                                      "Confira a cadeia de certificados das autoridades (NFE/CA_AUTORIDADES).")
                           .arg(host);
            return nfecodigo::FalhaCertificadoServidor;
        case F::ClientCertificate:
            mensagem = QStringLiteral("O certificado digital da empresa não pôde ser usado na conexão com a SEFAZ.");
            return nfecodigo::FalhaCertificadoCliente;
        case F::Tls:
            mensagem = QStringLiteral("A SEFAZ (%1) recusou a conexão segura: verifique o certificado digital da empresa.").arg(host);
            return nfecodigo::FalhaTls;
        default:
            mensagem = QStringLiteral("Falha de comunicação com a SEFAZ (%1): %2").arg(host, r.error);
            return nfecodigo::FalhaRede;
        }
    }
    // The raw body first: if the answer turns out unusable below, the caller still has what the
    // server sent.
    resposta = QString::fromUtf8(r.body);
    ch.resposta = xmlnfe::ler(r.body);
    if (ch.resposta) {
        // A SOAP fault is looked for before the HTTP status, because it usually comes with an
        // error status; testing the status first would hide its text.
        if (xmlNode *falha = xmlnfe::achar(xmlDocGetRootElement(ch.resposta.get()), "Fault")) {
            QString texto = xmlnfe::texto(falha, "Text");
            // SOAP 1.2 keeps the reason in Text, SOAP 1.1 in faultstring.
            if (texto.isEmpty())
                texto = xmlnfe::texto(falha, "faultstring");
            mensagem = QStringLiteral("A SEFAZ (%1) recusou a mensagem: %2").arg(host, texto.isEmpty() ? QStringLiteral("erro SOAP") : texto);
            return nfecodigo::FalhaRespostaInvalida;
        }
        // Points into the tree that ch.resposta owns, so it may be used only while this Chamada
        // lives.
        ch.retorno = xmlnfe::corpoSoap(ch.resposta.get());
    }
    if (!ch.retorno || r.status != 200) {
        mensagem = r.status != 200 ? QStringLiteral("A SEFAZ (%1) respondeu com o erro HTTP %2.").arg(host).arg(r.status)
                                   : QStringLiteral("A resposta da SEFAZ (%1) não trouxe o retorno esperado.").arg(host);
        return nfecodigo::FalhaRespostaInvalida;
    }
    // From here the caller's answer is the return element alone, without the envelope, able to be
    // read as a document of its own.
    resposta = QString::fromUtf8(isolar(ch.retorno));
    // A zero from chamar promises a cStat of three digits, which the callers turn into a number
    // without testing it again. It says only that the exchange worked: the authority may still
    // have rejected the request.
    if (!soDigitos(xmlnfe::texto(ch.retorno, "cStat"), 3)) {
        mensagem = QStringLiteral("A resposta da SEFAZ (%1) não trouxe o código do resultado.").arg(host);
        return nfecodigo::FalhaRespostaInvalida;
    }
    return 0;
}

// The general way to a service that the caller describes in full: the model, the names and the
// body all come from `servico`, and the body is sent as given. Only the certificate and the
// transport are handled here.
int NFeUtil::ChamarServicoDFe(const ServicoDFe &servico, const QString &certificado, QString &pedido,
                              QString &retorno, QString &mensagem)
{
    pedido.clear();
    retorno.clear();
    int codigo = 0;
    const auto c = carregar(certificado, codigo, mensagem);
    if (!c)
        return codigo;
    // The service and the method are left blank in the constructor and set below from the caller's
    // description.
    Chamada ch(servico.ws, servico.modelo, servico.ambiente, "", "", c);
    ch.servico = servico.servico;
    ch.metodo = servico.metodo;
    ch.documento = servico.documento;
    ch.mensagem = servico.corpo;
    QString resposta;
    // `retorno` stays empty on failure; the raw answer goes no further than this method, and
    // `mensagem` gives the reason.
    if ((codigo = chamar(ch, pedido, resposta, mensagem)) != 0)
        return codigo;
    retorno = resposta;
    return 0;
}

// Signs an event or another request built here as text. Unlike Assinar it answers 0 in codigo on
// success and an empty text on failure, so an unsigned request cannot be sent by mistake.
QString NFeUtil::assinarPedido(const QString &xml, const char *elemento, const Certificado &c, int &codigo,
                               QString &mensagem)
{
    xmlnfe::Doc doc = xmlnfe::ler(xml);
    if (!doc) {
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("O pedido não pôde ser montado.");
        return {};
    }
    // The message is the one the signing gave, while the code becomes the one of the web-service
    // calls.
    if (assinaturanfe::assinar(doc.get(), elemento, c, mensagem) != nfecodigo::Assinado) {
        codigo = nfecodigo::FalhaAssinaturaPedido;
        return {};
    }
    codigo = 0;
    // Only the root element is written, without a declaration, because the result is placed inside
    // a batch or an envelope.
    return QString::fromUtf8(xmlnfe::gravarNo(doc.get(), xmlDocGetRootElement(doc.get())));
}

// Asks whether the authority's service is running. The return is either the authority's code or a
// failure code of this component, and `mensagem` is filled in both cases.
int NFeUtil::ConsultaStatus2G(const QString &ws, const QString &uf, int ambiente, const QString &certificado,
                              const QString &versao, QString &pedido, QString &resposta, QString &mensagem)
{
    pedido.clear();
    resposta.clear();
    // The request wants the state's number, not its letters: SP becomes 35.
    const QString cUF = enderecosnfe::codigoUf(uf);
    if (cUF.isEmpty()) {
        mensagem = QStringLiteral("UF do emitente inválida: \"%1\".").arg(uf);
        return nfecodigo::FalhaPedidoInvalido;
    }
    int rc = 0;
    const auto c = carregar(certificado, rc, mensagem);
    if (!c)
        return rc;
    // There is no document here to tell the model, so the way `ws` is written decides between NF-e
    // and NFC-e.
    Chamada ch(ws, modeloDoServico(ws), ambiente, "NFeStatusServico4", "nfeStatusServicoNF", c);
    ch.mensagem = QStringLiteral("<consStatServ xmlns=\"%1\" versao=\"%2\"><tpAmb>%3</tpAmb><cUF>%4</cUF><xServ>STATUS</xServ></consStatServ>")
                      .arg(QLatin1String(NsNFe), versaoOu(versao, "4.00"))
                      .arg(ambiente == 1 ? 1 : 2)
                      .arg(cUF)
                      .toUtf8();
    if (const int rc = chamar(ch, pedido, resposta, mensagem))
        return rc;
    const QString cStat = xmlnfe::texto(ch.retorno, "cStat");
    mensagem = codigoMensagem(cStat, xmlnfe::texto(ch.retorno, "xMotivo"));
    return cStat.toInt();
}

// Sends one signed NF-e as a batch. The text returned is the one received on every path, so
// success is read from codigo: 103 with a receipt, which BuscaNFe2G then needs.
QString NFeUtil::EnviaNFe2g(const QString &ws, const QString &documentoAssinado, const QString &certificado,
                            const QString &versao, QString &pedido, QString &resposta, int &codigo, QString &mensagem,
                            QString &recibo, QString &dataRecibo, QString &tempoMedio)
{
    pedido.clear();
    resposta.clear();
    recibo.clear();
    dataRecibo.clear();
    tempoMedio.clear();
    xmlnfe::Doc doc = xmlnfe::ler(documentoAssinado);
    // The NFe is searched for within the document, so one inside a larger element is found as
    // well, and only that element is sent.
    xmlNode *nfe = doc ? xmlnfe::achar(xmlDocGetRootElement(doc.get()), "NFe") : nullptr;
    if (!nfe || !xmlnfe::achar(nfe, "infNFe")) {
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("O documento enviado não é uma NF-e.");
        return documentoAssinado;
    }
    // Unsigned documents stop here, before the certificate is opened.
    if (!xmlnfe::achar(nfe, "Signature")) {
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("A NF-e não está assinada.");
        return documentoAssinado;
    }
    const auto c = carregar(certificado, codigo, mensagem);
    if (!c)
        return documentoAssinado;
    // the document's own model and environment decide where it goes
    const int modelo = xmlnfe::texto(nfe, "mod") == QLatin1String("65") ? 65 : modeloDoServico(ws);
    Chamada ch(ws, modelo, AmbienteNFe(xmlnfe::texto(nfe, "tpAmb")), "NFeAutorizacao4", "nfeAutorizacaoLote", c);
    // indSinc 0 asks for processing in batch, so the answer brings a receipt and not yet a
    // protocol. The NF-e is added after the placeholders were filled; a "%1" in a product's name
    // is left alone.
    ch.mensagem = QStringLiteral("<enviNFe xmlns=\"%1\" versao=\"%2\"><idLote>%3</idLote><indSinc>0</indSinc>")
                      .arg(QLatin1String(NsNFe), versaoOu(versao, "4.00"), idLote())
                      .toUtf8()
                  + isolar(nfe) + "</enviNFe>";
    if ((codigo = chamar(ch, pedido, resposta, mensagem)) != 0)
        return documentoAssinado;
    const QString cStat = xmlnfe::texto(ch.retorno, "cStat");
    codigo = cStat.toInt();
    mensagem = codigoMensagem(cStat, xmlnfe::texto(ch.retorno, "xMotivo"));
    // 103 means that the batch was received. With any other code the receipt, its date and the
    // average time stay empty as cleared above.
    if (codigo == 103) {
        recibo = xmlnfe::texto(ch.retorno, "nRec");
        dataRecibo = xmlnfe::texto(ch.retorno, "dhRecbto");
        tempoMedio = xmlnfe::texto(ch.retorno, "tMed");
        // Without its number the batch cannot be asked about later, so a 103 lacking it is treated
        // as an invalid answer.
        if (recibo.isEmpty()) {
            codigo = nfecodigo::FalhaRespostaInvalida;
            mensagem = QStringLiteral("A SEFAZ recebeu o lote mas não informou o número do recibo.");
        }
    }
    return documentoAssinado;
}

// Fetches the result of a batch by its receipt and, when the NF-e was authorised or denied,
// returns it joined with its protocol. An empty return is not always a failure: codigo may hold
// 105, still in processing, or the NF-e's rejection.
QString NFeUtil::BuscaNFe2G(const QString &ws, int ambiente, const QString &documento, const QString &recibo,
                            const QString &certificado, const QString &versao, QString &pedido, QString &resposta,
                            int &codigo, QString &mensagem, QString &protocolo)
{
    pedido.clear();
    resposta.clear();
    if (!soDigitos(recibo.trimmed())) {
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("Número do recibo inexistente ou inválido.");
        return {};
    }
    const auto c = carregar(certificado, codigo, mensagem);
    if (!c)
        return {};
    Chamada ch(ws, modeloDoServico(ws), ambiente, "NFeRetAutorizacao4", "nfeRetAutorizacaoLote", c);
    ch.mensagem = QStringLiteral("<consReciNFe xmlns=\"%1\" versao=\"%2\"><tpAmb>%3</tpAmb><nRec>%4</nRec></consReciNFe>")
                      .arg(QLatin1String(NsNFe), versaoOu(versao, "4.00"))
                      .arg(ambiente == 1 ? 1 : 2)
                      .arg(recibo.trimmed())
                      .toUtf8();
    if ((codigo = chamar(ch, pedido, resposta, mensagem)) != 0)
        return {};
    // the reply read in the NF-e's namespace: the batch's own code, unless
    // it was processed: then the NF-e's
    auto filhoNFe = [](xmlNode *pai, const char *nome) -> xmlNode * {
        // Looks at direct children only. The answer has a cStat for the batch and another inside
        // each protocol, such as 104 above and 100 below, and a deeper search could take one for
        // the other.
        for (xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome) && n->ns &&
                xmlStrEqual(n->ns->href, BAD_CAST NsNFe))
                return n;
        return nullptr;
    };
    const QString cStatLote = xmlnfe::textoDe(filhoNFe(ch.retorno, "cStat"));
    xmlNode *prot = nullptr;
    xmlnfe::Doc doc = xmlnfe::ler(documento);
    xmlNode *nfe = doc ? xmlnfe::acharNs(xmlDocGetRootElement(doc.get()), NsNFe, "NFe") : nullptr;
    QString chave;
    if (xmlNode *inf = nfe ? xmlnfe::acharNs(nfe, NsNFe, "infNFe") : nullptr) {
        // The Id is "NFe" followed by the 44 digits, so the key starts at the fourth character. A
        // missing Id reads as null, which gives an empty key.
        xmlChar *id = xmlGetProp(inf, BAD_CAST "Id");
        chave = QString::fromUtf8(reinterpret_cast<const char *>(id)).mid(3);
        xmlFree(id);
    }
    // the protocol of this key; joined only when it authorised this very
    // document (its digVal is the document's DigestValue)
    const QString digest =
        xmlnfe::textoNs(nfe, "http://www.w3.org/2000/09/xmldsig#", "DigestValue").simplified().remove(QLatin1Char(' '));
    bool deOutroResumo = false;
    // Goes through the protocols of the batch until one fits this document; those of other keys
    // are passed over.
    for (xmlNode *n = ch.retorno->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, BAD_CAST "protNFe") || !n->ns ||
            !xmlStrEqual(n->ns->href, BAD_CAST NsNFe))
            continue;
        xmlNode *infProt = filhoNFe(n, "infProt");
        // Without a document there is no key to compare and the first protocol is taken. The code
        // and the protocol number can then still be reported, but nothing is joined.
        if (!chave.isEmpty() && xmlnfe::textoDe(filhoNFe(infProt, "chNFe")).trimmed() != chave)
            continue;
        const QString digVal = xmlnfe::textoDe(filhoNFe(infProt, "digVal")).simplified().remove(QLatin1Char(' '));
        // A protocol of the same key with another digest belongs to a different version of the
        // document. One without a digest is let through, since a rejection carries none and its
        // code is still wanted.
        if (nfe && !digVal.isEmpty() && digVal != digest) {
            deOutroResumo = true;
            continue;
        }
        prot = infProt ? n : nullptr;
        break;
    }
    // Reported only when the batch was processed and no other protocol fitted, so a second
    // protocol with the right digest still wins.
    if (!prot && deOutroResumo && cStatLote == QLatin1String("104")) {
        codigo = nfecodigo::FalhaRespostaInvalida;
        mensagem = QStringLiteral("O protocolo da resposta é de outro documento com esta chave (o resumo autorizado, "
                                  "digVal, não é o da assinatura desta NF-e): nada foi juntado.");
        return {};
    }
    // The batch's own code is the answer while it has no result, 105 for instance. A processed
    // batch, 104, without this key's protocol is not a success and becomes an invalid answer.
    if (!prot || cStatLote != QLatin1String("104")) {
        codigo = cStatLote.toInt();
        mensagem = codigoMensagem(cStatLote, xmlnfe::texto(ch.retorno, "xMotivo"));
        if (cStatLote == QLatin1String("104")) {
            codigo = nfecodigo::FalhaRespostaInvalida;
            mensagem = QStringLiteral("O lote foi processado mas a resposta não trouxe o protocolo desta NF-e.");
        }
        return {};
    }
    xmlNode *infProt = filhoNFe(prot, "infProt");
    const QString cStat = xmlnfe::textoDe(filhoNFe(infProt, "cStat"));
    codigo = cStat.toInt();
    mensagem = codigoMensagem(cStat, xmlnfe::textoDe(filhoNFe(infProt, "xMotivo")));
    const QString nProt = xmlnfe::textoDe(filhoNFe(infProt, "nProt"));
    // An absent number leaves `protocolo` as it was, so a rejection does not wipe what the caller
    // already held.
    if (!nProt.isEmpty())
        protocolo = nProt;
    // authorised or denied: the document with its protocol (an authorisation
    // without the document's digest is no protocol of it)
    if (!nfe || nProt.isEmpty() || !(codigo == 100 || codigo == 150 || codigo == 110 || codigo == 301 || codigo == 302))
        return {};
    // The loop let a protocol without a digest through for the sake of rejections. For a code that
    // would join it, the digest must be there and be equal.
    if (xmlnfe::textoDe(filhoNFe(infProt, "digVal")).simplified().remove(QLatin1Char(' ')) != digest) {
        codigo = nfecodigo::FalhaRespostaInvalida;
        mensagem = QStringLiteral("O protocolo da resposta não traz o resumo (digVal) desta NF-e: nada foi juntado.");
        return {};
    }
    // The NF-e and its protocol are each written with their own namespace declaration and put side
    // by side under the new root.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"%1\" versao=\"%2\">")
               .arg(QLatin1String(NsNFe), versaoOu(versao, "4.00"))
           + QString::fromUtf8(isolar(nfe) + isolar(prot)) + QStringLiteral("</nfeProc>");
}

namespace {

// the codes whose protocol goes with the document into its nfeProc:
// authorised (also late, or out of contingency) and denied
bool protocoloDoDocumento(int codigo)
{
    return codigo == 100 || codigo == 150 || codigo == 110 || codigo == 301 || codigo == 302;
}

} // namespace

// Joins a document with a protocol obtained apart from it, without contacting the authority. The
// result is empty unless the protocol is proved to belong to this very document.
QString NFeUtil::JuntarProtocolo(const QString &documento, const QString &protocoloNFe, const QString &versao)
{
    xmlnfe::Doc doc = xmlnfe::ler(documento);
    xmlnfe::Doc prot = xmlnfe::ler(protocoloNFe);
    xmlNode *nfe = doc ? xmlnfe::achar(xmlDocGetRootElement(doc.get()), "NFe") : nullptr;
    xmlNode *p = prot ? xmlnfe::achar(xmlDocGetRootElement(prot.get()), "protNFe") : nullptr;
    xmlNode *inf = nfe ? xmlnfe::achar(nfe, "infNFe") : nullptr;
    if (!inf || !p)
        return {};
    xmlChar *id = xmlGetProp(inf, BAD_CAST "Id");
    const QString chave = QString::fromUtf8(reinterpret_cast<const char *>(id)).mid(3);
    xmlFree(id);
    // The digest is read inside the Signature; an unsigned document has none and is refused below.
    xmlNode *assinatura = xmlnfe::achar(nfe, "Signature");
    const QString digest = assinatura ? xmlnfe::texto(assinatura, "DigestValue") : QString();
    // All must hold: the same key, a digest present and equal, a protocol number and a code that
    // authorises or denies. The key alone is not enough, as a document changed and signed again
    // keeps its key.
    if (chave.isEmpty() || xmlnfe::texto(p, "chNFe") != chave || digest.isEmpty()
        || xmlnfe::texto(p, "digVal") != digest || xmlnfe::texto(p, "nProt").isEmpty()
        || !protocoloDoDocumento(xmlnfe::texto(p, "cStat").toInt()))
        return {};
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"%1\" versao=\"%2\">")
               .arg(QLatin1String(NsNFe), versaoOu(versao, "4.00"))
           + QString::fromUtf8(isolar(nfe) + isolar(p)) + QStringLiteral("</nfeProc>");
}

// Asks for the present state of an NF-e by its key, for when the receipt is lost or the result is
// in doubt. The code and the protocol are reported even when `documento` does not match; only the
// joined document is then empty.
QString NFeUtil::ConsultaNFe2G(const QString &ws, int ambiente, const QString &documento, const QString &chave,
                               const QString &certificado, const QString &versao, QString &pedido,
                               QString &resposta, int &codigo, QString &mensagem, QString &protocolo,
                               QString &protocoloNFe, QStringList *eventos)
{
    pedido.clear();
    resposta.clear();
    protocoloNFe.clear();
    if (eventos)
        eventos->clear();
    const QString ch = chave.trimmed();
    if (!soDigitos(ch, 44)) {
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("Chave de acesso inválida: deve ter 44 dígitos.");
        return {};
    }
    const auto c = carregar(certificado, codigo, mensagem);
    if (!c)
        return {};
    // The model is at the 21st and 22nd digits of the key, after the state (2), year and month (4)
    // and CNPJ (14). A 65 there goes before what `ws` suggests.
    const int modelo = ch.mid(20, 2) == QLatin1String("65") ? 65 : modeloDoServico(ws);
    Chamada cham(ws, modelo, ambiente, "NFeConsultaProtocolo4", "nfeConsultaNF", c);
    cham.mensagem = QStringLiteral("<consSitNFe xmlns=\"%1\" versao=\"%2\"><tpAmb>%3</tpAmb><xServ>CONSULTAR</xServ>"
                                   "<chNFe>%4</chNFe></consSitNFe>")
                        .arg(QLatin1String(NsNFe), versaoOu(versao, "4.00"))
                        .arg(ambiente == 1 ? 1 : 2)
                        .arg(ch)
                        .toUtf8();
    if ((codigo = chamar(cham, pedido, resposta, mensagem)) != 0)
        return {};
    const QString cStat = xmlnfe::texto(cham.retorno, "cStat");
    codigo = cStat.toInt();
    mensagem = codigoMensagem(cStat, xmlnfe::texto(cham.retorno, "xMotivo"));
    // The events, such as a cancellation, are collected before the protocol is looked for, so they
    // are returned even when the answer brings no protocol. Each is a text that can be stored by
    // itself.
    if (eventos)
        for (xmlNode *n = cham.retorno->children; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "procEventoNFe"))
                *eventos << QString::fromUtf8(isolar(n));
    xmlNode *prot = xmlnfe::achar(cham.retorno, "protNFe");
    if (!prot)
        return {};
    if (const QString nProt = xmlnfe::texto(prot, "nProt"); !nProt.isEmpty())
        protocolo = nProt;
    // Handed over before the joining is tried, so a caller can join it later with the right
    // document through JuntarProtocolo.
    protocoloNFe = QString::fromUtf8(isolar(prot));
    return JuntarProtocolo(documento, protocoloNFe, versao);
}

// Cancels an NF-e by registering an event on its key; only the detail, the type and the accepted
// codes are settled here, and evento does the rest. An NF-e is cancelled once, hence the fixed
// sequence of 1.
QString NFeUtil::CancelaNFEvento(const QString &ws, int ambiente, const QString &certificado, const QString &versao,
                                 QString &pedido, QString &resposta, int &codigo, QString &mensagem, const QString &chave,
                                 const QString &protocolo, const QString &justificativa, const QString &dataHoraEvento,
                                 QString &protocoloEvento, QString &dataHoraRegistro)
{
    Q_UNUSED(versao); // the event layout is 1.00 whatever the NF-e's
    // The justification is typed by a person, so characters such as & and < are escaped. Both
    // texts go in by a single arg call, which does not search inserted text for further
    // placeholders.
    const QString detalhe = QStringLiteral("<descEvento>Cancelamento</descEvento><nProt>%1</nProt><xJust>%2</xJust>")
                                .arg(xmlnfe::escapar(protocolo.trimmed()), xmlnfe::escapar(justificativa.trimmed()));
    // cancelled: registered, registered late, or already cancelled
    return evento(ws, ambiente, certificado, chave, dataHoraEvento, QStringLiteral("110111"), 1, detalhe,
                  {101, 135, 136, 151, 155}, pedido, resposta, codigo, mensagem, protocoloEvento, dataHoraRegistro);
}

// Registers a correction letter through evento. `sequencia` numbers the letters of one NF-e, so a
// further one needs the next number, and `acentuacao` 1 selects the texts with accents.
QString NFeUtil::EnviaCCe2G(const QString &ws, int ambiente, const QString &certificado, const QString &versao,
                            QString &pedido, QString &resposta, int &codigo, QString &mensagem, const QString &chave,
                            const QString &correcao, int acentuacao, int sequencia, const QString &dataHoraEvento,
                            QString &protocoloEvento, QString &dataHoraRegistro)
{
    Q_UNUSED(versao);
    // The layout allows numbers 1 to 20. The request and the answer are cleared here because
    // evento, which otherwise does it, is not reached.
    if (sequencia < 1 || sequencia > 20) {
        pedido.clear();
        resposta.clear();
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("O número da carta de correção deve ficar entre 1 e 20.");
        return {};
    }
    const bool acentos = acentuacao == 1;
    // The schema accepts these conditions of use only word for word, in one of the two spellings.
    // Any change to the text, even of a comma, makes the event invalid.
    const QString condicoes =
        acentos ? QStringLiteral(
                      "A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N, de 15 de dezembro de "
                      "1970 e pode ser utilizada para regularização de erro ocorrido na emissão de documento fiscal, "
                      "desde que o erro não esteja relacionado com: I - as variáveis que determinam o valor do imposto "
                      "tais como: base de cálculo, alíquota, diferença de preço, quantidade, valor da operação ou da "
                      "prestação; II - a correção de dados cadastrais que implique mudança do remetente ou do "
                      "destinatário; III - a data de emissão ou de saída.")
                : QStringLiteral(
                      "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de "
                      "dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de "
                      "documento fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que determinam "
                      "o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor "
                      "da operacao ou da prestacao; II - a correcao de dados cadastrais que implique mudanca do "
                      "remetente ou do destinatario; III - a data de emissao ou de saida.");
    // The event's description and the conditions follow the same choice of accents. Only the
    // correction is escaped, since the fixed texts hold no markup characters.
    const QString detalhe = QStringLiteral("<descEvento>%1</descEvento><xCorrecao>%2</xCorrecao><xCondUso>%3</xCondUso>")
                                .arg(acentos ? QStringLiteral("Carta de Correção") : QStringLiteral("Carta de Correcao"),
                                     xmlnfe::escapar(correcao.trimmed()), condicoes);
    return evento(ws, ambiente, certificado, chave, dataHoraEvento, QStringLiteral("110110"), sequencia, detalhe, {135, 136},
                  pedido, resposta, codigo, mensagem, protocoloEvento, dataHoraRegistro);
}

// The common path of the events: check the key and the time, build and sign the event, send it in
// a batch of one and read its own result. `registrado` lists the codes that count as done; with
// any other one the return is empty and codigo tells why.
QString NFeUtil::evento(const QString &ws, int ambiente, const QString &certificado, const QString &chave,
                        const QString &dataHoraInformada, const QString &tipo, int sequencia, const QString &detalhe,
                        const QList<int> &registrado, QString &pedido, QString &resposta, int &codigo,
                        QString &mensagem, QString &protocoloEvento, QString &dataHoraRegistro)
{
    pedido.clear();
    resposta.clear();
    const QString ch = chave.trimmed();
    if (!soDigitos(ch, 44)) {
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("Chave de acesso inválida: deve ter 44 dígitos.");
        return {};
    }
    const QString cUF = ch.left(2);
    // The state comes from the key, so a time without an offset gets the one of the issuer's
    // state.
    const QString dh = dataHoraEvento(dataHoraInformada, enderecosnfe::siglaUf(cUF));
    if (dh.isEmpty()) {
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("Data e hora do evento inválida: \"%1\".").arg(dataHoraInformada);
        return {};
    }
    const auto c = carregar(certificado, codigo, mensagem);
    if (!c)
        return {};
    const QString seq = QString::number(sequencia);
    // The Id is "ID", the type (6), the key (44) and the sequence in two digits, 54 characters in
    // all. The first event ends in 01 here, while nSeqEvento holds a plain 1.
    const QString id = QStringLiteral("ID") + tipo + ch + QStringLiteral("%1").arg(sequencia, 2, 10, QLatin1Char('0'));
    // The author's CNPJ is the 14 digits of the key after the state, year and month. The detail is
    // joined with + after the placeholders are filled, so a "%1" typed in a correction stays as
    // typed.
    const QString evento =
        QStringLiteral("<evento xmlns=\"%1\" versao=\"1.00\"><infEvento Id=\"%2\"><cOrgao>%3</cOrgao><tpAmb>%4</tpAmb>"
                       "<CNPJ>%5</CNPJ><chNFe>%6</chNFe><dhEvento>%7</dhEvento><tpEvento>%8</tpEvento>"
                       "<nSeqEvento>%9</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">")
            .arg(QLatin1String(NsNFe), id, cUF)
            .arg(ambiente == 1 ? 1 : 2)
            .arg(ch.mid(6, 14), ch, dh, tipo, seq)
        + detalhe + QStringLiteral("</detEvento></infEvento></evento>");
    // The event is signed by itself, before it goes into the batch, and the same signed text
    // serves both for sending and for the archive.
    const QString assinado = assinarPedido(evento, "infEvento", *c, codigo, mensagem);
    if (codigo != 0)
        return {};
    const int modelo = ch.mid(20, 2) == QLatin1String("65") ? 65 : modeloDoServico(ws);
    Chamada cham(ws, modelo, ambiente, "NFeRecepcaoEvento4", "nfeRecepcaoEvento", c);
    cham.mensagem = QStringLiteral("<envEvento xmlns=\"%1\" versao=\"1.00\"><idLote>%2</idLote>").arg(QLatin1String(NsNFe), idLote()).toUtf8()
                    + assinado.toUtf8() + "</envEvento>";
    if ((codigo = chamar(cham, pedido, resposta, mensagem)) != 0)
        return {};
    xmlNode *ret = xmlnfe::achar(cham.retorno, "retEvento");
    const QString cStatLote = xmlnfe::texto(cham.retorno, "cStat");
    // 128 says only that the batch was processed. Any other code, or an answer without a
    // retEvento, means the event was not judged, and the batch's code is reported.
    if (!ret || cStatLote != QLatin1String("128")) {
        codigo = cStatLote.toInt();
        mensagem = codigoMensagem(cStatLote, xmlnfe::texto(cham.retorno, "xMotivo"));
        return {};
    }
    // Now the event's own code, read inside retEvento; the batch's 128 says nothing about it.
    const QString cStat = xmlnfe::texto(ret, "cStat");
    codigo = cStat.toInt();
    mensagem = codigoMensagem(cStat, xmlnfe::texto(ret, "xMotivo"));
    if (!registrado.contains(codigo))
        return {};
    // The protocol and the time are filled only for a registered event; otherwise the caller's
    // values stay as they were.
    protocoloEvento = xmlnfe::texto(ret, "nProt");
    dataHoraRegistro = xmlnfe::texto(ret, "dhRegEvento");
    // The document to keep: the event exactly as it was signed, followed by the authority's answer
    // to it.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"%1\" versao=\"1.00\">")
               .arg(QLatin1String(NsNFe))
           + assinado + QString::fromUtf8(isolar(ret)) + QStringLiteral("</procEventoNFe>");
}

// Voids a range of numbers that will not be used, so there is no document or key behind it and
// every part of the request comes from the arguments. 102 is the one code that yields a document.
QString NFeUtil::InutilizaNroNF2G(const QString &ws, int ambiente, const QString &certificado, const QString &versao,
                                  QString &pedido, QString &resposta, int &codigo, QString &mensagem,
                                  const QString &codigoUf, const QString &ano, const QString &cnpj,
                                  const QString &modelo, const QString &serie, const QString &numeroInicial,
                                  const QString &numeroFinal, const QString &justificativa, QString &protocolo,
                                  QString &dataHora)
{
    pedido.clear();
    resposta.clear();
    const QString cUF = codigoUf.trimmed(), aa = ano.trimmed(), doc = cnpj.trimmed(), mod = modelo.trimmed();
    const qint64 ser = serie.trimmed().toLongLong(), ini = numeroInicial.trimmed().toLongLong(),
                 fim = numeroFinal.trimmed().toLongLong();
    QString erro;
    // The first problem found gives the message, and nothing is sent or signed. A range of a
    // single number is valid, with the same number at both ends.
    if (enderecosnfe::siglaUf(cUF).isEmpty())
        erro = QStringLiteral("código da UF inválido");
    else if (!soDigitos(aa, 2))
        erro = QStringLiteral("o ano deve ter 2 dígitos");
    else if (!soDigitos(doc, 14))
        erro = QStringLiteral("o CNPJ deve ter 14 dígitos");
    else if (mod != QLatin1String("55") && mod != QLatin1String("65"))
        erro = QStringLiteral("o modelo deve ser 55 ou 65");
    else if (!soDigitos(serie.trimmed()) || ser > 999)
        erro = QStringLiteral("série inválida");
    else if (!soDigitos(numeroInicial.trimmed()) || !soDigitos(numeroFinal.trimmed()) || ini < 1 || fim < ini || fim > 999999999)
        erro = QStringLiteral("faixa de números inválida");
    if (!erro.isEmpty()) {
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("Pedido de inutilização inválido: %1.").arg(erro);
        return {};
    }
    const auto c = carregar(certificado, codigo, mensagem);
    if (!c)
        return {};
    // The Id has fixed widths: "ID", state 2, year 2, CNPJ 14, model 2, series 3 and nine digits
    // for each end, 43 characters. Series 1 from 10 to 12 ends in 001000000010000000012.
    const QString id = QStringLiteral("ID%1%2%3%4%5%6%7")
                           .arg(cUF, aa, doc, mod)
                           .arg(ser, 3, 10, QLatin1Char('0'))
                           .arg(ini, 9, 10, QLatin1Char('0'))
                           .arg(fim, 9, 10, QLatin1Char('0'));
    const QString ver = versaoOu(versao, "4.00");
    // Unlike the Id, the elements carry the numbers without leading zeros. The justification is
    // the last text inserted, so a percent sign in it is not taken for a placeholder.
    const QString inut = QStringLiteral("<inutNFe xmlns=\"%1\" versao=\"%2\"><infInut Id=\"%3\"><tpAmb>%4</tpAmb>"
                                        "<xServ>INUTILIZAR</xServ><cUF>%5</cUF><ano>%6</ano><CNPJ>%7</CNPJ><mod>%8</mod>")
                             .arg(QLatin1String(NsNFe), ver, id)
                             .arg(ambiente == 1 ? 1 : 2)
                             .arg(cUF, aa, doc, mod)
                         + QStringLiteral("<serie>%1</serie><nNFIni>%2</nNFIni><nNFFin>%3</nNFFin><xJust>%4</xJust></infInut></inutNFe>")
                               .arg(ser)
                               .arg(ini)
                               .arg(fim)
                               .arg(xmlnfe::escapar(justificativa.trimmed()));
    const QString assinado = assinarPedido(inut, "infInut", *c, codigo, mensagem);
    if (codigo != 0)
        return {};
    // Model 65 in the request goes before `ws`; with 55, the way `ws` is written still decides.
    Chamada ch(ws, mod == QLatin1String("65") ? 65 : modeloDoServico(ws), ambiente, "NFeInutilizacao4", "nfeInutilizacaoNF", c);
    ch.mensagem = assinado.toUtf8();
    if ((codigo = chamar(ch, pedido, resposta, mensagem)) != 0)
        return {};
    const QString cStat = xmlnfe::texto(ch.retorno, "cStat");
    codigo = cStat.toInt();
    mensagem = codigoMensagem(cStat, xmlnfe::texto(ch.retorno, "xMotivo"));
    // Other codes leave the protocol and the date untouched, and the message holds the authority's
    // reason.
    if (codigo != 102)
        return {};
    protocolo = xmlnfe::texto(ch.retorno, "nProt");
    dataHora = xmlnfe::texto(ch.retorno, "dhRecbto");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe xmlns=\"%1\" versao=\"%2\">")
               .arg(QLatin1String(NsNFe), ver)
           + assinado + QString::fromUtf8(isolar(ch.retorno)) + QStringLiteral("</ProcInutNFe>");
}

// The call that DownloadNFWeb and distNSU share: it sends their inner query and unpacks the
// documents of the answer into `d`. Zero means that the answer was read in full; whether it found
// anything is in d.cStat.
int NFeUtil::distribuicao(const QString &ws, int ambiente, const QString &certificado, const QString &pedidoInterno,
                          QString &pedido, QString &resposta, QString &mensagem, Distribuicao &d)
{
    int rc = 0;
    const auto c = carregar(certificado, rc, mensagem);
    if (!c)
        return rc;
    // The distribution is a national service, so a blank `ws` means AN.
    const QString nacional = ws.trimmed().isEmpty() ? QStringLiteral("AN") : ws;
    Chamada ch(nacional, 55, ambiente, "NFeDistribuicaoDFe", "nfeDistDFeInteresse", c);
    // This service expects its data inside the element of the method, unlike the others called
    // here.
    ch.envolver = true;
    ch.mensagem = QStringLiteral("<distDFeInt xmlns=\"%1\" versao=\"1.01\"><tpAmb>%2</tpAmb>")
                      .arg(QLatin1String(NsNFe))
                      .arg(ambiente == 1 ? 1 : 2)
                      .toUtf8()
                  + pedidoInterno.toUtf8() + "</distDFeInt>";
    if (const int rc = chamar(ch, pedido, resposta, mensagem))
        return rc;
    d.cStat = xmlnfe::texto(ch.retorno, "cStat");
    d.xMotivo = xmlnfe::texto(ch.retorno, "xMotivo");
    d.ultNSU = xmlnfe::texto(ch.retorno, "ultNSU");
    d.maxNSU = xmlnfe::texto(ch.retorno, "maxNSU");
    // An answer without documents has no such group, and the list stays empty without being an
    // error.
    if (xmlNode *lote = xmlnfe::achar(ch.retorno, "loteDistDFeInt"))
        for (xmlNode *n = lote->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, BAD_CAST "docZip"))
                continue;
            // The attributes are copies that belong to this code and are released below; an absent
            // one reads as an empty text.
            xmlChar *nsu = xmlGetProp(n, BAD_CAST "NSU");
            xmlChar *esquema = xmlGetProp(n, BAD_CAST "schema");
            Distribuicao::Documento doc;
            doc.nsu = QString::fromUtf8(reinterpret_cast<const char *>(nsu));
            doc.esquema = QString::fromUtf8(reinterpret_cast<const char *>(esquema));
            doc.xml = gunzip(xmlnfe::textoDe(n).toLatin1());
            xmlFree(nsu);
            xmlFree(esquema);
            // One unreadable document fails the whole answer. Skipping it would let the caller
            // move on to the next NSU and miss the document without notice.
            if (doc.xml.isEmpty()) {
                mensagem = QStringLiteral("Um documento da resposta (NSU %1) não pôde ser descompactado.").arg(doc.nsu);
                return nfecodigo::FalhaRespostaInvalida;
            }
            d.documentos << doc;
        }
    return 0;
}

// Fetches one NF-e by its key for the company or person in `cnpj`. The XML is returned only when
// the authority delivers the whole document; a summary gives an empty text and its own code.
QString NFeUtil::DownloadNFWeb(const QString &certificado, const QString &chave, const QString &cnpj, int &codigo,
                               QString &mensagem)
{
    // Sets both outputs together, the message starting with the code, so the two cannot disagree.
    auto comCodigo = [&](int c, const QString &texto) {
        codigo = c;
        mensagem = QString::number(c) + QStringLiteral(" - ") + texto;
    };
    // The punctuation of a formatted CNPJ or CPF is dropped, so only the count of digits matters:
    // 14 for a company, 11 for a person.
    const QString ch = chave.trimmed(), doc = QString(cnpj).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (!soDigitos(ch, 44)) {
        comCodigo(nfecodigo::FalhaPedidoInvalido, QStringLiteral("Chave de acesso inválida: deve ter 44 dígitos."));
        return {};
    }
    if (doc.size() != 14 && doc.size() != 11) {
        comCodigo(nfecodigo::FalhaPedidoInvalido, QStringLiteral("CNPJ do interessado inválido."));
        return {};
    }
    QString pedido, resposta, texto;
    Distribuicao d;
    const QString tag = doc.size() == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
    // This operation has no environment among its arguments and takes the one of the settings.
    const int rc = distribuicao(QStringLiteral("AN"), ajustes_.ambiente, certificado,
                                QStringLiteral("<%1>%2</%1><consChNFe><chNFe>%3</chNFe></consChNFe>").arg(tag, doc, ch), pedido,
                                resposta, texto, d);
    if (rc != 0) {
        comCodigo(rc, texto);
        return {};
    }
    // 138 means that documents were found; any other code is passed on with the authority's
    // reason.
    if (d.cStat != QLatin1String("138")) {
        comCodigo(d.cStat.toInt(), d.xMotivo);
        return {};
    }
    // The name of the schema tells the whole document from its summary: only one beginning with
    // procNFe carries the NF-e and its protocol.
    for (const auto &documento : d.documentos)
        if (documento.esquema.startsWith(QLatin1String("procNFe"))) {
            comCodigo(nfecodigo::DownloadConcluido, QStringLiteral("Download concluído."));
            return documento.xml;
        }
    // The key was found, but without the full document. The next code after the successful one
    // lets the caller tell this case from a failure.
    comCodigo(nfecodigo::DownloadConcluido + 1,
              QStringLiteral("Somente o resumo desta NF-e está disponível: registre a manifestação do destinatário "
                             "antes do download."));
    return {};
}

// Fetches the documents that follow an NSU, one per line of the returned text. To go on, the
// caller passes `ultimoNSURetornado` as the next `ultimoNSU`; `maiorNSU` is the highest the
// authority has.
QString NFeUtil::distNSU(const QString &ws, int ambiente, const QString &certificado, const QString &versao,
                         QString &pedido, QString &resposta, int &codigo, QString &mensagem, const QString &cnpj,
                         const QString &codigoUf, const QString &ultimoNSU, QString &ultimoNSURetornado,
                         QString &maiorNSU, int &quantidade)
{
    Q_UNUSED(versao); // the distribution layout is 1.01
    pedido.clear();
    resposta.clear();
    quantidade = 0;
    const QString doc = QString(cnpj).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // A blank NSU starts from the beginning, as 0.
    const QString nsu = ultimoNSU.trimmed().isEmpty() ? QStringLiteral("0") : ultimoNSU.trimmed();
    if ((doc.size() != 14 && doc.size() != 11) || !soDigitos(nsu) || nsu.size() > 15) {
        codigo = nfecodigo::FalhaPedidoInvalido;
        mensagem = QStringLiteral("Pedido de distribuição inválido: confira o CNPJ e o último NSU.");
        return {};
    }
    // The state of the author is optional in the request: an unknown code leaves the element out
    // instead of sending a wrong one.
    const QString uf = enderecosnfe::siglaUf(codigoUf).isEmpty() ? QString()
                                                                  : QStringLiteral("<cUFAutor>%1</cUFAutor>").arg(codigoUf.trimmed());
    const QString tag = doc.size() == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
    Distribuicao d;
    codigo = distribuicao(ws, ambiente, certificado,
                          uf + QStringLiteral("<%1>%2</%1><distNSU><ultNSU>%3</ultNSU></distNSU>")
                                   .arg(tag, doc, nsu.rightJustified(15, QLatin1Char('0'))),
                          pedido, resposta, mensagem, d);
    // The returned NSUs are not touched on failure, so the caller's position does not advance past
    // documents it did not receive.
    if (codigo != 0)
        return {};
    codigo = d.cStat.toInt();
    mensagem = codigoMensagem(d.cStat, d.xMotivo);
    ultimoNSURetornado = d.ultNSU;
    maiorNSU = d.maxNSU;
    QStringList linhas;
    for (const auto &documento : d.documentos) {
        QString xml = documento.xml;
        // Each document must stay on its own line, so the line breaks inside the XML become spaces
        // before the lines are joined.
        xml.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Fixed columns: 15 characters of NSU, a space, 35 of schema name, a space, then the XML
        // from the 53rd character on. A longer schema name is cut, since it would shift the XML
        // for whoever reads by position.
        linhas << documento.nsu.rightJustified(15, QLatin1Char('0')).left(15) + QLatin1Char(' ')
                      + documento.esquema.leftJustified(35, QLatin1Char(' '), true) + QLatin1Char(' ') + xml;
    }
    // The number of lines, 0 together with an empty text when the authority had nothing new.
    quantidade = int(linhas.size());
    return linhas.join(QLatin1Char('\n'));
}
