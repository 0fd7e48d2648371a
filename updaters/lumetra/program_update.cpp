/*
 * Replaces an installed program with the one published on an FTP server, once its signature and
 * version have been checked. AtualizarPrograma drives the sequence: connect, list, ask the size,
 * download program and signature, verify, compare versions, then hand the swap to
 * SubstituirArquivo. The outcome starts as Falhou and changes only where a more exact ending is
 * known, so a plain early return reports a failure. Clean-up hangs on local objects whose
 * destructors run on each return path.
 */
#include "program_update.h"

#include "updaters/common/update_signature.h"

#include "core/net/ftp_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace Lumetra {

QString NomePrograma()
{
#ifdef Q_OS_WIN
    return QStringLiteral("erp.exe");
#else
    return QStringLiteral("ERP");
#endif
}

// For erp.exe this gives .erp.exe.baixando, a sibling of the target, so the final rename stays
// within one folder.
QString NomeTemporario(const QString &nome) { return QLatin1Char('.') + nome + QStringLiteral(".baixando"); }

namespace {

// Goes through wide characters so that accented folder names survive on Windows, where a narrow
// string would be read in the local code page.
std::filesystem::path caminhoNativo(const QString &p) { return std::filesystem::path(p.toStdWString()); }

// removes the download's own temporary files, whatever happened
struct Temporarios {
    QString arquivo, assinatura;
    ~Temporarios()
    {
        QFile::remove(arquivo);
        QFile::remove(assinatura);
    }
};

} // namespace

bool SubstituirArquivo(const QString &novo, const QString &destino, QString *erro)
{
    std::error_code ec;
    std::filesystem::rename(caminhoNativo(novo), caminhoNativo(destino), ec);
    if (!ec)
        return true;
    // With no target present there is nothing to move aside, so the first error is final.
    if (!QFileInfo::exists(destino)) {
        *erro = QStringLiteral("Não foi possível gravar %1: %2").arg(destino, QString::fromStdString(ec.message()));
        return false;
    }
    // a running program may not be replaced, but it may be renamed
    const QString aparte = destino + QStringLiteral(".anterior");
    QFile::remove(aparte);
    std::error_code ec2;
    std::filesystem::rename(caminhoNativo(destino), caminhoNativo(aparte), ec2);
    if (ec2) {
        *erro = QStringLiteral("O programa %1 não pôde ser substituído (está em uso?): %2")
                    .arg(destino, QString::fromStdString(ec.message()));
        return false;
    }
    std::filesystem::rename(caminhoNativo(novo), caminhoNativo(destino), ec2);
    if (ec2) {
        // A separate error code keeps ec2 intact for the message below.
        std::error_code volta;
        std::filesystem::rename(caminhoNativo(aparte), caminhoNativo(destino), volta);
        *erro = QStringLiteral("O programa %1 não pôde ser substituído: %2")
                    .arg(destino, QString::fromStdString(ec2.message()));
        return false;
    }
    return true;
}

// An unreadable file counts as 0, like a build without a mark, so a signed version of 1 or more
// passes the comparison in AtualizarPrograma.
int VersaoInstalada(const QString &programa)
{
    QFile f(programa);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return AssinaturaAtualizacao::VersaoNoPrograma(f.readAll());
}

