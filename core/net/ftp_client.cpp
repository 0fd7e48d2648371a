/*
 * Transfers, lists, measures and deletes files on an FTP server through libcurl. The public
 * methods of FtpClient prepare a local file or buffer and hand it to Impl::executar, which sets up
 * one exchange for the given Modo, runs it and has descrever turn a failure into a Resultado. One
 * curl handle is kept between calls so that the login can be reused; failures that make the
 * session doubtful drop it, and the next call makes a new one. Server and credentials must be set
 * before the first exchange, and changing them ends the session.
 */
#include "ftp_client.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

#include "curl_library.h"


namespace {

// State shared between one transfer and its libcurl callback. The owner keeps arquivo open until
// executar returns; recebidos counts the bytes moved in either direction, so an upload uses it
// too.
struct Gravacao {
    QIODevice *arquivo;
    qint64 recebidos = 0;
    bool falhou = false;
    qint64 limite = 0;      // bytes a download may bring (0: any)
    bool excedeu = false;   // it brought more: stopped, nothing kept
};

// libcurl calls these from C: nothing may be thrown out of them
size_t gravar(char *dados, size_t tamanho, size_t n, void *contexto) noexcept
{
    auto *g = static_cast<Gravacao *>(contexto);
    const size_t total = tamanho * n;
    if (!g)
        return total; // what a SIZE answers (its made-up headers): nothing to keep
    // Returning less than total makes libcurl stop the transfer. With limite 1000 and 900 bytes
    // received, a block of 200 would reach 1100, so it is refused whole; reaching exactly 1000 is
    // still accepted.
    if (g->limite > 0 && g->recebidos + qint64(total) > g->limite) {
        g->excedeu = true;
        return 0;
    }
    // A short write, as on a full disk, counts as a failure. falhou lets descrever blame the local
    // file and not the server.
    if (g->arquivo->write(dados, qint64(total)) != qint64(total)) {
        g->falhou = true;
        return 0;
    }
    g->recebidos += qint64(total);
    return total;
}

size_t ler(char *dados, size_t tamanho, size_t n, void *contexto) noexcept
{
    auto *g = static_cast<Gravacao *>(contexto);
    // Returning 0 at the end of the file is how libcurl learns that the upload is complete; a
    // negative result is a read error and aborts it.
    const qint64 lidos = g->arquivo->read(dados, qint64(tamanho * n));
    if (lidos < 0) {
        g->falhou = true;
        return CURL_READFUNC_ABORT;
    }
    g->recebidos += lidos;
    return size_t(lidos);
}

// the path's segments percent-encoded, the "/" between them kept
QByteArray caminhoCodificado(const QString &remoto)
{
    // Encoding the path in one piece would turn "/" into "%2F". Empty segments survive the split
    // and the join, so "a b/" becomes "a%20b/" and keeps the final slash that marks a folder.
    QByteArrayList partes;
    for (const QString &p : remoto.split(QLatin1Char('/')))
        partes << QUrl::toPercentEncoding(p);
    return partes.join('/');
}

} // namespace

// what one exchange with the server does
enum class Modo { Conectar, Baixar, Listar, Tamanho, Enviar, Apagar };

// The session and its settings. The handle outlives single exchanges, and libcurl keeps the
// options set on it, so executar must set again, for each Modo, the options in which the modes
// differ.
struct FtpClient::Impl {
    CURL *curl = nullptr;
    bool conectado = false;
    QString host;
    int porta = 21;
    QByteArray usuario, senha;
    bool passivo = true;
    int tempoConexaoMs = 30000;
    int tempoParadoMs = 60000;
    qint64 tamanhoMaximo = 0;
    std::function<bool()> continuar;
    Progresso progresso;
    // the transfer under way, for the progress callback
    bool enviando = false;
    // -1 differs from any byte count, so the first report gets through even when it is 0.
    qint64 ultimoFeito = -1;

