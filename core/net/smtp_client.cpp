/*
 * Builds an email as MIME text and delivers it to an SMTP server through libcurl. enviar checks
 * the server settings, has montarMensagem compose the whole message in memory, and then lets curl
 * pull those bytes through lerMensagem. Addresses and attachments are checked while composing, so
 * a bad address or an unreadable file ends the sending before a connection is opened. An empty
 * result from montarMensagem is its failure signal, with the reason in the erro text. Curl's
 * result code is finally sorted into a Falha with a text for the user.
 */
#include "smtp_client.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QUrl>

#include "curl_library.h"
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const QByteArray Crlf = QByteArrayLiteral("\r\n");

// ---- message

bool precisaCodificar(const QString &s)
{
    // False means printable ASCII only, which is why callers may then use toLatin1 without losing
    // a character.
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return true;
    return false;
}

// control characters (a line break above all) would end the header and
// start another: they become blanks
QString umaLinha(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return r;
}

// RFC 2047 encoded words, folded so that no line passes 76 characters (the
// first one already holds `naLinha`: the header's name); a character's
// UTF-8 bytes never split between two words
QByteArray palavrasCodificadas(const QString &texto, int naLinha)
{
    // bytes that fit in a word of `largura` characters ("=?UTF-8?B?" "?=")
    auto cabem = [](int largura) { return qsizetype(std::max(1, (largura - 12) / 4) * 3); };
    // The wrapper takes 12 characters and each 4 of base64 carry 3 bytes. For "Subject: " naLinha
    // is 9: 67 characters remain, (67 - 12) / 4 gives 13 groups, so 39 bytes fit and the line ends
    // at 73 characters.
    qsizetype maxBytes = cabem(76 - naLinha);
    QList<QByteArray> palavras;
    QByteArray atual;
    // Going by code point keeps a surrogate pair, such as an emoji, in one piece; its UTF-8 form
    // has at most 4 bytes.
    const QList<uint> pontos = texto.toUcs4();
    for (const uint p : pontos) {
        const QByteArray b = QString::fromUcs4(reinterpret_cast<const char32_t *>(&p), 1).toUtf8();
        // The test for an empty word lets a character through even when it is larger than the
        // room, so no empty word is emitted ahead of it. Later words have 45 bytes, since their
        // lines hold only the fold's blank besides the word.
        if (!atual.isEmpty() && atual.size() + b.size() > maxBytes) {
            maxBytes = cabem(75); // after the fold's blank
            palavras.append(atual);
            atual.clear();
        }
        atual += b;
    }
    if (!atual.isEmpty() || palavras.isEmpty())
        palavras.append(atual);
    QByteArray r;
    for (const QByteArray &w : palavras) {
        // Readers drop the white space between two adjacent encoded words, so the fold adds no
        // blank to the text.
        if (!r.isEmpty())
            r += "\r\n ";
        r += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return r;
}

QByteArray textoCabecalho(const QString &texto, int naLinha)
{
    const QString t = umaLinha(texto);
    // Long plain text is encoded too, for the folding that comes with it: the path below would put
    // it all on a single line, and mail lines may not pass 998 characters.
    if (precisaCodificar(t) || t.size() > 900)
        return palavrasCodificadas(t, naLinha);
    return t.toLatin1();
}

QByteArray nomeExibido(const QString &nome, int naLinha)
{
    const QString t = umaLinha(nome).trimmed();
    if (precisaCodificar(t))
        return palavrasCodificadas(t, naLinha);
    QByteArray q = t.toLatin1();
    // Backslashes are doubled first; in the other order the ones added before the quotes would be
    // doubled as well. The name Loja "A" becomes "Loja \"A\"".
    q.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + q + '"';
}

QByteArray base64EmLinhas(const QByteArray &dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray r;
    // Two extra bytes for each full line and two for a last short one. 100 bytes give 136 base64
    // characters, written as lines of 76 and 60, which is 140 with the line breaks.
    r.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + Crlf;
    return r;
}

// a file name parameter: quoted when plain ASCII, RFC 2231 otherwise
QByteArray parametroNome(const char *param, const QString &nome)
{
    const QString n = umaLinha(nome);
    // A name with a quote or a backslash takes the encoded form as well, which spares escaping
    // inside the quotes.
    if (!precisaCodificar(n) && !n.contains(QLatin1Char('"')) && !n.contains(QLatin1Char('\\')))
        return QByteArray(param) + "=\"" + n.toLatin1() + '"';
    // For example relatório.pdf becomes filename*=UTF-8''relat%C3%B3rio.pdf. The characters listed
    // stay as they are; a percent sign is not among them and is encoded.
    return QByteArray(param) + "*=UTF-8''" + n.toUtf8().toPercentEncoding("!#$&+^`|");
}

QByteArray textoComCrlf(const QString &corpo)
{
    QString t = corpo;
    // CRLF pairs are reduced first; otherwise each would count as two breaks. With every break a
    // single LF, the last step gives CRLF throughout, whatever mix came in.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.toUtf8().replace('\n', Crlf);
}

QByteArray aleatorioHex(int bytes)
{
    // The text returned has two hex digits per byte: 12 bytes give 24 characters.
    QByteArray b(bytes, '\0');
    QRandomGenerator::system()->generate(b.begin(), b.end());
    return b.toHex();
}

// ---- transfer

struct Envio {
    // Borrowed: the message must outlive the transfer. posicao runs from 0 to its size and marks
    // what curl has already taken.
    const QByteArray *dados;
    qsizetype posicao = 0;
};

size_t lerMensagem(char *destino, size_t tamanho, size_t n, void *contexto) noexcept
{
    auto *e = static_cast<Envio *>(contexto);
    // posicao never passes the size, so this cannot go below zero. Once everything was handed over
    // the function returns 0, which tells curl that the message ended.
    const size_t resta = size_t(e->dados->size() - e->posicao);
    const size_t quanto = std::min(resta, tamanho * n);
    memcpy(destino, e->dados->constData() + e->posicao, quanto);
    e->posicao += qsizetype(quanto);
    return quanto;
}

// adds the installation's CA file to the store curl has already filled
// from the system's certificates
CURLcode acrescentarCa(CURL *, void *sslctx, void *arquivo) noexcept
{
    // The store belongs to the SSL_CTX and must not be freed here. A code other than CURLE_OK
    // stops the connection, and enviar reports this one as a certificate failure.
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslctx));
    const auto *caminho = static_cast<const QByteArray *>(arquivo);
