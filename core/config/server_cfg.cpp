#include "server_cfg.h"

#include "deployment.h"
#include "password_hash.h"
#include "private_file.h"

#include "core/encoding/ini_file.h"

#include <stdexcept>

namespace {

const QString Secao = QStringLiteral("SERVER");
const QString Endereco = QStringLiteral("ENDERECO");
const QString Usuario = QStringLiteral("USUARIO");
const QString Senha = QStringLiteral("SENHA");

// the clear password of a sealed SENHA; empty, with the message for the
// user, when it does not open with the key
QString abrir(const QString &path, const QString &sealed, const Deployment &d, QString &problema)
{
    try {
        return d.unseal(sealed);
    } catch (const std::exception &) {
        problema = QStringLiteral("A senha do banco de dados gravada em %1 (chave SENHA da seção SERVER) não confere "
                                  "com a chave desta instalação.\r\rDigite-a de novo, em claro, em SENHA=; o programa "
                                  "a cifra na próxima abertura.")
                       .arg(path);
        return {};
    }
}

} // namespace

ServerCfg ServerCfg::ler(const QString &path, const Deployment &d)
{
    IniFile ini(path);
    ServerCfg c;
    c.endereco = ini.ReadString(Secao, Endereco, QString());
    c.usuario = ini.ReadString(Secao, Usuario, c.usuario);
    if (!ini.ValueExists(Secao, Senha))
        return c;
    const QString guardada = ini.ReadString(Secao, Senha, QString());
    if (passwords::isSealed(guardada)) {
        c.senha = abrir(path, guardada, d, c.problema);
        return c;
    }
    c.senha = guardada;
    if (!guardada.isEmpty()) {
        try {
            ini.WriteString(Secao, Senha, d.seal(guardada));
        } catch (const std::exception &) {
            // no installation key yet: it stays clear until there is one
        }
    }
    return c;
}

void ServerCfg::gravar(const QString &path, const Deployment &d) const
{
    privatefile::createEmpty(path);
    IniFile ini(path);
    // the password goes last and sealed: the file never holds it in clear
    bool ok = ini.WriteString(Secao, Endereco, endereco) && ini.WriteString(Secao, Usuario, usuario);
    if (senha)
        ok = ok && ini.WriteString(Secao, Senha, senha->isEmpty() ? QString() : d.seal(*senha));
    if (!ok)
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1").arg(path).toStdString());
}

QString ServerCfg::verificar(const QString &path, const Deployment &d)
{
    const QString guardada = IniFile(path).ReadString(Secao, Senha, QString());
    QString problema;
    if (passwords::isSealed(guardada))
        abrir(path, guardada, d, problema);
    return problema;
}