    // the caller's question "go on?" and the progress, asked by curl while
    // it waits or moves bytes
    static int andamento(void *contexto, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                         curl_off_t ulnow) noexcept
    {
        // libcurl calls this often, also while nothing moves; progress is passed on only when the
        // byte count has changed, but continuar is asked each time. A result other than 0 makes
        // libcurl stop with CURLE_ABORTED_BY_CALLBACK, which descrever reports as Cancelada.
        auto *d = static_cast<Impl *>(contexto);
        try {
            if (d->progresso) {
                const qint64 feito = d->enviando ? qint64(ulnow) : qint64(dlnow);
                const qint64 total = d->enviando ? qint64(ultotal) : qint64(dltotal);
                if (feito != d->ultimoFeito) {
                    d->ultimoFeito = feito;
                    d->progresso(Etapa::Andamento, feito, total);
                }
            }
            return !d->continuar || d->continuar() ? 0 : 1;
        } catch (...) {
            // An exception must not pass through libcurl's C code, so it ends the transfer in the
            // same way as a cancel.
            return 1;
        }
    }

    ~Impl()
    {
        fechar();
        // Overwrites the password bytes before the buffer is released.
        senha.fill('\0');
    }
    // Ends the session and may be called again without effect. The next executar finds no handle
    // and makes a new one, which logs in afresh.
    void fechar()
    {
        if (curl)
            curlapi::easy_cleanup(curl); // sends QUIT on a live connection
        curl = nullptr;
        conectado = false;
    }

    // empty when the host name is not a plain name or address
    QByteArray endereco(const QString &remoto) const
    {
        static const QRegularExpression v6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
        QByteArray h;
        if (host.contains(QLatin1Char(':')))
            h = v6.match(host).hasMatch() ? "[" + host.toLatin1() + "]" : QByteArray();
        else
            h = QUrl::toAce(host);
        // A "/" or "@" in the host would move the place where the URL's host part begins or ends.
        if (h.isEmpty() || h.contains('/') || h.contains('@'))
            return {};
        return "ftp://" + h + ":" + QByteArray::number(porta) + "/" + caminhoCodificado(remoto);
    }