#if OPENSSL_VERSION_NUMBER >= 0x30000000L
    const int ok = X509_STORE_load_file(store, caminho->constData());
#else
    const int ok = X509_STORE_load_locations(store, caminho->constData(), nullptr);
#endif
    return ok == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

bool curlComOpenSsl()
{
    // acrescentarCa treats curl's context pointer as an SSL_CTX, which holds only when curl was
    // built on OpenSSL; enviar asks here before installing it.
    const curl_version_info_data *v = curlapi::version_info(CURLVERSION_NOW);
    return v && v->ssl_version && QByteArray(v->ssl_version).startsWith("OpenSSL");
}

SmtpClient::Resultado falha(SmtpClient::Falha f, const QString &texto) { return {f, texto}; }

} // namespace

SmtpClient::SmtpClient() {}

QStringList SmtpClient::separarEnderecos(const QString &lista)
{
    QStringList r;
    for (const QString &parte : QString(lista).replace(QLatin1Char(','), QLatin1Char(';')).split(QLatin1Char(';'))) {
        const QString e = parte.trimmed();
        if (!e.isEmpty())
            r.append(e);
    }
    return r;
}

bool SmtpClient::enderecoValido(const QString &endereco)
{
    const qsizetype arroba = endereco.lastIndexOf(QLatin1Char('@'));
    // An index of -1 (no @) and of 0 (nothing before it) both fail, as does an @ at the very end.
    if (arroba <= 0 || arroba == endereco.size() - 1 || endereco.size() > 254)
        return false;
    for (const QChar c : endereco) {
        const char16_t u = c.unicode();
        // Blanks, line breaks and angle brackets would break the <address> form used in the
        // headers and in the SMTP commands. Characters beyond ASCII are let through.
        if (u <= 0x20 || u == 0x7f || QStringLiteral("<>()[],;:\\\"").contains(c))
            return false;
    }
    return !endereco.mid(arroba + 1).contains(QLatin1Char('@'));
}

