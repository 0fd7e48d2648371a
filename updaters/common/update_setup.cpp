/*
 * Prepares an update program's access to its data: finds the database address in the folder's
 * configuration, fills in the connection's parameters and, once the caller has opened that
 * connection, reads the update server's account and the installed release numbers through it. The
 * connection stays the caller's throughout. Bad connection settings or release numbers end in an
 * exception, while an unusable account comes back with its problem described in the result.
 */
#include "update_setup.h"

#include "core/config/deployment.h"
#include "core/config/password_hash.h"
#include "core/config/server_cfg.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/encoding/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace Atualizador {

QString PastaPrograma()
{
    // Qt gives the folder without a final slash except at a root such as "/", so one is added only
    // when missing.
    QString pasta = QCoreApplication::applicationDirPath();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString LerEndereco(const QString &pastaPrograma)
{
    const QString arquivo = QDir(pastaPrograma).filePath(QString::fromLatin1(ServerCfg::FileName));
    if (!QFileInfo::exists(arquivo))
        return {};
    return IniFile(arquivo).ReadString(QStringLiteral("SERVER"), QStringLiteral("ENDERECO"), QString()).trimmed();
}

// Embedded means that neither pattern finds a server in front of the path, so an empty address
// counts as embedded too.
bool BancoEmbutido(const QString &endereco)
{
    // "host:path" or "host/port:path"; a drive letter ("C:\...") is a path
    static const QRegularExpression servidor(QStringLiteral(R"(^[^:/\\]{2,}(/[0-9A-Za-z_]+)?:)"));
    // A bracketed address needs its own pattern: in "[::1]:/dados/erp.fdb" only "[" stands before
    // the first colon, one character short of the two the pattern above asks for.
    static const QRegularExpression v6(QStringLiteral(R"(^\[[0-9A-Fa-f:.]+\](/[0-9A-Za-z_]+)?:)"));
    const QString e = endereco.trimmed();
    return !servidor.match(e).hasMatch() && !v6.match(e).hasMatch();
}

void PrepararConexao(Connection &c, const QString &endereco, const Deployment &d)
{
    c.params().database = endereco;
    c.params().user = QStringLiteral("SYSDBA");
    // Cleared before the checks, so that an embedded database or a refusal below leaves no earlier
    // password in the connection.
    c.params().password.clear();
    if (BancoEmbutido(endereco))
        return;
    const QString chave = QString::fromLatin1(ChaveSenhaAdministrador);
    const QString selada = d.value(chave).trimmed();
    if (selada.isEmpty())
        throw std::runtime_error(QStringLiteral("A senha do administrador do banco de dados não está configurada "
                                                "nesta instalação (%1 em %2).")
                                     .arg(chave, QLatin1String(Deployment::FileName))
                                     .toStdString());
    // A password kept as plain text is refused, even if it is the right one.
    if (!passwords::isSealed(selada))
        throw std::runtime_error(QStringLiteral("A senha do administrador do banco de dados (%1 em %2) não está "
                                                "protegida: grave-a pelo programa de instalação.")
                                     .arg(chave, QLatin1String(Deployment::FileName))
                                     .toStdString());
    try {
        c.params().password = d.unseal(selada);
    } catch (const std::exception &) {
        // the reason may quote the sealed text: it is not passed on
        throw std::runtime_error(QStringLiteral("A senha do administrador do banco de dados (%1) não abre com a "
                                                "chave desta instalação. Grave-a novamente.")
                                     .arg(chave)
                                     .toStdString());
    }
}

// Problems of the account are returned, not thrown: the caller must look at problema first, since
// host and usuario may be filled in even when it is set.
ContaFtp LerContaFtp(Connection &c, const Deployment &d)
{
    ContaFtp conta;
    Query q(&c);
    q.setSQL(QStringLiteral("select VERSAOFTP_IP, VERSAOFTP_USUARIO, VERSAOFTP_SENHA from EMPRESA "
                            "where EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), 1);
    q.Open();
    if (q.IsEmpty()) {
        conta.problema = QStringLiteral("A empresa 1 não está cadastrada: o servidor de atualizações não é conhecido.");
        return conta;
    }
    conta.host = dbvalue::toString(q.value(QStringLiteral("VERSAOFTP_IP"))).trimmed();
    conta.usuario = dbvalue::toString(q.value(QStringLiteral("VERSAOFTP_USUARIO"))).trimmed();
    const QString selada = dbvalue::toString(q.value(QStringLiteral("VERSAOFTP_SENHA")));
    if (conta.host.isEmpty()) {
        conta.problema = QStringLiteral("O servidor de atualizações não está informado no cadastro da empresa 1.");
        return conta;
    }
    // An account without a password is accepted, with senha left empty.
    if (!selada.isEmpty()) {
        try {
            conta.senha = d.unseal(selada);
        } catch (const std::exception &) {
            conta.problema = QStringLiteral("A senha do servidor de atualizações (cadastro da empresa 1) não abre "
                                            "com a chave desta instalação. Grave-a novamente no cadastro.");
        }
    }
    return conta;
}

namespace {

// Checks the trimmed text before converting it: "20240131" becomes 20240131, while the seven
// digits of "2024131" are refused. Eight digits reach at most 99999999, which fits an int, so
// toInt cannot overflow.
int release(const QVariant &v, const char *coluna)
{
    static const QRegularExpression oito(QStringLiteral("^[0-9]{8}$"));
    const QString t = dbvalue::toString(v).trimmed();
    if (!oito.match(t).hasMatch())
        throw std::runtime_error(QStringLiteral("CONFIG.%1 não é um número de oito dígitos (AAAAMMDD): \"%2\".")
                                     .arg(QLatin1String(coluna), t)
                                     .toStdString());
    return t.toInt();
}

} // namespace

// Both releases must pass the check before anything is returned, so the caller never holds one
// without the other; versao is free text and only trimmed.
Releases LerReleases(Connection &c)
{
    Query q(&c);
    q.setSQL(QStringLiteral("select VERSAO, RELEASE_SYS, RELEASE_DB from CONFIG where CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("CODIGO"), CodigoConfig);
    q.Open();
    if (q.IsEmpty())
        throw std::runtime_error("A configuração da instalação (CONFIG 1) não está no banco de dados.");
    Releases r;
    r.versao = dbvalue::toString(q.value(QStringLiteral("VERSAO"))).trimmed();
    r.releaseSys = release(q.value(QStringLiteral("RELEASE_SYS")), "RELEASE_SYS");
    r.releaseDb = release(q.value(QStringLiteral("RELEASE_DB")), "RELEASE_DB");
    return r;
}

// Pads with zeros on the left: 0 gives "00000000".
QString TextoRelease(int release) { return QStringLiteral("%1").arg(release, 8, 10, QLatin1Char('0')); }

} // namespace Atualizador