    // what went wrong, for the caller and in words for the user
    void descrever(Resultado &r, CURLcode rc, const QString &remoto, bool localFalhou, const QString &motivo,
                   Modo modo) const
    {
        const QString servidor = QStringLiteral("%1 (porta %2)").arg(host).arg(porta);
        const QString resposta = r.resposta ? QStringLiteral(" (resposta %1)").arg(r.resposta) : QString();
        const int segundos = (tempoConexaoMs > 0 ? tempoConexaoMs : 30000) / 1000;
        // Comes first because a failed local read or write reaches libcurl as an abort or a write
        // error, which the switch below would report as a cancel or an unknown fault.
        if (localFalhou) {
            r.falha = Falha::Local;
            r.erro = modo == Modo::Enviar ? QStringLiteral("Não foi possível ler o arquivo local de %1.").arg(remoto)
                                          : QStringLiteral("Não foi possível gravar o arquivo local de %1.").arg(remoto);
            return;
        }
        // The same codes mean different things by mode. CURLE_REMOTE_ACCESS_DENIED in a store is a
        // refusal to write, while the switch below reads it as a file that is not there, so the
        // cases tied to a mode are settled before it.
        if (modo == Modo::Enviar && (rc == CURLE_REMOTE_ACCESS_DENIED || rc == CURLE_UPLOAD_FAILED ||
                                     rc == CURLE_QUOTE_ERROR || rc == CURLE_REMOTE_FILE_NOT_FOUND)) {
            r.falha = Falha::Envio;
            r.erro = QStringLiteral("O servidor FTP %1 não aceitou gravar o arquivo %2%3.").arg(servidor, remoto, resposta);
            return;
        }
        if (modo == Modo::Apagar && rc == CURLE_QUOTE_ERROR) {
            r.falha = Falha::Arquivo;
            r.erro = QStringLiteral("O servidor FTP %1 não apagou o arquivo %2%3.").arg(servidor, remoto, resposta);
            return;
        }
        // Some servers answer 450 or 550 to the listing of an empty folder. It becomes
        // Falha::Arquivo, after which executar keeps the session.
        if (modo == Modo::Listar && (r.resposta == 450 || r.resposta == 550)) {
            r.falha = Falha::Arquivo;
            r.erro = QStringLiteral("A pasta %1 não tem arquivos no servidor FTP %2%3.").arg(remoto, servidor, resposta);
            return;
        }
        switch (rc) {
        case CURLE_ABORTED_BY_CALLBACK:
            r.falha = Falha::Cancelada;
            r.erro = QStringLiteral("Transferência cancelada.");
            return;
        case CURLE_LOGIN_DENIED:
            r.falha = Falha::Login;
            r.erro = QStringLiteral("O servidor FTP %1 recusou o usuário ou a senha%2.").arg(servidor, resposta);
            return;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            r.falha = Falha::Conexao;
            r.erro = rc == CURLE_COULDNT_RESOLVE_HOST
                         ? QStringLiteral("Não foi possível encontrar o servidor FTP %1: confira o endereço.").arg(servidor)
                         : QStringLiteral("Não foi possível conectar ao servidor FTP %1: o servidor não aceitou a conexão.")
                               .arg(servidor);
            return;
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_FTP_ACCEPT_TIMEOUT:
            // A reply code other than 0 shows that the server had already spoken, so the silence
            // came later; with 0 the connection was not completed.
            r.falha = r.resposta ? Falha::SemResposta : Falha::Conexao;
            r.erro = r.resposta
                         ? QStringLiteral("O servidor FTP %1 parou de responder (nada em %2 s).").arg(servidor).arg(segundos)
                         : QStringLiteral("O servidor FTP %1 não respondeu em %2 s.").arg(servidor).arg(segundos);
            return;
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_REMOTE_ACCESS_DENIED:
            r.falha = Falha::Arquivo;
            r.erro = QStringLiteral("O arquivo %1 não está no servidor FTP %2%3.").arg(remoto, servidor, resposta);
            return;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_FTP_WEIRD_SERVER_REPLY:
        case CURLE_FTP_ACCEPT_FAILED:
            r.falha = Falha::Queda;
            r.erro = QStringLiteral("A conexão com o servidor FTP %1 caiu antes do fim da transferência%2.").arg(servidor, resposta);
            return;
        default:
            r.falha = Falha::Outra;
            // the library's own words are English: the user gets its code
            r.erro = QStringLiteral("Falha no FTP com %1 (erro %2)%3.").arg(servidor).arg(int(rc)).arg(resposta);
            r.detalhe = motivo;
            return;
        }
    }