QByteArray SmtpClient::montarMensagem(const MensagemEmail &m, const QDateTime &data, QString *erro)
{
    // The empty array marks the failure to enviar. A composed message is never empty, since it
    // starts with its Date header.
    auto recusar = [erro](const QString &texto) {
        if (erro)
            *erro = texto;
        return QByteArray();
    };
    if (!enderecoValido(m.remetenteEndereco))
        return recusar(QStringLiteral("Endereço de email do remetente inválido: \"%1\".").arg(m.remetenteEndereco));
    if (m.destinatarios.isEmpty())
        return recusar(QStringLiteral("Informe o email do destinatário !"));
    QByteArray para;
    for (const QString &d : m.destinatarios) {
        if (!enderecoValido(d))
            return recusar(QStringLiteral("Endereço de email do destinatário inválido: \"%1\".").arg(d));
        // Each further recipient goes on a folded line of its own, so a long list does not make a
        // long header line.
        para += (para.isEmpty() ? "" : ",\r\n ") + d.toUtf8();
    }

    struct Anexo {
        QString nome;
        QByteArray tipo;
        QByteArray dados;
    };
    QList<Anexo> anexos;
    const QMimeDatabase tipos;
    for (const QString &caminho : m.anexos) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return recusar(QStringLiteral("Não foi possível ler o anexo %1: %2").arg(caminho, f.errorString()));
        // The type comes from the extension alone, not from the content. The whole file is held in
        // memory and grows by about a third in base64.
        anexos.append({QFileInfo(caminho).fileName(), tipos.mimeTypeForFile(caminho, QMimeDatabase::MatchExtension).name().toLatin1(),
                       f.readAll()});
    }

    const QByteArray dominio = m.remetenteEndereco.mid(m.remetenteEndereco.lastIndexOf(QLatin1Char('@')) + 1).toUtf8();
    QByteArray r;
    // Qt writes this format with English day and month names whatever the locale, so toLatin1
    // loses nothing.
    r += "Date: " + data.toString(Qt::RFC2822Date).toLatin1() + Crlf;
    // 6 is the length of "From: ", as 9 below is that of "Subject: "; palavrasCodificadas needs it
    // to size the first line. With a blank name the address stands alone.
    r += "From: " + (m.remetenteNome.trimmed().isEmpty() ? QByteArray() : nomeExibido(m.remetenteNome, 6) + ' ') + '<' +
         m.remetenteEndereco.toUtf8() + '>' + Crlf;
    r += "To: " + para + Crlf;
    r += "Subject: " + textoCabecalho(m.assunto, 9) + Crlf;
    r += "Message-ID: <" + aleatorioHex(12) + '.' + QByteArray::number(data.toSecsSinceEpoch()) + '@' + dominio + '>' + Crlf;
    if (m.prioridadeAlta)
        r += "X-Priority: 1 (Highest)\r\nX-MSMail-Priority: High\r\nImportance: High\r\n";
    r += "MIME-Version: 1.0\r\n";

    const QByteArray textoPuro = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n";
    // Base64 keeps accents and very long lines of the text within short ASCII lines.
    const QByteArray corpo = base64EmLinhas(textoComCrlf(m.corpo));
    if (anexos.isEmpty()) {
        r += textoPuro + Crlf + corpo;
        return r;
    }
    // The delimiter lines start with "--", which base64 never contains, so no encoded content can
    // be taken for one.
    const QByteArray fronteira = "=_erp_" + aleatorioHex(16);
    r += "Content-Type: multipart/mixed;\r\n boundary=\"" + fronteira + '"' + Crlf + Crlf;
    r += "This is a multi-part message in MIME format.\r\n";
    // The blank line ends the part's headers. Content from base64EmLinhas ends with a line break,
    // so the next delimiter starts on its own line.
    r += "--" + fronteira + Crlf + textoPuro + Crlf + corpo;
    for (const Anexo &a : anexos) {
        r += "--" + fronteira + Crlf;
        r += "Content-Type: " + a.tipo + ";\r\n " + parametroNome("name", a.nome) + Crlf;
        r += "Content-Transfer-Encoding: base64\r\n";
        r += "Content-Disposition: attachment;\r\n " + parametroNome("filename", a.nome) + Crlf + Crlf;
        r += base64EmLinhas(a.dados);
    }
    // The trailing "--" marks the end of the last part.
    r += "--" + fronteira + "--" + Crlf;
    return r;
}

