/*
 * Reads the publishing settings, picks the database scripts that are due, and signs and uploads
 * them ahead of the program. LerConfiguracaoPublicacao fills the settings Publicar works from.
 * Publicar reads the key file and checks the script names before it opens a connection, so a bad
 * name sends nothing. Uploads go through EnviarAssinado, and the first to fail ends the run.
 * Publicar does not look at `problema`, so its caller has to.
 */
#include "publishing.h"

#include "program_update.h"

#include "updaters/common/update_signature.h"

#include "core/config/deployment.h"
#include "core/net/ftp_client.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <exception>

namespace Lumetra {

// The port is not read from the settings and keeps the default of ContaFtp.
ConfiguracaoPublicacao LerConfiguracaoPublicacao(const Deployment &d)
{
    ConfiguracaoPublicacao c;
    c.chavePrivada = d.value(QStringLiteral("PUBLICACAO/CHAVE_PRIVADA")).trimmed();
    c.pastaBuild = d.value(QStringLiteral("PUBLICACAO/PASTA_BUILD")).trimmed();
    c.conta.host = d.value(QStringLiteral("PUBLICACAO/FTP_HOST")).trimmed();
    c.conta.usuario = d.value(QStringLiteral("PUBLICACAO/FTP_USUARIO")).trimmed();
    // Not trimmed, unlike the other values: the sealed text goes to unseal exactly as it was read.
    const QString selada = d.value(QStringLiteral("PUBLICACAO/FTP_SENHA"));
    if (c.chavePrivada.isEmpty() || c.pastaBuild.isEmpty() || c.conta.host.isEmpty() || c.conta.usuario.isEmpty() ||
        selada.isEmpty()) {
        c.problema = QStringLiteral("Publicação não disponível nesta estação: as configurações de publicação "
                                    "(chave do publicador, pasta da build e conta de publicação) não estão definidas.");
        return c;
    }
    try {
        c.conta.senha = d.unseal(selada);
    } catch (const std::exception &) {
        // the reason may quote the sealed text: it is not passed on
        c.problema = QStringLiteral("A senha da conta de publicação (PUBLICACAO/FTP_SENHA) não pôde ser aberta "
                                    "nesta instalação.");
    }
    c.pastaBuild = d.mapTypedPath(c.pastaBuild);
    c.chavePrivada = d.mapTypedPath(c.chavePrivada);
    return c;
}

// A missing or empty folder gives an empty list and no error.
ScriptsDaBuild ListarScriptsDaBuild(const QString &pastaScripts, int releaseDb)
{
    ScriptsDaBuild s;
    const QStringList arquivos =
        QDir(pastaScripts).entryList({QStringLiteral("*.sql"), QStringLiteral("*.SQL")}, QDir::Files, QDir::Name);
    for (const QString &bruto : arquivos) {
        const QString nome = bruto.trimmed();
        bool ok = false;
        const int numero = nome.left(8).toInt(&ok);
        // The number is the first eight characters: 20240131_x.sql gives 20240131. toInt also
        // accepts a sign, so +1234567 would pass without the test for a leading digit. An empty
        // name already fails toInt, so front() is not reached for it.
        if (!ok || nome.size() < 8 || !nome.left(8).front().isDigit()) {
            // One bad name rejects the whole folder, including the good names already collected.
            s.nomes.clear();
            s.erro = QStringLiteral("'%1' não é um número de script válido (arquivo %2)").arg(nome.left(8), nome);
            return s;
        }
        // The bound is inclusive: with releaseDb 20240131, script 20240131 is taken and 20240130
        // is left out.
        if (numero >= releaseDb && !s.nomes.contains(nome))
            s.nomes << nome;
    }
    // Fixed-width numbers at the front make text order the same as number order.
    s.nomes.sort();
    return s;
}

// The content is read here to be signed and the client then sends the file by its path, so it must
// not change in between. When the signature's upload fails the result is false, although the file
// itself has already gone up.
bool EnviarAssinado(FtpClient &ftp, const QByteArray &chavePem, const QString &local, const QString &pastaRemota,
                    const QString &nome, QString *erro, bool programa)
{
    QFile arquivo(local);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("O arquivo %1 não pôde ser lido").arg(local);
        return false;
    }
    QByteArray assinatura;
    // Exceptions from signing end here and become text in `erro`, so callers only test the result.
    try {
        const QByteArray conteudo = arquivo.readAll();
        if (programa) {
            // the program is signed with the version its build carries
            const int versao = AssinaturaAtualizacao::VersaoNoPrograma(conteudo);
            if (versao <= 0) {
                *erro = QStringLiteral("O programa %1 não traz a sua versão: não foi publicado").arg(local);
                return false;
            }
            assinatura = AssinaturaAtualizacao::AssinarPrograma(chavePem, nome, versao, conteudo);
        } else {
            assinatura = AssinaturaAtualizacao::Assinar(chavePem, nome, conteudo);
        }
    } catch (const std::exception &e) {
        *erro = QString::fromUtf8(e.what());
        return false;
    }
    arquivo.close();
    // Closing it below keeps both the file and its name, so the client can open it by path; it is
    // deleted when this object goes out of scope.
    QTemporaryFile sig;
    // flush is tested too, because write may only have filled the buffer and a full disk would
    // show later.
    if (!sig.open() || sig.write(assinatura) != assinatura.size() || !sig.flush()) {
        *erro = QStringLiteral("A assinatura de %1 não pôde ser gravada").arg(nome);
        return false;
    }
    sig.close();
    FtpClient::Resultado r = ftp.enviar(local, pastaRemota + nome);
    if (r.ok)
        r = ftp.enviar(sig.fileName(), pastaRemota + AssinaturaAtualizacao::NomeAssinatura(nome));
    if (!r.ok) {
        *erro = r.erro;
        return false;
    }
    return true;
}