Atualizacao AtualizarPrograma(FtpClient &ftp, const Atualizador::ContaFtp &conta, const QString &pastaPrograma,
                              const QString &nome, const AvisosAtualizacao &avisos)
{
    Atualizacao a;
    if (avisos.tentativa)
        avisos.tentativa(1);
    ftp.desconectar();
    ftp.setServidor(conta.host, conta.porta);
    ftp.setCredenciais(conta.usuario, conta.senha);
    ftp.setPassivo(true);
    FtpClient::Resultado r = ftp.conectar();
    if (!r.ok) {
        a.fim = Atualizacao::Fim::SemConexao;
        a.erro = r.erro;
        return a;
    }
    // Declared once the login has succeeded, so each return from here on closes the session.
    struct Desconecta {
        FtpClient &f;
        ~Desconecta() { f.desconectar(); }
    } desconecta{ftp};

    const QString pasta = QString::fromLatin1(PastaDownloads);
    const QString remoto = pasta + nome;
    QStringList nomes;
    r = ftp.listar(pasta, &nomes);
    if (!r.ok) {
        a.erro = r.erro;
        return a;
    }
    if (!nomes.contains(nome)) {
        a.fim = Atualizacao::Fim::Indisponivel;
        a.erro = QStringLiteral("Atenção: Arquivo:%1\n\nNão disponível no servidor remoto !").arg(remoto);
        return a;
    }
    // The size is informative: a server that cannot tell it does not stop the download.
    if (!ftp.tamanho(remoto, &a.tamanho).ok)
        a.tamanho = 0;
    if (avisos.copiando)
        avisos.copiando(a.tamanho);

    const QDir dir(pastaPrograma);
    // Declared before the QFile objects below and so destroyed after them: the files are closed
    // before they are removed, which Windows requires. After a successful swap the temporary
    // program name no longer exists and removing it does nothing.
    Temporarios tmp{dir.filePath(NomeTemporario(nome)),
                    dir.filePath(AssinaturaAtualizacao::NomeAssinatura(NomeTemporario(nome)))};
    QFile::remove(tmp.arquivo);
    QFile::remove(tmp.assinatura);
    ftp.setTamanhoMaximo(TamanhoMaximoPrograma);
    r = ftp.baixar(remoto, tmp.arquivo);
    if (r.ok) {
        ftp.setTamanhoMaximo(TamanhoMaximoAssinatura);
        r = ftp.baixar(AssinaturaAtualizacao::NomeAssinatura(remoto), tmp.assinatura);
    }
    // Runs before r is tested, so success and failure alike leave the caller's client without the
    // small limit of the signature download.
    ftp.setTamanhoMaximo(0);
    if (!r.ok) {
        a.erro = r.erro;
        return a;
    }

    // the signature names the published file, not the temporary one
    QFile baixado(tmp.arquivo), assinatura(tmp.assinatura);
    if (!baixado.open(QIODevice::ReadOnly) || !assinatura.open(QIODevice::ReadOnly)) {
        a.erro = QStringLiteral("O arquivo baixado %1 não pôde ser lido").arg(tmp.arquivo);
        return a;
    }
    const QByteArray chave = AssinaturaAtualizacao::ChavePublicadora();
    if (chave.isEmpty()) {
        a.erro = QStringLiteral("Esta instalação não tem a chave do publicador: o arquivo %1 não pode ser verificado")
                     .arg(nome);
        return a;
    }
    const AssinaturaAtualizacao::VerificacaoPrograma v =
        AssinaturaAtualizacao::VerificarPrograma(chave, nome, baixado.readAll(), assinatura.read(1024));
    if (!v.valido) {
        a.erro = QStringLiteral("A assinatura do arquivo %1 não confere: o arquivo não foi publicado assim").arg(nome);
        return a;
    }
    // Windows refuses to rename a file that is held open this way, so the handle goes before the
    // swap.
    baixado.close();
    a.versao = v.versao;

    const QString destino = dir.filePath(nome);
    // a genuine older build never replaces a newer one
    a.versaoInstalada = VersaoInstalada(destino);
    // With 120 installed, a published 119 ends as Anterior, while another 120 is put in place
    // again.
    if (v.versao < a.versaoInstalada) {
        a.fim = Atualizacao::Fim::Anterior;
        a.erro = QStringLiteral("O programa publicado (versão %1) é anterior ao instalado (versão %2): o programa "
                                "instalado foi mantido.")
                     .arg(v.versao)
                     .arg(a.versaoInstalada);
        return a;
    }
    // the new program runs as the old one did
    const QFileDevice::Permissions permissoes =
        QFileInfo::exists(destino) ? QFile::permissions(destino)
                                   : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    // Set on the temporary file, so the program already has its permissions when it appears under
    // its real name. A first installation gets the equivalent of 0755.
    QFile::setPermissions(tmp.arquivo, permissoes);
    if (!SubstituirArquivo(tmp.arquivo, destino, &a.erro))
        return a;
    a.fim = Atualizacao::Fim::Concluida;
    return a;
}

} // namespace Lumetra