SmtpClient::Resultado SmtpClient::enviar(const MensagemEmail &m) const
{
    const QString host = host_.trimmed();
    if (host.isEmpty())
        return falha(Falha::Mensagem, QStringLiteral("Servidor de email (SMTP) não informado."));
    if (porta_ <= 0 || porta_ > 65535)
        return falha(Falha::Mensagem, QStringLiteral("Porta do servidor de email inválida: %1.").arg(porta_));
    QUrl url;
    url.setScheme(seguranca_ == Seguranca::TlsImplicito ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(host, QUrl::StrictMode);
    url.setPort(porta_);
    if (!url.isValid() || url.host().isEmpty())
        return falha(Falha::Mensagem, QStringLiteral("Servidor de email inválido: \"%1\".").arg(host));
    // a password never crosses the network in clear: a login needs TLS
    if (autenticar_ && seguranca_ == Seguranca::Nenhuma)
        return falha(Falha::Mensagem,
                     QStringLiteral("O servidor de email %1 (porta %2) pede usuário e senha, que não são enviados "
                                    "por uma conexão sem criptografia.\rMarque na conta de email a conexão segura "
                                    "(SSL/TLS ou STARTTLS).")
                         .arg(host)
                         .arg(porta_));
    // Checked ahead of the connection, so that a wrong path gets its own message instead of
    // appearing as a refused TLS connection.
    if (!caArquivo_.isEmpty() && !QFileInfo(caArquivo_).isReadable())
        return falha(Falha::Certificado,
                     QStringLiteral("O arquivo de certificados %1 indicado na instalação não pôde ser lido.").arg(caArquivo_));

    QString erro;
    const QByteArray dados = montarMensagem(m, QDateTime::currentDateTime(), &erro);
    if (dados.isEmpty())
        return falha(Falha::Mensagem, erro);

    curlapi::Curl curl(curlapi::easy_init());
    if (!curl)
        return falha(Falha::Conexao, QStringLiteral("Não foi possível iniciar a conexão com o servidor de email."));
    curlapi::Lista destinos;
    for (const QString &d : m.destinatarios) {
        curl_slist *nova = curlapi::slist_append(destinos.get(), ('<' + d.toUtf8() + '>').constData());
        if (!nova)
            return falha(Falha::Mensagem, QStringLiteral("Memória insuficiente para o envio do email."));
        (void)destinos.release();
        // slist_append returns the head of the list, so the old pointer was released first; reset
        // would otherwise free the nodes that nova still uses.
        destinos.reset(nova);
    }

    CURL *c = curl.get();
    char detalhe[CURL_ERROR_SIZE] = {};
    Envio envio{&dados};
    const QByteArray urlBytes = url.toEncoded();
    const QByteArray de = '<' + m.remetenteEndereco.toUtf8() + '>';
    const QByteArray usuario = usuario_.toUtf8();
    // Not const, unlike its neighbours, because it is overwritten after the transfer.
    QByteArray senha = senha_.toUtf8();
    const QByteArray ca = caArquivo_.toLocal8Bit();
    const long limite = tempoLimiteMs_ > 0 ? long(tempoLimiteMs_) : 60000L;
    curlapi::easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curlapi::easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curlapi::easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curlapi::easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limite);
    // a stalled exchange ends; a long upload of attachments does not
    curlapi::easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // The option takes whole seconds and 0 would switch the check off: 2500 ms gives 2, and 500 ms
    // gives 0, raised to 1.
    curlapi::easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, limite / 1000));
    curlapi::easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curlapi::easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // CURLUSESSL_ALL makes the transfer fail when the server does not offer STARTTLS, instead of
    // going on in clear.
    if (seguranca_ == Seguranca::StartTls)
        curlapi::easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!ca.isEmpty()) {
        if (curlComOpenSsl()) {
            curlapi::easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, &acrescentarCa);
            // curl passes this pointer on untouched and does not copy the bytes as it does for
            // string options, so ca must live until easy_perform returns.
            curlapi::easy_setopt(c, CURLOPT_SSL_CTX_DATA, &ca);
        } else {
            curlapi::easy_setopt(c, CURLOPT_CAINFO, ca.constData()); // in place of the system's store
        }
    }
    if (autenticar_) {
        curlapi::easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curlapi::easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    // Sender and recipients given here are the envelope the server delivers by; the From and To
    // lines inside the message do not steer the delivery.
    curlapi::easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    curlapi::easy_setopt(c, CURLOPT_MAIL_RCPT, destinos.get());
    curlapi::easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curlapi::easy_setopt(c, CURLOPT_READFUNCTION, &lerMensagem);
    curlapi::easy_setopt(c, CURLOPT_READDATA, &envio);
    curlapi::easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(dados.size()));
    curlapi::easy_setopt(c, CURLOPT_ERRORBUFFER, detalhe);

    const CURLcode rc = curlapi::easy_perform(c);
    // Clears this UTF-8 copy on success and on failure alike; senha_ stays, so the object can send
    // again.
    senha.fill('\0');
    if (rc == CURLE_OK)
        return {};

    // Stays 0 when the connection was never established. That splits time outs in two: before it
    // they count as Conexao, after it they leave the switch and end as Envio.
    curl_off_t conectou = 0;
    curlapi::easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &conectou);
    // The error buffer is preferred because it describes this very transfer; easy_strerror only
    // has a general text for the code.
    const QString motivo = QString::fromUtf8(detalhe[0] ? detalhe : curlapi::easy_strerror(rc)).trimmed();
    const QString servidor = QStringLiteral("%1 (porta %2)").arg(host).arg(porta_);
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return falha(Falha::Conexao, QStringLiteral("Não foi possível conectar ao servidor de email %1: %2").arg(servidor, motivo));
    case CURLE_OPERATION_TIMEDOUT:
        if (conectou == 0)
            return falha(Falha::Conexao,
                         QStringLiteral("O servidor de email %1 não respondeu a tempo: %2").arg(servidor, motivo));
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_USE_SSL_FAILED:
        return falha(Falha::Certificado,
                     QStringLiteral("A conexão segura (TLS) com o servidor de email %1 foi recusada: %2\r"
                                    "Se o servidor usa um certificado próprio, indique o arquivo da autoridade "
                                    "certificadora em EMAIL/CA_ARQUIVO no arquivo de instalação.")
                         .arg(servidor, motivo));
    case CURLE_LOGIN_DENIED:
        return falha(Falha::Autenticacao,
                     QStringLiteral("O servidor de email %1 recusou o usuário ou a senha: %2").arg(servidor, motivo));
    default:
        break;
    }
    return falha(Falha::Envio, QStringLiteral("O servidor de email %1 não aceitou a mensagem: %2").arg(servidor, motivo));
}
