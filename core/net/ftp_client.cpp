#include "ftp_client.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

void iniciarCurl()
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// the caller's question "go on?", asked by curl while it waits
int andamento(void *contexto, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept
{
    const auto *continuar = static_cast<const std::function<bool()> *>(contexto);
    try {
        return (*continuar)() ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

struct Gravacao {
    QSaveFile *arquivo;
    qint64 recebidos = 0;
    bool falhou = false;
};

// libcurl calls this from C: nothing may be thrown out of it
size_t gravar(char *dados, size_t tamanho, size_t n, void *contexto) noexcept
{
    auto *g = static_cast<Gravacao *>(contexto);
    const size_t total = tamanho * n;
    if (g->arquivo->write(dados, qint64(total)) != qint64(total)) {
        g->falhou = true;
        return 0;
    }
    g->recebidos += qint64(total);
    return total;
}

// the path's segments percent-encoded, the "/" between them kept
QByteArray caminhoCodificado(const QString &remoto)
{
    QByteArrayList partes;
    for (const QString &p : remoto.split(QLatin1Char('/')))
        partes << QUrl::toPercentEncoding(p);
    return partes.join('/');
}

} // namespace

struct FtpClient::Impl {
    CURL *curl = nullptr;
    bool conectado = false;
    QString host;
    int porta = 21;
    QByteArray usuario, senha;
    bool passivo = true;
    int tempoConexaoMs = 30000;
    int tempoParadoMs = 60000;
    std::function<bool()> continuar;

    ~Impl()
    {
        fechar();
        senha.fill('\0');
    }
    void fechar()
    {
        if (curl)
            curl_easy_cleanup(curl); // sends QUIT on a live connection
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
        if (h.isEmpty() || h.contains('/') || h.contains('@'))
            return {};
        return "ftp://" + h + ":" + QByteArray::number(porta) + "/" + caminhoCodificado(remoto);
    }

    // what went wrong, for the caller and in words for the user
    void descrever(Resultado &r, CURLcode rc, const QString &remoto, bool localFalhou, const QString &motivo) const
    {
        const QString servidor = QStringLiteral("%1 (porta %2)").arg(host).arg(porta);
        const QString resposta = r.resposta ? QStringLiteral(" (resposta %1)").arg(r.resposta) : QString();
        const int segundos = (tempoConexaoMs > 0 ? tempoConexaoMs : 30000) / 1000;
        if (localFalhou) {
            r.falha = Falha::Local;
            r.erro = QStringLiteral("Não foi possível gravar o arquivo local de %1.").arg(remoto);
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

    // one exchange on the session's handle (made on the first one)
    Resultado executar(const QString &remoto, Gravacao *destino)
    {
        Resultado r;
        if (host.trimmed().isEmpty()) {
            r.falha = Falha::Configuracao;
            r.erro = QStringLiteral("O servidor FTP não está informado.");
            return r;
        }
        if (!curl) {
            curl = curl_easy_init();
            if (!curl) {
                r.falha = Falha::Outra;
                r.erro = QStringLiteral("Não foi possível iniciar a conexão FTP.");
                return r;
            }
        }
        char detalhe[CURL_ERROR_SIZE] = {};
        const QByteArray url = endereco(remoto);
        if (url.isEmpty()) {
            r.falha = Falha::Configuracao;
            r.erro = QStringLiteral("Nome de servidor FTP inválido: %1").arg(host);
            return r;
        }
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(tempoConexaoMs > 0 ? tempoConexaoMs : 30000));
        curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, long(tempoConexaoMs > 0 ? (tempoConexaoMs + 999) / 1000 : 30));
        if (tempoParadoMs > 0) {
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long((tempoParadoMs + 999) / 1000));
        } else {
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 0L);
        }
        // passive: no address of ours is given to the server
        curl_easy_setopt(curl, CURLOPT_FTPPORT, passivo ? nullptr : "-");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detalhe);
        if (continuar) {
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &andamento);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &continuar);
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        } else {
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
        }
        curl_easy_setopt(curl, CURLOPT_NOBODY, destino ? 0L : 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &gravar);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, destino);

        const CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.resposta);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
        if (rc == CURLE_OK && destino) {
            curl_off_t anunciado = -1;
            curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado);
            if (anunciado >= 0 && anunciado != destino->recebidos) {
                r.falha = Falha::Queda;
                r.erro = QStringLiteral("O arquivo %1 veio incompleto (%2 de %3 bytes).")
                             .arg(remoto)
                             .arg(destino->recebidos)
                             .arg(qint64(anunciado));
                fechar();
                return r;
            }
        }
        if (rc != CURLE_OK) {
            const QString motivo = QString::fromUtf8(detalhe[0] ? detalhe : curl_easy_strerror(rc)).trimmed();
            descrever(r, rc, remoto, destino && destino->falhou, motivo);
            // a session that failed is not trusted for the next exchange
            if (r.falha != Falha::Arquivo)
                fechar();
            return r;
        }
        r.ok = true;
        return r;
    }
};

FtpClient::FtpClient() : d(std::make_unique<Impl>()) { iniciarCurl(); }
FtpClient::~FtpClient() = default;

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
    d->senha.fill('\0');
    d->senha = senha.toUtf8();
}

void FtpClient::setPassivo(bool passivo) { d->passivo = passivo; }
void FtpClient::setTempoConexao(int ms) { d->tempoConexaoMs = ms; }
void FtpClient::setTempoParado(int ms) { d->tempoParadoMs = ms; }
void FtpClient::setContinuar(std::function<bool()> continuar) { d->continuar = std::move(continuar); }

FtpClient::Resultado FtpClient::conectar()
{
    d->fechar();
    Resultado r = d->executar(QString(), nullptr);
    d->conectado = r.ok;
    return r;
}

bool FtpClient::conectado() const { return d->conectado; }

FtpClient::Resultado FtpClient::baixar(const QString &remoto, const QString &local)
{
    Resultado r;
    QSaveFile arquivo(local);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        r.falha = Falha::Local;
        r.erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(local);
        return r;
    }
    Gravacao g{&arquivo};
    r = d->executar(remoto, &g);
    d->conectado = d->curl != nullptr;
    if (!r.ok) {
        arquivo.cancelWriting();
        return r;
    }
    if (!arquivo.commit()) {
        r.ok = false;
        r.falha = Falha::Local;
        r.erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(local);
    }
    return r;
}

void FtpClient::desconectar() { d->fechar(); }