Publicacao Publicar(FtpClient &ftp, const ConfiguracaoPublicacao &cfg, int releaseDb, const QString &nomePrograma,
                    const AvisosPublicacao &avisos)
{
    Publicacao p;
    auto etapa = [&](const QString &t) {
        if (avisos.etapa)
            avisos.etapa(t);
    };
    QFile chave(cfg.chavePrivada);
    if (!chave.open(QIODevice::ReadOnly)) {
        p.fim = Publicacao::Fim::SemChave;
        p.erro = QStringLiteral("A chave do publicador (%1) não pôde ser lida").arg(cfg.chavePrivada);
        return p;
    }
    const QByteArray pem = chave.readAll();
    chave.close();

    const QString pastaScripts = QDir(cfg.pastaBuild).filePath(QString::fromLatin1(SubpastaScriptsBuild));
    const ScriptsDaBuild scripts = ListarScriptsDaBuild(pastaScripts, releaseDb);
    if (!scripts.erro.isEmpty()) {
        p.fim = Publicacao::Fim::Invalida;
        p.erro = scripts.erro;
        return p;
    }
    // The whole selection is announced before connecting, so these notices say what is due and not
    // what was sent.
    for (const QString &n : scripts.nomes)
        if (avisos.script)
            avisos.script(n);
    etapa(QString());

    ftp.desconectar();
    ftp.setServidor(cfg.conta.host, cfg.conta.porta);
    ftp.setCredenciais(cfg.conta.usuario, cfg.conta.senha);
    ftp.setPassivo(true);
    etapa(QStringLiteral("aguarde..."));
    if (const FtpClient::Resultado r = ftp.conectar(); !r.ok) {
        p.fim = Publicacao::Fim::SemConexao;
        p.erro = r.erro;
        return p;
    }
    struct Desconecta {
        FtpClient &f;
        ~Desconecta() { f.desconectar(); }
    } desconecta{ftp};
    etapa(QStringLiteral("Aguarde..."));

    const QString remotaScripts = QString::fromLatin1(PastaScriptsRemota);
    for (const QString &nome : scripts.nomes) {
        etapa(nome);
        const QString local = QDir(pastaScripts).filePath(nome);
        if (avisos.enviando)
            avisos.enviando(local, remotaScripts + nome);
        // With three scripts and the second failing, `enviados` holds one name, `fim` stays Falhou
        // and the program is not sent.
        if (!EnviarAssinado(ftp, pem, local, remotaScripts, nome, &p.erro, false))
            return p;
        p.enviados << remotaScripts + nome;
    }
    etapa(QStringLiteral("Concluída Com Sucesso"));

    const QString local = QDir(cfg.pastaBuild).filePath(nomePrograma);
    const QString remotaPrograma = QString::fromLatin1(PastaDownloads);
    etapa(QStringLiteral("Conexão estabelecida..."));
    if (avisos.enviando)
        avisos.enviando(local, remotaPrograma + nomePrograma);
    // The last argument makes the signature cover the version, which AtualizarPrograma later
    // compares with the installed one. A failure here leaves the scripts already sent in
    // `enviados`.
    if (!EnviarAssinado(ftp, pem, local, remotaPrograma, nomePrograma, &p.erro, true))
        return p;
    p.enviados << remotaPrograma + nomePrograma;
    etapa(QStringLiteral("Concluido Com Sucesso"));
    p.fim = Publicacao::Fim::Concluida;
    return p;
}

} // namespace Lumetra