    // one exchange on the session's handle (made on the first one);
    // `arquivo` is what a transfer writes (Baixar, Listar) or reads (Enviar)
    Resultado executar(Modo modo, const QString &remoto, Gravacao *arquivo = nullptr, qint64 *tamanho = nullptr)
    {
        // The checks up to the URL return before the server is contacted and leave an existing
        // handle alone.
        Resultado r;
        if (host.trimmed().isEmpty()) {
            r.falha = Falha::Configuracao;
            r.erro = QStringLiteral("O servidor FTP não está informado.");
            return r;
        }
        if (!curl) {
            curl = curlapi::easy_init();
            if (!curl) {
                r.falha = Falha::Outra;
                r.erro = QStringLiteral("Não foi possível iniciar a conexão FTP.");
                return r;
            }
        }
        // This buffer lives on the stack while the handle outlives the call, so the pointer to it
        // must be taken back after easy_perform.
        char detalhe[CURL_ERROR_SIZE] = {};
        // a store goes to a temporary name beside the file, renamed when whole
        const QString pasta = remoto.section(QLatin1Char('/'), 0, -2, QString::SectionIncludeTrailingSep);
        // For "dados/nota.xml", pasta is "dados/", nome is "nota.xml" and temporario is
        // ".nota.xml.parcial". Without a slash pasta is empty; with a slash at the end nome is
        // empty.
        const QString nome = remoto.section(QLatin1Char('/'), -1);
        const QString temporario = QStringLiteral(".") + nome + QStringLiteral(".parcial");
        // The name goes into FTP commands as it stands, and a line break there would end one
        // command and start another. A store also needs a file name, so "dados/" is refused.
        if (remoto.contains(QLatin1Char('\r')) || remoto.contains(QLatin1Char('\n')) ||
            (modo == Modo::Enviar && nome.isEmpty())) {
            r.falha = Falha::Configuracao;
            r.erro = QStringLiteral("Nome de arquivo inválido no servidor FTP: %1").arg(remoto);
            return r;
        }
        if (modo == Modo::Apagar && nome.isEmpty()) {
            r.falha = Falha::Configuracao;
            r.erro = QStringLiteral("Nome de arquivo inválido no servidor FTP: %1").arg(remoto);
            return r;
        }
        const QByteArray url = endereco(modo == Modo::Enviar   ? pasta + temporario
                                        : modo == Modo::Apagar ? pasta
                                                               : remoto);
        if (url.isEmpty()) {
            r.falha = Falha::Configuracao;
            r.erro = QStringLiteral("Nome de servidor FTP inválido: %1").arg(host);
            return r;
        }
        curlapi::easy_setopt(curl, CURLOPT_URL, url.constData());
        curlapi::easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        // Keeps libcurl from using signals for its timeouts, which matters in a program with
        // several threads.
        curlapi::easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curlapi::easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curlapi::easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
        // Zero or a negative time falls back to 30 seconds. The option after this one takes whole
        // seconds, so milliseconds are rounded up: 1500 gives 2, and 200 gives 1 and not 0.
        curlapi::easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(tempoConexaoMs > 0 ? tempoConexaoMs : 30000));
        curlapi::easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, long(tempoConexaoMs > 0 ? (tempoConexaoMs + 999) / 1000 : 30));
        // Less than 1 byte per second over this time ends the transfer as a timeout. A limit of 0
        // turns the check off, and has to be set because the handle may still hold an earlier
        // value.
        if (tempoParadoMs > 0) {
            curlapi::easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curlapi::easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long((tempoParadoMs + 999) / 1000));
        } else {
            curlapi::easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 0L);
        }
        // passive: no address of ours is given to the server
        curlapi::easy_setopt(curl, CURLOPT_FTPPORT, passivo ? nullptr : "-");
        curlapi::easy_setopt(curl, CURLOPT_ERRORBUFFER, detalhe);
        if (continuar || progresso) {
            curlapi::easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Impl::andamento);
            curlapi::easy_setopt(curl, CURLOPT_XFERINFODATA, this);
            curlapi::easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        } else {
            curlapi::easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
        }
        const bool transfere = modo == Modo::Baixar || modo == Modo::Listar || modo == Modo::Enviar;
        // Connecting, asking for a size and deleting move no file data, so libcurl is told to skip
        // the body.
        curlapi::easy_setopt(curl, CURLOPT_NOBODY, transfere ? 0L : 1L);
        curlapi::easy_setopt(curl, CURLOPT_DIRLISTONLY, modo == Modo::Listar ? 1L : 0L);
        curlapi::easy_setopt(curl, CURLOPT_UPLOAD, modo == Modo::Enviar ? 1L : 0L);
        // a store makes the remote folders it names when they are missing
        curlapi::easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS,
                         modo == Modo::Enviar ? long(CURLFTP_CREATE_DIR) : long(CURLFTP_CREATE_DIR_NONE));
        // Set in each mode, because libcurl's default would write what arrives to standard output.
        // With null as WRITEDATA, gravar swallows it.
        curlapi::easy_setopt(curl, CURLOPT_WRITEFUNCTION, &gravar);
        curlapi::easy_setopt(curl, CURLOPT_WRITEDATA, modo == Modo::Enviar ? nullptr : arquivo);
        curlapi::easy_setopt(curl, CURLOPT_READFUNCTION, &ler);
        curlapi::easy_setopt(curl, CURLOPT_READDATA, modo == Modo::Enviar ? arquivo : nullptr);
        curl_slist *renomear = nullptr;
        // libcurl runs the POSTQUOTE commands only when the transfer went well, so a store cut
        // short does not take the final name. In the example they are "RNFR .nota.xml.parcial" and
        // "RNTO nota.xml", in that order.
        if (modo == Modo::Enviar) {
            curlapi::easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(arquivo->arquivo->size()));
            renomear = curlapi::slist_append(renomear, ("RNFR " + temporario).toUtf8().constData());
            renomear = curlapi::slist_append(renomear, ("RNTO " + nome).toUtf8().constData());
        }
        curlapi::easy_setopt(curl, CURLOPT_POSTQUOTE, renomear);
        // a delete is a command on the folder, answered 250
        curl_slist *apagar = modo == Modo::Apagar
                                 ? curlapi::slist_append(nullptr, ("DELE " + nome).toUtf8().constData())
                                 : nullptr;
        curlapi::easy_setopt(curl, CURLOPT_QUOTE, apagar);

        const qint64 inteiro = modo == Modo::Enviar ? arquivo->arquivo->size() : 0;
        // andamento uses this to choose between the upload and the download counters, so it must
        // be set before easy_perform.
        enviando = modo == Modo::Enviar;
        ultimoFeito = -1;
        // A download starts with a total of 0, because its size is not yet known. Etapa::Fim is
        // sent after a failed transfer too, so it does not mean success.
        if (progresso && transfere)
            progresso(Etapa::Inicio, 0, inteiro);
        const CURLcode rc = curlapi::easy_perform(curl);
        curlapi::easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.resposta);
        // libcurl keeps plain pointers to the error buffer and to the command lists. They are
        // taken off the handle before the lists are freed and the buffer goes out of scope, or the
        // next exchange would use dead memory.
        curlapi::easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
        curlapi::easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        curlapi::slist_free_all(renomear);
        curlapi::easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        curlapi::slist_free_all(apagar);
        if (progresso && transfere)
            progresso(Etapa::Fim, arquivo ? arquivo->recebidos : 0, inteiro);
        if (rc == CURLE_OK && tamanho) {
            curl_off_t anunciado = -1;
            curlapi::easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado);
            *tamanho = qint64(anunciado);
        }
        if (rc == CURLE_OK && modo == Modo::Baixar) {
            curl_off_t anunciado = -1;
            curlapi::easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado);
            // An exchange can end without an error and still be short: 1000 announced and 900
            // received gives Falha::Queda and closes the session. -1 means that the server gave no
            // size, and then nothing can be compared.
            if (anunciado >= 0 && anunciado != arquivo->recebidos) {
                r.falha = Falha::Queda;
                r.erro = QStringLiteral("O arquivo %1 veio incompleto (%2 de %3 bytes).")
                             .arg(remoto)
                             .arg(arquivo->recebidos)
                             .arg(qint64(anunciado));
                fechar();
                return r;
            }
        }
        if (rc != CURLE_OK) {
            // The error buffer is empty when libcurl had nothing to add; its general text for the
            // code then stands in.
            const QString motivo = QString::fromUtf8(detalhe[0] ? detalhe : curlapi::easy_strerror(rc)).trimmed();
            // falha decides what happens to the session: Envio keeps it to remove the temporary
            // file, Arquivo keeps it as it is, and the rest close it.
            descrever(r, rc, remoto, arquivo && arquivo->falhou, motivo, modo);
            // a session that failed is not trusted for the next exchange
            if (r.falha == Falha::Envio && curl)
                apagarTemporario(pasta, temporario);
            else if (r.falha != Falha::Arquivo)
                fechar();
            return r;
        }
        r.ok = true;
        return r;
    }

    // what a refused store left on the server (nothing, as a rule)
    void apagarTemporario(const QString &pasta, const QString &temporario)
    {
        // The leading "*" tells libcurl to go on if the server refuses the command, so a temporary
        // file that does not exist is no error.
        curl_slist *apagar = curlapi::slist_append(nullptr, ("*DELE " + temporario).toUtf8().constData());
        // libcurl copies the URL text, so the temporary byte array may go at the end of this
        // statement.
        curlapi::easy_setopt(curl, CURLOPT_URL, endereco(pasta).constData());
        curlapi::easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        curlapi::easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curlapi::easy_setopt(curl, CURLOPT_QUOTE, apagar);
        const CURLcode rc = curlapi::easy_perform(curl);
        // The list is taken off the handle before it is freed, as in executar.
        curlapi::easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        curlapi::slist_free_all(apagar);
        if (rc != CURLE_OK)
            fechar();
    }
};

FtpClient::FtpClient() : d(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
FtpClient::~FtpClient() = default;

// The open session belongs to the old server, so it is closed before the address changes. A port
// of 0 or less becomes 21.
void FtpClient::setServidor(const QString &host, int porta)
{
    desconectar();
    d->host = host.trimmed();
    d->porta = porta > 0 ? porta : 21;
}

void FtpClient::setCredenciais(const QString &usuario, const QString &senha)
{
    desconectar();
    d->usuario = usuario.toUtf8();
    // Overwrites the old password before its buffer is replaced; the session was closed first
    // because it was logged in with it.
    d->senha.fill('\0');
    d->senha = senha.toUtf8();
}

// This and the setters below keep the session open: their values are read during an exchange, not
// at login alone.
void FtpClient::setPassivo(bool passivo) { d->passivo = passivo; }
void FtpClient::setTempoConexao(int ms) { d->tempoConexaoMs = ms; }
void FtpClient::setTempoParado(int ms) { d->tempoParadoMs = ms; }
void FtpClient::setTamanhoMaximo(qint64 bytes) { d->tamanhoMaximo = bytes; }
void FtpClient::setContinuar(std::function<bool()> continuar) { d->continuar = std::move(continuar); }

// Starts from a new session even if one is open, so ok shows that the server accepts the present
// settings. The empty path moves no file.
FtpClient::Resultado FtpClient::conectar()
{
    d->fechar();
    Resultado r = d->executar(Modo::Conectar, QString());
    d->conectado = r.ok;
    return r;
}

// Reports the state left by the last call without asking the server, which may have closed the
// connection since.
bool FtpClient::conectado() const { return d->conectado; }

FtpClient::Resultado FtpClient::baixar(const QString &remoto, const QString &local)
{
    Resultado r;
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed download
    // leaves an existing local file as it was. It is opened before the server is contacted.
    QSaveFile arquivo(local);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        r.falha = Falha::Local;
        r.erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(local);
        return r;
    }
    Gravacao g{&arquivo};
    g.limite = d->tamanhoMaximo;
    r = d->executar(Modo::Baixar, remoto, &g);
    // executar frees the handle after the failures that end a session, so a handle that is still
    // there counts as connected.
    d->conectado = d->curl != nullptr;
    // For executar the stop was just a write error; this puts the real reason in its place. It
    // must run before the test of r.ok, which discards the partial file.
    if (g.excedeu) {
        r.ok = false;
        r.falha = Falha::Arquivo;
        r.erro = QStringLiteral("O arquivo %1 passa do tamanho aceito (%2 bytes): a transferência foi interrompida.")
                     .arg(remoto)
                     .arg(d->tamanhoMaximo);
    }
    if (!r.ok) {
        arquivo.cancelWriting();
        return r;
    }
    // The last step can still fail, and then the result of the transfer, good until here, is
    // turned into a local failure.
    if (!arquivo.commit()) {
        r.ok = false;
        r.falha = Falha::Local;
        r.erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(local);
    }
    return r;
}

// Reduces the lines from listarNomes to bare names: "dados/a.txt" becomes "a.txt", while ".", ".."
// and lines ending in "/" are dropped. After a failure the list is empty. With a null nomes the
// result alone is returned.
FtpClient::Resultado FtpClient::listar(const QString &pasta, QStringList *nomes)
{
    const Resultado r = listarNomes(pasta, nomes);
    if (nomes) {
        QStringList simples;
        for (const QString &linha : std::as_const(*nomes)) {
            // some servers answer with the folder before each name
            const QString nome = linha.section(QLatin1Char('/'), -1);
            if (!nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String(".."))
                simples << nome;
        }
        *nomes = simples;
    }
    return r;
}

FtpClient::Resultado FtpClient::listarNomes(const QString &pasta, QStringList *nomes)
{
    QBuffer lista;
    lista.open(QIODevice::WriteOnly);
    // limite stays 0 here, so setTamanhoMaximo does not bind listings.
    Gravacao g{&lista};
    QString caminho = pasta;
    // libcurl takes a path without the final slash for a file and would try to download it. An
    // empty path stays empty and lists the folder in which the login lands.
    if (!caminho.isEmpty() && !caminho.endsWith(QLatin1Char('/')))
        caminho += QLatin1Char('/');
    const Resultado r = d->executar(Modo::Listar, caminho, &g);
    d->conectado = d->curl != nullptr;
    if (nomes) {
        nomes->clear();
        if (r.ok)
            for (const QString &linha : QString::fromUtf8(lista.data()).split(QLatin1Char('\n'))) {
                // Lines usually end in CR LF; splitting at LF leaves the CR, which trimmed
                // removes.
                const QString nome = linha.trimmed();
                if (!nome.isEmpty())
                    *nomes << nome;
            }
    }
    return r;
}

FtpClient::Resultado FtpClient::tamanho(const QString &remoto, qint64 *bytes)
{
    qint64 t = -1;
    Resultado r = d->executar(Modo::Tamanho, remoto, nullptr, &t);
    d->conectado = d->curl != nullptr;
    // The exchange may go well although the server gave no size; -1 then becomes a failure, so
    // that ok goes with a usable number.
    if (r.ok && t < 0) {
        r.ok = false;
        r.falha = Falha::Arquivo;
        r.erro = QStringLiteral("O servidor FTP não informou o tamanho de %1.").arg(remoto);
    }
    // On failure the caller's variable gets -1, not an old value.
    if (bytes)
        *bytes = r.ok ? t : -1;
    return r;
}

// remoto is the final name; executar stores under the temporary one and renames. The local file is
// opened first, so an unreadable one costs no connection.
FtpClient::Resultado FtpClient::enviar(const QString &local, const QString &remoto)
{
    Resultado r;
    QFile arquivo(local);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        r.falha = Falha::Local;
        r.erro = QStringLiteral("Não foi possível ler o arquivo %1.").arg(local);
        return r;
    }
    Gravacao g{&arquivo};
    r = d->executar(Modo::Enviar, remoto, &g);
    d->conectado = d->curl != nullptr;
    return r;
}

// A path ending in "/" has no file name and is refused by executar, so this does not remove
// folders.
FtpClient::Resultado FtpClient::apagar(const QString &remoto)
{
    Resultado r = d->executar(Modo::Apagar, remoto);
    d->conectado = d->curl != nullptr;
    return r;
}

// An empty function turns the reports off from the next exchange on.
void FtpClient::setProgresso(Progresso progresso) { d->progresso = std::move(progresso); }

// Does nothing when no session is open; the settings stay, so a later call can connect again.
void FtpClient::desconectar() { d->fechar(); }
